// Text on the private server: runs far longer than one X request can carry
// draw their visible part, wherever they start, and malformed UTF-8 shows
// every bad byte as U+FFFD instead of ending the text.
#include <gtest/gtest.h>

#include "zvl_apptest.h"
#include "zvl_main.h"
#include "zvl_utf8.h"
#include "zvl_xtest.h"

#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

constexpr int WinW = 200, WinH = 40;

class CanvasText : public ::testing::Test {
protected:
    void SetUp() override
    {
        Win = ShowWindow<TzvlWindow>(20, 20, WinW, WinH);
        C = static_cast<TzvlX11Canvas*>(Win->GetCanvas());
        F = App()->AcquireFont("Liberation Sans-12");
        ASSERT_NE(F, nullptr);
    }
    void TearDown() override
    {
        Free(F);
        Free(Win);
        Settle();
    }
    // The window's pixels after drawing Text at X in a fresh pass.
    std::vector<std::uint32_t> Draw(std::int32_t X, const std::string& Text)
    {
        C->BeginPaint();
        C->FillWindow(0xFFFFFFFF);
        C->SelectFont(F);
        C->SetFontColor(0xFF000000);
        C->TextOut(X, 5, Text);
        std::vector<std::uint32_t> P = zvltest::ReadPixels(Dpy(), C->Drawable(), 0, 0, WinW, WinH);
        C->EndPaint();
        return P;
    }
    static bool Inked(const std::vector<std::uint32_t>& P)
    {
        for (std::uint32_t V : P)
            if (V != 0xFFFFFF) return true;
        return false;
    }
    TzvlWindow* Win = nullptr;
    TzvlX11Canvas* C = nullptr;
    TzvlFont* F = nullptr;
};

TEST_F(CanvasText, AMegabyteLineDrawsWhatShowsFromAnyStart)
{
    const std::string Unit = "The quick brown fox jumps over a lazy dog. ";
    std::string Long;
    while (Long.size() < (1u << 20)) Long += Unit;
    const std::int64_t Repeats = std::int64_t(Long.size() / Unit.size());
    EXPECT_EQ(F->MeasureText(Long), Repeats * F->MeasureText(Unit));

    // The window shows fewer than 100 characters: the start of the long line
    // looks exactly like its first 100 characters.
    ASSERT_GT(F->MeasureText(Long.substr(0, 100)), WinW);
    const auto Start = Draw(0, Long);
    EXPECT_TRUE(Inked(Start));
    EXPECT_EQ(Start, Draw(0, Long.substr(0, 100)));
    // Scrolled far to the left, and starting just before the end.
    const std::string Prefix = Long.substr(0, 5000);
    EXPECT_EQ(Draw(-F->MeasureText(Prefix), Long), Draw(0, Long.substr(5000, 100)));
    const std::size_t Near = Long.size() - 10;
    EXPECT_EQ(Draw(-F->MeasureText(Long.substr(0, Near)), Long), Draw(0, Long.substr(Near)));
}

TEST_F(CanvasText, EveryMalformedByteShowsAsAReplacementCharacter)
{
    const std::string R = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> Cases[] = {
        {"ab\xFF\xFE" "cd", "ab" + R + R + "cd"},
        {"name\xC3", "name" + R},
        {"\xE2\x82x", R + R + "x"},
    };
    for (const auto& [Bad, Shown] : Cases) {
        SCOPED_TRACE(Shown);
        EXPECT_EQ(F->MeasureText(Bad), F->MeasureText(Shown));
        EXPECT_EQ(Draw(10, Bad), Draw(10, Shown));
    }
    // Two names that differ only in their bad bytes no longer look like the
    // same shorter name.
    EXPECT_GT(F->MeasureText("ab\xFF"), F->MeasureText("ab"));
    EXPECT_NE(Draw(10, "ab\xFF"), Draw(10, "ab"));
}

TEST_F(CanvasText, AMalformedTitleShowsEachBadByteToo)
{
    zvltest::XClient X;
    Win->SetWindowTitle("name\xFF.pas");
    // A round trip: the other connection reads only once ours was served.
    XSync(Dpy(), False);
    EXPECT_EQ(zvltest::ReadProperty(X.Dpy(), Win->WinHandle(), "_NET_WM_NAME").Bytes, "name\xEF\xBF\xBD.pas");
    EXPECT_TRUE(zvltest::ReadProperty(X.Dpy(), Win->WinHandle(), "WM_NAME").Exists()) << "the ICCCM name is set";
}

} // namespace
