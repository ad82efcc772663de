/*
 * Draws a stream as rows of offsets, hex cells and characters, and decodes the bytes at the cursor
 * into twelve number fields. Keys and clicks are turned into a byte position for SelectByte, which
 * clamps it, scrolls it into view, repaints and then has NotifyListeners pack up to eight bytes
 * into one integer. The panel receives that integer in HexChanged, keeps it and formats it row by
 * row through RowText. The scroll bar's position is the only record of the first row shown. Layout
 * is not cached: painting, clicks and scrolling each work it out again from the widget size, the
 * font and the stream size, so they must go on sharing the same helpers.
 */
#include "zvl_hexview.h"

#include "rtl_resstr.h"
#include "rtl_streams.h"
#include "rtl_sysutils.h"
#include "zvl_clamp32.h"
#include "zvl_edit.h"
#include "zvl_label.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <bit>
#include <cstring>

using zvl::Clamp32;

ZVL_RESOURCESTRING(zvl_hexview, rsHexSigned8, "Signed 8 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexUnsigned8, "Unsigned 8 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexSigned16, "Signed 16 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexUnsigned16, "Unsigned 16 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexSigned32, "Signed 32 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexUnsigned32, "Unsigned 32 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexSigned64, "Signed 64 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexUnsigned64, "Unsigned 64 bit");
ZVL_RESOURCESTRING(zvl_hexview, rsHexBinary, "Binary");
ZVL_RESOURCESTRING(zvl_hexview, rsHexOctal, "Octal");
ZVL_RESOURCESTRING(zvl_hexview, rsHexFloat32, "Float 32");
ZVL_RESOURCESTRING(zvl_hexview, rsHexFloat64, "Float 64");

namespace {

constexpr TzvlColor OffsetBackground = 0xFFA9A9A9;
constexpr TzvlColor BytesBackground = 0xFFD3D3D3;
constexpr TzvlColor Separator = 0xFFA9A9A9;
constexpr TzvlColor CursorFrame = 0xFFFF0000;
// Pixels after each hex cell. BytesPerLine, PaintBytes and the click handler all count it in, so a
// cell is clicked where it is drawn.
constexpr std::int32_t CellGap = 5;

// Indexed by row number, so the order must match the cases in RowText. Each text is read through
// its pointer when a panel is built.
const TResourceString* const RowCaptions[TzvlHexPanel::RowCount] = {
    &rsHexSigned8,  &rsHexUnsigned8,  &rsHexSigned16, &rsHexUnsigned16, &rsHexSigned32, &rsHexUnsigned32,
    &rsHexSigned64, &rsHexUnsigned64, &rsHexBinary,   &rsHexOctal,      &rsHexFloat32,  &rsHexFloat64};

// A missing font measures 0; CharWidth raises that to 1 because it serves as a divisor.
std::int32_t TextWidth(TzvlFont* F, const char* S) { return F ? F->MeasureText(S) : 0; }

} // namespace

// The pointer only selects the overload and is never read, so a null of the right type will do.
const zvl::TInterfaceInfo& InterfaceTypeInfo(const IzvlHexView*)
{
    static const zvl::TInterfaceInfo Info{"IzvlHexView", "{DB19EE55-080F-450D-A596-65F528C04A70}", "IzvlHexView"};
    return Info;
}

const zvl::TInterfaceInfo& InterfaceTypeInfo(const IzvlHexEventListener*)
{
    static const zvl::TInterfaceInfo Info{"IzvlHexEventListener", "{257CE50F-22D4-4C75-A2A5-805972094CEE}",
                                          "IzvlHexEventListener"};
    return Info;
}

// ---- View: construction and stream -----------------------------------------

TzvlHexView::TzvlHexView(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetFocusable(true);
    // The bar is created before the size is set because ResizeTo and PlaceScrollBar use it without
    // a null check.
    FScrollBar = New<TzvlScrollBar>(this);
    FScrollBar->SetOrientation(orVertical);
    FScrollBar->SetMax(0);
    FScrollBar->SetPosition(0);
    // The first row is read from the bar while painting, so a scroll needs nothing but a repaint.
    FScrollBar->OnScroll = [this](TObject*, std::int32_t) { Redraw(); };
    InitSize(400, 300);
    PlaceScrollBar();
}

TzvlHexView::~TzvlHexView()
{
    // The list is emptied first, so nothing that happens while the stream is freed can reach a
    // listener.
    FListeners.clear();
    if (FOwnsStream) Free(FStream);
    FStream = nullptr;
    Free(FFont);
    FFont = nullptr;
}

TzvlFont* TzvlHexView::Font()
{
    // If no font comes back, the field stays null and the next call tries again; the measuring
    // code copes with null.
    if (!FFont) FFont = zvl::AcquireFont("Courier New-12");
    return FFont;
}

void TzvlHexView::SetStream(TStream* AStream)
{
    // Setting the same stream again changes nothing: the cursor stays and no listener is told,
    // even if the contents have changed meanwhile.
    if (AStream == FStream) return;
    if (FOwnsStream) Free(FStream);
    FStream = AStream;
    // The cursor is reset before the scroll bar and the listeners are served, since both work from
    // it and the old position may lie beyond the new stream.
    FCursorPos = 0;
    if (FStream) EnsureCursorVisible();
    if (!ComponentState().Contains(csDestroying)) {
        UpdateScrollBar();
        Redraw();
    }
    NotifyListeners();
}

// A negative size from the stream counts as empty, so the callers can divide and clamp without a
// check of their own.
std::int64_t TzvlHexView::StreamSize() const { return FStream ? std::max<std::int64_t>(FStream->Size(), 0) : 0; }

std::vector<std::uint8_t> TzvlHexView::ReadAt(std::int64_t APosition, std::int64_t ACount) const
{
    std::vector<std::uint8_t> Bytes;
    if (!FStream || ACount <= 0 || APosition < 0) return Bytes;
    // The stream may be in use elsewhere, so its position is noted here and put back after the
    // read.
    const std::int64_t Saved = FStream->Position();
    Bytes.resize(static_cast<std::size_t>(ACount));
    FStream->Seek(APosition, soBeginning);
    std::int64_t Got = 0;
    // A stream may hand over fewer bytes than asked for, so reading goes on until the count is
    // reached or nothing more comes. The buffer is then cut to what arrived: asking for 8 bytes at
    // position 97 of a 100-byte stream gives 3.
    while (Got < ACount) {
        const std::int64_t N = FStream->Read(Bytes.data() + Got, ACount - Got);
        if (N <= 0) break;
        Got += N;
    }
    Bytes.resize(static_cast<std::size_t>(Got));
    FStream->Seek(Saved, soBeginning);
    return Bytes;
}

// ---- Layout ----------------------------------------------------------------

std::int32_t TzvlHexView::EdgeWidth() const { return CurrentStyle() ? CurrentStyle()->BevelEdgeWidth() : 1; }

std::int32_t TzvlHexView::RowHeight()
{
    // Rows are counted by dividing by it.
    return std::max(Font() ? Font()->GetLineHeight() : 0, 1);
}

std::int32_t TzvlHexView::HexCellWidth() { return TextWidth(Font(), "AZ"); }

std::int32_t TzvlHexView::CharWidth()
{
    // Clicks in the character column are divided by it.
    return std::max(TextWidth(Font(), "X"), 1);
}

std::int32_t TzvlHexView::OffsetDigits() const
{
    std::int32_t D = 1;
    // Counts the hex digits of the size itself, not of the last byte's offset, because the size
    // can appear as the offset of the empty last row. Size 255 takes 2 digits; size 256 goes to 16
    // and then 1, which makes 3.
    for (std::int64_t S = StreamSize(); S > 15; S /= 16) ++D;
    return D;
}

std::int32_t TzvlHexView::OffsetWidth() { return OffsetDigits() * CharWidth() + 2; }

std::int32_t TzvlHexView::BytesPerLine()
{
    // What remains for the cells after the offset column, the edges and a fixed allowance. With a
    // width of 400, an offset column of 32 and edges of 2 this is 345; characters 10 wide and hex
    // cells 20 wide need 35 a byte, so 9 bytes fit.
    const std::int64_t A = std::int64_t(Width()) - OffsetWidth() - 4 * EdgeWidth() - 15;
    // The widest N whose hex cells and characters both fit in A; a view too
    // narrow for one byte still shows one a line rather than none.
    const std::int64_t PerByte = std::int64_t(CharWidth()) + HexCellWidth() + CellGap;
    return Clamp32(std::max<std::int64_t>(A > 0 ? A / PerByte : 0, 1));
}

std::int32_t TzvlHexView::VisibleRows() { return (Height() - 2 * EdgeWidth()) / RowHeight(); }

std::int32_t TzvlHexView::CharLeft()
{
    // The characters are placed from the right, ending at the scroll bar, so pixels left over by
    // BytesPerLine widen the gap after the hex cells.
    return Clamp32(std::int64_t(Width()) - EdgeWidth() - FScrollBar->Width() - std::int64_t(BytesPerLine()) * CharWidth());
}

std::int64_t TzvlHexView::TopRow() const { return FScrollBar->Position(); }

void TzvlHexView::PlaceScrollBar()
{
    const std::int32_t E = EdgeWidth();
    FScrollBar->SetPosition(Width() - FScrollBar->Width() - E, E, FScrollBar->Width(), Height() - 2 * E);
}

void TzvlHexView::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    PlaceScrollBar();
}

void TzvlHexView::UpdateScrollBar()
{
    std::int64_t Max = 0;
    // The highest first row that still brings the last row into view. With 100 bytes, 8 a line and
    // 10 visible rows it is 12 + 1 - 10 = 3, which shows rows 3 to 12. A size that divides evenly
    // gets an empty row at the end.
    if (FStream) Max = StreamSize() / BytesPerLine() + 1 - VisibleRows();
    FScrollBar->SetMin(0);
    FScrollBar->SetMax(Clamp32(std::max<std::int64_t>(Max, 0)));
    const double Sum = double(FScrollBar->Max()) + FScrollBar->Height();
    // The slider shrinks as the range grows and fills the bar when there is nothing to scroll. The
    // test avoids dividing by 0 when both the range and the height are 0.
    FScrollBar->SetSliderSize(Sum > 0 ? FScrollBar->Height() / Sum : 1.0);
    FScrollBar->RefreshSlider();
}

// ---- Cursor and listeners --------------------------------------------------

void TzvlHexView::AddListener(IzvlHexEventListener* AListener)
{
    // Since a listener is held only once, it is told once per change and a single RemoveListener
    // takes it out.
    if (AListener && std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
        FListeners.push_back(AListener);
}

void TzvlHexView::RemoveListener(IzvlHexEventListener* AListener)
{
    const auto It = std::find(FListeners.begin(), FListeners.end(), AListener);
    if (It != FListeners.end()) FListeners.erase(It);
}

void TzvlHexView::SelectByte(std::int64_t APosition)
{
    const std::int64_t Size = StreamSize();
    // An empty or missing stream has only the cursor at 0.
    APosition = Size == 0 ? 0 : std::clamp<std::int64_t>(APosition, 0, Size - 1);
    // A move that ends on the same byte, such as Left at position 0, neither repaints nor tells
    // the listeners.
    if (APosition == FCursorPos) return;
    FCursorPos = APosition;
    EnsureCursorVisible();
    // The view may be gone after the repaint, so the guard is asked before any member is used
    // again.
    TComponentRef<TzvlHexView> Self(this);
    Redraw();
    if (Self) NotifyListeners();
}

void TzvlHexView::EnsureCursorVisible()
{
    // The bar's range must know the stream before it can take a new row.
    UpdateScrollBar();
    const std::int64_t N = BytesPerLine(), R = VisibleRows(), F = TopRow();
    if (F * N <= FCursorPos && FCursorPos <= F * N + R * N) return;
    const std::int64_t Row = FCursorPos / N;
    // A cursor below the view becomes the last whole row, one above it the first. With 8 bytes a
    // line, 10 visible rows and first row 0, byte 100 is in row 12 and the bar moves to 12 - 10 +
    // 1 = 3.
    FScrollBar->SetPosition(Clamp32(Row >= F ? Row - R + 1 : Row));
    FScrollBar->RefreshSlider();
}

void TzvlHexView::NotifyListeners()
{
    std::uint64_t Value = 0;
    const std::vector<std::uint8_t> Bytes = ReadAt(FCursorPos, 8);
    // The first byte goes into the lowest bits: 34 12 in hex, with nothing after it, gives 0x1234.
    // Bytes that could not be read leave their bits at 0, so an empty or missing stream gives 0.
    for (std::size_t I = 0; I < Bytes.size(); ++I) Value |= std::uint64_t(Bytes[I]) << (8 * I);
    if (ComponentState().Contains(csDestroying)) return;
    // A listener may leave, or take another one away, while being told.
    const std::vector<IzvlHexEventListener*> Listeners = FListeners;
    for (IzvlHexEventListener* L : Listeners)
        if (std::find(FListeners.begin(), FListeners.end(), L) != FListeners.end()) L->HexChanged(this, Value);
}

// ---- Painting --------------------------------------------------------------

void TzvlHexView::Paint()
{
    auto* C = static_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    // The range is renewed before the first row is read, as the stream may have grown or shrunk
    // since the last paint.
    UpdateScrollBar();
    const std::int32_t E = EdgeWidth();
    C->PaintBevel(0, 0, Width(), Height(), false);
    C->ClipTo(MakeRect(0, 0, Width() - 2 * E, Height() - 2 * E));
    C->SelectFont(Font());
    const std::int64_t F = TopRow();
    PaintOffsets(F);
    PaintBytes(F);
}

void TzvlHexView::PaintOffsets(std::int64_t AFirstRow)
{
    auto* C = static_cast<TzvlCanvas*>(GetCanvas());
    const std::int32_t E = EdgeWidth(), H = RowHeight(), D = OffsetDigits(), Wx = CharWidth();
    C->SetDrawColor(OffsetBackground);
    C->FillRect(E, E, OffsetWidth(), Height() - 2 * E);
    if (!FStream) return;
    const std::int64_t N = BytesPerLine(), Size = StreamSize();
    const TzvlTextLayout Layout{txoLeft, txoTop};
    // An offset equal to the size still shows: the start of the empty row after the data.
    for (std::int64_t Y = E, Offset = AFirstRow * N; Y < Height() && Offset <= Size; Y += H, Offset += N) {
        const std::string Text = IntToHex(Offset, D);
        const std::int32_t TW = Font() ? Font()->MeasureText(Text) : 0;
        // Moves the text left by its measured width, so that offsets end at the same right edge.
        C->PaintText(D * Wx - TW + 1, Clamp32(Y), Text, Layout, 2);
    }
}

void TzvlHexView::PaintBytes(std::int64_t AFirstRow)
{
    auto* C = static_cast<TzvlCanvas*>(GetCanvas());
    const std::int32_t E = EdgeWidth(), H = RowHeight(), W2 = HexCellWidth(), Wx = CharWidth();
    const std::int32_t HexX = HexLeft(), CharX = CharLeft(), N = BytesPerLine(), R = VisibleRows();
    C->SetDrawColor(BytesBackground);
    C->FillRect(HexX, E, Width() - HexX, Height() - 2 * E);
    C->SetDrawColor(Separator);
    C->Line(CharX - 5, E, CharX - 5, Height() - 2 * E);
    if (!FStream) return;
    // One partial row more than fit, as far as the view reaches.
    std::int32_t Rows = 0;
    while (Rows <= R && std::int64_t(H) * Rows + 2 * E <= Height()) ++Rows;
    const std::int64_t First = AFirstRow * N;
    // All the rows are read in one go. Near the end fewer bytes come back, and the loop below
    // draws just those, so an empty stream shows no cursor frame.
    const std::vector<std::uint8_t> Bytes = ReadAt(First, std::int64_t(Rows) * N);
    const TzvlTextLayout Layout{txoLeft, txoTop};
    for (std::size_t K = 0; K < Bytes.size(); ++K) {
        // The byte's index gives its cell: with 8 bytes a line, index 19 is row 2, column 3.
        const std::int32_t I = static_cast<std::int32_t>(K / N), J = static_cast<std::int32_t>(K % N);
        const TzvlRect Hex = MakeRect(Clamp32(HexX + std::int64_t(J) * (W2 + CellGap)), E + I * H, W2, H);
        const TzvlRect Chr = MakeRect(Clamp32(CharX + std::int64_t(J) * Wx), E + I * H, Wx, H);
        if (First + std::int64_t(K) == FCursorPos) {
            C->SetDrawColor(CursorFrame);
            C->FrameRect(Hex);
            C->FrameRect(Chr);
        }
        const std::uint8_t B = Bytes[K];
        C->PaintText(Hex.Left, Hex.Top, IntToHex(B, 2), Layout, 2);
        // Only printable ASCII is shown as itself; control codes and bytes above 126 become a dot.
        C->PaintText(Chr.Left, Chr.Top, B >= 32 && B <= 126 ? std::string(1, char(B)) : std::string("."), Layout, 2);
    }
}

// ---- Input -----------------------------------------------------------------

void TzvlHexView::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // The inherited handler may lead to this view being destroyed, so it is checked before going
    // on.
    TComponentRef<TzvlHexView> Self(this);
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    if (!Self) return;
    // A page is one row less than the view holds, which keeps a row of context, but at least one
    // row. With 8 bytes a line and 10 visible rows it is 72 bytes.
    const std::int64_t N = BytesPerLine(), Page = N * std::max(VisibleRows() - 1, 1), Pos = FCursorPos;
    const bool Ctrl = AShift.Contains(ssCtrl);
    std::int64_t To;
    switch (AKey) {
    case kcUp: To = Pos - N; break;
    case kcDown: To = Pos + N; break;
    case kcLeft: To = Pos - (Ctrl ? 4 : 1); break;
    case kcRight: To = Pos + (Ctrl ? 4 : 1); break;
    case kcPgUp: To = Pos - Page; break;
    case kcPgDn: To = Pos + Page; break;
    // Integer division finds the start of the row: with 8 bytes a line, position 21 goes to 16,
    // and End goes to 23.
    case kcHome: To = Ctrl ? 0 : Pos / N * N; break;
    case kcEnd: To = Ctrl ? StreamSize() - 1 : Pos / N * N + N - 1; break;
    default: return;
    }
    // The target may lie outside the stream, for instance -5 after Up from byte 3 with 8 bytes a
    // line; SelectByte clamps it.
    SelectByte(To);
    if (Self) Redraw();
}

void TzvlHexView::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlHexView> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    const std::int32_t E = EdgeWidth();
    // Clicks on the offsets, the scroll bar or the top and bottom edges are ignored, which also
    // keeps the row and column below from being negative.
    if (X < E + OffsetWidth() || X >= FScrollBar->Left() || Y <= E || Y > Height() - E) return;
    const std::int64_t N = BytesPerLine(), Row = (Y - E) / RowHeight();
    std::int64_t Col;
    if (X >= CharLeft()) Col = (X - CharLeft()) / CharWidth();
    else Col = (X - E - OffsetWidth()) / (HexCellWidth() + CellGap);
    // A click in the gap before the characters takes the row's last byte.
    Col = std::min(Col, N - 1);
    // The clicked row counts from the top of the view, so the first row shown is added. Visible
    // row 2 with first row 3, column 3 and 8 bytes a line gives 5 * 8 + 3 = 43. A click after the
    // data ends up on the last byte through SelectByte.
    SelectByte((Row + TopRow()) * N + Col);
}

void TzvlHexView::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    TComponentRef<TzvlHexView> Self(this);
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    // The wheel is passed to the bar and moves the rows only; the cursor may scroll out of sight.
    if (Self) FScrollBar->ProcessMouseScroll(X, Y, AShift, Delta);
}

const zvl::TClassInfo& TzvlHexView::StaticClassInfo()
{
    using T = TzvlHexView;
    // Built once, on the first call. The stream and the cursor position are not published, so they
    // have to be set from code.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlHexView", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Boolean("OwnsStream", &T::OwnsStream, &T::SetOwnsStream).Default(false);
    });
    return Info;
}

// ---- Value panel -----------------------------------------------------------

TzvlHexPanel::TzvlHexPanel(TComponent* AOwner) : TzvlWidget(AOwner)
{
    InitSize(300, 100);
    // The caption is measured at run time because it is a resource string whose length can differ.
    // Its width serves the first two columns; the third uses a fixed one.
    const std::string Widest = rsHexUnsigned64 + ":";
    std::int32_t LabelWidth = FFont.TextWidth(Widest);
    std::int32_t X = 0, Y = 0;
    for (int I = 0; I < RowCount; ++I) {
        // Rows fill three columns of four from top to bottom, so row 5 is the second field of the
        // middle column.
        const int Column = I / 4;
        const std::int32_t EditWidth = Column == 0 ? 50 : 150;
        if (Column == 2) LabelWidth = 60;
        TzvlLabel* L = FLabels[I] = New<TzvlLabel>(this);
        L->SetText(*RowCaptions[I] + ":");
        L->SetFontDesc(FFont.Desc());
        L->SetAlignment(taRightJustify);
        L->SetPosition(X, Y + 5, LabelWidth, L->Height());
        TzvlEdit* Ed = FEdits[I] = New<TzvlEdit>(this);
        Ed->SetReadOnly(true);
        Ed->SetPosition(L->Left() + L->Width(), Y, EditWidth, Ed->Height());
        Y += Ed->Height();
        // After every fourth row the next column starts at the right edge of the field just
        // placed, back at the top.
        if (I % 4 == 3) {
            X = Ed->Left() + Ed->Width();
            Y = 0;
        }
    }
    // Fills the fields for the value 0. It has to come last, as ShowValue uses every edit without
    // a null check.
    HexChanged(nullptr, 0);
}

TzvlHexPanel::~TzvlHexPanel()
{
    // HexView gives null once a tracked view has been destroyed, so no call goes to a dead object.
    // A view that is not a component cannot be tracked and must outlive the connection.
    if (IzvlHexView* V = HexView(); V && FListening) V->RemoveListener(this);
}

IzvlHexView* TzvlHexPanel::HexView() const
{
    // The component reference is null both for a view that has gone and for one that never was a
    // component; the flag tells the two apart.
    if (FHexViewTracked && !FHexViewComponent) return nullptr;
    return FHexView;
}

void TzvlHexPanel::SetHexView(IzvlHexView* AValue)
{
    if (AValue == HexView()) return;
    // The old view is left before the fields are overwritten, since they are what leads to it.
    if (IzvlHexView* Old = HexView(); Old && FListening) Old->RemoveListener(this);
    FListening = false;
    FHexView = AValue;
    auto* Component = dynamic_cast<TComponent*>(AValue);
    FHexViewComponent = Component;
    FHexViewTracked = Component != nullptr;
    // A designed panel only keeps the reference.
    if (AValue && !HasDesignHook()) {
        AValue->AddListener(this);
        FListening = true;
    }
}

void TzvlHexPanel::SetReverseEndian(bool Value)
{
    if (FReverseEndian == Value) return;
    FReverseEndian = Value;
    // The stored value is formatted again, so the view need not be asked for the bytes.
    ShowValue();
}

void TzvlHexPanel::HexChanged(IzvlHexView*, std::uint64_t AValue)
{
    FValue = AValue;
    ShowValue();
}

void TzvlHexPanel::Paint()
{
    if (TzvlCanvasBase* C = GetCanvas()) C->FillWindow(BackgroundColor());
}

void TzvlHexPanel::ShowValue()
{
    for (int I = 0; I < RowCount; ++I) FEdits[I]->SetText(RowText(I, FValue, FReverseEndian));
}

std::string TzvlHexPanel::RowText(int ARow, std::uint64_t AValue, bool AReverseEndian)
{
    // The narrower numbers take the low bits, which hold the first bytes of the stream. Bytes 34
    // 12 in hex therefore read as 0x1234, or 4660, in the unsigned 16-bit row.
    const std::uint8_t B = static_cast<std::uint8_t>(AValue);
    std::uint16_t W = static_cast<std::uint16_t>(AValue);
    std::uint32_t D = static_cast<std::uint32_t>(AValue);
    std::uint64_t Q = AValue;
    // "Reverse" exchanges the halves: bytes of 16, 16-bit halves of 32 and
    // 32-bit halves of 64-bit values.
    if (AReverseEndian) {
        // The shift is done in int, so 0x1234 first gives 0x123412; the cast drops the upper part
        // and leaves 0x3412. The one-byte rows use B and do not change.
        W = static_cast<std::uint16_t>(W << 8 | W >> 8);
        D = D << 16 | D >> 16;
        Q = Q << 32 | Q >> 32;
    }
    try {
        switch (ARow) {
        // The cast decides how the bits are read: a byte of 0xFF is -1 here and 255 in the next
        // row.
        case 0: return IntToStr(static_cast<std::int8_t>(B));
        case 1: return UIntToStr(B);
        case 2: return IntToStr(static_cast<std::int16_t>(W));
        case 3: return UIntToStr(W);
        case 4: return IntToStr(static_cast<std::int32_t>(D));
        case 5: return UIntToStr(D);
        case 6: return IntToStr(static_cast<std::int64_t>(Q));
        case 7: return UIntToStr(Q);
        case 8: {
            std::string S;
            for (int Bit = 7; Bit >= 0; --Bit) S += (B >> Bit & 1) ? '1' : '0';
            return S;
        }
        // Three octal digits of 2, 3 and 3 bits cover a byte: 255 gives 377, and small values keep
        // their leading zeros.
        case 9: return std::string{char('0' + (B >> 6)), char('0' + (B >> 3 & 7)), char('0' + (B & 7))};
        // Reads the bits as a float instead of converting the number: 0x3F800000 gives 1.
        case 10: return FloatToStr(std::bit_cast<float>(D));
        case 11: return FloatToStr(std::bit_cast<double>(Q));
        default: break;
        }
    } catch (const std::exception&) {
    }
    // Reached for a row outside 0 to 11 and when formatting throws, so one bad value cannot stop
    // the other rows from being filled.
    return "Err";
}

const zvl::TClassInfo& TzvlHexPanel::StaticClassInfo()
{
    using T = TzvlHexPanel;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlHexPanel", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Boolean("ReverseEndian", &T::ReverseEndian, &T::SetReverseEndian).Default(false);
        P.Interface("HexView", &T::HexView, &T::SetHexView);
    });
    return Info;
}
