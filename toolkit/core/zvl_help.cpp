/*
 * Shows the application's one hint window after a pause, starts the external help viewer, and
 * handles the application's hint and release messages. A hint message notes the widget and
 * position and starts, restarts or stops a shared timer; when that fires, the widget prepares its
 * text and ActivateHint places the window. The window and timer are made on first use and live
 * until DoneHints. Help requests become an argument list for a separate viewer process.
 */
#include "zvl_help.h"

#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "rtl_process.h"
#include "zvl_hint.h"

#include <filesystem>
#include <string>
#include <vector>

ZVL_RESOURCESTRING(zvl_constants, rsHelpViewerNotFound, "Failed to find the help viewer.");

namespace {

struct THintState {
    TzvlHintWindow* Window = nullptr;
    TzvlTimer* Timer = nullptr;
    // Weak: a widget freed during its hint pause is simply forgotten.
    TComponentRef<TzvlWidget> Widget;
    TPoint Position;
};

THintState& State()
{
    // Never deleted, so the state stays valid for calls made while the program's static objects
    // are being destroyed.
    static auto* S = new THintState;
    return *S;
}

void HintTimerFired()
{
    THintState& S = State();
    if (TzvlWidget* W = S.Widget.Get()) {
        try {
            const std::string Text = W->PrepareHint();
            // The widget is tested again because preparing the text may have freed it.
            if (S.Widget) zvlApplication()->ActivateHint(W->TranslateToScreen(W, S.Position), Text);
        } catch (...) {
            // A hint that cannot be shown is simply not shown.
        }
    }
    // One shot per pause. Dispatch also reads the enabled timer as "still waiting", so it must be
    // off once the hint is up.
    if (S.Timer) S.Timer->SetEnabled(false);
}

std::string ExecutableDirectory()
{
    std::error_code E;
    std::filesystem::path P = std::filesystem::read_symlink("/proc/self/exe", E);
    // Without a readable /proc link the program's first argument, made absolute, gives the
    // directory.
    if (E) P = std::filesystem::absolute(ParamStr(0), E);
    std::string Dir = P.parent_path().string();
    if (Dir.empty() || Dir.back() != '/') Dir += '/';
    return Dir;
}

// The viewer with the help file and its options, never a shell line: a help
// file or keyword with blanks or shell characters reaches the viewer as it is.
bool StartViewer(const std::vector<std::string>& AOptions)
{
    TzvlApplication* A = zvlApplication();
    const std::string Viewer = A->HelpViewerPath();
    // Only a name with a slash is a path that can be checked here; a bare name is one
    // HelpViewerPath found through FindProgram.
    if (Viewer.find('/') != std::string::npos && !FileExists(Viewer))
        throw EZorvelUserFeedbackException(rsHelpViewerNotFound);
    std::vector<std::string> Argv{Viewer};
    // Without an existing help file the viewer starts alone, and the context or keyword options
    // are dropped.
    if (!A->HelpFile.empty() && FileExists(A->HelpFile)) {
        Argv.push_back(A->HelpFile);
        Argv.insert(Argv.end(), AOptions.begin(), AOptions.end());
    }
    // The viewer runs on; its exit is reaped by the main loop.
    return zvl::StartProcess(Argv) > 0;
}

} // namespace

namespace zvl {

void InitHints()
{
    HintTimer();
    HintWindow();
}

void DoneHints()
{
    THintState& S = State();
    // FreeAndNil leaves both pointers null, so a later HintWindow or HintTimer call would make a
    // new one.
    FreeAndNil(S.Window);
    FreeAndNil(S.Timer);
    S.Widget = nullptr;
}

TzvlHintWindow* HintWindow()
{
    THintState& S = State();
    if (!S.Window) S.Window = New<TzvlHintWindow>(nullptr);
    return S.Window;
}

TzvlTimer* HintTimer()
{
    THintState& S = State();
    if (!S.Timer) {
        S.Timer = New<TzvlTimer>(zvlApplication()->HintPause);
        S.Timer->OnTimer = [](TObject*) { HintTimerFired(); };
    }
    return S.Timer;
}

TzvlWidget* HintWidget() { return State().Widget.Get(); }

} // namespace zvl

void TzvlApplication::SetHintPause(std::int32_t AValue)
{
    HintPause = AValue;
    zvl::HintTimer()->SetInterval(AValue);
}

void TzvlApplication::ActivateHint(const TPoint& APoint, const std::string& AText)
{
    TzvlHintWindow* H = zvl::HintWindow();
    // A hint already on screen keeps its text and place until it is hidden.
    if (H->IsShown() && H->Visible()) return;
    H->SetText(AText);
    const std::int32_t Frame = 2 * H->Border() + 2 * H->Margin();
    std::int32_t X = APoint.X;
    std::int32_t W = H->TextWidth(AText) + Frame;
    const std::int32_t Hgt = H->LineHeight() + Frame;
    const std::int32_t Screen = DisplayWidth();
    // Only the right edge is kept on the screen.
    if (Screen > 0 && std::int64_t(X) + W > Screen) {
        // On a screen 1920 wide, a hint of width 100 at X 1900 would end at 2000, so it moves to
        // 1820. One wider than the screen starts at 0 and is cut to the screen's width.
        X = std::max(0, Screen - W);
        if (W > Screen) W = Screen;
    }
    H->SetPosition(X, APoint.Y, W, Hgt);
    H->Show();
}

void TzvlApplication::HideHint()
{
    zvl::HintTimer()->SetEnabled(false);
    // Read directly, because HintWindow() would create a window just to hide it.
    TzvlHintWindow* H = State().Window;
    if (H && H->IsShown() && H->Visible()) H->Hide();
}

std::string TzvlApplication::HelpViewerPath() const
{
    // The executable's extension, none on this platform.
    std::string Path = ExecutableDirectory() + "nemora";
    // A viewer beside the executable wins over one found by FindProgram. If neither exists the
    // full path is returned, and StartViewer then raises the not-found error.
    if (!FileExists(Path) && !zvl::FindProgram("nemora").empty()) Path = "nemora";
    return Path;
}

bool TzvlApplication::ShowContextHelp(std::int32_t AContext)
{
    // Context 0 means no topic, so the viewer gets no option; context 12 gives "-n" and "12".
    if (AContext == 0) return StartViewer({});
    return StartViewer({"-n", std::to_string(AContext)});
}

bool TzvlApplication::ShowKeywordHelp(const std::string& AKeyword) { return StartViewer({"-s", AKeyword}); }

bool TzvlApplication::ShowApplicationHelp()
{
    return HelpType() == htContext ? ShowContextHelp(HelpContext()) : ShowKeywordHelp(HelpKeyword());
}

void TzvlApplication::Dispatch(TzvlMessage& Msg)
{
    switch (Msg.Code) {
    case ZVL_MSG_HINT: {
        THintState& S = State();
        TzvlTimer* T = zvl::HintTimer();
        auto* Sender = dynamic_cast<TzvlWidget*>(Msg.Sender);
        if (Msg.Params.Hint.Mode == 2) {
            S.Position = TPoint{Msg.Params.Hint.X, Msg.Params.Hint.Y};
            S.Widget = Sender;
            // Still waiting: wait again from now. Already shown: the move hides it.
            if (T->Enabled()) T->ResetTimer();
            else HideHint();
        } else {
            // Mode 1 starts the pause and other values stop it. If the sender is not a widget, no
            // widget is remembered and the timer shows nothing.
            T->SetEnabled(Msg.Params.Hint.Mode == 1);
            S.Widget = Sender;
        }
        break;
    }
    case ZVL_MSG_RELEASE: {
        auto* C = dynamic_cast<TComponent*>(Msg.Sender);
        // A component whose destruction has already begun is left alone, so it is not freed twice.
        if (C && !C->IsDestroying()) Free(C);
        break;
    }
    default: Base::Dispatch(Msg);
    }
}
