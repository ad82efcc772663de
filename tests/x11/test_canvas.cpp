// Canvas pixels on the private server (depth 24): every shape is drawn in
// a paint pass and read back from the canvas's own target, so the rules
// show pixel by pixel: frames of exactly w x h, lines without their end
// point, gradients and clips where they belong, masks that leave their
// transparent pixels alone.
#include <gtest/gtest.h>

#include "rtl_clock.h"
#include "zvl_apptest.h"
#include "zvl_main.h"
#include "zvl_timers.h"
#include "zvl_x11_image.h"

#include <X11/Xutil.h>

#include <functional>
#include <string>
#include <vector>

// Draws on the canvas of a 200 x 100 window and compares the result as text patterns or single
// pixels. Paint wraps one pass: white background, ink colour, the caller's shapes, then the
// read-back from the canvas's drawable before EndPaint closes it. Tests that look at several
// states inside one pass call BeginPaint and EndPaint themselves. The later ones follow the back
// buffer: what is copied to the window, how its pixmap grows, when a timer releases it, and how
// one canvas takes it over from another.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

// The colours carry FF in the top byte, but a pixel read from the server has 24 significant bits,
// so comparisons mask that byte off.
constexpr TzvlColor White = 0xFFFFFFFF;
constexpr TzvlColor Ink = 0xFFCC0000;
using Rows = std::vector<std::string>;

// '.' white, '#' ink, '?' anything else, for the area of a drawable.
Rows Pattern(unsigned long Drawable, int X, int Y, int W, int H)
{
    Rows R;
    XImage* I = XGetImage(Dpy(), Drawable, X, Y, unsigned(W), unsigned(H), AllPlanes, ZPixmap);
    // An area that cannot be read gives an empty result, which no expected pattern matches, so the
    // test fails instead of crashing.
    if (!I) return R;
    for (int Row = 0; Row < H; ++Row) {
        std::string S;
        for (int Col = 0; Col < W; ++Col) {
            const unsigned long P = XGetPixel(I, Col, Row) & 0xFFFFFF;
            S += P == (White & 0xFFFFFF) ? '.' : P == (Ink & 0xFFFFFF) ? '#' : '?';
        }
        R.push_back(S);
    }
    // XGetImage hands the image over to the caller.
    XDestroyImage(I);
    return R;
}

class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named colours may have been changed by an earlier test; a later one checks the default
        // value of clShadow1.
        zvl::ResetNamedColorDefaults();
        Win = ShowWindow<TzvlWindow>(20, 20, 200, 100);
        C = static_cast<TzvlX11Canvas*>(Win->GetCanvas());
    }
    void TearDown() override
    {
        Free(Win);
        // Handles the events the freed window left behind, so that the next test does not start
        // with them.
        Settle();
    }
    // A pass on a white window with the ink colour set; Draw runs inside it
    // and the pattern of the area is read before the pass ends.
    Rows Paint(const std::function<void()>& Draw, int W = 10, int H = 6)
    {
        C->BeginPaint();
        C->FillWindow(White);
        C->SetDrawColor(Ink);
        Draw();
        Rows R = Pattern(C->Drawable(), 0, 0, W, H);
        C->EndPaint();
        return R;
    }
    TzvlWindow* Win = nullptr;
    TzvlX11Canvas* C = nullptr;
};

// The size of Want also decides how much is read back, so its rows must be of equal length and
// there must be at least one.
struct TShapeCase {
    const char* Name;
    std::function<void(TzvlCanvas&)> Draw;
    Rows Want;
};

} // namespace

TEST_F(Canvas, ShapesCoverExactlyTheirPixels)
{
    // Many patterns include blank pixels around the shape, which would show a row or column too
    // many. Lines omit their end point: from (1, 1) to (5, 1) they cover x 1 to 4, and backwards
    // from (4, 1) to (0, 1) again 4 to 1. The fill at x 65537 would turn up at x 1 if the
    // coordinate were cut to 16 bits.
    const TShapeCase Cases[] = {
        {"1 x 1 frame", [](TzvlCanvas& K) { K.FrameRect(1, 1, 1, 1); }, {"......", ".#....", "......"}},
        {"frame of 5 x 3",
         [](TzvlCanvas& K) { K.FrameRect(0, 0, 5, 3); },
         {"#####.", "#...#.", "#####.", "......"}},
        {"frame of 1 x 3", [](TzvlCanvas& K) { K.FrameRect(1, 0, 1, 3); }, {".#....", ".#....", ".#....", "......"}},
        {"fill", [](TzvlCanvas& K) { K.FillRect(1, 1, 3, 2); }, {"......", ".###..", ".###..", "......"}},
        {"horizontal line", [](TzvlCanvas& K) { K.Line(1, 1, 5, 1); }, {"......", ".####.", "......"}},
        {"vertical line", [](TzvlCanvas& K) { K.Line(1, 0, 1, 3); }, {".#....", ".#....", ".#....", "......"}},
        {"diagonal line", [](TzvlCanvas& K) { K.Line(0, 0, 3, 3); }, {"#.....", ".#....", "..#...", "......"}},
        {"backwards line", [](TzvlCanvas& K) { K.Line(4, 1, 0, 1); }, {"......", ".####.", "......"}},
        {"triangle",
         [](TzvlCanvas& K) { K.PaintTriangle(0, 0, 4, 0, 0, 4); },
         {"####..", "###...", "##....", "#.....", "......"}},
        {"dotted line",
         [](TzvlCanvas& K) { K.SetPen(1, lsDot); K.Line(0, 0, 10, 0); },
         {"#.#.#.#.#."}},
        {"dashed line",
         [](TzvlCanvas& K) { K.SetPen(1, lsDash); K.Line(0, 0, 10, 0); },
         {"####..####"}},
        {"dash-dot line",
         [](TzvlCanvas& K) { K.SetPen(1, lsDashDot); K.Line(0, 0, 10, 0); },
         {"####.#.###"}},
        // Nothing for empty sizes; X would take -1 as 65535.
        {"empty and negative sizes",
         [](TzvlCanvas& K) {
             K.FillRect(1, 1, 0, 3);
             K.FillRect(1, 1, -1, 3);
             K.FrameRect(1, 1, 3, -2);
             K.XorRect(0xFFFFFF, 1, 1, -1, 2);
             K.Arc(1, 1, -5, 5, 0, 360);
             K.FillPie(1, 1, 5, 0, 0, 360);
         },
         {"......", "......", "......"}},
        // Coordinates past 16 bits neither wrap nor vanish.
        {"fill past 16 bits", [](TzvlCanvas& K) { K.FillRect(65536 + 1, 1, 2, 2); }, {"......", "......", "......"}},
        {"line past 16 bits", [](TzvlCanvas& K) { K.Line(-100000, 1, 100000, 1); }, {"......", "######", "......"}},
        {"frame past 16 bits",
         [](TzvlCanvas& K) { K.FrameRect(-100000, 0, 200000, 3); },
         {"######", "......", "######", "......"}},
        {"triangle past 16 bits",
         [](TzvlCanvas& K) { K.PaintTriangle(-100000, 0, 100000, 0, 0, 100000); },
         {"######", "######", "######"}},
    };
    for (const TShapeCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        // The area follows from the pattern: three rows of six characters read 6 x 3 pixels.
        const int W = int(K.Want[0].size()), H = int(K.Want.size());
        EXPECT_EQ(Paint([&] { K.Draw(*static_cast<TzvlCanvas*>(C)); }, W, H), K.Want);
    }
}

TEST_F(Canvas, PiesAndArcsFollowTheirAngles)
{
    C->BeginPaint();
    C->FillWindow(White);
    C->SetDrawColor(Ink);
    // Angles are in degrees, counted anticlockwise from the three o'clock position, so 0 to 90
    // fills the upper right; the other three quarters must stay white.
    C->FillPie(0, 0, 20, 20, 0, 90);  // the upper right quarter
    EXPECT_EQ(C->ReadPixel(15, 5), Ink & 0xFFFFFF);
    for (auto [X, Y] : {std::pair{5, 5}, {5, 15}, {15, 15}}) EXPECT_EQ(C->ReadPixel(X, Y), 0xFFFFFFu) << X << "," << Y;
    C->FillWindow(White);
    C->Arc(0, 0, 21, 21, 90, 180);  // the left half of a ring in the box 0..20
    // The leftmost point of the ring. The centre (10, 10) is white because Arc draws an outline,
    // and (20, 10) because the right half is left out.
    EXPECT_EQ(C->ReadPixel(0, 10), Ink & 0xFFFFFF);
    EXPECT_EQ(C->ReadPixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(C->ReadPixel(20, 10), 0xFFFFFFu);
    C->EndPaint();
}

TEST_F(Canvas, GradientLinesLandOnTheirRows)
{
    C->BeginPaint();
    C->FillWindow(White);
    C->FillGradient(MakeRect(2, 1, 3, 11), 0xFF000000, 0xFF0000FF, gaVertical);
    const TzvlColor Want[] = {0x000000, 0x000019, 0x000033, 0x00004C, 0x000066, 0x00007F,
                              0x000099, 0x0000B2, 0x0000CC, 0x0000E5, 0x0000FF};
    for (int I = 0; I < 11; ++I) {
        EXPECT_EQ(C->ReadPixel(2, 1 + I), Want[I]) << "row " << I;
        EXPECT_EQ(C->ReadPixel(4, 1 + I), Want[I]) << "row " << I;
    }
    // Nothing outside the rectangle.
    for (auto [X, Y] : {std::pair{1, 5}, {5, 5}, {3, 0}, {3, 12}}) EXPECT_EQ(C->ReadPixel(X, Y), 0xFFFFFFu) << X << "," << Y;
    // A gradient leaves its end colour behind as the draw colour, so a caller has to set its own
    // again afterwards.
    EXPECT_EQ(C->DrawColor(), 0xFF0000FFu);
    C->EndPaint();
}

TEST_F(Canvas, ClippingCutsShapesTextAndImages)
{
    TzvlFont* F = App()->AcquireFont("Liberation Sans-12");
    ASSERT_NE(F, nullptr);
    Rows R = Paint([&] {
        C->ClipTo(MakeRect(2, 1, 3, 3));
        C->FillRect(0, 0, 10, 6);
    });
    EXPECT_EQ(R, (Rows{"..........", "..###.....", "..###.....", "..###.....", "..........", ".........."}));
    R = Paint([&] {
        C->ClipTo(MakeRect(2, 1, 3, 3));
        // The first clip spans x 2 to 4 and y 1 to 3, the second x 3 to 7 and y 2 to 6. Drawing is
        // limited to what they share, x 3 to 4 and y 2 to 3, though GetClipArea returns the second
        // as given.
        C->IntersectClip(MakeRect(3, 2, 5, 5));
        EXPECT_EQ(C->GetClipArea(), MakeRect(3, 2, 5, 5)) << "the rectangle given, not the intersection";
        C->FillRect(0, 0, 10, 6);
    });
    EXPECT_EQ(R, (Rows{"..........", "..........", "...##.....", "...##.....", "..........", ".........."}));
    R = Paint([&] {
        C->IntersectClip(MakeRect(1, 1, 2, 2));  // nothing clipped before: the whole window
        C->FillRect(0, 0, 10, 6);
        C->ResetClip();
        // Lies outside the earlier clip, so it shows up only if ResetClip really lifted it.
        C->FillRect(8, 4, 2, 2);
    });
    EXPECT_EQ(R, (Rows{"..........", ".##.......", ".##.......", "..........", "........##", "........##"}));
    // Text is cut by the clip too: only the strip of rows 4..5 shows ink.
    C->BeginPaint();
    C->FillWindow(White);
    C->SelectFont(F);
    C->SetFontColor(Ink);
    C->ClipTo(MakeRect(0, 4, 100, 2));
    C->TextOut(0, 0, "WWWW");
    // Reads the full line height, so that ink above or below the strip would be noticed too.
    const Rows T = Pattern(C->Drawable(), 0, 0, 40, F->GetLineHeight());
    C->EndPaint();
    for (int Row = 0; Row < int(T.size()); ++Row) {
        const bool Inked = T[Row].find_first_not_of('.') != std::string::npos;
        EXPECT_EQ(Inked, Row == 4 || Row == 5) << "row " << Row << ": " << T[Row];
    }
    Free(F);
}

TEST_F(Canvas, XorAndUnderlineLeaveTheNextFillInDrawColor)
{
    TzvlFont* U = App()->AcquireFont("Liberation Sans-12:underline");
    ASSERT_NE(U, nullptr);
    C->BeginPaint();
    C->FillWindow(White);
    C->SetDrawColor(Ink);
    // FFFFFF xor 00FF00 gives FF00FF. The top byte of the colour plays no part.
    C->XorRect(0xFF00FF00, 0, 0, 4, 4);
    EXPECT_EQ(C->ReadPixel(1, 1), 0xFF00FFu) << "white xor green";
    // Fails if the xor mode outlives XorRect: ink over white would then come out as 33FFFF.
    C->FillRect(10, 0, 2, 2);
    EXPECT_EQ(C->ReadPixel(10, 0), Ink & 0xFFFFFF);

    C->SelectFont(U);
    C->SetFontColor(0xFF0000FF);
    C->TextOut(20, 10, "ab");
    const std::int32_t D = U->GetDescender();
    // The underline sits half the descender plus one above the bottom of the line, but at most D -
    // 1, which keeps it within the descender. With D = 3 that is 1 + 1 = 2; with D = 2 the sum is
    // 2 and is cut to 1.
    std::int32_t Off = D / 2 + 1;
    if (Off >= D) Off = D - 1;
    const std::int32_t LineY = 10 + U->GetLineHeight() - Off;
    const std::int32_t Width = U->MeasureText("ab");
    EXPECT_EQ(C->ReadPixel(20, LineY), 0x0000FFu) << "the underline starts at x";
    // The last underlined pixel; the line covers x 20 up to, but not including, 20 + Width.
    EXPECT_EQ(C->ReadPixel(20 + Width - 1, LineY), 0x0000FFu);
    EXPECT_EQ(C->ReadPixel(20 + Width, LineY), 0xFFFFFFu) << "and ends before x + width";
    // The text and its underline used blue. The fill and the line that follow must come out in ink
    // again without another SetDrawColor.
    C->FillRect(60, 0, 2, 2);
    EXPECT_EQ(C->ReadPixel(60, 0), Ink & 0xFFFFFF);
    C->Line(60, 5, 64, 5);
    EXPECT_EQ(C->ReadPixel(63, 5), Ink & 0xFFFFFF);
    EXPECT_EQ(C->DrawColor(), Ink);
    C->EndPaint();
    Free(U);
}

TEST_F(Canvas, TextWithoutUnderlineDrawsNoLineAndStaysInItsBox)
{
    TzvlFont* F = App()->AcquireFont("Liberation Sans-12");
    ASSERT_NE(F, nullptr);
    C->BeginPaint();
    C->FillWindow(White);
    C->SelectFont(F);
    C->SetFontColor(0xFF000000);
    C->TextOut(10, 10, "Hg");
    const int W = F->MeasureText("Hg"), H = F->GetLineHeight();
    // The text is black, so its pixels read as '?' in the pattern; whatever is not white counts as
    // inked, edges smoothed by anti-aliasing included.
    const Rows Box = Pattern(C->Drawable(), 0, 0, 60, 50);
    C->EndPaint();
    int Inked = 0;
    for (int Y = 0; Y < int(Box.size()); ++Y)
        for (int X = 0; X < int(Box[Y].size()); ++X)
            if (Box[Y][X] != '.') {
                ++Inked;
                // One column beyond the measured width is tolerated on the right; the other three
                // sides are exact.
                EXPECT_TRUE(X >= 10 && X < 10 + W + 1 && Y >= 10 && Y < 10 + H) << X << "," << Y;
            }
    // Guards against a pass without any text, for which the check above would hold trivially.
    EXPECT_GT(Inked, 10);
    Free(F);
}

TEST_F(Canvas, MaskedImagesLeaveTransparentPixelsAndKeepToTheClip)
{
    // 4 x 3: a border of the sample colour around two opaque pixels.
    auto* Img = New<TzvlX11Image>();
    Img->AllocatePixels(32, 4, 3);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 4; ++X) Img->SetPixelValue(X, Y, 0xFF00FF00);
    Img->SetPixelValue(1, 1, Ink);
    Img->SetPixelValue(2, 1, Ink);
    // Takes green, the colour at (0, 0), as transparent, which leaves the two ink pixels at (1, 1)
    // and (2, 1) as the opaque ones.
    Img->CreateMaskFromSample(0, 0);
    Img->UploadToNative();
    auto Draw = [&](bool Clipped) {
        C->BeginPaint();
        C->FillWindow(0xFF808080);
        if (Clipped) C->ClipTo(MakeRect(0, 0, 3, 8));
        // Drawn at (1, 1), the image puts its ink at x 2 and 3 of row 2. The part below begins at
        // the image's first ink pixel and lands at x 4 and 5 of the same row, so together they
        // form a run of four.
        C->PutImage(1, 1, Img);
        C->PutImagePart(4, 2, Img, 1, 1, 9, 9);  // the part is cut to the image
        Rows R = Pattern(C->Drawable(), 0, 0, 8, 4);
        C->EndPaint();
        return R;
    };
    EXPECT_EQ(Draw(false), (Rows{"????????", "????????", "??####??", "????????"}));
    // The clip ends after x 2, so just the first of the four ink pixels remains.
    EXPECT_EQ(Draw(true), (Rows{"????????", "????????", "??#?????", "????????"}));
    Free(Img);
}

TEST_F(Canvas, PixelsResolveNamedColoursAndWritingKeepsDrawColor)
{
    C->BeginPaint();
    // The name is resolved when drawing: the pixels hold 848284, while DrawColor still returns the
    // name.
    C->SetDrawColor(clShadow1);
    C->FillRect(0, 0, 2, 2);
    EXPECT_EQ(C->ReadPixel(1, 1), 0x848284u);
    C->WritePixel(5, 5, 0xFF123456);
    EXPECT_EQ(C->ReadPixel(5, 5), 0x123456u);
    EXPECT_EQ(C->DrawColor(), clShadow1);
    // Drawn after WritePixel to show that the real drawing colour on the server is unchanged too,
    // and not just the value DrawColor reports.
    C->FillRect(6, 6, 1, 1);
    EXPECT_EQ(C->ReadPixel(6, 6), 0x848284u);
    for (auto [X, Y] : {std::pair{-1, 0}, {0, -1}, {C->BufferWidth(), 0}, {0, C->BufferHeight()}}) {
        // The message matters as well as the type, hence the try block; if ReadPixel returns
        // normally, the line after it records the failure.
        try {
            C->ReadPixel(X, Y);
            ADD_FAILURE() << X << "," << Y << " read";
        } catch (const EZorvelException& E) {
            EXPECT_STREQ(E.what(), "Tebok/X11: Invalid XImage");
        }
    }
    C->EndPaint();
    // With no pass open, reading yields 0 and does not raise an error, unlike a point outside the
    // buffer during a pass.
    EXPECT_EQ(C->ReadPixel(1, 1), 0u) << "outside a pass";
}

TEST_F(Canvas, EndPaintCopiesOnlyItsAreaToTheWindow)
{
    const Window W = Win->WinHandle();
    // A first full pass makes the window white, so that whatever the second pass copies stands
    // out.
    C->BeginPaint();
    C->FillWindow(White);
    C->EndPaint();
    C->BeginPaint();
    C->SetDrawColor(Ink);
    C->FillRect(0, 0, 8, 3);
    EXPECT_EQ(Pattern(W, 0, 0, 8, 3), (Rows{"........", "........", "........"})) << "nothing shows before the end";
    // Of the 8 x 3 block drawn, just x 2 to 4 of row 1 reach the window; the rest keeps the white
    // of the first pass.
    C->EndPaint(2, 1, 3, 1);
    XSync(Dpy(), False);
    EXPECT_EQ(Pattern(W, 0, 0, 8, 3), (Rows{"........", "..###...", "........"}));
}

TEST_F(Canvas, TheBackBufferGrowsWithAMarginAndGoesAfterHalfASecond)
{
    // With a clock that the test moves itself, the limits can be checked to the millisecond
    // without waiting.
    zvl::TestClock::Set(1000000);
    zvl::SetClock(zvl::TestClock::Read);
    auto PaintAt = [&](int W, int H, bool Buffered = true) {
        Win->ResizeTo(W, H);
        Win->ApplyGeometry();
        // The server has to know the new window size before the pass begins.
        XSync(Dpy(), False);
        C->BeginPaint(Buffered);
        C->EndPaint();
    };
    auto ServerSize = [&](unsigned long P) {
        Window Root;
        int X, Y;
        unsigned W = 0, H = 0, B, D;
        // Asks the server for the pixmap's real size, since the canvas could report something
        // else.
        XGetGeometry(Dpy(), P, &Root, &X, &Y, &W, &H, &B, &D);
        return std::pair<unsigned, unsigned>(W, H);
    };
    PaintAt(200, 100);
    const unsigned long First = C->BackBuffer();
    // The margin is 30 pixels each way: 200 + 30 by 100 + 30. That is why 220 x 120 still fits in
    // the next step and the pixmap is kept.
    EXPECT_EQ(ServerSize(First), std::pair(230u, 130u));
    PaintAt(220, 120);
    EXPECT_EQ(C->BackBuffer(), First) << "reused";
    zvl::TestClock::Advance(400);
    CheckTimers();
    // Wider than the 230 available, so a new pixmap of 240 + 30 = 270 is made. This pass begins at
    // 400 ms and restarts the half second: 499 ms later the pixmap must still exist, one more and
    // it is gone.
    PaintAt(240, 100);
    EXPECT_EQ(ServerSize(C->BackBuffer()), std::pair(270u, 130u));
    zvl::TestClock::Advance(499);
    CheckTimers();
    EXPECT_NE(C->BackBuffer(), 0u) << "500 ms after the last buffered pass began, not before";
    zvl::TestClock::Advance(1);
    CheckTimers();
    EXPECT_EQ(C->BackBuffer(), 0u);
    PaintAt(240, 100);
    EXPECT_EQ(ServerSize(C->BackBuffer()), std::pair(240u, 100u)) << "exactly the window after a release";
    PaintAt(240, 100, false);
    EXPECT_EQ(C->BackBuffer(), 0u) << "an unbuffered pass releases at once";
    zvl::TestClock::Advance(1000);
    CheckTimers();  // the timer finds nothing left to free
    // Gives the real clock back; later tests would otherwise run on a time that stands still.
    zvl::SetClock(nullptr);
}

TEST_F(Canvas, OneTimerReleasesEachPixmapHalfASecondAfterItsLastPassBegan)
{
    zvl::TestClock::Set(2000000);
    zvl::SetClock(zvl::TestClock::Read);
    auto* Small = ShowWindow<TzvlWindow>(300, 20, 40, 20);
    auto* K = static_cast<TzvlX11Canvas*>(Small->GetCanvas());
    // Counted before the passes. The timer may already be running from painting the windows, so
    // the check below allows one more at most and does not demand it.
    const int Timers = zvl::TimerCount();
    C->BeginPaint();
    C->EndPaint();
    zvl::TestClock::Advance(300);
    // K's pass begins 300 ms after C's, so the two deadlines fall at 500 and 800 ms. The steps
    // below stop at 500, 799 and 800.
    K->BeginPaint();
    K->EndPaint();
    EXPECT_LE(zvl::TimerCount(), Timers + 1) << "one timer for all pixmaps";
    ASSERT_NE(C->BackBuffer(), 0u);
    ASSERT_NE(K->BackBuffer(), 0u);
    EXPECT_NE(K->BackBuffer(), C->BackBuffer()) << "a pixmap far too large for it is not taken over";
    zvl::TestClock::Advance(200);
    CheckTimers();
    EXPECT_EQ(C->BackBuffer(), 0u);
    // Just 200 ms have passed for K. The shared timer must go by each pixmap's own start and keep
    // running for the one left.
    EXPECT_NE(K->BackBuffer(), 0u);
    zvl::TestClock::Advance(299);
    CheckTimers();
    EXPECT_NE(K->BackBuffer(), 0u);
    zvl::TestClock::Advance(1);
    CheckTimers();
    EXPECT_EQ(K->BackBuffer(), 0u);
    Free(Small);
    zvl::SetClock(nullptr);
}

TEST_F(Canvas, ACanvasWithoutAPixmapTakesOverTheOneTheLastPassLeft)
{
    // The same size as Win, so the pixmap C leaves behind fits it.
    auto* Twin = ShowWindow<TzvlWindow>(300, 20, 200, 100);
    auto* T = static_cast<TzvlX11Canvas*>(Twin->GetCanvas());
    C->BeginPaint();
    C->FillWindow(Ink);
    C->EndPaint();
    const unsigned long Shared = C->BackBuffer();
    T->BeginPaint();
    EXPECT_EQ(T->Drawable(), Shared);
    T->FillWindow(White);
    T->EndPaint();
    // The pixmap has one holder at a time: once T has taken it, C no longer has one and must get
    // another for its next pass.
    EXPECT_EQ(C->BackBuffer(), 0u);
    XSync(Dpy(), False);
    EXPECT_EQ(Pattern(Win->WinHandle(), 0, 0, 2, 1), (Rows{"##"})) << "each window shows its own pass";
    EXPECT_EQ(Pattern(Twin->WinHandle(), 0, 0, 2, 1), (Rows{".."}));

    // A pixmap a pass is still drawing into stays with it.
    T->BeginPaint();
    C->BeginPaint();
    // T's pass is still open. Sharing the pixmap now would let C paint over a picture that is not
    // finished.
    EXPECT_NE(C->Drawable(), T->Drawable());
    C->EndPaint();
    T->EndPaint();
    EXPECT_EQ(T->BackBuffer(), Shared);
    Free(Twin);
}

TEST_F(Canvas, AClipEndsWithItsPassForWhicheverCanvasDrawsNext)
{
    TzvlFont* F = App()->AcquireFont("Liberation Sans-12");
    ASSERT_NE(F, nullptr);
    auto* Twin = ShowWindow<TzvlWindow>(300, 20, 200, 100);
    auto* T = static_cast<TzvlX11Canvas*>(Twin->GetCanvas());
    // The first round paints the next pass on the same canvas; in the second, T takes the pixmap
    // over from C. The clip must not travel along either way.
    for (TzvlX11Canvas* Next : {C, T}) {
        SCOPED_TRACE(Next == C ? "same canvas" : "canvas taking the pixmap over");
        C->BeginPaint();
        C->ClipTo(MakeRect(0, 0, 1, 1));
        // The pass ends without ResetClip on purpose, leaving a clip of a single pixel for the
        // next one to get rid of.
        C->EndPaint();
        Next->BeginPaint();
        Next->FillWindow(White);
        Next->SetDrawColor(Ink);
        Next->FillRect(0, 0, 10, 2);
        Next->SelectFont(F);
        Next->SetFontColor(Ink);
        // Text is tested besides the fill, because a clip that stuck to text drawing alone would
        // not show in the rectangle.
        Next->TextOut(0, 10, "WWWW");
        const Rows R = Pattern(Next->Drawable(), 0, 0, 10, 2);
        const Rows Text = Pattern(Next->Drawable(), 0, 10, 40, F->GetLineHeight());
        Next->EndPaint();
        EXPECT_EQ(R, (Rows{"##########", "##########"}));
        int Inked = 0;
        for (const std::string& Row : Text) Inked += Row.find_first_not_of('.') != std::string::npos;
        EXPECT_GT(Inked, 4) << "text is not cut to the last pass's clip";
    }
    Free(Twin);
    Free(F);
}

TEST_F(Canvas, AWindowWithoutANativeWindowCannotBePaintedAndDrawsNothing)
{
    // The window is not shown, so it has no native window to draw on.
    auto* Hidden = New<TzvlWindow>(nullptr);
    TzvlCanvasBase* K = Hidden->GetCanvas();
    try {
        K->BeginPaint();
        ADD_FAILURE() << "painted";
    } catch (const EZorvelException& E) {
        EXPECT_STREQ(E.what(), "Window doesn't have a Handle");
    }
    // The failed BeginPaint must not count as an open pass. The drawing calls and the unmatched
    // EndPaint after it have to do nothing, and reading a pixel gives 0.
    EXPECT_EQ(K->PaintDepth(), 0);
    K->FillRect(0, 0, 5, 5);
    K->TextOut(0, 0, "x");
    K->EndPaint();
    EXPECT_EQ(K->ReadPixel(0, 0), 0u);
    Free(Hidden);
}
