// zvl_tab: the page control and its tab sheets. The control keeps its pages
// in tab order (it does not own them: a sheet is owned as a component and
// registers itself with the page control that owns it), draws a strip of
// tabs on one side, shows only the active page, scrolls an overflowing strip
// with "<" and ">" buttons and can close a tab from a popup menu.
#pragma once

#include "rtl_set.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TzvlButton;
class TzvlPageControl;
class TzvlPopupMenu;

enum TzvlTabStyle { tsTabs, tsButtons, tsFlatButtons };
enum TzvlTabPosition { tpTop, tpBottom, tpLeft, tpRight, tpNone };
enum TzvlTabOption { to_PMenuClose, to_PMenuShowAvailTabs };
using TzvlTabOptions = TSet<TzvlTabOption>;

const zvl::TEnumInfo& EnumTypeInfo(TzvlTabStyle);
const zvl::TEnumInfo& EnumTypeInfo(TzvlTabPosition);
const zvl::TEnumInfo& EnumTypeInfo(TzvlTabOption);
const zvl::TSetInfo& SetTypeInfo(TzvlTabOptions);

class TzvlTabSheet;

using TTabSheetChange = std::function<void(TObject* Sender, TzvlTabSheet* NewActiveSheet)>;
using TTabSheetClosing = std::function<void(TObject* Sender, TzvlTabSheet* ATabSheet)>;

namespace zvl {
// The page control's active tab colours take the active page's own colours
// while they hold this value.
constexpr TzvlColor PageDefaultColor = 0x20000000;
} // namespace zvl

class TzvlTabSheet : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    // Colours from the parent; the tab is coloured like the parent's background.
    explicit TzvlTabSheet(TComponent* AOwner);
    ~TzvlTabSheet() override;
    // A sheet owned by a page control becomes one of its pages (quietly).
    void AfterConstruction() override;
    // Leaves its page control.
    void BeforeDestruction() override;
    // A sheet made by New, with its caption.
    static TzvlTabSheet* CreateWithTitle(TComponent* AOwner, const std::string& ATitle);

    TzvlPageControl* PageControl() const { return FPageControl.Get(); }
    // Leaves the page control it was on and joins the new one (as its last page).
    void SetPageControl(TzvlPageControl* Value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    TzvlColor TabColor() const { return FTabColor; }
    void SetTabColor(TzvlColor Value);
    // The caption colour of the tab while the page is not the active one.
    TzvlColor TabTextColor() const { return FTabTextColor; }
    void SetTabTextColor(TzvlColor Value);

    // While designing, a sheet without a caption takes its name as caption.
    void SetName(const std::string& NewName) override;
    void Paint() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    friend class TzvlPageControl;
    void RedrawPageControl();

    TComponentRef<TzvlPageControl> FPageControl;
    std::string FText;
    TzvlColor FTabColor = clWindowBackground;
    TzvlColor FTabTextColor = 0;
};

class TzvlPageControl : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlPageControl(TComponent* AOwner);
    ~TzvlPageControl() override;
    // Its pages forget it before they go.
    void BeforeDestruction() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    // Nil outside 0..PageCount - 1.
    TzvlTabSheet* Pages(int AIndex) const;
    int IndexOfPage(const TzvlTabSheet* ASheet) const;
    // Appends the sheet and lays every page out; the first page becomes the
    // active one, without OnChange when AQuiet.
    void InsertPage(TzvlTabSheet* ASheet, bool AQuiet);
    // Takes the sheet out and hides it (it is not freed); the page at the
    // same place becomes active when it was the active one.
    void RemovePage(TzvlTabSheet* ASheet);

    TzvlTabSheet* ActivePage() const { return FActivePage.Get(); }
    // A sheet that is not one of the pages is ignored.
    void SetActivePage(TzvlTabSheet* Value);
    std::int32_t ActivePageIndex() const { return FActivePageIndex; }
    void SetActivePageIndex(std::int32_t Value);
    std::int32_t FixedTabWidth() const { return FFixedTabWidth; }
    // Values below 5 are ignored, so 0 (as wide as the caption) cannot come back.
    void SetFixedTabWidth(std::int32_t Value);
    std::int32_t FixedTabHeight() const { return FFixedTabHeight; }
    void SetFixedTabHeight(std::int32_t Value);
    bool SortPages() const { return FSortPages; }
    void SetSortPages(bool Value);
    TzvlTabStyle Style() const { return FStyle; }
    void SetStyle(TzvlTabStyle Value);
    TzvlTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TzvlTabPosition Value);
    TzvlTabOptions Options() const { return FOptions; }
    void SetOptions(TzvlTabOptions Value) { FOptions = Value; }
    TzvlColor ActiveTabColor() const { return FActiveTabColor; }
    void SetActiveTabColor(TzvlColor Value);
    TzvlColor ActiveTabTextColor() const { return FActiveTabTextColor; }
    void SetActiveTabTextColor(TzvlColor Value);
    // An ActiveTabColor equal to the old background follows the new one.
    void SetBackgroundColor(TzvlColor Value) override;

    // The first tab drawn while the strip overflows; nil until it first did.
    TzvlTabSheet* FirstVisibleTab() const { return FFirstVisibleTab.Get(); }
    TzvlButton* ScrollLeftButton() const { return FLeftButton; }
    TzvlButton* ScrollRightButton() const { return FRightButton; }
    TzvlPopupMenu* PopupMenu() const { return FPopupMenu; }

    // The page whose tab is at (X, Y); nil for no tab and for the active tab.
    TzvlTabSheet* TabSheetAt(std::int32_t X, std::int32_t Y) const;
    // Tab geometry in the style's normal font.
    std::int32_t TabWidth(const std::string& ACaption) const;
    std::int32_t TabHeight() const;
    std::int32_t WidestTab() const;
    // The caption an inactive tab shows: with a fixed tab width, the longest
    // leading part narrower than the width less 10, trimmed.
    std::string FittedCaption(const std::string& ACaption) const;
    // Draws an inactive (ALook 1) or active (ALook 2) tab; with AActive it
    // draws nothing and gives the rectangle grown by 2. Raises for a nil sheet.
    TzvlRect DrawTab(TzvlTabSheet* ATabSheet, const TzvlRect& ARect, bool AActive, std::int32_t ALook);

    TTabSheetChange OnChange;
    TTabSheetClosing OnClosingTabSheet;

    virtual void PaintTabStrip();
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    // The scroll buttons hide; the next paint shows them when needed.
    void ShowTree() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    friend class TzvlTabSheet;
    // Without the sheet's link or its visibility: a sheet that is going away.
    void ForgetPage(TzvlTabSheet* ASheet);
    void LayoutPages();
    std::int32_t TotalTabWidth() const;
    bool StripOverflows() const;
    // Index of the first tab of the strip: the first visible tab while the
    // strip overflows, else 0.
    int StripStart() const;
    void PlaceScrollButtons();
    // The active page shown at its place, every other page hidden.
    void ShowActivePageOnly();
    void ScrollLeftClicked();
    void ScrollRightClicked();
    void CloseTabFromMenu();
    void SortByCaption();

    TComponentRef<TzvlTabSheet> FActivePage;
    std::int32_t FMargin = 1;
    std::int32_t FFixedTabWidth = 0;
    std::int32_t FFixedTabHeight = 21;
    std::vector<TzvlTabSheet*> FPages;
    std::int32_t FActivePageIndex = 0;
    TzvlButton* FRightButton = nullptr;
    TzvlButton* FLeftButton = nullptr;
    TComponentRef<TzvlTabSheet> FFirstVisibleTab;
    bool FSortPages = false;
    TzvlTabStyle FStyle = tsTabs;
    TzvlTabPosition FTabPosition = tpTop;
    TzvlPopupMenu* FPopupMenu = nullptr;
    TzvlTabOptions FOptions;
    TzvlPoint FPopupPoint;
    TzvlColor FActiveTabColor = zvl::PageDefaultColor;
    TzvlColor FActiveTabTextColor = zvl::PageDefaultColor;
};
