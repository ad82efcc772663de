// zvl_spinedit: number editors with up and down arrows. A spin edit is a
// bevel holding a number edit and two stacked arrow buttons at its right
// edge. Clicks and the Up and Down keys step by Increment; a held arrow
// repeats every 200 ms and after RepeatThreshold steps moves by
// LargeIncrement; PgUp and PgDn jump to the limits; Enter and leaving the
// edit commit the typed text. Value never leaves MinValue..MaxValue, and
// OnChange fires for user actions only, never for writes from code.
#pragma once

#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_edit_numeric.h"
#include "zvl_panel.h"

#include <cstdint>
#include <string>
#include <type_traits>

class TzvlTimer;

class TzvlAbstractSpinEdit : public TzvlBevel {
    using Base = TzvlBevel;

public:
    explicit TzvlAbstractSpinEdit(TComponent* AOwner);
    ~TzvlAbstractSpinEdit() override;

    TzvlButton* UpButton() const { return FUpButton; }
    TzvlButton* DownButton() const { return FDownButton; }
    // The inner number edit, made by the concrete class.
    virtual TzvlBaseNumericEdit* NumberEdit() const = 0;

    TzvlColor EditBackgroundColor() const;
    void SetEditBackgroundColor(TzvlColor Value);
    TzvlColor ButtonsBackgroundColor() const;
    void SetButtonsBackgroundColor(TzvlColor Value);
    // Reads the edit's current colour; writes its colour for non-negative numbers.
    TzvlColor GetTextColor() const;
    void SetTextColor(TzvlColor Value) override;
    TzvlColor NegativeColor() const;
    void SetNegativeColor(TzvlColor Value);
    TzvlColor ArrowUpColor() const { return FArrowUpColor; }
    void SetArrowUpColor(TzvlColor Value) { FArrowUpColor = Value; }
    TzvlColor ArrowDownColor() const { return FArrowDownColor; }
    void SetArrowDownColor(TzvlColor Value) { FArrowDownColor = Value; }
    std::string FontDesc() const;
    // A taller font grows the edit, and the spin edit with it.
    void SetFontDesc(const std::string& Value);
    std::int32_t ButtonWidth() const { return FButtonWidth; }
    // At least 5.
    void SetButtonWidth(std::int32_t Value);
    // The spin edit, its edit and both buttons carry one hint.
    void SetHint(const std::string& Value) override;

    TzvlTimer* RepeatTimer() const { return FRepeatTimer; }
    bool UpPressed() const { return FUpPressed; }
    bool DownPressed() const { return FDownPressed; }
    std::int32_t RepeatCount() const { return FRepeatCount; }
    std::int32_t RepeatThreshold() const { return FRepeatThreshold; }

    TNotifyEvent OnChange;

    virtual void FireOnChange();
    virtual void ArrangeChildren();
    virtual bool AtMinValue() const = 0;
    virtual bool AtMaxValue() const = 0;
    // Both arrows enabled, then the one at its limit disabled.
    void UpdateButtons();
    void StopRepeat();

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;

protected:
    // One timer tick of the running repeat; the concrete class steps.
    virtual void RepeatTick() = 0;
    // Hints, mouse and key handlers of an inner part.
    void AttachPart(TzvlWidget* APart);
    void StartRepeat(bool AUp);

    bool FUpPressed = false;
    bool FDownPressed = false;
    std::int32_t FRepeatCount = 0;
    std::int32_t FRepeatThreshold = 10;

private:
    TzvlButton* MakeArrowButton(bool AUp);
    void PaintArrow(TzvlButton* AButton, bool AUp);
    bool PartHintApplies(const TzvlWidget* APart, bool ATestEnabled) const;

    TzvlButton* FUpButton = nullptr;
    TzvlButton* FDownButton = nullptr;
    TzvlColor FArrowUpColor = clText1;
    TzvlColor FArrowDownColor = clText1;
    TzvlTimer* FRepeatTimer = nullptr;
    std::int32_t FButtonWidth = 13;
};

namespace zvl {

// The value logic both spin edits share: V is the value type, E the inner edit.
template <class V, class E>
class TSpinEditOf : public TzvlAbstractSpinEdit {
    using Base = TzvlAbstractSpinEdit;
    // Sums near the limits are taken in a wider type.
    using TWide = std::conditional_t<std::is_integral_v<V>, std::int64_t, long double>;

public:
    explicit TSpinEditOf(TComponent* AOwner) : TzvlAbstractSpinEdit(AOwner) {}

    E* Edit() const { return FEdit; }
    TzvlBaseNumericEdit* NumberEdit() const override { return FEdit; }

    V Value() const { return FValue; }
    // Only a value inside MinValue..MaxValue is taken; no OnChange.
    void SetValue(V AValue);
    V MaxValue() const { return FMaxValue; }
    void SetMaxValue(V AValue);
    V MinValue() const { return FMinValue; }
    void SetMinValue(V AValue);
    V Increment() const { return FIncrement; }
    // Raises LargeIncrement to it when that is smaller.
    void SetIncrement(V AValue);
    V LargeIncrement() const { return FLargeIncrement; }
    // Never below Increment.
    void SetLargeIncrement(V AValue);
    V RepeatStep() const { return FRepeatStep; }

    bool AtMinValue() const override { return FValue == FMinValue; }
    bool AtMaxValue() const override { return FValue == FMaxValue; }
    void ArrangeChildren() override;

protected:
    // Makes the edit and ties buttons, keys and edit together.
    void Setup(E* AEdit);
    void RepeatTick() override;

private:
    // Takes the value when it lies in range; true when it did.
    bool Store(TWide AValue);
    void ShowValue();
    void ButtonClicked(bool AUp);
    void EditKeyPress(TzvlKeyCode AKey);
    // Enter and leaving the edit: true when Value was set.
    bool Commit();
    // The typed number; false when the text does not convert.
    bool ReadTyped(V& AValue) const;

    E* FEdit = nullptr;
    V FLargeIncrement = 10;
    V FMaxValue = 100;
    V FMinValue = 0;
    V FIncrement = 1;
    V FRepeatStep = 1;
    V FValue = 0;
};

extern template class TSpinEditOf<std::int32_t, TzvlEditInteger>;
extern template class TSpinEditOf<Extended, TzvlEditFloat>;

} // namespace zvl

class TzvlSpinEdit : public zvl::TSpinEditOf<std::int32_t, TzvlEditInteger> {
public:
    explicit TzvlSpinEdit(TComponent* AOwner);

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TzvlSpinEditFloat : public zvl::TSpinEditOf<Extended, TzvlEditFloat> {
public:
    explicit TzvlSpinEditFloat(TComponent* AOwner);

    std::int32_t Decimals() const;
    // Negative values are ignored.
    void SetDecimals(std::int32_t Value);
    std::int32_t FixedDecimals() const;
    void SetFixedDecimals(std::int32_t Value);

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
