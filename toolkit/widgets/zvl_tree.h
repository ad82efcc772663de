// zvl_tree: the tree view. It shows the descendants of a hidden root node
// one row per visible node, indented by level through per-column widths,
// with dotted tree lines, expander boxes, optional state and node images
// and column headers, and scrolls by pixels through two scroll bars. The
// nodes themselves live in zvl_treenode. Selecting a node expands its
// collapsed ancestors; the keyboard and mouse handlers repaint and fire
// OnChange when the selection changed, SetSelection alone does neither.
#pragma once

#include "zvl_colors.h"
#include "zvl_enums.h"
#include "zvl_menu.h"
#include "zvl_props.h"
#include "zvl_rect.h"
#include "zvl_treenode.h"
#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TzvlCanvas;
class TzvlImageList;
class TzvlScrollBar;

using TzvlTreeExpandEvent = std::function<void(TObject* Sender, TzvlTreeNode* ANode)>;
using TzvlStateImageClickedEvent = std::function<void(TObject* Sender, TzvlTreeNode* ANode)>;

class TzvlTreeView : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    // 150 x 100, focusable, in the list-box colour, font "#Label1".
    explicit TzvlTreeView(TComponent* AOwner);
    ~TzvlTreeView() override;
    void AfterConstruction() override;

    // The hidden root, made on first use; its colours are reset to the named
    // defaults at every call.
    TzvlTreeNode* RootNode();
    TzvlTreeNode* Selection() const { return FSelection; }
    // Expands the node's collapsed ancestors (OnExpand for each, from the
    // parent up) and scrolls its row into view; no OnChange, no repaint.
    // The hidden root and nodes outside this tree are not selected.
    void SetSelection(TzvlTreeNode* ANode);

    // Not owned: whoever sets a list keeps it alive while it is set.
    TzvlImageList* ImageList() const { return FImageList; }
    void SetImageList(TzvlImageList* Value);
    TzvlImageList* StateImageList() const { return FStateImageList; }
    void SetStateImageList(TzvlImageList* Value);
    TzvlPopupMenu* PopupMenu() const { return FPopupMenu.Get(); }
    void SetPopupMenu(TzvlPopupMenu* Value) { FPopupMenu = Value; }

    std::string FontDesc() const;
    // The header height stays the one of the first font.
    void SetFontDesc(const std::string& Value);
    // Null when the description opens no font (which then measures 0).
    TzvlFont* Font() const { return FFont.Font(); }
    std::uint16_t DefaultColumnWidth() const { return FDefaultColumnWidth; }
    // Values below 4 are ignored.
    void SetDefaultColumnWidth(std::uint16_t Value);
    bool IndentNodeWithNoImage() const { return FIndentNodeWithNoImage; }
    void SetIndentNodeWithNoImage(bool Value);
    std::int32_t NoImageIndent() const { return FNoImageIndent; }
    void SetNoImageIndent(std::int32_t Value) { FNoImageIndent = Value; }
    // Kept for the form's code; the wheel scrolls by a third of the view.
    std::int32_t ScrollWheelDelta() const { return FScrollWheelDelta; }
    void SetScrollWheelDelta(std::int32_t Value) { FScrollWheelDelta = Value; }
    bool ShowColumns() const { return FShowColumns; }
    void SetShowColumns(bool Value);
    bool ShowImages() const { return FShowImages; }
    void SetShowImages(bool Value);
    TzvlColor TreeLineColor() const { return FTreeLineColor; }
    void SetTreeLineColor(TzvlColor Value);
    TzvlLineStyle TreeLineStyle() const { return FTreeLineStyle; }
    void SetTreeLineStyle(TzvlLineStyle Value);
    std::int32_t ColumnHeaderHeight() const { return FColumnHeight; }

    // Column 0 first; DefaultColumnWidth where no width was set.
    std::uint16_t GetColumnWidth(std::int32_t AIndex) const;
    // Adds the entries up to AIndex at DefaultColumnWidth; repaints when
    // the width changed.
    void SetColumnWidth(std::int32_t AIndex, std::uint16_t AWidth);
    // The left x of level L: the widths of columns 1..L (0 for the root).
    std::int32_t ColumnLeft(std::int32_t ALevel) const;

    TNotifyEvent OnChange;
    TzvlTreeExpandEvent OnExpand;
    TzvlStateImageClickedEvent OnStateImageClicked;

    // Every node expanded, without OnExpand, then a repaint.
    void ExpandAll();
    // Depth-first successor, collapsed or not; null at the end.
    TzvlTreeNode* NextNode(TzvlTreeNode* ANode) const;
    // The same, skipping the children of collapsed nodes.
    TzvlTreeNode* NextVisibleNode(TzvlTreeNode* ANode) const;
    // The row above: the previous sibling's last shown descendant, else the
    // parent; the node itself when it has no parent.
    TzvlTreeNode* PrevVisibleNode(TzvlTreeNode* ANode) const;
    // False under a collapsed ancestor (the root aside) and for nodes that
    // hang under no root of this view.
    bool IsNodeVisible(TzvlTreeNode* ANode) const;
    // Ancestors: the root 0, its children 1; -1 for null.
    std::int32_t NodeLevel(TzvlTreeNode* ANode) const;
    std::int32_t RowHeight() const;
    // The content y of a shown node's row.
    std::int32_t NodeTop(TzvlTreeNode* ANode) const;
    // Text, images and the room kept for missing ones.
    std::int32_t NodeWidth(TzvlTreeNode* ANode) const;
    std::int32_t VisibleNodeCount() const;
    std::int32_t VisibleWidth() const;
    std::int32_t VisibleHeight() const;
    // The widest row's right end + 4; 0 for an empty tree.
    std::int32_t ContentWidth() const;

    // Pixels scrolled out at the left and at the top.
    std::int32_t XOffset() const { return FXOffset; }
    std::int32_t YOffset() const { return FYOffset; }
    TzvlScrollBar* HScrollBar() const { return FHScrollBar; }
    TzvlScrollBar* VScrollBar() const { return FVScrollBar; }
    // Visibility, range and page of both bars from the rows and widths.
    void UpdateScrollBars();
    // UpdateScrollBars, then both bars placed along the right and bottom.
    void LayoutScrollBars();

    // Called by a node of this view when it is freed.
    void ForgetNode(TzvlTreeNode* ANode);

    // An embedded button face over the cell; no text.
    virtual void PaintColumnHeader(std::int32_t AColumn, const TzvlRect& ARect, std::int32_t AFlags);
    virtual void FireOnChange();
    virtual void FireOnExpand(TzvlTreeNode* ANode);

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;
    // Nothing while loading; the bars are laid out before the children show.
    void ShowTree() override;
    // Nothing while updating.
    void Redraw() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    struct TRowPaint;

    bool Updating() const { return ComponentState().Contains(csUpdating); }
    TzvlTreeNode* FirstTopNode() const { return FRootNode ? FRootNode->FirstChild() : nullptr; }
    bool InThisTree(const TzvlTreeNode* ANode) const;
    std::int32_t ImageRoom(std::int32_t AIndex, const TzvlImageList* AList) const;
    void InvalidateColumnLefts() { FColumnLefts.clear(); }
    // Both handle a left release; the double click's release comes once.
    void HandleLeftUp(std::int32_t X, std::int32_t Y);
    // The row under a content y of the node area (1-based rows, a row's
    // lower edge included). False for the strip of one row height just
    // above the first row, which clears the selection; otherwise true, with
    // Hit null when no row lies there.
    bool HitRow(std::int32_t Cy, TzvlTreeNode*& AHit, std::int32_t& ALevel) const;
    // Expands (with OnExpand) or collapses the node.
    void Toggle(TzvlTreeNode* ANode);
    void ScrollSelectionIntoView(TzvlTreeNode* ANode);
    void KeepOffsetInRange(TzvlScrollBar* ABar, std::int32_t& AOffset);
    // Up from the selection, or down; the top node when there is none.
    void SelectByKey(bool ADown);
    void PaintRows(TzvlCanvas* C);
    void PaintRow(const TRowPaint& R);
    void PaintTreeLines(const TRowPaint& R);
    void PaintLinesBelow(const TRowPaint& R, const std::vector<std::int64_t>& ALastRow, std::int32_t AY0);
    void PaintHeaders(std::int32_t ADepth);

    TzvlImageList* FImageList = nullptr;
    TzvlImageList* FStateImageList = nullptr;
    std::int32_t FColumnHeight = 0;
    std::uint16_t FDefaultColumnWidth = 15;
    std::vector<std::uint16_t> FColumnWidths;
    zvl::TWidgetFont FFont{"#Label1"};
    TzvlScrollBar* FHScrollBar = nullptr;
    std::uint16_t FResizeColumn = 0;
    std::int32_t FResizeStartX = 0;
    std::int32_t FNoImageIndent = 16;
    TzvlTreeNode* FRootNode = nullptr;
    std::int32_t FScrollWheelDelta = 15;
    TzvlTreeNode* FSelection = nullptr;
    // Counts selection changes, so handlers compare without keeping a node
    // that an event may have freed.
    std::uint64_t FSelectionSerial = 0;
    TzvlColor FTreeLineColor = clShadow1;
    TzvlLineStyle FTreeLineStyle = lsDot;
    TzvlScrollBar* FVScrollBar = nullptr;
    std::int32_t FXOffset = 0;
    std::int32_t FYOffset = 0;
    // Left x per level, extended on demand and dropped when a width changes.
    mutable std::vector<std::int32_t> FColumnLefts;
    TComponentRef<TzvlPopupMenu> FPopupMenu;
    bool FIndentNodeWithNoImage = true;
    bool FColResizing = false;
    bool FShowColumns = false;
    bool FShowImages = false;
};
