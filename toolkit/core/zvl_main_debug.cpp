// The debug log and the start-up and shut-down of the main unit. The log
// goes to the file the "debuglog" parameter or the environment variable
// <application name>_debuglog names, else to standard output when it is open.
#include "zvl_main.h"

#include "zvl_clipboard.h"
#include "zvl_cmdlineparams.h"
#include "zvl_messages.h"
#include "zvl_style_builtin.h"
#include "zvl_translations.h"
#include "zvl_utils.h"
#include "zvl_x11_errors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zvl {
void FreeApplication();
}

namespace {

bool GUnitStarted = false;
std::FILE* GDebugFile = nullptr;  // a file the log opened
std::FILE* GDebugTarget = nullptr;

std::string DebugFileName()
{
    TzvlCommandLineParams* P = GetCommandLineParams();
    if (P->HasParam("debuglog")) return P->GetParam("debuglog");
    const char* Env = std::getenv((ApplicationNameText() + "_debuglog").c_str());
    return Env ? Env : "";
}

void ChooseDebugOutput()
{
    std::string Name = DebugFileName();
    if (!Name.empty()) {
        Name = ExpandPath(Name);
        if (PathIsDirectory(PathDirPart(Name))) {
            // Appends across runs; not inherited by child processes.
            GDebugFile = std::fopen(Name.c_str(), "ae");
            if (!GDebugFile) {
                std::fputs(("Cannot open file: " + Name + "\n\n").c_str(), stdout);
                std::fflush(stdout);
            }
        }
    }
    GDebugTarget = GDebugFile;
    if (!GDebugTarget && fcntl(STDOUT_FILENO, F_GETFL) != -1) GDebugTarget = stdout;
}

void WriteDebug(const std::string& AText)
{
    if (!GDebugTarget) return;
    const std::string Line = NormalizeLineBreaks(AText) + "\n";
    std::fwrite(Line.data(), 1, Line.size(), GDebugTarget);
    std::fflush(GDebugTarget);
}

} // namespace

void TzvlApplication::WriteDebugLine(const std::string& AText) { WriteDebug(AText); }

void TzvlApplication::WriteDebugPair(const std::string& AText, const std::string& AValue)
{
    WriteDebug(AText + " " + AValue);
}

namespace zvl {

void InitMainUnit()
{
    if (GUnitStarted) return;
    GUnitStarted = true;
    ChooseDebugOutput();
    zvl::x11::SetDebugLogHook(WriteDebug);
    zvl::SetTranslationLogHooks({[](const std::string& T, const std::string& V) { WriteDebug(T + " " + V); },
                                 [](const std::string& T) { WriteDebug(T); }, [] { DumpExceptionReport(); }});
    InitMessageQueue();
    InitStyleUnits();
}

void DoneMainUnit()
{
    // The clipboard first: its hand-over runs main-loop turns.
    FreeClipboard();
    FreeApplication();
    DoneStyleUnits();
    zvl::FreeTranslations();
    zvl::x11::SetDebugLogHook(nullptr);
    if (GDebugFile) std::fclose(GDebugFile);
    GDebugFile = nullptr;
    GDebugTarget = nullptr;
    GUnitStarted = false;
}

} // namespace zvl
