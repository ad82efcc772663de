/*
 * Paints bevels, text panels and group boxes on a shared base and publishes their properties and
 * events. Setters store a value and ask for a redraw; painting then starts with the base class
 * filling the window, after which the derived class draws its lines and text on top. The
 * impression of depth comes from swapping a light and a darker colour between the top-left and
 * bottom-right edges according to Raised(). The static class descriptions at the end pair property
 * names with the getters and setters, and their defaults have to agree with the initial field
 * values.
 */
#include "zvl_panel.h"

#include "zvl_clamp32.h"
#include "zvl_colors.h"
#include "zvl_eventrows.h"
#include "zvl_main_canvas.h"
#include "zvl_props.h"

const zvl::TEnumInfo& EnumTypeInfo(TPanelStyle)
{
    // The names stand in the order of the enumerators, so a new style needs its name at the same
    // position here.
    static const zvl::TEnumInfo Info("TPanelStyle", {"bsLowered", "bsRaised", "bsFlat"});
    return Info;
}

const zvl::TEnumInfo& EnumTypeInfo(TPanelBorder)
{
    // The enumeration is scoped in C++, but the names are listed without the scope.
    static const zvl::TEnumInfo Info("TPanelBorder", {"bsSingle", "bsDouble"});
    return Info;
}

const zvl::TEnumInfo& EnumTypeInfo(TPanelShape)
{
    // Eight names for eight enumerators, in the same order; inserting a shape in one list alone
    // would shift the names after it.
    static const zvl::TEnumInfo Info("TPanelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                                                     "bsRightLine", "bsSpacer", "bsVerDivider"});
    return Info;
}

namespace {

// A raised edge is Light at the top and left with Shadow or Dark opposite; the other styles put
// Light at the bottom and right.
constexpr TzvlColor Light = clHilite2;
constexpr TzvlColor Shadow = clShadow1;
constexpr TzvlColor Dark = clShadow2;

// Turns the alignment properties into text flags, with one flag for each axis; values other than
// right or centre, and bottom or centre, fall back to left and top. For example, taCenter with
// tlBottom, wrapping on and the widget enabled gives txoWrap, txoHCenter and txoBottom.
TzvlTextLayout LayoutFor(TAlignment A, TLayout L, bool AWrap, bool AEnabled)
{
    TzvlTextLayout T;
    if (!AEnabled) T.Include(txoGrey);
    if (AWrap) T.Include(txoWrap);
    T.Include(A == taRightJustify ? txoRight : A == taCenter ? txoHCenter : txoLeft);
    T.Include(L == tlBottom ? txoBottom : L == tlCenter ? txoVCenter : txoTop);
    return T;
}

} // namespace

// ---- TzvlAbstractPanel ----------------------------------------------------

TzvlAbstractPanel::TzvlAbstractPanel(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetWidth(80);
    SetHeight(80);
    // Set in the shared base, so bevels and group boxes start out focusable and able to hold
    // children just as panels do.
    SetFocusable(true);
    SetContainer(true);
}

void TzvlAbstractPanel::SetStyle(TPanelStyle Value) { ChangeAndRedraw(FStyle, Value); }

void TzvlAbstractPanel::SetBorderStyle(TPanelBorder Value) { ChangeAndRedraw(FBorderStyle, Value); }

void TzvlAbstractPanel::SetParentBackgroundColor(bool Value) { ChangeAndRedraw(FParentBackgroundColor, Value); }

// Leaves two pixels free on each side for the frame: the initial 80 by 80 widget gives a client
// area of 76 by 76 at (2, 2).
TzvlRect TzvlAbstractPanel::GetClientArea() const { return MakeRect(2, 2, Width() - 4, Height() - 4); }

// The cast gives null when there is no canvas or it is of another type, so the paint methods test
// the result before drawing.
TzvlCanvas* TzvlAbstractPanel::PaintCanvas() const { return dynamic_cast<TzvlCanvas*>(GetCanvas()); }

void TzvlAbstractPanel::Paint()
{
    TzvlCanvas* C = PaintCanvas();
    if (!C) return;
    const TzvlWidget* P = GetParent();
    // The parent's colour needs both the flag and an existing parent; a widget without a parent
    // falls back to its own colour.
    C->FillWindow(FParentBackgroundColor && P ? P->BackgroundColor() : BackgroundColor());
}

// ---- TzvlBevel ------------------------------------------------------------

void TzvlBevel::SetShape(TPanelShape Value) { ChangeAndRedraw(FShape, Value); }

// Draws one upright bar whose left edge is at column A: the first colour takes the top and the
// left column, the second the bottom and the column A + 2. The column between them keeps the
// background. With A = 3 the long lines are at columns 3 and 5.
void TzvlBevel::PaintDivider(TzvlCanvas* C, std::int32_t A)
{
    const std::int32_t H = Height();
    C->SetDrawColor(Raised() ? Light : Shadow);
    C->Line(A, 0, A + 2, 0);
    C->Line(A, 0, A, H);
    C->SetDrawColor(Raised() ? Shadow : Light);
    C->Line(A + 1, H - 1, A + 3, H - 1);
    C->Line(A + 2, 0, A + 2, H);
}

void TzvlBevel::Paint()
{
    // The base fills the whole window, so it has to run before the lines are drawn.
    Base::Paint();
    TzvlCanvas* C = PaintCanvas();
    if (!C) return;
    const std::int32_t W = Width(), H = Height();
    // The second colour of the frame and of the four single-edge shapes. The box doesn't use it:
    // its raised form ends in Shadow, not Dark. bsFlat isn't raised, so a flat bevel is drawn in
    // the same colours as a lowered one.
    const TzvlColor Second = Raised() ? Dark : Light;
    C->SetDrawColor(Raised() ? Light : Shadow);
    switch (FShape) {
    case bsBox:
        // The double border is a pen two pixels wide. The top and left lines then move from 0 to
        // 1, because a wide line along the very edge would lose part of its thickness outside the
        // window.
        C->SetPen(BorderStyle() == TPanelBorder::bsDouble ? 2 : 1, lsSolid);
        if (BorderStyle() == TPanelBorder::bsSingle) {
            C->Line(0, 0, W - 1, 0);
            C->Line(0, 1, 0, H - 1);
        } else {
            C->Line(0, 1, W - 1, 1);
            C->Line(1, 1, 1, H - 1);
        }
        C->SetDrawColor(Raised() ? Shadow : Light);
        C->Line(W - 1, 0, W - 1, H - 1);
        C->Line(0, H - 1, W, H - 1);
        break;
    // Two outlines, one pixel apart, make an etched frame. At 80 by 80 the first colour runs along
    // row 0, column 0, row 78 and column 78, and the second along row 1, column 1, row 79 and
    // column 79, so the light and dark sides swap between the outer and the inner outline.
    case bsFrame:
        C->SetPen(1, lsSolid);
        C->Line(0, 0, W - 1, 0);
        C->Line(0, 1, 0, H - 1);
        C->Line(W - 2, 1, W - 2, H - 1);
        C->Line(1, H - 2, W - 1, H - 2);
        C->SetDrawColor(Second);
        C->Line(1, 1, W - 2, 1);
        C->Line(1, 2, 1, H - 2);
        C->Line(W - 1, 0, W - 1, H - 1);
        C->Line(0, H - 1, W, H - 1);
        break;
    // The edge shapes are a pair of adjacent lines in the two colours, here on rows 0 and 1.
    case bsTopLine:
        C->SetPen(1, lsSolid);
        C->Line(0, 0, W, 0);
        C->SetDrawColor(Second);
        C->Line(0, 1, W, 1);
        break;
    // Counted from the bottom, so the pair follows the height: rows 78 and 79 when H is 80.
    case bsBottomLine:
        C->SetPen(1, lsSolid);
        C->Line(0, H - 2, W, H - 2);
        C->SetDrawColor(Second);
        C->Line(0, H - 1, W, H - 1);
        break;
    case bsLeftLine:
        C->SetPen(1, lsSolid);
        C->Line(0, 1, 0, H - 1);
        C->SetDrawColor(Second);
        C->Line(1, 1, 1, H - 1);
        break;
    // The pair sits on columns W - 2 and W - 1, with the second colour outermost; at the left edge
    // the second colour is the inner one.
    case bsRightLine:
        C->SetPen(1, lsSolid);
        C->Line(W - 2, 0, W - 2, H - 1);
        C->SetDrawColor(Second);
        C->Line(W - 1, 0, W - 1, H - 1);
        break;
    // In a running program a spacer shows nothing but the background filled by the base.
    case bsSpacer:
        // Only the designer shows where a spacer is.
        if (IsDesigning()) {
            C->SetDrawColor(clInactiveWgFrame);
            C->SetPen(1, lsDash);
            C->FrameRect(0, 0, W, H);
        }
        break;
    case bsVerDivider:
        PaintDivider(C, 0);
        // The second bar starts at column 3, directly after the first one's columns 0 to 2.
        if (BorderStyle() == TPanelBorder::bsDouble) PaintDivider(C, 3);
        break;
    }
}

// ---- TzvlPanel ------------------------------------------------------------

TzvlPanel::TzvlPanel(TComponent* AOwner) : TzvlAbstractPanel(AOwner) {}

TzvlPanel::~TzvlPanel() { FText.clear(); }

void TzvlPanel::SetAlignment(TAlignment Value) { ChangeAndRedraw(FAlignment, Value); }

void TzvlPanel::SetLayout(TLayout Value) { ChangeAndRedraw(FLayout, Value); }

void TzvlPanel::SetWrapText(bool Value) { ChangeAndRedraw(FWrapText, Value); }

void TzvlPanel::SetLineSpace(std::int32_t Value)
{
    // Clamped before it is compared and stored, so FLineSpace holds a value that has been through
    // ClampExtent.
    Value = zvl::ClampExtent(Value);
    ChangeAndRedraw(FLineSpace, zvl::ClampExtent(Value));
}

void TzvlPanel::SetMargin(std::int32_t Value)
{
    // Paint subtracts twice the margin from the width and height, so the value is clamped before
    // it gets there.
    Value = zvl::ClampExtent(Value);
    ChangeAndRedraw(FMargin, zvl::ClampExtent(Value));
}

void TzvlPanel::SetText(const std::string& Value) { ChangeAndRedraw(FText, Value); }

void TzvlPanel::SetFontDesc(const std::string& Value)
{
    // Unlike the setters that go through ChangeAndRedraw, this one asks for a redraw even when the
    // description is the same as before.
    FFont.Assign(Value);
    Redraw();
}

TzvlRect TzvlPanel::GetClientArea() const
{
    // At 80 by 80 a flat panel offers children the full 80 by 80 at (0, 0), and a framed one 76 by
    // 76 at (2, 2).
    return Style() == bsFlat ? MakeRect(0, 0, Width(), Height()) : Base::GetClientArea();
}

void TzvlPanel::Paint()
{
    Base::Paint();
    TzvlCanvas* C = PaintCanvas();
    if (!C) return;
    const std::int32_t W = Width(), H = Height();
    // A flat panel skips the frame altogether, whereas a flat bevel still draws its lines.
    if (Style() != bsFlat) {
        // B moves the top and left lines one pixel inwards for the double border, and B + 1 is the
        // pen width: 0 and 1 for single, 1 and 2 for double.
        const std::int32_t B = BorderStyle() == TPanelBorder::bsDouble ? 1 : 0;
        C->SetPen(B + 1, lsSolid);
        C->SetDrawColor(Raised() ? Light : Shadow);
        C->Line(0, B, W - 1, B);
        C->Line(B, 1, B, H - 1);
        C->SetDrawColor(Raised() ? Shadow : Light);
        C->Line(W - 1, 0, W - 1, H - 1);
        C->Line(0, H - 1, W, H - 1);
    }
    C->SetFontColor(TextColor());
    C->SelectFont(FFont.Font());
    // The margin is taken off both sides: with W = 80 and a margin of 2, the text gets 76 pixels
    // starting at 2. The layout flags then place it inside that rectangle, greyed when the panel
    // is disabled.
    C->PaintText(FMargin, FMargin, W - 2 * FMargin, H - 2 * FMargin, FText,
                 LayoutFor(FAlignment, FLayout, FWrapText, Enabled()), FLineSpace);
}

// ---- TzvlGroupBox ---------------------------------------------------------

TzvlGroupBox::TzvlGroupBox(TComponent* AOwner) : TzvlAbstractPanel(AOwner)
{
    // Copies the parent's colour once, at construction. Paint later uses this own colour for the
    // inside and asks the parent again for the strip above the frame.
    if (TzvlWidget* P = GetParent()) SetBackgroundColor(P->BackgroundColor());
}

TzvlGroupBox::~TzvlGroupBox() { FText.clear(); }

void TzvlGroupBox::SetAlignment(TAlignment Value) { ChangeAndRedraw(FAlignment, Value); }

void TzvlGroupBox::SetMargin(std::int32_t Value)
{
    // The margin widens the caption tab on both sides and also adds to its height, so it is
    // clamped before Paint uses it.
    Value = zvl::ClampExtent(Value);
    ChangeAndRedraw(FMargin, zvl::ClampExtent(Value));
}

void TzvlGroupBox::SetText(const std::string& Value) { ChangeAndRedraw(FText, Value); }

void TzvlGroupBox::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    Redraw();
}

TzvlRect TzvlGroupBox::GetClientArea() const
{
    const std::int32_t LH = FFont.LineHeight();
    // The top depends on the caption font: with a line height of 15 and a box of 80 by 80, the
    // area starts at row 19 and is 59 high. It ends at row 78, which leaves two pixels for the
    // bottom frame.
    return MakeRect(2, LH + 4, Width() - 4, Height() - LH - 6);
}

// Paints in layers, and the order matters: the parent's colour everywhere, the box's own colour
// from row 5 down, the frame, then the caption tab over the frame's top line, and the text last.
void TzvlGroupBox::Paint()
{
    Base::Paint();
    TzvlCanvas* C = PaintCanvas();
    if (!C) return;
    const std::int32_t W = Width(), H = Height();
    // When not raised the first colour is Dark, where the bevel and the panel use Shadow.
    const TzvlColor First = Raised() ? Light : Dark;
    const TzvlColor Second = Raised() ? Dark : Light;
    const TzvlWidget* P = GetParent();
    // The strip above the frame keeps the parent's colour.
    C->FillWindow(P ? P->BackgroundColor() : BackgroundColor());
    C->ResetClip();
    // The frame begins five pixels down so that the caption tab can stand out above it; the clip
    // keeps the body fill off that strip.
    C->ClipTo(MakeRect(0, 5, W, H));
    C->SetDrawColor(BackgroundColor());
    C->FillRect(0, 5, W, H);
    // The text is left-aligned even for a centred or right-aligned caption, because FAlignment
    // moves the whole tab through X0 instead.
    TzvlTextLayout Layout{txoLeft, txoTop};
    if (!Enabled()) Layout.Include(txoGrey);

    const bool Double = BorderStyle() == TPanelBorder::bsDouble;
    C->SetPen(Double ? 2 : 1, lsSolid);
    C->SetDrawColor(First);
    // With the wide pen the top line drops from row 5 to 6 and the left line moves from column 0
    // to 1.
    if (Double) {
        C->Line(0, 6, W - 1, 6);
        C->Line(1, 6, 1, H - 1);
    } else {
        C->Line(0, 5, W - 1, 5);
        C->Line(0, 6, 0, H - 1);
    }
    C->SetDrawColor(Second);
    C->Line(W - 1, 5, W - 1, H - 1);
    C->Line(0, H - 1, W, H - 1);

    C->SetFontColor(TextColor());
    C->SelectFont(FFont.Font());
    // Width of the tab, which is the caption plus a margin on both sides. A text 50 wide with a
    // margin of 2 gives T = 54; in a box 200 wide the tab then starts at 5 for left, 73 for centre
    // and 141 for right alignment.
    const std::int32_t T = FFont.TextWidth(FText) + 2 * FMargin;
    const std::int32_t LH = FFont.LineHeight();
    const std::int32_t X0 = FAlignment == taRightJustify ? W - T - 5 : FAlignment == taCenter ? (W - T) / 2 : 5;
    // The tab reaches up to row 0, above the clip used for the frame, so the clip is set to the
    // tab's own rectangle before drawing it.
    C->ClipTo(MakeRect(X0, 0, T, LH + FMargin));
    C->SetDrawColor(BackgroundColor());
    // Wipes out the frame's top line behind the tab, so the tab opens into the box. With a line
    // height of 15 and a margin of 2 it covers rows 0 to 16, and the line on row 5 or 6 is among
    // them.
    C->FillRect(X0, 0, T, LH + FMargin);
    C->SetDrawColor(First);
    if (Double) {
        C->Line(X0, 1, X0 + T, 1);
        // The tab's sides run down to about the frame's top line, so the two outlines join.
        C->Line(X0 + 1, 0, X0 + 1, 7);
    } else {
        C->Line(X0, 0, X0 + T, 0);
        C->Line(X0, 0, X0, 6);
    }
    C->SetDrawColor(Second);
    // The right side takes the second colour, matching the frame's right edge.
    C->Line(X0 + T - 1, 0, X0 + T - 1, 6);
    C->PaintText(X0 + FMargin, 0, FText, Layout, 2);
}

// ---- Published properties -------------------------------------------------

namespace {

// The events the bevel, the panel and the group box list alike, from
// OnClick to OnPaint.
template <class T>
void PublishPanelEvents(zvl::TPublisher<T>& P)
{
    P.Event("OnClick", "TNotifyEvent", &T::OnClick);
    P.Event("OnDoubleClick", "TMouseButtonEvent", &T::OnDoubleClick);
    // The drag events are added by a shared helper, between the click and the mouse events.
    zvl::PublishDragEventsByName(P);
    P.Event("OnMouseDown", "TMouseButtonEvent", &T::OnMouseDown);
    P.Event("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
    P.Event("OnMouseScroll", "TMouseWheelEvent", &T::OnMouseScroll);
    P.Event("OnMouseUp", "TMouseButtonEvent", &T::OnMouseUp);
    // The shared part stops here because the panel adds OnResize before OnShowHint, while the
    // other two go straight on to OnShowHint.
    P.Event("OnPaint", "TPaintEvent", &T::OnPaint);
}

} // namespace

const zvl::TClassInfo& TzvlBevel::StaticClassInfo()
{
    using T = TzvlBevel;
    // A local static, so the description is built on the first call and the same object is
    // returned afterwards.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlBevel", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TPanelBorder::bsSingle);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        P.Integer("MaxHeight", "LongInt", &T::MaxHeight, &T::SetMaxHeight).Default(0);
        P.Integer("MaxWidth", "LongInt", &T::MaxWidth, &T::SetMaxWidth).Default(0);
        P.Integer("MinHeight", "LongInt", &T::MinHeight, &T::SetMinHeight);
        P.Integer("MinWidth", "LongInt", &T::MinWidth, &T::SetMinWidth);
        P.Boolean("ParentBackgroundColor", &T::ParentBackgroundColor, &T::SetParentBackgroundColor).Default(false);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        // bsBox repeats the initial value of FShape; the two have to change together.
        P.Enum("Shape", &T::Shape, &T::SetShape).Default(bsBox);
        // ShowHint has no fixed default; ShowHintStored is given in its place.
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Enum("Style", &T::Style, &T::SetStyle).Default(bsRaised);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        PublishPanelEvents(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

const zvl::TClassInfo& TzvlPanel::StaticClassInfo()
{
    using T = TzvlPanel;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlPanel", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        // Centred here and left-justified in the group box, following each class's own FAlignment
        // initialiser.
        P.Enum("Alignment", &T::Alignment, &T::SetAlignment).Default(taCenter);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TPanelBorder::bsSingle);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        // GetFontDesc and SetFontDesc are virtual, so access through these member pointers reaches
        // the overrides of a derived panel.
        P.String("FontDesc", "AnsiString", &T::GetFontDesc, &T::SetFontDesc);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Enum("Layout", &T::Layout, &T::SetLayout).Default(tlCenter);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        // The value 2 here and for Margin repeats the initialisers of FLineSpace and FMargin.
        P.Integer("LineSpace", "LongInt", &T::LineSpace, &T::SetLineSpace).Default(2);
        P.Integer("Margin", "LongInt", &T::Margin, &T::SetMargin).Default(2);
        P.Integer("MaxHeight", "LongInt", &T::MaxHeight, &T::SetMaxHeight).Default(0);
        P.Integer("MaxWidth", "LongInt", &T::MaxWidth, &T::SetMaxWidth).Default(0);
        P.Integer("MinHeight", "LongInt", &T::MinHeight, &T::SetMinHeight);
        P.Integer("MinWidth", "LongInt", &T::MinWidth, &T::SetMinWidth);
        P.Boolean("ParentBackgroundColor", &T::ParentBackgroundColor, &T::SetParentBackgroundColor).Default(false);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Enum("Style", &T::Style, &T::SetStyle).Default(bsRaised);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        P.Boolean("WrapText", &T::WrapText, &T::SetWrapText).Default(false);
        PublishPanelEvents(P);
        P.Event("OnResize", "TNotifyEvent", &T::OnResize);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

const zvl::TClassInfo& TzvlGroupBox::StaticClassInfo()
{
    using T = TzvlGroupBox;
    // ParentBackgroundColor is left out of this list, unlike for the bevel and the panel: the
    // group box's Paint refills the window after the base, so the flag makes no difference to what
    // is seen.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlGroupBox", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Enum("Alignment", &T::Alignment, &T::SetAlignment).Default(taLeftJustify);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TPanelBorder::bsSingle);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        // The group box's font accessors aren't virtual, so a derived class can't change what this
        // property reads or writes by redefining them.
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        P.Integer("Margin", "LongInt", &T::Margin, &T::SetMargin).Default(2);
        P.Integer("MaxHeight", "LongInt", &T::MaxHeight, &T::SetMaxHeight).Default(0);
        P.Integer("MaxWidth", "LongInt", &T::MaxWidth, &T::SetMaxWidth).Default(0);
        P.Integer("MinHeight", "LongInt", &T::MinHeight, &T::SetMinHeight);
        P.Integer("MinWidth", "LongInt", &T::MinWidth, &T::SetMinWidth);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Enum("Style", &T::Style, &T::SetStyle).Default(bsRaised);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        PublishPanelEvents(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
