/*
 * Draws one text in a rectangle and, when asked, fits the rectangle to the text. The setters for
 * text, font, wrapping, sizing and alignment store their value and end in ResizeLabel, which
 * adjusts the size, applies the geometry and asks for a repaint. Paint then turns the stored
 * settings into layout options and records the height of what it drew. CreateLabel runs the same
 * setters in a fixed order to make a finished label.
 */
#include "zvl_label.h"

#include "zvl_colors.h"
#include "zvl_eventrows.h"
#include "zvl_main_canvas.h"
#include "zvl_props.h"

#include <algorithm>

TzvlCustomLabel::TzvlCustomLabel(TComponent* AOwner) : TzvlWidget(AOwner)
{
    // FFont is a member with its own initialiser, so it already has a line height here.
    InitSize(80, FFont.LineHeight());
    // A label made inside a parent starts in the parent's colours; without a parent it keeps the
    // widget's own.
    if (TzvlWidget* P = GetParent()) {
        SetTextColor(P->TextColor());
        SetBackgroundColor(P->BackgroundColor());
    }
}

TzvlCustomLabel::~TzvlCustomLabel() { FText.clear(); }

void TzvlCustomLabel::SetText(const std::string& Value)
{
    if (FText == Value) return;
    FText = Value;
    ResizeLabel();
}

void TzvlCustomLabel::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    ResizeLabel();
}

void TzvlCustomLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    ResizeLabel();
}

void TzvlCustomLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    ResizeLabel();
}

void TzvlCustomLabel::SetLayout(TLayout Value)
{
    if (FLayout == Value) return;
    FLayout = Value;
    ResizeLabel();
}

void TzvlCustomLabel::SetWrapText(bool Value)
{
    if (FWrapText == Value) return;
    FWrapText = Value;
    ResizeLabel();
}

void TzvlCustomLabel::ResizeLabel()
{
    // Wrapped text needs its width as a given, so sizing from the text applies only to unwrapped
    // labels.
    if (FAutoSize && !FWrapText) {
        SetWidth(FFont.TextWidth(FText));
        SetHeight(FFont.LineHeight());
    }
    ApplyGeometry();
    Redraw();
}

void TzvlCustomLabel::Paint()
{
    Base::Paint();
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    // Reached with no canvas or one of another kind. Nothing is drawn and FTextHeight keeps its
    // last value.
    if (!C) return;
    C->ResetClip();
    C->FillWindow(BackgroundColor());
    C->SelectFont(FFont.Font());
    C->SetFontColor(Enabled() ? TextColor() : clShadow1);
    TzvlTextLayout L;
    if (!Enabled()) L.Include(txoGrey);
    if (FWrapText) L.Include(txoWrap);
    // One horizontal and one vertical option go in, with left and top as the fallbacks: taCenter
    // with tlBottom gives txoHCenter and txoBottom.
    L.Include(FAlignment == taRightJustify ? txoRight : FAlignment == taCenter ? txoHCenter : txoLeft);
    L.Include(FLayout == tlBottom ? txoBottom : FLayout == tlCenter ? txoVCenter : txoTop);
    // The only place that sets FTextHeight, so TextHeight is 0 before the first paint and still
    // describes the old text between a change and its repaint.
    FTextHeight = C->PaintText(0, 0, Width(), Height(), FText, L, FLineSpace);
}

const zvl::TClassInfo& TzvlLabel::StaticClassInfo()
{
    using T = TzvlLabel;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlLabel", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Enum("Alignment", &T::Alignment, &T::SetAlignment).Default(taLeftJustify);
        P.Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Enum("Layout", &T::Layout, &T::SetLayout).Default(tlTop);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        P.Integer("LineSpace", "LongInt", &T::LineSpace, &T::SetLineSpace).Default(2);
        P.Integer("MaxHeight", "LongInt", &T::MaxHeight, &T::SetMaxHeight).Default(0);
        P.Integer("MaxWidth", "LongInt", &T::MaxWidth, &T::SetMaxWidth).Default(0);
        P.Integer("MinHeight", "LongInt", &T::MinHeight, &T::SetMinHeight);
        P.Integer("MinWidth", "LongInt", &T::MinWidth, &T::SetMinWidth);
        P.Object("Parent", "TzvlWidget", &T::GetParent, &T::SetParent);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        P.Boolean("WrapText", &T::WrapText, &T::SetWrapText).Default(false);
        P.Event("OnClick", "TNotifyEvent", &T::OnClick);
        zvl::PublishDragEvents(P);
        P.Event("OnDoubleClick", "TMouseButtonEvent", &T::OnDoubleClick);
        zvl::PublishMouseEventsByName(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

TzvlLabel* CreateLabel(TComponent* AOwner, std::int32_t X, std::int32_t Y, const std::string& AText, std::int32_t W,
                       std::int32_t H, TAlignment AAlignment, TLayout ALayout, std::int32_t ALineSpace)
{
    auto* L = New<TzvlLabel>(AOwner);
    L->SetLeft(X);
    L->SetTop(Y);
    L->SetText(AText);
    // Storing the line space does not trigger a repaint by itself; the next paint picks it up.
    L->SetLineSpace(ALineSpace);
    // With a line height of 16, an H of 0 becomes 16 and an H of 40 stays 40. Without a font H
    // alone counts, but never below 0.
    L->SetHeight(std::max(H, L->Font() ? L->Font()->GetLineHeight() : 0));
    L->SetAlignment(AAlignment);
    L->SetLayout(ALayout);
    if (W == 0) {
        L->SetWidth(L->Font() ? L->Font()->MeasureText(AText) : 0);
        // Switching AutoSize on runs ResizeLabel, which takes both width and height from the text
        // and font. H therefore decides the height only when W is not 0. AutoSize stays on, so
        // later texts resize the label too.
        L->SetAutoSize(true);
    } else {
        L->SetWidth(W);
    }
    return L;
}
