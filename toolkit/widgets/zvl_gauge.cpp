/*
 * Draws a percentage gauge and keeps the numbers behind it consistent. The setters keep the
 * minimum, maximum and progress in step, and Percent reduces those three to the whole number from
 * which the painters and the text work. Paint runs in a fixed order: PaintBackground fills and
 * frames the widget and stores the inner rectangle in FDrawRect, one painter chosen by the kind
 * draws the indicator inside it, and the percentage text goes on top. The painters read FDrawRect
 * without computing it, so none of them may run before PaintBackground in a paint.
 */
#include "zvl_gauge.h"

#include "rtl_sysutils.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_progressbar.h"
#include "zvl_shapes_canvas.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace zvl;

namespace {

// The bound setters step back one from these limits, so that the opposite bound, placed one beyond
// the new value, still fits in 32 bits.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// The clamp comes before the cast because converting a double outside the 32-bit range to an
// integer is undefined.
std::int32_t RoundToPixel(double V) { return static_cast<std::int32_t>(Round(std::clamp(V, -1e9, 1e9))); }

} // namespace

// The names stand in the order of the enumerators in the header, so a new style must be inserted
// at the same position in both. The spelling of the last name matches its enumerator.
const zvl::TEnumInfo& EnumTypeInfo(TBorderStyle)
{
    static const zvl::TEnumInfo Info("TBorderStyle", {"bsNone", "bsSingle", "bsDouble", "bsRaisedPanel", "bsSunkenPanel",
                                                      "bsRaised3D", "bsSunken3D", "bsEtched", "bsEmmbossed"});
    return Info;
}

// As above, the names follow the declaration order of TGaugeKind.
const zvl::TEnumInfo& EnumTypeInfo(TGaugeKind)
{
    static const zvl::TEnumInfo Info(
        "TGaugeKind", {"gkText", "gkHorizontalBar", "gkVerticalBar", "gkPie", "gkNeedle", "gkDial"});
    return Info;
}

// X, Y, W and H are consumed as running values: each pass moves the box in by one pixel on every
// side and draws one arc. A box of 100 by 100 gives N = 48 and so 49 rings, the first 98 pixels
// wide and the last 2. If the smaller side is under 4 pixels, N is negative and no ring is drawn.
void PaintGradientPie(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                      TzvlColor AStartColor, double AStart, double ASweep, TzvlColor AEndColor)
{
    if (AStartColor == AEndColor) {
        ACanvas->SetDrawColor(AStartColor);
        ACanvas->FillPie(X, Y, W, H, AStart, ASweep);
        return;
    }
    const TzvlRGBA S = ColorToRGBA(AStartColor);
    const TzvlRGBA E = ColorToRGBA(AEndColor);
    // Rings lie one pixel apart, so a pen two pixels wide makes neighbours overlap and leaves no
    // gaps between the curves.
    ACanvas->SetPen(2, lsSolid);
    const std::int32_t N = std::min(W, H) / 2 - 2;
    // Integer blend from the outer colour at I = 0 to exactly the inner one at I = N. From 0 to
    // 255 with N = 48, ring 24 gets 24 * 255 / 48 = 127. The channels are passed as signed ints
    // because To - From may be negative. The test for N == 0 avoids a division by zero when there
    // is a single ring.
    auto Mix = [N](int From, int To, int I) { return N == 0 ? From : From + I * (To - From) / N; };
    for (std::int32_t I = 0; I <= N; ++I) {
        ++X;
        ++Y;
        W -= 2;
        H -= 2;
        const TzvlColor Ring = (TzvlColor(Mix(S.Red, E.Red, I)) << 16) | (TzvlColor(Mix(S.Green, E.Green, I)) << 8) |
                               TzvlColor(Mix(S.Blue, E.Blue, I));
        ACanvas->SetDrawColor(Ring);
        ACanvas->Arc(X, Y, W, H, AStart, ASweep);
    }
}

TzvlBaseGauge::TzvlBaseGauge(TComponent* AOwner) : TzvlWidget(AOwner), FColor(GaugeBackgroundColor)
{
    SetFocusable(false);
    SetWidth(100);
    SetHeight(25);
}

// The table is a function-local static, built on the first call and shared by all gauges
// afterwards.
const zvl::TClassInfo& TzvlGauge::StaticClassInfo()
{
    using T = TzvlGauge;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlGauge", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Set("Anchors", &T::Anchors, &T::SetAnchors).Default(TAnchors{anLeft, anTop});
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
        P.Color("Color", &T::Color, &T::SetColor).Default(GaugeBackgroundColor);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Color("FirstColor", &T::FirstColor, &T::SetFirstColor).Default(0xFF000000);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Enum("Kind", &T::Kind, &T::SetKind).Default(gkHorizontalBar);
        P.Integer("MaxValue", "LongInt", &T::MaxValue, &T::SetMaxValue).Default(100);
        P.Integer("MinValue", "LongInt", &T::MinValue, &T::SetMinValue).Default(0);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Integer("Progress", "LongInt", &T::Progress, &T::SetProgress);
        P.Color("SecondColor", &T::SecondColor, &T::SetSecondColor).Default(0xFFFFFFFF);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Boolean("ShowText", &T::ShowText, &T::SetShowText).Default(true);
        P.Boolean("Visible", &T::Visible, &T::SetVisible).Default(true);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

TzvlFont* TzvlBaseGauge::Font() const
{
    TzvlStyle* S = CurrentStyle();
    return S ? S->NormalFont() : nullptr;
}

// A minimum above the maximum pushes the maximum up instead of being refused. From 0..100, setting
// 150 gives 150..151 and lifts Progress to 150. During loading the bounds are left crossed,
// because the other one may still be about to arrive.
void TzvlBaseGauge::SetMinValue(std::int32_t AValue)
{
    if (AValue == FMinValue) return;
    if (AValue > FMaxValue && !IsLoading()) {
        // MaxValue must fit one above.
        AValue = std::min(AValue, Int32Max - 1);
        FMaxValue = AValue + 1;
    }
    if (FProgress < AValue) FProgress = AValue;
    FMinValue = AValue;
    Redraw();
}

// Mirror of SetMinValue: from 0..100, setting -5 gives -6..-5 and lowers Progress to -5.
void TzvlBaseGauge::SetMaxValue(std::int32_t AValue)
{
    if (AValue == FMaxValue) return;
    if (AValue < FMinValue && !IsLoading()) {
        AValue = std::max(AValue, Int32Min + 1);
        FMinValue = AValue - 1;
    }
    if (FProgress > AValue) FProgress = AValue;
    FMaxValue = AValue;
    Redraw();
}

// The value is clamped to the bounds in force at the time of the call, so the bounds should be set
// first: 500 sent to a gauge still at 0..100 is stored as 100, and widening the range later does
// not bring it back.
void TzvlBaseGauge::SetProgress(std::int32_t AValue)
{
    // While loading the bounds may cross; MinValue wins then.
    if (AValue > FMaxValue) AValue = FMaxValue;
    if (AValue < FMinValue) AValue = FMinValue;
    if (AValue == FProgress) return;
    // The percentage is taken before and after the store. With a range of 0..1000, going from 10
    // to 15 stays at 1 %, so the new value is kept but nothing is repainted.
    const std::int32_t Old = Percent();
    FProgress = AValue;
    if (Percent() != Old) Redraw();
}

void TzvlBaseGauge::SetShowText(bool AValue) { ChangeAndRedraw(FShowText, AValue); }

void TzvlBaseGauge::SetKind(TGaugeKind AValue) { ChangeAndRedraw(FKind, AValue); }

// Both differences are taken in 64 bits, since a range such as the full 32-bit one would overflow
// otherwise. The result is cut, not rounded: 2 of 0..3 gives 66. Equal bounds are caught first
// because they would divide by zero.
std::int32_t TzvlBaseGauge::Percent() const
{
    if (FMaxValue == FMinValue) return 0;
    const float P = float(std::int64_t(FProgress) - FMinValue) * 100.0f / float(std::int64_t(FMaxValue) - FMinValue);
    return static_cast<std::int32_t>(std::clamp(std::trunc(P), -1e9f, 1e9f));
}

std::string TzvlBaseGauge::PercentText() const { return Format("%d%%", {Percent()}); }

void TzvlBaseGauge::Paint()
{
    // Nothing is painted unless the canvas is a TzvlCanvas.
    if (!dynamic_cast<TzvlCanvas*>(GetCanvas())) return;
    PaintBackground();
    switch (FKind) {
    case gkHorizontalBar:
    case gkVerticalBar: PaintBar(); break;
    case gkPie: PaintPie(); break;
    case gkNeedle: PaintNeedle(); break;
    case gkDial: PaintDial(); break;
    case gkText: break;
    }
    if (FShowText) PaintPercentText();
}

void TzvlBaseGauge::PaintBackground()
{
    TzvlCanvasBase* C = GetCanvas();
    FDrawRect = MakeRect(0, 0, Width(), Height());
    C->ResetClip();
    C->SetDrawColor(FColor);
    C->FillRect(FDrawRect);
    C->SetDrawColor(GaugeFrameColor);
    C->SetPen(1, lsSolid);
    C->FrameRect(FDrawRect);
    // FDrawRect now excludes the one-pixel frame: a gauge of 100 by 25 leaves 98 by 23 starting at
    // 1, 1.
    GrowRect(FDrawRect, -1, -1);
    const TzvlRect& R = FDrawRect;
    switch (FKind) {
    case gkText: break;
    case gkHorizontalBar:
    case gkVerticalBar: C->SetPen(1, lsSolid); break;
    case gkPie:
        C->SetPen(2, lsSolid);
        C->SetDrawColor(GaugeLightColor);
        C->Arc(R.Left, R.Top, R.Width, R.Height, 0, 360);
        break;
    case gkNeedle: {
        // The upper half of an ellipse centred on the bottom edge.
        const std::int32_t H = static_cast<std::int32_t>(std::min<std::int64_t>(2 * std::int64_t(R.Height) - 1, Int32Max));
        // The doubled height less one puts the ellipse's middle row on the bottom edge: 40 rows
        // give a height of 79, whose 40th row is the middle.
        PaintGradientPie(C, R.Left, R.Top, R.Width, H, GaugeFillColor, 0, 180, GaugeLightColor);
        C->SetPen(2, lsSolid);
        C->SetDrawColor(GaugeLightColor);
        C->Arc(R.Left, R.Top, R.Width, H, 0, 180);
        C->SetPen(1, lsSolid);
        // The base line closes the half-ellipse, whose arc alone leaves the bottom open.
        C->SetDrawColor(GaugeDarkColor);
        C->Line(R.Left, R.BottomEdge(), R.Left + R.Width, R.BottomEdge());
        break;
    }
    case gkDial:
        // 270 degrees open at the bottom, clockwise from lower left.
        PaintGradientPie(C, R.Left, R.Top, R.Width, R.Height, GaugeFillColor, 225, -270, GaugeLightColor);
        C->SetPen(2, lsSolid);
        C->SetDrawColor(GaugeLightColor);
        C->Arc(R.Left, R.Top, R.Width, R.Height, 225, -270);
        break;
    }
}

// Works on a copy of FDrawRect, because the percentage text is centred on the unchanged rectangle
// afterwards. At 42 %, a width of 98 gives 41.16, cut to a bar of 41 pixels.
void TzvlBaseGauge::PaintBar()
{
    TzvlCanvasBase* C = GetCanvas();
    TzvlRect R = FDrawRect;
    const bool Horizontal = FKind == gkHorizontalBar;
    const std::int32_t Full = Horizontal ? R.Width : R.Height;
    const float B = std::trunc(float(Full) * float(Percent()) / 100.0f);
    if (!(B > 0)) return;
    // Capped at the full length, so the bar cannot run over the frame.
    const std::int32_t Bar = B >= float(Full) ? Full : static_cast<std::int32_t>(B);
    if (Horizontal) {
        R.Width = Bar;
    } else {
        // Rising from the bottom.
        R.Top = R.Height - Bar + 1;
        // Overwritten only after Top has been computed from the full height. With 23 rows and a
        // bar of 9, Top becomes 23 - 9 + 1 = 15, so the bar covers rows 15 to 23 and ends on the
        // inner bottom edge.
        R.Height = Bar;
    }
    PaintGaugeFill(C, R, Horizontal ? gaVertical : gaHorizontal);
}

// The negative sweep turns clockwise: 25 % gives -90 degrees, so the sector runs from the top to
// three o'clock.
void TzvlBaseGauge::PaintPie()
{
    TzvlCanvasBase* C = GetCanvas();
    const TzvlRect& R = FDrawRect;
    C->SetDrawColor(GaugeFillColor);
    // From the top, clockwise, 3.6 degrees per per cent.
    PaintGradientPie(C, R.Left, R.Top, R.Width, R.Height, GaugeFillColor, 90, -Percent() * 3.6, GaugeLightColor);
}

void TzvlBaseGauge::PaintNeedle()
{
    const std::int32_t Pct = Percent();
    // At 0 % no needle is drawn at all, unlike the dial, which shows its hand at zero.
    if (Pct <= 0) return;
    TzvlCanvasBase* C = GetCanvas();
    const TzvlRect& R = FDrawRect;
    const std::int32_t CX = (R.Left + R.Width) / 2;
    const std::int32_t Bottom = R.BottomEdge();
    // The radii stop the tip 4 pixels short of the edges. At 50 % the sine is 1 and the tip lies
    // at Y = 4.
    const double RX = CX - 4.0;
    const double RY = Bottom - 4.0;
    C->SetPen(2, lsSolid);
    C->SetDrawColor(GaugeDarkColor);
    // 0 % points left, 50 % up, 100 % right.
    const double Angle = Pct / 100.0 * std::numbers::pi;
    const TPoint Tip{RoundToPixel(CX - std::cos(Angle) * RX), RoundToPixel(Bottom - std::sin(Angle) * RY)};
    DrawWuLine(C, TPoint{CX, Bottom}, Tip, GaugeDarkColor);
    // A second line one pixel to the right, with the same tip height, thickens the hand.
    DrawWuLine(C, TPoint{CX + 1, Bottom}, TPoint{RoundToPixel(CX + 1 - std::cos(Angle) * RX), Tip.Y}, GaugeDarkColor);
}

void TzvlBaseGauge::PaintDial()
{
    const std::int32_t Pct = Percent();
    if (Pct < 0) return;
    TzvlCanvasBase* C = GetCanvas();
    const TzvlRect& R = FDrawRect;
    const std::int32_t CX = (R.Left + R.Width) / 2;
    const std::int32_t CY = (R.Top + R.Height) / 2;
    const double RX = CX - 3.0;
    const double RY = CY - 3.0;
    // The hub radius grows with the gauge but never falls below 2: 98 by 98 gives 196 / 40 = 4.
    const std::int32_t Hub = std::max((R.Width + R.Height) / 40, 2);
    C->SetDrawColor(GaugeDarkColor);
    C->FillPie(CX - Hub, CY - Hub, 2 * Hub, 2 * Hub, 0, 360);
    C->SetPen(2, lsSolid);
    // 0 % at 225 degrees (lower left), 100 % at -45 (lower right).
    const double Angle = (Pct / 66.666666666666667 - 0.25) * std::numbers::pi;
    // Dividing by 66.67 spreads 100 % over 1.5 pi, which is 270 degrees. At 50 % the angle is 0.75
    // - 0.25 = 0.5 pi, so the hand points straight up.
    const TPoint Tip{RoundToPixel(CX - std::cos(Angle) * RX), RoundToPixel(CY - std::sin(Angle) * RY)};
    DrawWuLine(C, TPoint{CX, CY}, Tip, GaugeDarkColor);
    DrawWuLine(C, TPoint{CX + 1, CY}, TPoint{RoundToPixel(CX + 1 - std::cos(Angle) * RX), Tip.Y}, GaugeDarkColor);
}

// Centres the text by its measured size. Without a font both measures count as 0. On a dial the
// top margin is taken one and a half times: a margin of 40 puts the text at 60.
void TzvlBaseGauge::PaintPercentText()
{
    TzvlCanvasBase* C = GetCanvas();
    const std::string Text = PercentText();
    TzvlFont* F = Font();
    const std::int32_t TH = F ? F->GetLineHeight() : 0;
    const std::int32_t TW = F ? F->MeasureText(Text) : 0;
    const std::int32_t G = (FDrawRect.Height - TH) / 2;
    const std::int32_t X = (FDrawRect.Width - TW) / 2;
    // Below the hub on a dial.
    const std::int32_t Y = FKind == gkDial ? G + G / 2 : G;
    C->SetFontColor(FFirstColor);
    C->SelectFont(F);
    C->TextOut(X, Y, Text);
}
