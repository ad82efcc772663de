/*
 * Builds and runs the designer's main bar: its menus, tool buttons, widget palette and grip strip,
 * and its About box. Clicks travel from here to the controller, which is looked up through
 * MainDesigner() at each click and may be absent. The controller answers through the setters for
 * menu items, buttons and recent files, addressing menu items by position, so the order in which
 * they are added is part of the contract. Several controls keep their state in their Tag. Code
 * that lets the application process messages must expect this window, or another one, to be gone
 * afterwards.
 */
#include "frm_main_designer.h"

#include "app_handoff.h"
#include "app_speechadapter.h"

#include "frm_colorpicker.h"
#include "frm_imageconvert.h"
#include "lmx_designedform.h"
#include "lmx_formdesigner.h"
#include "lmx_images.h"
#include "lmx_maindesigner.h"
#include "lmx_propertygrid.h"
#include "lmx_settings.h"
#include "lmx_undo.h"
#include "app_startup.h"
#include "lmx_widgetclass.h"
#include "lmx_widgets.h"
#include "rtl_fileutils.h"
#include "rtl_sysutils.h"
#include "zvl_dialogsupport.h"
#include "zvl_colors.h"
#include "zvl_combobox.h"
#include "zvl_constants.h"
#include "zvl_dialogs.h"
#include "zvl_hyperlink.h"
#include "zvl_image.h"
#include "zvl_iniutils.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_menu.h"
#include "zvl_mru.h"
#include "zvl_panel.h"
#include "zvl_style.h"
#include "zvl_stylemanager.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

ZVL_RESOURCESTRING(frm_main_designer, rsCompiledOn, "Compiled with zorvel-master on: %s");

namespace {

// Set in AfterCreate and read through frmMainDesigner(). A component reference becomes null when
// the window is destroyed, so it needs no clearing by hand.
TComponentRef<TfrmMainDesigner> TheMainWindow;

// A fixed text, not the time of the build; the About box puts it into rsCompiledOn when it is
// shown.
constexpr const char* BuildDate = "2016/09/11 01:04:37";
constexpr TzvlColor StripColor = 0x00BED9BE;

using zvl::Place;

std::string BitsText() { return IntToStr(lmx::TargetBits) + " bit"; }

// The folder of the running program, from the kernel's link.
std::string ProgramFolder()
{
    char Buf[4096];
    const ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failed call gives an empty folder name.
    if (N <= 0) return {};
    return ExtractFilePath(std::string(Buf, std::size_t(N)));
}

bool ParseDigits(const std::string& S, std::size_t I, unsigned Base, std::uint64_t& Value)
{
    // This makes a lone sign or a lone prefix such as "$" invalid.
    if (I >= S.size()) return false;
    Value = 0;
    for (; I < S.size(); ++I) {
        const char C = S[I];
        unsigned D;
        if (C >= '0' && C <= '9') D = unsigned(C - '0');
        else if (C >= 'a' && C <= 'f') D = unsigned(C - 'a' + 10);
        else if (C >= 'A' && C <= 'F') D = unsigned(C - 'A' + 10);
        else return false;
        // Letters are turned into 10 to 15 whatever the base, so this test is what refuses "1f" in
        // decimal and "102" in binary.
        if (D >= Base) return false;
        Value = Value * Base + D;
        // Testing after every digit also keeps the 64-bit Value from wrapping on a very long text:
        // it is at most 0xFFFFFFFF before the next multiplication by 16 or less.
        if (Value > 0xFFFFFFFFull) return false;
    }
    return true;
}

} // namespace

// Accepts leading blanks and tabs, one sign, a base prefix and then digits up to the end of the
// text; a trailing blank makes it invalid.
bool IsValidInteger(const std::string& AText)
{
    std::size_t I = 0;
    while (I < AText.size() && (AText[I] == ' ' || AText[I] == '\t')) ++I;
    bool Negative = false;
    if (I < AText.size() && (AText[I] == '-' || AText[I] == '+')) Negative = AText[I++] == '-';
    unsigned Base = 10;
    // The sign stands before the prefix, as in "-$1F". "$1F", "x1F" and "0x1F" all mean 31, "%101"
    // means 5 and "&17" means 15. A zero not followed by x is left in place as a decimal digit, so
    // "0" stays valid.
    if (I < AText.size()) {
        const char C = AText[I];
        if (C == '$' || C == 'x' || C == 'X') { Base = 16; ++I; }
        else if (C == '%') { Base = 2; ++I; }
        else if (C == '&') { Base = 8; ++I; }
        else if (C == '0' && I + 1 < AText.size() && (AText[I + 1] == 'x' || AText[I + 1] == 'X')) { Base = 16; I += 2; }
    }
    std::uint64_t Value;
    if (!ParseDigits(AText, I, Base, Value)) return false;
    // The signed 32-bit range is not symmetric: "-2147483648" passes and "2147483648" does not.
    // For the same reason "$FFFFFFFF" is refused, while "-$80000000" passes.
    return Negative ? Value <= 0x80000000ull : Value <= 0x7FFFFFFFull;
}

// Gives the top left corner of each of ACount cells, row by row. BuildPalette and PaletteResize
// both use it, so the palette looks the same when built and after a resize.
std::vector<TPoint> PaletteLayout(int ACount, std::int32_t APaletteWidth)
{
    std::vector<TPoint> Result;
    std::int32_t X = 0, Y = 0;
    for (int I = 0; I < ACount; ++I) {
        Result.push_back({X, Y});
        X += 32;
        // Wraps when the next button of 30 pixels would reach the right edge. With a width of 100
        // the cells lie at 0, 32 and 64; the next would start at 96 and end at 126, so it goes to
        // X 0 and Y 30. The test follows the placing, so even a very narrow palette gets one
        // button in each row.
        if (X + 30 >= APaletteWidth) {
            X = 0;
            Y += 30;
        }
    }
    return Result;
}

// Null before the window's AfterCreate has run and after its destruction.
TfrmMainDesigner* frmMainDesigner() { return TheMainWindow.Get(); }

// ---- Palette ----------------------------------------------------------------

TwgPalette::TwgPalette(TComponent* AOwner) : TzvlWidget(AOwner) {}

void TwgPalette::Paint()
{
    if (TzvlCanvasBase* C = GetCanvas()) C->FillWindow(clWindowBackground);
}

// ---- Main window ------------------------------------------------------------

TfrmMainDesigner::TfrmMainDesigner(TComponent* AOwner) : TzvlForm(AOwner)
{
    // Done in the constructor, so that the images are registered before AfterCreate gives the
    // buttons their image names.
    RegisterMainWindowImages();
    OnShow = [this](TObject* S) { FormShow(S); };
}

void TfrmMainDesigner::AfterCreate()
{
    TheMainWindow = this;
    SetName("frmMainDesigner");
    Base::SetWindowTitle("Zorvel Formwright");
    SetHint("");
    SetBackgroundColor(clWindowBackground);
    SetMinWidth(840);
    SetMinHeight(90);
    SetWindowPosition(wpUser);
    SetPosition(10, 10, 842, 92);

    // Creation order is tab order: the steps stay in this order.
    BuildGripStrip();
    // Needs the strip: the menu bar is placed on panel1 and copies the handlers of PanelMove.
    BuildMenus();
    BuildToolButtons();
    BuildPaletteStrip();
    MRU = New<TzvlMRU>(this);
    // Fills listundomenu, which BuildMenus has to have created.
    BuildUndoList();
    ReadOptions();
    // Leaves the combo's Tag at 1, so PaletteComboChange ignores every change until the Tag is
    // cleared at the end of this method.
    BuildPalette();
    BuildPreviewMenu();
    // Only the combo is sorted; the buttons stay in class order. The two are matched by class name
    // and attached object, never by index.
    chlPalette->Items()->Sort();

    ReadOnTopSetting();
    AttachMenus();
    BuildRecentFiles();
    ShowStartMenus();
    ReadIDEAndGeometry();

    Hide();
    // Processing messages can end in the destruction of this window, so a reference is tested
    // after each round before any member is used again.
    TComponentRef<TfrmMainDesigner> Self(this);
    for (int I = 0; I < 2; ++I) {
        zvlApplication()->ProcessMessages();
        if (!Self) return;
    }
    // The mode comes after ReadIDEAndGeometry, which loads the IDESetting it is worked out from,
    // and after ShowStartMenus, some of whose hidden items it shows again.
    ApplyMode();
    PaletteResize();
    ApplyGeometry();
    chlPalette->SetTag(0);

    // Published last, so that whoever reaches the window through the context finds it fully built.
    lmx::Context().MainWindow = this;
}

void TfrmMainDesigner::BuildGripStrip()
{
    panel1 = Place<TzvlPanel>(this, 0, 0, 800, 92);
    panel1->SetAnchors({anLeft, anRight, anTop, anBottom});
    panel1->SetAlign(alClient);
    panel1->SetFontDesc("#Label1");
    panel1->SetText("");

    PanelMove = Place<TzvlPanel>(panel1, 2, 2, 13, 88);
    PanelMove->SetAlign(alLeft);
    PanelMove->SetBackgroundColor(StripColor);
    PanelMove->SetFontDesc("#Label1");
    PanelMove->SetHint("Hold left-click to move, right-click to resize...");
    PanelMove->SetStyle(bsLowered);
    PanelMove->SetShowHint(true);
    PanelMove->SetText("");
    // These three handlers form one drag: the press arms it, the move acts on it and the release
    // ends it and saves the bounds.
    PanelMove->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, const TPoint& P) { StripMouseDown(S, B, Sh, P); };
    PanelMove->OnMouseMove = [this](TObject* S, TShiftState Sh, const TPoint& P) { StripMouseMove(S, Sh, P); };
    PanelMove->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, const TPoint& P) { StripMouseUp(S, B, Sh, P); };

    xicon = Place<TzvlLabel>(PanelMove, 2, 1, 8, 14);
    xicon->SetBackgroundColor(StripColor);
    xicon->SetFontDesc("#Label2");
    xicon->SetHint("Quit");
    xicon->SetShowHint(true);
    xicon->SetTextColor(0xFF808080);
    xicon->SetText("X");
    xicon->OnClick = [this](TObject* S) { ExitClick(S); };
}

void TfrmMainDesigner::ReadOptions()
{
    MaxUndo = lmx::ReadMaxUndo();
    FEnableUndo = lmx::ReadSettingBool(lmx::setting::EnableUndo);
    FEnableAutoUnits = lmx::ReadSettingBool(lmx::setting::EnableAutoUnits);
}

void TfrmMainDesigner::ReadOnTopSetting()
{
    const bool OnTop = lmx::ReadSettingBool(lmx::setting::AlwaysToFront);
    SetWindowKind(OnTop ? wkPopup : wkTopLevel);
    // The Tag mirrors the window kind, and the next click on the button goes by it. ApplyMode
    // resets both when the designer does not run in IDE mode.
    ToFront->SetTag(OnTop ? 1 : 0);
}

void TfrmMainDesigner::BuildUndoList()
{
    // All the items are made once, hidden, and shown later as needed. The Tag is the snapshot
    // index that UndoListClick hands to LoadUndo.
    for (int I = 0; I < mainmenu::UndoListCount; ++I) {
        TzvlMenuItem* It = listundomenu->AddItem("", "", [this](TObject* S) { UndoListClick(S); });
        It->SetVisible(false);
        It->SetTag(I);
    }
}

void TfrmMainDesigner::AttachMenus()
{
    // The bar's items are found again by position through the mainmenu constants, so adding or
    // moving one here needs the same change there.
    MainMenu->AddItem("&File", nullptr)->SetSubMenu(filemenu);
    MainMenu->AddItem("&Undo", nullptr)->SetSubMenu(undomenu);
    MainMenu->AddItem("Selected Fo&rm", nullptr)->SetSubMenu(formmenu);
    MainMenu->AddItem("&Settings", nullptr)->SetSubMenu(setmenu);
    MainMenu->AddItem("&Preview", nullptr)->SetSubMenu(previewmenu);
    MainMenu->AddItem("&Window", nullptr)->SetSubMenu(windowmenu);
    MainMenu->AddItem("&Tools", nullptr)->SetSubMenu(toolsmenu);
    MainMenu->AddItem("&Help", nullptr)->SetSubMenu(helpmenu);
    MainMenu->AddItem("", nullptr)->SetTag(88);
    // These two entries were added without a click handler; their work is to open the sub-menus
    // attached here.
    filemenu->ItemAt(mainmenu::miOpenRecent)->SetSubMenu(miOpenRecentMenu);
    undomenu->ItemAt(mainmenu::miUndoList)->SetSubMenu(listundomenu);
}

void TfrmMainDesigner::BuildRecentFiles()
{
    MRU->SetParentMenuItem(miOpenRecentMenu);
    // The chosen path becomes the controller's unit name first, because the open command is given
    // no file name. The controller passes itself as the sender.
    MRU->OnClick = [](TObject*, const std::string& AFileName) {
        if (TMainDesigner* D = MainDesigner()) {
            D->SetUnitFileName(AFileName);
            D->OnOpenCommand(D);
        }
    };
    // Both display options are set before the saved list is loaded.
    MRU->SetMaxItems(lmx::ReadSettingInt(lmx::setting::MRUFileCount));
    MRU->SetShowFullPath(lmx::ReadSettingBool(lmx::setting::ShowFullPath));
    MRU->LoadFromSettings();
}

// Nothing is loaded yet: the bar shows what a start without a unit offers.
void TfrmMainDesigner::ShowStartMenus()
{
    for (int I : {mainmenu::miUndo, mainmenu::miSelectedForm, mainmenu::miWindow, mainmenu::miTitle})
        MainMenu->ItemAt(I)->SetVisible(false);
    const std::string Title = lmx::DesignerTitle(" bit");
    MainMenu->ItemAt(mainmenu::miTitle)->SetText(Title);
    Base::SetWindowTitle(Title);
    // Hides a whole run of entries, so whatever is inserted between miAddForm and miSep4 is hidden
    // at the start too.
    for (int I = mainmenu::miAddForm; I <= mainmenu::miSep4; ++I) filemenu->ItemAt(I)->SetVisible(false);
    // ApplyMode shows these three again when the designer is not in IDE mode.
    for (int I : {mainmenu::miOpen, mainmenu::miOpenRecent, mainmenu::miExit}) filemenu->ItemAt(I)->SetVisible(false);
}

void TfrmMainDesigner::ReadIDEAndGeometry()
{
    lmx::IDESetting = lmx::ReadSettingInt(lmx::setting::IDE);
    ApplyGeometry();
    // On the very first start the default bounds from AfterCreate are left alone here and the flag
    // is cleared; later starts take the saved bounds instead.
    if (lmx::ReadSettingBool(lmx::setting::MainFirstLoad))
        lmx::WriteSettingBool(lmx::setting::MainFirstLoad, false);
    else
        GetSettingsFile()->RestoreFormGeometry(this);
}

void TfrmMainDesigner::ApplyMode()
{
    IDEMode = lmx::IsIDEMode(lmx::IDESetting, lmx::ReadSettingBool(lmx::setting::RunOnlyOnce));
    if (IDEMode) {
        // Docking beside the IDE comes once the bar is shown (lmx::DockAtStart).
        panel1->SetStyle(bsFlat);
    } else {
        // Outside IDE mode the bar starts as a normal window, whatever ReadOnTopSetting took from
        // the settings.
        ToFront->SetTag(0);
        SetWindowKind(wkTopLevel);
        Open->SetVisible(true);
        Save->SetLeft(69);
        panel1->SetStyle(bsFlat);
        for (int I : {mainmenu::miOpen, mainmenu::miOpenRecent, mainmenu::miExit}) filemenu->ItemAt(I)->SetVisible(true);
        UndoIndex = 0;
        MainMenu->ItemAt(mainmenu::miTitle)->SetVisible(false);
    }
    panel1->ApplyGeometry();
}

void TfrmMainDesigner::BeforeDestruction()
{
    // The context is cleared only when it still points to this window, so a different window
    // registered there is left in place.
    if (lmx::Context().MainWindow == this) lmx::Context().MainWindow = nullptr;
    const std::string Temp = ProgramFolder() + "temp";
    if (DirectoryExists(Temp)) RemoveDir(Temp);
    // The bounds are saved before the base call, while the window is still whole.
    GetSettingsFile()->SaveFormGeometry(this);
    lmx::WriteSettingInt(lmx::setting::IDE, lmx::IDESetting);
    Base::BeforeDestruction();
}

namespace {

// A command of the controller, when there is one; what it returns is dropped.
template <class R>
TNotifyEvent DesignerCommand(R (TMainDesigner::*ACommand)(TObject*))
{
    // The controller is looked up when the command is used, not when the menu is built. The menus
    // can thus be made before there is a controller, and a click without one does nothing.
    return [ACommand](TObject* S) {
        if (TMainDesigner* D = MainDesigner()) (D->*ACommand)(S);
    };
}

// Shared by the four "Save As New" entries. They differ only in the Tag of the clicked item, so
// the sender has to be passed on.
void SaveAsNew(TObject* S)
{
    if (TMainDesigner* D = MainDesigner()) {
        // Set before the save, which is to ask before it replaces an existing file.
        D->ConfirmOverwrite = true;
        D->OnSaveFile(S);
    }
}

} // namespace

void TfrmMainDesigner::BuildMenus()
{
    MainMenu = Place<TzvlMenuBar>(panel1, 0, 0, 753, 24);
    MainMenu->SetAlign(alTop);
    // The bar takes copies of the strip's handlers as they are now; a handler given to PanelMove
    // later would not reach the bar.
    MainMenu->OnMouseDown = PanelMove->OnMouseDown;
    MainMenu->OnMouseMove = PanelMove->OnMouseMove;
    MainMenu->OnMouseUp = PanelMove->OnMouseUp;

    // Every popup menu exists before the first item is added, so the build methods below and
    // AttachMenus can use any of them.
    for (TzvlPopupMenu** M : {&filemenu, &formmenu, &miOpenRecentMenu, &setmenu, &undomenu, &toolsmenu, &helpmenu,
                              &listundomenu, &windowmenu, &previewmenu})
        *M = New<TzvlPopupMenu>(panel1);
    BuildFileMenu();
    BuildFormAndUndoMenus();
    BuildWindowAndHelpMenus();
}

void TfrmMainDesigner::BuildFileMenu()
{
    // The order of these entries, separators included, has to match the mainmenu constants used
    // with ItemAt.
    filemenu->AddItem("Create New File...", "Ctrl+N", DesignerCommand(&TMainDesigner::OnNewCommand));
    filemenu->AddItem("Open...", "Ctrl+O", DesignerCommand(&TMainDesigner::OnOpenCommand));
    filemenu->AddItem("Open Recent...", "", nullptr);
    filemenu->AddItem("-", "", nullptr);
    filemenu->AddItem("Add New Form to Current Unit...", "", DesignerCommand(&TMainDesigner::OnAddFormCommand));
    filemenu->AddItem("-", "", nullptr);
    filemenu->AddItem("Save", "Ctrl+S", DesignerCommand(&TMainDesigner::OnSaveFile))->SetTag(scSave);
    // The current unit name is kept in SaveAsSource before the save runs. Unlike its neighbours
    // this entry has no Tag for the kind of file.
    filemenu->AddItem("Save As...", "", [](TObject* S) {
        if (TMainDesigner* D = MainDesigner()) {
            D->ConfirmOverwrite = true;
            D->SaveAsSource = D->UnitFileName;
            D->OnSaveFile(S);
        }
    });
    // Closing goes through the open command as well, with the word "closeit" in place of a path.
    filemenu->AddItem("Close", "", [](TObject* S) {
        if (TMainDesigner* D = MainDesigner()) {
            D->SetUnitFileName("closeit");
            D->OnOpenCommand(S);
        }
    });
    filemenu->AddItem("-", "", nullptr);
    filemenu->AddItem("Save As New Program...", "Ctrl+Shift+P", SaveAsNew)->SetTag(scSaveAsNewProgram);
    filemenu->AddItem("Save As New Unit...", "Ctrl+Shift+U", SaveAsNew)->SetTag(scSaveAsNewUnit);
    filemenu->AddItem("Save As New Library...", "Ctrl+Shift+L", SaveAsNew)->SetTag(scSaveAsNewLibrary);
    filemenu->AddItem("Save As New Java Library...", "Ctrl+Shift+J", SaveAsNew)->SetTag(scSaveAsNewJavaLibrary);
    filemenu->AddItem("-", "", nullptr);
    filemenu->AddItem("Exit", "Ctrl+Q", [this](TObject* S) { ExitClick(S); });
}

void TfrmMainDesigner::BuildFormAndUndoMenus()
{
    formmenu->AddItem("Widget Order...", "", DesignerCommand(&TMainDesigner::OnWidgetOrderCommand));
    formmenu->AddItem("Tab Order...", "", DesignerCommand(&TMainDesigner::OnTabOrderCommand));
    formmenu->AddItem("-", "", nullptr);
    formmenu->AddItem("Edit special...", "", nullptr)->SetEnabled(false);

    setmenu->AddItem("General Settings", "", DesignerCommand(&TMainDesigner::OnSettingsCommand));

    // Undo, Redo and the undo list start disabled. The controller changes that through
    // SetMenuItemEnabled, and the two click handlers also switch each other's entry.
    undomenu->AddItem("Undo", "Ctrl+Z", [this](TObject* S) { UndoClick(S); })->SetEnabled(false);
    undomenu->AddItem("ReDo", "Ctrl+Maj+Z", [this](TObject* S) { RedoClick(S); })->SetEnabled(false);
    undomenu->AddItem("-", "", nullptr);
    undomenu->AddItem("Undo List...", "", nullptr)->SetEnabled(false);
}

void TfrmMainDesigner::BuildWindowAndHelpMenus()
{
    // Hiding and showing again brings the inspector to the front. It is fetched from the context a
    // second time because it may have been destroyed while messages were processed.
    windowmenu->AddItem("Object Inspector", "", [](TObject*) {
        if (auto* I = lmx::Context().Inspector) {
            I->SetWindowVisible(false);
            zvlApplication()->ProcessMessages();
            if (auto* Again = lmx::Context().Inspector) Again->SetWindowVisible(true);
        }
    });
    windowmenu->AddItem("-", "", nullptr);
    // Hidden entries made in advance; the Tag is the index into the controller's WindowMenuForms,
    // which WindowFormClick checks against the list's size.
    for (int I = 0; I < mainmenu::WindowFormCount; ++I) {
        TzvlMenuItem* It = windowmenu->AddItem("", "", [this](TObject* S) { WindowFormClick(S); });
        It->SetTag(I);
        It->SetVisible(false);
    }

    toolsmenu->AddItem("Color Picker", "", [](TObject*) { ShowColorPicker(); });
    toolsmenu->AddItem("Image Convertor", "", [](TObject*) { ShowImageConvert(); });

    helpmenu->AddItem("About Zorvel Toolkit...", "", [](TObject*) { TzvlMessageDialog::AboutToolkit(""); });
    helpmenu->AddItem("About Formwright...", "", [this](TObject* S) { AboutClick(S); });
}

void TfrmMainDesigner::BuildToolButtons()
{
    struct TDef {
        TzvlButton** Ref;
        std::int32_t Left;
        const char* Image;
        const char* Hint;
        bool Shown;
    };
    // Each row names the member that receives the button. The first three start hidden: ApplyMode
    // shows Open outside IDE mode, and the controller can show the other two through
    // SetButtonVisible.
    const TDef Defs[] = {
        {&NewForm, 16, "lmx.newform", "Add New Form to Unit", false},
        {&Open, 42, "stdimg.open", "Open a file", false},
        {&Save, 68, "stdimg.save", "Save the loaded forms", false},
        {&Grid, 94, "lmx.grid", "Toggle designer grid", true},
        {&ToFront, 120, "lmx.tofront", "Switch Designer Always-To-Front <> Normal", true},
        {&Selected, 146, "lmx.select", "Multi-Selector => Select objects and apply changes", true},
        {&Assist, 172, "lmx.assit", "Toggle voice assistive", true},
    };
    for (const TDef& D : Defs) {
        TzvlButton* B = Place<TzvlButton>(panel1, D.Left, 33, 25, 24);
        B->SetFontDesc("#Label1");
        B->SetText("");
        B->SetImageMargin(-1);
        B->SetImageSpacing(0);
        B->SetImageName(D.Image);
        B->SetHint(D.Hint);
        B->SetShowHint(true);
        B->SetFocusable(true);
        B->SetVisible(D.Shown);
        *D.Ref = B;
    }
    // The save command receives the button as its sender, so it carries the same Tag as the Save
    // entry of the file menu.
    Save->SetTag(scSave);
    // Down and all-up together make this a two-state button: one click presses it, the next
    // releases it.
    Assist->SetAllowDown(true);
    Assist->SetAllowAllUp(true);
    ConnectToolButtons();
}

void TfrmMainDesigner::ConnectToolButtons()
{
    NewForm->OnClick = DesignerCommand(&TMainDesigner::OnAddFormCommand);
    Open->OnClick = DesignerCommand(&TMainDesigner::OnOpenCommand);
    Save->OnClick = DesignerCommand(&TMainDesigner::OnSaveFile);
    // The Tag flips even without a controller; with one, the grid is set to match the new Tag.
    Grid->OnClick = [this](TObject*) {
        Grid->SetTag(Grid->Tag() == 0 ? 1 : 0);
        if (TMainDesigner* D = MainDesigner()) D->SetShowGrid(Grid->Tag() == 1);
    };
    ToFront->OnClick = [this](TObject*) {
        if (ToFront->Tag() == 0) AlwaysToFrontOn();
        else AlwaysToFrontOff();
    };
    Selected->OnClick = [this](TObject*) { MultiSelectorClick(); };
    Assist->OnClick = [this](TObject*) {
        // Without the kit's folder the button does nothing.
        Assist->SetTag(lmx::AssistClick(lmx::LyritFolder, Assist->Tag()));
    };
}

void TfrmMainDesigner::MultiSelectorClick()
{
    // Numbers the clicks. Processing messages further down can run this method again for a newer
    // click, and the older call then sees that its number is out of date.
    const std::uint32_t Click = ++SelectorClicks;
    auto* M = lmx::Context().MultiSelector;
    // A click while the window is visible only hides it, so the button works as a switch.
    if (M && M->IsVisible()) {
        M->Hide();
        return;
    }
    auto* I = lmx::Context().Inspector;
    TMainDesigner* D = MainDesigner();
    TzvlWidget* Inspected = PropertyList() ? PropertyList()->Widget() : nullptr;
    // All of this is needed to load the selector; if one condition fails, the message at the end
    // appears instead.
    if (M && I && D && !I->NameEditText().empty() && Inspected && D->SelectedForm()) {
        // The form that holds the inspected widget; the form itself when it is inspected.
        TzvlWidget* Form = Inspected;
        while (TzvlWidget* P = Form->GetParent()) Form = P;
        {
            lmx::TFlagScope Ready(MultiSelectReady, true, true);
            M->LoadWidgetsIfChanged(Form);
        }
        // Also when nothing changed since the last load, which leaves it hidden.
        if (auto* W = dynamic_cast<TzvlBaseForm*>(M)) {
            zvlApplication()->ProcessMessages();
            // An overtaken click must not raise the window, since the newer one may have just
            // hidden it.
            if (Click == SelectorClicks) lmx::BringToFront(W);
        }
        return;
    }
    ShowMessageWindow("Nothing loaded or no form selected...", "Warning", true);
}

void TfrmMainDesigner::BuildPaletteStrip()
{
    // The 200 pixels on the left belong to the tool buttons and the combo; PaletteResize subtracts
    // the same number and has to change with it.
    wgpalette = Place<TwgPalette>(panel1, 200, 28, Width() - 200, 62);
    wgpalette->SetAnchors({anLeft, anRight, anTop, anBottom});
    wgpalette->SetFocusable(false);
    wgpalette->SetShowHint(true);
    wgpalette->OnResize = [this](TObject*) { PaletteResize(); };

    chlPalette = Place<TzvlComboBox>(panel1, 16, 62, 181, 22);
    chlPalette->SetExtraHint("");
    chlPalette->SetFontDesc("#List");
    chlPalette->SetHint("Widgets list");
    chlPalette->SetShowHint(true);
    chlPalette->SetFocusItem(-1);
    chlPalette->SetTabOrder(5);
    chlPalette->OnChange = [this](TObject* S) { PaletteComboChange(S); };
}

void TfrmMainDesigner::BuildPalette()
{
    // A Tag other than 0 tells PaletteComboChange that the change comes from code, not from the
    // user.
    chlPalette->SetTag(1);
    const std::vector<TPoint> Cells = PaletteLayout(WidgetClassCount(), wgpalette->Width());
    for (int I = 0; I < WidgetClassCount(); ++I) {
        TLMXWidgetClass* C = WidgetClassByIndex(I);
        auto* B = Place<TwgPaletteButton>(wgpalette, Cells[std::size_t(I)].X, Cells[std::size_t(I)].Y, 30, 28);
        B->WidgetClass = C;
        B->SetImageName(C->ImageName);
        B->SetImageMargin(-1);
        B->SetText("");
        B->SetHint(C->WidgetType->ClassName());
        B->SetFocusable(false);
        B->SetShowHint(true);
        B->OnClick = [this](TObject* S) { PaletteButtonClick(S); };
        // One group with all-up allowed: at most one palette button is down, and clicking that one
        // releases it, so nothing is chosen.
        B->SetGroupIndex(1);
        B->SetAllowAllUp(true);
        // The class travels with its name, so PaletteChoice still finds the right one after the
        // list is sorted.
        chlPalette->Items()->AddObject(C->WidgetType->ClassName(), C);
    }
}

void TfrmMainDesigner::BuildPreviewMenu()
{
    TStringList Names;
    GetStyleManager()->ListStyleNames(&Names);
    Names.Sort();
    // One less than the number of names, because "auto" is in the list but gets no menu entry.
    StyleItemCount = Names.Count() - 1;
    for (int I = 0; I < Names.Count(); ++I) {
        if (Names.Strings(I) == "auto") continue;
        TzvlMenuItem* It = previewmenu->AddItem(Names.Strings(I), "", [this](TObject* S) { PreviewStyleClick(S); });
        It->SetChecked(Names.Strings(I) == DefaultStyleName);
    }
}

void TfrmMainDesigner::PaletteResize()
{
    if (!wgpalette) return;
    wgpalette->SetPosition(wgpalette->Left(), wgpalette->Top(), Width() - 200, wgpalette->Height());
    // Every component takes a cell, in creation order; one that is not a palette button would
    // leave its cell empty.
    const int N = wgpalette->ComponentCount();
    const std::vector<TPoint> Cells = PaletteLayout(N, wgpalette->Width());
    for (int I = 0; I < N; ++I) {
        auto* B = dynamic_cast<TwgPaletteButton*>(wgpalette->Components(I));
        if (!B) continue;
        B->SetPosition(Cells[std::size_t(I)].X, Cells[std::size_t(I)].Y, 30, 28);
        B->SetImageMargin(-1);
        B->SetImageSpacing(0);
    }
}

void TfrmMainDesigner::PaletteButtonClick(TObject* Sender)
{
    auto* B = dynamic_cast<TwgPaletteButton*>(Sender);
    if (!B || !B->WidgetClass) return;
    // Without the Tag, setting the combo would run PaletteComboChange, which would in turn set the
    // buttons again.
    chlPalette->SetTag(1);
    // A button that has just come up clears the combo, so both always show the same choice.
    chlPalette->SetFocusItem(B->Down() ? chlPalette->Items()->IndexOf(B->WidgetClass->WidgetType->ClassName()) : -1);
    chlPalette->SetTag(0);
}

void TfrmMainDesigner::PaletteComboChange(TObject*)
{
    // Only a change by the user gets past this. The loop then presses the button with the chosen
    // class name and releases all the others.
    if (chlPalette->Tag() != 0) return;
    const std::string Text = chlPalette->Text();
    for (int I = 0; I < wgpalette->ComponentCount(); ++I)
        if (auto* B = dynamic_cast<TwgPaletteButton*>(wgpalette->Components(I)))
            B->SetDown(B->WidgetClass && B->WidgetClass->WidgetType->ClassName() == Text);
}

TLMXWidgetClass* TfrmMainDesigner::PaletteChoice() const
{
    const std::int32_t I = chlPalette->FocusItem();
    if (I >= 0 && I < chlPalette->Items()->Count())
        return dynamic_cast<TLMXWidgetClass*>(chlPalette->Items()->Objects(I));
    // No valid row is chosen: leftover text in the combo is cleared too, and null tells the caller
    // that there is no class to place.
    chlPalette->SetText("");
    return nullptr;
}

void TfrmMainDesigner::SetPaletteChoice(TLMXWidgetClass* AClass)
{
    // Only null has an effect, which is to drop the choice; a class passed in is ignored.
    if (AClass) return;
    chlPalette->SetFocusItem(0);
    // The buttons are released after the combo is changed, so a press made by the combo's OnChange
    // is undone as well.
    for (int I = 0; I < wgpalette->ComponentCount(); ++I)
        if (auto* B = dynamic_cast<TwgPaletteButton*>(wgpalette->Components(I))) B->SetDown(false);
}

void TfrmMainDesigner::ClearClassCombo() { chlPalette->SetFocusItem(-1); }

// ---- What the controller changes --------------------------------------------

TzvlMenuItem* TfrmMainDesigner::MenuItem(lmx::TDesignerMenu AMenu, int AIndex) const
{
    // The setters below test the result for null, so a menu value that is not handled here changes
    // nothing.
    switch (AMenu) {
    case lmx::TDesignerMenu::Bar: return MainMenu->ItemAt(AIndex);
    case lmx::TDesignerMenu::File: return filemenu->ItemAt(AIndex);
    case lmx::TDesignerMenu::Undo: return undomenu->ItemAt(AIndex);
    case lmx::TDesignerMenu::Window: return windowmenu->ItemAt(AIndex);
    case lmx::TDesignerMenu::UndoList: return listundomenu->ItemAt(AIndex);
    }
    return nullptr;
}

void TfrmMainDesigner::SetWindowTitle(const std::string& ATitle) { Base::SetWindowTitle(ATitle); }

void TfrmMainDesigner::SetWindowVisible(bool AVisible)
{
    if (AVisible) Show();
    else Hide();
}

void TfrmMainDesigner::BringToFront() { lmx::BringToFront(this); }

void TfrmMainDesigner::SetMenuItemVisible(lmx::TDesignerMenu AMenu, int AIndex, bool AVisible)
{
    if (TzvlMenuItem* It = MenuItem(AMenu, AIndex)) It->SetVisible(AVisible);
    // A change to the bar itself needs its items rebuilt; the popup menus are left without that
    // step.
    if (AMenu == lmx::TDesignerMenu::Bar) MainMenu->RebuildItems();
}

void TfrmMainDesigner::SetMenuItemEnabled(lmx::TDesignerMenu AMenu, int AIndex, bool AEnabled)
{
    if (TzvlMenuItem* It = MenuItem(AMenu, AIndex)) It->SetEnabled(AEnabled);
}

void TfrmMainDesigner::SetMenuItemText(lmx::TDesignerMenu AMenu, int AIndex, const std::string& AText)
{
    if (TzvlMenuItem* It = MenuItem(AMenu, AIndex)) It->SetText(AText);
    if (AMenu == lmx::TDesignerMenu::Bar) MainMenu->RebuildItems();
}

// Any value other than NewForm means the Save button.
void TfrmMainDesigner::SetButtonVisible(lmx::TDesignerButton AButton, bool AVisible)
{
    (AButton == lmx::TDesignerButton::NewForm ? NewForm : Save)->SetVisible(AVisible);
}

void TfrmMainDesigner::RepaintMenuBar()
{
    MainMenu->SetVisible(false);
    ApplyGeometry();
    // The window can be destroyed while messages are processed; MainMenu would then be gone too,
    // so it is touched again only while the reference holds.
    TComponentRef<TfrmMainDesigner> Self(this);
    zvlApplication()->ProcessMessages();
    if (Self) MainMenu->SetVisible(true);
}

void TfrmMainDesigner::AddRecentFile(const std::string& AFileName) { MRU->AddItem(AFileName); }

void TfrmMainDesigner::SetRecentFileOptions(std::int32_t AMaxItems, bool AShowFullPath)
{
    MRU->SetMaxItems(AMaxItems);
    MRU->SetShowFullPath(AShowFullPath);
}

// No timer is involved: this stops the post listener. ExitClick tests that same listener, so with
// an IDE set a later Exit closes the window instead of hiding it.
void TfrmMainDesigner::DisablePollTimer() { lmx::StopPostListener(); }

void TfrmMainDesigner::ExitClick(TObject* Sender)
{
    // With an IDE the controller only hides the designer, for the hand-off
    // to show it again; without a hand-off running nothing could, so the
    // program ends instead.
    const bool HandOffRuns = lmx::SingleInstanceActive && lmx::PostListenerRunning();
    if (lmx::IDESetting != 0 && !HandOffRuns) {
        Close();
        return;
    }
    if (TMainDesigner* D = MainDesigner()) D->OnExitCommand(Sender);
}

// ---- Grip strip -------------------------------------------------------------

void TfrmMainDesigner::StripMouseDown(TObject* Sender, TMouseButton, TShiftState, const TPoint& P)
{
    PanelMove->SetTag(0);
    FPressPoint = P;
    // Only a press that comes from a panel arms the drag; from any other sender the Tag stays 0
    // and StripMouseMove returns at once.
    if (dynamic_cast<TzvlPanel*>(Sender)) PanelMove->SetTag(1);
}

void TfrmMainDesigner::StripMouseMove(TObject*, TShiftState AShift, const TPoint& P)
{
    if (PanelMove->Tag() != 1) return;
    TComponentRef<TfrmMainDesigner> Self(this);
    zvlApplication()->ProcessMessages();
    // While messages were processed the button may have been released or the window destroyed, so
    // both are tested again before it is moved.
    if (!Self || PanelMove->Tag() != 1) return;
    // The shift state must be exactly the right button or exactly Ctrl; a combination, such as
    // Ctrl with the left button, moves the window instead.
    if (AShift == TShiftState{ssRight} || AShift == TShiftState{ssCtrl}) {
        // Vertical movement sets the width: pressed at Y 40 and dragged to 30, the window becomes
        // 10 pixels wider. The height stays the same.
        std::int32_t W = Width() - (P.Y - FPressPoint.Y);
        // Up widens without end otherwise: the screen is the limit.
        const std::int32_t Screen = zvlApplication()->DisplayWidth();
        if (Screen > 0) W = std::min(W, Screen);
        // The minimum is applied last, so it wins over the screen width on a very small screen.
        W = std::max(W, MinWidth());
        SetPosition(Left(), Top(), W, Height());
    } else {
        // P is taken against the point of the press, and that point is not updated because the
        // strip moves along with the window. A press at X 5 that is now at X 9 moves the window 4
        // to the right.
        SetPosition(Left() + (P.X - FPressPoint.X), Top() + (P.Y - FPressPoint.Y), Width(), Height());
    }
    ApplyGeometry();
}

void TfrmMainDesigner::StripMouseUp(TObject*, TMouseButton, TShiftState, const TPoint&)
{
    PanelMove->SetTag(0);
    // Saved after each drag, so FormShow, which restores the saved bounds, does not take the
    // window back to where it was before.
    GetSettingsFile()->SaveFormGeometry(this);
}

// ---- On top -----------------------------------------------------------------

std::string TfrmMainDesigner::EditedPath() const
{
    TMainDesigner* D = MainDesigner();
    return D ? D->UnitFolder + D->UnitFileTitle : std::string();
}

void TfrmMainDesigner::SwitchOnTop(bool AOn)
{
    TComponentRef<TfrmMainDesigner> Self(this);
    // The window kind is changed only after the window is hidden and the pending messages have
    // been handled; Show below brings it back in the new kind.
    Hide();
    zvlApplication()->ProcessMessages();
    if (!Self) return;
    SetWindowKind(AOn ? wkPopup : wkTopLevel);
    ToFront->SetTag(AOn ? 1 : 0);
    // The step is 1 for IDESetting 1, 2 for 2 and otherwise 0. It is added to Left when switching
    // on and taken off when switching off, so the two cancel out.
    const std::int32_t Step = lmx::IDESetting == 1 ? 1 : lmx::IDESetting == 2 ? 2 : 0;
    SetLeft(Left() + (AOn ? Step : -Step));
    ApplyGeometry();
    TzvlMenuItem* TitleItem = MainMenu->ItemAt(mainmenu::miTitle);
    // Without an IDE the title entry holds the path of the edited unit and is visible only while
    // the bar is on top and there is a path. With an IDE its text is left alone, and switching off
    // just makes it visible.
    if (lmx::IDESetting == 0) {
        TitleItem->SetVisible(false);
        TitleItem->SetText("");
        if (AOn && !Trim(EditedPath()).empty()) {
            TitleItem->SetText("   " + EditedPath());
            TitleItem->SetVisible(true);
        }
    } else if (!AOn) {
        TitleItem->SetVisible(true);
    }
    Show();
    if (auto* I = lmx::Context().Inspector) {
        // Shown again so that it comes above the bar.
        I->SetWindowVisible(false);
        zvlApplication()->ProcessMessages();
        if (auto* Again = lmx::Context().Inspector) Again->SetWindowVisible(true);
    }
    // The second round of messages may have destroyed the window, so the reference is tested once
    // more.
    if (Self) ApplyGeometry();
}

void TfrmMainDesigner::AlwaysToFrontOn() { SwitchOnTop(true); }

void TfrmMainDesigner::AlwaysToFrontOff() { SwitchOnTop(false); }

// ---- Preview, undo, windows -------------------------------------------------

namespace {

// Walks the whole ownership tree. A component that is no widget is not drawn, but its children are
// still visited. AComponent must not be null.
void RedrawTree(TComponent* AComponent)
{
    if (auto* W = dynamic_cast<TzvlWidget*>(AComponent)) W->Redraw();
    for (TComponent* C : AComponent->ComponentList()) RedrawTree(C);
}

} // namespace

void TfrmMainDesigner::PreviewStyleClick(TObject* Sender)
{
    auto* Item = dynamic_cast<TzvlMenuItem*>(Sender);
    // When the style cannot be selected, the method ends before the check marks move, so the menu
    // still shows the style in use.
    if (!Item || !GetStyleManager()->SelectStyle(Item->Text())) return;
    for (int I = 0; I < previewmenu->ComponentCount(); ++I)
        if (auto* It = dynamic_cast<TzvlMenuItem*>(previewmenu->Components(I))) It->SetChecked(It == Item);
    SetCurrentStyle(GetStyleManager()->ActiveStyle());
    // Every window paints itself again in the new style; none is made anew,
    // so each keeps its X window and its place.
    RedrawTree(zvlApplication());
    // The forms being designed are also redrawn from the controller's own list, each only while
    // its reference still holds.
    if (TMainDesigner* D = MainDesigner())
        for (int I = 0; I < D->FormDesignerCount(); ++I)
            if (TDesignedForm* F = D->GetFormDesigner(I)->Form.Get()) RedrawTree(F);
}

namespace {

// While a unit is opened or a snapshot reloaded the forms are half built;
// a press that comes meanwhile (the reload processes messages) is dropped.
bool DesignerIsReady()
{
    // False as well when there is no controller, so the undo handlers need no test of their own
    // for that.
    const TMainDesigner* D = MainDesigner();
    return D && D->DesignerReady();
}

} // namespace

void TfrmMainDesigner::UndoClick(TObject*)
{
    if (!DesignerIsReady()) return;
    undomenu->ItemAt(mainmenu::miRedo)->SetEnabled(true);
    const int Count = UndoSnapshots ? static_cast<int>(UndoSnapshots->UndoList().size()) : 0;
    // UndoIndex is the place in the snapshot list, and undo counts it up. With three snapshots and
    // index 0, two clicks load 1 and 2, and the third finds 2 < 2 false and disables the entry.
    // Without snapshots Count is 0 and the first click disables it.
    if (UndoIndex < Count - 1) {
        ++UndoIndex;
        UndoSnapshots->LoadUndo(UndoIndex);
    } else {
        undomenu->ItemAt(mainmenu::miUndoItem)->SetEnabled(false);
    }
}

void TfrmMainDesigner::RedoClick(TObject*)
{
    if (!DesignerIsReady()) return;
    undomenu->ItemAt(mainmenu::miUndoItem)->SetEnabled(true);
    // The mirror of UndoClick: it counts down to 0, and a further click at 0 disables Redo.
    if (UndoIndex > 0 && UndoSnapshots) {
        --UndoIndex;
        UndoSnapshots->LoadUndo(UndoIndex);
    } else {
        undomenu->ItemAt(mainmenu::miRedo)->SetEnabled(false);
    }
}

void TfrmMainDesigner::UndoListClick(TObject* Sender)
{
    auto* Item = dynamic_cast<TzvlMenuItem*>(Sender);
    if (Item && UndoSnapshots && DesignerIsReady()) UndoSnapshots->LoadUndo(std::int32_t(Item->Tag()));
}

void TfrmMainDesigner::WindowFormClick(TObject* Sender)
{
    auto* Item = dynamic_cast<TzvlMenuItem*>(Sender);
    TMainDesigner* D = MainDesigner();
    // The menu has a fixed number of entries while the list of forms varies, so the Tag is checked
    // before it is used as an index.
    if (!Item || !D || Item->Tag() < 0 || std::size_t(Item->Tag()) >= D->WindowMenuForms.size()) return;
    if (TDesignedForm* F = D->WindowMenuForms[std::size_t(Item->Tag())]->Form.Get()) {
        // Hiding and showing again brings a form that lies behind others to the front.
        F->Hide();
        F->Show();
    }
}

void TfrmMainDesigner::AboutClick(TObject*)
{
    // This is the main window's own class; the picker's class of the same name lives in the
    // namespace frm_colorpicker.
    TfrmAbout* About = nullptr;
    zvlApplication()->CreateForm(About);
    zvl::TOneUse<TfrmAbout> Guard(About);
    About->ShowModal();
}

void TfrmMainDesigner::FormShow(TObject*)
{
    // Runs on every show, so bounds that were not saved before the window was hidden are replaced
    // by the last saved ones.
    GetSettingsFile()->RestoreFormGeometry(this);
    ApplyGeometry();
}

// ---- About ------------------------------------------------------------------

void TfrmAbout::AfterCreate()
{
    RegisterAboutLogo();
    SetName("frmAbout");
    SetPosition(464, 277, 278, 195);
    SetWindowTitle("About Formwright " + BitsText());
    SetBackgroundColor(0xFFFFFFFF);
    SetSizeable(false);
    SetWindowPosition(wpScreenCenter);

    lblAppName = Place<TzvlLabel>(this, 108, 10, 167, 35);
    lblAppName->SetFontDesc("Arial-20");
    lblAppName->SetText("Formwright");
    lblAppName->SetTextColor(0x004B8133);

    lblVersion = Place<TzvlLabel>(this, 114, 46, 153, 24);
    lblVersion->SetAlignment(taRightJustify);
    lblVersion->SetFontDesc("#Label2");
    lblVersion->SetTextColor(0x003A8230);

    lblCompiled = Place<TzvlLabel>(this, 12, 91, 290, 13);
    lblCompiled->SetFontDesc("Arial-8");
    lblCompiled->SetTextColor(0xFF000000);

    btnClose = Place<TzvlButton>(this, 196, 163, 75, 24);
    btnClose->SetAnchors({anRight, anBottom});
    btnClose->SetFontDesc("#Label1");
    btnClose->SetImageName("stdimg.close");
    // The button ends ShowModal by its modal result; it needs no click handler.
    btnClose->SetModalResult(mrOK);
    btnClose->SetTabOrder(2);
    btnClose->SetTextColor(0xFF000000);

    auto* Link = Place<TzvlHyperlink>(this, 16, 125, 162, 14);
    Link->SetFontDesc("Arial-9:underline");
    Link->SetHotTrackFont("Arial-9:underline");
    Link->SetText("formwright.example.org");
    Link->SetURL("https://formwright.example.org/");

    struct TCredit {
        std::int32_t L, T, W, H;
        const char* Text;
    };
    for (const TCredit& C : {TCredit{12, 109, 245, 14, "A form designer for Pascal programs."},
                             TCredit{14, 156, 150, 14, "Built on the Zorvel toolkit."},
                             TCredit{38, 174, 114, 18, "Made by its authors."}}) {
        auto* L = Place<TzvlLabel>(this, C.L, C.T, C.W, C.H);
        L->SetFontDesc("Arial-9");
        L->SetText(C.Text);
    }

    // The link is a local and not a member, so the handler holds it by a component reference that
    // turns null if the link is destroyed. The version, build and button texts are set here, at
    // each show, so a translation loaded later is used.
    OnShow = [this, Ref = TComponentRef<TzvlHyperlink>(Link)](TObject*) {
        if (TzvlHyperlink* L = Ref.Get()) {
            L->SetTextColor(0xFF4169E1);
            L->SetHotTrackColor(0xFF0000FF);
        }
        lblVersion->SetText(std::string("Version: ") + lmx::VersionText + " " + BitsText());
        lblCompiled->SetText(Format(rsCompiledOn, {BuildDate}));
        btnClose->SetText(rsClose);
    };
}

void TfrmAbout::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    // Drawn after the base has painted, so that the background does not cover it. If the registry
    // has no such image, the box simply appears without a logo.
    if (TzvlImage* Logo = ImageRegistry()->Find("zorvel_logo1")) C->PutImage(5, 5, Logo);
}
