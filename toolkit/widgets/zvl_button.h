// zvl_button: the push button. One class does it all: a plain button that
// clicks on release inside, a sticky button (GroupIndex > 0) that clicks as
// it goes down and is exclusive among its parent's buttons of that group,
// and a default-look button. The face comes from the current style; the
// button lays out an optional image and its caption on it.
#pragma once

#include "zvl_command_intf.h"
#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <string>

class TzvlCanvas;
class TzvlImage;

enum TImageLayout { ilImageLeft, ilImageTop, ilImageRight, ilImageBottom };
const zvl::TEnumInfo& EnumTypeInfo(TImageLayout);

namespace zvl {

struct TButtonContentLayout {
    TPoint Image;
    TPoint Text;
};

// Where image and caption go on a W x H button. TextW and TextH are 0 for an
// empty caption; without an image (AHasImage false) the image sits at (0, 0)
// and the caption is centred. A margin or spacing of -1 means automatic.
TButtonContentLayout LayoutButtonContent(TImageLayout ALayout, std::int32_t W, std::int32_t H, std::int32_t TextW,
                                         std::int32_t TextH, bool AHasImage, std::int32_t ImageW, std::int32_t ImageH,
                                         std::int32_t AMargin, std::int32_t ASpacing);

} // namespace zvl

class TzvlBaseButton : public TzvlWidget, public ICommandHolder {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseButton(TComponent* AOwner);
    ~TzvlBaseButton() override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    std::string FontDesc() const { return FFont.Desc(); }
    void SetFontDesc(const std::string& Value);
    TzvlFont* Font() const { return FFont.Font(); }
    const std::string& ImageName() const { return FImageName; }
    // Always looks the image up again (any letter case) and repaints.
    void SetImageName(const std::string& Value);
    TzvlImage* Image() const { return FImage; }
    bool ShowImage() const { return FShowImage; }
    void SetShowImage(bool Value);
    TImageLayout ImageLayout() const { return FImageLayout; }
    void SetImageLayout(TImageLayout Value);
    std::int32_t ImageMargin() const { return FImageMargin; }
    void SetImageMargin(std::int32_t Value);
    std::int32_t ImageSpacing() const { return FImageSpacing; }
    void SetImageSpacing(std::int32_t Value);
    bool AllowMultiLineText() const { return FAllowMultiLineText; }
    void SetAllowMultiLineText(bool Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool Default() const { return FDefault; }
    // True takes the default look from every other button of the parent.
    void SetDefault(bool Value);
    bool Flat() const { return FFlat; }
    // True also clears Default.
    void SetFlat(bool Value);
    bool Embedded() const { return FEmbedded; }
    void SetEmbedded(bool Value) { FEmbedded = Value; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
    // True exactly when GroupIndex > 0; writing sets GroupIndex to 1 or 0.
    bool AllowDown() const { return FGroupIndex > 0; }
    void SetAllowDown(bool Value) { FGroupIndex = Value ? 1 : 0; }
    std::int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(std::int32_t Value) { FGroupIndex = Value; }
    TzvlModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TzvlModalResult Value) { FModalResult = Value; }
    // Held down by the current mouse or key press.
    bool Pressed() const { return FPressed; }

    TCommandRef GetCommand() const override { return FCommand; }
    void SetCommand(TCommandRef ACommand) override { FCommand = std::move(ACommand); }

    // Nothing when disabled. Gives the parent form the ModalResult, then
    // runs the command, or else OnClick. The handler may free the button.
    void Click();

    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseEnter() override;
    void ProcessMouseExit() override;

protected:
    // The look flags the style gets for the current state.
    TzvlButtonLook CurrentLook() const;

private:
    void Push();
    void Release(std::int32_t X, std::int32_t Y);
    void HoverRedraw();
    // Calls F on every other button the parent owns, in ownership order.
    template <class F>
    void ForSiblings(F&& Fn);
    void PaintContent(TzvlCanvas* C);
    // The caption's advance in the button's font, measured once per caption
    // and font: every paint lays the content out again.
    std::int32_t CaptionWidth() const;

    TCommandRef FCommand;
    TImageLayout FImageLayout = ilImageLeft;
    bool FFlat = false;
    std::string FImageName;
    bool FPressed = false;
    bool FShowImage = true;
    bool FTogglePending = false;
    std::int32_t FGroupIndex = 0;
    bool FAllowAllUp = false;
    TzvlModalResult FModalResult = mrNone;
    std::int32_t FImageMargin = 3;
    std::int32_t FImageSpacing = -1;
    bool FEmbedded = false;
    bool FDown = false;
    // Owned by the image registry.
    TzvlImage* FImage = nullptr;
    std::string FText = "Button";
    zvl::TWidgetFont FFont{"#Label1"};
    mutable std::int32_t FCaptionWidth = -1;  // -1: not measured yet
    bool FDefault = false;
    std::int32_t FHoverState = 0;
    bool FAllowMultiLineText = false;
};

class TzvlButton : public TzvlBaseButton, public zvl::IPublished {
public:
    using TzvlBaseButton::TzvlBaseButton;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// A button owned by AOwner at (X, Y), W wide and as high as its font wants.
TzvlButton* CreateButton(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, const std::string& AText,
                         TNotifyEvent AOnClick, const std::string& AImageName);
