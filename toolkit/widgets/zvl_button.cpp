/*
 * Lays out, paints and operates push buttons, both ordinary ones and sticky ones that belong to a
 * group. Mouse and key handlers turn input into Push and Release, which keep FDown, FPressed and
 * FTogglePending in step and call Click; Click sets the form's modal result and then runs the
 * command or OnClick. Buttons under one parent influence each other through the group index and
 * the default flag. Paint draws the face through the style, then the content at positions computed
 * by LayoutButtonContent. A click handler may free the button, so code after Click must not touch
 * members unchecked.
 */
#include "zvl_button.h"

#include "rtl_cast.h"
#include "zvl_clamp32.h"
#include "zvl_colors.h"
#include "zvl_eventrows.h"
#include "zvl_form.h"
#include "zvl_image.h"
#include "zvl_main_canvas.h"
#include "zvl_props.h"
#include "zvl_style.h"

#include <algorithm>

// The argument's value is not used; its type selects the overload. The static object is built on
// the first call, and the returned reference stays valid afterwards.
const zvl::TEnumInfo& EnumTypeInfo(TImageLayout)
{
    static const zvl::TEnumInfo Info("TImageLayout", {"ilImageLeft", "ilImageTop", "ilImageRight", "ilImageBottom"});
    return Info;
}

namespace zvl {

namespace {

// Both values are offsets from the left or top edge of the button.
struct TAxisPlace {
    std::int32_t Image;
    std::int32_t Text;
};

// One axis of the layout: Size is the button's extent along it, AtStart
// tells whether the image goes first (left or top).
TAxisPlace PlaceAlong(std::int32_t Size, std::int32_t ImageSize, std::int32_t TextSize, bool AtStart, std::int32_t M,
                      std::int32_t S)
{
    // A margin of -1 centres the content. Size 100, image 16 and text 40 with spacing -1 share the
    // rest in thirds, 44 / 3 = 14: image at 14, text at 46. Spacing 4 gives (100 - 4 - 56) / 2 =
    // 20: image at 20, text at 40. The outer distance never falls below 3.
    if (M == -1) {
        const std::int32_t C = S == -1 ? std::max((Size - ImageSize - TextSize) / 3, 3)
                                       : std::max((Size - S - ImageSize - TextSize) / 2, 3);
        if (AtStart) return {C, S == -1 ? Size - C - TextSize : C + ImageSize + S};
        return {Size - C - ImageSize, C};
    }
    if (AtStart) {
        // With a fixed margin the image sits at M + 3, and spacing -1 puts the text in the middle
        // of what remains. Size 100, image 16, text 40 and margin 3 give the image at 6, a gap of
        // 19 and the text at 41.
        const std::int32_t Gap = S == -1 ? std::max((Size - ImageSize - (M + 3) - TextSize) / 2, 0) : S;
        return {M + 3, ImageSize + M + 3 + Gap};
    }
    const std::int32_t ImagePos = Size - M - ImageSize - 3;
    if (S == -1) return {ImagePos, std::max((Size - M - ImageSize - TextSize) / 2, 3)};
    const std::int32_t TextPos = ImagePos - TextSize - S;
    // A text that would start at 2 or less is put at 3. With the image at 78, a text of 80 and
    // spacing 4 the result would be -6, so a long text runs under the image rather than off the
    // left edge.
    return {ImagePos, TextPos <= 2 ? 3 : TextPos};
}

} // namespace

// PlaceAlong handles the axis on which image and text follow each other; across it each is centred
// by itself. Content larger than the button gives negative offsets there.
TButtonContentLayout LayoutButtonContent(TImageLayout ALayout, std::int32_t W, std::int32_t H, std::int32_t TextW,
                                         std::int32_t TextH, bool AHasImage, std::int32_t ImageW, std::int32_t ImageH,
                                         std::int32_t AMargin, std::int32_t ASpacing)
{
    TButtonContentLayout L;
    const bool Horizontal = ALayout == ilImageLeft || ALayout == ilImageRight;
    // Without an image, margin and spacing have no effect, and L.Image keeps its initial value.
    if (!AHasImage) {
        L.Text = {(W - TextW) / 2, (H - TextH) / 2};
        return L;
    }
    if (Horizontal) {
        const TAxisPlace P = PlaceAlong(W, ImageW, TextW, ALayout == ilImageLeft, AMargin, ASpacing);
        L.Image = {P.Image, (H - ImageH) / 2};
        L.Text = {P.Text, (H - TextH) / 2};
    } else {
        const TAxisPlace P = PlaceAlong(H, ImageH, TextH, ALayout == ilImageTop, AMargin, ASpacing);
        L.Image = {(W - ImageW) / 2, P.Image};
        L.Text = {(W - TextW) / 2, P.Text};
    }
    return L;
}

} // namespace zvl

namespace {

bool IsActivationKey(TzvlKeyCode K) { return K == kcEnter || K == kcSpace || K == kcPadEnter; }

// Puts a palette entry back however the painting in between ends.
class TPaletteEntryGuard {
public:
    // The old colour is read in the initializer list, before the body overwrites the entry.
    TPaletteEntryGuard(TzvlColor AEntry, TzvlColor AValue) : FEntry(AEntry), FSaved(ResolveColor(AEntry))
    {
        AssignNamedColor(FEntry, ResolveColor(AValue));
    }
    ~TPaletteEntryGuard() { AssignNamedColor(FEntry, FSaved); }
    // Copying is ruled out because a second object would put the entry back a second time,
    // possibly over a newer value.
    TPaletteEntryGuard(const TPaletteEntryGuard&) = delete;
    TPaletteEntryGuard& operator=(const TPaletteEntryGuard&) = delete;

private:
    TzvlColor FEntry;
    TzvlColor FSaved;
};

} // namespace

TzvlBaseButton::TzvlBaseButton(TComponent* AOwner) : TzvlWidget(AOwner)
{
    InitSize(80, FFont.LineHeight() + 8);
    SetFocusable(true);
    // The parent's text colour is taken over once, at construction; without a parent the initial
    // colour stays.
    if (TzvlWidget* P = GetParent()) SetTextColor(P->TextColor());
    SetBackgroundColor(clButtonFace);
    SetIgnoreDoubleClick(true);
}

TzvlBaseButton::~TzvlBaseButton()
{
    // The registry owns the image; the font goes with its member.
    FImage = nullptr;
    FText.clear();
}

// Calls Fn for the other buttons among the parent's components, so groups and the default flag
// never reach across parents. Without a parent nothing happens.
template <class F>
void TzvlBaseButton::ForSiblings(F&& Fn)
{
    TzvlWidget* P = GetParent();
    if (!P) return;
    // By index: a repaint cannot change the list, but stay safe if it does.
    for (int I = 0; I < P->ComponentCount(); ++I)
        if (auto* B = dynamic_cast<TzvlBaseButton*>(P->Components(I)); B && B != this) Fn(B);
}

void TzvlBaseButton::SetText(const std::string& Value)
{
    // The comparison has to come before the assignment below, and the width has to be marked stale
    // before a redraw can ask for it.
    if (Value != FText) FCaptionWidth = -1;
    ChangeAndRedraw(FText, Value);
}

void TzvlBaseButton::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    FCaptionWidth = -1;
    Redraw();
}

// Measures on demand and keeps the result. A negative FCaptionWidth means stale, so each change of
// text or font must reset it to -1; an empty text counts as 0 without measuring.
std::int32_t TzvlBaseButton::CaptionWidth() const
{
    if (FCaptionWidth < 0) FCaptionWidth = FText.empty() ? 0 : FFont.TextWidth(FText);
    return FCaptionWidth;
}

// The lookup happens only here, so an image registered later under this name is not picked up
// until the name is set again. Without a registry the name is kept and the image is null.
void TzvlBaseButton::SetImageName(const std::string& Value)
{
    FImageName = Value;
    TzvlImages* R = ImageRegistry();
    FImage = R ? R->Find(Value) : nullptr;
    Redraw();
}

void TzvlBaseButton::SetShowImage(bool Value)
{
    if (FShowImage == Value) return;
    FShowImage = Value;
    if (FImage && Value) Redraw();
}

void TzvlBaseButton::SetImageLayout(TImageLayout Value) { ChangeAndRedraw(FImageLayout, Value); }

void TzvlBaseButton::SetImageMargin(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    FImageMargin = Value;
    Redraw();
}

void TzvlBaseButton::SetImageSpacing(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    FImageSpacing = Value;
    Redraw();
}

void TzvlBaseButton::SetAllowMultiLineText(bool Value) { ChangeAndRedraw(FAllowMultiLineText, Value); }

// Changes this button alone: it neither clicks nor raises the rest of the group, which is Push's
// work.
void TzvlBaseButton::SetDown(bool Value)
{
    if (FDown == Value) return;
    FDown = Value;
    if (FGroupIndex > 0) Redraw();
}

void TzvlBaseButton::SetDefault(bool Value)
{
    if (FDefault == Value) return;
    FDefault = Value;
    // Siblings are only ever set to false, and that path does not visit siblings again, so the
    // calls cannot go round in circles.
    if (Value) ForSiblings([](TzvlBaseButton* B) { B->SetDefault(false); });
    Redraw();
}

void TzvlBaseButton::SetFlat(bool Value)
{
    if (FFlat == Value) return;
    FFlat = Value;
    // A flat button gives up being the default. CurrentLook leaves blDefault out as well while
    // FFlat is set, which covers a later SetDefault.
    if (Value) FDefault = false;
}

void TzvlBaseButton::Push()
{
    // Must be worked out before FDown is set below. It is true only when a grouped button goes
    // from up to down, and it tells Release that this same press must not raise the button again.
    FTogglePending = !FDown && FGroupIndex > 0;
    const std::int32_t Group = FGroupIndex;
    // Pressing B while A of the same group is down raises A without a click on A. The index is
    // captured by value, so the comparison does not depend on this button's field.
    ForSiblings([Group](TzvlBaseButton* B) {
        if (B->GroupIndex() == Group) B->SetDown(false);
    });
    FDown = true;
    FPressed = true;
    Redraw();
    // A sticky button fires as it goes down.
    if (FTogglePending) Click();
}

void TzvlBaseButton::Release(std::int32_t X, std::int32_t Y)
{
    // An ordinary button comes up if it is still down from a press. A grouped one comes up only if
    // it was already down before this press and FAllowAllUp is set; otherwise it stays down and
    // nothing is clicked.
    const bool ComesUp = FDown && (FGroupIndex == 0 ? FPressed : !FTogglePending && FAllowAllUp);
    // Our own state is settled before anything else may run: the pending
    // messages below and the click handler can reach this button again or
    // free it.
    FTogglePending = false;
    FPressed = false;
    if (!ComesUp) return;
    FDown = false;
    Redraw();
    // Decided before messages are processed, since these may change the size or the pending flag.
    // The release must fall within the button, edges included.
    const bool Clicks = X >= 0 && Y >= 0 && X <= Width() && Y <= Height() && ClickPending();
    TComponentRef<TzvlBaseButton> Self(this);
    // The raised face reaches the screen before the handler runs.
    zvlApplication()->ProcessMessages();
    if (Self && Clicks) Click();
}

// Does nothing on a disabled button. A command takes precedence: OnClick runs only when FCommand
// is empty.
void TzvlBaseButton::Click()
{
    if (!Enabled()) return;
    // Only an ordinary button is raised here; a grouped one has to keep its down state through its
    // own click.
    if (FGroupIndex == 0) {
        FDown = false;
        FPressed = false;
    }
    // Set before the handler runs, so the handler can still replace the result.
    if (TzvlForm* F = FindParentForm(this)) F->SetModalResult(FModalResult);
    // Copies: the handler may free this button, and with it the originals.
    if (TCommandRef C = FCommand) {
        C->Execute();
    } else if (TNotifyEvent H = OnClick) {
        H(this);
    }
}

void TzvlBaseButton::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (!IsActivationKey(AKey)) {
        Base::ProcessKeyPress(AKey, AShift, Consumed);
        return;
    }
    Consumed = true;
    // Release clicks only while a click is pending, so the keyboard path has to set this itself;
    // ProcessKeyRelease clears it.
    SetClickPending(true);
    Push();
}

void TzvlBaseButton::ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (!IsActivationKey(AKey)) {
        Base::ProcessKeyRelease(AKey, AShift, Consumed);
        return;
    }
    Consumed = true;
    TComponentRef<TzvlBaseButton> Self(this);
    // Stands in for a pointer position inside the button, so that the bounds test in Release
    // passes. The handler may free the button, hence the check of Self afterwards.
    Release(1, 1);
    if (Self) SetClickPending(false);
}

void TzvlBaseButton::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (IsDesigning()) return;
    // Paired with UngrabPointer in ProcessLeftMouseUp. Push comes last because a grouped button
    // clicks within it and may be freed.
    GrabPointer();
    Push();
}

void TzvlBaseButton::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState)
{
    // Not the widget's own handling: OnClick comes from Click alone.
    if (IsDesigning()) return;
    // The pointer is let go before Release, which may run the click handler and free this button.
    UngrabPointer();
    Release(X, Y);
}

// Redraws only where hovering can change the look: on an enabled button that is flat or whose
// style tracks the pointer.
void TzvlBaseButton::HoverRedraw()
{
    TzvlStyle* S = CurrentStyle();
    if (Enabled() && (FFlat || (S && S->ButtonsTrackHover()))) Redraw();
}

void TzvlBaseButton::ProcessMouseEnter()
{
    Base::ProcessMouseEnter();
    if (IsDesigning()) return;
    if (Enabled()) FHoverState = 1;
    // FPressed outlives the pointer leaving, while ProcessMouseExit clears only FDown. Coming back
    // with the press still open therefore lowers the button again, and a release then clicks.
    if (FPressed && FGroupIndex == 0) {
        FDown = true;
        Redraw();
    } else {
        HoverRedraw();
    }
}

void TzvlBaseButton::ProcessMouseExit()
{
    Base::ProcessMouseExit();
    if (IsDesigning()) return;
    if (Enabled()) FHoverState = 0;
    // Shown up while the pointer is away, so that a release outside does not click.
    if (FDown && FGroupIndex == 0) {
        FDown = false;
        Redraw();
    } else {
        HoverRedraw();
    }
}

// Turns the current state into flags for the style. Designing ignores the pointer; at run time a
// flat button is either hot or flat, and a normal one turns hot only while it is up and the style
// tracks hovering.
TzvlButtonLook TzvlBaseButton::CurrentLook() const
{
    TzvlButtonLook L;
    if (FDown) L.Include(blPressed);
    if (Focused() && !FEmbedded) L.Include(blFocused);
    if (FEmbedded) L.Include(blEmbedded);
    if (!Enabled()) L.Include(blGrey);
    TzvlStyle* S = CurrentStyle();
    if (IsDesigning()) {
        if (FFlat) L.Include(blHot);
    } else if (FFlat) {
        L.Include(FHoverState == 1 ? blHot : blFlat);
    } else if (!FDown && S && S->ButtonsTrackHover() && FHoverState == 1) {
        L.Include(blHot);
    }
    if (FDefault && !FFlat) L.Include(blDefault);
    return L;
}

void TzvlBaseButton::Paint()
{
    auto* C = zvl::FastCast<TzvlCanvas>(GetCanvas());
    TzvlStyle* S = CurrentStyle();
    if (!C || !S) return;
    C->ResetClip();
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    const TRect Insets = S->ButtonFaceInsets();
    if (BackgroundColor() != clButtonFace) {
        // The style is given no colour of its own, so the palette entry is swapped for the time of
        // this call. The narrow scope matters: focus frame and caption below are painted with the
        // entry restored.
        TPaletteEntryGuard Face(clButtonFace, BackgroundColor());
        S->PaintButton(C, R, CurrentLook());
    } else {
        S->PaintButton(C, R, CurrentLook());
    }
    if (Focused() && !FEmbedded) {
        // R also becomes the clip for the content, so a focused button cannot draw its caption
        // over the focus frame. The left and top insets are used for both sides: width 80 with a
        // left inset of 3 leaves 74.
        R = MakeRect(Insets.Left, Insets.Top, Width() - 2 * Insets.Left, Height() - 2 * Insets.Top);
        S->PaintFocusFrame(C, R);
    }
    C->SetFontColor(TextColor());
    C->SetDrawColor(clText1);
    C->ClipTo(R);
    C->SelectFont(FFont.Font());
    PaintContent(C);
}

void TzvlBaseButton::PaintContent(TzvlCanvas* C)
{
    TzvlStyle* S = CurrentStyle();
    // Moves image and text together while the button is down, so the content follows the pressed
    // face.
    const TPoint Offset = FDown ? S->PressedOffset() : TPoint{};
    const bool HasImage = FShowImage && FImage;
    const std::int32_t TextW = CaptionWidth();
    const std::int32_t TextH = FText.empty() ? 0 : FFont.LineHeight();
    const std::int32_t ImageW = FImage ? FImage->Width() : 0;
    const std::int32_t ImageH = FImage ? FImage->Height() : 0;
    const zvl::TButtonContentLayout L = zvl::LayoutButtonContent(FImageLayout, Width(), Height(), TextW, TextH, HasImage,
                                                                ImageW, ImageH, FImageMargin, FImageSpacing);
    if (HasImage) {
        const std::int32_t X = L.Image.X + Offset.X, Y = L.Image.Y + Offset.Y;
        if (Enabled()) {
            C->PutImage(X, Y, FImage);
        } else {
            // The grey copy is made for this one painting and freed here, unlike FImage, which
            // belongs to the registry.
            TzvlImage* Grey = FImage->GreyedCopy();
            C->PutImage(X, Y, Grey);
            Free(Grey);
        }
    }
    // Multi-line text is supported only with the image on the left; the other layouts draw a
    // single caption at the computed position.
    if (!(FAllowMultiLineText && FImageLayout == ilImageLeft)) {
        S->PaintCaption(C, L.Text.X + Offset.X, L.Text.Y + Offset.Y, FText, Enabled());
        return;
    }
    const TRect Insets = S->ButtonFaceInsets();
    TzvlRect Box = MakeRect(Insets.Left, Insets.Top, Width() - 2 * Insets.Left, Height() - 2 * Insets.Top);
    if (HasImage) {
        // Moves the text box past the image and narrows it equally, so its right edge stays put.
        // Automatic spacing of -1 counts as 0 here: image 16 and margin 3 give a shift of 19.
        const std::int32_t Shift = ImageW + FImageMargin + (FImageSpacing > 0 ? FImageSpacing : 0);
        Box.Left += Shift;
        Box.Width -= Shift;
    }
    if (FDown) {
        Box.Left += Offset.X;
        Box.Top += Offset.Y;
    }
    TzvlTextLayout Layout{txoHCenter, txoVCenter};
    if (!Enabled()) Layout.Include(txoGrey);
    C->PaintText(Box, FText, Layout, 2);
}

// The table is built on the first call and shared from then on. Defaults repeat values set
// elsewhere, such as clButtonFace for BackgroundColor in the constructor, so a change there has to
// be made here too. ShowHint has no fixed default and asks ShowHintStored instead.
const zvl::TClassInfo& TzvlButton::StaticClassInfo()
{
    using T = TzvlButton;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlButton", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("AllowAllUp", &T::AllowAllUp, &T::SetAllowAllUp).Default(false);
        P.Boolean("AllowDown", &T::AllowDown, &T::SetAllowDown);
        P.Boolean("AllowMultiLineText", &T::AllowMultiLineText, &T::SetAllowMultiLineText).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clButtonFace);
        P.Boolean("Default", &T::Default, &T::SetDefault).Default(false);
        P.Boolean("Down", &T::Down, &T::SetDown).Default(false);
        P.Boolean("Embedded", &T::Embedded, &T::SetEmbedded).Default(false);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Boolean("Flat", &T::Flat, &T::SetFlat).Default(false);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.Integer("GroupIndex", "LongInt", &T::GroupIndex, &T::SetGroupIndex).Default(0);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Enum("ImageLayout", &T::ImageLayout, &T::SetImageLayout).Default(ilImageLeft);
        P.Integer("ImageMargin", "LongInt", &T::ImageMargin, &T::SetImageMargin).Default(3);
        P.String("ImageName", "AnsiString", &T::ImageName, &T::SetImageName);
        P.Integer("ImageSpacing", "LongInt", &T::ImageSpacing, &T::SetImageSpacing).Default(-1);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        P.Integer("MaxHeight", "LongInt", &T::MaxHeight, &T::SetMaxHeight).Default(0);
        P.Integer("MaxWidth", "LongInt", &T::MaxWidth, &T::SetMaxWidth).Default(0);
        P.Integer("MinHeight", "LongInt", &T::MinHeight, &T::SetMinHeight);
        P.Integer("MinWidth", "LongInt", &T::MinWidth, &T::SetMinWidth);
        P.Enum("ModalResult", &T::ModalResult, &T::SetModalResult).Default(mrNone);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Boolean("ShowImage", &T::ShowImage, &T::SetShowImage).Default(true);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        P.Event("OnClick", "TNotifyEvent", &T::OnClick);
        zvl::PublishDragEvents(P);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
        zvl::PublishMouseEvents(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

TzvlButton* CreateButton(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, const std::string& AText,
                         TNotifyEvent AOnClick, const std::string& AImageName)
{
    auto* B = New<TzvlButton>(AOwner);
    B->SetText(AText);
    // Only position and width come from the caller; the height stays as the constructor derived it
    // from the font's line height plus 8.
    B->SetPosition(X, Y, W, B->Height());
    B->OnClick = std::move(AOnClick);
    B->SetImageName(AImageName);
    // Comes last, once position, text and image are all set.
    B->ApplyGeometry();
    return B;
}
