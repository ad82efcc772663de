// The edit on the private X server with real input through XTEST: typing
// characters of one to four bytes, selecting with Shift+arrows and the
// mouse, copying to and pasting from a second X client, the password
// edit's refusal to copy, and the scrolling layout with real font metrics.
#include "zvl_clipboard.h"
#include "zvl_edit.h"
#include "zvl_form.h"
#include "zvl_main_font.h"
#include "zvl_menu.h"
#include "zvl_popupwindow.h"
#include "zvl_xtest.h"
// Last: they bring Xlib and its macros.
#include "../x11/zvl_apptest.h"
#include "../x11/zvl_selpeer.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <set>
#include <string>

// Most input here travels through the X server: a separate connection fakes keys and clicks, and
// the toolkit receives them in its own message loop. Nothing has happened yet when such a call
// returns, so the tests pump the loop until the expected state appears and only then compare. A
// peer with its own window plays the other program and either owns the clipboard or asks for its
// content. The scrolling test instead calls the edit directly and needs no waiting.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using apptest::App;
using zvltest::WaitFor;

// Runs one turn of the toolkit's loop; WaitFor takes it as the step to repeat until its condition
// holds.
void Pump() { zvlApplication()->WaitWindowMessage(20); }

// Two, three and four bytes of UTF-8, each a single character to the edit. They are written as
// bytes so that the encoding of the source does not matter.
const std::string EAcute = "\xC3\xA9", Euro = "\xE2\x82\xAC", Grin = "\xF0\x9F\x98\x80";

// Shows a form with one edit that already has the keyboard focus when the test body starts. X
// sends the input, Peer is the other program, and Changes counts the edit's OnChange notices.
class EditX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The peer shares this thread and has no loop of its own, so idle turns of the toolkit
        // serve it.
        App()->OnIdle = [this](TObject*) { Peer.Pump(); };
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 300, 80);
        E = CreateEdit(F, 10, 10, 120, 0);
        E->OnChange = [this](TObject*) { ++Changes; };
        F->Show();
        // The window must be viewable first: the X server rejects a focus request for one that is
        // not.
        ASSERT_TRUE(WaitFor([&] { return Viewable(F); }, Pump));
        XSetInputFocus(X.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        X.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
        // The form has the keyboard now, but typed keys reach the edit only once it has the focus
        // within the form.
        ClickAt(2);
        ASSERT_TRUE(WaitFor([&] { return E->Focused(); }, Pump));
    }
    void TearDown() override
    {
        CloseAllPopups();
        Free(F);
        // The handler captures this fixture, so it must be gone before the fixture is destroyed
        // and before the turns below run. Those turns drain events still on their way.
        App()->OnIdle = nullptr;
        zvl::FreeClipboard();
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }

    bool Viewable(TzvlX11Window* W)
    {
        return zvltest::Mapped(X.Dpy(), W->WinHandle());
    }
    void ClickAt(std::int32_t Px)
    {
        // Px counts from the left edge of the edit, while the pointer is moved in screen
        // coordinates.
        const TPoint P = E->TranslateToScreen(E, TPoint{Px, 10});
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    // Gives a key without symbols the keysym, so XTEST can type characters
    // the US map lacks; the toolkit rereads the map on the notice it gets.
    KeyCode MapKey(KeySym Sym)
    {
        int Min, Max, Per;
        XDisplayKeycodes(X.Dpy(), &Min, &Max);
        KeySym* Map = XGetKeyboardMapping(X.Dpy(), Min, Max - Min + 1, &Per);
        KeyCode Found = 0;
        for (int K = Max; K >= Min && !Found; --K) {
            bool Empty = true;
            // The table holds Per symbols for each key, starting at Min. With Min 8 and Per 7, key
            // 10 begins at index 14. A key is spare only if all its entries are empty.
            for (int J = 0; J < Per; ++J) Empty = Empty && Map[(K - Min) * Per + J] == NoSymbol;
            if (Empty && !Used.count(K)) Found = static_cast<KeyCode>(K);
        }
        XFree(Map);
        if (!Found) throw std::runtime_error("no spare key code");
        // Remembered so that a later call cannot hand out the same key again.
        Used.insert(Found);
        // The same symbol with and without Shift.
        KeySym Syms[2] = {Sym, Sym};
        XChangeKeyboardMapping(X.Dpy(), Found, 2, Syms, 1);
        X.Sync();
        return Found;
    }
    void Tap(KeyCode K)
    {
        XTestFakeKeyEvent(X.Dpy(), K, True, CurrentTime);
        XTestFakeKeyEvent(X.Dpy(), K, False, CurrentTime);
        X.Sync();
    }
    std::string PeerReads()
    {
        Peer.Request("CLIPBOARD", "UTF8_STRING", "P");
        // The toolkit that owns the text and the peer that wants it run in one thread, so the wait
        // has to serve both sides in turn; pumping just one would leave the request unanswered.
        EXPECT_TRUE(WaitFor([&] { return Peer.Notify.has_value(); }, [&] {
            Peer.Pump();
            Pump();
        }));
        return Peer.Read("P").Bytes;
    }
    void SelectAllByKeys()
    {
        zvltest::TapKey(X.Dpy(), XK_Home);
        zvltest::TapKey(X.Dpy(), XK_End, zvltest::kmShift);
        // The length is positive because the selection runs from left to right, and it counts
        // characters, not bytes.
        ASSERT_TRUE(WaitFor([&] { return E->SelLength() == Utf8CharCount(E->Text()); }, Pump));
    }
    // Another program takes the clipboard.
    void PeerOwns(const std::string& Text)
    {
        Peer.Own("CLIPBOARD", {{"UTF8_STRING", Text}, {"STRING", Text}});
        // The toolkit learns of its loss through an event. Going on earlier would let a test
        // mistake the old ownership for a new copy.
        ASSERT_TRUE(WaitFor([] { return !GetClipboard()->OwnsClipboard(); }, Pump));
    }
    // Asks the server itself, independently of what the toolkit believes.
    bool PeerStillOwns() { return XGetSelectionOwner(X.Dpy(), Peer.A("CLIPBOARD")) == Peer.W; }

    zvltest::XClient X;
    selpeer::TPeer Peer;
    std::set<int> Used;
    TzvlForm* F = nullptr;
    TzvlEdit* E = nullptr;
    int Changes = 0;
};

TEST_F(EditX11, TypesCharactersOfEveryLengthAndSelectsWithShiftArrowsAndTheMouse)
{
    // The last symbol has no name of its own: X writes a Unicode keysym as 0x01000000 plus the
    // code point, here U+1F600.
    const KeyCode KEAcute = MapKey(XK_eacute), KEuro = MapKey(XK_EuroSign), KGrin = MapKey(0x0101F600);
    zvltest::TypeText(X.Dpy(), "ab");
    Tap(KEAcute);
    Tap(KEuro);
    Tap(KGrin);
    const std::string Typed = "ab" + EAcute + Euro + Grin;
    ASSERT_TRUE(WaitFor([&] { return E->Text() == Typed; }, Pump)) << E->Text();
    // Five characters, although the text is 2 + 2 + 3 + 4 = 11 bytes long.
    EXPECT_EQ(E->CursorPos(), 5);
    EXPECT_EQ(Changes, 5);

    zvltest::TapKey(X.Dpy(), XK_Left, zvltest::kmShift);
    zvltest::TapKey(X.Dpy(), XK_Left, zvltest::kmShift);
    // A selection made towards the left has a negative length, and SelStart stays at 5, where it
    // began.
    ASSERT_TRUE(WaitFor([&] { return E->SelLength() == -2; }, Pump));
    EXPECT_EQ(E->SelText(), Euro + Grin);
    EXPECT_EQ(E->SelStart(), 5);

    // Press at the boundary after "a", release after "é": "bé" is selected.
    const std::int32_t After1 = E->SideMargin() + E->Font()->MeasureText("a");
    const std::int32_t After3 = E->SideMargin() + E->Font()->MeasureText("ab" + EAcute);
    const TPoint P1 = E->TranslateToScreen(E, TPoint{After1, 10});
    const TPoint P3 = E->TranslateToScreen(E, TPoint{After3, 10});
    zvltest::MovePointer(X.Dpy(), P1.X, P1.Y);
    zvltest::PressButton(X.Dpy(), 1);
    zvltest::MovePointer(X.Dpy(), P3.X, P3.Y);
    zvltest::ReleaseButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return E->SelLength() == 2; }, Pump));
    EXPECT_EQ(E->SelStart(), 1);
    EXPECT_EQ(E->SelText(), "b" + EAcute);
    EXPECT_EQ(E->CursorPos(), 3);
    // Selecting and moving the cursor are not changes, so the count is still that of the typing.
    EXPECT_EQ(Changes, 5);

    // Typing replaces the selection: one change.
    zvltest::TypeText(X.Dpy(), "Z");
    ASSERT_TRUE(WaitFor([&] { return E->Text() == "aZ" + Euro + Grin; }, Pump)) << E->Text();
    EXPECT_EQ(Changes, 6);
}

TEST_F(EditX11, CopiesToAndPastesFromAnotherProgram)
{
    E->SetText("h" + EAcute + "llo w" + "\xC3\xB6" + "rld");
    SelectAllByKeys();
    zvltest::TapKey(X.Dpy(), 'c', zvltest::kmControl);
    ASSERT_TRUE(WaitFor([] { return GetClipboard()->OwnsClipboard(); }, Pump));
    EXPECT_EQ(PeerReads(), E->Text());

    PeerOwns("pasted " + Euro);
    // Drops the selection that is left from copying; otherwise the paste would replace the text
    // instead of adding to its end.
    zvltest::TapKey(X.Dpy(), XK_End);
    Changes = 0;
    zvltest::TapKey(X.Dpy(), 'v', zvltest::kmControl);
    const std::string Expected = "h" + EAcute + "llo w\xC3\xB6rldpasted " + Euro;
    ASSERT_TRUE(WaitFor([&] { return E->Text() == Expected; }, Pump)) << E->Text();
    // A paste is one change, however many characters it brings.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(E->CursorPos(), Utf8CharCount(Expected));

    // Cut hands the selection over and removes it.
    zvltest::TapKey(X.Dpy(), XK_Left, zvltest::kmShift);
    zvltest::TapKey(X.Dpy(), 'x', zvltest::kmControl);
    // The peer owned the clipboard until now, so regaining it shows that the cut has been carried
    // out.
    ASSERT_TRUE(WaitFor([] { return GetClipboard()->OwnsClipboard(); }, Pump));
    EXPECT_EQ(PeerReads(), Euro);
    EXPECT_EQ(E->Text(), "h" + EAcute + "llo w\xC3\xB6rldpasted ");
}

TEST_F(EditX11, APasswordOrAnEmptySelectionLeavesTheClipboardAlone)
{
    PeerOwns("before");
    E->SetPasswordMode(true);
    E->SetText("secret");
    SelectAllByKeys();
    zvltest::TapKey(X.Dpy(), 'c', zvltest::kmControl);
    zvltest::TapKey(X.Dpy(), 'x', zvltest::kmControl);
    zvltest::TapKey(X.Dpy(), XK_Insert, zvltest::kmControl);
    zvltest::TapKey(X.Dpy(), XK_Delete, zvltest::kmShift);
    // Nothing visible marks a shortcut that is refused. Keys arrive in order, so once the "!" has
    // replaced the selection, the four shortcuts before it have been handled and the clipboard can
    // be checked.
    zvltest::TypeText(X.Dpy(), "!");
    ASSERT_TRUE(WaitFor([&] { return E->Text() == "!"; }, Pump)) << E->Text();
    EXPECT_FALSE(GetClipboard()->OwnsClipboard());
    EXPECT_TRUE(PeerStillOwns());
    EXPECT_EQ(PeerReads(), "before");

    // Its context menu offers neither Cut nor Copy.
    E->SetText("secret");
    E->SelectAll();
    E->ShowContextMenu(5, 5);
    TzvlPopupMenu* M = E->DefaultMenu();
    ASSERT_NE(M, nullptr);
    auto Item = [M](const char* Name) { return dynamic_cast<TzvlMenuItem*>(M->FindComponent(Name)); };
    EXPECT_FALSE(Item("miDefaultCut")->Enabled());
    EXPECT_FALSE(Item("miDefaultCopy")->Enabled());
    EXPECT_TRUE(Item("miDefaultPaste")->Enabled());
    EXPECT_TRUE(Item("miDefaultClearAll")->Enabled());
    CloseAllPopups();

    // An ordinary edit with nothing selected copies nothing either.
    E->SetPasswordMode(false);
    // End clears the selection, and position 6 is the end of "secret". The "?" typed below marks
    // the moment when the copy key has been dealt with.
    zvltest::TapKey(X.Dpy(), XK_End);
    ASSERT_TRUE(WaitFor([&] { return E->CursorPos() == 6; }, Pump));
    zvltest::TapKey(X.Dpy(), 'c', zvltest::kmControl);
    zvltest::TypeText(X.Dpy(), "?");
    ASSERT_TRUE(WaitFor([&] { return E->Text() == "secret?"; }, Pump));
    EXPECT_TRUE(PeerStillOwns());
}

TEST_F(EditX11, TheCaretStaysTwoPixelsInsideTheMarginsWhileTheTextScrolls)
{
    const std::int32_t ClientW = E->GetClientArea().Width;
    // The 120 pixels of the edit less 2 for the frame on each side. The later expectations are
    // built on this width.
    ASSERT_EQ(ClientW, 116);
    // Forty letters are more than the client area can show, which forces the text to scroll.
    for (int I = 0; I < 40; ++I) {
        std::string C(1, char('a' + I % 26));
        TShiftState S;
        bool Consumed = false;
        E->ProcessKeyChar(C, S, Consumed);
    }
    EXPECT_GT(E->DrawOffset(), 0);
    EXPECT_EQ(E->CursorPx(), ClientW - E->SideMargin() - 2);
    // The slice drawn starts at or before the left margin.
    EXPECT_LE(E->SideMargin() - E->VisibleTextOffset(), E->SideMargin());

    TzvlKeyCode K = kcHome;
    TShiftState S;
    bool Consumed = false;
    E->ProcessKeyPress(K, S, Consumed);
    // At the start of the text the caret sits exactly on the margin; the 2 pixels of extra room
    // apply while the text is scrolled.
    EXPECT_EQ(E->DrawOffset(), 0);
    EXPECT_EQ(E->CursorPx(), E->SideMargin());

    // Dragging past the right edge scrolls the text under the pointer.
    SendMessage(nullptr, E, ZVL_MSG_MOUSEDOWN, [] {
        TzvlMsgParams P;
        P.Mouse.X = 5;
        P.Mouse.Y = 5;
        P.Mouse.Buttons = 1;
        return P;
    }());
    TzvlMsgParams M;
    // Far beyond the client width of 116, with the button still down, so the move extends the
    // selection and scrolls.
    M.Mouse.X = 240;
    M.Mouse.Y = 5;
    M.Mouse.Buttons = 1;
    SendMessage(nullptr, E, ZVL_MSG_MOUSEMOVE, M);
    EXPECT_GT(E->DrawOffset(), 0);
    EXPECT_GT(E->SelLength(), 0);
    EXPECT_EQ(E->CursorPx(), ClientW - E->SideMargin() - 2);

    // A password edit measures its dots.
    E->SetText("abc");
    E->SetPasswordMode(true);
    Consumed = false;
    E->ProcessKeyPress(K = kcEnd, S, Consumed);
    // Three characters are three dots of equal width, so the caret shows that the dots are
    // measured and not the letters behind them.
    EXPECT_EQ(E->CursorPx(), E->SideMargin() + 3 * E->Font()->MeasureText("\xE2\x97\x8F"));
    EXPECT_EQ(E->VisibleText(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
}

} // namespace
