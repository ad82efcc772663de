// zvl_treenode: the nodes of the tree view (unit zvl_tree). A node owns its
// children, kept as a doubly linked list with first and last pointers, and
// links only with nodes of its own tree. Five colours fall back to the
// parent's while they hold clUnset. Nodes never repaint: code that changes
// the nodes of a shown tree repaints the view.
#pragma once

#include "rtl_object.h"
#include "zvl_colors.h"

#include <cstdint>
#include <string>

enum TzvlNodeMoveMode { nmAsLastSibling, nmAsFirstSibling, nmAsLastChild, nmAsFirstChild, nmBefore };

class TzvlTreeNode : public TObject {
public:
    TzvlTreeNode() = default;
    // Leaves its parent's child list, then frees its children; a view that
    // selects it lets go.
    ~TzvlTreeNode() override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);
    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool AValue);
    void Expand() { SetCollapsed(false); }
    void Collapse() { SetCollapsed(true); }
    // Shows an expander before any child exists (children come on expansion).
    bool HasChildren() const { return FHasChildren; }
    void SetHasChildren(bool AValue);
    // The application's; never freed by the node.
    void* Data() const { return FData; }
    void SetData(void* AValue) { FData = AValue; }
    // Keys into the view's image lists; negative for none.
    std::int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(std::int32_t AValue) { FImageIndex = AValue; }
    std::int32_t StateImageIndex() const { return FStateImageIndex; }
    void SetStateImageIndex(std::int32_t AValue) { FStateImageIndex = AValue; }

    // The node's own colours; clUnset takes the parent's.
    TzvlColor TextColor() const { return FTextColor; }
    void SetTextColor(TzvlColor AValue);
    TzvlColor SelColor() const { return FSelColor; }
    void SetSelColor(TzvlColor AValue);
    TzvlColor SelTextColor() const { return FSelTextColor; }
    void SetSelTextColor(TzvlColor AValue);
    TzvlColor InactSelColor() const { return FInactSelColor; }
    void SetInactSelColor(TzvlColor AValue) { FInactSelColor = AValue; }
    TzvlColor InactSelTextColor() const { return FInactSelTextColor; }
    void SetInactSelTextColor(TzvlColor AValue) { FInactSelTextColor = AValue; }
    // The colours to draw with: the nearest own value up the parents, else
    // the named default (clText1, clSelection, clSelectionText,
    // clInactiveSel, clInactiveSelText).
    TzvlColor ParentTextColor() const;
    TzvlColor ParentSelColor() const;
    TzvlColor ParentSelTextColor() const;
    TzvlColor ParentInactSelColor() const;
    TzvlColor ParentInactSelTextColor() const;

    TzvlTreeNode* Parent() const { return FParent; }
    // Null takes the node out of its parent's list (the caller owns it then);
    // a node makes it that node's last child, as AppendChild does.
    void SetParent(TzvlTreeNode* AValue);
    TzvlTreeNode* FirstChild() const { return FFirstChild; }
    TzvlTreeNode* LastChild() const { return FLastChild; }
    TzvlTreeNode* Next() const { return FNext; }
    TzvlTreeNode* Prev() const { return FPrev; }

    // The tree view the node belongs to; null once that view is destroyed.
    TComponent* Tree() const { return FTree.Get(); }
    // Sets the tree of the node and of all its descendants. Raises while the
    // node hangs under a parent of another tree.
    void SetTree(TComponent* AValue);

    // Makes ANode the last child, taking it from wherever it was. Raises for
    // a node of another tree and for this node or one of its ancestors.
    void AppendChild(TzvlTreeNode* ANode);
    // A new last child of the same tree with that text.
    TzvlTreeNode* AppendText(const std::string& AText);
    // Takes a child out of the list without freeing it; the caller owns it.
    // Nothing for a node that is not a child of this one.
    void UnlinkChild(TzvlTreeNode* ANode);
    // Frees every child, the last first, and drops HasChildren.
    void Clear();
    // Direct children.
    int Count() const;
    // Exact, case-sensitive text. Recursive: depth first in child order, a
    // child before its own subtree, that subtree before the next sibling.
    TzvlTreeNode* FindChild(const std::string& AText, bool ARecursive) const;
    // Levels of the subtree; a leaf gives 1.
    int Depth() const;
    // Places the node relative to ADestination (nothing for null). Raises,
    // changing nothing, for another tree, a node without a parent (the hidden
    // root), a destination that is the node or one of its descendants, and a
    // sibling mode on a destination without a parent.
    void MoveTo(TzvlTreeNode* ADestination, TzvlNodeMoveMode AMode);

protected:
    // Called after a change of a drawn value; empty here.
    virtual void Changed() {}

private:
    bool IsSelfOrAncestorOf(const TzvlTreeNode* ANode) const;
    void CheckSameTree(const TzvlTreeNode* ANode) const;
    void LinkFirstUnder(TzvlTreeNode* AParent);
    void LinkBefore(TzvlTreeNode* ASibling);
    void LinkLastUnder(TzvlTreeNode* AParent);
    void SetColor(TzvlColor& AField, TzvlColor AValue);
    TzvlColor Resolve(TzvlColor TzvlTreeNode::*AField, TzvlColor ATop) const;

    std::string FText;
    void* FData = nullptr;
    TzvlTreeNode* FParent = nullptr;
    TzvlTreeNode* FFirstChild = nullptr;
    TzvlTreeNode* FLastChild = nullptr;
    TzvlTreeNode* FNext = nullptr;
    TzvlTreeNode* FPrev = nullptr;
    TComponentRef<TComponent> FTree;
    std::int32_t FImageIndex = -1;
    std::int32_t FStateImageIndex = -1;
    TzvlColor FTextColor = clUnset;
    TzvlColor FSelColor = clUnset;
    TzvlColor FSelTextColor = clUnset;
    TzvlColor FInactSelColor = clUnset;
    TzvlColor FInactSelTextColor = clUnset;
    bool FCollapsed = true;
    bool FHasChildren = false;
};
