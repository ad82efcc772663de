// zvl_combobox: the drop-down list combo box. A box that cannot be typed
// into shows the chosen item of its string list; a click or Alt+Down opens
// a borderless popup with a list box of the items below the box, or above
// it when the screen has no room below. The static combo's popup slot,
// its toggle and its close handling are shared with the calendar combos,
// which put their own popup there.
#pragma once

#include "rtl_classes.h"
#include "rtl_set.h"
#include "zvl_popupwindow.h"
#include "zvl_rect.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <string>

class TzvlFont;
class TzvlListBox;

enum TzvlComboOption { wo_FocusItemTriggersOnChange, wo_AllowUserBlank };
using TzvlComboOptions = TSet<TzvlComboOption>;

const zvl::TEnumInfo& EnumTypeInfo(TzvlComboOption);
const zvl::TSetInfo& SetTypeInfo(TzvlComboOptions);

class TzvlBaseComboBox : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseComboBox(TComponent* AOwner);
    ~TzvlBaseComboBox() override;

    std::int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(std::int32_t Value) { FDropDownCount = Value; }
    TzvlFont* Font() const { return FFont; }
    std::string FontDesc() const;
    void SetFontDesc(const std::string& Value);
    TzvlComboOptions Options() const { return FOptions; }
    void SetOptions(TzvlComboOptions Value) { FOptions = Value; }
    const std::string& ExtraHint() const { return FExtraHint; }
    void SetExtraHint(const std::string& Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool AutoSize() const { return FAutoSize; }
    std::int32_t Margin() const { return FMargin; }
    const TzvlRect& ButtonRect() const { return FButtonRect; }
    std::int32_t FocusItem() const { return FFocusItem; }
    // Ignored when read only; clamped to the items.
    void SetFocusItem(std::int32_t Value);
    TStringList* Items() const { return FItems; }
    // Copies the lines in.
    void SetItems(const TStringList& Value) { FItems->Assign(Value); }
    bool ButtonPressed() const { return FButtonPressed; }
    bool SavedShowHint() const { return FSavedShowHint; }

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;

    virtual void SetMargin(std::int32_t Value);
    virtual void SetAutoSize(bool Value);
    virtual void UpdateButtonRect();
    // The popup's OnClose: OnCloseUp, and the hints come back.
    virtual void DropDownClosed();
    virtual void ItemsChanged();
    virtual void FireOnChange();
    virtual void FireOnDropDown();
    virtual void DropDown() = 0;
    virtual void FireOnCloseUp();
    // Where the popup goes, in the coordinates of the combo's parent.
    virtual void CalcDropDownRect(TzvlRect& ARect, TzvlWidget* AParent, TzvlWidget* ACombo, TzvlPopupWindow* APopup);

    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;

protected:
    void SetButtonPressed(bool Value) { FButtonPressed = Value; }
    void SetSavedShowHint(bool Value) { FSavedShowHint = Value; }
    // The height AutoSize keeps: frame, margins and the font.
    std::int32_t FittedHeight() const;

private:
    std::int32_t FDropDownCount = 8;
    TzvlFont* FFont = nullptr;
    std::string FFontDesc;
    TzvlComboOptions FOptions;
    std::string FExtraHint;
    bool FReadOnly = false;
    bool FAutoSize = false;
    std::int32_t FMargin = 1;
    TzvlRect FButtonRect;
    std::int32_t FFocusItem = -1;
    TStringList* FItems = nullptr;
    bool FButtonPressed = false;
    bool FSavedShowHint = false;
};

class TzvlBaseStaticCombo : public TzvlBaseComboBox {
    using Base = TzvlBaseComboBox;

public:
    explicit TzvlBaseStaticCombo(TComponent* AOwner);
    // The popup goes with the combo.
    void BeforeDestruction() override;

    // Nil until the first drop-down; kept after it closes until the next one.
    TzvlPopupWindow* DropDownPopup() const { return FDropDown.Get(); }
    bool IsDroppedDown() const;

    virtual void PaintSelectedText(const TzvlRect& R);
    virtual std::string GetText() const;
    virtual bool HasSelection() const { return FocusItem() >= 0; }
    // Selects the first item equal to the text ignoring ASCII case; -1 when none.
    virtual void SetText(const std::string& Value);
    std::string Text() const { return GetText(); }

    // Closes and frees an open popup, else opens a new one.
    void DropDown() override;

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;

protected:
    // For descendants with their own popup: the slot Destroy frees.
    void SetDropDownPopup(TzvlPopupWindow* APopup) { FDropDown = APopup; }
    void FreeDropDownPopup();

private:
    TComponentRef<TzvlPopupWindow> FDropDown;
};

class TzvlComboBox : public TzvlBaseStaticCombo, public zvl::IPublished {
public:
    using TzvlBaseStaticCombo::TzvlBaseStaticCombo;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// The drop-down list: a popup holding a list box of the combo's items.
class TComboboxDropdownWindow : public TzvlPopupWindow {
    using Base = TzvlPopupWindow;

public:
    // Raises EZorvelException without a caller.
    TComboboxDropdownWindow(TComponent* AOwner, TzvlWidget* ACallerWidget);

    TzvlWidget* CallerWidget() const { return FCallerWidget.Get(); }
    TzvlListBox* ListBox() const { return FListBox; }
    // True while a choice from the list is being handed to the combo.
    bool Selecting() const { return FSelecting; }

    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ShowTree() override;

private:
    void ListSelect();

    TComponentRef<TzvlWidget> FCallerWidget;
    TzvlListBox* FListBox = nullptr;
    bool FSelecting = false;
};

namespace zvl {

// The placement of a drop-down of PopupH pixels for a combo at ComboTop
// (parent coordinates) of ComboHeight, whose bottom edge row is at
// ScreenBottom on a screen ScreenH high: below it, or above it when there
// is no room below; cut to the screen height less 50 when taller.
void PlaceDropDown(TzvlRect& ARect, std::int32_t ComboLeft, std::int32_t ComboTop, std::int32_t ComboHeight,
                   std::int32_t ScreenBottom, std::int32_t ScreenH, std::int32_t PopupW, std::int32_t PopupH);

} // namespace zvl
