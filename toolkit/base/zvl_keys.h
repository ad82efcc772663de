// zvl_keys: toolkit key codes, shift states and key names. Printable keys
// are their character (letters upper case); special keys live in $E000-$E5FF.
#pragma once

#include "rtl_set.h"

#include <cstdint>
#include <string>

using TzvlKeyCode = std::uint16_t;

enum TShiftStateItem {
    ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssMeta, ssSuper, ssHyper,
    ssAltGr, ssCaps, ssNum, ssScroll, ssTriple, ssQuad, ssExtra1, ssExtra2
};
using TShiftState = TSet<TShiftStateItem>;

enum TzvlClipboardAction { cbaNone, cbaCopy, cbaPaste, cbaCut };

constexpr TzvlKeyCode kcNull = 0x0000;
constexpr TzvlKeyCode kcBkSp = 0x0008;
constexpr TzvlKeyCode kcTab = 0x0009;
constexpr TzvlKeyCode kcLinefeed = 0x000A;
constexpr TzvlKeyCode kcEnter = 0x000D;
constexpr TzvlKeyCode kcEsc = 0x001B;
constexpr TzvlKeyCode kcSpace = 0x0020;
constexpr TzvlKeyCode kcDel = 0x007F;

constexpr TzvlKeyCode kcVoid = 0xE000;
constexpr TzvlKeyCode kcBreak = 0xE005;
constexpr TzvlKeyCode kcScrollForw = 0xE00A;
constexpr TzvlKeyCode kcScrollBack = 0xE00B;
constexpr TzvlKeyCode kcBoot = 0xE00C;
constexpr TzvlKeyCode kcCompose = 0xE00E;
constexpr TzvlKeyCode kcSecureAttention = 0xE00F;
constexpr TzvlKeyCode kcUndo = 0xE017;
constexpr TzvlKeyCode kcRedo = 0xE018;
constexpr TzvlKeyCode kcMenu = 0xE019;
constexpr TzvlKeyCode kcCancel = 0xE01A;
constexpr TzvlKeyCode kcPrtScr = 0xE01B;
constexpr TzvlKeyCode kcExec = 0xE01C;
constexpr TzvlKeyCode kcFind = 0xE01E;
constexpr TzvlKeyCode kcBegin = 0xE01F;
constexpr TzvlKeyCode kcClear = 0xE020;
constexpr TzvlKeyCode kcIns = 0xE022;
constexpr TzvlKeyCode kcSelect = 0xE023;
constexpr TzvlKeyCode kcMacro = 0xE026;
constexpr TzvlKeyCode kcHelp = 0xE027;
constexpr TzvlKeyCode kcDo = 0xE028;
constexpr TzvlKeyCode kcPause = 0xE029;
constexpr TzvlKeyCode kcSysRq = 0xE02A;
constexpr TzvlKeyCode kcModeSw = 0xE02B;
constexpr TzvlKeyCode kcUp = 0xE032;
constexpr TzvlKeyCode kcDown = 0xE033;
constexpr TzvlKeyCode kcLeft = 0xE034;
constexpr TzvlKeyCode kcRight = 0xE035;
constexpr TzvlKeyCode kcPgUp = 0xE036;
constexpr TzvlKeyCode kcPgDn = 0xE037;
constexpr TzvlKeyCode kcHome = 0xE038;
constexpr TzvlKeyCode kcEnd = 0xE039;

// Function key n is $E100 + n; the X11 layer delivers F1 to F35.
constexpr TzvlKeyCode kcF0 = 0xE100;
constexpr TzvlKeyCode kcF1 = 0xE101, kcF2 = 0xE102, kcF3 = 0xE103, kcF4 = 0xE104, kcF5 = 0xE105, kcF6 = 0xE106;
constexpr TzvlKeyCode kcF7 = 0xE107, kcF8 = 0xE108, kcF9 = 0xE109, kcF10 = 0xE10A, kcF11 = 0xE10B, kcF12 = 0xE10C;

// Keypad: a key with a character is $E200 + that character.
constexpr TzvlKeyCode kcPadTab = 0xE208;
constexpr TzvlKeyCode kcPadEnter = 0xE20D;
constexpr TzvlKeyCode kcPadSpace = 0xE220;
constexpr TzvlKeyCode kcPadMult = 0xE22A;
constexpr TzvlKeyCode kcPadPlus = 0xE22B;
constexpr TzvlKeyCode kcPadComma = 0xE22C;
constexpr TzvlKeyCode kcPadMinus = 0xE22D;
constexpr TzvlKeyCode kcPadDecimal = 0xE22E;
constexpr TzvlKeyCode kcPadDiv = 0xE22F;
constexpr TzvlKeyCode kcPad0 = 0xE230;  // ... kcPad0 + 9
constexpr TzvlKeyCode kcPadEqual = 0xE23D;
constexpr TzvlKeyCode kcPadA = 0xE241;  // ... kcPadA + 5 is F
constexpr TzvlKeyCode kcPadPlusMinus = 0xE280;
constexpr TzvlKeyCode kcPadBegin = 0xE281;
constexpr TzvlKeyCode kcPadF1 = 0xE291, kcPadF2 = 0xE292, kcPadF3 = 0xE293, kcPadF4 = 0xE294;

// Modifiers
constexpr TzvlKeyCode kcShiftL = 0xE300, kcCtrlL = 0xE301, kcAltL = 0xE302, kcMetaL = 0xE303;
constexpr TzvlKeyCode kcSuperL = 0xE304, kcHyperL = 0xE305, kcAltGr = 0xE306, kcCaps = 0xE307;
constexpr TzvlKeyCode kcNum = 0xE308, kcScroll = 0xE309;
constexpr TzvlKeyCode kcShiftR = 0xE340, kcCtrlR = 0xE341, kcAltR = 0xE342, kcMetaR = 0xE343;
constexpr TzvlKeyCode kcSuperR = 0xE344, kcHyperR = 0xE345;
constexpr TzvlKeyCode kcShiftLock = 0xE380, kcCtrlLock = 0xE381, kcAltLock = 0xE382, kcMetaLock = 0xE383;
constexpr TzvlKeyCode kcSuperLock = 0xE384, kcHyperLock = 0xE385, kcAltGrLock = 0xE386, kcCapsLock = 0xE387;
constexpr TzvlKeyCode kcNumLock = 0xE388, kcScrollLock = 0xE389;

// Dead keys: $E400-$E409 without a Latin-1 accent, else $E400 + the accent.
constexpr TzvlKeyCode kcDeadRing = 0xE400, kcDeadCaron = 0xE401, kcDeadOgonek = 0xE402, kcDeadIota = 0xE403;
constexpr TzvlKeyCode kcDeadDoubleAcute = 0xE404, kcDeadBreve = 0xE405, kcDeadAboveDot = 0xE406;
constexpr TzvlKeyCode kcDeadBelowDot = 0xE407, kcDeadVoicedSound = 0xE408, kcDeadSemiVoicedSound = 0xE409;
constexpr TzvlKeyCode kcDeadCircumflex = 0xE45E, kcDeadGrave = 0xE460, kcDeadTilde = 0xE47E;
constexpr TzvlKeyCode kcDeadDiaeresis = 0xE4A8, kcDeadMacron = 0xE4AF, kcDeadAcute = 0xE4B4, kcDeadCedilla = 0xE4B8;

// Currency signs
constexpr TzvlKeyCode kcEcu = 0xE500, kcColon = 0xE501, kcCruzeiro = 0xE502, kcFFranc = 0xE503, kcLira = 0xE504;
constexpr TzvlKeyCode kcMill = 0xE505, kcNaira = 0xE506, kcPeseta = 0xE507, kcRupee = 0xE508, kcWon = 0xE509;
constexpr TzvlKeyCode kcNewShequel = 0xE50A, kcDong = 0xE50B, kcEuro = 0xE50C;

// A key the X11 layer has no translation for.
constexpr TzvlKeyCode kcUnknown = 0xFFFF;

// "Ctrl+Shift+N": modifier prefixes in the order Ctrl, Alt, Shift, Meta, then
// the key's name; reads the translatable key names at each call.
std::string DescribeKey(TzvlKeyCode AKeyCode, TShiftState AShiftState);
TzvlClipboardAction ClassifyClipboardKey(TzvlKeyCode AKeyCode, TShiftState AShiftState);
