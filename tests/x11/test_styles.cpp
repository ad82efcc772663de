// The built-in styles on the private server (depth 24): each style draws a
// button face up and down, a sunken frame, a focus frame, the check-mark
// cells and a menu row in a paint pass, and the pixels are read back from
// the canvas's target. Expected colours are those the styles are defined
// with: named colours as the style's palette holds them, scheme colours as
// literal values.
#include <gtest/gtest.h>

#include "zvl_form.h"
#include "zvl_image.h"
#include "zvl_main.h"
#include "zvl_main_canvas.h"
#include "zvl_shapes_canvas.h"
#include "zvl_style.h"
#include "zvl_stylemanager.h"
#include "zvl_widget.h"
#include "zvl_x11_canvas.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "zvl_apptest.h"

#include <X11/Xutil.h>

#include <functional>
#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

constexpr TzvlColor Background = 0xFF102030;

// The pixels of the canvas's target, read once after drawing.
class TPixels {
public:
    TPixels(unsigned long Drawable, int W, int H) : FImage(XGetImage(Dpy(), Drawable, 0, 0, unsigned(W), unsigned(H), AllPlanes, ZPixmap)) {}
    ~TPixels()
    {
        if (FImage) XDestroyImage(FImage);
    }
    TPixels(const TPixels&) = delete;
    TPixels& operator=(const TPixels&) = delete;
    std::uint32_t At(int X, int Y) const { return FImage ? std::uint32_t(XGetPixel(FImage, X, Y) & 0xFFFFFF) : 0xDEADu; }

private:
    XImage* FImage;
};

struct TProbe {
    int X, Y;
    // Named colours are looked up in the palette of the style under test.
    TzvlColor Want;
};

struct TOpCase {
    const char* Op;
    std::function<void(TzvlCanvas*, TzvlStyle*)> Draw;
    std::vector<TProbe> Want;
};

std::string Hex(std::uint32_t V)
{
    char B[16];
    std::snprintf(B, sizeof B, "%06X", V);
    return B;
}

class Styles : public ::testing::Test {
protected:
    void SetUp() override
    {
        Win = ShowWindow<TzvlWindow>(20, 20, 160, 40);
        C = static_cast<TzvlCanvas*>(Win->GetCanvas());
    }
    void TearDown() override
    {
        Free(Win);
        Settle();
        zvl::SwitchStyle("auto");
    }
    // Draws on the window's background inside one pass and checks the probes
    // before the pass ends.
    void Check(const std::string& AStyle, const TOpCase& Case)
    {
        C->BeginPaint();
        C->FillWindow(Background);
        C->SetDrawColor(clText1);
        Case.Draw(C, CurrentStyle());
        const TPixels P(C->Drawable(), 160, 40);
        for (const TProbe& Pr : Case.Want)
            EXPECT_EQ(Hex(P.At(Pr.X, Pr.Y)), Hex(ResolveColor(Pr.Want) & 0xFFFFFF))
                << AStyle << ", " << Case.Op << ", pixel (" << Pr.X << ", " << Pr.Y << ")";
        C->EndPaint();
    }
    TzvlWindow* Win = nullptr;
    TzvlCanvas* C = nullptr;
};

// Every drawing at the same places: a 20 x 12 face at (10, 10), a 10 x 8
// sunken frame at (40, 10), a 10 x 6 focus frame at (60, 10), a 30 x 8
// menu row at (100, 10).
void Face(TzvlCanvas* C, TzvlStyle* S, TzvlButtonLook L) { S->PaintButton(C, 10, 10, 20, 12, L); }
void Sunken(TzvlCanvas* C, TzvlStyle* S) { S->PaintSunkenFrame(C, 40, 10, 10, 8); }
void Focus(TzvlCanvas* C, TzvlStyle* S) { S->PaintFocusFrame(C, MakeRect(60, 10, 10, 6)); }
void SelectedRow(TzvlCanvas* C, TzvlStyle* S, TzvlMenuRowState State)
{
    C->SetDrawColor(clSelection);
    S->PaintMenuRow(C, MakeRect(100, 10, 30, 8), State);
}

std::vector<TOpCase> Win2000Cases()
{
    return {
        {"face up", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {}); },
         {{10, 10, clHilite2}, {28, 10, clHilite2}, {10, 20, clHilite2}, {29, 10, clShadow2}, {10, 21, clShadow2},
          {29, 21, clShadow2}, {28, 11, clShadow1}, {28, 20, clShadow1}, {11, 20, clShadow1}, {11, 11, clButtonFace},
          {15, 15, clButtonFace}, {30, 15, Background}}},
        {"face down", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blPressed}); },
         {{10, 10, clShadow1}, {10, 20, clShadow1}, {28, 10, clShadow1}, {10, 21, clHilite2}, {29, 10, clHilite2},
          {29, 21, clHilite2}, {11, 11, clShadow2}, {27, 11, clShadow2}, {11, 19, clShadow2}, {28, 11, clButtonFace},
          {11, 20, clButtonFace}, {15, 15, clButtonFace}}},
        {"default face", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blDefault}); },
         {{10, 10, 0xFF000000}, {29, 21, 0xFF000000}, {11, 11, clHilite2}, {28, 11, clShadow2}, {27, 12, clShadow1},
          {12, 12, clButtonFace}}},
        {"flat face", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blFlat}); },
         {{10, 10, clButtonFace}, {29, 21, clButtonFace}, {15, 15, clButtonFace}}},
        {"flat face down", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blFlat, blPressed}); },
         {{10, 10, clShadow1}, {29, 21, clHilite2}, {11, 11, clButtonFace}, {28, 20, clButtonFace}}},
        {"sunken frame", Sunken,
         {{40, 10, clShadow1}, {40, 17, clShadow1}, {49, 10, clHilite2}, {49, 17, clHilite2}, {41, 11, clShadow2},
          {41, 16, clShadow2}, {48, 11, clHilite1}, {48, 16, clHilite1}, {45, 13, Background}}},
        // Dotted: every other pixel along the outline.
        {"focus frame", Focus,
         {{60, 10, clText1}, {61, 10, Background}, {62, 10, clText1}, {69, 11, clText1}, {69, 12, Background},
          {60, 12, clText1}, {64, 12, Background}}},
        {"menu row", [](TzvlCanvas* C, TzvlStyle* S) { SelectedRow(C, S, {mrsSelected}); },
         {{100, 10, clSelection}, {129, 17, clSelection}, {130, 10, Background}, {100, 18, Background}}},
    };
}

std::vector<TOpCase> MotifCases()
{
    return {
        {"face up", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {}); },
         {{10, 10, clHilite1}, {11, 11, clHilite1}, {27, 11, clHilite1}, {11, 19, clHilite1}, {28, 11, clShadow2},
          {29, 10, clShadow2}, {10, 21, clShadow2}, {11, 20, clShadow2}, {15, 15, clButtonFace}}},
        {"face down", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blPressed}); },
         {{10, 10, clShadow2}, {11, 11, clShadow2}, {29, 10, clShadow2}, {10, 21, clShadow2}, {28, 11, clHilite1},
          {11, 20, clHilite1}, {15, 15, clButtonFace}}},
        {"sunken frame", Sunken,
         {{40, 10, clShadow2}, {40, 17, clShadow2}, {49, 10, clHilite1}, {49, 17, clHilite1}, {41, 11, clShadow2},
          {48, 16, clHilite1}, {45, 13, Background}}},
        {"focus frame", Focus,
         {{60, 10, 0xFF000000}, {61, 10, 0xFF000000}, {69, 15, 0xFF000000}, {60, 13, 0xFF000000}, {64, 12, Background}}},
        {"menu row", [](TzvlCanvas* C, TzvlStyle* S) { SelectedRow(C, S, {mrsSelected}); },
         {{100, 10, clSelection}, {129, 17, clSelection}}},
    };
}

std::vector<TOpCase> CarbonCases()
{
    return {
        // The face's gradient runs over rows 11-20, two steps of $020202 a row.
        {"face up", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {}); },
         {{10, 10, clBoxColor}, {29, 21, clBoxColor}, {11, 11, clInactiveWgFrame}, {28, 20, clInactiveWgFrame},
          {15, 12, 0xFF414141}, {15, 19, 0xFF333333}}},
        {"face down", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blPressed}); },
         {{10, 10, clBoxColor}, {11, 11, clInactiveWgFrame}, {15, 12, 0xFF333333}, {15, 19, 0xFF414141}}},
        {"hot face", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blHot}); },
         {{11, 11, clShadow1}, {28, 20, clShadow1}, {15, 12, 0xFF454545}}},
        {"default face", [](TzvlCanvas* C, TzvlStyle* S) { Face(C, S, {blDefault}); },
         {{12, 11, clUnset}, {27, 11, clUnset}, {28, 11, clInactiveWgFrame}, {12, 20, clUnset}, {11, 20, clInactiveWgFrame}}},
        {"sunken frame", Sunken,
         {{40, 10, clShadow1}, {49, 17, clShadow1}, {45, 10, clShadow1}, {41, 11, Background}}},
        {"focus frame", Focus, {{60, 10, clUnset}, {69, 15, clUnset}, {64, 10, clUnset}, {64, 12, Background}}},
        {"menu row", [](TzvlCanvas* C, TzvlStyle* S) { SelectedRow(C, S, {mrsSelected}); },
         {{100, 10, clUnset}, {129, 10, clUnset}, {100, 17, 0xFF27546A}, {130, 10, Background}}},
        {"divider row", [](TzvlCanvas* C, TzvlStyle* S) { SelectedRow(C, S, {mrsSelected, mrsDivider}); },
         {{100, 10, clSelection}, {100, 17, clSelection}}},
    };
}

// The scheme entries the drawings show, as the Plastic looks define them.
struct TPlasticScheme {
    const char* Name;
    TzvlColor Face, ScrollBar, GridLines, Highlight, OuterCorner, InnerCorner, PressedFrame, NormalFrame,
        NormalTop, PressedTop, CornerTL, CornerTR, CornerBL, CornerBR;
};

const TPlasticScheme PlasticSchemes[] = {
    {"Plastic Dark", 0xFF343434, 0xFF464646, 0xFF101010, 0xFF4A669B, 0xFF373737, 0xFF303030, 0xFF1F1F1F, 0xFF696969,
     0xFF4E4E4E, 0xFF262626, 0xFF272727, 0xFF282828, 0xFF292929, 0xFF2A2A2A},
    {"Plastic Dark Gray", 0xFF535353, 0xFF6A6A6A, 0xFF303030, 0xFF506FAC, 0xFF575757, 0xFF4D4D4D, 0xFF333333,
     0xFF919191, 0xFF757575, 0xFF3F3F3F, 0xFF444444, 0xFF464646, 0xFF474747, 0xFF484848},
    {"Plastic Medium Gray", 0xFFB8B8B8, 0xFFC8C8C8, 0xFF686868, 0xFF74AAF3, 0xFFBBBBBB, 0xFFA9A9A9, 0xFF7F7F7F,
     0xFFF7F7F7, 0xFFE7E7E7, 0xFF8D8D8D, 0xFF909090, 0xFF919191, 0xFF929292, 0xFF959595},
    {"Plastic Light Gray", 0xFFD6D6D6, 0xFFE8E8E8, 0xFF7C7C7C, 0xFF9BCAFA, 0xFFD9D9D9, 0xFFC3C3C3, 0xFF999999,
     0xFFF5F5F5, 0xFFE6E6E6, 0xFFA9A9A9, 0xFFACACAC, 0xFFAEAEAE, 0xFFB7B7B7, 0xFFBABABA},
};

std::vector<TOpCase> PlasticCases(const TPlasticScheme& S)
{
    // The face sits in a sunken frame: gradient box, frame at one pixel in,
    // the face gradient from row 13, its top line on row 12.
    const std::vector<TProbe> Frame = {{10, 10, S.Face},       {10, 21, S.OuterCorner}, {29, 21, S.OuterCorner},
                                       {11, 11, S.InnerCorner}, {28, 20, S.InnerCorner}, {15, 11, S.GridLines},
                                       {12, 12, S.CornerTL},   {27, 12, S.CornerTR},    {12, 19, S.CornerBL},
                                       {27, 19, S.CornerBR}};
    std::vector<TProbe> Up = Frame, Down = Frame;
    Up.insert(Up.end(), {{20, 12, S.NormalFrame}, {20, 13, S.NormalTop}});
    Down.insert(Down.end(), {{20, 12, S.PressedFrame}, {20, 13, S.PressedTop}});
    return {
        {"face up", [](TzvlCanvas* C, TzvlStyle* St) { Face(C, St, {}); }, Up},
        {"face down", [](TzvlCanvas* C, TzvlStyle* St) { Face(C, St, {blPressed}); }, Down},
        {"default face", [](TzvlCanvas* C, TzvlStyle* St) { Face(C, St, {blDefault}); }, {{20, 12, S.Highlight}}},
        {"bevel", [](TzvlCanvas* C, TzvlStyle* St) { St->PaintBevel(C, 10, 10, 20, 12, true); },
         {{20, 12, S.PressedFrame}, {20, 13, S.PressedTop}}},
        {"sunken frame", Sunken,
         {{40, 10, S.Face}, {40, 17, S.OuterCorner}, {49, 17, S.OuterCorner}, {41, 11, S.InnerCorner},
          {48, 16, S.InnerCorner}, {45, 11, S.GridLines}, {41, 13, S.GridLines}}},
        {"focus frame", Focus,
         {{60, 10, S.OuterCorner}, {69, 10, S.OuterCorner}, {60, 15, S.OuterCorner}, {69, 15, S.OuterCorner},
          {61, 11, S.Highlight}, {68, 11, S.Highlight}, {61, 14, S.Highlight}, {68, 14, S.Highlight},
          {64, 10, S.Highlight}, {64, 12, Background}}},
        {"menu row", [](TzvlCanvas* C, TzvlStyle* St) { SelectedRow(C, St, {mrsSelected}); },
         {{100, 10, clSelection}, {129, 17, clSelection}}},
    };
}

} // namespace

TEST_F(Styles, EachStyleDrawsItsOperationsWhereItIsDefinedTo)
{
    struct {
        const char* Style;
        std::vector<TOpCase> Cases;
    } Styles[] = {
        {"auto", Win2000Cases()}, {"Win2000", Win2000Cases()}, {"Motif", MotifCases()}, {"Carbon", CarbonCases()},
    };
    for (const auto& St : Styles) {
        ASSERT_TRUE(zvl::SwitchStyle(St.Style));
        for (const TOpCase& Case : St.Cases) Check(St.Style, Case);
    }
    for (const TPlasticScheme& S : PlasticSchemes) {
        ASSERT_TRUE(zvl::SwitchStyle(S.Name));
        for (const TOpCase& Case : PlasticCases(S)) Check(S.Name, Case);
    }
}


namespace {

int CountColor(const TPixels& P, const TzvlRect& R, TzvlColor AColor)
{
    const std::uint32_t Want = ResolveColor(AColor) & 0xFFFFFF;
    int N = 0;
    for (int Y = R.Top; Y <= R.BottomEdge(); ++Y)
        for (int X = R.Left; X <= R.RightEdge(); ++X) N += P.At(X, Y) == Want;
    return N;
}

// Records the lines PaintText hands over, and draws them as the default does.
class TRecordingStyle : public TzvlStyle {
public:
    struct TCall {
        std::int32_t X, Y;
        std::string Text;
        bool Enabled;
        bool operator==(const TCall&) const = default;
    };
    std::vector<TCall> Calls;
    void PaintCaption(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, const std::string& T, bool E) override
    {
        Calls.push_back({X, Y, T, E});
        TzvlStyle::PaintCaption(C, X, Y, T, E);
    }
};

} // namespace

TEST_F(Styles, FocusFramesPutTheDrawingStateBackOrNotAsEachStyleDoes)
{
    struct {
        const char* Style;
        TzvlColor Color;
        std::int32_t Width;
        TzvlLineStyle Line;
    } Cases[] = {
        {"Win2000", 0xFF00FF00, 3, lsDash},
        {"Motif", 0xFF00FF00, 3, lsDash},
        {"Carbon", clUnset, 1, lsSolid},
        {"Plastic Dark Gray", clGrabBar, 1, lsSolid},
    };
    for (const auto& Case : Cases) {
        ASSERT_TRUE(zvl::SwitchStyle(Case.Style));
        C->BeginPaint();
        C->SetDrawColor(0xFF00FF00);
        C->SetPen(3, lsDash);
        C->PaintFocusFrame(MakeRect(60, 10, 10, 6));
        EXPECT_EQ(C->DrawColor(), Case.Color) << Case.Style;
        EXPECT_EQ(C->GetPenWidth(), Case.Width) << Case.Style;
        EXPECT_EQ(C->PenStyle(), Case.Line) << Case.Style;
        C->EndPaint();
    }
}

TEST_F(Styles, CaptionsTakeTheirColoursFromTheStyle)
{
    const TzvlRect Box = MakeRect(118, 6, 30, 26);
    struct {
        const char* Style;
        TzvlColor Start;
        bool Enabled;
        std::vector<TzvlColor> Drawn, NotDrawn;
        TzvlColor After;
    } Cases[] = {
        {"Win2000", 0xFF0000FF, true, {0xFF0000FF}, {clShadow1}, 0xFF0000FF},
        // Engraved: a light copy one pixel down and right, the text in shadow on top.
        {"Win2000", 0xFF0000FF, false, {clShadow1, clHilite2}, {0xFF0000FF}, clShadow1},
        {"Carbon", 0xFF0000FF, true, {clText1}, {0xFF0000FF}, clText1},
        {"Carbon", 0xFF0000FF, false, {clText4}, {clText1}, clText4},
        {"Plastic Dark", clShadow1, true, {clHilite2}, {clShadow1, clText1}, clShadow1},
        {"Plastic Dark", 0xFF0000FF, true, {clText1}, {0xFF0000FF}, clText1},
        {"Plastic Dark", 0xFF00FF00, false, {clText4}, {0xFF00FF00}, 0xFF00FF00},
    };
    for (const auto& Case : Cases) {
        ASSERT_TRUE(zvl::SwitchStyle(Case.Style));
        C->BeginPaint();
        C->FillWindow(Background);
        C->SetFontColor(Case.Start);
        CurrentStyle()->PaintCaption(C, 120, 8, "lll", Case.Enabled);
        const TPixels P(C->Drawable(), 160, 40);
        for (TzvlColor Want : Case.Drawn) EXPECT_GT(CountColor(P, Box, Want), 0) << Case.Style << " " << std::hex << Want;
        for (TzvlColor Not : Case.NotDrawn) EXPECT_EQ(CountColor(P, Box, Not), 0) << Case.Style << " " << std::hex << Not;
        EXPECT_EQ(C->FontColor(), Case.After) << Case.Style;

        C->SetFontColor(0xFF0000FF);
        CurrentStyle()->PaintCaption(C, 120, 8, "", false);
        EXPECT_EQ(C->FontColor(), 0xFF0000FFu) << Case.Style << ": an empty caption changes nothing";
        C->EndPaint();
    }
}

TEST_F(Styles, CheckMarksShowTheirCellOfTheStrip)
{
    TzvlImage* Strip = ImageRegistry()->Find("sys.checkboxes");
    ASSERT_NE(Strip, nullptr);
    for (const char* Style : {"Win2000", "Carbon", "Plastic Light Gray"}) {
        ASSERT_TRUE(zvl::SwitchStyle(Style));
        C->BeginPaint();
        C->FillWindow(Background);
        for (int N = 0; N < 4; ++N) CurrentStyle()->PaintCheckMark(C, 10 + 16 * N, 10, 13 * N, 0);
        const TPixels P(C->Drawable(), 160, 40);
        std::vector<std::vector<std::uint32_t>> Cells(4);
        for (int N = 0; N < 4; ++N)
            for (int Y = 0; Y < 13; ++Y)
                for (int X = 0; X < 13; ++X) {
                    Cells[N].push_back(P.At(10 + 16 * N + X, 10 + Y));
                    ASSERT_EQ(Cells[N].back(), Strip->GetPixelValue(13 * N + X, Y) & 0xFFFFFF) << Style << " cell " << N;
                }
        EXPECT_EQ(P.At(23, 10), ResolveColor(Background) & 0xFFFFFF) << "one cell only";
        for (int A = 0; A < 4; ++A)
            for (int B = A + 1; B < 4; ++B) EXPECT_NE(Cells[A], Cells[B]) << "cells " << A << " and " << B;
        C->EndPaint();
    }
}

TEST_F(Styles, MenuGlyphsShowLightOnASelectedRowAndComeBackUnchanged)
{
    TzvlImage* Check = ImageRegistry()->Find("stdimg.check");
    TzvlImage* Arrow = ImageRegistry()->Find("sys.sb.right");
    ASSERT_TRUE(Check && Arrow);
    const std::vector<std::uint32_t> CheckBefore(Check->ImageData(), Check->ImageData() + Check->Width() * Check->Height());
    const TzvlRect Row = MakeRect(10, 10, 60, 16);
    for (bool Selected : {false, true}) {
        TzvlMenuRowState State{mrsChecked, mrsSubMenu};
        if (Selected) State.Include(mrsSelected);
        C->BeginPaint();
        C->FillWindow(Background);
        CurrentStyle()->PaintMenuGlyphs(C, Row.Left, Row.Top, Row, State);
        const TPixels P(C->Drawable(), 160, 40);
        const auto Shown = [Selected](std::uint32_t V) { return (Selected ? ~V : V) & 0xFFFFFF; };
        int Opaque = 0;
        for (int Y = 0; Y < Check->Height(); ++Y)
            for (int X = 0; X < Check->Width(); ++X) {
                const std::uint32_t V = Check->GetPixelValue(X, Y);
                const bool Transparent = V == Check->GetPixelValue(0, 0);
                Opaque += !Transparent;
                EXPECT_EQ(P.At(10 + X, 10 + Y), Transparent ? ResolveColor(Background) & 0xFFFFFF : Shown(V))
                    << "check mark pixel (" << X << ", " << Y << ")";
            }
        EXPECT_GT(Opaque, 0);
        // The arrow sits at the row's right end, half a row in, centred.
        const int AX = Row.RightEdge() - Row.Height / 2 + 1, AY = Row.Top + (Row.Height - Arrow->Height()) / 2;
        for (int Y = 0; Y < Arrow->Height(); ++Y)
            for (int X = 0; X < Arrow->Width(); ++X) {
                const std::uint32_t V = Arrow->GetPixelValue(X, Y);
                if (V == Arrow->GetPixelValue(Arrow->Width() - 1, 0)) continue;
                EXPECT_EQ(P.At(AX + X, AY + Y), Shown(V)) << "arrow pixel (" << X << ", " << Y << ")";
            }
        C->EndPaint();
        EXPECT_TRUE(std::equal(CheckBefore.begin(), CheckBefore.end(), Check->ImageData())) << "inverted back";
    }
}

TEST_F(Styles, PaintTextStartsFromTheStylesFontAndDrawsEachLineThroughTheCaption)
{
    auto* Rec = New<TRecordingStyle>();
    SetCurrentStyle(Rec);
    C->BeginPaint();
    ASSERT_EQ(C->CurrentFont(), Rec->NormalFont()) << "every pass starts with the style's font";
    ASSERT_NE(C->CurrentFont(), nullptr);
    const std::int32_t LH = C->CurrentFont()->GetLineHeight();
    const std::int32_t W2 = C->CurrentFont()->MeasureText("two");

    const std::int32_t Height = C->PaintText(MakeRect(5, 2, 100, 36), "one\r\ntwo", {txoGrey, txoBottom, txoRight}, 1);
    EXPECT_EQ(Height, 2 * LH + 1);
    const std::int32_t Top = 2 + 36 - Height;
    ASSERT_EQ(Rec->Calls.size(), 2u);
    EXPECT_EQ(Rec->Calls[0], (TRecordingStyle::TCall{5 + 100 - C->CurrentFont()->MeasureText("one"), Top, "one", false}));
    EXPECT_EQ(Rec->Calls[1], (TRecordingStyle::TCall{5 + 100 - W2, Top + LH + 1, "two", false}));
    const TPixels P(C->Drawable(), 160, 40);
    EXPECT_GT(CountColor(P, MakeRect(5, 2, 101, 37), clShadow1), 0) << "engraved text";
    C->EndPaint();

    SetCurrentStyle(nullptr);
    C->BeginPaint();
    EXPECT_EQ(C->CurrentFont(), nullptr);
    EXPECT_EQ(C->PaintText(5, 2, "x", {}, 0), 0) << "without a style a pass has no font and draws no text";
    C->PaintButton(0, 0, 10, 10, {});
    C->EndPaint();
    EXPECT_EQ(Rec->Calls.size(), 2u);
    Free(Rec);
}

namespace {

// Paints a button face over its whole area, as a button does.
class TFaceWidget : public TzvlWidget {
public:
    using TzvlWidget::TzvlWidget;
    int Paints = 0;
    void Paint() override
    {
        ++Paints;
        static_cast<TzvlCanvas*>(GetCanvas())->PaintButton(0, 0, Width(), Height(), {});
    }
};

std::uint32_t ScreenPixel(TzvlWindowBase* W, int X, int Y)
{
    XSync(Dpy(), False);
    XImage* I = XGetImage(Dpy(), static_cast<TzvlX11Window*>(W)->WinHandle(), X, Y, 1, 1, AllPlanes, ZPixmap);
    if (!I) return 0xDEAD;
    const std::uint32_t V = std::uint32_t(XGetPixel(I, 0, 0) & 0xFFFFFF);
    XDestroyImage(I);
    return V;
}

bool Viewable(TzvlX11Window* W)
{
    return zvltest::Mapped(Dpy(), W->WinHandle());
}

} // namespace

TEST_F(Styles, SwitchingTheStyleRepaintsAShownFormAtOnce)
{
    // Owned by no one, as a designed form or a dialog is.
    auto* Form = New<TzvlForm>(nullptr);
    Form->SetWindowPosition(wpUser);
    Form->SetPosition(200, 200, 120, 60);
    auto* Face = New<TFaceWidget>(Form);
    Face->SetPosition(10, 10, 40, 20);
    Form->Show();
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(Face); }, [] { zvlApplication()->WaitWindowMessage(50); }));

    const int Before = Face->Paints;
    ASSERT_TRUE(zvl::SwitchStyle("Win2000"));
    EXPECT_EQ(Face->Paints, Before + 1);
    EXPECT_EQ(Hex(ScreenPixel(Face, 0, 0)), Hex(ResolveColor(clHilite2) & 0xFFFFFF));

    ASSERT_TRUE(zvl::SwitchStyle("Carbon"));
    EXPECT_EQ(Face->Paints, Before + 2);
    EXPECT_EQ(Hex(ScreenPixel(Face, 0, 0)), "191919");
    EXPECT_EQ(Hex(ScreenPixel(Face, 5, 2)), "424242") << "the face gradient's second row: $43 - 18 / 17";

    ASSERT_TRUE(zvl::SwitchStyle("motif"));
    EXPECT_EQ(Hex(ScreenPixel(Face, 0, 0)), "E0E0E0");

    EXPECT_FALSE(zvl::SwitchStyle("No such look"));
    EXPECT_EQ(Face->Paints, Before + 3);
    EXPECT_EQ(CurrentStyle()->ClassName(), "TzvlMotifStyle");
    Free(Form);
}

TEST_F(Styles, AntiAliasedLinesBlendWithWhatTheWindowShows)
{
    C->BeginPaint();
    C->FillWindow(0xFFFF0000);
    BlendPixel(C, 2, 2, 0, 0, 255, 0.5f);
    BlendPixel(C, 160, 2, 0, 0, 255, 1.0f);
    DrawWuLine(C, {10, 4}, {14, 3}, 0xFF0000FF);
    const TPixels P(C->Drawable(), 160, 40);
    EXPECT_EQ(Hex(P.At(2, 2)), "800080");
    EXPECT_EQ(Hex(P.At(159, 2)), "FF0000") << "a pixel past the window's edge is left alone";
    EXPECT_EQ(Hex(P.At(10, 4)), "0000FF");
    EXPECT_EQ(Hex(P.At(11, 3)), "BF0040");
    EXPECT_EQ(Hex(P.At(11, 4)), "4000BF");
    EXPECT_EQ(Hex(P.At(14, 3)), "0000FF") << "the end point is drawn";
    C->EndPaint();
}
