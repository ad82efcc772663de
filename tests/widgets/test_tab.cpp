// The page control and its tab sheets without a window system: pages that
// register themselves, the active page and OnChange, removing pages, Ctrl+Tab,
// hit testing of the four tab positions, the close-tab menu and the
// published tables.
#include "../core/zvl_widgettest.h"
#include "zvl_button.h"
#include "zvl_menu.h"
#include "zvl_props.h"
#include "zvl_proptest.h"
#include "zvl_tab.h"

#include <string>
#include <vector>

ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

class PageControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        PC = New<TzvlPageControl>(Form);
        PC->SetPosition(0, 0, 300, 200);
        PC->OnChange = [this](TObject* Sender, TzvlTabSheet* Sheet) {
            EXPECT_EQ(Sender, PC);
            Changes.push_back(Sheet);
        };
    }
    void TearDown() override { Free(Form); }

    // Sheets "A", "B", ... created with the page control as owner.
    std::vector<TzvlTabSheet*> AddPages(int Count)
    {
        std::vector<TzvlTabSheet*> L;
        for (int I = 0; I < Count; ++I)
            L.push_back(TzvlTabSheet::CreateWithTitle(PC, std::string(1, char('A' + PC->PageCount()))));
        return L;
    }
    std::string Order() const
    {
        std::string S;
        for (int I = 0; I < PC->PageCount(); ++I) S += PC->Pages(I)->Text();
        return S;
    }

    TzvlForm* Form = nullptr;
    TzvlPageControl* PC = nullptr;
    std::vector<TzvlTabSheet*> Changes;
};

TEST_F(PageControlTest, SheetsOwnedByTheControlRegisterAndTheFirstBecomesActiveQuietly)
{
    EXPECT_EQ(PC->ActivePage(), nullptr);
    const auto P = AddPages(3);
    EXPECT_EQ(Order(), "ABC");
    EXPECT_EQ(P[1]->PageControl(), PC);
    EXPECT_EQ(PC->ActivePage(), P[0]);
    EXPECT_EQ(PC->ActivePageIndex(), 0);
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(PC->Pages(-1), nullptr);
    EXPECT_EQ(PC->Pages(3), nullptr);
    // The sheet became the control's focused child, and the control the form's.
    EXPECT_EQ(PC->FocusedChild(), P[0]);

    PC->SetActivePageIndex(2);
    PC->SetActivePageIndex(3);
    PC->SetActivePageIndex(-1);
    PC->SetActivePage(P[2]);
    EXPECT_EQ(PC->ActivePage(), P[2]);
    EXPECT_EQ(PC->ActivePageIndex(), 2);
    EXPECT_EQ(Changes, std::vector<TzvlTabSheet*>{P[2]});

    // A sheet that is not a page cannot be made active.
    auto* Stray = New<TzvlTabSheet>(Form);
    PC->SetActivePage(Stray);
    EXPECT_EQ(PC->ActivePage(), P[2]);

    // A sheet that joins through PageControl is not quiet, and it leaves the
    // control it was on.
    auto* Other = New<TzvlPageControl>(Form);
    auto* Moving = TzvlTabSheet::CreateWithTitle(Other, "M");
    Changes.clear();
    auto* Third = New<TzvlPageControl>(Form);
    Third->OnChange = [&](TObject*, TzvlTabSheet* S) { Changes.push_back(S); };
    Moving->SetPageControl(Third);
    EXPECT_EQ(Other->PageCount(), 0);
    EXPECT_EQ(Third->ActivePage(), Moving);
    EXPECT_EQ(Changes, std::vector<TzvlTabSheet*>{Moving});
    Free(Moving);
    EXPECT_EQ(Third->PageCount(), 0);
    EXPECT_EQ(Third->ActivePage(), nullptr);
}

struct TRemoveCase {
    const char* Name;
    int Active;           // index of the active page among A, B, C
    int Removed;          // index of the page taken out
    const char* NowActive;
    int NowIndex;
};

TEST_F(PageControlTest, RemovingAPageKeepsTheRightPageActive)
{
    const std::vector<TRemoveCase> Cases = {
        {"the active last page: the new last one", 2, 2, "B", 1},
        {"the active middle page: the one now at its place", 1, 1, "C", 1},
        {"a page before the active one: same page, index one less", 1, 0, "B", 0},
        {"a page after the active one: nothing changes", 0, 2, "A", 0},
    };
    for (const TRemoveCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        const auto P = AddPages(3);
        PC->SetActivePage(P[C.Active]);
        Changes.clear();
        PC->RemovePage(P[C.Removed]);
        EXPECT_EQ(PC->PageCount(), 2);
        ASSERT_NE(PC->ActivePage(), nullptr);
        EXPECT_EQ(PC->ActivePage()->Text(), C.NowActive);
        EXPECT_EQ(PC->ActivePageIndex(), C.NowIndex);
        EXPECT_EQ(Changes.size(), C.Active == C.Removed ? 1u : 0u);
        // Taken out, hidden and unlinked, but not freed.
        EXPECT_EQ(P[C.Removed]->PageControl(), nullptr);
        EXPECT_FALSE(P[C.Removed]->Visible());
        EXPECT_EQ(P[C.Removed]->Owner(), PC);
    }

    TearDown();
    SetUp();
    TzvlTabSheet* S = AddPages(1)[0];
    PC->RemovePage(S);
    EXPECT_EQ(PC->ActivePage(), nullptr);
    PC->RemovePage(S);
    PC->RemovePage(nullptr);
    EXPECT_EQ(PC->PageCount(), 0);
    // Freeing a page takes it out as well.
    const auto P = AddPages(2);
    Free(P[0]);
    EXPECT_EQ(Order(), "B");
    EXPECT_EQ(PC->ActivePage(), P[1]);
}

TEST_F(PageControlTest, CtrlTabAndCtrlShiftTabStepThroughThePagesAndWrap)
{
    const auto P = AddPages(3);
    const TShiftState Ctrl{ssCtrl}, CtrlShift{ssCtrl, ssShift};
    const struct {
        TShiftState Shift;
        const char* Expected;
    } Steps[] = {{Ctrl, "B"}, {Ctrl, "C"}, {Ctrl, "A"}, {CtrlShift, "C"}, {CtrlShift, "B"}, {CtrlShift, "A"}};
    for (const auto& S : Steps) {
        TzvlKeyCode K = kcTab;
        TShiftState Shift = S.Shift;
        bool Consumed = false;
        PC->ProcessKeyPress(K, Shift, Consumed);
        EXPECT_TRUE(Consumed);
        EXPECT_EQ(PC->ActivePage()->Text(), S.Expected);
    }
    // Other modifiers leave the pages alone.
    for (TShiftState Shift : {TShiftState{ssCtrl, ssAlt}, TShiftState{}}) {
        TzvlKeyCode K = kcTab;
        bool Consumed = false;
        PC->ProcessKeyPress(K, Shift, Consumed);
        EXPECT_EQ(PC->ActivePage(), P[0]);
    }
}

struct THitCase {
    const char* Name;
    TzvlTabPosition Position;
    std::int32_t X, Y;
    const char* Expected;  // caption of the page hit, "" for none
};

TEST_F(PageControlTest, TabSheetAtFindsTheTabOnEachSideButNeverTheActiveOne)
{
    // 300 x 200 with tabs 40 wide and 21 high; A is active. The strip begins
    // at the margin (1) and a tab's own edges do not count.
    const std::vector<THitCase> Cases = {
        {"top: second tab", tpTop, 50, 10, "B"},
        {"top: third tab", tpTop, 100, 10, "C"},
        {"top: the edge between two tabs", tpTop, 81, 10, ""},
        {"top: the active tab", tpTop, 20, 10, ""},
        {"top: past the last tab", tpTop, 150, 10, ""},
        {"top: below the strip", tpTop, 50, 21, ""},
        {"bottom: second tab", tpBottom, 50, 190, "B"},
        {"bottom: above the strip", tpBottom, 50, 178, ""},
        {"bottom: the last row", tpBottom, 50, 199, ""},
        {"left: third tab", tpLeft, 20, 50, "C"},
        {"left: right of the strip", tpLeft, 41, 30, ""},
        {"right: second tab", tpRight, 280, 30, "B"},
        {"right: left of the strip", tpRight, 260, 30, ""},
        {"none: no tabs", tpNone, 50, 10, ""},
    };
    AddPages(3);
    PC->SetFixedTabWidth(40);
    for (const THitCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        PC->SetTabPosition(C.Position);
        TzvlTabSheet* S = PC->TabSheetAt(C.X, C.Y);
        EXPECT_EQ(S ? S->Text() : "", C.Expected);
    }
}

TEST_F(PageControlTest, ALeftClickOnATabActivatesItAndWithoutPagesNothingHappens)
{
    int Clicks = 0;
    PC->OnClick = [&](TObject*) { ++Clicks; };
    Click(PC, 50, 10);
    EXPECT_EQ(Clicks, 0);
    zvl::TestClock::Advance(1000);

    const auto P = AddPages(3);
    PC->SetFixedTabWidth(40);
    Click(PC, 50, 10);
    EXPECT_EQ(PC->ActivePage(), P[1]);
    EXPECT_EQ(Changes, std::vector<TzvlTabSheet*>{P[1]});
    EXPECT_EQ(Clicks, 1);
    // The active tab again: nothing changes.
    zvl::TestClock::Advance(1000);
    Click(PC, 50, 10);
    EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(PageControlTest, TheCloseMenuNamesTheTabUnderThePointerAndFreesThatPage)
{
    const auto P = AddPages(3);
    PC->SetFixedTabWidth(40);
    std::vector<TzvlTabSheet*> Closing;
    PC->OnClosingTabSheet = [&](TObject*, TzvlTabSheet* S) {
        EXPECT_EQ(S->PageControl(), nullptr);
        Closing.push_back(S);
    };
    const auto RightClick = [&](std::int32_t X, std::int32_t Y) {
        Send(PC, ZVL_MSG_MOUSEDOWN, Mouse(X, Y, 3));
        Send(PC, ZVL_MSG_MOUSEUP, Mouse(X, Y, 3));
    };

    // Without the option there is no menu.
    RightClick(50, 10);
    EXPECT_EQ(PC->PopupMenu(), nullptr);

    PC->SetOptions({to_PMenuClose});
    TComponentRef<TzvlTabSheet> B(P[1]);
    RightClick(50, 10);
    ASSERT_NE(PC->PopupMenu(), nullptr);
    EXPECT_EQ(PC->PopupMenu()->ItemAt(0)->Text(), "Close \"B\" Tab");
    PC->PopupMenu()->ItemAt(0)->Click();
    PC->PopupMenu()->Close();
    EXPECT_FALSE(B);
    EXPECT_EQ(Order(), "AC");
    EXPECT_EQ(Closing.size(), 1u);

    // The active tab, and a point off every tab, both close the active page;
    // the one menu is reused.
    TzvlPopupMenu* Menu = PC->PopupMenu();
    for (const TPoint At : {TPoint{20, 10}, TPoint{200, 100}}) {
        TComponentRef<TzvlTabSheet> Active(PC->ActivePage());
        RightClick(At.X, At.Y);
        EXPECT_EQ(PC->PopupMenu(), Menu);
        EXPECT_EQ(Menu->ComponentCount(), 1);
        EXPECT_EQ(Menu->ItemAt(0)->Text(), "Close Tab");
        Menu->ItemAt(0)->Click();
        Menu->Close();
        EXPECT_FALSE(Active);
    }
    EXPECT_EQ(PC->PageCount(), 0);
    EXPECT_EQ(Closing.size(), 3u);

    // A handler that frees the page itself.
    AddPages(2);
    PC->OnClosingTabSheet = [](TObject*, TzvlTabSheet* S) { Free(S); };
    RightClick(50, 10);
    Menu->ItemAt(0)->Click();
    EXPECT_EQ(PC->PageCount(), 1);
}

TEST_F(PageControlTest, PropertyWritesFollowTheirRules)
{
    const auto P = AddPages(2);
    // Tab sizes below 5 are ignored, so the caption-wide 0 cannot come back.
    PC->SetFixedTabWidth(60);
    PC->SetFixedTabWidth(0);
    PC->SetFixedTabHeight(4);
    EXPECT_EQ(PC->FixedTabWidth(), 60);
    EXPECT_EQ(PC->FixedTabHeight(), 21);

    // An active tab colour equal to the background follows it.
    PC->SetActiveTabColor(clWindowBackground);
    PC->SetBackgroundColor(clBoxColor);
    EXPECT_EQ(PC->ActiveTabColor(), clBoxColor);
    PC->SetActiveTabColor(0xFFFF0000);
    PC->SetBackgroundColor(clButtonFace);
    EXPECT_EQ(PC->ActiveTabColor(), 0xFFFF0000u);

    // Sheets take colours from their parent, their tab the parent's background.
    EXPECT_EQ(P[0]->TabColor(), clWindowBackground);
    EXPECT_EQ(P[0]->TabTextColor(), 0u);

    // While designing, a sheet without a caption takes its name.
    auto* S = New<TzvlTabSheet>(PC);
    S->SetName("Plain");
    EXPECT_EQ(S->Text(), "");
    S->SetDesigning(true);
    S->SetName("tsFirst");
    EXPECT_EQ(S->Text(), "tsFirst");
    S->SetName("tsSecond");
    EXPECT_EQ(S->Text(), "tsFirst");

    // Without pages the index is only stored.
    auto* Empty = New<TzvlPageControl>(Form);
    Empty->SetActivePageIndex(3);
    EXPECT_EQ(Empty->ActivePageIndex(), 3);

    EXPECT_THROW(
        {
            try {
                PC->DrawTab(nullptr, MakeRect(0, 0, 10, 10), false, 1);
            } catch (const EZorvelException& E) {
                EXPECT_STREQ(E.what(), "DrawTab parameter error. ATabSheet may not be nil.");
                throw;
            }
        },
        EZorvelException);
    const TzvlRect Grown = PC->DrawTab(P[0], MakeRect(10, 20, 30, 40), true, 1);
    EXPECT_EQ(Grown, MakeRect(8, 18, 34, 44));
}

TEST_F(PageControlTest, FreeingTheControlWithItsPagesLeavesNoLinkBehind)
{
    const auto P = AddPages(3);
    auto* Outside = New<TzvlTabSheet>(Form);
    Outside->SetPageControl(PC);
    EXPECT_EQ(PC->PageCount(), 4);
    TComponentRef<TzvlTabSheet> Ref(P[0]);
    Free(PC);
    EXPECT_FALSE(Ref);
    EXPECT_EQ(Outside->PageControl(), nullptr);
}

TEST(PageControlTables, PageControlAndTabSheetPublishTheirLists)
{
    proptest::ExpectPublishes(TzvlPageControl::StaticClassInfo(),
                              {{"ActivePageIndex", "LongInt", 0},
                               {"ActiveTabColor", "TzvlColor", 0x20000000},
                               {"ActiveTabTextColor", "TzvlColor", 0x20000000},
                               {"Align", "TAlign", alNone},
                               {"BackgroundColor", "TzvlColor", clWindowBackground},
                               {"Enabled", "Boolean", 1},
                               {"FixedTabWidth", "LongInt", 0},
                               {"FixedTabHeight", "LongInt", 21},
                               {"Hint", "TzvlString", {}},
                               {"Options", "TzvlTabOptions", {}},
                               {"ParentShowHint", "Boolean", 1},
                               {"ShowHint", "Boolean", {}},
                               {"SortPages", "Boolean", 0},
                               {"Style", "TzvlTabStyle", tsTabs},
                               {"TabOrder", "LongInt", {}},
                               {"TabPosition", "TzvlTabPosition", tpTop},
                               {"TextColor", "TzvlColor", clText1},
                               {"OnShowHint", "THintEvent", {}}});
    proptest::ExpectPublishes(TzvlTabSheet::StaticClassInfo(), {{"BackgroundColor", "TzvlColor", clWindowBackground},
                                                               {"Enabled", "Boolean", 1},
                                                               {"Text", "TzvlString", {}},
                                                               {"OnPaint", "TPaintEvent", {}}});

    // Written by name, through the real setters.
    auto* PC = New<TzvlPageControl>(nullptr);
    zvl::SetEnumProp(PC, "tabposition", "tpLeft");
    zvl::SetSetProp(PC, "Options", "[to_PMenuClose,to_PMenuShowAvailTabs]");
    zvl::SetOrdProp(PC, "FixedTabHeight", 3);
    EXPECT_EQ(PC->TabPosition(), tpLeft);
    EXPECT_EQ(PC->Options(), (TzvlTabOptions{to_PMenuClose, to_PMenuShowAvailTabs}));
    EXPECT_EQ(PC->FixedTabHeight(), 21);
    auto* S = New<TzvlTabSheet>(PC);
    zvl::SetStrProp(S, "Text", "Page");
    EXPECT_EQ(PC->Pages(0)->Text(), "Page");
    Free(PC);
}

} // namespace
