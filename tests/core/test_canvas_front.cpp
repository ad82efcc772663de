// The canvas front end without a display: a canvas that records the
// primitives it is asked for shows how passes nest, what each outermost
// pass starts from, and how underlines, gradients and window fills are
// built from primitives.
#include "zvl_main.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Colours are logged as eight upper-case digits with the top byte first and zeros kept, so 0xFF
// becomes "000000FF". A palette colour is logged unresolved, which lets a test tell clShadow1
// (80000004) from the RGB value behind it.
std::string Hex(TzvlColor C)
{
    char B[16];
    std::snprintf(B, sizeof B, "%08X", C);
    return B;
}
// Numbers are joined by commas without spaces, and the expected strings must match that exactly.
// Testing S for emptiness is enough to place the commas, as to_string gives at least one
// character.
std::string Args(std::initializer_list<std::int64_t> V)
{
    std::string S;
    for (std::int64_t I : V) S += (S.empty() ? "" : ",") + std::to_string(I);
    return S;
}

// Records each primitive as "Name(args)"; pixels live in a map.
class TRecCanvas : public TzvlCanvasBase {
public:
    using TzvlCanvasBase::TzvlCanvasBase;
    // Tests clear this just before the call under test, so that the expected list holds only what
    // that call drew.
    std::vector<std::string> Log;
    // ReadPixel uses operator[], so reading an unset pixel yields 0 and also adds an entry. Take
    // size() before looking at single pixels.
    std::map<std::pair<int, int>, TzvlColor> Pixels;
    // Differs on purpose from the 120 by 80 the fixture gives the window: a logged size shows
    // whether it came from NativeGetWindowRect or from the window itself.
    TzvlRect WindowRect = MakeRect(0, 0, 300, 200);

    TzvlColor ReadPixel(std::int32_t X, std::int32_t Y) override { return Pixels[{X, Y}]; }
    void WritePixel(std::int32_t X, std::int32_t Y, TzvlColor C) override { Pixels[{X, Y}] = C; }

protected:
    void Rec(const std::string& S) { Log.push_back(S); }
    // The font is not logged; tests check it through CurrentFont().
    void NativeSelectFont(TzvlFontResourceBase*) override { Rec("SelectFont"); }
    void NativeSetFontColor(TzvlColor C) override { Rec("FontColor(" + Hex(C) + ")"); }
    void NativeSetDrawColor(TzvlColor C) override { Rec("DrawColor(" + Hex(C) + ")"); }
    // The style is logged as its number: lsSolid shows as 0 and lsDash as 1.
    void NativeSetPen(std::int32_t W, TzvlLineStyle S) override { Rec("Pen(" + Args({W, S}) + ")"); }
    TzvlRect NativeGetWindowRect() override { return WindowRect; }
    void NativeFillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Rec("Fill(" + Args({X, Y, W, H}) + ")");
    }
    void NativeXorRect(TzvlColor, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { Rec("Xor"); }
    void NativePaintTriangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        Rec("Triangle");
    }
    void NativeFrameRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { Rec("Frame"); }
    void NativeLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        Rec("Line(" + Args({X1, Y1, X2, Y2}) + ")");
    }
    void NativePutImagePart(std::int32_t, std::int32_t, TzvlImageBase*, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t) override
    {
        Rec("Image");
    }
    void NativeTextOut(std::int32_t X, std::int32_t Y, const std::string& T) override
    {
        Rec("Text(" + Args({X, Y}) + "," + T + ")");
    }
    // The clip primitives leave nothing in Log, so the expected lists say nothing about clipping.
    void NativeClipTo(const TzvlRect&) override {}
    TzvlRect NativeGetClipArea() override { return {}; }
    void NativeIntersectClip(const TzvlRect&) override {}
    void NativeResetClip() override {}
    void NativeBeginPaint(TzvlWindowBase*, bool Buffered) override { Rec(Buffered ? "Begin(buffered)" : "Begin(direct)"); }
    void NativeFlushBuffer(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Rec("Flush(" + Args({X, Y, W, H}) + ")");
    }
    void NativeEndPaint() override { Rec("End"); }
    void NativeArc(std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, double) override { Rec("Arc"); }
    void NativeFillPie(std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, double) override { Rec("Pie"); }
    // Each point follows a semicolon and the fill rule comes first, as in
    // "Polygon(winding;0,0;1,1)", so one string shows the rule, the number of points and their
    // order.
    void NativeFillPolygon(const TPoint* P, int N, bool Winding) override
    {
        std::string S = "Polygon(" + std::string(Winding ? "winding" : "even-odd");
        for (int I = 0; I < N; ++I) S += ";" + Args({P[I].X, P[I].Y});
        Log.push_back(S + ")");
    }
};

// Fixed metrics: every byte is 7 pixels wide.
class TFakeResource : public TzvlFontResourceBase {
public:
    // Only the descender varies, since the underline position depends on it; the ascender stays at
    // 12.
    explicit TFakeResource(std::int32_t ADescender) : FDescender(ADescender) {}
    std::int32_t GetAscender() override { return 12; }
    std::int32_t GetDescender() override { return FDescender; }
    std::int32_t GetLineHeight() override { return 12 + FDescender; }
    std::int32_t MeasureText(const std::string& T) override { return 7 * std::int32_t(T.size()); }

private:
    std::int32_t FDescender;
};

// The resource belongs to the caller. Tests declare it before the font, so it is destroyed after
// the font that points to it.
class TFakeFont : public TzvlFontBase {
public:
    TFakeFont(const std::string& Desc, TzvlFontResourceBase* Res) : TzvlFontBase(Desc, Res) {}
};

// A window whose canvas records.
class TRecWindow : public TzvlWindow {
public:
    using TzvlWindow::TzvlWindow;
    // Rec() relies on this override: its static_cast is unchecked and holds only while the
    // window's canvas is the one made here.
    TzvlCanvasBase* NewCanvas() override { return New<TRecCanvas>(this); }
    TRecCanvas* Rec() const { return static_cast<TRecCanvas*>(GetCanvas()); }
};

// The lambda passed as the font source captures nothing and reads the font from here. It points to
// a local of one test, so the source must be cleared before another test starts a pass.
TzvlFontBase* GPassFont = nullptr;

// Gives each test a fresh window with its recording canvas. C is borrowed from the window and is
// not freed separately.
class CanvasFront : public ::testing::Test {
protected:
    void SetUp() override
    {
        W = New<TRecWindow>(nullptr);
        // This is the size an EndPaint without arguments is expected to flush.
        W->ResizeTo(120, 80);
        C = W->Rec();
    }
    void TearDown() override
    {
        // The font source outlives the fixture. Clearing it here also covers a test that stopped
        // early, so that no later pass asks for a font that has left the stack.
        zvl::SetPaintFontSource(nullptr);
        Free(W);
    }
    TRecWindow* W = nullptr;
    TRecCanvas* C = nullptr;
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(CanvasFront, OnlyTheOutermostPassPreparesAndFlushes)
{
    C->EndPaint();  // unmatched: nothing
    EXPECT_TRUE(C->Log.empty());

    C->BeginPaint();
    // A colour other than the starting one, so that a reset by the nested begin would show in
    // DrawColor().
    C->SetDrawColor(0xFF112233);
    C->Log.clear();
    C->BeginPaint(false);
    EXPECT_TRUE(C->Log.empty()) << "a nested begin neither retargets nor resets";
    EXPECT_EQ(C->DrawColor(), 0xFF112233u);
    // The odd rectangle would appear in a Flush entry if the inner end flushed.
    C->EndPaint(1, 2, 3, 4);
    EXPECT_TRUE(C->Log.empty()) << "a nested end flushes nothing";
    EXPECT_EQ(C->PaintDepth(), 1);
    // Only this call brings the depth from 1 to 0, so it flushes, here the whole window, and then
    // ends the native pass.
    C->EndPaint();
    EXPECT_EQ(C->Log, (Strings{"Flush(0,0,120,80)", "End"}));
    EXPECT_EQ(C->PaintDepth(), 0);
}

TEST_F(CanvasFront, EveryOutermostPassStartsFromTheSameState)
{
    TFakeResource Res(3);
    TFakeFont Normal("Normal-10", &Res);
    GPassFont = &Normal;
    zvl::SetPaintFontSource([] { return GPassFont; });
    // The second round starts after the first left a dotted pen and another font colour behind;
    // the same log in both rounds proves that these are reset. Only the first entry depends on the
    // buffering default.
    for (bool Buffered : {true, false}) {
        C->Log.clear();
        C->SetBufferedByDefault(Buffered);
        C->BeginPaint();
        EXPECT_EQ(C->Log, (Strings{Buffered ? "Begin(buffered)" : "Begin(direct)", "DrawColor(80000008)",
                                   "FontColor(80000008)", "SelectFont", "Pen(0,0)"}));
        EXPECT_EQ(C->CurrentFont(), &Normal);
        C->SetPen(3, lsDot);
        C->SetFontColor(0xFF0000FF);
        C->EndPaint();
        EXPECT_EQ(C->CurrentFont(), nullptr) << "no font is kept between passes";
    }
    // Without a style font the pass starts with none, and a null font is ignored.
    zvl::SetPaintFontSource(nullptr);
    C->BeginPaint();
    C->SelectFont(nullptr);
    EXPECT_EQ(C->CurrentFont(), nullptr);
    EXPECT_EQ(C->GetPenWidth(), 0);
    EXPECT_EQ(C->PenStyle(), lsSolid);
    C->EndPaint();
}

// Offset counts pixels upwards from the bottom of the text line, which lies ascender plus
// descender below the text's Y.
struct TUnderlineCase {
    const char* Desc;
    std::int32_t Descender;
    std::int32_t Offset;  // -1: no underline
};

TEST_F(CanvasFront, UnderlinedTextGetsALineInTheFontColourThenThePenAndColourReturn)
{
    // The offset is half the descender, rounded down, plus 1, and one less if that reaches the
    // descender. Descender 3 gives 1 + 1 = 2; descender 2 gives 1 + 1 = 2, which is lowered to 1;
    // descender 1 gives 0 + 1 = 1, lowered to 0.
    const TUnderlineCase Cases[] = {
        {"Sans-10:underline", 4, 3},  // 4 div 2 + 1
        {"Sans-10:UnderLine", 3, 2},  // any case
        {"Sans-10:underline", 2, 1},  // 2 reaches the descender: one less
        {"Sans-10:underline", 1, 0},
        {"Sans-10:bold", 4, -1},
    };
    for (const TUnderlineCase& K : Cases) {
        SCOPED_TRACE(std::string(K.Desc) + " d=" + std::to_string(K.Descender));
        TFakeResource Res(K.Descender);
        TFakeFont F(K.Desc, &Res);
        // Each case needs its own pass, because F lives only for one round and EndPaint makes the
        // canvas drop it.
        C->BeginPaint();
        C->SelectFont(&F);
        C->SetDrawColor(0xFF00FF00);
        C->SetFontColor(0xFFFF0000);
        C->SetPen(2, lsDash);
        C->Log.clear();
        C->TextOut(10, 20, "abc");
        Strings Want{"Text(10,20,abc)"};
        if (K.Offset >= 0) {
            // For descender 4 this is 20 + 12 + 4 - 3 = 33. The line runs from X 10 to 31, as
            // "abc" measures 21.
            const std::int32_t Y = 20 + 12 + K.Descender - K.Offset;
            // The line needs a solid pen of width 1 in the font colour. The caller's pen and draw
            // colour come back afterwards, otherwise later drawing would use the underline's
            // settings.
            const Strings Line{"Pen(1,0)", "DrawColor(FFFF0000)", "Line(" + Args({10, Y, 10 + 21, Y}) + ")",
                               "Pen(2,1)", "DrawColor(FF00FF00)"};
            Want.insert(Want.end(), Line.begin(), Line.end());
        }
        EXPECT_EQ(C->Log, Want);
        EXPECT_EQ(C->DrawColor(), 0xFF00FF00u);
        C->EndPaint();
    }
}

TEST_F(CanvasFront, GradientsDrawOneLinePerStepAndEndInTheLastColour)
{
    C->BeginPaint();
    C->Log.clear();
    C->FillGradient(MakeRect(5, 7, 30, 11), 0xFF000000, 0xFF0000FF, gaVertical);
    // Eleven rows with two entries each, a colour and a line.
    ASSERT_EQ(C->Log.size(), 22u);
    const int Blue[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int I = 0; I <= 10; ++I) {
        EXPECT_EQ(C->Log[2 * I], "DrawColor(" + Hex(0xFF000000u | Blue[I]) + ")");
        EXPECT_EQ(C->Log[2 * I + 1], "Line(" + Args({5, 7 + I, 35, 7 + I}) + ")");
    }
    // Unlike FillWindow, a gradient does not bring the earlier draw colour back.
    EXPECT_EQ(C->DrawColor(), 0xFF0000FFu);

    // Falling channels truncate toward zero too; horizontal lines run down a column.
    C->Log.clear();
    // Four columns make three steps, so red falls by 85 each time: FF, AA, 55, 00.
    C->FillGradient(MakeRect(2, 3, 4, 10), 0xFFFF0000, 0xFF000000, gaHorizontal);
    EXPECT_EQ(C->Log, (Strings{"DrawColor(FFFF0000)", "Line(2,3,2,13)", "DrawColor(FFAA0000)", "Line(3,3,3,13)",
                               "DrawColor(FF550000)", "Line(4,3,4,13)", "DrawColor(FF000000)", "Line(5,3,5,13)"}));

    // One pixel deep along the axis: nothing at all.
    C->Log.clear();
    // A size of 1 leaves zero steps to divide by, so it has to be caught before the colour is
    // computed; a negative size is treated alike.
    C->FillGradient(MakeRect(0, 0, 50, 1), 0xFF000000, 0xFFFFFFFF, gaVertical);
    C->FillGradient(MakeRect(0, 0, 1, 50), 0xFF000000, 0xFFFFFFFF, gaHorizontal);
    C->FillGradient(MakeRect(0, 0, 50, -4), 0xFF000000, 0xFFFFFFFF, gaVertical);
    EXPECT_TRUE(C->Log.empty());
    C->EndPaint();
}

TEST_F(CanvasFront, FillWindowCoversTheWindowAndKeepsDrawColor)
{
    C->BeginPaint();
    // A palette colour is used to show that its index is put back, not the RGB value it resolves
    // to.
    C->SetDrawColor(clShadow1);
    C->Log.clear();
    C->FillWindow(0xFF123456);
    EXPECT_EQ(C->Log, (Strings{"DrawColor(FF123456)", "Fill(0,0,300,200)", "DrawColor(80000004)"}));
    EXPECT_EQ(C->DrawColor(), clShadow1);
    C->EndPaint();
}

// A Count of -1 takes all points from Start to the end.
struct TPolygonCase {
    const char* Name;
    int Start;
    int Count;
    const char* Want;  // nullptr: nothing drawn
};

TEST_F(CanvasFront, PolygonsTakeTheirPointsFromTheStartIndex)
{
    const std::vector<TPoint> P{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    // A count that is too large is cut to what is left: start 3 with count 9 draws the single
    // point 3,3. A start outside 0 to 3 draws nothing, even with a positive count.
    const TPolygonCase Cases[] = {
        {"all", 0, -1, "Polygon(even-odd;0,0;1,1;2,2;3,3)"},
        {"to the end", 2, -1, "Polygon(even-odd;2,2;3,3)"},
        {"counted", 1, 2, "Polygon(even-odd;1,1;2,2)"},
        {"count past the end", 3, 9, "Polygon(even-odd;3,3)"},
        {"no points", 1, 0, nullptr},
        {"start past the end", 4, -1, nullptr},
        {"negative start", -1, 2, nullptr},
    };
    C->BeginPaint();
    for (const TPolygonCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        C->Log.clear();
        C->FillPolygon(P, false, K.Start, K.Count);
        EXPECT_EQ(C->Log, K.Want ? Strings{K.Want} : Strings{});
    }
    C->Log.clear();
    // The defaults are the winding rule and all points, whereas the table passes false for
    // even-odd.
    C->FillPolygon(P);
    EXPECT_EQ(C->Log, (Strings{"Polygon(winding;0,0;1,1;2,2;3,3)"}));
    C->Log.clear();
    C->FillPolygon(std::vector<TPoint>{});
    C->PutImage(0, 0, nullptr);
    EXPECT_TRUE(C->Log.empty());
    C->EndPaint();
}

TEST_F(CanvasFront, CopyAreaGoesPixelByPixelThroughTheCanvases)
{
    // The source has no window and neither canvas is in a pass: the copy needs only ReadPixel and
    // WritePixel.
    TRecCanvas Src(nullptr);
    Src.Pixels[{3, 4}] = 0x00ABCDEF;
    Src.Pixels[{4, 4}] = 0x00123456;
    // The rectangle's corner 3,4 lands on 10,20, so 4,4 lands on 11,20. Values arrive unchanged,
    // with their zero top byte.
    C->CopyArea(10, 20, &Src, MakeRect(3, 4, 2, 1));
    EXPECT_EQ(C->Pixels.size(), 2u);
    EXPECT_EQ((C->Pixels[{10, 20}]), 0x00ABCDEFu);
    EXPECT_EQ((C->Pixels[{11, 20}]), 0x00123456u);
}
