// zvl_menu: menu items, the menu bar along the top of a form and popup
// menus (drop-downs, sub-menus, context menus). Items are owned by the bar
// or popup that lists them; a sub-menu is a separate popup an item points
// to. One popup at a time is the active one: it tracks keys and pointer,
// and the popups it was opened from show their chosen row as inactive.
// Rows are rebuilt each time a bar or popup is shown, so item setters
// never repaint. Choosing an item closes the menus before its OnClick runs,
// and nothing touches a menu again once a handler may have freed it.
#pragma once

#include "zvl_command_intf.h"
#include "zvl_popupwindow.h"
#include "zvl_props.h"
#include "zvl_rect.h"
#include "zvl_style.h"
#include "zvl_widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TzvlCanvasBase;
class TzvlPopupMenu;

// The fixed width of the glyph column of popup rows.
constexpr std::int32_t MenuGlyphColumn = 16;

class TzvlMenuItem : public TzvlComponent, public zvl::IPublished, public ICommandHolder {
    using Base = TzvlComponent;

public:
    explicit TzvlMenuItem(TComponent* AOwner) : TzvlComponent(AOwner) {}

    // Shared with whoever else holds it.
    TCommandRef GetCommand() const override { return FCommand; }
    void SetCommand(TCommandRef ACommand) override { FCommand = std::move(ACommand); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    // Written as the key names are ("Ctrl+N") and matched literally.
    const std::string& ShortcutText() const { return FShortcutText; }
    void SetShortcutText(const std::string& Value);
    bool Separator() const { return FSeparator; }
    void SetSeparator(bool Value) { FSeparator = Value; }
    // Not owned; forgotten when the popup goes.
    TzvlPopupMenu* SubMenu() const { return FSubMenu.Get(); }
    void SetSubMenu(TzvlPopupMenu* Value) { FSubMenu = Value; }
    // "&" marks the accelerator; "&&" shows one "&".
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }

    TNotifyEvent OnClick;

    // The command's Execute when one is set, else OnClick. The handler may
    // free the item and its menus: nothing is touched afterwards.
    void Click();
    bool Selectable() const { return FEnabled && FVisible && !FSeparator; }
    // The character after the first "&", empty when there is none.
    std::string AcceleratorChar() const;
    // The caption at (X, Y) with the accelerator underlined, in the style's
    // menu fonts.
    void DrawCaption(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y) const;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    TCommandRef FCommand;
    std::string FShortcutText;
    TComponentRef<TzvlPopupMenu> FSubMenu;
    std::string FText;
    bool FEnabled = true;
    bool FSeparator = false;
    bool FVisible = true;
    bool FChecked = false;
};

enum TzvlMenuBarOption { mboOpenOnHover, mboHotTrack };
using TzvlMenuBarOptions = TSet<TzvlMenuBarOption>;

class TzvlMenuBar : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    // Colours from the parent, one menu line high, focusable.
    explicit TzvlMenuBar(TComponent* AOwner);
    // Open drop-downs close with the bar.
    void BeforeDestruction() override;

    TNotifyEvent OnShowing;

    TzvlMenuBarOptions Options() const { return FOptions; }
    void SetOptions(TzvlMenuBarOptions Value) { FOptions = Value; }
    // Index into the visible items, -1 for none.
    std::int32_t FocusItem() const { return FFocusItem; }
    // Remembers the old value and repaints when it changed.
    void SetFocusItem(std::int32_t Index);
    std::int32_t PrevFocusItem() const { return FPrevFocus; }
    // True while the bar is in menu mode.
    bool IsActive() const { return FActive; }
    std::int32_t LastClickedIndex() const { return FLastClicked; }
    int VisibleItemCount() const { return static_cast<int>(FVisibleItems.size()); }
    // The visible item at that index, nil outside them.
    TzvlMenuItem* VisibleItem(int Index) const;

    // A new owned item with that caption and handler; attach a sub-menu later.
    TzvlMenuItem* AddItem(const std::string& AText, TNotifyEvent AOnClick);
    // The owned component at that index as a menu item; nil when it is none.
    TzvlMenuItem* ItemAt(int Index) const;
    // Collects the visible items, after OnShowing.
    void RebuildItems();
    // The width of a visible item's cell and the cell under X (counted from
    // 0); a point right of the last cell gives the visible count.
    std::int32_t CellWidth(int Index) const;
    int CellAt(std::int32_t X) const;

    // Takes the focus in its parent; Deactivate gives it back and resets
    // the bar unless the pointer is over it.
    void Activate();
    void Deactivate();
    void ResetState();
    void CloseSubMenus();
    // Opens the focused item's drop-down, or chooses an item without one.
    void OpenFocusedItem();

    virtual void PaintBarItem(int Index, bool AFocused);

    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessMouseEnter() override;
    void ProcessMouseExit() override;
    void ShowTree() override;
    bool IsMenuBar() const override { return true; }

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    bool ItemSelectable(int Index) const;
    bool AnySubMenuOpen() const;
    // Left edge of a visible item's cell, counted from 0.
    std::int32_t CellLeft(int Index) const;

    TzvlMenuBarOptions FOptions;
    std::int32_t FPrevFocus = -1;
    std::int32_t FFocusItem = -1;
    bool FActive = false;
    bool FMouseInside = false;
    std::int32_t FLastClicked = -1;
    std::vector<TComponentRef<TzvlMenuItem>> FVisibleItems;
};

class TzvlPopupMenu : public TzvlPopupWindow, public zvl::IPublished {
    using Base = TzvlPopupWindow;

public:
    explicit TzvlPopupMenu(TComponent* AOwner);
    // An open popup leaves the chain cleanly: its open sub-menus close, and
    // the active role goes back to its parent.
    void BeforeDestruction() override;

    TNotifyEvent OnShowing;

    std::int32_t Margin() const { return FMargin; }
    void SetMargin(std::int32_t Value) { FMargin = Value; }
    std::int32_t TextMargin() const { return FTextMargin; }
    void SetTextMargin(std::int32_t Value) { FTextMargin = Value; }
    // Index into the visible items, -1 for none.
    std::int32_t FocusItem() const { return FFocusItem; }
    void SetFocusItem(std::int32_t Index) { FFocusItem = Index; }
    // The popup this one was opened from, and the bar the chain began at.
    TzvlPopupMenu* ParentMenu() const { return FParentMenu.Get(); }
    void SetParentMenu(TzvlPopupMenu* Value) { FParentMenu = Value; }
    TzvlMenuBar* MenuBar() const { return FMenuBar.Get(); }
    void SetMenuBar(TzvlMenuBar* Value) { FMenuBar = Value; }
    int VisibleItemCount() const { return static_cast<int>(FVisibleItems.size()); }
    TzvlMenuItem* VisibleItem(int Index) const;

    // A new owned item; the caption "-" makes a separator.
    TzvlMenuItem* AddItem(const std::string& AText, const std::string& AShortcut, TNotifyEvent AOnClick);
    TzvlMenuItem* ItemAt(int Index) const;
    // Collects the visible items after OnShowing, sizes the popup and makes
    // it the active one.
    void RebuildItems();
    // The visible row under Y, counted from y = 2: above the first row is
    // row 0, below the last the last one; -1 without rows.
    int RowAt(std::int32_t Y);
    // Where a row's sub-menu opens, counted from y = 2 as hit testing is.
    std::int32_t RowTop(int Index);
    // Opens the focused row's sub-menu, or closes the chain and runs the item.
    void SelectFocusedItem();

    virtual void PaintItem(TzvlMenuItem* AItem, const TzvlRect& ARect, TzvlMenuRowState AState);
    virtual void PaintRow(int Index, bool AFocused);
    virtual std::int32_t MeasureItemHeight(TzvlMenuItem* AItem);

    void BroadcastShortcut(TzvlWidget* AOrigin, TzvlKeyCode AKey, TShiftState AShift, bool& Consumed,
                           bool ASkipMenuBars) override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessMouseEnter() override;
    void ProcessMouseExit() override;
    void ShowTree() override;
    void PerformClose() override;
    // Open sub-menus first, then this popup; the parent becomes active again
    // and the bar leaves menu mode when the last popup of its chain closed.
    void Close() override;
    bool IsPopupMenu() const override { return true; }

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    void CloseSubMenus();
    // Closes this popup and every one above it, and resets the bar.
    void CloseChain();
    // The nearest selectable row from the focus in steps of ADir, wrapping
    // once; the focus stays when no row is selectable.
    void MoveFocus(int ADir);
    bool InChain(const TzvlPopupMenu* AMenu) const;

    std::int32_t FMargin = 3;
    std::int32_t FTextMargin = 3;
    std::vector<TComponentRef<TzvlMenuItem>> FVisibleItems;
    // Top of each visible row and the bottom of the last, from y = 2, so
    // that painting and hit testing a long menu cost one step a row.
    std::vector<std::int64_t> FRowTops;
    std::int32_t FFocusItem = -1;
    TComponentRef<TzvlPopupMenu> FParentMenu;
    TComponentRef<TzvlMenuBar> FMenuBar;
    // Guards against an item whose sub-menu chain leads back here: set for
    // the duration of a close or a broadcast, cleared even by an exception.
    struct TInProgress {
        TInProgress(TComponentRef<TzvlPopupMenu>& AMenu, bool TzvlPopupMenu::*AFlag) : Menu(AMenu), Flag(AFlag)
        {
            Menu.Get()->*Flag = true;
        }
        ~TInProgress()
        {
            if (Menu) Menu.Get()->*Flag = false;
        }
        TComponentRef<TzvlPopupMenu>& Menu;
        bool TzvlPopupMenu::*Flag;
    };
    bool FClosing = false;
    bool FBroadcasting = false;
};

// The popup menu that tracks keys and pointer; nil when none. It forgets a
// popup that is freed.
TzvlPopupMenu* ActivePopupMenu();
void SetActivePopupMenu(TzvlPopupMenu* AMenu);
