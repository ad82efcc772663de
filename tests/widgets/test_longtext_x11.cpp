// Widgets showing one line of a megabyte (a pasted text, a recent-file name)
// paint on the private X server, and their start looks as it does with only
// the first characters.
#include "zvl_colors.h"
#include "zvl_form.h"
#include "zvl_label.h"
#include "zvl_memo.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

TEST(LongTextX11, AMegabyteLineInALabelAndAMemoPaintsItsStart)
{
    zvl::ResetNamedColorDefaults();
    const std::string Unit = "Recent file name of great length/";
    std::string Long;
    while (Long.size() < (1u << 20)) Long += Unit;
    const std::string Short = Long.substr(0, 200);

    auto* F = New<TzvlForm>(nullptr);
    F->SetWindowPosition(wpUser);
    F->SetPosition(100, 100, 440, 200);
    TzvlLabel* Labels[2];
    TzvlMemo* Memos[2];
    for (int I = 0; I < 2; ++I) {
        Labels[I] = New<TzvlLabel>(F);
        Labels[I]->SetPosition(10 + 210 * I, 10, 200, 20);
        Labels[I]->SetText(I == 0 ? Long : Short);
        Memos[I] = New<TzvlMemo>(F);
        Memos[I]->SetPosition(10 + 210 * I, 40, 200, 100);
        Memos[I]->SetText(I == 0 ? Long : Short);
    }
    F->Show();
    ASSERT_TRUE(WaitFor([&] { return zvltest::Mapped(apptest::Dpy(), F->WinHandle()); }, Pump));

    zvltest::XClient Client;
    // The long and the short widget side by side, once both have painted ink.
    auto Same = [&](TzvlX11Window* A, TzvlX11Window* B, int X, int Y, int W, int H) {
        std::vector<std::uint32_t> PA, PB;
        const bool Ok = WaitFor(
            [&] {
                PA = zvltest::ReadPixels(Client.Dpy(), A->WinHandle(), X, Y, W, H);
                PB = zvltest::ReadPixels(Client.Dpy(), B->WinHandle(), X, Y, W, H);
                const std::uint32_t Bg = PA.empty() ? 0 : PA[0];
                const bool Ink = std::any_of(PA.begin(), PA.end(), [&](std::uint32_t V) { return V != Bg; });
                return Ink && PA == PB;
            },
            Pump, 5000);
        return Ok;
    };
    const int LineH = Memos[0]->LineHeight();
    EXPECT_TRUE(Same(Labels[0], Labels[1], 0, 0, 180, 18));
    EXPECT_TRUE(Same(Memos[0], Memos[1], 4, 4, 150, LineH));
    Free(F);
    for (int I = 0; I < 5; ++I) Pump();
}

} // namespace
