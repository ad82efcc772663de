// zvl_edit_numeric: the number editors on the edit engine. The text is
// right-aligned; while unfocused the integer digits are grouped by three
// with the thousand separator, while focused they are plain. A text starting
// with "-" is painted in NegativeColor. Typing admits digits, one "-" in
// front and (float and currency) one decimal separator. Value is not stored:
// it is read from Text, which reading normalises in place, and written to
// Text. A text that does not convert reads as 0 and is emptied; nothing
// escapes as an exception.
#pragma once

#include "rtl_sysutils.h"
#include "zvl_edit.h"
#include "zvl_utf8.h"

#include <cstdint>
#include <string>

class TzvlBaseNumericEdit : public TzvlBaseEdit {
    using Base = TzvlBaseEdit;

public:
    explicit TzvlBaseNumericEdit(TComponent* AOwner);

    std::int32_t Decimals() const { return FDecimals; }
    // The colour of a text that does not start with "-"; writing it does not
    // recolour (the spin edits forward their TextColor here).
    TzvlColor PositiveColor() const { return FPositiveColor; }
    void SetPositiveColor(TzvlColor Value) { FPositiveColor = Value; }
    TzvlColor NegativeColor() const { return FNegativeColor; }
    void SetNegativeColor(TzvlColor Value);
    const TzvlChar& CustomDecimalSeparator() const { return FDecimalSeparator; }
    void SetCustomDecimalSeparator(const TzvlChar& Value);
    const TzvlChar& CustomThousandSeparator() const { return FThousandSeparator; }
    void SetCustomThousandSeparator(const TzvlChar& Value);
    bool ShowThousand() const { return FShowThousand; }
    void SetShowThousand(bool Value) { FShowThousand = Value; }
    bool MaxEnabled() const { return FMaxFlag; }
    bool MinEnabled() const { return FMinFlag; }

    // Groups the integer digits (with ShowThousand) and colours by sign. The
    // text is rewritten in place: no OnChange, no re-layout.
    virtual void Reformat();
    // TextColor := NegativeColor for a text starting with "-", else PositiveColor.
    void ColorBySign();

    // Also becomes the colour for non-negative numbers.
    void SetTextColor(TzvlColor Value) override;
    void Paint() override;
    std::int32_t TextShift(const std::vector<std::int32_t>& TW) const override;
    std::int32_t GetTextOrigin() const override { return -SideMargin(); }
    // Colours by sign first, so OnChange sees the colour of the new text.
    void FireOnChange() override;

protected:
    // Writes Text in place, keeping the cursor and the selection inside it.
    void WriteText(const std::string& Value);
    // Typed-character filter: a digit, a "-" in front when Text has none, or
    // (AAllowDecimal) the decimal separator when Text has none.
    bool AcceptsTyped(const std::string& AChar, bool AAllowDecimal) const;
    // Reading steps 1 and 2 in place: decimals beyond ADecimals (0: all of
    // them, with the separator) and beyond AFixed are cut, both once, and
    // with ShowThousand every thousand separator goes.
    void NormaliseText(std::int32_t ADecimals, std::int32_t AFixed);
    // Text in the runtime's form ("." for the decimal separator), and back.
    std::string PlainNumber(const std::string& AText) const;
    std::string LocalNumber(const std::string& APlain) const;
    // Empties Text after a failed conversion: through the Text setter, or in
    // place when ADirect.
    void ConversionFailed(bool ADirect);
    virtual const char* DesignMarker() const = 0;

    std::int32_t FDecimals = 0;
    bool FMaxFlag = false;
    bool FMinFlag = false;

private:
    TzvlColor FPositiveColor;
    TzvlChar FDecimalSeparator;
    TzvlColor FNegativeColor = 0xFFFF0000;
    TzvlChar FThousandSeparator;
    bool FShowThousand = true;
};

class TzvlEditInteger : public TzvlBaseNumericEdit, public zvl::IPublished {
    using Base = TzvlBaseNumericEdit;

public:
    explicit TzvlEditInteger(TComponent* AOwner);

    // Reading normalises Text and keeps the value inside the enabled bounds.
    virtual std::int32_t GetValue();
    // Ignored outside an enabled bound.
    virtual void SetValue(std::int32_t AValue);
    std::int32_t Value() { return GetValue(); }
    std::int32_t MaxValue() const { return FMaxValue; }
    // Never below MinValue; enables the upper bound.
    virtual void SetMaxValue(std::int32_t AValue);
    std::int32_t MinValue() const { return FMinValue; }
    // Never above MaxValue; enables the lower bound.
    virtual void SetMinValue(std::int32_t AValue);

    void ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed) override;
    void GainFocus() override;
    void LoseFocus() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

protected:
    const char* DesignMarker() const override { return "<Int>"; }

private:
    std::int32_t FMaxValue = 0;
    std::int32_t FMinValue = 0;
};

class TzvlEditFloat : public TzvlBaseNumericEdit, public zvl::IPublished {
    using Base = TzvlBaseNumericEdit;

public:
    explicit TzvlEditFloat(TComponent* AOwner);

    // Below -1 is ignored; a new value turns FixedDecimals off.
    void SetDecimals(std::int32_t AValue);
    std::int32_t FixedDecimals() const { return FFixedDecimals; }
    // Below -1 is ignored; a new value turns Decimals off.
    void SetFixedDecimals(std::int32_t AValue);

    virtual Extended GetValue();
    // Ignored outside an enabled bound, and for NaN and the infinities.
    virtual void SetValue(Extended AValue);
    Extended Value() { return GetValue(); }
    Extended MaxValue() const { return FMaxValue; }
    virtual void SetMaxValue(Extended AValue);
    Extended MinValue() const { return FMinValue; }
    virtual void SetMinValue(Extended AValue);

    void ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed) override;
    void GainFocus() override;
    void LoseFocus() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

protected:
    const char* DesignMarker() const override { return "<Float>"; }

private:
    Extended ReadValue(bool ADirectOnFailure);
    // The general text of AValue, completed or cut to FixedDecimals.
    std::string ValueText(Extended AValue) const;

    std::int32_t FFixedDecimals = -1;
    Extended FMaxValue = 0;
    Extended FMinValue = 0;
};

class TzvlEditCurrency : public TzvlBaseNumericEdit, public zvl::IPublished {
    using Base = TzvlBaseNumericEdit;

public:
    explicit TzvlEditCurrency(TComponent* AOwner);

    // Only 0 to 4.
    void SetDecimals(std::int32_t AValue);

    virtual Currency GetValue();
    virtual void SetValue(Currency AValue);
    Currency Value() { return GetValue(); }
    Currency MaxValue() const { return FMaxValue; }
    virtual void SetMaxValue(Currency AValue);
    Currency MinValue() const { return FMinValue; }
    virtual void SetMinValue(Currency AValue);

    void ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed) override;
    // Tab and Enter first complete the text to Decimals decimals.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void GainFocus() override;
    void LoseFocus() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

protected:
    const char* DesignMarker() const override { return "<Curr>"; }

private:
    std::string ValueText(Currency AValue) const;

    Currency FMaxValue = 0;
    Currency FMinValue = 0;
};

// Owned by AOwner at (X, Y), W wide, at least as high as the font with its
// margins; then the geometry is pushed.
TzvlEditInteger* CreateEditInteger(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                   bool AShowThousand);
TzvlEditFloat* CreateEditFloat(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                               bool AShowThousand, std::int32_t ADecimals, std::int32_t AFixedDecimals);
