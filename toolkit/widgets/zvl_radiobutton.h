// zvl_radiobutton: one choice of a group. The buttons a parent owns with the
// same GroupIndex form the group: checking one unchecks the others, and the
// arrow keys move check and focus to the neighbour in tab order, wrapping.
#pragma once

#include "zvl_checkbox.h"
#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <string>


class TzvlRadioButton : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlRadioButton(TComponent* AOwner);
    ~TzvlRadioButton() override;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    bool Checked() const { return FChecked; }
    // True unchecks the rest of the group; OnChange fires, also while designing.
    void SetChecked(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    std::string FontDesc() const { return FFont.Desc(); }
    void SetFontDesc(const std::string& Value);
    TzvlFont* Font() const { return FFont.Font(); }
    std::int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(std::int32_t Value) { FGroupIndex = Value; }
    TBoxLayout BoxLayout() const { return FBoxLayout; }
    void SetBoxLayout(TBoxLayout Value);
    bool Pressed() const { return FPressed; }

    // The group member that comes first, last, next or before this one in
    // tab order, among the visible, enabled and focusable ones; this button
    // itself when none qualifies.
    TzvlRadioButton* FindGroupButton(TzvlFocusOrder AMode);

    TNotifyEvent OnChange;

    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;

private:
    void ResizeToText();
    // Focuses and checks the neighbour, or the wrap-around end.
    void MoveCheck(TzvlFocusOrder AMode, TzvlFocusOrder AWrap);

    bool FAutoSize = false;
    bool FChecked = false;
    zvl::TWidgetFont FFont{"#Label1"};
    std::int32_t FGroupIndex = 0;
    std::string FText = "RadioButton";
    TBoxLayout FBoxLayout = tbLeftBox;
    std::int32_t FBoxSize = 12;
    bool FPressed = false;
    std::int32_t FBoxGap = 6;
};
