// What forms, popups, the hint window and the caret put on the screen of the
// private server, read back pixel by pixel.
#include "zvl_base_canvas.h"
#include "zvl_caret.h"
#include "zvl_colors.h"
#include "zvl_form.h"
#include "zvl_help.h"
#include "zvl_hint.h"
#include "zvl_popupwindow.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "zvl_apptest.h"

#include <stdexcept>

#include <unistd.h>

// The tests paint through the toolkit and read the pixels back over a second connection, so they
// see only what has reached the server. Painting happens in turns of the application's loop;
// PixelBecomes() therefore runs Pump() between reads until the expected colour shows or the wait
// ends. ShowForm() keeps its form in Form, and TearDown() frees it after closing popups and the
// hint. Colours are compared as 24 bits, with named ones going through Rgb() first.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump()
{
    try {
        zvlApplication()->WaitWindowMessage(100);
    } catch (const std::exception&) {
        // A paint that throws is part of one test; the loop goes on.
    }
}

// The mask drops the alpha byte, which the expected pixel values do not have: 0xFF336699 becomes
// 0x336699.
std::uint32_t Rgb(TzvlColor C) { return ResolveColor(C) & 0xFFFFFF; }

class PaintX11 : public ::testing::Test {
protected:
    void SetUp() override { zvl::ResetNamedColorDefaults(); }
    void TearDown() override
    {
        // Popups and the hint go while the form, which may own a popup, still exists. The turns
        // after the free take events that are still queued, so that they do not run into the next
        // test.
        CloseAllPopups();
        zvlApplication()->HideHint();
        Free(Form.Get());
        for (int I = 0; I < 5; ++I) Pump();
    }
    TzvlForm* ShowForm(TzvlColor Background)
    {
        auto* F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 200, 120);
        F->SetBackgroundColor(Background);
        // Stored before Show(), so that TearDown() can free the form even if showing it throws.
        Form = F;
        F->Show();
        return F;
    }
    // The pixel of a window once it shows Expected; what it shows otherwise.
    std::uint32_t PixelBecomes(TzvlX11Window* W, int X, int Y, std::uint32_t Expected)
    {
        // More than 24 bits, so it matches no expected colour; seen in a failure, it means that no
        // pixel could be read.
        std::uint32_t Got = 0xDEADBEEF;
        WaitFor(
            [&] {
                // A window without a handle yet counts as not ready, and the wait goes on.
                if (!W->WinHandle()) return false;
                const auto P = zvltest::ReadPixels(Client.Dpy(), W->WinHandle(), X, Y, 1, 1);
                if (P.empty()) return false;
                Got = P[0];
                return Got == Expected;
            },
            Pump, 5000);
        return Got;
    }
    zvltest::XClient Client;
    TComponentRef<TzvlForm> Form;
};

TEST_F(PaintX11, AFormFillsItselfWithItsBackgroundColour)
{
    TzvlForm* F = ShowForm(0xFF336699);
    EXPECT_EQ(PixelBecomes(F, 5, 5, 0x336699u), 0x336699u);
    F->SetBackgroundColor(clWindowBackground);  // a named colour, resolved when drawn
    EXPECT_EQ(PixelBecomes(F, 150, 100, Rgb(clWindowBackground)), Rgb(clWindowBackground));
}

TEST_F(PaintX11, APaintThatThrowsStillEndsItsPass)
{
    class TFragile : public TzvlWidget {
    public:
        using TzvlWidget::TzvlWidget;
        int Throws = 1;
        void Paint() override
        {
            GetCanvas()->SetDrawColor(0xFF00CC00);
            GetCanvas()->FillRect(0, 0, Width(), Height());
            // The throw comes after the fill, in the middle of an open pass. The counter goes from
            // 1 to 0 on the first paint, which throws; the second finds 0 and completes.
            if (Throws-- > 0) throw std::runtime_error("first paint fails");
        }
    };
    TzvlForm* F = ShowForm(0xFFFFFFFF);
    auto* W = New<TFragile>(F);
    W->SetPosition(10, 10, 40, 20);
    // The first pass threw; later ones reach the window.
    for (int I = 0; I < 5; ++I) Pump();
    W->Redraw();
    EXPECT_EQ(PixelBecomes(W, 3, 3, 0x00CC00u), 0x00CC00u);
    // A pass left open by the exception would show here as a depth above 0.
    EXPECT_EQ(W->GetCanvas()->PaintDepth(), 0);
}

TEST_F(PaintX11, APopupFramesItselfInTheWidgetFrameColour)
{
    TzvlForm* F = ShowForm(0xFFFFFFFF);
    auto* P = New<TzvlPopupWindow>(F);
    P->SetPosition(0, 0, 60, 40);
    P->OnPaint = [P](TObject*) {
        // The popup's own content; the frame is drawn before it.
        TzvlCanvasBase* C = P->GetCanvas();
        C->SetDrawColor(0xFF0000FF);
        // The fill stays 2 pixels away from each edge, so the corner pixels checked below can only
        // get their colour from the frame.
        C->FillRect(2, 2, P->Width() - 4, P->Height() - 4);
    };
    P->SetHasBorder(true);
    P->PopupAt(nullptr, 600, 500);
    EXPECT_EQ(PixelBecomes(P, 10, 10, 0x0000FFu), 0x0000FFu);
    EXPECT_EQ(PixelBecomes(P, 0, 0, Rgb(clWidgetFrame)), Rgb(clWidgetFrame));
    EXPECT_EQ(PixelBecomes(P, P->Width() - 1, P->Height() - 1, Rgb(clWidgetFrame)), Rgb(clWidgetFrame));
}

TEST_F(PaintX11, TheHintIsABlackFramedBoxInTheHintColourWithItsText)
{
    zvlApplication()->ActivateHint(TPoint{100, 100}, "Hello");
    TzvlHintWindow* H = zvl::HintWindow();
    ASSERT_TRUE(H->Font()) << "the hint's font opens on the display";
    EXPECT_EQ(H->Width(), H->Font()->MeasureText("Hello") + 8);
    EXPECT_EQ(PixelBecomes(H, 0, 0, 0x000000u), 0x000000u);
    EXPECT_EQ(PixelBecomes(H, 1, 1, Rgb(clHintBackground)), Rgb(clHintBackground));
    // Some pixel of the middle row is text.
    const auto Row = zvltest::ReadPixels(Client.Dpy(), H->WinHandle(), 4, H->Height() / 2, H->Width() - 8, 1);
    bool Ink = false;
    // The row starts at 4 and is 8 narrower than the window, so the black frame at the sides is
    // not taken for text.
    for (std::uint32_t P : Row) Ink = Ink || P != Rgb(clHintBackground);
    EXPECT_TRUE(Ink);
}

TEST_F(PaintX11, ALongHintWrapsIntoCentredLines)
{
    zvlApplication()->ActivateHint(TPoint{100, 100}, "alpha beta gamma delta");
    TzvlHintWindow* H = zvl::HintWindow();
    ASSERT_TRUE(H->Font());
    const std::int32_t LineH = H->Font()->GetLineHeight();
    // Too narrow for two words on a line: four lines of text, centred.
    H->SetPosition(H->Left(), H->Top(), H->Font()->MeasureText("gamma") + 12, 4 * (LineH + 2) + 30);
    ASSERT_EQ(PixelBecomes(H, 1, 1, Rgb(clHintBackground)), Rgb(clHintBackground));
    H->Redraw();
    // Reads from column 2 and stops 2 before the right edge, again to keep the frame out.
    auto InkInRows = [&](int Top, int Bottom) {
        for (int Y = Top; Y < Bottom; ++Y) {
            for (std::uint32_t P : zvltest::ReadPixels(Client.Dpy(), H->WinHandle(), 2, Y, H->Width() - 4, 1))
                if (P != Rgb(clHintBackground)) return true;
        }
        return false;
    };
    for (int I = 0; I < 3; ++I) Pump();
    // The window is 30 rows higher than four lines of LineH + 2, which leaves 15 above and 15
    // below. With a LineH of 16 the height is 102, the first line is looked for in rows 15 to 30
    // and the last in rows 71 to 86.
    EXPECT_FALSE(InkInRows(2, 12)) << "the block is centred vertically: empty above";
    EXPECT_TRUE(InkInRows(15, 15 + LineH)) << "first line";
    EXPECT_TRUE(InkInRows(H->Height() - 15 - LineH, H->Height() - 15)) << "last line";
    EXPECT_FALSE(InkInRows(H->Height() - 12, H->Height() - 2)) << "empty below";
}

TEST_F(PaintX11, DrawingOfOneTurnIsSentByTheNextWhileEventsStillWait)
{
    TzvlForm* F = ShowForm(0xFF102030);
    ASSERT_EQ(PixelBecomes(F, 20, 20, 0x102030u), 0x102030u);
    // Drawing that nothing flushes, then two turns with events already read
    // and waiting: no turn has to look at the connection for them.
    TzvlCanvasBase* C = F->GetCanvas();
    C->BeginPaint();
    C->SetDrawColor(0xFF00A0F0);
    C->FillRect(0, 0, 40, 40);
    C->EndPaint(0, 0, 40, 40);
    for (int I = 0; I < 2; ++I) {
        XEvent E{};
        E.type = NoExpose;
        E.xnoexpose.display = apptest::Dpy();
        E.xnoexpose.drawable = F->WinHandle();
        XPutBackEvent(apptest::Dpy(), &E);
    }
    zvlApplication()->WaitWindowMessage(0);
    // QueuedAlready counts without flushing or reading the connection. XPending() could send the
    // buffered drawing itself and so hide what is tested. Two events were put back for one turn,
    // so one is left.
    ASSERT_GT(XEventsQueued(apptest::Dpy(), QueuedAlready), 0) << "an event still waits";
    std::uint32_t Got = 0;
    // This wait sleeps and does not call Pump(), since a further turn could send the drawing; the
    // colour has to arrive from the single turn above.
    EXPECT_TRUE(WaitFor(
        [&] {
            const auto P = zvltest::ReadPixels(Client.Dpy(), F->WinHandle(), 20, 20, 1, 1);
            Got = P.empty() ? 0 : P[0];
            return Got == 0x00A0F0u;
        },
        [] { usleep(10000); }, 2000))
        << std::hex << Got;
}

TEST_F(PaintX11, TheCaretIsDrawnInXorAndBlinks)
{
    TzvlForm* F = ShowForm(0xFF204060);
    ASSERT_EQ(PixelBecomes(F, 11, 11, 0x204060u), 0x204060u);
    TzvlCaret* C = zvl::Caret();
    C->ShowAt(F->GetCanvas(), 10, 10, 2, 8);
    // The caret covers columns 10 and 11 from row 10 on, so the pixel is inside it. Inverting
    // 0x204060 gives 0xDFBF9F, and inverting again gives the old colour back; the third check
    // shows that the blinking goes on.
    EXPECT_EQ(PixelBecomes(F, 11, 11, 0x204060u ^ 0xFFFFFFu), 0x204060u ^ 0xFFFFFFu);
    EXPECT_EQ(PixelBecomes(F, 11, 11, 0x204060u), 0x204060u) << "the next toggle restores the pixels";
    EXPECT_EQ(PixelBecomes(F, 11, 11, 0x204060u ^ 0xFFFFFFu), 0x204060u ^ 0xFFFFFFu);
    // Taken off before TearDown() frees the form whose canvas it draws on.
    C->HideFrom(F->GetCanvas());
    EXPECT_FALSE(C->Visible());
}

} // namespace
