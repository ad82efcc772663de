// A form with many children on the private X server: moving them all at once
// repaints the form once and leaves nothing stale on it, an echo of an older
// move never puts a child back, and a row of child changes hides and shows
// many of them together while every other child keeps its state.
#include "zvl_base_canvas.h"
#include "zvl_form.h"
#include "zvl_widget.h"
#include "zvl_settle.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "zvl_apptest.h"

#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

constexpr std::uint32_t FormRgb = 0xC0C0C0, ChildRgb = 0x2060A0;

class TCountedForm : public TzvlForm {
public:
    using TzvlForm::TzvlForm;
    int Paints = 0;
    void Paint() override
    {
        ++Paints;
        TzvlForm::Paint();
    }
};

class TBlock : public TzvlWidget {
public:
    using TzvlWidget::TzvlWidget;
    void Paint() override
    {
        if (TzvlCanvasBase* C = GetCanvas()) C->FillWindow(BackgroundColor());
    }
};

// Geometry and map state of an X window as the server has them.
struct TServerView {
    bool Exists = false, Viewable = false;
    int X = 0, Y = 0;
};

class ManyChildren : public ::testing::Test {
protected:
    static constexpr int Count = 60;

    void SetUp() override
    {
        Form = New<TCountedForm>(nullptr);
        Form->SetWindowPosition(wpUser);
        Form->SetPosition(0, 0, 640, 400);
        Form->SetBackgroundColor(0xFF000000 | FormRgb);
        for (int I = 0; I < Count; ++I) {
            auto* B = New<TBlock>(Form.Get());
            B->SetBackgroundColor(0xFF000000 | ChildRgb);
            B->SetPosition(10 + (I % 10) * 60, 10 + (I / 10) * 60, 40, 30);
            Blocks.push_back(B);
        }
    }
    void TearDown() override
    {
        Free(Form.Get());
        for (int I = 0; I < 5; ++I) Pump();
    }
    void ShowForm()
    {
        Form->Show();
        ASSERT_TRUE(WaitFor([&] { return zvltest::Mapped(Client.Dpy(), Blocks.back()->WinHandle()); }, Pump));
        Settle();
    }
    void Settle() { zvltest::SettleApplication(&Client); }
    TServerView View(zvl::x11::TNativeWindow W)
    {
        TServerView V;
        XWindowAttributes A;
        zvlApplication()->Flush();
        XSync(Client.Dpy(), False);
        if (!W) return V;
        auto* Old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        V.Exists = XGetWindowAttributes(Client.Dpy(), W, &A) != 0;
        XSync(Client.Dpy(), False);
        XSetErrorHandler(Old);
        if (!V.Exists) return V;
        V.Viewable = A.map_state == IsViewable;
        V.X = A.x;
        V.Y = A.y;
        return V;
    }
    std::uint32_t FormPixel(int X, int Y) { return zvltest::ReadPixel(Client.Dpy(), Form->WinHandle(), X, Y) & 0xFFFFFF; }

    zvltest::XClient Client;
    TComponentRef<TCountedForm> Form;
    std::vector<TBlock*> Blocks;
};

TEST_F(ManyChildren, MovingThemAllAtOncePaintsTheFormOnceAndLeavesNothingStale)
{
    ShowForm();
    const int Before = Form->Paints;
    for (TBlock* B : Blocks) B->SetPosition(B->Left() + 3, B->Top(), 40, 30);
    Settle();
    EXPECT_LE(Form->Paints - Before, 2) << "one repaint covers what every move exposed";
    for (TBlock* B : Blocks) {
        const TServerView V = View(B->WinHandle());
        EXPECT_EQ(V.X, B->Left());
        // The strip each block left is the form's again; the block is drawn where it went.
        EXPECT_EQ(FormPixel(B->Left() - 2, B->Top() + 10), FormRgb);
        EXPECT_EQ(FormPixel(B->Left() + 1, B->Top() + 10), ChildRgb);
    }
}

TEST_F(ManyChildren, AnEchoOfAnOlderMoveDoesNotPutAChildBack)
{
    ShowForm();
    TBlock* B = Blocks.front();
    B->SetPosition(100, 300, 40, 30);
    zvl::x11::SyncDisplay();  // the server's report of this move is on its way
    // The next move stays unanswered while the other client holds the server.
    XGrabServer(Client.Dpy());
    XSync(Client.Dpy(), False);
    B->SetPosition(200, 300, 40, 30);
    // The report of the first move comes before the exposures it caused:
    // one turn takes it, and nothing of that turn asks the held server.
    zvlApplication()->NativeWaitEvent(0);
    DeliverMessages();
    EXPECT_EQ(B->Left(), 200) << "the report of 100 came in after the move to 200";
    XUngrabServer(Client.Dpy());
    XSync(Client.Dpy(), False);
    Settle();
    EXPECT_EQ(B->Left(), 200);
    EXPECT_EQ(View(B->WinHandle()).X, 200);
}

TEST_F(ManyChildren, ARowOfChildChangesHidesAndShowsManyAndKeepsTheOthersAsTheyWere)
{
    ShowForm();
    const std::vector<TBlock*> Row(Blocks.begin(), Blocks.begin() + 40);
    const std::vector<TBlock*> Rest(Blocks.begin() + 40, Blocks.end());
    for (const bool KeptUnmapped : {false, true}) {
        SCOPED_TRACE(KeptUnmapped ? "beside a child kept unmapped" : "every child shown");
        TBlock* Unmapped = nullptr;
        if (KeptUnmapped) {
            // Part of the shown tree but not visible: its window is made and left unmapped.
            Unmapped = New<TBlock>(Form.Get());
            Unmapped->SetPosition(600, 360, 20, 20);
            Unmapped->SetVisible(false);
            Unmapped->ShowTree();
            Settle();
            ASSERT_TRUE(View(Unmapped->WinHandle()).Exists);
        }
        std::vector<zvl::x11::TNativeWindow> Gone;
        {
            TzvlChildChanges Changes(Form.Get());
            for (TBlock* B : Row) {
                Gone.push_back(B->WinHandle());
                B->HideTree();
            }
        }
        Settle();
        for (std::size_t I = 0; I < Row.size(); ++I) {
            EXPECT_FALSE(Row[I]->HasNativeWindow());
            EXPECT_FALSE(View(Gone[I]).Exists) << "the X window is destroyed, not only unmapped";
            EXPECT_EQ(FormPixel(Row[I]->Left() + 5, Row[I]->Top() + 5), FormRgb);
        }
        for (TBlock* B : Rest) {
            EXPECT_TRUE(View(B->WinHandle()).Viewable);
            EXPECT_TRUE(B->IsMapped());
            EXPECT_TRUE(WaitFor([&] { return FormPixel(B->Left() + 5, B->Top() + 5) == ChildRgb; }, Pump));
        }
        if (Unmapped) {
            EXPECT_FALSE(View(Unmapped->WinHandle()).Viewable) << "hidden before, hidden after";
        }

        for (TBlock* B : Row) B->SetPosition(B->Left(), B->Top() + 5, 40, 30);
        {
            TzvlChildChanges Changes(Form.Get());
            for (TBlock* B : Row) B->ShowTree();
        }
        Settle();
        for (TBlock* B : Blocks) {
            const TServerView V = View(B->WinHandle());
            EXPECT_TRUE(V.Viewable);
            EXPECT_EQ(V.Y, B->Top());
            EXPECT_TRUE(WaitFor([&] { return FormPixel(B->Left() + 5, B->Top() + 5) == ChildRgb; }, Pump));
        }
        if (Unmapped) {
            EXPECT_FALSE(View(Unmapped->WinHandle()).Viewable);
            Free(Unmapped);
        }
    }
    // The row's own unmap and map are over: a child hidden now is hidden for good.
    Rest.front()->SetNativeVisible(false);
    Settle();
    EXPECT_FALSE(View(Rest.front()->WinHandle()).Viewable);
    EXPECT_FALSE(Rest.front()->IsMapped());
}

} // namespace
