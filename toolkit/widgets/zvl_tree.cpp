/*
 * Draws a tree of nodes as indented rows with expander boxes, connecting lines, optional images
 * and column headers, and lets mouse and keyboard select, expand and scroll. Rows start below the
 * root, at level 1; measuring, painting and hit testing walk them with StepShown, so they agree on
 * which row a node has. UpdateScrollBars derives the bar ranges from that walk and keeps FXOffset
 * and FYOffset within them. Selection changes raise FSelectionSerial, which the input handlers
 * compare to decide on OnChange. An event handler may free the view, so a TComponentRef is tested
 * before the view is touched again.
 */
#include "zvl_tree.h"

#include "zvl_clamp32.h"
#include "zvl_image.h"
#include "zvl_imagelist.h"
#include "zvl_main_canvas.h"
#include "zvl_menu.h"
#include "zvl_scrollbar.h"

#include <algorithm>
#include <limits>

using zvl::Clamp32;

namespace {

constexpr std::int32_t BarThickness = 16;

// HasChildren() alone is enough, so a node without child nodes can still show a box and leave it
// to an OnExpand handler to add them.
bool HasExpander(const TzvlTreeNode* N) { return N->FirstChild() || N->HasChildren(); }

// The node after N in display order below ARoot, with N's level in ALevel.
TzvlTreeNode* StepShown(TzvlTreeNode* N, const TzvlTreeNode* ARoot, std::int32_t& ALevel)
{
    // ALevel moves with the walk: up by one on the way into a branch, down by one for each parent
    // climbed. Callers start it at 1 for the first top node.
    if (N->FirstChild() && !N->Collapsed()) {
        ++ALevel;
        return N->FirstChild();
    }
    // Reaching ARoot ends the walk, so the root's own siblings are not visited.
    while (N && N != ARoot) {
        if (N->Next()) return N->Next();
        N = N->Parent();
        --ALevel;
    }
    return nullptr;
}

TzvlImage* ImageAt(const TzvlImageList* AList, std::int32_t AIndex)
{
    // A negative index means no image. AList itself is used untested, so callers check it first.
    if (AIndex < 0) return nullptr;
    const TzvlImageItem* I = AList->Item(AIndex);
    return I ? I->Image() : nullptr;
}

// Compares addresses and reads nothing through A, so A may be a node that a handler has already
// freed.
bool IsAncestorOf(const TzvlTreeNode* A, const TzvlTreeNode* N)
{
    for (const TzvlTreeNode* P = N->Parent(); P; P = P->Parent())
        if (P == A) return true;
    return false;
}

} // namespace

TzvlTreeView::TzvlTreeView(TComponent* AOwner) : TzvlWidget(AOwner)
{
    // The header strip is as high as one row; compare RowHeight.
    FColumnHeight = FFont.LineHeight() + 2;
    InitSize(150, 100);
    SetFocusable(true);
    SetBackgroundColor(clListBox);

    FHScrollBar = New<TzvlScrollBar>(this);
    FHScrollBar->SetOrientation(orHorizontal);
    FHScrollBar->SetVisible(false);
    FHScrollBar->SetPosition(0);
    FHScrollBar->SetSliderSize(0.5);
    // This handler covers scrolling done on the bar. Code here that moves a bar itself also sets
    // the offset, as ScrollSelectionIntoView does.
    FHScrollBar->OnScroll = [this](TObject*, std::int32_t Pos) {
        FXOffset = Pos;
        Redraw();
    };
    FVScrollBar = New<TzvlScrollBar>(this);
    FVScrollBar->SetOrientation(orVertical);
    FVScrollBar->SetVisible(false);
    FVScrollBar->SetPosition(0);
    FVScrollBar->SetSliderSize(0.2);
    FVScrollBar->OnScroll = [this](TObject*, std::int32_t Pos) {
        FYOffset = Pos;
        Redraw();
    };
    // Their sizes count in the range arithmetic before the first layout.
    FVScrollBar->SetPosition(Width() - 17, 1, BarThickness, Height() - 2);
    FHScrollBar->SetPosition(1, Height() - 17, Width() - 2, BarThickness);
}

TzvlTreeView::~TzvlTreeView()
{
    // The view's weak links are gone by now, so no node calls back.
    FSelection = nullptr;
    FreeAndNil(FRootNode);
}

void TzvlTreeView::AfterConstruction()
{
    Base::AfterConstruction();
    // The widget shows a child of a shown parent while still loading, when
    // ShowTree must stay quiet; so the view shows itself once loaded.
    if (TzvlWidget* P = GetParent(); P && P->HasNativeWindow() && !IsShown()) ShowTree();
}

TzvlTreeNode* TzvlTreeView::RootNode()
{
    // The root is made on first use and starts expanded, because StepShown and the key navigation
    // do not enter a collapsed node.
    if (!FRootNode) {
        FRootNode = New<TzvlTreeNode>();
        FRootNode->SetTree(this);
        FRootNode->SetCollapsed(false);
    }
    // The colours are set again on each call, so other values given to the root last only until
    // the next RootNode().
    FRootNode->SetTextColor(clText1);
    FRootNode->SetSelTextColor(clSelectionText);
    FRootNode->SetSelColor(clSelection);
    return FRootNode;
}

// Climbs to the topmost ancestor and compares it with the root. ANode must not be null, and the
// root itself counts as in the tree.
bool TzvlTreeView::InThisTree(const TzvlTreeNode* ANode) const
{
    const TzvlTreeNode* Top = ANode;
    while (Top->Parent()) Top = Top->Parent();
    return FRootNode && Top == FRootNode;
}

void TzvlTreeView::ForgetNode(TzvlTreeNode* ANode)
{
    // Clearing FSelection is also how SetSelection notices, after a handler ran, that the node it
    // was selecting has gone. The serial goes up so that a running input handler reports the
    // change.
    if (ANode != FSelection) return;
    FSelection = nullptr;
    ++FSelectionSerial;
}

// Selects a node, opens the collapsed branches above it and scrolls it into view. Null clears the
// selection; the root and nodes of other trees are ignored. It does not fire OnChange or call
// Redraw itself: the mouse and key handlers do that when FSelectionSerial has moved.
void TzvlTreeView::SetSelection(TzvlTreeNode* ANode)
{
    if (ANode == FSelection) return;
    if (ANode && (ANode == FRootNode || !InThisTree(ANode))) return;
    FSelection = ANode;
    ++FSelectionSerial;
    if (!ANode) return;

    // The ancestors are collected before any OnExpand runs, nearest first and without the root,
    // since a handler may change the parent links during the loop.
    std::vector<TzvlTreeNode*> Ancestors;
    for (TzvlTreeNode* P = ANode->Parent(); P && P != FRootNode; P = P->Parent()) Ancestors.push_back(P);
    TComponentRef<TzvlTreeView> Self(this);
    bool HandlerRan = false;
    for (TzvlTreeNode* A : Ancestors) {
        // A handler may have moved or freed nodes: go on only with the
        // ancestors the node still has.
        if (HandlerRan && !IsAncestorOf(A, ANode)) continue;
        // An ancestor that is already open gets no OnExpand.
        if (!A->Collapsed()) continue;
        A->Expand();
        HandlerRan = HandlerRan || static_cast<bool>(OnExpand);
        FireOnExpand(A);
        // The handler may have freed the view, or selected another node, whose own SetSelection
        // call has then done the scrolling.
        if (!Self || FSelection != ANode) return;
    }
    // The node may still be selected but moved out of this tree, and then it has no row to scroll
    // to.
    if (HandlerRan && !InThisTree(ANode)) return;
    LayoutScrollBars();
    ScrollSelectionIntoView(ANode);
}

// Expects up-to-date bars, hence the LayoutScrollBars call before it. With one argument a bar's
// SetPosition takes the scroll value, with four its place in the view.
void TzvlTreeView::ScrollSelectionIntoView(TzvlTreeNode* ANode)
{
    const std::int32_t Top = NodeTop(ANode), H = RowHeight(), VH = VisibleHeight();
    TzvlScrollBar* VB = FVScrollBar;
    // A row below the window is brought up until its bottom edge lies at mid-height. With Top 200,
    // H 20 and VH 100 the position becomes 220 - 50 = 170, which puts the row at 30 to 50.
    if (std::int64_t(Top) + H - VB->Position() > VH) {
        // A bar that has had no range yet gets a provisional one, so that the position can be set;
        // UpdateScrollBars then works out the real one.
        if (VB->Max() == 0) VB->SetMax(Clamp32(std::int64_t(Height()) + Top));
        VB->SetPosition(Clamp32(std::int64_t(Top) + H - VH / 2));
        // The offset is read back from the bar rather than computed again, so the two agree even
        // if the bar has limited the value.
        FYOffset = VB->Position();
        UpdateScrollBars();
        // A visible horizontal bar covers the bottom of the view, so the rows move up by its
        // height as well.
        if (FHScrollBar->Visible()) {
            VB->SetPosition(Clamp32(std::int64_t(VB->Position()) + FHScrollBar->Height()));
            FYOffset = VB->Position();
            UpdateScrollBars();
        }
    }
    // A row above the window becomes the first one shown. This test comes second, so it also sees
    // the position set above.
    if (Top < VB->Position()) {
        VB->SetPosition(Top);
        FYOffset = VB->Position();
        UpdateScrollBars();
    }
}

void TzvlTreeView::SetImageList(TzvlImageList* Value)
{
    if (FImageList == Value) return;
    FImageList = Value;
    // Images count in NodeWidth, so the horizontal range changes with the list.
    UpdateScrollBars();
    Redraw();
}

void TzvlTreeView::SetStateImageList(TzvlImageList* Value)
{
    if (FStateImageList == Value) return;
    FStateImageList = Value;
    UpdateScrollBars();
    Redraw();
}

std::string TzvlTreeView::FontDesc() const { return FFont.Desc(); }

void TzvlTreeView::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    Redraw();
}

void TzvlTreeView::SetDefaultColumnWidth(std::uint16_t Value)
{
    // Widths below 4 are ignored without notice. Columns that have an entry in FColumnWidths keep
    // their own width.
    if (Value == FDefaultColumnWidth || Value < 4) return;
    FDefaultColumnWidth = Value;
    InvalidateColumnLefts();
    Redraw();
}

void TzvlTreeView::SetIndentNodeWithNoImage(bool Value)
{
    if (FIndentNodeWithNoImage == Value) return;
    FIndentNodeWithNoImage = Value;
    UpdateScrollBars();
    Redraw();
}

void TzvlTreeView::SetShowColumns(bool Value) { ChangeAndRedraw(FShowColumns, Value); }

void TzvlTreeView::SetShowImages(bool Value)
{
    if (FShowImages == Value) return;
    FShowImages = Value;
    UpdateScrollBars();
    Redraw();
}

void TzvlTreeView::SetTreeLineColor(TzvlColor Value) { ChangeAndRedraw(FTreeLineColor, Value); }

void TzvlTreeView::SetTreeLineStyle(TzvlLineStyle Value) { ChangeAndRedraw(FTreeLineStyle, Value); }

std::uint16_t TzvlTreeView::GetColumnWidth(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= static_cast<std::int32_t>(FColumnWidths.size())) return FDefaultColumnWidth;
    return FColumnWidths[static_cast<std::size_t>(AIndex)];
}

void TzvlTreeView::SetColumnWidth(std::int32_t AIndex, std::uint16_t AWidth)
{
    if (AIndex < 0) return;
    const auto I = static_cast<std::size_t>(AIndex);
    // Setting one column also gives every lower column without an entry the present default. Those
    // no longer follow SetDefaultColumnWidth.
    if (FColumnWidths.size() <= I) FColumnWidths.resize(I + 1, FDefaultColumnWidth);
    if (FColumnWidths[I] == AWidth) return;
    FColumnWidths[I] = AWidth;
    InvalidateColumnLefts();
    Redraw();
}

// Adds up the widths of columns 1 to ALevel and caches the sums. With the width at 15 throughout,
// level 1 starts at 15 and level 2 at 30; the width of column 0 does not count. Whatever changes a
// width must call InvalidateColumnLefts, or old sums stay in use.
std::int32_t TzvlTreeView::ColumnLeft(std::int32_t ALevel) const
{
    if (ALevel <= 0) return 0;
    if (FColumnLefts.empty()) FColumnLefts.push_back(0);
    const auto L = static_cast<std::size_t>(ALevel);
    while (FColumnLefts.size() <= L) {
        const std::int32_t Level = static_cast<std::int32_t>(FColumnLefts.size());
        FColumnLefts.push_back(Clamp32(std::int64_t(FColumnLefts.back()) + GetColumnWidth(Level)));
    }
    return FColumnLefts[L];
}

void TzvlTreeView::ExpandAll()
{
    // NextNode also enters collapsed branches, so the order of opening does not matter. OnExpand
    // is not fired here.
    for (TzvlTreeNode* N = RootNode(); N; N = NextNode(N)) N->Expand();
    Redraw();
}

TzvlTreeNode* TzvlTreeView::NextNode(TzvlTreeNode* ANode) const
{
    if (!ANode) return nullptr;
    if (ANode->FirstChild()) return ANode->FirstChild();
    // Climbs until some ancestor has a next sibling; null means that ANode was the last node.
    for (TzvlTreeNode* N = ANode; N; N = N->Parent())
        if (N->Next()) return N->Next();
    return nullptr;
}

TzvlTreeNode* TzvlTreeView::NextVisibleNode(TzvlTreeNode* ANode) const
{
    if (!ANode) return nullptr;
    if (ANode->FirstChild() && !ANode->Collapsed()) return ANode->FirstChild();
    for (TzvlTreeNode* N = ANode; N; N = N->Parent())
        if (N->Next()) return N->Next();
    return nullptr;
}

// The row above is the deepest last child still shown under the previous sibling or, for a first
// child, the parent. A node without sibling or parent returns itself, so a loop over this method
// must stop at the root.
TzvlTreeNode* TzvlTreeView::PrevVisibleNode(TzvlTreeNode* ANode) const
{
    if (!ANode) return nullptr;
    if (TzvlTreeNode* N = ANode->Prev()) {
        while (!N->Collapsed() && N->LastChild()) N = N->LastChild();
        return N;
    }
    return ANode->Parent() ? ANode->Parent() : ANode;
}

// True when no branch between the node and the root is collapsed; whether the row is scrolled into
// the window does not matter. A node that hangs under another root gives false.
bool TzvlTreeView::IsNodeVisible(TzvlTreeNode* ANode) const
{
    if (!ANode || !FRootNode) return false;
    const TzvlTreeNode* N = ANode->Parent();
    if (!N) return ANode == FRootNode;
    for (; N != FRootNode; N = N->Parent())
        if (!N || N->Collapsed()) return false;
    return true;
}

std::int32_t TzvlTreeView::NodeLevel(TzvlTreeNode* ANode) const
{
    if (!ANode) return -1;
    std::int32_t L = 0;
    for (const TzvlTreeNode* P = ANode->Parent(); P; P = P->Parent()) ++L;
    return L;
}

std::int32_t TzvlTreeView::RowHeight() const { return FFont.LineHeight() + 2; }

// Counts rows upwards, so the cost grows with the node's position. The first top node takes one
// step and gets 0, the second gets one RowHeight. The scroll offset is not subtracted.
std::int32_t TzvlTreeView::NodeTop(TzvlTreeNode* ANode) const
{
    std::int64_t Steps = 0;
    // Stops at the root, and at the top of a branch that hangs nowhere.
    for (TzvlTreeNode* N = ANode; N && N != FRootNode && N->Parent(); N = PrevVisibleNode(N)) ++Steps;
    return Clamp32((Steps - 1) * RowHeight());
}

std::int32_t TzvlTreeView::ImageRoom(std::int32_t AIndex, const TzvlImageList* AList) const
{
    // An index that the list has no image for takes no room, whereas a node without an index may
    // still be indented so that texts line up.
    if (AIndex > -1) {
        const TzvlImageItem* I = AList->Item(AIndex);
        return I && I->Image() ? I->Image()->Width() + 2 : 0;
    }
    return FIndentNodeWithNoImage ? FNoImageIndent + 2 : 0;
}

std::int32_t TzvlTreeView::NodeWidth(TzvlTreeNode* ANode) const
{
    if (!ANode) return 0;
    // The 4 pixels are margin around the text. A text of 50 pixels with a 16-pixel image and no
    // state list gives 50 + 4 + 18 = 72.
    std::int64_t W = std::int64_t(FFont.TextWidth(ANode->Text())) + 4;
    if (FShowImages && (FImageList || FStateImageList)) {
        if (FImageList) W += ImageRoom(ANode->ImageIndex(), FImageList);
        else if (FIndentNodeWithNoImage) W += std::int64_t(FNoImageIndent) + 2;
        if (FStateImageList) W += ImageRoom(ANode->StateImageIndex(), FStateImageList);
    }
    return Clamp32(W);
}

std::int32_t TzvlTreeView::VisibleNodeCount() const
{
    std::int32_t Count = 0, Level = 1;
    for (TzvlTreeNode* N = FirstTopNode(); N; N = StepShown(N, FRootNode, Level)) ++Count;
    return Count;
}

std::int32_t TzvlTreeView::ContentWidth() const
{
    std::int64_t Widest = 0;
    std::int32_t Level = 1;
    TzvlTreeNode* N = FirstTopNode();
    if (!N) return 0;
    // Each row ends at the left of its level's column plus its own width, so a short text deep in
    // the tree can be the widest row.
    for (; N; N = StepShown(N, FRootNode, Level))
        Widest = std::max<std::int64_t>(Widest, std::int64_t(ColumnLeft(Level)) + NodeWidth(N));
    return Clamp32(Widest + 4);
}

std::int32_t TzvlTreeView::VisibleWidth() const
{
    // The 2 pixels are the frame, one on each side.
    return Width() - 2 - (FVScrollBar->Visible() ? FVScrollBar->Width() : 0);
}

std::int32_t TzvlTreeView::VisibleHeight() const
{
    return Height() - 2 - (FShowColumns ? FColumnHeight : 0) - (FHScrollBar->Visible() ? FHScrollBar->Height() : 0);
}

void TzvlTreeView::KeepOffsetInRange(TzvlScrollBar* ABar, std::int32_t& AOffset)
{
    // A hidden bar means that everything fits, so the view goes back to the start. A visible bar
    // may hold a negative Max, hence the lower bound of 0.
    if (ABar->Visible()) {
        ABar->RefreshSlider();
        // A range that shrank (a collapsed branch) must not leave the view
        // scrolled past its end.
        AOffset = std::clamp(AOffset, 0, std::max(ABar->Max(), 0));
        return;
    }
    ABar->SetPosition(0);
    ABar->RefreshSlider();
    AOffset = 0;
}

// Sets ranges, page sizes and visibility from the shown rows, then limits the offsets. Call it
// after a change to the nodes shown, their widths or the view's size; Paint does so too.
void TzvlTreeView::UpdateScrollBars()
{
    const std::int32_t H = RowHeight();
    const std::int64_t Rows = std::int64_t(VisibleNodeCount()) * H;
    const std::int32_t VH = VisibleHeight();
    FVScrollBar->SetVisible(VH < Rows);
    FVScrollBar->SetMin(0);
    // The horizontal bar's height is added whether or not it shows. With 360 pixels of rows, a
    // 16-pixel bar and VH 98, Max is 278.
    FVScrollBar->SetMax(Clamp32(Rows + FHScrollBar->Height() - VH));
    FVScrollBar->SetPageSize((VH / 4) * 3);
    FVScrollBar->SetScrollStep(H);

    // VisibleWidth depends on whether the vertical bar shows, so this must follow the SetVisible
    // call above.
    const std::int32_t CW = ContentWidth(), VW = VisibleWidth();
    FHScrollBar->SetMin(0);
    FHScrollBar->SetMax(Clamp32(std::int64_t(CW) + FVScrollBar->Width() - VW));
    FHScrollBar->SetPageSize((VW / 4) * 3);
    FHScrollBar->SetVisible(Width() - 2 < CW);

    // The offsets come last because they are limited by the new Max and visibility.
    KeepOffsetInRange(FVScrollBar, FYOffset);
    KeepOffsetInRange(FHScrollBar, FXOffset);
}

void TzvlTreeView::LayoutScrollBars()
{
    // Must come first, as the height of the vertical bar depends on whether the horizontal one
    // shows.
    UpdateScrollBars();
    // The 17 is the bar's 16 pixels plus the frame. In a view 100 high the bar is 98 long, or 82
    // above a horizontal bar, which starts at 83.
    FVScrollBar->SetPosition(Width() - 17, 1, BarThickness, FHScrollBar->Visible() ? Height() - 18 : Height() - 2);
    FHScrollBar->SetPosition(1, Height() - 17, Width() - 2, BarThickness);
}

void TzvlTreeView::PaintColumnHeader(std::int32_t, const TzvlRect& ARect, std::int32_t)
{
    if (auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas())) C->PaintButton(ARect, TzvlButtonLook{blEmbedded});
}

void TzvlTreeView::FireOnChange()
{
    if (OnChange) {
        // Runs a copy, so the callable stays alive while it runs even if the handler replaces
        // OnChange or frees the view.
        const TNotifyEvent Handler = OnChange;
        Handler(this);
    }
}

void TzvlTreeView::FireOnExpand(TzvlTreeNode* ANode)
{
    if (OnExpand) {
        const TzvlTreeExpandEvent Handler = OnExpand;
        Handler(this, ANode);
    }
}

// What painting one row needs.
struct TzvlTreeView::TRowPaint {
    TzvlCanvas* Canvas;
    TzvlTreeNode* Node;
    // 1 for a top node; also the index into the column widths and into LastRow.
    std::int32_t Level;
    std::int32_t X;         // left of the level's column, scrolled
    std::int32_t Y;         // middle of the row
    std::int32_t H;
    std::int32_t Half;      // half of column 0: where the tree lines run
    // 0 for a first child. A previous sibling with two shown leaf children gives 3, its own row
    // included.
    std::int32_t PrevRows;  // rows taken by the previous sibling and its shown descendants
};

void TzvlTreeView::PaintRow(const TRowPaint& R)
{
    TzvlCanvas* C = R.Canvas;
    TzvlTreeNode* N = R.Node;
    const std::int32_t X = R.X, Y = R.Y, H = R.H;
    C->SetFontColor(N->ParentTextColor());
    const std::int32_t W = NodeWidth(N);
    // The tree lines lie left of the column, so a row whose text ends left of the window has
    // nothing to show at all.
    if (std::int64_t(ColumnLeft(R.Level)) + W <= FXOffset) return;

    // O is the room used by images so far. A state image takes 18 and a normal image 16 pixels
    // wide another 18, which puts the text at X + 38.
    std::int32_t O = 0;
    if (FStateImageList && FShowImages) {
        if (TzvlImage* I = ImageAt(FStateImageList, N->StateImageIndex())) {
            C->PutImagePart(X + 1, Y - 8, I, 0, 0, 16, 16);
            O = 18;
        } else {
            O = FIndentNodeWithNoImage ? 18 : 0;
        }
    }
    if (FImageList && FShowImages) {
        if (TzvlImage* I = ImageAt(FImageList, N->ImageIndex())) {
            C->PutImagePart(X + O + 1, Y - 8, I, 0, 0, 16, 16);
            O += I->Width() + 2;
        } else {
            O += FIndentNodeWithNoImage ? FNoImageIndent + 2 : 2;
        }
    }
    if (N == FSelection) {
        C->SetDrawColor(Focused() ? N->ParentSelColor() : N->ParentInactSelColor());
        // The bar covers the text and leaves the images uncoloured, hence the start at O and the
        // width less O.
        C->FillRect(X + O, Y - H / 2, W - O, H);
        C->SetFontColor(Focused() ? N->ParentSelTextColor() : N->ParentInactSelTextColor());
    }
    C->TextOut(X + O + 2, Y - H / 2, N->Text());
    C->SetFontColor(N->ParentTextColor());
    PaintTreeLines(R);
}

void TzvlTreeView::PaintTreeLines(const TRowPaint& R)
{
    TzvlCanvas* C = R.Canvas;
    const TzvlTreeNode* N = R.Node;
    const std::int32_t X = R.X, Y = R.Y, H = R.H, Half = R.Half;
    // Xl is the x of the vertical lines and the centre of the expander box. With X 15 and Half 7
    // it is 9, and the box runs from 5 to 13.
    const std::int32_t Xl = X - Half + 1;
    const bool Expander = HasExpander(N);
    C->SetPen(1, FTreeLineStyle);
    C->SetDrawColor(FTreeLineColor);
    if (!Expander) {
        C->Line(Xl, Y + 1, X - 1, Y + 1);
    } else {
        if (N->Parent() && N->Parent() != FRootNode && N->Parent()->FirstChild() == N) C->Line(Xl, Y - 7, Xl, Y - 3);
        C->SetPen(1, lsSolid);
        C->FrameRect(X - Half - 3, Y - 3, 9, 9);
        C->SetDrawColor(clText1);
        C->Line(X - Half - 1, Y + 1, X - Half + 4, Y + 1);
        // The upright stroke turns the minus into a plus for a collapsed node.
        if (N->Collapsed()) C->Line(Xl, Y - 1, Xl, Y + 4);
        // The box needed a solid pen and the text colour; the connecting lines below need the tree
        // line settings back.
        C->SetPen(1, FTreeLineStyle);
        C->SetDrawColor(FTreeLineColor);
    }
    // Up towards the row above: the parent's, or the previous sibling's.
    if (const TzvlTreeNode* P = N->Prev()) {
        const bool PrevExpander = HasExpander(P);
        const std::int32_t From = Expander ? (PrevExpander ? Y - 4 : Y - 3) : Y;
        // Ends at the previous sibling's box, or at its horizontal line if it has none. With Y
        // 100, H 20 and PrevRows 3 that sibling's middle is at 40, so the line ends at 45 or 41.
        C->Line(Xl, From, Xl, Clamp32(std::int64_t(Y) - std::int64_t(R.PrevRows) * H + (PrevExpander ? 5 : 1)));
    } else {
        C->Line(Xl, Expander ? Y - 3 : Y, Xl, Y - H / 2 + 3);
    }
}

// Columns before ADepth get their own width and the last header fills the rest. With VW 148,
// ADepth 3 and widths of 15, headers start at 1 and 16 and the last covers 31 to 148.
void TzvlTreeView::PaintHeaders(std::int32_t ADepth)
{
    const std::int32_t VW = VisibleWidth();
    std::int32_t Left = 1, Column = 1;
    for (; Column <= ADepth - 1; ++Column) {
        const std::int32_t W = GetColumnWidth(Column);
        TzvlRect R;
        R.Init(Left, 1, W, FColumnHeight);
        PaintColumnHeader(Column, R, 0);
        Left += W;
        if (Left >= VW) {
            // The loop's own increment is skipped by break, so the number is moved on here for the
            // header that may follow.
            ++Column;
            break;
        }
    }
    if (VW + 1 - Left <= 0) return;
    TzvlRect R;
    R.Init(Left, 1, VW + 1 - Left, FColumnHeight);
    PaintColumnHeader(Column, R, 0);
}

void TzvlTreeView::Paint()
{
    // Painting during an update could show a half-changed tree.
    if (Updating()) return;
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    // PaintRows leaves its clip area set, which would cut off the background and frame of the next
    // paint.
    C->ResetClip();
    C->SetDrawColor(BackgroundColor());
    C->FillRect(0, 0, Width(), Height());
    if (FFont.Font()) C->SelectFont(FFont.Font());
    if (IsDesigning()) {
        C->SetDrawColor(clInactiveWgFrame);
        C->FrameRect(0, 0, Width(), Height());
        C->SetFontColor(clInactiveWgFrame);
        C->TextOut(2, 2, Name() + ": " + ClassName());
        return;
    }
    C->SetDrawColor(Focused() ? clWidgetFrame : clInactiveWgFrame);
    C->FrameRect(0, 0, Width(), Height());
    InvalidateColumnLefts();
    // Must run before the headers and rows, which read the visible size and the scroll offsets
    // that it settles.
    UpdateScrollBars();
    if (FShowColumns && FRootNode) PaintHeaders(FRootNode->Depth());

    PaintRows(C);
}

void TzvlTreeView::PaintRows(TzvlCanvas* C)
{
    const std::int32_t Y0 = FShowColumns ? FColumnHeight : 0;
    const std::int32_t VH = VisibleHeight();
    TzvlRect Area;
    Area.Init(1, 1 + Y0, VisibleWidth(), VH);
    C->ClipTo(Area);

    TRowPaint R{C, nullptr, 1, 0, 0, RowHeight(), GetColumnWidth(0) / 2, 0};
    // The row of the latest node seen on each level: a previous sibling's
    // row, and on the way down the rows of the current node's ancestors.
    std::vector<std::int64_t> LastRow(2, -1);
    std::int64_t Row = 0;
    for (TzvlTreeNode* N = FirstTopNode(); N; N = StepShown(N, FRootNode, R.Level), ++Row) {
        const auto L = static_cast<std::size_t>(R.Level);
        if (LastRow.size() <= L) LastRow.resize(L + 1, -1);
        R.Node = N;
        // Must be read before LastRow is overwritten. If A is row 0 with two shown children and
        // its next sibling D is row 3, D gets 3 - 0 = 3.
        R.PrevRows = N->Prev() ? Clamp32(Row - LastRow[L]) : 0;
        LastRow[L] = Row;
        R.X = Clamp32(std::int64_t(ColumnLeft(R.Level)) - FXOffset);
        // Row 3 with H 20, an offset of 30 and no header has its middle at 60 - 30 + 10 = 40. Rows
        // above the window are still walked, because later rows need their LastRow entries.
        R.Y = Clamp32(Row * R.H - FYOffset + Y0 + R.H / 2);
        // Rows wholly above the area draw nothing that shows: their lines
        // all run upwards.
        if (std::int64_t(R.Y) + R.H >= 1) PaintRow(R);
        const std::int64_t Next = FShowColumns ? R.Y : std::int64_t(R.Y) + R.H;
        if (Next >= VH) {
            // Siblings further down are not painted and so draw no line upwards; this call draws
            // the visible part of those lines.
            PaintLinesBelow(R, LastRow, Y0);
            return;
        }
    }
}

void TzvlTreeView::PaintLinesBelow(const TRowPaint& R, const std::vector<std::int64_t>& ALastRow, std::int32_t AY0)
{
    // The lines from the last painted row's node and its ancestors down to
    // their next siblings, below the window.
    R.Canvas->SetDrawColor(FTreeLineColor);
    R.Canvas->SetPen(1, FTreeLineStyle);
    const TzvlTreeNode* M = R.Node;
    // Climbs from the last painted node. On every level of this path LastRow holds the row of M
    // itself, since no later node of that level has been visited.
    for (std::int32_t Lv = R.Level; M && M != FRootNode; M = M->Parent(), --Lv) {
        if (!M->Next()) continue;
        const std::int32_t Xl = Clamp32(std::int64_t(ColumnLeft(Lv)) - FXOffset - R.Half + 1);
        const std::int64_t Top = ALastRow[static_cast<std::size_t>(Lv)] * R.H - FYOffset + R.H / 2 +
                                 (HasExpander(M) ? 5 : 1) + AY0;
        R.Canvas->Line(Xl, Clamp32(std::int64_t(R.Y) + R.H), Xl, Clamp32(Top));
    }
}

void TzvlTreeView::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    // While loading or updating, neither the layout nor the repaint is done.
    if (IsLoading() || Updating()) return;
    LayoutScrollBars();
    Redraw();
}

void TzvlTreeView::ShowTree()
{
    if (IsLoading()) return;
    // The bars get their place and range before the view first appears.
    LayoutScrollBars();
    Base::ShowTree();
}

void TzvlTreeView::Redraw()
{
    if (!Updating()) Base::Redraw();
}

void TzvlTreeView::Toggle(TzvlTreeNode* ANode)
{
    // Only opening fires OnExpand. That handler may free the view, so callers test their Self
    // reference after this call.
    if (ANode->Collapsed()) {
        ANode->Expand();
        FireOnExpand(ANode);
    } else {
        ANode->Collapse();
    }
}

void TzvlTreeView::SelectByKey(bool ADown)
{
    TzvlTreeNode* First = FirstTopNode();
    // A hidden selection (under a collapsed branch) starts again at the top.
    if (!FSelection || !IsNodeVisible(FSelection)) {
        SetSelection(First);
    } else if (ADown) {
        // On the last row there is no next node and the selection stays. Going up from the first
        // row leads to the root, which is not selectable.
        if (TzvlTreeNode* N = NextVisibleNode(FSelection)) SetSelection(N);
    } else if (TzvlTreeNode* P = PrevVisibleNode(FSelection); P != FRootNode) {
        SetSelection(P);
    }
}

void TzvlTreeView::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    static constexpr TShiftState Modifiers{ssShift, ssAlt, ssCtrl, ssMeta, ssSuper, ssHyper, ssAltGr};
    // Keys pressed with a modifier are left to the base class and do not navigate.
    if (!(AShift * Modifiers).Empty()) {
        Base::ProcessKeyPress(AKey, AShift, Consumed);
        return;
    }
    TComponentRef<TzvlTreeView> Self(this);
    // A serial is compared instead of the pointer, since a new node could have the address of a
    // freed one.
    const std::uint64_t Before = FSelectionSerial;
    bool Handled = true;
    switch (AKey) {
    case kcUp:
    case kcDown: SelectByKey(AKey == kcDown); break;
    case kcLeft:
        // Without a selection the key still counts as handled and is consumed.
        if (!FSelection) break;
        FSelection->Collapse();
        LayoutScrollBars();
        Redraw();
        break;
    case kcRight:
        if (!FSelection) break;
        FSelection->Expand();
        FireOnExpand(FSelection);
        if (!Self) return;
        LayoutScrollBars();
        Redraw();
        break;
    case kcPgUp:
        FVScrollBar->PageBack();
        // The page keys scroll here, yet stay unconsumed and go on to the base class.
        Handled = false;
        break;
    case kcPgDn:
        FVScrollBar->PageForward();
        Handled = false;
        break;
    default: Handled = false;
    }
    if (!Self) return;
    if (Handled) Consumed = true;
    else Base::ProcessKeyPress(AKey, AShift, Consumed);
    // The base class may have run handlers too, so Self is tested again before OnChange goes out.
    if (Self && FSelectionSerial != Before) {
        Redraw();
        FireOnChange();
    }
}

void TzvlTreeView::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlTreeView> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    if (FShowColumns) {
        // Finds the right edge of a column within 2 pixels of the press. With widths of 15 and D
        // 31 the sum stops at 30, so column 2 is taken. The limit on Count matches the 16-bit
        // FResizeColumn and also ends the loop when columns are 0 wide.
        const std::int64_t D = std::int64_t(X) + FXOffset;
        std::int64_t Sum = 0;
        std::int32_t Count = 0;
        while (Sum + 2 < D && Count < std::numeric_limits<std::uint16_t>::max()) Sum += GetColumnWidth(++Count);
        if (Sum - 2 < D && D < Sum + 2) {
            FColResizing = true;
            FResizeColumn = static_cast<std::uint16_t>(Count);
            FResizeStartX = Clamp32(Sum);
            // Gives the column an entry of its own if it had none; the width itself stays the
            // same.
            SetColumnWidth(Count, GetColumnWidth(Count));
        }
    }
    Redraw();
}

// Finds the row at Cy, counted in pixels from the top of the first row. False, on which
// HandleLeftUp clears the selection, comes only for Cy from -H to 0. True with a null AHit means
// no row was hit, for example below the last one; ALevel counts only with a hit.
bool TzvlTreeView::HitRow(std::int32_t Cy, TzvlTreeNode*& AHit, std::int32_t& ALevel) const
{
    AHit = nullptr;
    const std::int32_t H = RowHeight();
    if (Cy <= 0) return Cy < -H;
    // Rounds up: with H 20, Cy 1 to 20 is row 1 and 21 is row 2.
    const std::int64_t Row = (std::int64_t(Cy) + H - 1) / H;  // 1-based
    std::int64_t G = 1;
    ALevel = 1;
    for (TzvlTreeNode* N = FirstTopNode(); N; N = StepShown(N, FRootNode, ALevel), ++G)
        if (G == Row) {
            AHit = N;
            break;
        }
    return true;
}

void TzvlTreeView::HandleLeftUp(std::int32_t X, std::int32_t Y)
{
    // A release that ends a column drag changes the width and does not select. A 15-pixel column
    // grabbed at 30 and released at 40 becomes 15 + 40 - 30 = 25 wide.
    if (FColResizing) {
        FColResizing = false;
        // A drag past the column's own left edge leaves it one pixel wide.
        const std::int64_t W = std::int64_t(GetColumnWidth(FResizeColumn)) + X + FXOffset - FResizeStartX;
        SetColumnWidth(FResizeColumn, static_cast<std::uint16_t>(std::clamp<std::int64_t>(W, 1, 65535)));
        return;
    }
    TComponentRef<TzvlTreeView> Self(this);
    const std::uint64_t Before = FSelectionSerial;
    const std::int32_t Cy = Clamp32(std::int64_t(Y) - (FShowColumns ? FColumnHeight : 0) - 1 + FYOffset);
    TzvlTreeNode* Hit = nullptr;
    std::int32_t Level = 0;
    if (!HitRow(Cy, Hit, Level)) {
        SetSelection(nullptr);
    } else if (Hit) {
        const std::int64_t L = ColumnLeft(Level), Half = GetColumnWidth(Level) / 2;
        const std::int64_t Cx = std::int64_t(X) + FXOffset;
        // With columns of 15 a top node has L 15 and Half 7, so the zone is 5 to 14 and the box is
        // painted at 5 to 13. Clicks left of it do nothing.
        if (L - Half - 3 <= Cx && Cx <= L - Half + 6) {
            if (HasExpander(Hit)) {
                Toggle(Hit);
                if (!Self) return;
                LayoutScrollBars();
                Redraw();
            }
        } else if (Cx > L - Half + 6) {
            SetSelection(Hit);
            if (!Self) return;
            // SetSelection may have run OnExpand handlers that chose another node or freed Hit, so
            // Hit is used only while it is still selected. In the same example the image zone ends
            // before 32.
            if (FSelection == Hit && FStateImageList && FShowImages && Cx < L - Half + 24 && OnStateImageClicked) {
                const TzvlStateImageClickedEvent Handler = OnStateImageClicked;
                Handler(this, Hit);
            }
        }
    }
    if (Self && FSelectionSerial != Before) {
        Redraw();
        FireOnChange();
    }
}

void TzvlTreeView::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlTreeView> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    // The release that made a double click was handled there.
    if (Self && ClickPending()) HandleLeftUp(X, Y);
}

void TzvlTreeView::ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlTreeView> Self(this);
    Base::ProcessRightMouseUp(X, Y, AShift);
    // The base class may run handlers that free the view, hence the test before the menu opens.
    if (Self && FPopupMenu) FPopupMenu->PopupAt(this, X, Y);
}

void TzvlTreeView::ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift)
{
    TComponentRef<TzvlTreeView> Self(this);
    // Runs first because the toggle below acts on the selection, which this call moves to the node
    // clicked.
    HandleLeftUp(X, Y);
    if (!Self) return;
    Base::ProcessDoubleClick(X, Y, AButton, AShift);
    if (!Self || !FSelection) return;
    Toggle(FSelection);
    if (!Self) return;
    LayoutScrollBars();
    Redraw();
}

void TzvlTreeView::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    TComponentRef<TzvlTreeView> Self(this);
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    if (!Self) return;
    // One wheel step moves a third of the visible height: 32 pixels for a height of 98.
    const std::int32_t Step = VisibleHeight() / 3;
    if (Delta >= 1) {
        // The same sum as the vertical bar's Max in UpdateScrollBars; change both together. It can
        // be negative when all rows fit, and UpdateScrollBars then sets the offset back to 0.
        const std::int64_t Limit = std::int64_t(VisibleNodeCount()) * RowHeight() + FHScrollBar->Height() - VisibleHeight();
        FYOffset = Clamp32(std::min(std::int64_t(FYOffset) + Step, Limit));
        FVScrollBar->SetPosition(Clamp32(std::int64_t(FVScrollBar->Position()) + Step));
    } else {
        FYOffset = std::max(FYOffset - Step, 0);
        FVScrollBar->SetPosition(Clamp32(std::int64_t(FVScrollBar->Position()) - Step));
    }
    // Limits the offset to the range before the repaint.
    UpdateScrollBars();
    Redraw();
}

const zvl::TClassInfo& TzvlTreeView::StaticClassInfo()
{
    using T = TzvlTreeView;
    // Built on the first call and shared by all later ones. The properties inherited from the
    // widget classes are listed here by hand, as the parent named is TComponent.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlTreeView", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        // The default repeats the colour set in the constructor, so the two must change together.
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clListBox);
        P.Integer("DefaultColumnWidth", "Word", &T::DefaultColumnWidth, &T::SetDefaultColumnWidth).Default(15);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Boolean("IndentNodeWithNoImage", &T::IndentNodeWithNoImage, &T::SetIndentNodeWithNoImage).Default(true);
        P.Integer("NoImageIndent", "LongInt", &T::NoImageIndent, &T::SetNoImageIndent).Default(16);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Integer("ScrollWheelDelta", "LongInt", &T::ScrollWheelDelta, &T::SetScrollWheelDelta).Default(15);
        P.Boolean("ShowColumns", &T::ShowColumns, &T::SetShowColumns).Default(false);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Boolean("ShowImages", &T::ShowImages, &T::SetShowImages).Default(false);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Color("TreeLineColor", &T::TreeLineColor, &T::SetTreeLineColor).Default(clShadow1);
        P.Enum("TreeLineStyle", &T::TreeLineStyle, &T::SetTreeLineStyle).Default(lsDot);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
        P.Event("OnDoubleClick", "TMouseButtonEvent", &T::OnDoubleClick);
        P.Event("OnExpand", "TzvlTreeExpandEvent", &T::OnExpand);
        P.Event("OnKeyChar", "TzvlKeyCharEvent", &T::OnKeyChar);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
        P.Event("OnStateImageClicked", "TzvlStateImageClickedEvent", &T::OnStateImageClicked);
    });
    return Info;
}
