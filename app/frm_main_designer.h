// frm_main_designer: the designer's main window, a narrow bar with the menu
// bar, the tool buttons, the widget palette with its class combo and a grip
// strip that moves and resizes the bar. The controller does the work of the
// commands; it reaches the window through lmx::IMainWindow, and so does the
// design surface for the palette, plugged in while the window lives. The unit also holds the About window and the
// integer test of the inspector's extras.
#pragma once

#include "lmx_context.h"
#include "zvl_button.h"
#include "zvl_form.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TLMXWidgetClass;
class TzvlComboBox;
class TzvlLabel;
class TzvlMenuBar;
class TzvlMenuItem;
class TzvlMRU;
class TzvlPanel;
class TzvlPopupMenu;

// True when the whole text converts to a signed 32-bit integer by the
// runtime's rules: leading blanks and tabs, a sign, then decimal digits,
// or hexadecimal after "$", "x" or "0x", binary after "%", octal after "&".
// Texts beyond 32 bits are not valid, in every base.
bool IsValidInteger(const std::string& AText);

// Where each of ACount palette buttons goes in a palette APaletteWidth wide:
// 32 pixels apart, a new row 30 pixels lower once x + 30 reaches the width.
std::vector<TPoint> PaletteLayout(int ACount, std::int32_t APaletteWidth);

namespace mainmenu = lmx::mainmenu;

namespace lmx {
class TUndoSnapshots;
} // namespace lmx

constexpr const char* DefaultStyleName = "Chrome silver flat menu";

class TwgPalette : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TwgPalette(TComponent* AOwner);
    void Paint() override;
};

class TwgPaletteButton : public TzvlButton {
    using Base = TzvlButton;

public:
    explicit TwgPaletteButton(TComponent* AOwner) : TzvlButton(AOwner) {}
    // Not owned.
    TLMXWidgetClass* WidgetClass = nullptr;
};

class TfrmMainDesigner : public TzvlForm, public lmx::IMainWindow {
    using Base = TzvlForm;

public:
    explicit TfrmMainDesigner(TComponent* AOwner);
    void AfterCreate() override;
    void BeforeDestruction() override;

    TzvlPanel* panel1 = nullptr;
    TzvlPanel* PanelMove = nullptr;
    TzvlLabel* xicon = nullptr;
    TzvlMenuBar* MainMenu = nullptr;
    TzvlPopupMenu* filemenu = nullptr;
    TzvlPopupMenu* formmenu = nullptr;
    TzvlPopupMenu* miOpenRecentMenu = nullptr;
    TzvlPopupMenu* setmenu = nullptr;
    TzvlPopupMenu* undomenu = nullptr;
    TzvlPopupMenu* toolsmenu = nullptr;
    TzvlPopupMenu* helpmenu = nullptr;
    TzvlPopupMenu* listundomenu = nullptr;
    TzvlPopupMenu* windowmenu = nullptr;
    TzvlPopupMenu* previewmenu = nullptr;
    TzvlButton* NewForm = nullptr;
    TzvlButton* Open = nullptr;
    TzvlButton* Save = nullptr;
    TzvlButton* Grid = nullptr;
    TzvlButton* ToFront = nullptr;
    TzvlButton* Selected = nullptr;
    TzvlButton* Assist = nullptr;
    TwgPalette* wgpalette = nullptr;
    TzvlComboBox* chlPalette = nullptr;
    TzvlMRU* MRU = nullptr;

    // IDE mode (an IDE chosen and single instance on) or stand-alone, fixed
    // when the window is made.
    bool IDEMode = false;
    std::int32_t UndoIndex = 0;
    // Clicks of the Multi-Selector button so far: its load processes
    // messages, and a click handled meanwhile has the last word.
    std::uint32_t SelectorClicks = 0;
    std::int32_t StyleItemCount = 0;
    std::int32_t MaxUndo = 10;
    // The program's undo snapshots, which the Undo menu loads; not owned.
    lmx::TUndoSnapshots* UndoSnapshots = nullptr;

    // lmx::IMainWindow: the palette
    TLMXWidgetClass* PaletteChoice() const override;
    void SetPaletteChoice(TLMXWidgetClass* AClass) override;
    void ClearClassCombo() override;

    // lmx::IMainWindow
    void SetWindowTitle(const std::string& ATitle) override;
    void SetWindowVisible(bool AVisible) override;
    void BringToFront() override;
    void SetMenuItemVisible(lmx::TDesignerMenu AMenu, int AIndex, bool AVisible) override;
    void SetMenuItemEnabled(lmx::TDesignerMenu AMenu, int AIndex, bool AEnabled) override;
    void SetMenuItemText(lmx::TDesignerMenu AMenu, int AIndex, const std::string& AText) override;
    void SetButtonVisible(lmx::TDesignerButton AButton, bool AVisible) override;
    void RepaintMenuBar() override;
    void AddRecentFile(const std::string& AFileName) override;
    void SetRecentFileOptions(std::int32_t AMaxItems, bool AShowFullPath) override;
    bool EnableUndo() const override { return FEnableUndo; }
    bool EnableAutoUnits() const override { return FEnableAutoUnits; }
    // The settings dialog's values, in force from then on.
    void SetEnableUndo(bool AValue) { FEnableUndo = AValue; }
    void SetEnableAutoUnits(bool AValue) { FEnableAutoUnits = AValue; }
    void DisablePollTimer() override;

    TzvlMenuItem* MenuItem(lmx::TDesignerMenu AMenu, int AIndex) const;

    void PaletteResize();
    void PaletteButtonClick(TObject* Sender);
    void PaletteComboChange(TObject* Sender);
    void AlwaysToFrontOn();
    void AlwaysToFrontOff();
    void PreviewStyleClick(TObject* Sender);
    void UndoClick(TObject* Sender);
    void RedoClick(TObject* Sender);
    void UndoListClick(TObject* Sender);
    void WindowFormClick(TObject* Sender);
    void AboutClick(TObject* Sender);
    void ExitClick(TObject* Sender);

private:
    void BuildGripStrip();
    void BuildMenus();
    void BuildFileMenu();
    void BuildFormAndUndoMenus();
    void BuildWindowAndHelpMenus();
    void BuildToolButtons();
    void ConnectToolButtons();
    void BuildPaletteStrip();
    void BuildUndoList();
    void ReadOptions();
    void BuildPalette();
    void BuildPreviewMenu();
    void ReadOnTopSetting();
    void AttachMenus();
    void BuildRecentFiles();
    void ShowStartMenus();
    void ReadIDEAndGeometry();
    void ApplyMode();
    void MultiSelectorClick();
    void StripMouseDown(TObject* Sender, TMouseButton AButton, TShiftState AShift, const TPoint& P);
    void StripMouseMove(TObject* Sender, TShiftState AShift, const TPoint& P);
    void StripMouseUp(TObject* Sender, TMouseButton AButton, TShiftState AShift, const TPoint& P);
    void SwitchOnTop(bool AOn);
    void FormShow(TObject* Sender);
    std::string EditedPath() const;

    TPoint FPressPoint;
    bool FEnableUndo = true;
    bool FEnableAutoUnits = true;
};

// Nil before the window is made and after it is freed.
TfrmMainDesigner* frmMainDesigner();

class TfrmAbout : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TfrmAbout(TComponent* AOwner) : TzvlForm(AOwner) {}
    void AfterCreate() override;
    void Paint() override;

    TzvlLabel* lblAppName = nullptr;
    TzvlLabel* lblVersion = nullptr;
    TzvlLabel* lblCompiled = nullptr;
    TzvlButton* btnClose = nullptr;
};

// "Compiled with zorvel-master on: %s".
extern TResourceString rsCompiledOn;
