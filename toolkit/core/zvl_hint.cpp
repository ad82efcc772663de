#include "zvl_hint.h"

#include "zvl_utf8.h"

TzvlHintShadow::TzvlHintShadow(TComponent* AOwner) : TzvlForm(AOwner)
{
    SetName("F_Shadow");
    SetWindowPosition(wpUser);
    SetWindowKind(wkPopup);
    SetSizeable(false);
    SetBackgroundColor(0xFF808080);
}

TzvlHintWindow::TzvlHintWindow(TComponent* AOwner) : TzvlBaseForm(AOwner, wkPopup)
{
    SetName("F_Hint");
    SetWindowPosition(wpUser);
    SetSizeable(false);
    SetBackgroundColor(clHintBackground);
    FTextRect.Init(FBorder, FBorder, Width() - 2 * FBorder, Height() - 2 * FBorder);
    FTimer = New<TzvlTimer>(FAutoHideTime);
    FTimer->OnTimer = [this](TObject*) { AutoHide(); };
    FShadow = New<TzvlHintShadow>(nullptr);
    OnClick = [this](TObject*) { AutoHide(); };
    // Every showing gets the full wait, also when the hint was hidden by
    // the application before its timer ran out.
    OnShow = [this](TObject*) { FTimer->ResetTimer(); };
    OnHide = [this](TObject*) {
        if (FShadow) FShadow->Hide();
    };
}

void TzvlHintWindow::BeforeDestruction()
{
    Base::BeforeDestruction();
    Free(FShadow.Get());
    Free(FTimer);
    FTimer = nullptr;
}

void TzvlHintWindow::SetText(const std::string& Value)
{
    if (FText == Value) return;
    FText = Value;
    Redraw();
}

void TzvlHintWindow::SetFontDesc(const std::string& Value)
{
    // FIXME: free the font and acquire the one of the new description once
    // the font unit lands.
    FFontDesc = Value;
}

void TzvlHintWindow::SetAutoHideTime(std::int32_t Value)
{
    FAutoHideTime = Value;
    FTimer->SetInterval(Value);
}

// FIXME: measured with the hint's font once the font unit lands; until then
// an average cell of 7 x 16 pixels.
std::int32_t TzvlHintWindow::TextWidth(const std::string& AText) const
{
    return 7 * Utf8CharCount(AText);
}

std::int32_t TzvlHintWindow::LineHeight() const { return 16; }

void TzvlHintWindow::AutoHide()
{
    FTimer->SetEnabled(false);
    Hide();
}

void TzvlHintWindow::ShowTree()
{
    if (FShadowWidth > 0 && FShadow) {
        FShadow->SetPosition(Left() + FShadowWidth, Top() + FShadowWidth, Width(), Height());
        FShadow->Show();
    }
    Base::ShowTree();
}

void TzvlHintWindow::Paint()
{
    Base::Paint();
    // FIXME: reset the clipping and select the font; clip to the inside of
    // the frame when there is one (once the canvas lands).
    PaintBorder();
    PaintHintText();
}

void TzvlHintWindow::PaintBorder()
{
    // FIXME: FBorder nested one-pixel outlines in opaque black ($FF000000),
    // outline i at (i, i) of (Width - 2i) x (Height - 2i), once the canvas lands.
}

void TzvlHintWindow::PaintHintText()
{
    FTextRect.Init(FBorder, FBorder, Width() - 2 * FBorder, Height() - 2 * FBorder);
    // FIXME: the text in TextColor, centred both ways and wrapped, line
    // spacing 2, through PaintText once the canvas lands.
}

const zvl::TClassInfo& TzvlHintWindow::StaticClassInfo()
{
    using T = TzvlHintWindow;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlHintWindow", [](auto& P) {
        P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor);
        P.Event("OnClose", "TFormCloseEvent", &T::OnClose);
        P.Event("OnCreate", "TNotifyEvent", &T::OnCreate);
        P.Event("OnDestroy", "TNotifyEvent", &T::OnDestroy);
        P.Event("OnHide", "TNotifyEvent", &T::OnHide);
        P.Event("OnPaint", "TPaintEvent", &T::OnPaint);
        P.Event("OnResize", "TNotifyEvent", &T::OnResize);
        P.Event("OnShow", "TNotifyEvent", &T::OnShow);
    });
    return Info;
}
