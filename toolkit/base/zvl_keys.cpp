/*
 * Turns a key code and its modifiers into readable text, and recognises the keystrokes for cut,
 * copy and paste. DescribeKey puts the modifier texts in front of what KeyName finds, which is a
 * character, a table name, a computed name or, failing those, the code in hexadecimal.
 * ClassifyClipboardKey reuses DescribeKey with no modifiers to learn which letter was pressed, so
 * a change to how letters are named also changes the shortcuts.
 */
#include "zvl_keys.h"

#include "zvl_constants.h"

#include <cstdio>

namespace {

// Exactly one of Fixed and Text is set in each row. KeyName follows Text whenever Fixed is null,
// so a row with neither would dereference a null pointer.
struct TKeyName {
    TzvlKeyCode Code;
    const char* Fixed;            // the fixed name, or nullptr
    // Points to the resource and not to its text, so the name is fetched at each use and follows a
    // catalogue loaded later.
    const TResourceString* Text;  // the translatable name otherwise
};

// The secure-attention key $E00F is named "SAK".
const TKeyName KeyNames[] = {
    {0x0000, "Null", nullptr},        {0x0008, nullptr, &rsKeyBksp},     {0x0009, nullptr, &rsKeyTab},
    {0x000A, "Linefeed", nullptr},    {0x000D, nullptr, &rsKeyEnter},    {0x001B, nullptr, &rsKeyEsc},
    {0x0020, nullptr, &rsKeySpace},   {0xE000, "Void", nullptr},         {0xE005, "Break", nullptr},
    {0xE00A, "ScrollForw", nullptr},  {0xE00B, "ScrollBack", nullptr},   {0xE00C, "Boot", nullptr},
    {0xE00E, "Compose", nullptr},     {0xE00F, "SAK", nullptr},          {0xE017, "Undo", nullptr},
    {0xE018, "Redo", nullptr},        {0xE019, "Menu", nullptr},         {0xE01A, "Cancel", nullptr},
    {0xE01B, "PrtScr", nullptr},      {0xE01C, "Exec", nullptr},         {0xE01E, "Find", nullptr},
    {0xE01F, "Begin", nullptr},       {0xE020, "Clear", nullptr},        {0xE022, nullptr, &rsKeyIns},
    {0xE023, "Select", nullptr},      {0xE026, "Macro", nullptr},        {0xE027, "Help", nullptr},
    {0xE028, "Do", nullptr},          {0xE029, "Pause", nullptr},        {0xE02A, "SysRq", nullptr},
    {0xE02B, "ModeSw", nullptr},      {0xE032, nullptr, &rsKeyUp},       {0xE033, nullptr, &rsKeyDown},
    {0xE034, nullptr, &rsKeyLeft},    {0xE035, nullptr, &rsKeyRight},    {0xE036, nullptr, &rsKeyPgUp},
    {0xE037, nullptr, &rsKeyPgDn},    {0xE038, nullptr, &rsKeyHome},     {0xE039, nullptr, &rsKeyEnd},
    {0xE280, "KPPlusMinus", nullptr}, {0xE281, "KPBegin", nullptr},      {0xE300, "ShiftL", nullptr},
    {0xE301, "CtrlL", nullptr},       {0xE302, "AltL", nullptr},         {0xE303, "MetaL", nullptr},
    {0xE304, "SuperL", nullptr},      {0xE305, "HyperL", nullptr},       {0xE306, "AltGr", nullptr},
    {0xE307, "Caps", nullptr},        {0xE308, "Num", nullptr},          {0xE309, "Scroll", nullptr},
    {0xE340, "ShiftR", nullptr},      {0xE341, "CtrlR", nullptr},        {0xE342, "AltR", nullptr},
    {0xE343, "MetaR", nullptr},       {0xE344, "SuperR", nullptr},       {0xE345, "HyperR", nullptr},
    {0xE380, "ShiftLock", nullptr},   {0xE381, "CtrlLock", nullptr},     {0xE382, "AltLock", nullptr},
    {0xE383, "MetaLock", nullptr},    {0xE384, "SuperLock", nullptr},    {0xE385, "HyperLock", nullptr},
    {0xE386, "AltGrLock", nullptr},   {0xE387, "CapsLock", nullptr},     {0xE388, "NumLock", nullptr},
    {0xE389, "ScrollLock", nullptr},  {0xE400, "DeadRing", nullptr},     {0xE401, "DeadCaron", nullptr},
    {0xE402, "DeadOgonek", nullptr},  {0xE403, "DeadIota", nullptr},     {0xE404, "DeadDoubleAcute", nullptr},
    {0xE405, "DeadBreve", nullptr},   {0xE406, "DeadAboveDot", nullptr}, {0xE407, "DeadBelowDot", nullptr},
    {0xE408, "DeadVoicedSound", nullptr}, {0xE409, "DeadSemiVoicedSound", nullptr},
    {0xE45E, "DeadCircumflex", nullptr}, {0xE460, "DeadGrave", nullptr}, {0xE47E, "DeadTilde", nullptr},
    {0xE4A8, "DeadDiaeresis", nullptr}, {0xE4AF, "DeadMacron", nullptr}, {0xE4B4, "DeadAcute", nullptr},
    {0xE4B8, "DeadCedilla", nullptr}, {0xE500, "Ecu", nullptr},          {0xE501, "Colon", nullptr},
    {0xE502, "Cruzeiro", nullptr},    {0xE503, "FFranc", nullptr},       {0xE504, "Lira", nullptr},
    {0xE505, "Mill", nullptr},        {0xE506, "Naira", nullptr},        {0xE507, "Peseta", nullptr},
    {0xE508, "Rupee", nullptr},       {0xE509, "Won", nullptr},          {0xE50A, "NewShequel", nullptr},
    {0xE50B, "Dong", nullptr},        {0xE50C, "Euro", nullptr},
};

std::string OneByte(unsigned Code) { return std::string(1, static_cast<char>(Code & 0xFF)); }

// The mask keeps the result to four digits, so with the # and the terminator it takes 6 of the 8
// bytes. Code $E001 gives "#E001".
std::string Hex4(unsigned Code)
{
    char Buf[8];
    std::snprintf(Buf, sizeof Buf, "#%04X", Code & 0xFFFF);
    return Buf;
}

// Tries the printable range, then the table, then the computed ranges. Space ($20) lies just below
// the printable range and gets its translatable name from the table; $FF lies just above it,
// matches nothing and becomes "#00FF".
std::string KeyName(TzvlKeyCode C)
{
    // Printable codes are one byte even above $7F, not a UTF-8 sequence.
    if (C >= 0x21 && C <= 0xFE) return C == 0x7F ? rsKeyDel.Get() : OneByte(C);
    for (const TKeyName& K : KeyNames)
        if (K.Code == C) return K.Fixed ? std::string(K.Fixed) : K.Text->Get();
    // The offset is the number itself: $E10C gives "F12", and $E100 gives "F0".
    if (C >= 0xE100 && C <= 0xE140) return "F" + std::to_string(C - 0xE100);
    // The low byte of these keypad codes is the character itself, so $E22B gives "KP+". $E20D is
    // the exception, since its low byte is a carriage return and it takes the Enter text.
    if (C == 0xE208 || C == 0xE20D || C == 0xE220 || (C >= 0xE228 && C <= 0xE22F) || C == 0xE23D)
        return "KP" + ((C & 0xFF) == 0x0D ? rsKeyEnter.Get() : OneByte(C));
    if (C >= 0xE230 && C <= 0xE239) return "KP" + std::to_string(C - 0xE230);
    // Low bytes $41 to $46 are the letters A to F, so $E241 gives "KPA".
    if (C >= 0xE241 && C <= 0xE246) return "KP" + OneByte(C);
    // Counted from $E290, one below the range, so that $E291 is "KPF1".
    if (C >= 0xE291 && C <= 0xE299) return "KPF" + std::to_string(C - 0xE290);
    return Hex4(C);
}

} // namespace

// Prefixes come in this fixed order whatever way the set was built, and other members of the set
// leave no trace in the text. Nothing is inserted between the parts, so any separator has to be in
// the modifier texts themselves.
std::string DescribeKey(TzvlKeyCode AKeyCode, TShiftState AShiftState)
{
    std::string S;
    if (AShiftState.Contains(ssCtrl)) S += rsKeyCtrl.Get();
    if (AShiftState.Contains(ssAlt)) S += rsKeyAlt.Get();
    if (AShiftState.Contains(ssShift)) S += rsKeyShift.Get();
    if (AShiftState.Contains(ssMeta)) S += rsKeyMeta.Get();
    return S + KeyName(AKeyCode);
}

TzvlClipboardAction ClassifyClipboardKey(TzvlKeyCode AKeyCode, TShiftState AShiftState)
{
    // Whole-set comparisons: any further member (Caps Lock too) fails them.
    const TShiftState Ctrl{ssCtrl}, Shift{ssShift};
    // Insert is settled completely in this block; with both Ctrl and Shift held it equals neither
    // set and gives no action.
    if (AKeyCode == kcIns) {
        if (AShiftState == Ctrl) return cbaCopy;
        if (AShiftState == Shift) return cbaPaste;
        return cbaNone;
    }
    if (AKeyCode == kcDel && AShiftState == Shift) return cbaCut;
    if (AShiftState == Ctrl) {
        // The empty set leaves out the Ctrl prefix, so the bare name can be compared. The match is
        // case-sensitive: code $43 gives "C" and copies, while $63 gives "c" and falls through to
        // no action.
        std::string Name = DescribeKey(AKeyCode, TShiftState{});
        if (Name == "C") return cbaCopy;
        if (Name == "V") return cbaPaste;
        if (Name == "X") return cbaCut;
    }
    return cbaNone;
}
