#include "lmx_undo.h"

#include "lmx_designedform.h"
#include "lmx_designer.h"
#include "lmx_file.h"
#include "lmx_formrename.h"
#include "lmx_indent.h"
#include "lmx_writer.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "zvl_main.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lmx {

namespace {

constexpr const char* LF = "\n";

// Makes APath and its missing parents; true when it is a folder afterwards.
bool MakeFolders(const std::string& APath)
{
    if (APath.empty()) return false;
    for (std::size_t At = 1; At <= APath.size(); ++At) {
        if (At < APath.size() && APath[At] != '/') continue;
        const std::string Part = APath.substr(0, At);
        if (::mkdir(Part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat St {};
    return ::stat(APath.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// A fresh folder of this process alone (mode 0700) below ABase, or "".
std::string PrivateFolder(const std::string& ABase)
{
    if (!MakeFolders(ABase)) return "";
    std::string Template = ABase + "/undo-XXXXXX";
    if (!::mkdtemp(Template.data())) return "";
    return Template;
}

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
    if (Xdg && *Xdg == '/') return std::string(Xdg) + "/formwright";
    std::string Home = GetUserDir();
    while (!Home.empty() && Home.back() == '/') Home.pop_back();
    return Home + "/.cache/formwright";
}

// Created or truncated, never through a symbolic link, readable by us alone.
void WriteSnapshot(const std::string& AName, const std::string& AText)
{
    const int Fd = ::open(AName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (Fd < 0) throw EInOutError("Cannot create \"" + AName + "\": " + std::strerror(errno));
    std::size_t Done = 0;
    while (Done < AText.size()) {
        const ssize_t N = ::write(Fd, AText.data() + Done, AText.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) {
            const int E = errno;
            ::close(Fd);
            ::unlink(AName.c_str());
            throw EInOutError("Cannot write \"" + AName + "\": " + std::strerror(E));
        }
        Done += static_cast<std::size_t>(N);
    }
    if (::close(Fd) != 0) throw EInOutError("Cannot write \"" + AName + "\": " + std::strerror(errno));
}

std::string Marked(const std::string& AId, const std::string& AName, const std::string& AText, int AIndent)
{
    return IndentText(AIndent) + "{@" + AId + "_BEGIN: " + AName + "}" + LF + AText + IndentText(AIndent) + "{@" +
           AId + "_END: " + AName + "}" + LF;
}

// Clears a flag on every way out.
struct TClearOnExit {
    IUndoDesign& D;
    ~TClearOnExit() { D.SetReloading(false); }
};

IMainWindow* Window() { return Controller().MainWindow; }

} // namespace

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

std::string UndoFileName(int AKind, TDateTime ATime)
{
    return std::to_string(AKind) + "_" + FormatDateTime("yymmddhhnnss", ATime) + ".tmp";
}

TUndoSnapshots::TUndoSnapshots(IUndoDesign& ADesign, std::int32_t AMaxUndo, std::string ABaseFolder,
                               std::function<TDateTime()> AClock)
    : FDesign(ADesign), FMaxUndo(std::max<std::int32_t>(1, AMaxUndo)), FBase(std::move(ABaseFolder)),
      FClock(std::move(AClock))
{
}

TUndoSnapshots::~TUndoSnapshots()
{
    ClearSnapshots();
    if (!FFolder.empty()) ::rmdir(FFolder.c_str());
}

void TUndoSnapshots::MakeFolder()
{
    // Made again should someone have removed it meanwhile.
    struct stat St {};
    if (!FFolder.empty() && ::lstat(FFolder.c_str(), &St) == 0 && S_ISDIR(St.st_mode)) return;
    FFolder = PrivateFolder(FBase.empty() ? ProgramFolder() + "/temp" : FBase);
    if (FFolder.empty()) FFolder = PrivateFolder(CacheFolder());
    if (FFolder.empty()) throw EInOutError("No folder for the undo snapshots could be made");
}

std::string TUndoSnapshots::SnapshotText() const
{
    const std::vector<TFormDesigner*> Forms = FDesign.FormDesigners();
    for (const TFormDesigner* FD : Forms)
        if (!FD || !FD->Form) throw EZorvelException("Failed to find Designer Form");
    const std::string Unit = FDesign.UnitFileName();
    // Forms without blocks of their own (a design with no file yet, forms
    // added since the open) follow as marked pairs, so a reload finds them.
    std::string Heads, Bodies, Text;
    if (Unit.empty()) {
        for (const TFormDesigner* FD : Forms) {
            Heads += Marked("LMX_HEAD", FD->Form->Name(), BuildHeadBlock(*FD), 2);
            Bodies += Marked("LMX_BODY", FD->Form->Name(), BuildBodyBlock(*FD), 1);
        }
        return Heads + Bodies;
    }
    TLMXFile Model;
    Model.LoadFile(Unit);
    Model.Parse();
    for (const TFormDesigner* FD : Forms) {
        const std::string Name = FD->Form->Name();
        // A form renamed since the file was written takes its blocks along.
        const std::string Own = FDesign.BlockNameOf(FD);
        if (!Own.empty() && Own != Name) RenameFormInUnit(Model, Own, Name);
        if (Model.FindBlock("LMX_HEAD_BEGIN", Name) && Model.FindBlock("LMX_BODY_BEGIN", Name)) {
            PutFormDesign(Model, *FD);
        } else {
            Heads += Marked("LMX_HEAD", Name, BuildHeadBlock(*FD), 2);
            Bodies += Marked("LMX_BODY", Name, BuildBodyBlock(*FD), 1);
        }
    }
    Text = Model.JoinBlocks();
    if (!Heads.empty() && !Text.empty() && Text.back() != '\n') Text += LF;
    return Text + Heads + Bodies;
}

void TUndoSnapshots::SaveUndo(TObject* /*Sender*/, int AKind)
{
    const std::string NowText = TimeToStr(FClock());
    const bool SameSecond = !FList.empty() && NowText == FLastTime;
    zvlApplication()->ProcessMessages();
    FDesign.SetReloading(true);
    TClearOnExit Clear{FDesign};
    std::string Name, Text;
    try {
        MakeFolder();
        Text = SnapshotText();
        const TDateTime T = FClock();
        Name = FFolder + "/" + UndoFileName(AKind, T);
        WriteSnapshot(Name, Text);
        FLastTime = TimeToStr(T);
    } catch (const std::exception& E) {
        throw EInOutError(std::string(UndoSaveFailureText) + "\r" + E.what());
    }

    if (!SameSecond) {
        if (static_cast<std::int32_t>(FList.size()) >= FMaxUndo) {
            // The oldest goes, unless it is the very file just written.
            while (static_cast<std::int32_t>(FList.size()) >= FMaxUndo) {
                if (FList.back().FileName != Name) ::unlink(FList.back().FileName.c_str());
                FList.pop_back();
            }
        }
        FList.insert(FList.begin(), TUndo{});
    } else if (FList[0].FileName != Name) {
        ::unlink(FList[0].FileName.c_str());
    }
    TFormDesigner* Selected = FDesign.SelectedForm();
    const std::string FormName = Selected && Selected->Form ? Selected->Form->Name() : std::string();
    TUndo& U = FList[0];
    U.FileName = Name;
    U.FormName = FormName;
    U.WidgetName = FDesign.NameEditText();
    U.Time = NowText;
    U.Caption = UndoCaption(AKind, FormName, U.WidgetName);
    U.Forms = FDesign.FormKeys();
    ShowList();
}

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

void TUndoSnapshots::ClearSnapshots()
{
    for (const TUndo& U : FList) ::unlink(U.FileName.c_str());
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
    FDesign.SetReloading(true);
    TClearOnExit Clear{FDesign};
    TLMXFile Model;
    try {
        struct stat St {};
        if (::lstat(File.c_str(), &St) != 0 || !S_ISREG(St.st_mode)) throw EInOutError("missing");
        if (!Model.LoadFile(File) || Model.Parse() == 0) throw EInOutError("no form blocks");
    } catch (const std::exception& E) {
        FLastFailure = "The undo snapshot \"" + File + "\" cannot be read (" + E.what() + "): nothing was changed.";
        zvlApplication()->WriteDebugLine(FLastFailure);
        return false;
    }
    FDesign.ReloadForms(Model, FList[static_cast<std::size_t>(AIndex)].Forms);
    if (IMainWindow* W = Window()) W->SetMenuItemEnabled(TDesignerMenu::Undo, mainmenu::miRedo, true);
    return true;
}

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
