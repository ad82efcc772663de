/*
 * Builds the general settings dialog in code, fills it from the stored settings and writes the
 * choices back when OK is clicked. RunSettingsDialog creates the form and shows it modally;
 * AfterCreate places the groups, calls LoadSettings and then enables the choices whose files or
 * folders exist. OKClick passes through SaveSettings, which stores the values and hands the undo
 * and auto-units options to the main designer if there is one. A few handlers act at once, without
 * waiting for OK: the always-to-front box, the IDE radios and the undo box change the main
 * designer's window or menus as they are clicked.
 */
#include "frm_settings.h"

#include "frm_main_designer.h"
#include "lmx_context.h"
#include "app_idedock.h"
#include "lmx_propertyeditors.h"
#include "lmx_settings.h"
#include "app_startup.h"
#include "rtl_fileutils.h"
#include "zvl_dialogsupport.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_colors.h"
#include "zvl_combobox.h"
#include "zvl_dialogs.h"
#include "zvl_edit.h"
#include "zvl_edit_numeric.h"
#include "zvl_editbtn.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_radiobutton.h"
#include "zvl_trackbar.h"

#include <unistd.h>

namespace {

using zvl::Place;

// Headings and plain labels differ only in the font description; a caller that needs a third look,
// such as lwarning, sets the font again afterwards.
TzvlLabel* MakeLabel(TComponent* AOwner, const char* AName, std::int32_t L, std::int32_t T, std::int32_t W,
                     std::int32_t H, const std::string& AText, bool AHeading = false)
{
    auto* Label = Place<TzvlLabel>(AOwner, L, T, W, H);
    Label->SetName(AName);
    Label->SetText(AText);
    Label->SetFontDesc(AHeading ? "#Label2" : "#Label1");
    return Label;
}

// AChecked is only the state before LoadSettings runs, which then sets the box from its stored
// setting.
TzvlCheckBox* MakeCheck(TComponent* AOwner, const char* AName, std::int32_t L, std::int32_t T, std::int32_t W,
                        std::int32_t H, const std::string& AText, std::int32_t ATabOrder, bool AChecked = false)
{
    auto* Box = Place<TzvlCheckBox>(AOwner, L, T, W, H);
    Box->SetName(AName);
    Box->SetText(AText);
    Box->SetFontDesc("#Label1");
    Box->SetTabOrder(ATabOrder);
    Box->SetChecked(AChecked);
    return Box;
}

// AGroup keeps independent choices apart: the IDE radios use group 0 and the editor radios group
// 1, so picking an editor does not clear the chosen IDE.
TzvlRadioButton* MakeRadio(TComponent* AOwner, const char* AName, std::int32_t AGroup, std::int32_t L,
                           std::int32_t T, std::int32_t W, std::int32_t H, const std::string& AText,
                           std::int32_t ATabOrder)
{
    auto* Radio = Place<TzvlRadioButton>(AOwner, L, T, W, H);
    Radio->SetName(AName);
    Radio->SetGroupIndex(AGroup);
    Radio->SetText(AText);
    Radio->SetFontDesc("#Label1");
    Radio->SetTabOrder(ATabOrder);
    return Radio;
}

// The limits are set before the position, so the position is given against the final range and not
// the widget's initial one.
TzvlTrackBar* MakeTrack(TComponent* AOwner, const char* AName, std::int32_t L, std::int32_t T, std::int32_t W,
                        std::int32_t H, std::int32_t AMin, std::int32_t AMax, std::int32_t APosition,
                        std::int32_t ATabOrder)
{
    auto* Track = Place<TzvlTrackBar>(AOwner, L, T, W, H);
    Track->SetName(AName);
    Track->SetMin(AMin);
    Track->SetMax(AMax);
    Track->SetPosition(APosition);
    Track->SetShowPosition(true);
    Track->SetTabOrder(ATabOrder);
    return Track;
}

void ProcessMessages() { zvlApplication()->ProcessMessages(); }

} // namespace

namespace lmx {

// Asks Linux for the running program's file through /proc/self/exe, which works however the
// program was started. If the link cannot be read, the path is worked out from the first
// command-line argument instead.
std::string ExecutablePath()
{
    char Buf[4096];
    const ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // result of -1 on failure, or 0, falls through to the fallback.
    if (N > 0) return std::string(Buf, static_cast<std::size_t>(N));
    return ExpandFileName(ParamStr(0));
}

// Returns true only when the dialog closed with mrOK, which OKClick sets after saving, so the
// settings are already stored by then. Guard is declared before ShowModal and outlives the modal
// loop.
bool RunSettingsDialog()
{
    TfrmLMXSetup* Dialog = nullptr;
    zvlApplication()->CreateForm(Dialog);
    zvl::TOneUse<TfrmLMXSetup> Guard(Dialog);
    return Dialog->ShowModal() == mrOK;
}

} // namespace lmx

// The steps depend on their order: the Build methods create the widgets that LoadSettings
// dereferences, the existence checks then override the enabled states left by loading, and the tag
// is set last.
void TfrmLMXSetup::AfterCreate()
{
    SetName("frmLMXSetup");
    SetPosition(300, 263, 549, 365);
    SetWindowTitle("General settings");
    SetIconName("");
    SetShowHint(true);
    SetBackgroundColor(clWindowBackground);
    SetMinWidth(549);
    SetMinHeight(350);
    SetWindowPosition(wpScreenCenter);

    // Creation order breaks ties in tab order: the groups stay in this order.
    BuildDesignerGroup();
    BuildRecentGroup();
    BuildVariousGroup();
    BuildOKButton();
    BuildIDEGroup();
    BuildEditorGroup();
    BuildInstanceGroup();
    BuildUndoGroup();
    BuildAssistiveGroup();

    LoadSettings();

    const std::string Home = lmx::HomeFolder();
    // The file names are appended without a separator, so these checks rely on HomeFolder ending
    // in a slash.
    rbTyphon->SetEnabled(FileExists(Home + ".typhon64/environmentoptions.xml"));
    rbLaz->SetEnabled(FileExists(Home + ".lazarus/environmentoptions.xml"));
    // LoadSettings has just disabled this radio, so this line decides its final state: it can be
    // picked only if the Orbix settings file exists.
    rborbix->SetEnabled(FileExists(Home + ".config/Orbix/Orbix.ini"));
    // The same test as in UpdateAssistiveEnabled, made here on the stored folder, which
    // LoadSettings has copied into DirectoryEdit1.
    CheckAssistive->SetEnabled(DirectoryExists(lmx::LyritFolder + "/lyrit"));
    // Tells AlwaysToFrontChange that loading is over. Set any earlier, a change made by
    // LoadSettings could hide and show the half-prepared dialog.
    SetTag(1);
}

void TfrmLMXSetup::BuildDesignerGroup()
{
    lblName1 = MakeLabel(this, "lblName1", 12, 4, 164, 16, "Form designer", true);
    lb1 = MakeLabel(this, "lb1", 32, 24, 100, 16, "Grid resolution:");
    edtGridX = Place<TzvlEditInteger>(this, 130, 20, 35, 24);
    edtGridX->SetName("edtGridX");
    edtGridX->SetFontDesc("#Edit1");
    // The grid resolution is limited to 1 through 10; the 4 set below stands only until
    // LoadSettings puts in the stored value.
    edtGridX->SetMinValue(1);
    edtGridX->SetMaxValue(10);
    edtGridX->SetValue(4);
    edtGridX->SetTabOrder(18);
    chkUndoOnExit = MakeCheck(this, "chkUndoOnExit", 32, 48, 204, 18, "Undo on property editor exit", 2);
    chkOneClick = MakeCheck(this, "chkOneClick", 32, 68, 216, 20, "One click select and move", 12, true);
    chkAlwaystoFront = MakeCheck(this, "chkAlwaystoFront", 32, 91, 216, 19, "Designer always to front", 19);
    chkAlwaystoFront->OnChange = [this](TObject* S) { AlwaysToFrontChange(S); };
}

void TfrmLMXSetup::BuildRecentGroup()
{
    lblName2 = MakeLabel(this, "lblName2", 12, 120, 232, 16, "Open Recent menu settings", true);
    lblRecentFiles = MakeLabel(this, "lblRecentFiles", 32, 144, 124, 16, "Recent files count:");
    // The four numbers after the size are minimum 2, maximum 10, starting position 4 and tab order
    // 3.
    tbMRUFileCount = MakeTrack(this, "tbMRUFileCount", 160, 144, 56, 22, 2, 10, 4, 3);
    chkFullPath = MakeCheck(this, "chkFullPath", 32, 168, 172, 20, "Show the full file path", 4);
}

void TfrmLMXSetup::BuildVariousGroup()
{
    lblName3 = MakeLabel(this, "lblName3", 20, 200, 68, 16, "Various", true);
    Label1 = MakeLabel(this, "Label1", 32, 224, 136, 16, "Default file extension:");
    edtDefaultExt = Place<TzvlEdit>(this, 172, 216, 52, 24);
    edtDefaultExt->SetName("edtDefaultExt");
    edtDefaultExt->SetFontDesc("#Edit1");
    edtDefaultExt->SetTabOrder(5);
    // Shares tab order 18 with edtGridX. The designer group is built first, so the grid edit comes
    // before this box.
    chkCodeRegions =
        MakeCheck(this, "chkCodeRegions", 32, 244, 328, 20, "Use code-folding regions in auto-generated code", 18);
    chkCodeRegions->SetHint("Applies to new form/dialogs only");
    lblIndentType = MakeLabel(this, "lblIndentType", 36, 268, 192, 16, "Indent Type for generated code:");
    cbIndentationType = Place<TzvlComboBox>(this, 228, 264, 132, 24);
    cbIndentationType->SetName("cbIndentationType");
    cbIndentationType->SetFontDesc("#List");
    // The position in this list is the stored value: 0 for spaces, 1 for tabs. SaveSettings writes
    // the item index, so reordering the items would change the meaning of settings already saved.
    cbIndentationType->Items()->Add("Space characters");
    cbIndentationType->Items()->Add("Tab characters");
    cbIndentationType->SetFocusItem(0);
    cbIndentationType->SetTabOrder(16);
    chkautounits = MakeCheck(this, "chkautounits", 32, 288, 224, 19, "Auto Add Units in uses section", 36, true);
    pathini = MakeLabel(this, "pathini", 14, 310, 524, 20,
                        "Location of ini file : " + GetAppConfigDir(false) + ApplicationName() + ".ini", true);
    pathini->SetAlignment(taCenter);
}

void TfrmLMXSetup::BuildOKButton()
{
    btnOK = Place<TzvlButton>(this, 233, 334, 75, 24);
    btnOK->SetName("btnOK");
    btnOK->SetText("OK");
    btnOK->SetFontDesc("#Label1");
    btnOK->SetImageName("stdimg.ok");
    // Anchored to the right and bottom only, so the button follows that corner when the dialog is
    // resized.
    btnOK->SetAnchors({anRight, anBottom});
    btnOK->SetTabOrder(6);
    btnOK->OnClick = [this](TObject* S) { OKClick(S); };
}

void TfrmLMXSetup::BuildIDEGroup()
{
    Label2 = MakeLabel(this, "Label2", 244, 4, 104, 15, "IDE Integration", true);
    rbNone = MakeRadio(this, "rbNone", 0, 252, 24, 88, 19, "None", 23);
    rbNone->OnClick = [this](TObject* S) { IDERadioClick(S); };
    rborbix = MakeRadio(this, "rborbix", 0, 252, 42, 120, 19, "with Orbix", 36);
    lwarning = MakeLabel(this, "lwarning", 254, 66, 144, 20, "After apply patch:");
    lwarning->SetFontDesc("DejaVu Sans-8:italic:antialias=true");
    rbLaz = MakeRadio(this, "rbLaz", 0, 252, 80, 104, 19, "with Lazarus", 22);
    rbLaz->SetHint("Lazarus needs a patch for integration");
    rbLaz->SetParentShowHint(false);
    rbLaz->SetShowHint(true);
    rbLaz->OnClick = [this](TObject* S) { IDERadioClick(S); };
    rbTyphon = MakeRadio(this, "rbTyphon", 0, 252, 100, 120, 19, "with Typhon", 21);
    rbTyphon->SetHint("Typhon needs a patch for integration");
    rbTyphon->SetParentShowHint(false);
    rbTyphon->SetShowHint(true);
    rbTyphon->OnClick = [this](TObject* S) { IDERadioClick(S); };
}

// The digit in each radio's name is the number stored for that editor: 0, 2, 3 or 4. LoadSettings
// and SaveSettings must both keep to this mapping.
void TfrmLMXSetup::BuildEditorGroup()
{
    lblEditor = MakeLabel(this, "", 392, 4, 80, 15, "Code Editor", true);
    rbedit0 = MakeRadio(this, "rbedit0", 1, 396, 24, 104, 19, "None", 24);
    rbedit0->SetChecked(true);
    rbedit2 = MakeRadio(this, "rbedit2", 1, 396, 44, 108, 19, "Gedit", 26);
    rbedit3 = MakeRadio(this, "rbedit3", 1, 396, 64, 100, 19, "Geany", 27);
    // The caption is blank because the file name edit beside it serves as the label: the radio
    // ends at 396 + 16 = 412 and the edit starts at 420.
    rbedit4 = MakeRadio(this, "rbedit4", 1, 396, 84, 16, 19, " ", 29);
    FilenameEdit1 = Place<TzvlFileNameEdit>(this, 420, 84, 116, 24);
    FilenameEdit1->SetName("FilenameEdit1");
    FilenameEdit1->SetFilter("");
    FilenameEdit1->SetTabOrder(28);
}

void TfrmLMXSetup::BuildInstanceGroup()
{
    Labelonlyonce = MakeLabel(this, "Labelonlyonce", 376, 117, 180, 19, "Run Only One Instance", true);
    chkonlyonce = MakeCheck(this, "chkonlyonce", 392, 135, 120, 19, "Only Once", 34, true);
    chkonlyonce->SetHint("If checked, only one instance will be loaded.");
}

void TfrmLMXSetup::BuildUndoGroup()
{
    Label3 = MakeLabel(this, "Label3", 248, 130, 116, 19, "Undo Feature", true);
    CheckBox1 = MakeCheck(this, "CheckBox1", 248, 152, 120, 19, "Enable Undo", 30, true);
    CheckBox1->OnClick = [this](TObject* S) { EnableUndoClick(S); };
    Label4 = MakeLabel(this, "Label4", 266, 173, 76, 19, "Max Undo:");
    // The undo limit runs from 10 to 100 and starts at 20 until the stored value is loaded.
    TrackBarUndo = MakeTrack(this, "TrackBarUndo", 254, 186, 100, 30, 10, 100, 20, 32);
}

void TfrmLMXSetup::BuildAssistiveGroup()
{
    Label5 = MakeLabel(this, "Label5", 384, 168, 128, 19, "Speecher Assistive", true);
    Label6 = MakeLabel(this, "Label6", 376, 188, 152, 15, "Parent location of /lyrit");
    DirectoryEdit1 = Place<TzvlDirectoryEdit>(this, 376, 204, 160, 24);
    DirectoryEdit1->SetName("DirectoryEdit1");
    DirectoryEdit1->SetTabOrder(41);
    // The folder is tested again whenever the pointer enters or leaves the edit and when its
    // button is clicked, so a path typed by hand is noticed once the mouse moves across.
    DirectoryEdit1->OnMouseEnter = [this](TObject* S) { UpdateAssistiveEnabled(S); };
    DirectoryEdit1->OnMouseExit = [this](TObject* S) { UpdateAssistiveEnabled(S); };
    DirectoryEdit1->OnButtonClick = [this](TObject* S) { UpdateAssistiveEnabled(S); };
    CheckAssistive = MakeCheck(this, "CheckAssistive", 380, 232, 128, 19, "Enable at startup", 38);
    CheckAssistive->SetEnabled(false);
    CheckAssistive->SetHint("If checked, speecher will assist you.");
    CheckAssistive->OnClick = [this](TObject* S) { UpdateAssistiveEnabled(S); };
}

// Copies the stored settings into the widgets, and also passes the auto-units option and the undo
// limit to the main designer as soon as the dialog opens.
void TfrmLMXSetup::LoadSettings()
{
    using namespace lmx;
    ProcessMessages();
    IDESetting = ReadSettingInt(setting::IDE);
    // Remembered so that SaveSettings can tell whether the IDE choice changed while the dialog was
    // open.
    OpeningIDE = IDESetting;
    if (IDESetting == 0) rbNone->SetChecked(true);
    if (IDESetting == 1) rbLaz->SetChecked(true);
    if (IDESetting == 2) rbTyphon->SetChecked(true);
    if (IDESetting == 3) rborbix->SetChecked(true);

    // A number without a radio of its own, such as 1, selects None.
    switch (ReadSettingInt(setting::Editor)) {
    case 2: rbedit2->SetChecked(true); break;
    case 3: rbedit3->SetChecked(true); break;
    case 4: rbedit4->SetChecked(true); break;
    default: rbedit0->SetChecked(true); break;
    }

    // Only "with Orbix" is offered, in the place of "None".
    rborbix->SetPosition(rborbix->Left(), rbNone->Top(), rborbix->Width(), rborbix->Height());
    rborbix->SetEnabled(false);
    // Hiding does not clear a radio: with a stored IDE of 0, rbNone stays checked out of sight,
    // and SaveSettings still reads it as the choice.
    for (TzvlWidget* W : std::initializer_list<TzvlWidget*>{rbNone, rbLaz, rbTyphon, lwarning}) W->SetVisible(false);

    TrackBarUndo->SetPosition(ReadSettingInt(setting::MaxUndo));
    CheckBox1->SetChecked(ReadSettingBool(setting::EnableUndo));
    chkautounits->SetChecked(ReadSettingBool(setting::EnableAutoUnits));
    CheckAssistive->SetChecked(ReadSettingBool(setting::EnableAssistive));
    DirectoryEdit1->SetDirectory(LyritFolder);
    // The values are read back from the widgets, so the designer gets what the dialog shows.
    // Without a main designer this step is skipped.
    if (TfrmMainDesigner* Main = frmMainDesigner()) {
        Main->SetEnableAutoUnits(chkautounits->Checked());
        Main->MaxUndo = TrackBarUndo->Position();
    }

    ReadSettingInt(setting::DesignerVersion);
    edtGridX->SetValue(ReadSettingInt(setting::GridResolution));
    tbMRUFileCount->SetPosition(ReadSettingInt(setting::MRUFileCount));
    chkFullPath->SetChecked(ReadSettingBool(setting::ShowFullPath));
    chkonlyonce->SetChecked(ReadSettingBool(setting::RunOnlyOnce));
    edtDefaultExt->SetText(ReadSettingText(setting::DefaultFileExt));
    // A missing key shows (and gets) the option the editors follow now.
    TSettingKey UndoOnExitKey = setting::UndoOnExit;
    // The default is changed on a local copy, so other uses of setting::UndoOnExit keep their own
    // default.
    UndoOnExitKey.BoolDefault = UndoOnExit();
    chkUndoOnExit->SetChecked(ReadSettingBool(UndoOnExitKey));
    chkOneClick->SetChecked(ReadSettingBool(setting::OneClickMove));
    chkCodeRegions->SetChecked(ReadSettingBool(setting::UseCodeRegions));
    chkAlwaystoFront->SetChecked(ReadSettingBool(setting::AlwaysToFront));
    cbIndentationType->SetFocusItem(ReadSettingInt(setting::IndentationType));
    FilenameEdit1->SetFileName(ReadSettingText(setting::CustomEditor));
}

// Writes each choice to the settings and updates the running program alongside, so the undo,
// auto-units and folder options need no restart.
void TfrmLMXSetup::SaveSettings()
{
    using namespace lmx;
    ProcessMessages();
    // An empty path is stored while None is checked; any other state stores the path of this
    // running program.
    WriteSettingText(setting::PathApplication, rbNone->Checked() ? std::string() : ExecutablePath());
    WriteSettingInt(setting::DesignerVersion, 1);
    WriteSettingInt(setting::GridResolution, edtGridX->Value());
    WriteSettingInt(setting::MRUFileCount, tbMRUFileCount->Position());
    WriteSettingInt(setting::MaxUndo, TrackBarUndo->Position());
    WriteSettingBool(setting::EnableUndo, CheckBox1->Checked());
    TfrmMainDesigner* Main = frmMainDesigner();
    if (Main) {
        Main->MaxUndo = TrackBarUndo->Position();
        Main->SetEnableUndo(CheckBox1->Checked());
    }
    WriteSettingBool(setting::EnableAssistive, CheckAssistive->Checked());
    WriteSettingBool(setting::ShowFullPath, chkFullPath->Checked());
    WriteSettingBool(setting::RunOnlyOnce, chkonlyonce->Checked());
    WriteSettingBool(setting::EnableAutoUnits, chkautounits->Checked());
    if (Main) Main->SetEnableAutoUnits(chkautounits->Checked());
    WriteSettingText(setting::DefaultFileExt, edtDefaultExt->Text());
    WriteSettingBool(setting::UndoOnExit, chkUndoOnExit->Checked());
    WriteSettingBool(setting::OneClickMove, chkOneClick->Checked());
    WriteSettingBool(setting::UseCodeRegions, chkCodeRegions->Checked());
    WriteSettingBool(setting::AlwaysToFront, chkAlwaystoFront->Checked());
    WriteSettingInt(setting::IndentationType, cbIndentationType->FocusItem());
    WriteSettingText(setting::CustomEditor, FilenameEdit1->FileName());
    WriteSettingText(setting::LyritDir, DirectoryEdit1->Directory());
    // Keeps the folder in memory equal to the one just stored, so the next time the dialog opens
    // it shows and tests the new folder.
    LyritFolder = DirectoryEdit1->Directory();

    // Stays 0 when no numbered editor is checked, which is how None is stored.
    std::int32_t Editor = 0;
    if (rbedit2->Checked()) Editor = 2;
    if (rbedit3->Checked()) Editor = 3;
    if (rbedit4->Checked()) Editor = 4;
    WriteSettingInt(setting::Editor, Editor);

    // If none of the four radios is checked, IDESetting keeps the number that was loaded and is
    // written back unchanged.
    if (rbNone->Checked()) IDESetting = 0;
    if (rbLaz->Checked()) IDESetting = 1;
    if (rbTyphon->Checked()) IDESetting = 2;
    if (rborbix->Checked()) IDESetting = 3;
    // A message appears only for a real change. Opening with 1 and leaving with 3 shows
    // Messages[3], the Orbix text; opening and leaving with 3 shows nothing. The two range checks
    // keep a stored number outside 0 to 3 from indexing past the table.
    if (IDESetting != OpeningIDE && IDESetting >= 0) {
        static const char* const Messages[] = {
            "IDE des-integration will append after closing application",
            "IDE integration will append next run of Lazarus",
            "IDE integration will append next run of Typhon",
            "IDE integration will append next run of Orbix",
        };
        if (IDESetting <= 3) ShowInfoMessage(Messages[IDESetting]);
    }
    WriteSettingInt(setting::IDE, IDESetting);
}

void TfrmLMXSetup::OKClick(TObject*)
{
    // Saving comes first, while the dialog is still open; the modal result then lets ShowModal
    // return.
    SaveSettings();
    SetModalResult(mrOK);
}

// Applies the always-to-front choice at once and stores it without waiting for OK. The dialog is
// hidden while the main designer changes and shown again at the end.
void TfrmLMXSetup::AlwaysToFrontChange(TObject*)
{
    if (Tag() != 1) return;
    // Processing messages can run other handlers, which may destroy this dialog. Self is tested
    // after each such call before a member is touched again.
    TComponentRef<TfrmLMXSetup> Self(this);
    Hide();
    ProcessMessages();
    if (!Self) return;
    lmx::WriteSettingBool(lmx::setting::AlwaysToFront, chkAlwaystoFront->Checked());
    if (TfrmMainDesigner* Main = frmMainDesigner()) {
        if (chkAlwaystoFront->Checked())
            Main->AlwaysToFrontOn();
        else
            Main->AlwaysToFrontOff();
    }
    // Runs the handler of the chosen IDE again after the front setting has changed, so the
    // designer is docked anew. rbNone is left out, as it has no docking to repeat.
    for (TzvlRadioButton* R : {rbLaz, rbTyphon, rborbix})
        if (R->Checked()) IDERadioClick(R);
    ProcessMessages();
    if (Self) Show();
}

// Serves both real clicks and the direct call from AlwaysToFrontChange, so it identifies the radio
// by Sender. Any other sender is ignored, and without a main designer only the radio's own state
// changes.
void TfrmLMXSetup::IDERadioClick(TObject* Sender)
{
    auto* Radio = dynamic_cast<TzvlRadioButton*>(Sender);
    if (!Radio) return;
    Radio->SetChecked(true);
    TfrmMainDesigner* Main = frmMainDesigner();
    if (!Main) return;
    if (Radio == rbNone) {
        // Choosing None brings back the Open button, the Save button's place at 69 and the four
        // File menu entries.
        Main->Open->SetVisible(true);
        Main->Save->SetLeft(69);
        Main->Save->ApplyGeometry();
        for (int I : {mainmenu::miNew, mainmenu::miOpen, mainmenu::miOpenRecent, mainmenu::miExit})
            Main->SetMenuItemVisible(lmx::TDesignerMenu::File, I, true);
    } else if (Radio == rborbix) {
        // The number passed to DockBesideIDE is the one SaveSettings stores for the same radio: 3
        // for Orbix, 2 for Typhon, 1 for Lazarus.
        lmx::DockBesideIDE(*Main, 3);
    } else if (Radio == rbTyphon) {
        lmx::DockBesideIDE(*Main, 2);
    } else if (Radio == rbLaz) {
        lmx::DockBesideIDE(*Main, 1);
    }
}

// Shows or hides the Undo menu at once; the designer's own undo switch is set later, by
// SaveSettings.
void TfrmLMXSetup::EnableUndoClick(TObject*)
{
    TfrmMainDesigner* Main = frmMainDesigner();
    if (!Main) return;
    // The click handler runs before the box toggles: it becomes checked
    // exactly when it is unchecked now.
    const bool Becomes = !CheckBox1->Checked();
    Main->Hide();
    Main->SetMenuItemVisible(lmx::TDesignerMenu::Bar, mainmenu::miUndo, Becomes);
    Main->Show();
}

// Allows the startup option only while the folder now in the edit contains a lyrit directory. It
// changes whether the box can be clicked, not whether it is checked.
void TfrmLMXSetup::UpdateAssistiveEnabled(TObject*)
{
    CheckAssistive->SetEnabled(DirectoryExists(DirectoryEdit1->Directory() + "/lyrit"));
}
