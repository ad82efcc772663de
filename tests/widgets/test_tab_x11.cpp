// The page control on the private X server: switching pages with real clicks
// and Ctrl+Tab, a long strip scrolled with its buttons, where each tab
// position puts the pages and the tabs' colours, captions cut to a fixed
// tab width, and pages sorted as they are painted.
#include "zvl_button.h"
#include "zvl_main_font.h"
#include "zvl_style.h"
#include "zvl_tab.h"

#include "zvl_displaytest.h"

#include <X11/keysym.h>

#include <string>
#include <vector>

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

using zvltest::WaitFor;

std::int32_t TextWidth(const std::string& S) { return CurrentStyle()->NormalFont()->MeasureText(S); }

class PageControlX11 : public dtest::DisplayTest {
protected:
    TzvlPageControl* MakeControl(std::int32_t W, std::int32_t H, const std::vector<std::string>& Captions)
    {
        Form = MakeForm(W + 40, H + 40);
        PC = New<TzvlPageControl>(Form);
        PC->SetPosition(10, 10, W, H);
        for (const std::string& C : Captions) Pages.push_back(TzvlTabSheet::CreateWithTitle(PC, C));
        PC->OnChange = [this](TObject*, TzvlTabSheet* S) { Changes.push_back(S); };
        return PC;
    }
    // The one page with a window on screen; nil when none or several.
    TzvlTabSheet* ShownPage()
    {
        TzvlTabSheet* Shown = nullptr;
        for (TzvlTabSheet* S : Pages) {
            if (!S->WinHandle() || !Viewable(S)) continue;
            if (Shown) return nullptr;
            Shown = S;
        }
        return Shown;
    }
    bool Shows(TzvlTabSheet* S)
    {
        return WaitFor([&] { return ShownPage() == S; }, dtest::Pump);
    }
    void ClickAt(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        MovePointer(W, X, Y);
        zvltest::ClickButton(Client.Dpy(), 1);
    }
    // The middle of the tab of page I on a top strip that starts at page First.
    std::int32_t TabCentre(int I, int First = 0)
    {
        std::int32_t X = 1;
        for (int K = First; K < I; ++K) X += PC->TabWidth(Pages[K]->Text());
        return X + PC->TabWidth(Pages[I]->Text()) / 2;
    }

    TzvlForm* Form = nullptr;
    TzvlPageControl* PC = nullptr;
    std::vector<TzvlTabSheet*> Pages;
    std::vector<TzvlTabSheet*> Changes;
};

TEST_F(PageControlX11, ClicksAndCtrlTabSwitchThePageOnScreen)
{
    MakeControl(300, 200, {"First", "Second", "Third"});
    ShowAndWait(Form);
    ASSERT_TRUE(Shows(Pages[0]));

    ClickAt(PC, TabCentre(1), 10);
    EXPECT_TRUE(Shows(Pages[1]));
    EXPECT_EQ(PC->ActivePage(), Pages[1]);
    EXPECT_EQ(Changes, std::vector<TzvlTabSheet*>{Pages[1]});
    // A click on the active tab, and one on the page below the strip, change nothing.
    ClickAt(PC, TabCentre(1), 10);
    ClickAt(PC, 100, 100);
    for (int I = 0; I < 5; ++I) dtest::Pump();
    EXPECT_EQ(Changes.size(), 1u);

    // Without a window manager nothing activates the form: give it the keys.
    Form->FocusNativeWindow();
    zvl::SetKeyboardFocusRoot(Form);
    MovePointer(PC, 100, 100);
    zvltest::TapKey(Client.Dpy(), XK_Tab, zvltest::kmControl);
    EXPECT_TRUE(Shows(Pages[2]));
    zvltest::TapKey(Client.Dpy(), XK_Tab, zvltest::kmControl);
    EXPECT_TRUE(Shows(Pages[0]));
    zvltest::TapKey(Client.Dpy(), XK_Tab, zvltest::kmControl | zvltest::kmShift);
    EXPECT_TRUE(Shows(Pages[2]));
    EXPECT_EQ(Changes.size(), 4u);
}

TEST_F(PageControlX11, ALongStripScrollsWithItsButtons)
{
    std::vector<std::string> Captions;
    for (int I = 1; I <= 8; ++I) Captions.push_back("Page " + std::to_string(I));
    MakeControl(200, 150, Captions);
    ShowAndWait(Form);
    TzvlButton* Left = PC->ScrollLeftButton();
    TzvlButton* Right = PC->ScrollRightButton();
    ASSERT_TRUE(WaitFor([&] { return Left->WinHandle() && Viewable(Left) && Right->WinHandle() && Viewable(Right); },
                        dtest::Pump));
    // At the right end of the strip, "<" before ">".
    EXPECT_EQ((std::vector<std::int32_t>{Left->Left(), Left->Top(), Left->Width(), Left->Height()}),
              (std::vector<std::int32_t>{160, 1, 20, 20}));
    EXPECT_EQ(Right->Left(), 180);
    EXPECT_EQ(PC->FirstVisibleTab(), Pages[0]);

    ClickAt(Right, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return PC->FirstVisibleTab() == Pages[1]; }, dtest::Pump));
    ClickAt(Right, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return PC->FirstVisibleTab() == Pages[2]; }, dtest::Pump));
    // The first page, scrolled out of the strip, is still the one shown.
    EXPECT_TRUE(Shows(Pages[0]));
    // The strip's first tab is now page 3's.
    ClickAt(PC, TabCentre(2, 2), 10);
    EXPECT_TRUE(Shows(Pages[2]));
    ClickAt(Left, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return PC->FirstVisibleTab() == Pages[1]; }, dtest::Pump));
    ClickAt(PC, TabCentre(1, 1), 10);
    EXPECT_TRUE(Shows(Pages[1]));

    // Wide enough for every tab: the buttons go and the strip starts at page 1.
    PC->SetWidth(1000);
    PC->ApplyGeometry();
    PC->Redraw();
    EXPECT_TRUE(WaitFor([&] { return !Left->WinHandle() && !Right->WinHandle(); }, dtest::Pump));
    EXPECT_EQ(PC->TabSheetAt(TabCentre(0), 10), Pages[0]);
}

struct TSideCase {
    const char* Name;
    TzvlTabPosition Position;
    TzvlRect Page;           // where the active page goes
    TPoint ActiveFill, OtherFill;  // a pixel of each tab's fill, away from its caption
};

TEST_F(PageControlX11, EachTabPositionPlacesThePageAndColoursTheTabs)
{
    // 300 x 200, tabs 60 wide and 21 high, margin 1.
    const std::vector<TSideCase> Cases = {
        {"top", tpTop, MakeRect(3, 24, 294, 173), {2, 6}, {64, 6}},
        {"bottom", tpBottom, MakeRect(3, 3, 294, 173), {2, 185}, {64, 185}},
        {"left", tpLeft, MakeRect(63, 3, 234, 194), {2, 6}, {4, 30}},
        {"right", tpRight, MakeRect(3, 3, 234, 194), {238, 6}, {240, 30}},
        {"none", tpNone, MakeRect(3, 3, 294, 194), {-1, -1}, {-1, -1}},
    };
    MakeControl(300, 200, {"A", "B"});
    PC->SetFixedTabWidth(60);
    PC->SetActiveTabColor(0xFFFF0000);
    Pages[1]->SetTabColor(0xFF0000FF);
    ShowAndWait(Form);
    for (const TSideCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        PC->SetTabPosition(C.Position);
        TzvlTabSheet* A = Pages[0];
        ASSERT_TRUE(WaitFor([&] { return MakeRect(A->Left(), A->Top(), A->Width(), A->Height()) == C.Page; },
                            dtest::Pump));
        if (C.ActiveFill.X < 0) {
            EXPECT_EQ(PC->TabSheetAt(70, 10), nullptr);
            continue;
        }
        EXPECT_TRUE(WaitForPixel(PC, C.ActiveFill.X, C.ActiveFill.Y, 0xFF0000));
        EXPECT_TRUE(WaitForPixel(PC, C.OtherFill.X, C.OtherFill.Y, 0x0000FF));
    }
}

TEST_F(PageControlX11, AFixedTabWidthCutsInactiveCaptionsAtACharacter)
{
    MakeControl(300, 200, {"Ab", "Wheel and value bar", "Ünïcödé wörds"});
    PC->SetFixedTabWidth(60);
    for (const std::string Caption : {"Wheel and value bar", "Ünïcödé wörds", "Ab  cd efgh"}) {
        SCOPED_TRACE(Caption);
        const std::string Cut = PC->FittedCaption(Caption);
        ASSERT_FALSE(Cut.empty());
        EXPECT_EQ(Caption.compare(0, Cut.size(), Cut), 0);
        EXPECT_NE(Cut.back(), ' ');
        ASSERT_LT(Cut.size(), Caption.size());
        EXPECT_NE(static_cast<unsigned char>(Caption[Cut.size()]) & 0xC0, 0x80);
        EXPECT_LT(TextWidth(Cut), 50);
        // One more character (of the untrimmed text) would reach 50.
        std::size_t End = Cut.size();
        while (End < Caption.size() && Caption[End] == ' ') ++End;
        std::size_t Next = End + 1;
        while (Next < Caption.size() && (static_cast<unsigned char>(Caption[Next]) & 0xC0) == 0x80) ++Next;
        EXPECT_GE(TextWidth(Caption.substr(0, Next)), 50);
    }
    EXPECT_EQ(PC->FittedCaption("Ab"), "Ab");
    PC->SetFixedTabWidth(300);
    EXPECT_EQ(PC->FittedCaption("Wheel and value bar"), "Wheel and value bar");
}

TEST_F(PageControlX11, SortedPagesAreReorderedAsTheyPaintAndKeepTheActivePage)
{
    MakeControl(300, 200, {"beta", "Alpha", "gamma", "Beta"});
    PC->SetActivePage(Pages[0]);
    ShowAndWait(Form);
    PC->SetSortPages(true);
    ASSERT_TRUE(WaitFor([&] { return PC->Pages(0) == Pages[1]; }, dtest::Pump));
    std::vector<TzvlTabSheet*> Order;
    for (int I = 0; I < PC->PageCount(); ++I) Order.push_back(PC->Pages(I));
    // Equal captions (any case) keep the order they had.
    EXPECT_EQ(Order, (std::vector<TzvlTabSheet*>{Pages[1], Pages[0], Pages[3], Pages[2]}));
    EXPECT_EQ(PC->ActivePage(), Pages[0]);
    EXPECT_EQ(PC->ActivePageIndex(), 1);
    EXPECT_TRUE(Shows(Pages[0]));
}

} // namespace
