/*
 * Keeps a newest-first list of unit snapshots, each backed by a file, and rebuilds the forms from
 * one on request. SaveUndo generates the text, writes the file and only then changes the list and
 * menu. UndoClick and RedoClick move UndoIndex and hand it to LoadUndo, which reads and parses the
 * file before the controller reloads the forms. Index 0 is the newest entry, so a higher index
 * means an older design. A failed save throws, while a snapshot that cannot be read makes LoadUndo
 * return false with the reason in LastFailure.
 */
#include "lmx_undo.h"

#include "lmx_designedform.h"
#include "lmx_formdesigner.h"
#include "lmx_file.h"
#include "lmx_formrename.h"
#include "lmx_undofolder.h"
#include "lmx_writer.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "zvl_main.h"

#include <algorithm>
#include <cstdlib>
#include <limits.h>
#include <unistd.h>

namespace lmx {

namespace {

constexpr const char* LF = "\n";

// readlink does not end the buffer with a null, so the string is built from the returned length.
// If the link cannot be read, the program's own first argument serves instead; a path without a
// slash gives the current folder.
std::string ProgramFolder()
{
    char Buf[PATH_MAX];
    const ssize_t N = ::readlink("/proc/self/exe", Buf, sizeof(Buf) - 1);
    std::string Exe = N > 0 ? std::string(Buf, static_cast<std::size_t>(N)) : ParamStr(0);
    const auto Slash = Exe.rfind('/');
    return Slash == std::string::npos ? std::string(".") : Exe.substr(0, Slash);
}

std::string CacheFolder()
{
    const char* Xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as the XDG rules ask; the cache then falls under the
    // home folder.
    if (Xdg && *Xdg == '/') return std::string(Xdg) + "/formwright";
    std::string Home = GetUserDir();
    while (!Home.empty() && Home.back() == '/') Home.pop_back();
    return Home + "/.cache/formwright";
}

// May be null, so callers test it before touching the menu.
IMainWindow* Window() { return Context().MainWindow; }

} // namespace

// For the first three kinds, a widget name equal to the form name means the form itself was
// edited. Otherwise both are shown, as in "Form1 => Button1 => has changed." A kind not listed
// gives the bare form name.
std::string UndoCaption(int AKind, const std::string& AFormName, const std::string& AWidgetName)
{
    switch (AKind) {
    case ukName:
    case ukPosition:
    case ukOtherLines:
        if (AWidgetName != AFormName) return AFormName + " => " + AWidgetName + " => has changed.";
        return AFormName + " => has moved.";
    case ukMultiProperties: return AFormName + " => properties changed by Multi-Selector.";
    case ukMultiCopy: return AFormName + " => Copy/Paste widgets by Multi-Selector.";
    case ukMultiDelete: return AFormName + " => Delete widgets by Multi-Selector.";
    case ukOtherChange: return AFormName + " => Other Change.";
    case ukAnchors: return AFormName + " => Anchor Changed.";
    default: return AFormName;
    }
}

// The name is exact to the second, so two snapshots of one kind within a second share a file name.
// SaveUndo allows for that when it deletes files.
std::string UndoFileName(int AKind, TDateTime ATime)
{
    return std::to_string(AKind) + "_" + FormatDateTime("yymmddhhnnss", ATime) + ".tmp";
}

// The limit is at least 1 because the trimming loop in SaveUndo runs while the list size reaches
// it: with 0 it would go on popping an empty list.
TUndoSnapshots::TUndoSnapshots(TMainDesigner& ADesign, std::int32_t AMaxUndo, std::string ABaseFolder,
                               std::function<TDateTime()> AClock)
    : FDesign(ADesign), FMaxUndo(std::max<std::int32_t>(1, AMaxUndo)), FBase(std::move(ABaseFolder)),
      FClock(std::move(AClock)), FFolder(std::make_unique<TUndoFolder>())
{
    // Those of instances that were killed would stay for good.
    for (const std::string& B : Bases()) RemoveStaleUndoFolders(B);
}

// The files go first, while the folder is still open for removing them.
TUndoSnapshots::~TUndoSnapshots()
{
    ClearSnapshots();
    FFolder->Close();
}

const std::string& TUndoSnapshots::Folder() const { return FFolder->Path(); }

// The folder beside the program (or the one given), else the user's cache.
std::vector<std::string> TUndoSnapshots::Bases() const
{
    return {FBase.empty() ? ProgramFolder() + "/temp" : FBase, CacheFolder()};
}

void TUndoSnapshots::MakeFolder() { FFolder->Make(Bases()); }

std::string TUndoSnapshots::SnapshotText() const
{
    std::vector<TFormDesigner*> Forms;
    for (int I = 0; I < FDesign.FormDesignerCount(); ++I) Forms.push_back(FDesign.GetFormDesigner(I));
    // All forms are checked first, since the code below uses FD->Form without testing it.
    for (const TFormDesigner* FD : Forms)
        if (!FD || !FD->Form) throw EZorvelException("Failed to find Designer Form");
    const std::string Unit = FDesign.UnitFileName;
    // Forms without blocks of their own (a design with no file yet, forms
    // added since the open) follow as marked pairs, so a reload finds them.
    std::string Heads, Bodies, Text;
    if (Unit.empty()) {
        for (const TFormDesigner* FD : Forms) {
            Heads += MarkedFormBlock(TFormBlock::Head, FD->Form->Name(), BuildHeadBlock(*FD));
            Bodies += MarkedFormBlock(TFormBlock::Body, FD->Form->Name(), BuildBodyBlock(*FD));
        }
        return Heads + Bodies;
    }
    // The unit is loaded into a model of its own, so the forms are merged into a copy in memory
    // and the file on disk keeps its contents.
    TLMXFile Model;
    Model.LoadFile(Unit);
    Model.Parse();
    for (const TFormDesigner* FD : Forms) {
        const std::string Name = FD->Form->Name();
        // A form renamed since the file was written takes its blocks along.
        const std::string Own = FDesign.BlockNameOf(FD);
        // This must come before the lookup below, which uses the new name: a form renamed from
        // Form1 to Form2 would otherwise not find its blocks and be added a second time.
        if (!Own.empty() && Own != Name) RenameFormInUnit(Model, Own, Name);
        if (Model.FindBlock("LMX_HEAD_BEGIN", Name) && Model.FindBlock("LMX_BODY_BEGIN", Name)) {
            PutFormDesign(Model, *FD, "", FDesign.WidgetRenamesOf(FD));
        } else {
            Heads += MarkedFormBlock(TFormBlock::Head, Name, BuildHeadBlock(*FD));
            Bodies += MarkedFormBlock(TFormBlock::Body, Name, BuildBodyBlock(*FD));
        }
    }
    Text = Model.JoinBlocks();
    // Keeps the first added marker on a line of its own when the unit does not end in a line feed.
    if (!Heads.empty() && !Text.empty() && Text.back() != '\n') Text += LF;
    return Text + Heads + Bodies;
}

void TUndoSnapshots::SaveUndo(TObject* /*Sender*/, int AKind)
{
    const std::string NowText = TimeToStr(FClock());
    // A save within the same second as the last one replaces the newest entry instead of adding
    // another, so a burst of changes takes one undo step.
    const bool SameSecond = !FList.empty() && NowText == FLastTime;
    zvlApplication()->ProcessMessages();
    TFlagScope Reload(FDesign.Reloading, true, false);
    std::string Name, Text;
    try {
        MakeFolder();
        Text = SnapshotText();
        const TDateTime T = FClock();
        Name = FFolder->Path() + "/" + UndoFileName(AKind, T);
        FFolder->Write(Name, Text);
        // Taken from T, the moment in the file name, which can be later than NowText because
        // messages and text generation come between. It is set after the write, so a failed save
        // leaves both it and the list as they were.
        FLastTime = TimeToStr(T);
    } catch (const std::exception& E) {
        throw EInOutError(std::string(UndoSaveFailureText) + "\r" + E.what());
    }

    if (!SameSecond) {
        // Room is made before the insertion: with a limit of 10 and 10 entries, one goes and the
        // new one brings the list back to 10.
        if (static_cast<std::int32_t>(FList.size()) >= FMaxUndo) {
            // The oldest goes, unless it is the very file just written.
            while (static_cast<std::int32_t>(FList.size()) >= FMaxUndo) {
                if (FList.back().FileName != Name) FFolder->Remove(FList.back().FileName);
                FList.pop_back();
            }
        }
        FList.insert(FList.begin(), TUndo{});
    } else if (FList[0].FileName != Name) {
        // A replaced entry of another kind has another file name, so its old file must be removed
        // here. With the same kind the name is equal and the file already holds the new text.
        FFolder->Remove(FList[0].FileName);
    }
    TFormDesigner* Selected = FDesign.SelectedForm();
    const std::string FormName = Selected && Selected->Form ? Selected->Form->Name() : std::string();
    // Entry 0 is either the blank one just inserted or the one being replaced; both are filled in
    // the same way.
    TUndo& U = FList[0];
    U.FileName = Name;
    U.FormName = FormName;
    U.WidgetName = InspectorNameText();
    U.Time = NowText;
    U.Caption = UndoCaption(AKind, FormName, U.WidgetName);
    U.Forms = FDesign.FormKeys();
    ShowList();
}

// Each insertion shifts the older entries down, so the captions are rewritten from the top.
// Entries past UndoListCount stay in the list without a menu item.
void TUndoSnapshots::ShowList()
{
    IMainWindow* W = Window();
    if (!W) return;
    for (std::size_t I = 0; I < FList.size() && I < mainmenu::UndoListCount; ++I) {
        W->SetMenuItemText(TDesignerMenu::UndoList, static_cast<int>(I), FList[I].Time + " => " + FList[I].Caption);
        W->SetMenuItemVisible(TDesignerMenu::UndoList, static_cast<int>(I), true);
    }
    W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miUndoItem, true);
    W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miUndoList, true);
}

// UndoIndex returns to 0, as the old position has no meaning in an empty list. The folder itself
// stays for later snapshots until the destructor closes it.
void TUndoSnapshots::ClearSnapshots()
{
    for (const TUndo& U : FList) FFolder->Remove(U.FileName);
    FList.clear();
    FLastTime.clear();
    UndoIndex = 0;
}

bool TUndoSnapshots::LoadUndo(int AIndex)
{
    FLastFailure.clear();
    if (AIndex < 0 || AIndex >= static_cast<int>(FList.size())) {
        FLastFailure = "No snapshot " + std::to_string(AIndex);
        return false;
    }
    const std::string File = FList[static_cast<std::size_t>(AIndex)].FileName;
    TFlagScope Reload(FDesign.Reloading, true, false);
    TLMXFile Model;
    try {
        // Only a snapshot this user wrote and no one else could change.
        Model.FileText = FFolder->Read(File);
        // Text without form blocks counts as a failure, so the current forms are not exchanged for
        // an empty design.
        if (Model.Parse() == 0) throw EInOutError("no form blocks");
    } catch (const std::exception& E) {
        FLastFailure = "The undo snapshot \"" + File + "\" cannot be read (" + E.what() + "): nothing was changed.";
        zvlApplication()->WriteDebugLine(FLastFailure);
        return false;
    }
    // Reached only once the text has been read and parsed. The keys saved with the entry go along
    // so the rebuilt forms get them back.
    FDesign.ReloadForms(Model, FList[static_cast<std::size_t>(AIndex)].Forms);
    if (IMainWindow* W = Window()) W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miRedo, true);
    return true;
}

// With three entries, two clicks load indexes 1 and 2. The third finds nothing older and disables
// the Undo item instead.
void TUndoSnapshots::UndoClick()
{
    if (IMainWindow* W = Window()) W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miRedo, true);
    if (UndoIndex < static_cast<int>(FList.size()) - 1) {
        ++UndoIndex;
        LoadUndo(UndoIndex);
    } else if (IMainWindow* W = Window()) {
        W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miUndoItem, false);
    }
}

// The mirror of UndoClick: from index 2 it loads 1 and then 0, and the next click disables the
// ReDo item.
void TUndoSnapshots::RedoClick()
{
    if (IMainWindow* W = Window()) W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miUndoItem, true);
    if (UndoIndex > 0) {
        --UndoIndex;
        LoadUndo(UndoIndex);
    } else if (IMainWindow* W = Window()) {
        W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miRedo, false);
    }
}

} // namespace lmx
