#include "zvl_treenode.h"

#include "rtl_exceptions.h"
#include "zvl_tree.h"

#include <algorithm>

namespace {

const char* const SameTreeText = "Nodes must be of the same tree";
const char* const CycleText = "A node cannot be moved below itself or one of its descendants";
const char* const NoParentText = "A node without a parent cannot be moved";
const char* const NoSiblingText = "A node cannot become a sibling of a node without a parent";

// The node after N in a depth-first walk of ATop's subtree, null at its end.
// Walking instead of recursing keeps very deep trees off the stack.
TzvlTreeNode* NextBelow(const TzvlTreeNode* N, const TzvlTreeNode* ATop)
{
    if (N->FirstChild()) return N->FirstChild();
    while (N != ATop) {
        if (N->Next()) return N->Next();
        N = N->Parent();
    }
    return nullptr;
}

} // namespace

TzvlTreeNode::~TzvlTreeNode()
{
    if (FParent) FParent->UnlinkChild(this);
    Clear();
    // A view must not keep selecting a node that is gone.
    if (auto* View = dynamic_cast<TzvlTreeView*>(FTree.Get())) View->ForgetNode(this);
}

void TzvlTreeNode::SetText(const std::string& AValue)
{
    if (FText == AValue) return;
    FText = AValue;
    Changed();
}

void TzvlTreeNode::SetCollapsed(bool AValue)
{
    if (FCollapsed == AValue) return;
    FCollapsed = AValue;
    Changed();
}

void TzvlTreeNode::SetHasChildren(bool AValue)
{
    if (FHasChildren == AValue) return;
    FHasChildren = AValue;
    Changed();
}

void TzvlTreeNode::SetColor(TzvlColor& AField, TzvlColor AValue)
{
    if (AField == AValue) return;
    AField = AValue;
    Changed();
}

void TzvlTreeNode::SetTextColor(TzvlColor AValue) { SetColor(FTextColor, AValue); }
void TzvlTreeNode::SetSelColor(TzvlColor AValue) { SetColor(FSelColor, AValue); }
void TzvlTreeNode::SetSelTextColor(TzvlColor AValue) { SetColor(FSelTextColor, AValue); }

TzvlColor TzvlTreeNode::Resolve(TzvlColor TzvlTreeNode::*AField, TzvlColor ATop) const
{
    for (const TzvlTreeNode* N = this; N; N = N->FParent)
        if (N->*AField != clUnset) return N->*AField;
    return ATop;
}

TzvlColor TzvlTreeNode::ParentTextColor() const { return Resolve(&TzvlTreeNode::FTextColor, clText1); }
TzvlColor TzvlTreeNode::ParentSelColor() const { return Resolve(&TzvlTreeNode::FSelColor, clSelection); }
TzvlColor TzvlTreeNode::ParentSelTextColor() const
{
    return Resolve(&TzvlTreeNode::FSelTextColor, clSelectionText);
}
TzvlColor TzvlTreeNode::ParentInactSelColor() const
{
    return Resolve(&TzvlTreeNode::FInactSelColor, clInactiveSel);
}
TzvlColor TzvlTreeNode::ParentInactSelTextColor() const
{
    return Resolve(&TzvlTreeNode::FInactSelTextColor, clInactiveSelText);
}

void TzvlTreeNode::SetParent(TzvlTreeNode* AValue)
{
    if (AValue == FParent) return;
    if (AValue) AValue->AppendChild(this);
    else FParent->UnlinkChild(this);
}

void TzvlTreeNode::SetTree(TComponent* AValue)
{
    if (FParent && FParent->Tree() != AValue) throw EZorvelException(SameTreeText);
    for (TzvlTreeNode* N = this; N; N = NextBelow(N, this)) N->FTree = AValue;
}

bool TzvlTreeNode::IsSelfOrAncestorOf(const TzvlTreeNode* ANode) const
{
    // A leaf is nobody's ancestor: appending new nodes needs no walk.
    if (ANode == this || !FFirstChild) return ANode == this;
    for (const TzvlTreeNode* N = ANode; N; N = N->FParent)
        if (N == this) return true;
    return false;
}

void TzvlTreeNode::CheckSameTree(const TzvlTreeNode* ANode) const
{
    if (ANode->Tree() != Tree()) throw EZorvelException(SameTreeText);
}

// The Link* helpers expect an unlinked node and fix both sides of the list.
void TzvlTreeNode::LinkLastUnder(TzvlTreeNode* AParent)
{
    FPrev = AParent->FLastChild;
    FNext = nullptr;
    if (FPrev) FPrev->FNext = this;
    else AParent->FFirstChild = this;
    AParent->FLastChild = this;
    FParent = AParent;
    Changed();
}

void TzvlTreeNode::LinkFirstUnder(TzvlTreeNode* AParent)
{
    FPrev = nullptr;
    FNext = AParent->FFirstChild;
    if (FNext) FNext->FPrev = this;
    else AParent->FLastChild = this;
    AParent->FFirstChild = this;
    FParent = AParent;
    Changed();
}

void TzvlTreeNode::LinkBefore(TzvlTreeNode* ASibling)
{
    TzvlTreeNode* P = ASibling->FParent;
    FPrev = ASibling->FPrev;
    FNext = ASibling;
    if (FPrev) FPrev->FNext = this;
    else P->FFirstChild = this;
    ASibling->FPrev = this;
    FParent = P;
    Changed();
}

void TzvlTreeNode::AppendChild(TzvlTreeNode* ANode)
{
    if (!ANode) return;
    CheckSameTree(ANode);
    if (ANode->IsSelfOrAncestorOf(this)) throw EZorvelException(CycleText);
    // Always unlink, even from this node: relinking a child that is still in
    // the list would tie it to itself or drop its later siblings.
    if (ANode->FParent) ANode->FParent->UnlinkChild(ANode);
    ANode->LinkLastUnder(this);
    SetHasChildren(true);
}

TzvlTreeNode* TzvlTreeNode::AppendText(const std::string& AText)
{
    TzvlTreeNode* N = New<TzvlTreeNode>();
    N->FText = AText;
    N->FTree = Tree();
    AppendChild(N);
    return N;
}

void TzvlTreeNode::UnlinkChild(TzvlTreeNode* ANode)
{
    if (!ANode || ANode->FParent != this) return;
    if (ANode->FPrev) ANode->FPrev->FNext = ANode->FNext;
    else FFirstChild = ANode->FNext;
    if (ANode->FNext) ANode->FNext->FPrev = ANode->FPrev;
    else FLastChild = ANode->FPrev;
    ANode->FNext = nullptr;
    ANode->FPrev = nullptr;
    ANode->FParent = nullptr;
}

void TzvlTreeNode::Clear()
{
    // Leaves go first, so no destructor has children left to free and a deep
    // tree costs no deep recursion; after a leaf the walk goes on from its
    // parent. Each level still goes from its last child to its first.
    TzvlTreeNode* N = FLastChild;
    while (N) {
        if (N->FLastChild) {
            N = N->FLastChild;
            continue;
        }
        TzvlTreeNode* P = N->FParent;
        P->UnlinkChild(N);
        Free(N);
        N = P == this ? FLastChild : P;
    }
    SetHasChildren(false);
}

int TzvlTreeNode::Count() const
{
    int Result = 0;
    for (const TzvlTreeNode* N = FFirstChild; N; N = N->FNext) ++Result;
    return Result;
}

TzvlTreeNode* TzvlTreeNode::FindChild(const std::string& AText, bool ARecursive) const
{
    for (TzvlTreeNode* N = FFirstChild; N; N = ARecursive ? NextBelow(N, this) : N->FNext)
        if (N->FText == AText) return N;
    return nullptr;
}

int TzvlTreeNode::Depth() const
{
    int Best = 1;
    int Level = 1;
    const TzvlTreeNode* N = this;
    for (;;) {
        if (N->FFirstChild) {
            N = N->FFirstChild;
            Best = std::max(Best, ++Level);
            continue;
        }
        while (N != this && !N->FNext) {
            N = N->FParent;
            --Level;
        }
        if (N == this) return Best;
        N = N->FNext;
    }
}

void TzvlTreeNode::MoveTo(TzvlTreeNode* ADestination, TzvlNodeMoveMode AMode)
{
    if (!ADestination) return;
    CheckSameTree(ADestination);
    bool Sibling = false;
    switch (AMode) {
    case nmAsLastSibling:
    case nmAsFirstSibling:
    case nmBefore: Sibling = true; break;
    case nmAsLastChild:
    case nmAsFirstChild: break;
    default: return;  // an unknown mode must not leave the node unlinked
    }
    // Checked before unlinking, so a refused move changes nothing.
    if (!FParent) throw EZorvelException(NoParentText);
    if (IsSelfOrAncestorOf(ADestination)) throw EZorvelException(CycleText);
    if (Sibling && !ADestination->FParent) throw EZorvelException(NoSiblingText);

    FParent->UnlinkChild(this);
    switch (AMode) {
    case nmAsLastSibling: ADestination->FParent->AppendChild(this); break;
    case nmAsFirstSibling: LinkFirstUnder(ADestination->FParent); break;
    case nmAsLastChild: ADestination->AppendChild(this); break;
    case nmAsFirstChild: LinkFirstUnder(ADestination); break;
    case nmBefore: LinkBefore(ADestination); break;
    }
}
