// zvl_checkbox: the two-state box with a caption beside it. It toggles on
// the release of a mouse button or an activation key, never on the press,
// and a read-only box refuses every change, from code as well.
#pragma once

#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <string>

enum TBoxLayout { tbLeftBox, tbRightBox };

class TzvlCanvas;
class TzvlStyle;

namespace zvl {
// What check boxes and radio buttons paint alike beside their box: the
// caption clipped to ACaption, greyed when disabled, and the focus frame.
void PaintBoxCaption(TzvlCanvas* C, TzvlStyle* S, TzvlRect ACaption, const std::string& AText, TBoxLayout ALayout,
                     bool AEnabled, bool AFocused);
} // namespace zvl
const zvl::TEnumInfo& EnumTypeInfo(TBoxLayout);

class TzvlBaseCheckBox : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseCheckBox(TComponent* AOwner);
    ~TzvlBaseCheckBox() override;

    bool Checked() const { return FChecked; }
    // Nothing when read-only or unchanged; OnChange fires unless designing.
    void SetChecked(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    std::string FontDesc() const { return FFont.Desc(); }
    void SetFontDesc(const std::string& Value);
    TzvlFont* Font() const { return FFont.Font(); }
    TBoxLayout BoxLayout() const { return FBoxLayout; }
    void SetBoxLayout(TBoxLayout Value);
    // Held down by the left button.
    bool Pressed() const { return FPressed; }

    TNotifyEvent OnChange;

    void Paint() override;
    void ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;

protected:
    // Runs after Checked changed, before the repaint and OnChange.
    virtual void CheckedChanged() {}
    std::int32_t LineHeight() const { return FFont.LineHeight(); }

private:
    bool FChecked = false;
    bool FReadOnly = false;
    std::string FText = "CheckBox";
    zvl::TWidgetFont FFont{"#Label1"};
    TBoxLayout FBoxLayout = tbLeftBox;
    std::int32_t FBoxSize = 13;
    std::int32_t FBoxGap = 6;
    bool FPressed = false;
};

class TzvlCheckBox : public TzvlBaseCheckBox, public zvl::IPublished {
public:
    using TzvlBaseCheckBox::TzvlBaseCheckBox;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
