// frm_settings: the General Settings dialog. It shows every designer
// setting when it is built and writes them on OK; the on-top box and the
// Enable Undo box act on the main window at once.
#pragma once

#include "zvl_form.h"

#include <cstdint>

class TzvlButton;
class TzvlCheckBox;
class TzvlComboBox;
class TzvlDirectoryEdit;
class TzvlEdit;
class TzvlEditInteger;
class TzvlFileNameEdit;
class TzvlLabel;
class TzvlRadioButton;
class TzvlTrackBar;

class TfrmLMXSetup : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TfrmLMXSetup(TComponent* AOwner) : TzvlForm(AOwner) {}
    void AfterCreate() override;

    void LoadSettings();
    void SaveSettings();
    void OKClick(TObject* Sender);
    void AlwaysToFrontChange(TObject* Sender);
    void IDERadioClick(TObject* Sender);
    void EnableUndoClick(TObject* Sender);
    void UpdateAssistiveEnabled(TObject* Sender);

    TzvlLabel *lblName1 = nullptr, *lb1 = nullptr, *lblName2 = nullptr, *lblRecentFiles = nullptr,
              *lblName3 = nullptr, *Label1 = nullptr, *lblIndentType = nullptr, *pathini = nullptr,
              *Label2 = nullptr, *lwarning = nullptr, *lblEditor = nullptr, *Labelonlyonce = nullptr,
              *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    TzvlEditInteger* edtGridX = nullptr;
    TzvlCheckBox *chkUndoOnExit = nullptr, *chkOneClick = nullptr, *chkAlwaystoFront = nullptr,
                 *chkFullPath = nullptr, *chkCodeRegions = nullptr, *chkautounits = nullptr,
                 *chkonlyonce = nullptr, *CheckBox1 = nullptr, *CheckAssistive = nullptr;
    TzvlTrackBar *tbMRUFileCount = nullptr, *TrackBarUndo = nullptr;
    TzvlEdit* edtDefaultExt = nullptr;
    TzvlComboBox* cbIndentationType = nullptr;
    TzvlButton* btnOK = nullptr;
    TzvlRadioButton *rbNone = nullptr, *rborbix = nullptr, *rbLaz = nullptr, *rbTyphon = nullptr;
    TzvlRadioButton *rbedit0 = nullptr, *rbedit2 = nullptr, *rbedit3 = nullptr, *rbedit4 = nullptr;
    TzvlFileNameEdit* FilenameEdit1 = nullptr;
    TzvlDirectoryEdit* DirectoryEdit1 = nullptr;

    // The IDE setting when the dialog was opened.
    std::int32_t OpeningIDE = 0;

private:
    void BuildDesignerGroup();
    void BuildRecentGroup();
    void BuildVariousGroup();
    void BuildOKButton();
    void BuildIDEGroup();
    void BuildEditorGroup();
    void BuildInstanceGroup();
    void BuildUndoGroup();
    void BuildAssistiveGroup();
};

namespace lmx {
// The executable's real absolute path (what [Path] Application holds).
std::string ExecutablePath();
// Shows the dialog modally and frees it; true on OK.
bool RunSettingsDialog();
} // namespace lmx
