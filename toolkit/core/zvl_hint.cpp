/*
 * Draws the tooltip and runs it from showing to hiding. The constructor wires the events: a
 * showing resets the timer, and the timer or a click ends in AutoHide, whose Hide takes the shadow
 * along through OnHide. The shadow is a separate form, placed anew from the hint's bounds at each
 * ShowTree. Painting puts down the frame first and then the text inside it.
 */
#include "zvl_hint.h"

#include "zvl_main_canvas.h"

#include "zvl_base_canvas.h"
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
    // OnShow and OnHide are also published, so a handler assigned later replaces the one set here,
    // and with it the timer reset or the hiding of the shadow.
    OnHide = [this](TObject*) {
        if (FShadow) FShadow->Hide();
    };
}

void TzvlHintWindow::BeforeDestruction()
{
    Base::BeforeDestruction();
    // The shadow was made without an owner, so the hint has to free it itself.
    Free(FShadow.Get());
    FreeAndNil(FTimer);
    FreeAndNil(FFont);
}

void TzvlHintWindow::SetText(const std::string& Value) { ChangeAndRedraw(FText, Value); }

TzvlFont* TzvlHintWindow::Font() const
{
    // FFontTried remembers a failed attempt, so measuring and painting without a font do not try
    // to open it again each time. SetFontDesc clears it to allow a new attempt.
    if (!FFont && !FFontTried) {
        FFontTried = true;
        FFont = zvl::AcquireFont(FFontDesc);
    }
    return FFont;
}

std::string TzvlHintWindow::FontDesc() const { return FFontDesc; }

void TzvlHintWindow::SetFontDesc(const std::string& Value)
{
    FFontDesc = Value;
    FreeAndNil(FFont);
    FFontTried = false;
    Redraw();
}

void TzvlHintWindow::SetAutoHideTime(std::int32_t Value)
{
    FAutoHideTime = Value;
    FTimer->SetInterval(Value);
}

std::int32_t TzvlHintWindow::TextWidth(const std::string& AText) const
{
    const TzvlFont* F = Font();
    // The fallback counts characters, not bytes: a five-letter word takes 35 pixels even when some
    // letters need two bytes in UTF-8.
    return F ? F->MeasureText(AText) : 7 * Utf8CharCount(AText);
}

std::int32_t TzvlHintWindow::LineHeight() const
{
    const TzvlFont* F = Font();
    return F ? F->GetLineHeight() : 16;
}

void TzvlHintWindow::AutoHide()
{
    FTimer->SetEnabled(false);
    Hide();
}

void TzvlHintWindow::ShowTree()
{
    if (FShadowWidth > 0 && FShadow) {
        // With a shadow width of 4, a hint at (100, 200) gets a shadow of its own size at (104,
        // 204), leaving a strip of 4 pixels at the right and bottom. The shadow is shown before
        // the hint, which is to lie over it.
        FShadow->SetPosition(Left() + FShadowWidth, Top() + FShadowWidth, Width(), Height());
        FShadow->Show();
    }
    Base::ShowTree();
}

void TzvlHintWindow::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->ResetClip();
    C->SelectFont(Font());
    PaintBorder();
    // Set only after the frame is drawn, since the frame lies outside this area.
    if (FBorder > 0) C->ClipTo(MakeRect(FBorder, FBorder, Width() - 2 * FBorder, Height() - 2 * FBorder));
    PaintHintText();
}

void TzvlHintWindow::PaintBorder()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C || FBorder <= 0) return;
    C->SetDrawColor(0xFF000000);
    // Each pass draws a frame one pixel further in, so both sides together cost two pixels: at
    // width 100 the second frame starts at 1 and is 98 wide.
    for (std::int32_t I = 0; I < FBorder; ++I) C->FrameRect(I, I, Width() - 2 * I, Height() - 2 * I);
}

void TzvlHintWindow::PaintHintText()
{
    // Computed again at each painting, because the window is resized for its text after
    // construction.
    FTextRect.Init(FBorder, FBorder, Width() - 2 * FBorder, Height() - 2 * FBorder);
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    C->SetFontColor(TextColor());
    C->PaintText(FTextRect, FText, TzvlTextLayout{txoHCenter, txoVCenter, txoWrap}, 2);
}

const zvl::TClassInfo& TzvlHintWindow::StaticClassInfo()
{
    using T = TzvlHintWindow;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlHintWindow", [](auto& P) {
        zvl::PublishHelpProperties(P);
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
