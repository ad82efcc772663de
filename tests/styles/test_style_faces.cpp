// The static button faces (chrome, ellipse, hover-only, mint and the flat
// pill) call by call on a recording canvas, one table per family.
#include "zvl_styletest.h"

#include <tuple>
#include <vector>

// Checks the static button faces against calls written out by hand. A case names the look, the
// button flags, the rectangle and the kind of widget; Run selects the look and hands Check both
// its PaintButton call and the case's Expect function, which makes the expected calls on a canvas
// of its own. Small helpers hold the call groups that the faces share, so a change to one of them
// changes what many cases expect. Order counts as much as values, since later calls cover earlier
// ones.
ZVL_NO_DISPLAY();

using namespace stest;

namespace {

// Two different greys: Grey serves the ring inside the black edge, the cut corners and the pill's
// outline; Mid serves the ring on widgets other than a plain button and part of the lower right
// corner.
constexpr TzvlColor Black = 0xFF000000, White = 0xFFFFFFFF, Grey = 0xFFA9A9A9, Mid = 0xFF808080;
constexpr TzvlColor Yellow = 0xFFFFFF00, Green = 0xFF00FF00;

// Window picks the widget the face is painted on, which changes the ellipse and pill faces. What
// is used only in the failure message.
struct TFaceCase {
    const char* What;
    const char* Style;
    TzvlButtonLook Look;
    std::int32_t X, Y, W, H;
    TWindowKind Window;
    TExpect Expect;
};

// Each face in the tables starts with this, after the default ring where there is one.
void Background(TzvlCanvasBase& E, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    E.SetDrawColor(clWindowBackground);
    E.FillRect(X, Y, W, H);
}
void Frame(TzvlCanvasBase& E, TzvlColor C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    E.SetDrawColor(C);
    E.FrameRect(X, Y, W, H);
}
// Sets the pen before the colour. The default ring sets them the other way round, so its cases
// write their calls out instead of using this helper.
void Black1(TzvlCanvasBase& E, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    E.SetPen(1, lsSolid);
    Frame(E, Black, X, Y, W, H);
}
// The faces made of two halves call this twice with A and B swapped, which puts the same colour on
// both outer edges and the other in the middle.
void Grad(TzvlCanvasBase& E, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, TzvlColor A, TzvlColor B,
          TzvlGradientAxis Axis = gaVertical)
{
    E.FillGradient(MakeRect(X, Y, W, H), A, B, Axis);
}

// The corners of a 40 x 20 ellipse face on a plain button, line by line.
void Corners40x20(TzvlCanvasBase& E)
{
    // Six diagonals cut each corner, at distances 1 to 6: at the top left (0, 5) to (5, 0) is
    // still background and (0, 6) to (6, 0) is the grey edge. The lower right is no mirror image:
    // its sixth line is Mid and comes first, the two outermost are Mid too, and four of its lines
    // start on the bottom edge. Keep the order and the end points, as both belong to the expected
    // calls.
    const std::vector<std::tuple<TzvlColor, std::vector<std::array<int, 4>>>> Groups = {
        {clWindowBackground, {{0, 1, 1, 0}, {0, 2, 2, 0}, {0, 3, 3, 0}, {0, 4, 4, 0}, {0, 5, 5, 0}}},
        {Grey, {{0, 6, 6, 0}}},
        {clWindowBackground, {{40, 1, 39, 0}, {40, 2, 38, 0}, {40, 3, 37, 0}, {40, 4, 36, 0}, {40, 5, 35, 0}}},
        {Grey, {{40, 6, 34, 0}}},
        {clWindowBackground, {{0, 19, 1, 20}, {0, 18, 2, 20}, {0, 17, 3, 20}, {0, 16, 4, 20}, {0, 15, 5, 20}}},
        {Grey, {{0, 14, 6, 20}}},
        {Mid, {{40, 14, 34, 20}}},
        {clWindowBackground, {{40, 15, 35, 20}, {36, 20, 40, 16}, {37, 20, 40, 17}}},
        {Mid, {{38, 20, 40, 18}, {39, 20, 40, 19}}},
    };
    for (const auto& [Color, Lines] : Groups) {
        // The colour is set once for a group, not for each line; lines that follow each other in
        // one colour therefore belong in one group.
        E.SetDrawColor(Color);
        for (const auto& L : Lines) E.Line(L[0], L[1], L[2], L[3]);
    }
}

class Faces : public StyleTest {
protected:
    // The look is selected anew for each case, and the message joins its name with What so that a
    // failure can be found in a long table.
    void Run(const std::vector<TFaceCase>& Cases)
    {
        for (const TFaceCase& K : Cases) {
            TzvlStyle* S = Use(K.Style);
            Check(K.Window, [&](TzvlCanvasBase& C) { S->PaintButton(&C, K.X, K.Y, K.W, K.H, K.Look); }, K.Expect,
                  std::string(K.Style) + ": " + K.What);
        }
    }
};

} // namespace

// A full chrome face is the background, a black edge, two mirrored gradients of half the height, a
// grey ring one pixel in and, when hot or pressed, a coloured ring two pixels in.
TEST_F(Faces, Chrome)
{
    Run({
        {"idle, even height: the bottom half covers the black row", "Chrome gray", {}, 0, 0, 75, 24, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 75, 24);
             Black1(E, 0, 0, 75, 24);
             Grad(E, 0, 0, 75, 12, 0xFF808080, White);
             Grad(E, 0, 12, 75, 12, White, 0xFF808080);
             Frame(E, Grey, 1, 1, 73, 22);
         }},
        {"idle, odd height: the last row keeps the black frame", "Chrome gray", {}, 0, 0, 75, 25, wkLabel,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 75, 25);
             Black1(E, 0, 0, 75, 25);
             // 25 / 2 gives 12, so the halves fill rows 0 to 23 and leave row 24 alone.
             Grad(E, 0, 0, 75, 12, 0xFF808080, White);
             Grad(E, 0, 12, 75, 12, White, 0xFF808080);
             Frame(E, Grey, 1, 1, 73, 23);
         }},
        {"hot, offset: halves of the rectangle received, yellow ring", "Chrome silver", {blHot}, 5, 3, 60, 20,
         wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 5, 3, 60, 20);
             Black1(E, 5, 3, 60, 20);
             // The halves count from the rectangle's own corner: 20 / 2 = 10, so the second starts
             // at 3 + 10 = 13. The rings shrink by 2 and 4, to 58 and 56 wide.
             Grad(E, 5, 3, 60, 10, clHilite1, White);
             Grad(E, 5, 13, 60, 10, White, clHilite1);
             Frame(E, Grey, 6, 4, 58, 18);
             Frame(E, Yellow, 7, 5, 56, 16);
         }},
        {"pressed wins over hot: green ring", "Chrome blue", {blPressed, blHot}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 40, 10, 0xFF0000FF, White);
             Grad(E, 0, 10, 40, 10, White, 0xFF0000FF);
             Frame(E, Grey, 1, 1, 38, 18);
             Frame(E, Green, 2, 2, 36, 16);
         }},
        {"idle middle of the flat-menu look", "Chrome silver flat menu", {blFocused, blGrey, blEmbedded}, 0, 0, 40,
         20, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             // The focused, grey and embedded flags add no call. This look differs by its middle
             // colour, which stands where the other chrome looks have white.
             Grad(E, 0, 0, 40, 10, 0xFFC0C0C0, 0x00E6E6E6);
             Grad(E, 0, 10, 40, 10, 0x00E6E6E6, 0xFFC0C0C0);
             Frame(E, Grey, 1, 1, 38, 18);
         }},
        {"idle edge from the palette", "Chrome system", {}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             // The edge is passed as a named colour, not as a fixed value.
             Grad(E, 0, 0, 40, 10, clWindowBackground, White);
             Grad(E, 0, 10, 40, 10, White, clWindowBackground);
             Frame(E, Grey, 1, 1, 38, 18);
         }},
        {"flat and idle: only the background", "Chrome red", {blFlat}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) { Background(E, 0, 0, 40, 20); }},
        {"flat and pressed: the whole face", "Chrome red", {blFlat, blPressed}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             // The flat flag holds back the face only while the button is idle; once pressed, the
             // calls are those of a button without it.
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 40, 10, 0xFFFF0000, White);
             Grad(E, 0, 10, 40, 10, White, 0xFFFF0000);
             Frame(E, Grey, 1, 1, 38, 18);
             Frame(E, Green, 2, 2, 36, 16);
         }},
        {"default: a grey ring, the face one pixel smaller inside", "Chrome gray", {blDefault}, 0, 0, 75, 24,
         wkButton,
         [](TzvlCanvasBase& E) {
             E.SetDrawColor(0x007B7B7B);
             E.SetPen(1, lsSolid);
             E.FrameRect(0, 0, 75, 24);
             // The face works from the smaller rectangle, 73 x 22 at (1, 1): its halves are 22 / 2
             // = 11 high and the second starts at 1 + 11 = 12.
             Background(E, 1, 1, 73, 22);
             Black1(E, 1, 1, 73, 22);
             Grad(E, 1, 1, 73, 11, 0xFF808080, White);
             Grad(E, 1, 12, 73, 11, White, 0xFF808080);
             Frame(E, Grey, 2, 2, 71, 20);
         }},
    });
}

// The face starts as a chrome one and ends with one more ring. That ring lies at the edge on an
// idle plain button, one pixel further in when hot, and one further again on any other widget: 0
// and 1 for the plain button, 1 and 2 for the others. Only the plain button gets its corners cut,
// before that ring.
TEST_F(Faces, Ellipse)
{
    Run({
        {"hot on a plain button: corners cut, background ring inside the edge", "Ellipse red", {blHot}, 0, 0, 40, 20,
         wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 40, 10, 0xFFFFC0CB, White);
             Grad(E, 0, 10, 40, 10, White, 0xFFFFC0CB);
             Frame(E, Grey, 1, 1, 38, 18);
             Frame(E, Yellow, 2, 2, 36, 16);
             Corners40x20(E);
             // Lies exactly on the grey ring drawn earlier and so replaces it; the yellow ring
             // inside stays.
             Frame(E, clWindowBackground, 1, 1, 38, 18);
         }},
        {"hot on another widget: a grey ring over the yellow one", "Ellipse red", {blHot}, 0, 0, 40, 20, wkLabel,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 40, 10, 0xFFFFC0CB, White);
             Grad(E, 0, 10, 40, 10, White, 0xFFFFC0CB);
             Frame(E, Grey, 1, 1, 38, 18);
             Frame(E, Yellow, 2, 2, 36, 16);
             // Same rectangle as the yellow ring, so no yellow remains to be seen, yet both calls
             // are expected.
             Frame(E, Mid, 2, 2, 36, 16);
         }},
        {"idle on a class derived from the button: rectangular", "Ellipse blue", {}, 0, 0, 40, 20, wkMyButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 40, 10, 0xFFADD8E6, White);
             Grad(E, 0, 10, 40, 10, White, 0xFFADD8E6);
             Frame(E, Grey, 1, 1, 38, 18);
             // A derived class counts as another widget, so the ring is Mid and not the background
             // colour.
             Frame(E, Mid, 1, 1, 38, 18);
         }},
        {"idle on a plain button: the ring is the outer edge", "Ellipse system", {}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Black1(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 40, 10, clWindowBackground, White);
             Grad(E, 0, 10, 40, 10, White, clWindowBackground);
             Frame(E, Grey, 1, 1, 38, 18);
             Corners40x20(E);
             Frame(E, clWindowBackground, 0, 0, 40, 20);
         }},
    });
}

// The default flag does nothing in these looks: with it the face still fills the full 30 x 16 in
// halves of 8, where a chrome face would shrink by a pixel on each side.
TEST_F(Faces, HoverOnly)
{
    Run({
        {"default and idle: background only, no ring", "Hoover Silver Flat", {blDefault}, 0, 0, 30, 16, wkButton,
         [](TzvlCanvasBase& E) { Background(E, 0, 0, 30, 16); }},
        {"hot", "Hoover System Flat", {blHot}, 0, 0, 30, 16, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 30, 16);
             Black1(E, 0, 0, 30, 16);
             Grad(E, 0, 0, 30, 8, clHilite1, White);
             Grad(E, 0, 8, 30, 8, White, clHilite1);
             Frame(E, Grey, 1, 1, 28, 14);
             Frame(E, Yellow, 2, 2, 26, 12);
         }},
        {"pressed and default", "Hoover Silver Flat", {blPressed, blDefault}, 0, 0, 30, 16, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 30, 16);
             Black1(E, 0, 0, 30, 16);
             Grad(E, 0, 0, 30, 8, clHilite1, White);
             Grad(E, 0, 8, 30, 8, White, clHilite1);
             Frame(E, Grey, 1, 1, 28, 14);
             Frame(E, Green, 2, 2, 26, 12);
         }},
    });
}

TEST_F(Faces, Mint)
{
    // Shared by three cases, which shows that neither the hot flag nor the kind of widget changes
    // this face.
    const TExpect Idle = [](TzvlCanvasBase& E) {
        Background(E, 0, 0, 40, 20);
        E.SetPen(1, lsSolid);
        Frame(E, 0x00A6A6A6, 0, 0, 40, 20);
        // Starts one pixel in and is two smaller each way, so the outer frame stays visible,
        // unlike the black edge under the chrome gradients.
        Grad(E, 1, 1, 38, 18, 0x00FAFAFA, 0x00E2E2E2);
        E.SetDrawColor(0x00CCCCCC);
        // The shade lines lie on the gradient's last column and row, 1 + 38 - 1 = 38 and 1 + 18 -
        // 1 = 18, so they must come after it. Pressed faces do not have them.
        E.Line(38, 1, 38, 18);
        E.Line(38, 18, 1, 18);
    };
    Run({
        {"pressed: one gradient and nothing more", "Mint 1", {blPressed}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             E.SetPen(1, lsSolid);
             Frame(E, 0x00A6A6A6, 0, 0, 40, 20);
             Grad(E, 1, 1, 38, 18, 0x00CCCCCC, 0x00E4E4E4);
         }},
        {"idle", "Mint 2", {}, 0, 0, 40, 20, wkButton, Idle},
        {"hot draws as idle", "Mint 2", {blHot}, 0, 0, 40, 20, wkButton, Idle},
        {"the same face in a desktop-colour look", "System Colors Style1", {blHot}, 0, 0, 40, 20, wkLabel, Idle},
        {"green variant, pressed", "Mint 3", {blPressed}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             E.SetPen(1, lsSolid);
             Frame(E, 0x00A6A6A6, 0, 0, 40, 20);
             // Pressed, the green variant changes the first colour of the gradient; idle, it
             // changes the last one instead.
             Grad(E, 1, 1, 38, 18, 0xFF00FF00, 0x00E4E4E4);
         }},
        {"green variant, idle", "Mint 3", {}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             E.SetPen(1, lsSolid);
             Frame(E, 0x00A6A6A6, 0, 0, 40, 20);
             Grad(E, 1, 1, 38, 18, 0x00FAFAFA, 0xFF8FBC8F);
             E.SetDrawColor(0x00CCCCCC);
             E.Line(38, 1, 38, 18);
             E.Line(38, 18, 1, 18);
         }},
    });
}

TEST_F(Faces, FlatPill)
{
    // The pill's edge for a 40 x 20 face, whose arcs are 20 wide with centres at 10 and 30. The
    // hot case captures it by reference, which holds because Run is done with the cases before
    // this function ends.
    const auto Outline40x20 = [](TzvlCanvasBase& E) {
        E.SetDrawColor(clWindowBackground);
        // One pixel further out each time, 20 / 2 + 1 = 11 times, to clear the corners that the
        // gradients filled. The grey outline has to follow.
        for (int I = 1; I <= 11; ++I) {
            E.Arc(-I, 0, 20, 20, 90, 180);
            E.Arc(20 + I, 0, 20, 20, 270, 180);
        }
        E.SetDrawColor(Grey);
        E.Arc(0, 0, 20, 20, 90, 180);
        E.Arc(20, 0, 20, 20, 270, 180);
        E.Line(10, 0, 30, 0);
        E.Line(10, 19, 30, 19);
    };
    Run({
        {"idle: background only", "Round Silver Flat horz", {}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) { Background(E, 0, 0, 40, 20); }},
        {"hot on a plain button: left and right halves, then the pill", "Round Silver Flat horz", {blHot}, 0, 0, 40,
         20, wkButton,
         [&](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 20, 20, 0xFFC0C0C0, 0xFFFFFFE0, gaHorizontal);
             // The static pill meets in the middle, 40 / 2 = 20, with the light colour on both
             // sides of the join.
             Grad(E, 20, 0, 20, 20, 0xFFFFFFE0, 0xFFC0C0C0, gaHorizontal);
             Outline40x20(E);
         }},
        {"pressed on another widget: a grey rectangle inside", "Round Silver Flat horz", {blPressed}, 0, 0, 40, 20,
         wkLabel,
         [](TzvlCanvasBase& E) {
             Background(E, 0, 0, 40, 20);
             Grad(E, 0, 0, 20, 20, 0xFFC0C0C0, 0xFF90EE90, gaHorizontal);
             Grad(E, 20, 0, 20, 20, 0xFF90EE90, 0xFFC0C0C0, gaHorizontal);
             // Only a plain button gets the round outline, so the gradients keep their square
             // corners here.
             Frame(E, Mid, 1, 1, 38, 18);
         }},
        {"default: the ring, then the face inside", "Round Silver Flat horz", {blDefault}, 0, 0, 40, 20, wkButton,
         [](TzvlCanvasBase& E) {
             E.SetDrawColor(0x007B7B7B);
             E.SetPen(1, lsSolid);
             E.FrameRect(0, 0, 40, 20);
             // The button is idle, so no gradient follows, but the background already covers just
             // the 38 x 18 inside the ring.
             Background(E, 1, 1, 38, 18);
         }},
    });
}
