// Sunken frames, focus frames, menu bars, menu rows and the drop-down field
// of the extended looks, call by call on a recording canvas.
#include "zvl_styletest.h"

#include <vector>

ZVL_NO_DISPLAY();

using namespace stest;

namespace {

// The recorder writes colours with all eight hex digits, so the FF in the top byte counts:
// 0xFFA9A9A9 and 0x00A9A9A9 are different log entries.
constexpr TzvlColor Black = 0xFF000000, White = 0xFFFFFFFF, Grey = 0xFFA9A9A9, Green = 0xFF00FF00;

// One comparison: Draw runs on a recorder for a widget of the Window kind, Expect on a second
// recorder for the same kind, and the two logs must be equal.
struct TCase {
    const char* What;
    const char* Style;
    TWindowKind Window;
    // The style comes in as an argument instead of being captured, so one lambda can serve several
    // looks in the same table.
    std::function<void(TzvlStyle* S, TzvlCanvasBase& C)> Draw;
    TExpect Expect;
};

class Frames : public StyleTest {
protected:
    // Selects the look again for each case before anything is drawn. A mismatch is reported
    // without stopping the loop, so one run shows every failing case.
    void Run(const std::vector<TCase>& Cases)
    {
        for (const TCase& K : Cases) {
            TzvlStyle* S = Use(K.Style);
            Check(K.Window, [&](TzvlCanvasBase& C) { K.Draw(S, C); }, K.Expect, std::string(K.Style) + ": " + K.What);
        }
    }
};

// Runs from C to white down the upper half and back to C down the lower. Both heights are Height /
// 2 rounded down: 24 gives 12 and 12, while 21 would give 10 and 10 and leave the last row out.
void Halves(TzvlCanvasBase& E, TzvlRect R, TzvlColor C)
{
    E.FillGradient(MakeRect(R.Left, R.Top, R.Width, R.Height / 2), C, White, gaVertical);
    E.FillGradient(MakeRect(R.Left, R.Top + R.Height / 2, R.Width, R.Height / 2), White, C, gaVertical);
}

// L and R are the first and last column and B the last row. Lines are given an end one past R, so
// 0, 199, 23 draws from 0 to 200 on rows 22 and 23.
void BarLines(TzvlCanvasBase& E, std::int32_t L, std::int32_t R, std::int32_t B)
{
    E.SetDrawColor(clShadow1);
    E.Line(L, B - 1, R + 1, B - 1);
    E.SetDrawColor(White);
    E.Line(L, B, R + 1, B);
}

// Covers columns 2 to 101 and rows 10 to 29. With an origin other than zero, a look that ignored
// the row's position would log different numbers.
const TzvlRect RowRect = MakeRect(2, 10, 100, 20);

// The menu's own colours for a row, as the popup menu sets them first.
void Row(TzvlStyle* S, TzvlCanvasBase& C, TzvlMenuRowState State)
{
    // These two settings reach the log before the look draws anything, so each expectation that
    // uses Row has to begin with RowStart.
    C.SetDrawColor(clSelection);
    C.SetFontColor(clSelectionText);
    S->PaintMenuRow(&C, RowRect, State);
}
void RowStart(TzvlCanvasBase& E)
{
    E.SetDrawColor(clSelection);
    E.SetFontColor(clSelectionText);
}
// The second fill is deliberate here: the logs compare calls, not pixels, so a single fill would
// fail although it looks the same.
void WhiteRow(TzvlCanvasBase& E)
{
    E.SetDrawColor(White);
    E.FillRect(RowRect);
    E.FillRect(RowRect);
}
// The green ring lies one pixel inside the outer one: 2, 10, 100, 20 becomes 3, 11, 98, 18. The
// font colour comes between the draw colour and the first ring, and that order is part of what is
// compared.
void RowFrames(TzvlCanvasBase& E, TzvlColor Outer, TzvlColor Font)
{
    E.SetDrawColor(Outer);
    E.SetFontColor(Font);
    E.FrameRect(2, 10, 100, 20);
    E.SetDrawColor(Green);
    E.FrameRect(3, 11, 98, 18);
}

} // namespace

TEST_F(Frames, SunkenFrame)
{
    const auto Sunken = [](TzvlStyle* S, TzvlCanvasBase& C) { S->PaintSunkenFrame(&C, 3, 4, 50, 20); };
    // The ring's colour is set before the window fill and not again after it, so an expectation
    // that moved the colour next to the frame would log another order.
    const TExpect Plain = [](TzvlCanvasBase& E) {
        E.SetDrawColor(clShadow1);
        E.FillWindow(clWindowBackground);
        E.FrameRect(3, 4, 50, 20);
    };
    Run({
        {"value bar: three rings, nothing filled", "Anim Round Silver horz", wkValueBar, Sunken,
         [](TzvlCanvasBase& E) {
             E.SetDrawColor(Black);
             // Each ring moves in by one pixel and loses two in width and height: 50 by 20, then
             // 48 by 18, then 46 by 16.
             E.FrameRect(3, 4, 50, 20);
             E.SetDrawColor(0xFF00FF00);
             E.FrameRect(4, 5, 48, 18);
             E.SetDrawColor(White);
             E.FrameRect(5, 6, 46, 16);
         }},
        {"another widget: the whole window cleared, one ring", "Anim Round Silver horz", wkLabel, Sunken, Plain},
        {"plain for the value bar too", "Ellipse yellow", wkValueBar, Sunken, Plain},
        {"two-tone", "Chrome silver flat menu", wkValueBar, Sunken,
         [](TzvlCanvasBase& E) {
             E.SetDrawColor(Grey);
             E.FrameRect(3, 4, 50, 20);
             E.SetDrawColor(White);
             E.FrameRect(4, 5, 48, 18);
         }},
    });
    // The reported widths are asked for without a canvas or a widget. They are 2 on each side, the
    // same as the two rings that the flat menu look draws above.
    for (const char* Name : {"Anim Chrome Silver vert", "Chrome silver flat menu", "System Colors"})
        EXPECT_EQ(Use(Name)->SunkenFrameWidths(), (TRect{2, 2, 2, 2})) << Name;
}

TEST_F(Frames, FocusFrame)
{
    // The caller's colour and pen, which the pill puts back.
    const auto Focus = [](TzvlStyle* S, TzvlCanvasBase& C) {
        // Neither value is used by the looks' own focus drawing, so a look that puts them back
        // shows it as a second color and pen entry at the end of the log.
        C.SetDrawColor(0xFF123456);
        C.SetPen(3, lsDash);
        S->PaintFocusFrame(&C, MakeRect(7, 9, 94, 18));
    };
    const auto Start = [](TzvlCanvasBase& E) {
        E.SetDrawColor(0xFF123456);
        E.SetPen(3, lsDash);
    };
    Run({
        {"pill on a plain button, from the canvas origin", "Anim Round Silver horz", wkButton, Focus,
         [&](TzvlCanvasBase& E) {
             Start(E);
             E.SetDrawColor(Black);
             E.SetPen(1, lsDot);
             // The rectangle passed in starts at 7, 9, but the pill starts at 3, 3 and takes only
             // the size from it. The width of 94 splits into two arcs of 47, the second starting
             // at 3 + 47 = 50.
             E.Arc(3, 3, 47, 18, 90, 180);
             E.Arc(50, 3, 47, 18, 270, 180);
             E.Line(20, 3, 82, 3);
             // The lower line is on row 20, the last of 18 rows starting at 3. Its ends differ
             // from those of the upper line, so the two can't be swapped or shared.
             E.Line(15, 20, 85, 20);
             E.SetDrawColor(0xFF123456);
             E.SetPen(3, lsDash);
         }},
        {"pill look on another widget: a dotted rectangle", "Round Silver Flat horz", wkMyButton, Focus,
         [&](TzvlCanvasBase& E) {
             Start(E);
             E.SetDrawColor(Black);
             E.SetPen(1, lsDot);
             // Here too the position is dropped: the frame starts at 2, 2 and is four pixels
             // smaller each way, 94 by 18 becoming 90 by 14.
             E.FrameRect(2, 2, 90, 14);
             E.SetDrawColor(0xFF123456);
             E.SetPen(3, lsDash);
         }},
        {"green, left so", "Chrome gray", wkButton, Focus,
         [&](TzvlCanvasBase& E) {
             Start(E);
             // The pen comes before the colour here, the reverse of the pill, and nothing is put
             // back, so the canvas is left green with a solid pen.
             E.SetPen(1, lsSolid);
             E.SetDrawColor(Green);
             E.FrameRect(7, 9, 94, 18);
         }},
    });
}

TEST_F(Frames, MenuBar)
{
    // The last argument is the caller's background. It turns up only in the inherited case below;
    // the washes and halves must not let it into their logs.
    const auto Bar = [](TzvlStyle* S, TzvlCanvasBase& C) { S->PaintMenuBar(&C, MakeRect(0, 0, 200, 24), 0xFF112233); };
    const auto Wash = [](TzvlColor A, TzvlColor B) {
        // Copies A and B, because they are parameters of the outer lambda and are gone by the time
        // Run calls the inner one.
        return [=](TzvlCanvasBase& E) {
            E.FillGradient(MakeRect(0, 0, 200, 24), A, B, gaVertical);
            BarLines(E, 0, 199, 23);
        };
    };
    const auto ChromeHalves = [](TzvlColor C) {
        return [=](TzvlCanvasBase& E) {
            Halves(E, MakeRect(0, 0, 200, 24), C);
            BarLines(E, 0, 199, 23);
        };
    };
    Run({
        {"silver wash", "Anim Round Silver Flat horz", wkLabel, Bar, Wash(0xFFD3D3D3, clWindowBackground)},
        {"beige wash", "Anim Ellipse Silver vert", wkLabel, Bar, Wash(0x00F0ECE3, 0x00BEB8A4)},
        {"beige wash in a desktop-colour look", "System Colors Style1", wkLabel, Bar, Wash(0x00F0ECE3, 0x00BEB8A4)},
        {"mint wash", "Mint 3", wkLabel, Bar, Wash(clGridHeader, clHilite1)},
        {"mint plain fill", "Mint 2", wkLabel, Bar, Wash(clGridHeader, clGridHeader)},
        {"chrome halves", "Anim Chrome Silver horz", wkLabel, Bar, ChromeHalves(0xFFC0C0C0)},
        {"chrome halves, red", "Chrome red", wkLabel, Bar, ChromeHalves(0xFFFF6347)},
        {"inherited: the caller's background over the window", "Chrome silver flat menu", wkLabel, Bar,
         [](TzvlCanvasBase& E) {
             // FillWindow takes no rectangle, so this covers the canvas's window and not just the
             // bar's 200 by 24.
             E.FillWindow(0xFF112233);
             BarLines(E, 0, 199, 23);
         }},
    });
}

TEST_F(Frames, MenuRow)
{
    const auto Plain = [](TzvlStyle* S, TzvlCanvasBase& C) { Row(S, C, {mrsEnabled}); };
    const auto Selected = [](TzvlStyle* S, TzvlCanvasBase& C) { Row(S, C, {mrsEnabled, mrsSelected}); };
    // Selected but not enabled, and a divider: this shows that the divider flag wins over the
    // selection in the look that is given it.
    const auto Divider = [](TzvlStyle* S, TzvlCanvasBase& C) { Row(S, C, {mrsSelected, mrsDivider}); };
    Run({
        {"halves, selected", "Ellipse gray", wkLabel, Selected,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             WhiteRow(E);
             // The row's 20 pixels split into rows 10 to 19 and 20 to 29. The white fills come
             // first although the gradients then cover them.
             Halves(E, RowRect, 0xFF808080);
             RowFrames(E, Grey, Black);
         }},
        {"halves, not selected: white", "Chrome silver flat menu", wkLabel, Plain,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             // Nothing follows the white fills, so the font colour stays the one that the caller
             // set.
             WhiteRow(E);
         }},
        {"halves, a selected divider stays white", "Chrome green", wkLabel, Divider,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             WhiteRow(E);
         }},
        {"halves with the colours swapped", "Chrome blue", wkLabel, Selected,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             WhiteRow(E);
             Halves(E, RowRect, 0xFFADD8E6);
             // The outer ring and the text trade colours compared with the grey look above: black
             // ring, grey text.
             RowFrames(E, Black, Grey);
         }},
        {"mint 1: white text", "Mint 1", wkLabel, Selected,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             WhiteRow(E);
             E.FillGradient(RowRect, 0xFF8FBC8F, 0xFF6B8E23, gaVertical);
             // The font colour is set before the draw colour here, so RowFrames, which sets them
             // the other way round, can't be used for this look.
             E.SetFontColor(White);
             E.SetDrawColor(Grey);
             E.FrameRect(2, 10, 100, 20);
             E.SetDrawColor(Green);
             E.FrameRect(3, 11, 98, 18);
         }},
        {"mint 2: the menu's own background, then a solid fill", "Mint 2", wkLabel, Selected,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             // No colour is set by the look first, so the fill uses the clSelection that Row left
             // on the canvas.
             E.FillRect(RowRect);
             // Both ends have the same colour: a solid area, but still drawn through the gradient
             // call, which a plain FillRect would not match.
             E.FillGradient(RowRect, 0xFF8FBC8F, 0xFF8FBC8F, gaVertical);
         }},
        {"mint 3, not selected", "Mint 3", wkLabel, Plain,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             E.FillRect(RowRect);
         }},
        {"mint 3, selected", "Mint 3", wkLabel, Selected,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             E.FillRect(RowRect);
             E.FillGradient(RowRect, 0xFF8FBC8F, 0xFF6B8E23, gaVertical);
         }},
        {"inherited", "Chrome system", wkLabel, Selected,
         [](TzvlCanvasBase& E) {
             RowStart(E);
             E.FillRect(RowRect);
         }},
    });
}

TEST_F(Frames, SilverDropDownField)
{
    // The button takes the last 20 columns of the field: 78 + 20 and 2 + 96 both end at 98.
    const TzvlRect Field = MakeRect(2, 2, 96, 20), Button = MakeRect(78, 2, 20, 20);
    const auto Field_ = [=](bool Pressed, bool Enabled) {
        return [=](TzvlStyle* S, TzvlCanvasBase& C) {
            // Enabled also decides the fifth argument, inverted, so the case with false changes
            // two flags at once and still has to match Up.
            S->PaintDropDownField(&C, Field, Enabled, true, !Enabled, 0xFFFFFFFF, Button, Pressed);
        };
    };
    const auto Start = [=](TzvlCanvasBase& E) {
        E.FillWindow(0xFFFFFFFF);
        E.FillGradient(Button, White, 0xFFC0C0C0, gaVertical);
        E.SetDrawColor(Grey);
    };
    const TExpect Up = [=](TzvlCanvasBase& E) {
        Start(E);
        // The arrow is placed from the button at 78, 2: five pixels in gives 83 and 93 at row 7,
        // and the tip is at 78 + 10 = 88, row 2 + 15 = 17.
        E.PaintTriangle(83, 7, 93, 7, 88, 17);
        E.SetDrawColor(Black);
        E.Line(83, 7, 93, 7);
        E.Line(93, 7, 88, 17);
        E.Line(83, 7, 88, 17);
    };
    Run({
        {"not pressed: outlined arrow", "Anim Round Silver horz", wkLabel, Field_(false, true), Up},
        {"disabled and read-only look the same", "Round Silver Flat horz", wkLabel, Field_(false, false), Up},
        {"pressed: the arrow a pixel lower and to the right, no outline", "Anim Round Silver Flat horz", wkLabel,
         Field_(true, true),
         [=](TzvlCanvasBase& E) {
             Start(E);
             // Each coordinate of the raised arrow plus one, as 83, 7 becomes 84, 8.
             E.PaintTriangle(84, 8, 94, 8, 89, 18);
             // Black is still selected although no outline follows; the setting is logged, so
             // leaving it out would fail.
             E.SetDrawColor(Black);
         }},
    });
}

TEST_F(Frames, DropDownSelectionTextIsBlackUntilTheNextPaintPass)
{
    TzvlStyle* S = Use("Anim Round Silver horz");
    // Has to come after Use, since selecting an extended look resets the palette and would wipe
    // this value.
    AssignNamedColor(clSelectionText, 0xFFEEDDCC);
    TRecCanvas Combo(Label), List(ValueBar);
    Combo.BeginPaint();
    S->PaintDropDownField(&Combo, MakeRect(0, 0, 60, 20), true, true, false, White, MakeRect(40, 0, 20, 20), false);
    // A second field in the same pass must not save the black that the first one put in the entry.
    // If it did, the restore would bring back black instead of 0xFFEEDDCC.
    S->PaintDropDownField(&Combo, MakeRect(0, 0, 60, 20), true, true, false, White, MakeRect(40, 0, 20, 20), true);
    EXPECT_EQ(ResolveColor(clSelectionText), Black) << "the combo's own text follows in the same pass";
    Combo.EndPaint();
    // The pass that triggers the restore belongs to another canvas on another widget, so the saved
    // value can't be tied to the combo's canvas.
    List.BeginPaint();
    EXPECT_EQ(ResolveColor(clSelectionText), 0xFFEEDDCCu) << "every later pass sees the value from before";
    List.EndPaint();

    // The inherited field neither changes nor restores the entry.
    S = Use("Chrome silver");
    // A value different from the one above, so a leftover restore from the first half would show
    // up in the last check.
    AssignNamedColor(clSelectionText, 0xFF010203);
    S->PaintDropDownField(&Combo, MakeRect(0, 0, 60, 20), true, true, false, White, MakeRect(40, 0, 20, 20), false);
    List.BeginPaint();
    List.EndPaint();
    EXPECT_EQ(ResolveColor(clSelectionText), 0xFF010203u);
}
