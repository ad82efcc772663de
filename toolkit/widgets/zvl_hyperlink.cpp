/*
 * Built on the custom label, this link swaps its look while the pointer is inside and can start a
 * browser when pressed. The constructor lays a plain and a bold font over the base label's
 * defaults. Entering saves the current colour and font before applying the hot-track pair, and
 * leaving restores what was saved, so exit relies on a preceding entry. A left press goes through
 * the base label first and reaches OpenURL only while OnClick is empty.
 */
#include "zvl_hyperlink.h"

#include "zvl_base_font.h"
#include "zvl_props.h"
#include "zvl_utils.h"

TzvlHyperlink::TzvlHyperlink(TComponent* AOwner) : TzvlCustomLabel(AOwner)
{
    SetWidth(120);
    // Must follow the base constructor, which has just copied the parent's text colour into the
    // label.
    SetTextColor(clLinkText);
    SetText("Zorvel website");
    // Written straight to the field: this font is not in use yet, so nothing needs measuring or
    // repainting.
    FHotTrackFont = std::string(BaseSansFont) + "-8:antialias=true:underline:bold";
    SetFontDesc(std::string(BaseSansFont) + "-8:antialias=true:underline");
}

void TzvlHyperlink::OpenURL()
{
    if (FURL.empty() || FURL[0] == '-') return;
    LaunchBrowser(FURL);
}

void TzvlHyperlink::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessLeftMouseDown(X, Y, AShift);
    // With OnClick set, the click reaches it through the widget's release.
    if (!OnClick) OpenURL();
}

void TzvlHyperlink::ProcessMouseEnter()
{
    Base::ProcessMouseEnter();
    // Taken afresh on each entry, so colours and fonts set by the program earlier come back. One
    // set while the pointer is inside lasts only until it leaves.
    FSavedTextColor = TextColor();
    FSavedFontDesc = FontDesc();
    SetTextColor(FHotTrackColor);
    // With AutoSize on and wrapping off this also resizes the label, because the bold text is
    // measured anew.
    SetFontDesc(FHotTrackFont);
    SetCursor(curHand);
}

void TzvlHyperlink::ProcessMouseExit()
{
    Base::ProcessMouseExit();
    SetTextColor(FSavedTextColor);
    SetCursor(curDefault);
    SetFontDesc(FSavedFontDesc);
}

const zvl::TClassInfo& TzvlHyperlink::StaticClassInfo()
{
    using T = TzvlHyperlink;
    // Built on the first call and kept for the rest of the run; later calls return the same
    // object.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlHyperlink", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Enum("Alignment", &T::Alignment, &T::SetAlignment).Default(taLeftJustify);
        P.Boolean("Autosize", &T::AutoSize, &T::SetAutoSize).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Color("HotTrackColor", &T::HotTrackColor, &T::SetHotTrackColor).Default(clLinkText);
        P.String("HotTrackFont", "AnsiString", &T::HotTrackFont, &T::SetHotTrackFont);
        P.Enum("Layout", &T::Layout, &T::SetLayout).Default(tlTop);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        P.Object("Parent", "TzvlWidget", &T::GetParent, &T::SetParent);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clLinkText);
        P.String("URL", "AnsiString", &T::URL, &T::SetURL);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        P.Boolean("WrapText", &T::WrapText, &T::SetWrapText).Default(false);
        P.Event("OnClick", "TNotifyEvent", &T::OnClick);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
