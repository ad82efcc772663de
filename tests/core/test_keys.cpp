/*
 * Checks the text DescribeKey builds from a key code and its modifiers, and the clipboard action
 * ClassifyClipboardKey picks for such a pair. Tables of code, shift state and wanted result are
 * walked with EXPECT_EQ, so a failing row does not stop the later ones. The modifier and key names
 * come from replaceable texts that outlive a single test, so a test that changes one has to reset
 * it.
 */
#include "zvl_constants.h"
#include "zvl_keys.h"

#include <gtest/gtest.h>

TEST(DescribeKey, NamesKeysWithModifierPrefixesInFixedOrder)
{
    // The first two rows list modifiers in different orders, yet the text keeps Ctrl, Alt, Shift,
    // Meta. Function keys count up from 0xE100: 0xE123 is 0x23 = 35 above it, hence F35. Codes
    // without a name become # and four hex digits.
    struct Case {
        TzvlKeyCode Code;
        TShiftState Shift;
        const char* Want;
    } Cases[] = {
        {0x004E, {ssCtrl, ssShift}, "Ctrl+Shift+N"},
        {0x004E, {ssShift, ssAlt, ssCtrl, ssMeta}, "Ctrl+Alt+Shift+Meta+N"},
        {0x007F, {}, "Del"},
        {0x0020, {}, "Space"},
        {0x0021, {}, "!"},
        {0x00FF, {}, "#00FF"},
        {0x0007, {}, "#0007"},
        {0x0000, {}, "Null"},
        {0xFFFF, {}, "#FFFF"},
        {kcF12, {}, "F12"},
        {0xE100, {}, "F0"},
        {0xE123, {}, "F35"},
        {kcPad0, {}, "KP0"},
        {kcPadEnter, {}, "KPEnter"},
        {kcPadMult, {}, "KP*"},
        {kcPadEqual, {}, "KP="},
        {kcPadSpace, {}, "KP "},
        {kcPadTab, {}, "KP\x08"},
        {0xE246, {}, "KPF"},
        {kcPadF4, {}, "KPF4"},
        {0xE299, {}, "KPF9"},
        {kcPgDn, {ssAlt}, "Alt+PgDn"},
        {kcDeadAcute, {}, "DeadAcute"},
        {kcEuro, {}, "Euro"},
        {kcScrollLock, {}, "ScrollLock"},
        {0xE001, {}, "#E001"},
    };
    for (const Case& C : Cases) EXPECT_EQ(DescribeKey(C.Code, C.Shift), C.Want) << std::hex << C.Code;
}

TEST(DescribeKey, CodesAboveAsciiAreOneByteNotUtf8)
{
    std::string S = DescribeKey(0x00E9, {});
    ASSERT_EQ(S.size(), 1u);
    // The cast is needed because char may be signed, and 0xE9 would then compare as -23.
    EXPECT_EQ(static_cast<unsigned char>(S[0]), 0xE9);
}

TEST(DescribeKey, ReadsTranslatedTextsAtEachCall)
{
    rsKeyCtrl.Set("Strg+");
    rsKeyEnter.Set("Eingabe");
    EXPECT_EQ(DescribeKey('S', {ssCtrl}), "Strg+S");
    EXPECT_EQ(DescribeKey(kcPadEnter, {}), "KPEingabe");
    // Reset comes before the last check, which shows that the built-in text is back without any
    // cached "Strg+".
    rsKeyCtrl.Reset();
    rsKeyEnter.Reset();
    EXPECT_EQ(DescribeKey('S', {ssCtrl}), "Ctrl+S");
}

// An extra modifier, even ssCaps, turns a match into cbaNone, and so does a lower-case 'c'.
TEST(ClassifyClipboardKey, ComparesTheWholeShiftState)
{
    struct Case {
        TzvlKeyCode Code;
        TShiftState Shift;
        TzvlClipboardAction Want;
    } Cases[] = {
        {'C', {ssCtrl}, cbaCopy},         {kcIns, {ssCtrl}, cbaCopy},       {'V', {ssCtrl}, cbaPaste},
        {kcIns, {ssShift}, cbaPaste},     {'X', {ssCtrl}, cbaCut},          {kcDel, {ssShift}, cbaCut},
        {'C', {ssCtrl, ssShift}, cbaNone}, {'C', {ssCtrl, ssCaps}, cbaNone}, {kcDel, {ssShift, ssCtrl}, cbaNone},
        {kcIns, {}, cbaNone},             {'c', {ssCtrl}, cbaNone},         {'C', {}, cbaNone},
    };
    for (const Case& C : Cases) EXPECT_EQ(ClassifyClipboardKey(C.Code, C.Shift), C.Want) << std::hex << C.Code;
}
