// Painting of the list view: frame, rows with their images and texts, the
// focus frame, the space the rows leave, and the header row on top.
#include "zvl_listview.h"

#include "zvl_clamp32.h"
#include "zvl_image.h"
#include "zvl_imagelist.h"
#include "zvl_main_canvas.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"

#include <algorithm>

using zvl::Clamp32;

// ---- Painting --------------------------------------------------------------

void TzvlListView::Paint()
{
    // Any of the four may be missing, and then nothing at all is drawn. The bars are updated
    // before the first stroke, because their visibility and size decide the corner and the clip
    // area below.
    TzvlCanvas* C = ViewCanvas();
    TzvlStyle* S = CurrentStyle();
    if (!C || !S || !FItems || !FColumns) return;
    UpdateScrollBars();
    C->ResetClip();
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    S->PaintSunkenFrame(C, R);
    const TRect Frame = S->SunkenFrameWidths();
    // Negative amounts shrink the rectangle, so the fill and the clip stay inside the frame just
    // painted.
    GrowRect(R, -Frame.Left, -Frame.Top);
    C->ClipTo(R);
    C->SetDrawColor(Enabled() ? BackgroundColor() : clWindowBackground);
    C->FillRect(R);
    const bool VVis = FVScrollBar->Visible(), HVis = FHScrollBar->Visible();
    // With both bars shown neither covers the square where they meet, so it is filled here, before
    // the clip is narrowed to exclude it.
    if (VVis && HVis) {
        C->SetDrawColor(clButtonFace);
        C->FillRect(FHScrollBar->Left() + FHScrollBar->Width(), FVScrollBar->Top() + FVScrollBar->Height(),
                    FVScrollBar->Width(), FHScrollBar->Height());
    }
    if (VVis) R.Width -= FVScrollBar->Width();
    if (HVis) R.Height -= FHScrollBar->Height();
    // PaintItems reads this clip back as its drawing area, so the bars must already be taken off
    // R. The headers come last and cover whatever the rows painted at the top.
    C->ClipTo(R);
    PaintItems();
    if (FShowHeaders) PaintHeaders();
}

void TzvlListView::PaintHeaders()
{
    TzvlCanvas* C = ViewCanvas();
    TzvlStyle* S = CurrentStyle();
    const std::int32_t HH = HeaderHeight();
    C->ClipTo(MakeRect(2, 2, Width() - 4, HH));
    // X is the column's left edge after scrolling, in 64 bits so that adding up wide columns
    // cannot overflow. At scroll position 30 the first column starts at -28, and if it is 100 wide
    // the next starts at 72.
    std::int64_t X = 2 - std::int64_t(FHScrollBar->Position());
    TComponentRef<TzvlListView> Self(this);
    for (std::int32_t I = 0; I < FColumns->Count(); ++I) {
        TzvlLVColumn* Col = FColumns->Column(I);
        if (!Col->Visible()) continue;
        const std::int32_t W = EffectiveWidth(Col);
        const TzvlRect Cell = MakeRect(Clamp32(X), 2, W, HH);
        TzvlButtonLook Look{blEmbedded};
        if (Col->Down()) Look.Include(blPressed);
        C->PaintButton(Cell, Look);
        TzvlLVItemPaintPart Part{lvppText};
        // The handler gets Part to change: taking lvppText out stops the caption below. It may
        // also destroy the view, hence the check of Self before any member is used again.
        if (OnPaintColumn) OnPaintColumn(this, C, Col, I, Cell, Part);
        if (!Self) return;
        if (Part.Contains(lvppText)) {
            const std::int32_t TW = C->CurrentFont() ? C->CurrentFont()->MeasureText(Col->Caption()) : 0;
            std::int64_t TX = X + 5;
            // With W 100 and a caption 35 wide, right alignment starts the text at X + 60 and
            // centring at X + 30.
            if (Col->CaptionAlignment() == taRightJustify) TX = X + W - TW - 5;
            else if (Col->CaptionAlignment() == taCenter) TX = X + (std::int64_t(W) - TW - 5) / 2;
            S->PaintCaption(C, Clamp32(TX), 2 + 5, Col->Caption(), Enabled());
        }
        X += W;
    }
    // This covers the strip to the right of the last column; the clip set at the top cuts off what
    // reaches too far.
    if (X < Width() - 2) {
        C->SetDrawColor(clButtonFace);
        C->FillRect(Clamp32(X), 2, Width() - 3, LineHeight() + 10);
    }
}

TzvlImage* TzvlListView::CellImage(std::int32_t ARow, std::int32_t ACol, TzvlLVItem* AItem, int AState) const
{
    const TImageLists& Lists = ACol == 0 ? FImages : FSubItemImages;
    std::int32_t N = -1;
    if (ACol == 0) N = AItem->ImageIndex();
    else if (AItem->SubItemCount() >= ACol) N = AItem->SubItems()->ImageIndex(ACol - 1);
    TzvlImageList* List = nullptr;
    // Lists are tried from the wanted state downwards, so a focused row (2) without a list of its
    // own takes the selected one (1), then the normal one (0).
    for (int S = AState; S >= 0 && !List; --S) List = Lists[S];
    if (!List) return nullptr;
    TzvlImageItem* Img = N >= 0 ? List->Item(N) : nullptr;
    // Without an image of its own a row shows the one numbered like it.
    if (!Img) Img = List->Item(ACol == 0 ? ARow : ACol - 1);
    return Img ? Img->Image() : nullptr;
}

void TzvlListView::PaintRow(std::int32_t AIndex, const TzvlRect& AClip)
{
    TzvlCanvas* C = ViewCanvas();
    TzvlStyle* S = CurrentStyle();
    TzvlLVItem* Item = FItems->Item(AIndex);
    const bool Sel = Selected(Item), Foc = AIndex == FItemIndex;
    // Focus outranks selection here: a row that is both takes the images of state 2.
    const int State = Foc ? 2 : Sel ? 1 : 0;
    TzvlLVItemPaintPart Part{lvppBackground, lvppIcon, lvppText};
    if (Foc) Part.Include(lvppFocused);
    const TzvlRect Row = ItemRect(AIndex);
    C->ClipTo(AClip);
    C->SetDrawColor(Sel ? (Focused() ? clSelection : clInactiveSel) : clListBox);
    C->FillRect(Row);
    // Part tells the handler what is still to be painted, and the background is already done.
    Part.Exclude(lvppBackground);
    const TzvlColor TextColor = C->FontColor();
    TComponentRef<TzvlListView> Self(this);
    if (OnPaintItem) OnPaintItem(this, C, Item, AIndex, Row, Part);
    // The handler may have destroyed the view, or removed or moved the item. Painting then stops,
    // as Item and Row no longer belong together.
    if (!Self || FItems->IndexOf(Item) != AIndex) return;
    if (Part.Contains(lvppFocused) && FShowFocusRect) {
        C->SetPen(1, lsDot);
        C->SetDrawColor(Sel ? TzvlColor(~std::uint32_t(clSelection)) : clSelection);
        C->FrameRect(Row);
    }
    if (Part.Contains(lvppText) || Part.Contains(lvppIcon)) {
        if (Sel) C->SetFontColor(clSelectionText);
        std::int64_t X = Row.Left;
        for (std::int32_t J = 0; J < FColumns->Count(); ++J) {
            const TzvlLVColumn* Col = FColumns->Column(J);
            if (!Col->Visible()) continue;
            const std::int32_t W = EffectiveWidth(Col);
            TzvlRect Cell;
            // Cell is the part of the column inside the clip area, with inclusive right and bottom
            // edges. For X -28, W 100 and a clip starting at 2 it runs from 2 to 71. A column
            // wholly outside gets no positive width and is skipped, but X still advances.
            Cell.Init(Clamp32(std::max<std::int64_t>(X, AClip.Left)), std::max(Row.Top, AClip.Top), 0, 0);
            Cell.SetRightEdge(Clamp32(std::min<std::int64_t>(X + W - 1, AClip.RightEdge())));
            Cell.SetBottomEdge(std::min(Row.BottomEdge(), AClip.BottomEdge()));
            if (Cell.Width > 0 && Cell.Height > 0) {
                C->ClipTo(Cell);
                // A ColumnIndex of -1 means the column shows the text at its own position. Text 0
                // is the caption and text T is subitem T - 1; a missing subitem gives an empty
                // text.
                const std::int32_t T = Col->ColumnIndex() == -1 ? J : Col->ColumnIndex();
                std::string Text;
                if (T == 0) Text = Item->Caption();
                else if (T > 0 && Item->SubItemCount() >= T) Text = Item->SubItems()->Get(T - 1);
                TzvlImage* Img = CellImage(AIndex, J, Item, State);
                if (Img && Part.Contains(lvppIcon)) {
                    if (Enabled()) {
                        C->PutImage(Clamp32(X), Row.Top, Img);
                    } else {
                        // The grey copy is made for this one cell and must be freed here after
                        // drawing.
                        TzvlImage* Grey = Img->GreyedCopy();
                        C->PutImage(Clamp32(X), Row.Top, Grey);
                        Free(Grey);
                    }
                }
                if (Part.Contains(lvppText)) {
                    const std::int32_t TW = C->CurrentFont() ? C->CurrentFont()->MeasureText(Text) : 0;
                    std::int64_t TX = X + 5;
                    // The 5 pixel margin gives way to the image's space: a 16 pixel image in rows
                    // 20 high puts the text at X + 20. Right and centred text ignore this and are
                    // placed by the column width alone.
                    if (Img) TX += std::max(Img->Width(), ItemHeight()) - 5;
                    if (Col->Alignment() == taRightJustify) TX = X + W - TW - 5;
                    else if (Col->Alignment() == taCenter) TX = X + (std::int64_t(W) - TW - 5) / 2;
                    S->PaintCaption(C, Clamp32(TX), Row.Top + 2, Text, Enabled());
                }
            }
            X += W;
        }
    }
    // The cells narrowed the clip and a selected row changed the font colour; both are put back
    // for the next row.
    C->ClipTo(AClip);
    C->SetFontColor(TextColor);
}

void TzvlListView::PaintItems()
{
    TzvlCanvas* C = ViewCanvas();
    const std::int32_t IH = ItemHeight();
    const std::int64_t Pos = FVScrollBar->Position();
    // The scroll position counts pixels. At 50 with rows 20 high painting starts with row 2,
    // partly scrolled off. An empty list gives Last -1, so the loop does not run.
    const std::int32_t First = Clamp32(Pos / IH);
    const std::int32_t Last = Clamp32(std::min<std::int64_t>((Pos + VisibleHeight()) / IH, FItems->Count() - 1));
    const TzvlRect Clip = C->GetClipArea();
    TComponentRef<TzvlListView> Self(this);
    // The count is read again on each round because paint handlers may shorten the list, and Self
    // ends the loop if one destroys the view.
    for (std::int32_t I = First; I <= Last && Self && I < FItems->Count(); ++I) PaintRow(I, Clip);
    if (!Self) return;
    C->ClipTo(Clip);
    C->SetDrawColor(clListBox);
    // The space under the rows starts below the last one painted, or right under the header when
    // there was none.
    const std::int32_t Below = Last >= First ? ItemRect(Last).BottomEdge() + 1 : HeaderBottom();
    const std::int32_t Bottom = Height() - 2 - (FHScrollBar->Visible() ? FHScrollBar->Height() : 0);
    if (Bottom > Below) C->FillRect(Clip.Left, Below, Clip.Width, Bottom - Below);
    const std::int64_t Right = 2 - std::int64_t(FHScrollBar->Position()) + TotalColumnWidth();
    // The right edge is inclusive, hence the comparison with <= and the + 1 in the width.
    if (Right <= Clip.RightEdge()) {
        const std::int32_t L = Clamp32(std::max<std::int64_t>(Right, Clip.Left));
        C->FillRect(L, Clip.Top, Clip.RightEdge() - L + 1, Clip.Height);
    }
}
