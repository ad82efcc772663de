// formwright: the designer program. It decides from its first argument and
// the settings whether it becomes the designer or hands the argument to a
// designer that already runs, then builds the designer, opens the unit,
// runs the main loop and frees what it made, in that order.
#include "frm_main_designer.h"
#include "app_handoff.h"
#include "lmx_autounits.h"
#include "app_idedock.h"
#include "lmx_listeditors.h"
#include "app_programparts.h"
#include "app_speechadapter.h"
#include "lyr_zvl.h"
#include "lmx_maindesigner.h"
#include "lmx_settings.h"
#include "lmx_skeletons.h"
#include "app_startup.h"
#include "lmx_undofolder.h"
#include "lmx_widgets.h"
#include "rtl_fileutils.h"
#include "zvl_cmdlineparams.h"
#include "zvl_main.h"
#include "zvl_startup.h"
#include "zvl_style.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// A terminating signal takes the undo snapshots with it (SIGKILL cannot: the
// next start removes those), then ends the program as it would have.
void EndBySignal(int ASignal)
{
    lmx::RemoveUndoFoldersNow();
    ::signal(ASignal, SIG_DFL);
    ::raise(ASignal);
}

void InstallSignalHandlers()
{
    // A save beyond the file size limit then fails with EFBIG and says so,
    // instead of ending the program.
    ::signal(SIGXFSZ, SIG_IGN);
    for (int S : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction Old {};
        // One ignored at start (nohup) stays ignored.
        if (::sigaction(S, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
        struct sigaction A {};
        A.sa_handler = EndBySignal;
        sigemptyset(&A.sa_mask);
        A.sa_flags = SA_RESETHAND;
        ::sigaction(S, &A, nullptr);
    }
}

int RunDesigner()
{
    lmx::InstallHandOff();
    const std::string A = ParamStr(1);
    const bool Exists = !A.empty() && FileExists(A);
    lmx::TStartDecision D;
    if (const int Code = lmx::BeginStart(A, Exists, D); Code >= 0) return Code;

    TzvlApplication* App = zvlApplication();
    App->Initialize();

    std::unique_ptr<TMainDesigner> Designer;
    TfrmMainDesigner* Main = nullptr;
    std::unique_ptr<lmx::TProgramParts> Parts;
    // The controller goes first: its forms are gone before the inspector and
    // the bar save their state.
    struct TCleanUp {
        std::unique_ptr<TMainDesigner>& Designer;
        TfrmMainDesigner*& Main;
        std::unique_ptr<lmx::TProgramParts>& Parts;
        ~TCleanUp()
        {
            lmx::StopPostListener();
            Designer.reset();
            Parts.reset();
            if (lyrIsLoaded()) lyrUnload();
            if (Main && frmMainDesigner() == Main) Free(Main);
        }
    } CleanUp{Designer, Main, Parts};

    RegisterWidgetClasses();
    lmx::InstallAutoUnits();
    lmx::InstallSkeletons();
    lmx::InstallListEditors();
    if (!GetCommandLineParams()->HasParam("style") && GetStyleManager()->SelectStyle(DefaultStyleName))
        SetCurrentStyle(GetStyleManager()->ActiveStyle());
    Designer = std::make_unique<TMainDesigner>();
    App->CreateForm(Main);
    Main->Show();
    App->SetMainForm(Main);
    Parts = std::make_unique<lmx::TProgramParts>(*Designer, *Main);
    Main->OnCloseQuery = [Main](TObject*, bool& CanClose) { lmx::MainCloseQuery(*Main, CanClose); };
    lmx::DockAtStart(*Main);
    if (D.TerminateAfterFirstTurn) App->Terminate();
    // In single-instance mode the argument was posted to this instance's own
    // hand-off file; the poll reads it half a second into the main loop.
    if (lmx::SingleInstanceActive && lmx::OncePost()) {
        lmx::InitPostListener();
        lmx::StartPostListener([Main](TObject*) { lmx::PostReceived(*Main); }, 500);
    }
    if (D.OpenDirectly && Exists) {
        Designer->SetUnitFileName(A);
        Designer->OnOpenCommand(Designer.get());
    }
    lmx::LyritFolder = lmx::ReadSettingText(lmx::setting::LyritDir);
    lmx::StartSpeechKit(lmx::LyritFolder, lmx::ReadSettingBool(lmx::setting::EnableAssistive));
    App->SetShowHint(true);
    App->Run();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    zvl::SetProgramArguments(argc, argv);
    InstallSignalHandlers();
    zvl::Startup();
    // After the toolkit's own styles, so that the Preview menu and -style see them all.
    zvl::RegisterExtendedStyles();
    int Result = 0;
    try {
        Result = RunDesigner();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        Result = 1;
    }
    lmx::FreeWidgetClasses();
    zvl::Shutdown();
    return Result;
}
