// Labels, the hyperlink and the panels without a window system: what the
// setters change, the browser a hyperlink starts (a stand-in on PATH
// records its arguments), and the panels' client areas.
#include "../core/zvl_widgettest.h"
#include "zvl_hyperlink.h"
#include "zvl_panel.h"
#include "rtl_process.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

class StaticTest : public ::testing::Test {
protected:
    void SetUp() override { Form = New<TzvlForm>(nullptr); }
    void TearDown() override { Free(Form); }
    TzvlForm* Form = nullptr;
};

TEST_F(StaticTest, LabelTakesColoursFromItsParentAndKeepsItsFontDescription)
{
    Form->SetTextColor(0xFF102030);
    Form->SetBackgroundColor(0xFF405060);
    auto* L = New<TzvlLabel>(Form);
    EXPECT_EQ(L->TextColor(), 0xFF102030u);
    EXPECT_EQ(L->BackgroundColor(), 0xFF405060u);
    EXPECT_EQ(L->Text(), "Label");
    EXPECT_EQ(L->FontDesc(), "#Label1");
    L->SetFontDesc("Liberation Sans-14");
    EXPECT_EQ(zvl::GetStrProp(L, "FontDesc"), "Liberation Sans-14");
}

TEST_F(StaticTest, HyperlinkSwapsLookOnEnterAndRestoresWhatItSaved)
{
    auto* H = New<TzvlHyperlink>(Form);
    EXPECT_EQ(H->Width(), 120);
    EXPECT_EQ(H->Text(), "Zorvel website");
    EXPECT_EQ(H->FontDesc(), "Liberation Sans-8:antialias=true:underline");
    EXPECT_EQ(H->HotTrackFont(), "Liberation Sans-8:antialias=true:underline:bold");
    H->SetHotTrackColor(0xFFFF0000);
    Send(H, ZVL_MSG_MOUSEENTER);
    EXPECT_EQ(H->FontDesc(), H->HotTrackFont());
    EXPECT_EQ(H->TextColor(), 0xFFFF0000u);
    EXPECT_EQ(H->Cursor(), curHand);
    H->SetFontDesc("Liberation Sans-20");
    Send(H, ZVL_MSG_MOUSEEXIT);
    EXPECT_EQ(H->FontDesc(), "Liberation Sans-8:antialias=true:underline");
    EXPECT_EQ(H->TextColor(), clLinkText);
    EXPECT_EQ(H->Cursor(), curDefault);
}

// A stand-in browser first on PATH: it writes its arguments to a file.
class BrowserTest : public StaticTest {
protected:
    void SetUp() override
    {
        StaticTest::SetUp();
        // Each run appends its arguments whole (written aside, then added in one go).
        Dir.Write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.$$\"\n"
                              "cat \"$0.$$\" >> \"$0.args\"; rm \"$0.$$\"\n");
        chmod(Dir.File("xdg-open").c_str(), 0700);
        const char* Old = std::getenv("PATH");
        OldPath = Old ? Old : "";
        setenv("PATH", (Dir.Path() + ":" + OldPath).c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", OldPath.c_str(), 1);
        StaticTest::TearDown();
    }
    // What every browser started so far was given, once all of them ended:
    // the children of this test are the browsers.
    std::string Arguments()
    {
        EXPECT_TRUE(zvltest::WaitFor([] {
            zvl::ReapChildren();
            return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
        }));
        const std::string F = Dir.File("xdg-open.args");
        return access(F.c_str(), R_OK) == 0 ? zvltest::ReadFile(F) : "";
    }
    zvltest::TempDir Dir;
    std::string OldPath;
};

TEST_F(BrowserTest, AClickOpensTheAddressAsOneArgument)
{
    auto* H = New<TzvlHyperlink>(Form);
    H->SetURL("https://example.org/a b;$(x)");
    Click(H);
    EXPECT_EQ(Arguments(), "https://example.org/a b;$(x)\n");
}

TEST_F(BrowserTest, NothingStartsForAnEmptyOrOptionLikeAddressOrWithOnClick)
{
    auto* H = New<TzvlHyperlink>(Form);
    H->SetPosition(0, 0, 120, 20);
    int Clicks = 0;
    for (const char* URL : {"", "--new-window=evil", "-x"}) {
        H->SetURL(URL);
        zvl::TestClock::Advance(1000);
        Click(H);
    }
    H->SetURL("https://example.org/");
    H->OnClick = [&](TObject*) { ++Clicks; };
    zvl::TestClock::Advance(1000);
    Click(H);
    EXPECT_EQ(Clicks, 1) << "OnClick gets the click instead";
    // A start that is wanted, last: the record holds it alone.
    H->OnClick = nullptr;
    H->SetURL("https://example.org/last");
    zvl::TestClock::Advance(1000);
    Click(H);
    EXPECT_EQ(Arguments(), "https://example.org/last\n");
}

TEST_F(StaticTest, ClientAreasOfThePanelFamily)
{
    auto* Bevel = New<TzvlBevel>(Form);
    auto* Panel = New<TzvlPanel>(Form);
    auto* Group = New<TzvlGroupBox>(Form);
    for (TzvlWidget* W : {static_cast<TzvlWidget*>(Bevel), static_cast<TzvlWidget*>(Panel),
                          static_cast<TzvlWidget*>(Group)}) {
        W->SetPosition(0, 0, 100, 60);
        EXPECT_TRUE(W->IsContainer());
        EXPECT_TRUE(W->Focusable());
    }
    EXPECT_EQ(Bevel->GetClientArea(), MakeRect(2, 2, 96, 56));
    EXPECT_EQ(Panel->GetClientArea(), MakeRect(2, 2, 96, 56));
    Panel->SetStyle(bsFlat);
    EXPECT_EQ(Panel->GetClientArea(), MakeRect(0, 0, 100, 60));
    const std::int32_t LH = Group->Font() ? Group->Font()->GetLineHeight() : 0;
    EXPECT_EQ(Group->GetClientArea(), MakeRect(2, LH + 4, 96, 60 - LH - 6));
}

} // namespace
