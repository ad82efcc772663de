// Painting of the base grid: frame, header, cells, grid lines, the space
// the cells leave and the corner between the two scroll bars.
#include "zvl_basegrid.h"

#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"

#include <vector>

// The initial bounds put last before first, so a range left unset makes the painting loops run
// zero times. Header and cells both take their widths from here and so stay aligned.
struct TzvlBaseGrid::TPaintRange {
    std::int32_t FirstRow = -1, LastRow = -2;
    std::int32_t FirstCol = -1, LastCol = -2;
    std::vector<std::int32_t> Widths;  // of FirstCol..LastCol
};

// X0 returns the left edge of FirstCol, which in smooth mode may lie left of the clip.
TzvlBaseGrid::TPaintRange TzvlBaseGrid::ComputePaintRange(const TzvlRect& AClip, std::int32_t& X0)
{
    TPaintRange R;
    const bool Smooth = FOptions.Contains(go_SmoothScroll);
    X0 = AClip.Left;
    std::int32_t Start = FFirstCol;
    if (Smooth) {
        if (FHScrollBar->Visible()) X0 -= FHScrollBar->Position();
        Start = 0;
    }
    const std::int32_t Cols = GetColumnCount(), Rows = GetRowCount();
    if (Cols <= 0) {
        // The column range stays empty here, so although row 0 is named, no cell is painted.
        R.FirstRow = R.LastRow = 0;
        return R;
    }
    R.FirstCol = Start;
    R.LastCol = Cols - 1;
    std::int32_t X = X0;
    for (std::int32_t C = Start; C < Cols; ++C) {
        const std::int32_t W = GetColumnWidth(C);
        // The last column starting at or before the clip edge wins. With the clip at 2, a scroll
        // position of 100 and widths of 60, columns start at -98, -38 and 22, so painting begins
        // with column 1 at -38.
        if (Smooth && X <= AClip.Left) {
            R.FirstCol = C;
            X0 = X;
        }
        // The column that reaches the right edge is still included, though it may be cut off.
        if (X + W - 1 >= AClip.RightEdge()) {
            R.LastCol = C;
            break;
        }
        X += W;
    }
    for (std::int32_t C = R.FirstCol; C <= R.LastCol; ++C) R.Widths.push_back(GetColumnWidth(C));
    const std::int32_t Y = AClip.Top + (FShowHeader ? FHeaderHeight : 0);
    if (Rows > 0 && AClip.BottomEdge() >= Y) {
        R.FirstRow = FTopRow;
        // A partly visible last row counts too: bottom edge 99, Y = 20 and rows of 20 give 79 / 20
        // = 3, hence four rows from FTopRow on, limited to the existing ones.
        R.LastRow = std::min(FTopRow + (AClip.BottomEdge() - Y) / FDefaultRowHeight, Rows - 1);
    }
    return R;
}

// The frame is drawn over the whole widget, the rest inside the client area. X and Y travel
// through the header and PaintCells and end up marking where the painted cells stop.
void TzvlBaseGrid::Paint()
{
    TzvlCanvas* C = GridCanvas();
    if (!C) return;
    C->ResetClip();
    const TzvlRect Whole = MakeRect(0, 0, Width(), Height());
    if (FBorderStyle == ebsDefault) {
        if (CurrentStyle()) CurrentStyle()->PaintSunkenFrame(C, Whole);
    } else if (FBorderStyle == ebsSingle) {
        C->SetDrawColor(clShadow2);
        C->FrameRect(Whole);
    }
    const TzvlRect Clip = GetClientArea();
    C->ClipTo(Clip);
    C->SetDrawColor(BackgroundColor());
    C->FillRect(Clip);

    std::int32_t X0 = 0;
    const TPaintRange R = ComputePaintRange(Clip, X0);
    // Called even when there is nothing to paint; an empty range arrives with its last index below
    // its first.
    BeforePaintCells(R.FirstRow, R.LastRow, R.FirstCol, R.LastCol);

    std::int32_t X = X0, Y = Clip.Top;
    if (GetColumnCount() > 0 && FShowHeader) {
        C->SelectFont(FHeaderFont.Font());
        for (std::int32_t I = 0; I < std::int32_t(R.Widths.size()); ++I) {
            const TzvlRect Cell = MakeRect(X, Y, R.Widths[I], FHeaderHeight);
            // The clip must go back to the client area before each narrowing, or the intersection
            // with the previous cell would leave nothing to draw in.
            C->ClipTo(Clip);
            C->IntersectClip(Cell);
            PaintHeader(R.FirstCol + I, Cell);
            X += R.Widths[I];
        }
        Y += FHeaderHeight;
    }
    if (GetRowCount() > 0 && GetColumnCount() > 0) PaintCells(Clip, R, X0, X, Y);

    C->ClipTo(Clip);
    C->SetDrawColor(BackgroundColor());
    // X and Y are the first free pixels right of and below the cells. With a right edge of 299 and
    // X = 240, the strip is 60 wide.
    if (Clip.RightEdge() >= X) C->FillRect(X, Clip.Top, Clip.RightEdge() - X + 1, Clip.Height);
    if (Clip.BottomEdge() >= Y) C->FillRect(Clip.Left, Y, Clip.Width, Clip.BottomEdge() - Y + 1);

    // The corner is located from the two bars rather than from Clip, so the clip is lifted before
    // filling it.
    if (FVScrollBar->Visible() && FHScrollBar->Visible()) {
        C->ResetClip();
        C->SetDrawColor(clButtonFace);
        C->FillRect(FHScrollBar->Left() + FHScrollBar->Width(), FVScrollBar->Top() + FVScrollBar->Height(),
                    FVScrollBar->Width(), FHScrollBar->Height());
    }
}

// X restarts at X0 for each row and Y moves on by one row height; the final values go back to
// Paint, which fills the space beyond them.
void TzvlBaseGrid::PaintCells(const TzvlRect& AClip, const TPaintRange& R, std::int32_t X0, std::int32_t& X,
                              std::int32_t& Y)
{
    TzvlCanvas* C = GridCanvas();
    C->SelectFont(FFont.Font());
    const bool HasFocus = Focused();
    for (std::int32_t Row = R.FirstRow; Row <= R.LastRow; ++Row) {
        X = X0;
        for (std::int32_t I = 0; I < std::int32_t(R.Widths.size()); ++I) {
            const std::int32_t Col = R.FirstCol + I;
            C->ClipTo(AClip);
            // This decides the colours only. With FRowSelect the whole row is highlighted, while
            // gdSelected below marks the focus cell alone, and go_HideFocusRect does not remove
            // that flag.
            const bool Selected = Row == FFocusRow && (FRowSelect || Col == FFocusCol) &&
                                  !FOptions.Contains(go_HideFocusRect);
            if (Selected) {
                C->SetDrawColor(HasFocus ? clGridSelection : clGridInactiveSel);
                C->SetFontColor(HasFocus ? clGridSelectionText : clGridInactiveSelText);
            } else {
                C->SetDrawColor(GetCellBackgroundColor(Row, Col));
                C->SetFontColor(GetColumnTextColor(Col));
            }
            const TzvlRect Cell = MakeRect(X, Y, R.Widths[I], FDefaultRowHeight);
            C->IntersectClip(Cell);
            C->FillRect(Cell);
            TzvlGridDrawState Flags;
            if (HasFocus) Flags.Include(gdFocused);
            if (Row == FFocusRow && Col == FFocusCol) Flags.Include(gdSelected);
            // Colours, clip and background are ready before the handler runs, so it can draw
            // straight away. Grid lines come afterwards and lie on top of either kind of content.
            if (FireOnDrawCell(Row, Col, Cell, Flags)) PaintCell(Row, Col, Cell, Flags);
            if (FShowGrid) PaintCellLines(Row, Col, Cell);
            X += R.Widths[I];
        }
        Y += FDefaultRowHeight;
    }
}

bool TzvlBaseGrid::FireOnDrawCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect,
                                  TzvlGridDrawState AFlags)
{
    // Starts true, so a cell without a handler, or whose handler leaves the flag alone, gets the
    // standard painting.
    bool Default = true;
    if (OnDrawCell) OnDrawCell(this, ARow, ACol, ARect, AFlags, Default);
    return Default;
}

// Writes the cell's own coordinates as its text, for example c(2,3) for row 2, column 3.
void TzvlBaseGrid::PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState)
{
    TzvlCanvas* C = GridCanvas();
    if (!Enabled()) C->SetFontColor(clShadow1);
    const std::string Text = "c(" + std::to_string(ARow) + "," + std::to_string(ACol) + ")";
    C->PaintText(ARect, Text, TzvlTextLayout{txoHCenter, txoVCenter}, 0);
}

void TzvlBaseGrid::PaintHeader(std::int32_t ACol, const TzvlRect& ARect)
{
    TzvlCanvas* C = GridCanvas();
    // R2 becomes the clip for the caption; the button style changes it first, so the caption gets
    // a different area from the button face.
    TzvlRect R2 = ARect;
    switch (FHeaderStyle) {
    case ghsButton:
        C->PaintButton(ARect, TzvlButtonLook{blEmbedded});
        GrowRect(R2, -2, -2);
        break;
    case ghsThin: C->PaintBevel(ARect, true); break;
    case ghsFlat:
        C->SetDrawColor(clGridHeader);
        C->FillRect(R2);
        C->SetDrawColor(clShadow2);
        C->Line(R2.Left, R2.BottomEdge(), R2.RightEdge(), R2.BottomEdge());
        C->Line(R2.RightEdge(), R2.BottomEdge(), R2.RightEdge(), R2.Top - 1);
        break;
    }
    C->IntersectClip(R2);
    C->SetFontColor(clText1);
    const std::string Text = GetHeaderText(ACol);
    const std::int32_t TW = FHeaderFont.TextWidth(Text);
    // Centres the caption: left 100, width 80 and a text of 30 give 125. A caption wider than its
    // column starts left of it and is cut by the clip.
    std::int32_t X = ARect.Left + ARect.Width / 2 - TW / 2;
    // Not done in smooth mode, where a column may begin left of the grid and its caption has to
    // move along with it.
    if (!FOptions.Contains(go_SmoothScroll) && X < 1) X = 1;
    if (CurrentStyle()) CurrentStyle()->PaintCaption(C, X, ARect.Top + 1, Text, Enabled());
}

// Each cell draws only its bottom and right lines, so neighbours do not double them. Column 0 adds
// a left line unless the default frame already borders it.
void TzvlBaseGrid::PaintCellLines(std::int32_t, std::int32_t ACol, const TzvlRect& ARect)
{
    TzvlCanvas* C = GridCanvas();
    C->SetDrawColor(clGridLines);
    const std::int32_t L = ARect.Left, T = ARect.Top, R = ARect.RightEdge(), B = ARect.BottomEdge();
    if (FBorderStyle != ebsDefault && ACol == 0) C->Line(L, T, L, B);
    C->Line(L, B, R, B);
    C->Line(R, B, R, T - 1);
}

// Does nothing here; Paint calls it with the row and column range before the header and cells are
// drawn.
void TzvlBaseGrid::BeforePaintCells(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
