/*
 * Draws a progress bar and keeps its range consistent. The range setters adjust Min, Max and
 * Position together, so that Min stays below Max and Position stays between them, and then ask for
 * a redraw. Paint turns these values into pixels through FillWidth and Percent, so the fill and
 * the caption come from the same rounded percentage.
 */
#include "zvl_progressbar.h"

#include "rtl_sysutils.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <limits>

using namespace zvl;

void zvl::PaintGaugeFill(TzvlCanvasBase* C, TzvlRect R, TzvlGradientAxis AAxis)
{
    C->SetDrawColor(GaugeLightColor);
    C->Line(R.Left, R.BottomEdge(), R.Left, R.Top);
    C->Line(R.Left, R.Top, R.RightEdge(), R.Top);
    C->SetDrawColor(GaugeDarkColor);
    C->Line(R.RightEdge(), R.Top, R.RightEdge(), R.BottomEdge());
    C->Line(R.RightEdge(), R.BottomEdge(), R.Left, R.BottomEdge());
    // The edges take the outermost pixels, so the gradient gets the rectangle inside them. R is
    // passed by value, which leaves the caller's rectangle as it was.
    GrowRect(R, -1, -1);
    C->FillGradient(R, GaugeFillColor, GaugeFillColor2, AAxis);
}

TzvlCustomProgressBar::TzvlCustomProgressBar(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetFocusable(false);
    SetWidth(150);
    SetHeight(22);
    SetBackgroundColor(GaugeBackgroundColor);
    if (TzvlWidget* P = GetParent()) SetTextColor(P->TextColor());
}

const zvl::TClassInfo& TzvlProgressBar::StaticClassInfo()
{
    using T = TzvlProgressBar;
    // Built once, on the first call, and shared by later ones. The defaults for Max, Min,
    // Position, ShowCaption and BackgroundColor repeat what the field initialisers and the
    // constructor set, so change both together.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlProgressBar", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(GaugeBackgroundColor);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Boolean("ShowCaption", &T::ShowCaption, &T::SetShowCaption).Default(false);
        P.Integer("Max", "LongInt", &T::Max, &T::SetMax).Default(100);
        P.Integer("Min", "LongInt", &T::Min, &T::SetMin).Default(0);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        // SetPosition shares its name with the base class's versions, so a lambda picks the one
        // that takes a single value.
        P.Integer("Position", "LongInt", &T::Position, [](T& B, std::int32_t V) { B.SetPosition(V); }).Default(0);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("Step", "LongInt", &T::Step, &T::SetStep);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

void TzvlCustomProgressBar::SetMax(std::int32_t AValue)
{
    if (AValue == FMax) return;
    // Min must fit one below.
    AValue = std::max(AValue, std::numeric_limits<std::int32_t>::min() + 1);
    // With Min 0, Max 100 and Position 30, SetMax(-5) gives Min -6, Position -5 and Max -5.
    if (AValue <= FMin) FMin = AValue - 1;
    if (FPosition > AValue) FPosition = AValue;
    FMax = AValue;
    Redraw();
}

void TzvlCustomProgressBar::SetMin(std::int32_t AValue)
{
    if (AValue == FMin) return;
    AValue = std::min(AValue, std::numeric_limits<std::int32_t>::max() - 1);
    // Position follows Min upwards. With Max 100, SetMin(150) gives Position 150 and Max 151.
    if (FPosition < AValue) FPosition = AValue;
    if (AValue >= FMax) FMax = AValue + 1;
    FMin = AValue;
    Redraw();
}

void TzvlCustomProgressBar::SetPosition(std::int32_t AValue)
{
    if (AValue == FPosition) return;
    FPosition = std::clamp(AValue, FMin, FMax);
    Redraw();
}

void TzvlCustomProgressBar::SetShowCaption(bool AValue) { ChangeAndRedraw(FShowCaption, AValue); }

void TzvlCustomProgressBar::SetStep(std::int32_t AValue)
{
    if (AValue > 0) FStep = AValue;
}

TzvlFont* TzvlCustomProgressBar::Font() const
{
    TzvlStyle* S = CurrentStyle();
    return S ? S->NormalFont() : nullptr;
}

std::int32_t TzvlCustomProgressBar::Percent() const
{
    // The subtractions are done in double because a range such as the full 32-bit span would
    // overflow an integer. Min 0, Max 200 and Position 50 give 50 * 0.5 = 25.
    return static_cast<std::int32_t>(Round((double(FPosition) - FMin) * (100.0 / (double(FMax) - FMin))));
}

std::int32_t TzvlCustomProgressBar::FillWidth() const
{
    // Starts from the rounded percentage, so the fill grows in whole per cent steps: at width 150
    // and 50% it is 148 * 50 / 100 = 74 pixels.
    return static_cast<std::int32_t>(Round((double(Width()) - 2) * Percent() / 100));
}

std::string TzvlCustomProgressBar::CaptionText() const { return IntToStr(Percent()) + "%"; }

void TzvlCustomProgressBar::Paint()
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    C->ResetClip();
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    C->SetDrawColor(BackgroundColor());
    C->FillRect(R);
    C->SetDrawColor(GaugeFrameColor);
    C->SetPen(1, lsSolid);
    C->FrameRect(R);
    GrowRect(R, -1, -1);
    // FillWidth already leaves out the frame's two pixels, so it replaces the inner width
    // directly.
    R.Width = FillWidth();
    // The fill starts at Min: any position above it shows its share, and a
    // share that rounds to no pixel shows nothing.
    if (FPosition > FMin && R.Width > 0) PaintGaugeFill(C, R, gaVertical);
    if (FShowCaption) {
        const std::string Text = CaptionText();
        TzvlFont* F = Font();
        C->SetFontColor(TextColor());
        C->SelectFont(F);
        // Without a style there is no font; both measures are then 0 and the text starts at the
        // bar's centre.
        const std::int32_t TW = F ? F->MeasureText(Text) : 0;
        const std::int32_t TH = F ? F->GetLineHeight() : 0;
        C->TextOut((Width() - TW) / 2, (Height() - TH) / 2, Text);
    }
}
