// zvl_example_styles: a window that paints one of each drawing the current
// style offers (button faces, frames, bevels, focus frame, arrows, captions,
// check marks, edit and combo fields, a menu bar and a popup menu's rows,
// wrapped text), so a person can look at a style. The style is the one the
// program was started with: -style Motif, -style "Plastic Dark" ...
#pragma once

#include "zvl_image.h"
#include "zvl_main.h"
#include "zvl_main_canvas.h"
#include "zvl_messages.h"
#include "zvl_style.h"
#include "zvl_stylemanager.h"

#include <string>

namespace example {

// Dispatch sends a paint message to Paint, which fetches the current style and the window's
// canvas, opens a paint pass and runs five static painters down the window at fixed offsets. The
// painters share no fields, but the canvas carries its colours, font and clip from one call to the
// next, so each sets the colours it relies on and puts back a font or clip it changed. A close
// message ends the application, and other messages go to the base class.
class TStyleDemoWindow : public TzvlWindow {
    using Base = TzvlWindow;

public:
    using TzvlWindow::TzvlWindow;

    // The style's name is read when the native window is set up, so the title does not follow a
    // style chosen later.
    void InitNativeWindow() override
    {
        SetNativeTitle("Zorvel styles \xE2\x80\x93 " + GetStyleManager()->CurrentStyleName());
    }

    void Dispatch(TzvlMessage& Msg) override
    {
        switch (Msg.Code) {
        case ZVL_MSG_PAINT: Paint(); break;
        case ZVL_MSG_CLOSE: zvlApplication()->Terminate(); break;
        default:            Base::Dispatch(Msg);
        }
    }

private:
    // Ties EndPaint to the end of the scope, so that it also runs when a painter throws. Paint
    // makes the pass only after its null check, so the early return leaves no BeginPaint without
    // its EndPaint.
    struct TPass {
        explicit TPass(TzvlCanvas* C) : Canvas(C) { Canvas->BeginPaint(); }
        ~TPass() { Canvas->EndPaint(); }
        TzvlCanvas* Canvas;
    };

    void Paint()
    {
        TzvlStyle* S = CurrentStyle();
        auto* C = static_cast<TzvlCanvas*>(GetCanvas());
        if (!S || !C) return;
        const TPass Pass(C);
        C->FillWindow(clWindowBackground);
        PaintButtons(C, S, 10);
        PaintFrames(C, S, 60);
        PaintSmallParts(C, S, 120);
        PaintMenus(C, S, 160);
        PaintTexts(C, 300);
    }

    static void Heading(TzvlCanvas* C, std::int32_t Y, const std::string& Text)
    {
        C->SetFontColor(clText1);
        C->PaintText(10, Y, Text, {}, 0);
    }

    static void PaintButtons(TzvlCanvas* C, TzvlStyle* S, std::int32_t Y)
    {
        Heading(C, Y, "Button faces");
        const struct {
            const char* Caption;
            TzvlButtonLook Look;
        } Faces[] = {{"Up", {}},        {"Down", {blPressed}}, {"Default", {blDefault}},
                     {"Flat", {blFlat}}, {"Hot", {blHot}},     {"Embedded", {blEmbedded, blPressed}}};
        std::int32_t X = 10;
        for (const auto& F : Faces) {
            TzvlRect R = MakeRect(X, Y + 18, 80, 26);
            C->PaintButton(R, F.Look);
            // Moved after the face is painted, so only the caption shifts by the style's offset.
            // This applies to Down and Embedded, the two looks with blPressed.
            if (F.Look.Contains(blPressed)) ShiftRect(R, S->PressedOffset().X, S->PressedOffset().Y);
            C->SetFontColor(clText1);
            C->PaintText(R, F.Caption, {txoHCenter, txoVCenter}, 0);
            X += 90;
        }
        // Lies on the first face, Up, and is painted after the loop so that the face does not
        // cover it. It is inset 3 pixels on each side: 80 by 26 becomes 74 by 20.
        C->PaintFocusFrame(MakeRect(10 + 3, Y + 21, 80 - 6, 20));
    }

    static void PaintFrames(TzvlCanvas* C, TzvlStyle* S, std::int32_t Y)
    {
        Heading(C, Y - 4, "Frames, bevels and fields");
        const std::int32_t Top = Y + 14;
        // The field is inset 2 pixels in the sunken frame painted next: 96 by 36 inside 100 by 40.
        // The lower pair below keeps the same margin, 96 by 20 inside 100 by 24.
        S->PaintEditField(C, MakeRect(12, Top + 2, 96, 36), true, false, clBoxColor);
        S->PaintSunkenFrame(C, 10, Top, 100, 40);
        C->PaintBevel(120, Top, 60, 40, true);
        C->PaintBevel(190, Top, 60, 40, false);
        S->PaintEditField(C, MakeRect(262, Top + 2, 96, 20), false, false, clBoxColor);
        S->PaintSunkenFrame(C, 260, Top, 100, 24);
        const TzvlRect Field = MakeRect(370, Top, 120, 24);
        S->PaintDropDownField(C, Field, true, true, false, clBoxColor, MakeRect(Field.RightEdge() - 19, Top + 2, 18, 20),
                              false);
        const TzvlRect Pressed = MakeRect(500, Top, 60, 24);
        S->PaintDropDownField(C, Pressed, true, false, false, clBoxColor,
                              MakeRect(Pressed.RightEdge() - 19, Top + 2, 18, 20), true);
    }

    static void PaintSmallParts(TzvlCanvas* C, TzvlStyle* S, std::int32_t Y)
    {
        const TzvlArrowHeading Headings[] = {ahUp, ahDown, ahLeft, ahRight};
        std::int32_t X = 10;
        for (TzvlArrowHeading H : Headings) {
            S->PaintButton(C, X, Y, 18, 18, {});
            C->SetDrawColor(clText1);
            // The offsets centre the arrow in its button: (18 - 8) / 2 is 5 across and (18 - 6) /
            // 2 is 6 down.
            S->PaintArrow(C, X + 5, Y + 6, 8, 6, H);
            X += 22;
        }
        for (std::int32_t N = 0; N < 4; ++N) S->PaintCheckMark(C, 110 + N * 18, Y + 2, N * S->CheckMarkSize(), 0);
        C->SetFontColor(clText1);
        S->PaintCaption(C, 200, Y + 1, "Enabled caption", true);
        S->PaintCaption(C, 330, Y + 1, "Disabled caption", false);
    }

    static void PaintMenus(TzvlCanvas* C, TzvlStyle* S, std::int32_t Y)
    {
        // The bar paints a whole window of its own: keep it to its strip.
        const TzvlRect Bar = MakeRect(10, Y, 300, 24);
        C->ClipTo(Bar);
        S->PaintMenuBar(C, Bar, clWindowBackground);
        // Lifted before the popup menu, which starts 30 pixels down and so lies wholly below the
        // 24 pixel strip.
        C->ResetClip();
        C->SelectFont(S->MenuTextFont());
        C->SetFontColor(clMenuText);
        S->PaintCaption(C, 18, Y + 4, "File", true);
        S->PaintCaption(C, 60, Y + 4, "Edit", true);

        // The flags alone decide how a row is treated. Print has an empty set, so it counts as
        // disabled and gets the grey font.
        const struct {
            const char* Caption;
            TzvlMenuRowState State;
        } Rows[] = {{"Open", {mrsEnabled}},
                    {"Save", {mrsEnabled, mrsSelected}},
                    {"", {mrsDivider}},
                    {"Word wrap", {mrsEnabled, mrsChecked}},
                    {"Recent files", {mrsEnabled, mrsSubMenu}},
                    {"Print", {}}};
        // Room for six full rows and a 2 pixel margin above and below, 136 in all. The divider is
        // only 5 high, so the rows take 115; one more full row needs a larger factor.
        const TzvlRect Menu = MakeRect(10, Y + 30, 160, 6 * 22 + 4);
        C->SetDrawColor(clWidgetFrame);
        C->FrameRect(Menu);
        std::int32_t RowTop = Menu.Top + 2;
        for (const auto& R : Rows) {
            const bool Divider = R.State.Contains(mrsDivider), Selected = R.State.Contains(mrsSelected);
            const TzvlRect Row = MakeRect(Menu.Left + 2, RowTop, Menu.Width - 4, Divider ? 5 : 22);
            C->SetDrawColor(Selected ? clSelection : clWindowBackground);
            C->SetFontColor(Selected ? clSelectionText : clMenuText);
            S->PaintMenuRow(C, Row, R.State);
            if (Divider) {
                S->PaintMenuDivider(C, Row);
            } else {
                const bool Enabled = R.State.Contains(mrsEnabled);
                if (!Enabled) C->SelectFont(S->MenuGreyFont());
                S->PaintCaption(C, Row.Left + 22, Row.Top + 3, R.Caption, Enabled);
                // Put back for the glyphs and the next row, or the grey font of a disabled row
                // would carry over.
                C->SelectFont(S->MenuTextFont());
                S->PaintMenuGlyphs(C, Row.Left, Row.Top, Row, R.State);
            }
            // Moves on by the row's own height. With the menu at 190 the rows start at 192, 214,
            // 236, 241, 263 and 285, the short step being the divider.
            RowTop += Row.Height;
        }
        // PaintTexts runs next and selects no font itself, so the menu font must not stay
        // selected.
        C->SelectFont(S->NormalFont());
    }

    static void PaintTexts(TzvlCanvas* C, std::int32_t Y)
    {
        const std::string Text = "Text laid out in a box: split at its line breaks, wrapped at word boundaries "
                                 "and aligned line by line.\nA second paragraph.";
        // Both boxes start above Y: for 300 they run from 200 to 320, to the right of the popup
        // menu, which ends at 170 across.
        const TzvlRect Left = MakeRect(200, Y - 100, 170, 120), Right = MakeRect(390, Y - 100, 170, 120);
        C->SetDrawColor(clShadow1);
        C->FrameRect(Left);
        C->FrameRect(Right);
        C->SetFontColor(clText1);
        C->PaintText(Left, Text, {txoWrap, txoHCenter, txoVCenter}, 2);
        C->PaintText(Right, Text, {txoWrap, txoRight, txoBottom, txoGrey}, 0);
    }
};

} // namespace example
