// Key symbols to toolkit key codes and X state to shift states; no server.
#include <gtest/gtest.h>

#include "zvl_x11.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace {

// Two table-driven tests cover the conversions from a key symbol to a toolkit key code, and from
// an X modifier and button mask to a set of shift states. Each row holds an input and its expected
// result; the checks do not stop the loop, so one wrong row hides no other.
struct TKeyCase {
    unsigned long KeySym;
    TzvlKeyCode Code;
};

TEST(KeysymToKeyCode, Table)
{
    // Letters expect the code of their upper-case form: XK_ydiaeresis is 0xFF and gives 0xDF, the
    // same code that XK_ssharp keeps. Symbols without a key code expect 0xFFFF.
    const TKeyCase Cases[] = {
        {'0', 0x30},           {'a', 0x41},           {'z', 0x5A},           {'{', 0x7B},
        {XK_adiaeresis, 0xC4}, {XK_ssharp, 0xDF},     {XK_division, 0xF7},   {XK_ydiaeresis, 0xDF},
        {0x20A0, 0xE500},  {XK_EuroSign, 0xE50C}, {XK_ISO_Left_Tab, 0x09}, {XK_Tab, 0x09},
        {XK_dead_grave, 0xE460}, {XK_dead_acute, 0xE4B4}, {XK_dead_belowdot, 0xE407},
        {XK_BackSpace, 0x08},  {XK_Return, 0x0D},     {XK_Escape, 0x1B},     {XK_Delete, 0x7F},
        {XK_Scroll_Lock, 0xE389}, {XK_Home, 0xE038},  {XK_Begin, 0xE01F},    {XK_Insert, 0xE022},
        {0xFF64, 0xFFFF},      {XK_Break, 0xE005},    {XK_Num_Lock, 0xE388}, {XK_KP_Enter, 0xE20D},
        {XK_KP_F1, 0xE291},    {XK_KP_Home, 0xE237},  {XK_KP_Delete, 0xE22E}, {XK_KP_Multiply, 0xE22A},
        {XK_KP_Divide, 0xE22F}, {XK_KP_7, 0xE237},    {XK_KP_Equal, 0xE23D}, {XK_F1, 0xE101},
        {XK_F35, 0xE123},      {XK_Shift_L, 0xE300},  {XK_Control_L, 0xE301}, {XK_Caps_Lock, 0xE387},
        {XK_Hyper_R, 0xE345},  {0x1000441, 0xFFFF},   {XK_VoidSymbol, 0xFFFF},
    };
    for (const TKeyCase& C : Cases)
        EXPECT_EQ(KeysymToKeyCode(C.KeySym), C.Code) << std::hex << "keysym 0x" << C.KeySym;
}

TEST(StateToShiftState, EachMaskMapsToItsState)
{
    struct TCase {
        unsigned State;
        TShiftState Expected;
    };
    // The last row expects the empty set, as neither Mod2Mask nor Mod3Mask stands for a shift
    // state here.
    const TCase Cases[] = {
        {ShiftMask | ControlMask | Button1Mask, {ssShift, ssCtrl, ssLeft}},
        {LockMask | Mod1Mask, {ssCaps, ssAlt}},
        {Mod4Mask | Mod5Mask, {ssSuper, ssScroll}},
        {Button2Mask | Button3Mask, {ssMiddle, ssRight}},
        {0x2000, {ssAltGr}},
        {Mod2Mask | Mod3Mask, {}},
    };
    for (const TCase& C : Cases) EXPECT_EQ(StateToShiftState(C.State).Bits(), C.Expected.Bits()) << C.State;
}

} // namespace
