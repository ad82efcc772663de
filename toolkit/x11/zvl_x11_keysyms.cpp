// Key symbols and modifier state to toolkit key codes and shift states.
#include "zvl_x11.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <cstddef>

namespace {

struct TKeyRange {
    unsigned long First;
    const TzvlKeyCode* Codes;
    std::size_t Count;
};

constexpr TzvlKeyCode DeadKeys[] = {  // $FE50 grave ... $FE60 below dot
    0xE460, 0xE4B4, 0xE45E, 0xE47E, 0xE4AF, 0xE405, 0xE406, 0xE4A8, 0xE400,
    0xE404, 0xE401, 0xE4B8, 0xE402, 0xE403, 0xE408, 0xE409, 0xE407};
constexpr TzvlKeyCode Cursor[] = {  // $FF50 Home ... $FF58 Begin
    kcHome, kcLeft, kcUp, kcRight, kcDown, kcPgUp, kcPgDn, kcEnd, kcBegin};
constexpr TzvlKeyCode Misc[] = {  // $FF60 Select ... $FF6B Break; $FF64 has no key
    kcSelect, kcPrtScr, kcExec, kcIns, kcUnknown, kcUndo, kcRedo, kcMenu, kcFind, kcCancel, kcHelp, kcBreak};
constexpr TzvlKeyCode Keypad[] = {  // $FF91 KP_F1 ... $FF9F KP_Delete
    kcPadF1, kcPadF2, kcPadF3, kcPadF4, 0xE237, 0xE234, 0xE238, 0xE236,
    0xE232, 0xE239, 0xE233, 0xE231, 0xE235, 0xE230, 0xE22E};
constexpr TzvlKeyCode Modifiers[] = {  // $FFE1 Shift_L ... $FFEE Hyper_R
    kcShiftL, kcShiftR, kcCtrlL, kcCtrlR, kcCapsLock, kcShiftLock, kcMetaL,
    kcMetaR, kcAltL, kcAltR, kcSuperL, kcSuperR, kcHyperL, kcHyperR};

constexpr TKeyRange Ranges[] = {
    {XK_dead_grave, DeadKeys, std::size(DeadKeys)},
    {XK_Home, Cursor, std::size(Cursor)},
    {XK_Select, Misc, std::size(Misc)},
    {XK_KP_F1, Keypad, std::size(Keypad)},
    {XK_Shift_L, Modifiers, std::size(Modifiers)},
};

TzvlKeyCode Single(unsigned long K)
{
    switch (K) {
    case XK_ISO_Left_Tab:
    case XK_Tab: return kcTab;
    case XK_BackSpace: return kcBkSp;
    case XK_Linefeed: return kcLinefeed;
    case XK_Return: return kcEnter;
    case XK_Escape: return kcEsc;
    case XK_Delete: return kcDel;
    case XK_Clear: return kcClear;
    case XK_Pause: return kcPause;
    case XK_Scroll_Lock: return kcScrollLock;
    case XK_Sys_Req: return kcSysRq;
    case XK_Mode_switch: return kcModeSw;
    case XK_Num_Lock: return kcNumLock;
    case XK_KP_Space: return kcPadSpace;
    case XK_KP_Tab: return kcPadTab;
    case XK_KP_Enter: return kcPadEnter;
    case XK_KP_Equal: return kcPadEqual;
    default: return kcUnknown;
    }
}

} // namespace

TzvlKeyCode KeysymToKeyCode(unsigned long AKeySym)
{
    const unsigned long K = AKeySym;
    // Latin-1: letters become upper case; $FF (y diaeresis) lands on $DF.
    if (K <= 0x60 || (K >= 0x7B && K <= 0xDF) || K == 0xF7) return static_cast<TzvlKeyCode>(K);
    if (K <= 0xFF) return static_cast<TzvlKeyCode>(K - 0x20);
    // The legacy currency keysyms; keysym.h names XK_EcuSign by its Unicode keysym.
    if (K >= 0x20A0 && K <= 0x20AC) return static_cast<TzvlKeyCode>(kcEcu + (K - 0x20A0));
    for (const TKeyRange& R : Ranges)
        if (K >= R.First && K < R.First + R.Count) return R.Codes[K - R.First];
    if (K >= XK_KP_Multiply && K <= XK_KP_Divide) return static_cast<TzvlKeyCode>(kcPadMult + (K - XK_KP_Multiply));
    if (K >= XK_KP_0 && K <= XK_KP_9) return static_cast<TzvlKeyCode>(kcPad0 + (K - XK_KP_0));
    if (K >= XK_F1 && K <= XK_F35) return static_cast<TzvlKeyCode>(kcF1 + (K - XK_F1));
    return Single(K);
}

TShiftState StateToShiftState(unsigned int AState)
{
    struct TMap {
        unsigned int Mask;
        TShiftStateItem Item;
    };
    // Mod2 (usually Num Lock) and Mod3 are not mapped.
    static constexpr TMap Map[] = {
        {ShiftMask, ssShift}, {LockMask, ssCaps},       {ControlMask, ssCtrl},      {Mod1Mask, ssAlt},
        {Mod4Mask, ssSuper},  {Mod5Mask, ssScroll},     {Button1Mask, ssLeft},      {Button2Mask, ssMiddle},
        {Button3Mask, ssRight}, {0x2000, ssAltGr},
    };
    TShiftState S;
    for (const TMap& M : Map)
        if (AState & M.Mask) S.Include(M.Item);
    return S;
}
