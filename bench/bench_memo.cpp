// A memo of 10,000 lines on a private X server: typing one character in
// the middle of it, which measures the lines, keeps the cursor in view,
// updates the scroll bars and repaints; each step ends when the server has
// drawn it. The changed line is put back between steps, outside the timing.
#include "zvl_form.h"
#include "zvl_keys.h"
#include "zvl_main.h"
#include "zvl_memo.h"
#include "zvl_messages.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int LineTotal = 10000, Middle = LineTotal / 2;

TzvlMemo* Memo()
{
    static TzvlMemo* M = nullptr;
    if (!M) {
        zvltest::StartXvfb();
        zvlApplication()->Initialize();
        auto* F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(0, 0, 620, 460);
        M = New<TzvlMemo>(F);
        M->SetPosition(10, 10, 600, 440);
        std::string Text;
        for (int I = 0; I < LineTotal; ++I)
            Text += "Line " + std::to_string(I) + ": the quick brown fox jumps over the lazy dog\n";
        M->SetText(Text);
        F->Show();
        XSync(zvl::x11::App().Dpy, False);
        while (XPending(zvl::x11::App().Dpy) > 0) zvlApplication()->WaitWindowMessage(0);
        F->SetFocusedChild(M);
        M->Focus();
        if (!M->Focused() || M->LineCount() != LineTotal) std::abort();
    }
    return M;
}

void Send(TzvlMemo* M, std::int32_t Code, TzvlKeyCode Key, const char* Char = "", TShiftState Shift = {})
{
    TzvlMsgParams P;
    P.Keyboard.KeyCode = Key;
    P.Keyboard.ShiftState = Shift;
    P.Keyboard.KeyChar.Assign(Char);
    SendMessage(nullptr, M, Code, P);
}

void BM_TypeInTheMiddleAndRepaint(benchmark::State& State)
{
    TzvlMemo* M = Memo();
    const std::string Original = M->Lines()->Get(Middle);
    // From the top, the view to line 5000 by the wheel, a click on its
    // first row, then the cursor 20 characters in.
    Send(M, ZVL_MSG_KEYPRESS, kcHome, "", TShiftState{ssCtrl});
    TzvlMsgParams P;
    P.Mouse.Delta = Middle;
    SendMessage(nullptr, M, ZVL_MSG_SCROLL, P);
    P.Mouse.X = 5;
    P.Mouse.Y = 5;
    P.Mouse.Buttons = 1;
    SendMessage(nullptr, M, ZVL_MSG_MOUSEDOWN, P);
    SendMessage(nullptr, M, ZVL_MSG_MOUSEUP, P);
    for (int I = 0; I < 20; ++I) Send(M, ZVL_MSG_KEYPRESS, kcRight);
    if (M->CursorLine() != Middle || M->CursorPos() != 20) std::abort();
    for (auto _ : State) {
        Send(M, ZVL_MSG_KEYCHAR, 0, "x");
        XSync(zvl::x11::App().Dpy, False);
        State.PauseTiming();
        M->Lines()->Put(Middle, Original);
        Send(M, ZVL_MSG_KEYPRESS, kcLeft);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_TypeInTheMiddleAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
