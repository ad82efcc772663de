// The designer's start-up and main loop with the hand-off, docking and
// close query in place, for the display tests of the hand-off to run as
// child processes under a name of their own. Run directly, it does nothing.
#include "app_handoff.h"
#include "app_idedock.h"
#include "app_startup.h"
#include "frm_main_designer.h"
#include "lmx_maindesigner.h"
#include "lmx_widgets.h"
#include "rtl_fileutils.h"
#include "zvl_main.h"
#include "zvl_startup.h"
#include "zvl_timers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

int RunDesigner()
{
    lmx::InstallHandOff();
    const std::string A = ParamStr(1);
    const bool Exists = !A.empty() && FileExists(A);
    lmx::TStartDecision D;
    if (const int Code = lmx::BeginStart(A, Exists, D); Code >= 0) return Code;

    TzvlApplication* App = zvlApplication();
    App->Initialize();
    RegisterWidgetClasses();
    int Result = 0;
    {
        auto Designer = std::make_unique<TMainDesigner>();
        TfrmMainDesigner* Main = nullptr;
        App->CreateForm(Main);
        Main->OnCloseQuery = [Main](TObject*, bool& CanClose) { lmx::MainCloseQuery(*Main, CanClose); };
        lmx::DockAtStart(*Main);
        Main->Show();
        App->SetMainForm(Main);
        if (D.OpenDirectly && Exists) {
            Designer->SetUnitFileName(A);
            Designer->OnOpenCommand(Designer.get());
        }
        if (lmx::SingleInstanceActive && lmx::OncePost()) {
            lmx::InitPostListener();
            lmx::StartPostListener([Main](TObject*) { lmx::PostReceived(*Main); }, 500);
            // Each tick leaves a mark, so the test knows a poll has looked.
            const std::string Ticks = std::getenv("LMX_E2E_TICKS");
            lmx::PollTimer()->OnTimer = [Ticks](TObject* S) {
                lmx::PollPostFile(S);
                std::ofstream(Ticks, std::ios::app) << "t";
            };
        }
        App->Run();
        Designer.reset();
        if (frmMainDesigner() == Main) Free(Main);
    }
    return Result;
}

TEST(HandOffProgram, RunsOnlyAsAChild)
{
    const char* Arg = std::getenv("LMX_E2E_CHILD");
    if (!Arg) GTEST_SKIP() << "started by the hand-off display tests";
    const std::string Name = ParamStr(0);
    const std::string Given = Arg;
    std::vector<const char*> Argv{Name.c_str()};
    if (!Given.empty()) Argv.push_back(Given.c_str());
    zvl::SetProgramArguments(static_cast<int>(Argv.size()), Argv.data());
    zvl::Startup();
    int Result = 0;
    try {
        Result = RunDesigner();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        Result = 1;
    }
    lmx::FreeWidgetClasses();
    lmx::ResetHandOff();
    zvl::Shutdown();
    // Ends here, so the leak check still runs and no other test follows.
    std::exit(Result);
}

} // namespace
