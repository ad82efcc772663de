// zvl_toggle: the check box drawn as an on/off switch. A raised knob slides
// along a sunken track, one pixel per 12 ms tick, with a caption and a
// colour for each state; only clicks on the switch itself count.
#pragma once

#include "zvl_checkbox.h"

#include <cstdint>
#include <string>

class TzvlTimer;

class TzvlToggle : public TzvlCheckBox {
    using Base = TzvlCheckBox;

public:
    explicit TzvlToggle(TComponent* AOwner);
    ~TzvlToggle() override;
    // The timer stops before anything of the toggle goes away.
    void BeforeDestruction() override;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlColor CheckedColor() const { return FCheckedColor; }
    void SetCheckedColor(TzvlColor Value);
    TzvlColor CheckedTextColor() const { return FCheckedTextColor; }
    void SetCheckedTextColor(TzvlColor Value);
    TzvlColor UnCheckedColor() const { return FUnCheckedColor; }
    void SetUnCheckedColor(TzvlColor Value);
    TzvlColor UnCheckedTextColor() const { return FUnCheckedTextColor; }
    void SetUnCheckedTextColor(TzvlColor Value);
    const std::string& CheckedCaption() const { return FCheckedCaption; }
    void SetCheckedCaption(const std::string& Value);
    const std::string& UnCheckedCaption() const { return FUnCheckedCaption; }
    void SetUnCheckedCaption(const std::string& Value);
    std::int32_t ToggleWidth() const { return FToggleWidth; }
    // The knob is always 10 pixels narrower.
    void SetToggleWidth(std::int32_t Value);
    bool UseAnimation() const { return FUseAnimation; }
    void SetUseAnimation(bool Value) { FUseAnimation = Value; }

    // Pixels from the unchecked end; Travel() at the checked end.
    std::int32_t KnobPosition() const { return FKnobPosition; }
    std::int32_t KnobWidth() const { return FKnobWidth; }
    std::int32_t Travel() const { return FToggleWidth - FKnobWidth - 2; }
    bool Animating() const;

    void Paint() override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;

protected:
    void CheckedChanged() override;

private:
    void AnimationStep();

    TzvlColor FCheckedTextColor = clHilite2;
    std::int32_t FToggleWidth = 0;
    std::int32_t FKnobWidth = 0;
    TzvlTimer* FTimer = nullptr;
    std::string FCheckedCaption = "ON";
    TzvlColor FCheckedColor = 0xFF00FF00;
    std::int32_t FKnobPosition = 0;
    std::int32_t FLastPainted = -1;
    std::string FUnCheckedCaption = "OFF";
    TzvlColor FUnCheckedColor = clWindowBackground;
    TzvlColor FUnCheckedTextColor = clText1;
    bool FUseAnimation = true;
};
