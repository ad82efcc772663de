// The memo on the private X server with real input through XTEST: editing
// and scrolling a text of 10,000 lines with keys, the wheel and the scroll
// bar's slider; selecting with the mouse and with Shift keys; copying to,
// cutting to and pasting from a second X client; and what is painted (the
// selection, the caret's place, the corner between the bars, the read-only
// field) with the number of repaints a whole-text assignment costs.
#include "zvl_caret.h"
#include "zvl_clipboard.h"
#include "zvl_colors.h"
#include "zvl_form.h"
#include "zvl_main_font.h"
#include "zvl_memo.h"
#include "zvl_popupwindow.h"
#include "zvl_scrollbar.h"
#include "zvl_utf8.h"
#include "zvl_xtest.h"
// Last: they bring Xlib and its macros.
#include "../x11/zvl_apptest.h"
#include "../x11/zvl_selpeer.h"

#include <X11/keysym.h>

#include <string>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using apptest::App;
using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

const std::string EAcute = "\xC3\xA9", Euro = "\xE2\x82\xAC";

class MemoX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        App()->OnIdle = [this](TObject*) { Peer.Pump(); };
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 420, 300);
        M = New<TzvlMemo>(F);
        M->SetPosition(10, 10, 400, 6 + 12 * M->LineHeight());
        M->OnChange = [this](TObject*) { ++Changes; };
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(M); }, Pump));
        XSetInputFocus(X.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        X.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
        // The form's activation may focus the memo before the click arrives.
        ClickAt(M->Width() / 2, M->Height() / 2);
        ASSERT_TRUE(WaitFor([&] { return M->Focused() && M->Cursor() == curTextBeam; }, Pump));
        Settle();
    }
    void TearDown() override
    {
        CloseAllPopups();
        Free(F);
        App()->OnIdle = nullptr;
        zvl::FreeClipboard();
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }

    bool Viewable(TzvlX11Window* W)
    {
        return zvltest::Mapped(X.Dpy(), W->WinHandle());
    }
    void PointAt(TzvlWidget* W, std::int32_t Px, std::int32_t Py)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{Px, Py});
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
    }
    void ClickAt(std::int32_t Px, std::int32_t Py, unsigned Mods = 0)
    {
        PointAt(M, Px, Py);
        if (Mods) XTestMods(Mods, true);
        zvltest::ClickButton(X.Dpy(), 1);
        if (Mods) XTestMods(Mods, false);
    }
    void XTestMods(unsigned Mods, bool Down)
    {
        if (Mods & zvltest::kmShift) (Down ? zvltest::PressKey : zvltest::ReleaseKey)(X.Dpy(), XK_Shift_L, 0);
    }
    // A point inside visible row R at pixel X of its text.
    std::int32_t RowY(std::int32_t Row) const { return M->SideMargin() + Row * M->LineHeight() + 2; }
    std::int32_t TextX(std::int32_t Px) const { return M->SideMargin() + Px - M->DrawOffset(); }
    std::int32_t Width(const std::string& S) const { return M->Font()->MeasureText(S); }
    void Tap(KeySym K, unsigned Mods = 0) { zvltest::TapKey(X.Dpy(), K, Mods); }
    // Waits until every input so far reached the memo.
    void Settle()
    {
        for (int I = 0; I < 10; ++I) {
            X.Sync();
            Pump();
        }
    }
    std::uint32_t Pixel(std::int32_t Px, std::int32_t Py)
    {
        XSync(apptest::Dpy(), False);
        return zvltest::ReadPixel(X.Dpy(), M->WinHandle(), Px, Py);
    }
    std::string PeerReads()
    {
        Peer.Request("CLIPBOARD", "UTF8_STRING", "P");
        EXPECT_TRUE(WaitFor([&] { return Peer.Notify.has_value(); }, [&] {
            Peer.Pump();
            Pump();
        }));
        return Peer.Read("P").Bytes;
    }
    void PeerOwns(const std::string& Text)
    {
        Peer.Own("CLIPBOARD", {{"UTF8_STRING", Text}, {"STRING", Text}});
        ASSERT_TRUE(WaitFor([] { return !GetClipboard()->OwnsClipboard(); }, Pump));
    }
    bool PeerStillOwns() { return XGetSelectionOwner(X.Dpy(), Peer.A("CLIPBOARD")) == Peer.W; }

    zvltest::XClient X;
    selpeer::TPeer Peer;
    TzvlForm* F = nullptr;
    TzvlMemo* M = nullptr;
    int Changes = 0;
};

TEST_F(MemoX11, EditsAndScrollsTenThousandLinesWithKeysTheWheelAndTheSlider)
{
    std::string Text;
    for (int I = 0; I < 10000; ++I) Text += "line " + std::to_string(I) + "\n";
    M->SetText(Text);
    const std::int32_t Rows = M->VisibleLines();
    ASSERT_EQ(Rows, 12);
    ASSERT_TRUE(M->VScrollBar()->Visible());
    EXPECT_EQ(M->VScrollBar()->Max(), 10000 - Rows);
    EXPECT_EQ(M->Cursor(), curTextBeam);

    Tap(XK_End, zvltest::kmControl);
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == 9999; }, Pump));
    EXPECT_EQ(M->CursorPos(), 9);
    EXPECT_EQ(M->FirstLine(), 10000 - Rows);
    EXPECT_EQ(M->VScrollBar()->Position(), M->VScrollBar()->Max());
    zvltest::TypeText(X.Dpy(), "ab\nc");
    ASSERT_TRUE(WaitFor([&] { return M->LineCount() == 10001 && M->CursorPos() == 1; }, Pump));
    EXPECT_EQ(M->Lines()->Get(9999), "line 9999ab");
    EXPECT_EQ(M->Lines()->Get(10000), "c");
    EXPECT_EQ(Changes, 4);
    EXPECT_EQ(M->FirstLine(), 10001 - Rows);

    // Back to the top, a page down, then the wheel: three notches, three rows.
    Tap(XK_Home, zvltest::kmControl);
    Tap(XK_Next);
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == Rows; }, Pump));
    ASSERT_EQ(M->FirstLine(), 1);
    PointAt(M, 50, 50);
    for (int I = 0; I < 3; ++I) zvltest::ClickButton(X.Dpy(), 5);
    ASSERT_TRUE(WaitFor([&] { return M->FirstLine() == 4; }, Pump));
    EXPECT_EQ(M->VScrollBar()->Position(), 4);
    EXPECT_EQ(M->CursorLine(), Rows);

    // The slider dragged to the end of its track shows the last rows.
    TzvlScrollBar* V = M->VScrollBar();
    const std::int32_t SliderMid = V->Thickness() + V->SliderOffset() + V->SliderLength() / 2;
    PointAt(V, V->Width() / 2, SliderMid);
    zvltest::PressButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return V->PressedPart() == TzvlScrollBar::ppSlider; }, Pump));
    PointAt(V, V->Width() / 2, V->Height() / 2);
    PointAt(V, V->Width() / 2, V->Height() + 100);
    zvltest::ReleaseButton(X.Dpy(), 1);
    // The bar holds the pointer until it has seen the release.
    ASSERT_TRUE(WaitFor([&] { return V->PressedPart() == TzvlScrollBar::ppNone; }, Pump));
    EXPECT_EQ(M->FirstLine(), V->Max());

    // A click on a row there puts the cursor on that line; typing edits it.
    ClickAt(TextX(Width("line")), RowY(2));
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == V->Max() + 2; }, Pump));
    EXPECT_EQ(M->CursorPos(), 4);
    Tap(XK_BackSpace);
    ASSERT_TRUE(WaitFor([&] { return M->CursorPos() == 3; }, Pump));
    EXPECT_EQ(M->Lines()->Get(V->Max() + 2), "lin " + std::to_string(V->Max() + 2));
    EXPECT_EQ(M->FirstLine(), V->Max());
}

TEST_F(MemoX11, SelectionsByMouseAndKeysGoToAndComeFromAnotherClient)
{
    // 9,997 plain lines, then three to work on at the bottom of the view.
    std::string Text;
    for (int I = 0; I < 9997; ++I) Text += "line " + std::to_string(I) + "\n";
    const std::string First = "first " + EAcute + "l" + EAcute + "ment", Third = "third " + Euro;
    M->SetText(Text + First + "\nsecond\n" + Third);
    Tap(XK_End, zvltest::kmControl);
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == 9999; }, Pump));
    const std::int32_t Top = M->FirstLine();
    ASSERT_EQ(Top, 10000 - M->VisibleLines());
    auto Row = [&](std::int32_t Line) { return RowY(Line - Top); };

    // A real drag from the boundary after "fi" to the one after "th".
    PointAt(M, TextX(Width("fi")), Row(9997));
    zvltest::PressButton(X.Dpy(), 1);
    PointAt(M, TextX(Width("fi")) + 20, Row(9998));
    PointAt(M, TextX(Width("th")), Row(9999));
    zvltest::ReleaseButton(X.Dpy(), 1);
    const std::string Dragged = "rst " + EAcute + "l" + EAcute + "ment\nsecond\nth";
    ASSERT_TRUE(WaitFor([&] { return M->SelectionText() == Dragged; }, Pump)) << M->SelectionText();
    Tap('c', zvltest::kmControl);
    ASSERT_TRUE(WaitFor([] { return GetClipboard()->OwnsClipboard(); }, Pump));
    EXPECT_EQ(PeerReads(), Dragged);

    // Shift+click extends from the cursor; Shift keys move the moving end only.
    ClickAt(TextX(Width("sec")), Row(9998));
    ClickAt(TextX(Width("first " + EAcute)), Row(9997), zvltest::kmShift);
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == 9997 && M->CursorPos() == 7; }, Pump));
    EXPECT_EQ(M->SelectionText(), "l" + EAcute + "ment\nsec");
    Tap(XK_Down, zvltest::kmShift);
    Tap(XK_End, zvltest::kmShift);
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == 9998 && M->CursorPos() == 6; }, Pump));
    EXPECT_EQ(M->SelectionText(), "ond");  // from the anchor after "sec"
    Tap(XK_Home, zvltest::kmShift);
    Tap(XK_Up, zvltest::kmShift);
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == 9997; }, Pump));
    Tap(XK_End, zvltest::kmShift);
    ASSERT_TRUE(WaitFor([&] { return M->CursorPos() == 13; }, Pump));
    EXPECT_EQ(M->SelectionText(), "\nsec");
    EXPECT_EQ(M->FirstLine(), Top);

    // Cut hands it over and joins the lines.
    Changes = 0;
    Tap('x', zvltest::kmControl);
    ASSERT_TRUE(WaitFor([&] { return M->LineCount() == 9999; }, Pump));
    EXPECT_EQ(PeerReads(), "\nsec");
    EXPECT_EQ(M->Lines()->Get(9997), First + "ond");
    EXPECT_EQ(Changes, 1);

    // Another program's text, with CR LF breaks, comes in at the cursor.
    PeerOwns("one\r\ntwo " + EAcute);
    Tap('v', zvltest::kmControl);
    ASSERT_TRUE(WaitFor([&] { return M->LineCount() == 10000; }, Pump));
    EXPECT_EQ(M->Lines()->Get(9997), First + "one");
    EXPECT_EQ(M->Lines()->Get(9998), "two " + EAcute + "ond");
    EXPECT_EQ(M->Lines()->Get(9999), Third);
    EXPECT_EQ(M->CursorLine(), 9998);
    EXPECT_EQ(M->CursorPos(), 5);
    EXPECT_EQ(Changes, 2);

    // Copying with nothing selected leaves the other program's clipboard.
    Tap('c', zvltest::kmControl);
    Tap(XK_Insert, zvltest::kmControl);
    zvltest::TypeText(X.Dpy(), "!");
    ASSERT_TRUE(WaitFor([&] { return M->CursorPos() == 6; }, Pump));
    EXPECT_TRUE(PeerStillOwns());
    EXPECT_EQ(PeerReads(), "one\r\ntwo " + EAcute);

    // The whole text, selected from the top to the end, goes over entire.
    Tap(XK_Home, zvltest::kmControl);
    Tap(XK_End, zvltest::kmControl | zvltest::kmShift);
    ASSERT_TRUE(WaitFor([&] { return M->CursorLine() == 9999; }, Pump));
    Tap(XK_Insert, zvltest::kmControl);
    ASSERT_TRUE(WaitFor([] { return GetClipboard()->OwnsClipboard(); }, Pump));
    const std::string All = PeerReads();
    EXPECT_GT(All.size(), 90000u);
    EXPECT_EQ(All, M->GetText());
}

TEST_F(MemoX11, PaintsTheSelectionTheCornerAndTheReadOnlyFieldAndRepaintsOncePerBatch)
{
    int Paints = 0;
    M->OnPaint = [&](TObject*) { ++Paints; };
    std::string Text;
    for (int I = 0; I < 10000; ++I) Text += (I == 5000 ? std::string(90, 'W') : std::string(8, 'a' + I % 26)) + "\n";
    M->Lines()->SetText(Text);
    // One batch: one measuring and a couple of repaints, not one per line.
    EXPECT_LE(Paints, 3);
    EXPECT_EQ(M->LineCount(), 10000);
    ASSERT_TRUE(M->HScrollBar()->Visible());
    ASSERT_TRUE(M->VScrollBar()->Visible());
    Settle();

    const std::uint32_t Back = ResolveColor(clBoxColor) & 0xFFFFFF;
    const std::uint32_t Sel = Back ^ (ResolveColor(clSelection) & 0xFFFFFF) ^ 0xFFFFFF;
    TzvlScrollBar* H = M->HScrollBar();
    TzvlScrollBar* V = M->VScrollBar();
    EXPECT_EQ(Pixel(H->Left() + H->Width() + 1, V->Top() + V->Height() + 1), ResolveColor(clButtonFace) & 0xFFFFFF);

    // Two characters of row 1 selected: the row's last pixel line is the
    // background turned to the selection colour; outside it stays as it was.
    Tap(XK_Down);
    Tap(XK_Right, zvltest::kmShift);
    Tap(XK_Right, zvltest::kmShift);
    ASSERT_TRUE(WaitFor([&] { return M->SelEndPos() == 2; }, Pump));
    Settle();
    const std::int32_t RowBottom = 3 + 2 * M->LineHeight() - 1;
    const std::int32_t Mid = TextX(Width("bb") / 2), After = TextX(Width("bbbb")) + 2;
    EXPECT_EQ(Pixel(Mid, RowBottom), Sel);
    EXPECT_EQ(Pixel(After, RowBottom), Back);
    // The caret sits on this memo after the selected characters.
    TzvlCaret* Caret = zvl::Caret();
    EXPECT_TRUE(Caret->Visible());
    EXPECT_EQ(Caret->Canvas(), M->GetCanvas());
    EXPECT_EQ(Caret->CaretRect().Left, TextX(Width("bb")));
    EXPECT_EQ(Caret->CaretRect().Top, 3 + M->LineHeight());

    // Unfocused: no selection, no caret.
    auto* Other = New<TzvlMemo>(F);
    Other->SetPosition(10, 280, 100, 30);
    F->SetFocusedChild(Other);
    Settle();
    EXPECT_EQ(Pixel(Mid, RowBottom), Back);
    EXPECT_NE(Caret->Canvas(), M->GetCanvas());
    // A read-only memo shows the window background.
    M->SetReadOnly(true);
    Settle();
    EXPECT_EQ(Pixel(After, RowBottom), ResolveColor(clWindowBackground) & 0xFFFFFF);
    M->OnPaint = nullptr;
}

} // namespace
