/*
 * Two linked widgets pick a colour: a disc, where the angle is the hue and the distance from the
 * centre the saturation, and a vertical bar for the value. A pick on the disc is turned into hue
 * and saturation, passed to the linked bar, reported through OnChange and then redrawn; the bar
 * repaints its rows in that hue. Both widgets paint and pick with the same coordinate functions,
 * so the colour under the pointer is the one chosen. Event handlers may destroy a widget, which is
 * why methods hold a reference to themselves and test it after each call that can run foreign
 * code.
 */
#include "zvl_ColorWheel.h"

#include "zvl_clamp32.h"
#include "zvl_image.h"
#include "zvl_main_canvas.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// 1536 hue steps over a full turn.
constexpr double HueStepsPerRadian = 244.46199258915124;

// Size minus a margin on both sides, saturated instead of overflowing.
std::int32_t Inner(std::int32_t ASize, std::int32_t AMargin)
{
    // A size of 100 with margin 5 gives 90. The result may be negative, as with size 8 and margin
    // 5, which gives -2; the paint methods test for that.
    const std::int64_t V = std::int64_t(ASize) - 2 * std::int64_t(AMargin);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(V, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Truncation toward zero of a pixel coordinate; values no window can have
// are pinned (NaN gives 0), so a wild Value still paints without overflow.
std::int32_t PixelTrunc(double V)
{
    if (std::isnan(V)) return 0;
    return static_cast<std::int32_t>(std::clamp(V, -1e9, 1e9));
}

// Each widget owner keeps its own names unique: the default name is taken
// only while no sibling has it, so a second wheel on a form does not raise.
void SetDefaultName(TComponent* AComponent, const std::string& AName)
{
    TComponent* Owner = AComponent->Owner();
    if (!Owner || !Owner->FindComponent(AName)) AComponent->SetName(AName);
}

// Gives null when the canvas is of another class. Paint tests for this once, and the helpers it
// calls rely on that test.
TzvlCanvas* CanvasOf(const TzvlWidget* W) { return dynamic_cast<TzvlCanvas*>(W->GetCanvas()); }

} // namespace

void RGBToHSV(TzvlColor AColor, std::int32_t& AHue, double& ASaturation, double& AValue)
{
    const TzvlRGBA C = ColorToRGBA(AColor);
    const int R = C.Red, G = C.Green, B = C.Blue;
    const int Max = std::max({R, G, B});
    const int Min = std::min({R, G, B});
    const int D = Max - Min;
    AValue = Max / 255.0;
    if (D > 0) {
        // The largest channel picks the base of the hue: 0 for red, 512 for green, 1024 for blue.
        // The difference of the other two, scaled to at most 256 either way, is added. Red 255,
        // green 128, blue 0 gives 128 * 256 / 255 = 128.
        if (R == Max) AHue = (G - B) * 256 / D;
        else if (G == Max) AHue = (B - R) * 256 / D + 512;
        else AHue = (R - G) * 256 / D + 1024;
        // Reds that lean to blue come out negative and wrap: magenta gives -256, which becomes
        // 1280. The result stays within 0 to 1535.
        if (AHue < 0) AHue += 1536;
    } else {
        // A grey has no hue; 0 stands in, and the test above avoids a division by zero.
        AHue = 0;
    }
    ASaturation = Max > 0 ? double(D) / Max : 0.0;
}

TzvlColor HSVToRGB(std::int32_t AHue, double ASaturation, double AValue)
{
    // Written so that NaN counts as outside.
    if (AHue < 0 || AHue > 1535 || !(ASaturation >= 0 && ASaturation <= 1) || !(AValue >= 0 && AValue <= 1)) return 0;
    int R = 0, G = 0, B = 0;
    // Each sector of 256 steps holds one channel at 255 and one at 0 while the third ramps. Hue
    // 640 falls in sector 2: red 0, green 255, blue 128.
    switch (AHue / 256) {
    case 0: R = 255, G = AHue, B = 0; break;
    case 1: R = 511 - AHue, G = 255, B = 0; break;
    case 2: R = 0, G = 255, B = AHue - 512; break;
    case 3: R = 0, G = 1023 - AHue, B = 255; break;
    case 4: R = AHue - 1024, G = 0, B = 255; break;
    default: R = 255, G = 0, B = 1535 - AHue; break;
    }
    // Saturation first pulls the channel towards 255, then the value darkens it. A channel of 0 at
    // saturation 0.5 becomes 127.5; at value 0.5 that is 63.75, cut to 63.
    auto Channel = [&](int C) {
        return static_cast<TzvlColor>(std::trunc((255 - (255 - C) * ASaturation) * AValue));
    };
    return (Channel(R) << 16) | (Channel(G) << 8) | Channel(B);
}

double PolarAngle(double X, double Y)
{
    constexpr double Pi = std::numbers::pi;
    // A vertical direction has no quotient. The origin also lands here and gets 3 * Pi / 2, which
    // is harmless for the disc because its centre has saturation 0.
    if (X == 0) return Y > 0 ? Pi / 2 : 3 * Pi / 2;
    // The absolute quotient gives an angle in the first quadrant, which the signs then mirror into
    // place: X -1, Y 1 gives Pi - Pi / 4.
    const double A = std::atan(std::fabs(Y) / std::fabs(X));
    if (X > 0) return Y >= 0 ? A : 2 * Pi - A;
    return Y >= 0 ? Pi - A : Pi + A;
}

// ---------------------------------------------------------------- wheel

TzvlColorWheel::TzvlColorWheel(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetWidth(100);
    SetHeight(100);
    SetDefaultName(this, "ColorWheel");
}

// The wheel owns the cached disc image, which PaintWheel creates on demand.
TzvlColorWheel::~TzvlColorWheel() { Free(FWheelImage); }

const zvl::TClassInfo& TzvlColorWheel::StaticClassInfo()
{
    using T = TzvlColorWheel;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlColorWheel", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Object("ValueBar", "TzvlValueBar", &T::ValueBar, &T::SetValueBar);
        P.Integer("MarginWidth", "LongInt", &T::MarginWidth, &T::SetMarginWidth).Default(5);
        P.Integer("CursorSize", "LongInt", &T::CursorSize, &T::SetCursorSize).Default(5);
        P.Integer("WhiteAreaPercent", "LongInt", &T::WhiteAreaPercent, &T::SetWhiteAreaPercent).Default(10);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
    });
    return Info;
}

void TzvlColorWheel::SetValueBar(TzvlValueBar* AValue)
{
    // The link runs both ways, so the old bar's pointer back is cleared before the new one is set.
    // In this order, assigning the same bar again still ends up linked.
    if (TzvlValueBar* Old = FValueBar.Get()) Old->FColorWheel = nullptr;
    FValueBar = AValue;
    if (AValue) AValue->FColorWheel = this;
}

void TzvlColorWheel::SetMarginWidth(std::int32_t AValue)
{
    AValue = zvl::ClampExtent(AValue);
    if (FMarginWidth == AValue) return;
    FMarginWidth = AValue;
    // The margin decides the disc's size. The flag is set before Redraw so that the coming paint
    // can't use the old image.
    FWheelImageDirty = true;
    Redraw();
}

void TzvlColorWheel::SetCursorSize(std::int32_t AValue)
{
    AValue = zvl::ClampExtent(AValue);
    ChangeAndRedraw(FCursorSize, AValue);
}

void TzvlColorWheel::SetWhiteAreaPercent(std::int32_t AValue)
{
    AValue = std::clamp(AValue, 0, 50);
    if (FWhiteAreaPercent == AValue) return;
    FWhiteAreaPercent = AValue;
    FWheelImageDirty = true;
    Redraw();
}

void TzvlColorWheel::SetBackgroundColor(TzvlColor AValue)
{
    // The pixels outside the disc hold the background colour, so the image must be rebuilt. The
    // flag goes first because the base setter may trigger a repaint.
    FWheelImageDirty = true;
    Base::SetBackgroundColor(AValue);
}

void TzvlColorWheel::SetSelectedColor(TzvlColor AColor)
{
    double Value = 1;
    RGBToHSV(AColor, FHue, FSaturation, Value);
    TComponentRef<TzvlColorWheel> Self(this);
    // The wheel stores no value of its own. Hue and saturation reach the bar through Changed, the
    // value follows separately, so the wheel's OnChange runs while the bar still has its previous
    // Value.
    Changed();
    if (Self && FValueBar) FValueBar->SetValue(Value);
}

std::int32_t TzvlColorWheel::WheelWidth() const { return Inner(Width(), FMarginWidth); }

std::int32_t TzvlColorWheel::WheelHeight() const { return Inner(Height(), FMarginWidth); }

void TzvlColorWheel::PointToHueSat(std::int32_t X, std::int32_t Y, std::int32_t& AHue, double& ASaturation) const
{
    const std::int32_t HW = WheelWidth() / 2;
    const std::int32_t HH = WheelHeight() / 2;
    // A disc of 0 or 1 pixel has no radius to scale by: a distance of one
    // pixel counts as the full radius, so the pick follows the direction.
    const double DX = (double(X) - HW) / std::max(HW, 1);
    const double DY = (double(Y) - HH) / std::max(HH, 1);
    // Screen rows grow downwards, hence the minus: hue runs counterclockwise from 0 at the right,
    // with about 384 straight up.
    AHue = static_cast<std::int32_t>(PolarAngle(DX, -DY) * HueStepsPerRadian);
    // An angle a rounding step below a full turn.
    if (AHue > 1535) AHue = 1535;
    const double R = std::sqrt(DX * DX + DY * DY);
    const double W = FWhiteAreaPercent / 100.0;
    // W widens the white centre. With 10 percent, a radius up to about 0.09 gives 0, radius 0.5
    // gives 0.45 and radius 1 gives 1. Results above 1 are left as they are, since PaintWheel
    // takes them to mean outside the disc.
    ASaturation = std::max(0.0, (1 + W) * R - W);
}

void TzvlColorWheel::Changed()
{
    TComponentRef<TzvlColorWheel> Self(this);
    // SetHueSat fires the bar's own OnChange, whose handler may already destroy this wheel; hence
    // the test before every later step.
    if (FValueBar) FValueBar->SetHueSat(FHue, FSaturation);
    if (Self && OnChange) OnChange(this);
    if (Self) Redraw();
}

void TzvlColorWheel::PickAt(std::int32_t X, std::int32_t Y)
{
    PointToHueSat(X - FMarginWidth, Y - FMarginWidth, FHue, FSaturation);
    // A drag beyond the rim keeps following the direction of the pointer at full saturation.
    if (FSaturation > 1) FSaturation = 1;
    Changed();
}

void TzvlColorWheel::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlColorWheel> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    PickAt(X, Y);
    // The grab comes after the pick, whose handlers may have destroyed the wheel.
    if (Self) GrabPointer();
}

void TzvlColorWheel::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlColorWheel> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (Self && (AButtons & 1)) PickAt(X, Y);
}

void TzvlColorWheel::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlColorWheel> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (Self) UngrabPointer();
}

void TzvlColorWheel::Paint()
{
    TzvlCanvas* C = CanvasOf(this);
    if (!C) return;
    // The drawing colour stays as the pass began: the design frame uses it.
    C->FillWindow(BackgroundColor());
    // A negative size skips the cursor as well, whereas a size of 0 leaves out just the disc.
    if (WheelWidth() < 0 || WheelHeight() < 0) return;
    if (IsDesigning()) PaintDesign();
    else PaintWheel();
    PaintCursor();
}

void TzvlColorWheel::PaintDesign()
{
    TzvlCanvas* C = CanvasOf(this);
    C->SetPen(1, lsDash);
    C->FrameRect(0, 0, Width(), Height());
    C->SetPen(1, lsSolid);
    C->SetDrawColor(0xFFC0E0C0);
    C->FillPie(FMarginWidth, FMarginWidth, WheelWidth(), WheelHeight(), 0, 360);
    C->SetDrawColor(clHilite1);
    C->Arc(FMarginWidth, FMarginWidth, WheelWidth(), WheelHeight(), 45, 180);
    C->SetDrawColor(clShadow1);
    C->Arc(FMarginWidth, FMarginWidth, WheelWidth(), WheelHeight(), 225, 180);
    C->SetFontColor(clShadow1);
    C->PaintText(5, 5, Name() + ": " + ClassName(), TzvlTextLayout{txoLeft, txoTop}, 2);
}

void TzvlColorWheel::PaintWheel()
{
    TzvlCanvas* C = CanvasOf(this);
    const std::int32_t W = WheelWidth(), H = WheelHeight();
    if (W == 0 || H == 0) return;
    // The disc depends on its size and white share as well as on the
    // background, so any of them makes a new one.
    if (FWheelImage && (FWheelImage->Width() != W || FWheelImage->Height() != H)) FWheelImageDirty = true;
    if (!FWheelImage || FWheelImageDirty) {
        FreeAndNil(FWheelImage);
        FWheelImage = New<TzvlImage>();
        FWheelImage->AllocatePixels(32, W, H);
        // Pixels need an actual colour, so a symbolic one such as clWindowBackground is resolved
        // once before the loops.
        const TzvlColor Background = ResolveColor(BackgroundColor());
        for (std::int32_t I = 0; I < W; ++I)
            for (std::int32_t J = 0; J < H; ++J) {
                std::int32_t Hue;
                double Sat;
                PointToHueSat(I, J, Hue, Sat);
                // The value is fixed at 1, so the disc shows full brightness whatever the bar is
                // set to, and moving the bar needs no new image.
                FWheelImage->SetPixelValue(I, J, Sat <= 1 ? HSVToRGB(Hue, Sat, 1.0) : Background);
            }
        FWheelImage->UploadToNative();
        FWheelImageDirty = false;
    }
    C->PutImage(FMarginWidth, FMarginWidth, FWheelImage);
}

void TzvlColorWheel::PaintCursor()
{
    TzvlCanvas* C = CanvasOf(this);
    const double A = FHue / HueStepsPerRadian;
    const double W = FWhiteAreaPercent / 100.0;
    double S = FSaturation;
    // Moves the cursor out past the white centre: with 10 percent, saturation 0.5 is drawn at
    // radius 0.55 and 1 at the rim. Saturation 0 stays in the middle.
    if (S > 0) S = (1 - W) * S + W;
    const std::int32_t X = PixelTrunc((WheelWidth() / 2) * std::cos(A) * S + Width() / 2);
    const std::int32_t Y = PixelTrunc(-(WheelHeight() / 2) * std::sin(A) * S + Height() / 2);
    // Inverting the pixels keeps the cross visible on most colours. With size 5 each arm is 12
    // pixels long and 2 thick. The 2 by 2 square where the arms meet is inverted twice and so
    // shows the disc's colour again.
    C->XorRect(0xFFFFFF, X - FCursorSize, Y, 2 * FCursorSize + 2, 2);
    C->XorRect(0xFFFFFF, X, Y - FCursorSize, 2, 2 * FCursorSize + 2);
}

// ---------------------------------------------------------------- value bar

TzvlValueBar::TzvlValueBar(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetWidth(80);
    SetHeight(100);
    SetDefaultName(this, "ValueBar");
}

const zvl::TClassInfo& TzvlValueBar::StaticClassInfo()
{
    using T = TzvlValueBar;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlValueBar", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Float("Value", "Double", &T::Value, &T::SetValue);
        // Published with a getter alone, so it can be read but not assigned.
        P.Color("SelectedColor", &T::SelectedColor);
        P.Integer("MarginWidth", "LongInt", &T::MarginWidth, &T::SetMarginWidth).Default(5);
        P.Integer("CursorHeight", "LongInt", &T::CursorHeight, &T::SetCursorHeight).Default(10);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
    });
    return Info;
}

void TzvlValueBar::SetValue(double AValue)
{
    // The value is stored as given, without limits or a test for change, so every call repaints
    // and fires OnChange.
    FValue = AValue;
    Changed();
}

void TzvlValueBar::SetMarginWidth(std::int32_t AValue)
{
    AValue = std::max(AValue, 0);
    if (FMarginWidth == AValue) return;
    FMarginWidth = AValue;
    Redraw();
}

void TzvlValueBar::SetCursorHeight(std::int32_t AValue)
{
    AValue = zvl::ClampExtent(AValue);
    // The lower limit comes before the comparison, so asking for 1 while the height is 3 causes no
    // repaint.
    AValue = std::max(AValue, 3);
    if (FCursorHeight == AValue) return;
    FCursorHeight = AValue;
    Redraw();
}

void TzvlValueBar::SetHueSat(std::int32_t AHue, double ASaturation)
{
    FHue = AHue;
    FSaturation = ASaturation;
    Changed();
}

std::int32_t TzvlValueBar::BarWidth() const { return Inner(Width(), FMarginWidth); }

std::int32_t TzvlValueBar::BarHeight() const { return Inner(Height(), FMarginWidth); }

double TzvlValueBar::YToValue(std::int32_t Y) const
{
    const std::int32_t Rows = BarHeight();
    // Fewer than two rows would make the divisor below zero or negative. Otherwise the first row
    // is 0 and the last is 1: with 90 rows and margin 5, Y 5 gives 0 and Y 94 gives 1.
    if (Rows < 2) return 1.0;
    return std::clamp((double(Y) - FMarginWidth) / (Rows - 1), 0.0, 1.0);
}

void TzvlValueBar::Changed()
{
    TComponentRef<TzvlValueBar> Self(this);
    Redraw();
    // The event comes last because its handler may destroy the bar.
    if (Self && OnChange) OnChange(this);
}

void TzvlValueBar::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlValueBar> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    // The pointer may be above or below the bar; YToValue limits the result to 0 to 1.
    FValue = YToValue(Y);
    Changed();
    if (Self) GrabPointer();
}

void TzvlValueBar::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlValueBar> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Self || !(AButtons & 1)) return;
    FValue = YToValue(Y);
    Changed();
}

void TzvlValueBar::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlValueBar> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (Self) UngrabPointer();
}

void TzvlValueBar::Paint()
{
    TzvlCanvas* C = CanvasOf(this);
    if (!C) return;
    C->FillWindow(BackgroundColor());
    const bool Fits = BarWidth() >= 0 && BarHeight() >= 0;
    if (IsDesigning()) {
        C->SetDrawColor(0xFF000000);
        C->SetPen(1, lsDash);
        C->FrameRect(0, 0, Width(), Height());
        // The dashed outline is drawn even when the margins leave no room for the bar.
        if (!Fits) return;
        C->SetDrawColor(clShadow1);
        C->SetPen(1, lsSolid);
        C->FrameRect(FMarginWidth, FMarginWidth, BarWidth(), BarHeight());
        C->SetFontColor(clShadow1);
        C->PaintText(5, 5, Width(), Height(), Name() + ": " + ClassName(), TzvlTextLayout{txoLeft, txoTop, txoWrap}, 2);
    } else {
        if (!Fits) return;
        for (std::int32_t Y = FMarginWidth; Y < FMarginWidth + BarHeight(); ++Y) {
            // Each row gets the colour that a click on it would select, dark at the top and bright
            // at the bottom.
            C->SetDrawColor(HSVToRGB(FHue, FSaturation, YToValue(Y)));
            C->Line(FMarginWidth, Y, Width() - FMarginWidth - 1, Y);
        }
    }
    PaintCursor();
}

void TzvlValueBar::PaintCursor()
{
    TzvlCanvas* C = CanvasOf(this);
    const std::int32_t CY = PixelTrunc(BarHeight() * FValue + FMarginWidth);
    // The marker is centred on the value's row and starts one pixel left of the bar: width 80 and
    // margin 5 give X 4 and a width of 71. At value 0.5 in a height of 100, CY is 50 and a 10
    // pixel marker begins at 45.
    const TzvlRect R = MakeRect(FMarginWidth - 1, CY - FCursorHeight / 2, BarWidth() + 1, FCursorHeight);
    C->SetDrawColor(SelectedColor());
    C->FillRect(R);
    // The frame is drawn over the filled marker, and left out when there is no current style.
    if (TzvlStyle* S = CurrentStyle()) S->PaintSunkenFrame(C, R);
}
