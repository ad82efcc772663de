// The CLIPBOARD selection. No incremental transfer: a text travels in one
// property, at most 64000 bytes when we read it.
#include "zvl_x11_clipboard.h"

#include "rtl_clock.h"
#include "rtl_flagscope.h"
#include "zvl_messages.h"
#include "zvl_x11_errors.h"
// Last: Xlib's macros must not reach the toolkit headers.
#include "zvl_xlib_app.h"

#include <X11/Xatom.h>

#include <vector>

using namespace zvl::x11;

namespace {

constexpr long MaxReadUnits = 16000;  // 32-bit units: 64000 bytes
constexpr std::int64_t WaitLimitMs = 3000;
// A MULTIPLE list longer than this is not a list a real program sends.
constexpr unsigned long MaxPropertyBytes = 16ul << 20;

struct TAtoms {
    Atom UTF8_STRING = 0, MULTIPLE = 0, CLIPBOARD_MANAGER = 0, ATOM_PAIR = 0, INCR = 0, TEXT = 0, TextPlain = 0, TextPlainUtf8 = 0;
};
TAtoms GA;

// What a TARGETS answer and the TARGETS property list: STRING, TARGETS,
// SAVE_TARGETS, then UTF8_STRING.
std::vector<long> TargetList()
{
    const TAppData& X = App();
    return {static_cast<long>(XA_STRING), static_cast<long>(X.xaTARGETS), static_cast<long>(X.xaSAVE_TARGETS),
            static_cast<long>(GA.UTF8_STRING)};
}

void WriteAtoms(Display* D, Window W, Atom Property, Atom Type, const std::vector<long>& Atoms)
{
    XChangeProperty(D, W, Property, Type, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(Atoms.data()),
                    static_cast<int>(Atoms.size()));
}

bool ValidUtf8(const std::string& S)
{
    for (std::size_t I = 0; I < S.size();) {
        const auto C = static_cast<unsigned char>(S[I]);
        std::size_t N = C < 0x80 ? 1 : C >= 0xC2 && C <= 0xDF ? 2 : C >= 0xE0 && C <= 0xEF ? 3 : C >= 0xF0 && C <= 0xF4 ? 4 : 0;
        if (N == 0 || I + N > S.size()) return false;
        for (std::size_t K = 1; K < N; ++K)
            if ((static_cast<unsigned char>(S[I + K]) & 0xC0) != 0x80) return false;
        I += N;
    }
    return true;
}

std::string Latin1ToUtf8(const std::string& S)
{
    std::string R;
    R.reserve(S.size() * 2);
    for (const char Ch : S) {
        const auto C = static_cast<unsigned char>(Ch);
        if (C < 0x80) {
            R += Ch;
        } else {
            R += static_cast<char>(0xC0 | (C >> 6));
            R += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return R;
}

// The largest property one request can carry.
std::size_t MaxWriteBytes(Display* D)
{
    long Units = XExtendedMaxRequestSize(D);
    if (Units == 0) Units = XMaxRequestSize(D);
    return static_cast<std::size_t>(Units) * 4 - 64;
}

void DebugLine(const std::string& AText)
{
    if (auto* A = Application()) A->WriteDebugLine(AText);
}

} // namespace

TzvlX11Clipboard::~TzvlX11Clipboard()
{
    try {
        HandOverToManager();
    } catch (...) {
        // The program is ending; a failing nested turn must not stop that.
    }
    if (Application() && FOwnerWindow) {
        App().ClipboardHandler = nullptr;
        XDestroyWindow(App().Dpy, FOwnerWindow);
    }
}

void TzvlX11Clipboard::NativeInit()
{
    FWaitingForText = false;
    if (!Application()) return;  // no display: the text stays inside the program
    TAppData& X = App();
    Display* D = X.Dpy;
    GA.UTF8_STRING = XInternAtom(D, "UTF8_STRING", False);
    GA.MULTIPLE = XInternAtom(D, "MULTIPLE", False);
    GA.ATOM_PAIR = XInternAtom(D, "ATOM_PAIR", False);
    GA.INCR = XInternAtom(D, "INCR", False);
    GA.TEXT = XInternAtom(D, "TEXT", False);
    GA.TextPlain = XInternAtom(D, "text/plain", False);
    GA.TextPlainUtf8 = XInternAtom(D, "text/plain;charset=utf-8", False);
    FOwnerWindow = XCreateSimpleWindow(D, X.Root, 10, 10, 10, 10, 0, X.BlackPixel, X.WhitePixel);
    X.ClipboardHandler = [this](XEvent& E) {
        switch (E.type) {
        case SelectionRequest: return HandleSelectionRequest(E);
        case SelectionNotify: return HandleSelectionNotify(E);
        case SelectionClear: return HandleSelectionClear(E);
        default: return;
        }
    };
}

void TzvlX11Clipboard::NativeSetText(const std::string& AText)
{
    FText = AText;
    FOwnsClipboard = true;
    if (!FOwnerWindow) return;
    TAppData& X = App();
    XSetSelectionOwner(X.Dpy, X.xaCLIPBOARD, FOwnerWindow, CurrentTime);
    WriteAtoms(X.Dpy, FOwnerWindow, X.xaTARGETS, XA_ATOM, TargetList());
    // Other programs see the new owner when this returns, not at the next turn.
    XSync(X.Dpy, False);
}

std::string TzvlX11Clipboard::NativeGetText()
{
    if (FOwnsClipboard || !FOwnerWindow) return FText;
    // A paste started from inside another paste's wait gets nothing.
    if (FWaitingForText) return {};
    RequestText(GA.UTF8_STRING);
    zvl::TFlagScope Done(FWaitingForText, true, false);
    DeliverMessages();
    // An owner that never answers costs at most the limit, then the text is empty.
    const std::int64_t Start = zvl::NowMs();
    while (FWaitingForText && zvl::NowMs() - Start < WaitLimitMs) {
        Application()->NestedTurn();
        DeliverMessages();
    }
    if (FWaitingForText) FText.clear();
    return FText;
}

void TzvlX11Clipboard::RequestText(std::uintptr_t ATarget)
{
    TAppData& X = App();
    FRequested = ATarget;
    XConvertSelection(X.Dpy, X.xaCLIPBOARD, ATarget, X.xaCLIPBOARD, FOwnerWindow, CurrentTime);
    XFlush(X.Dpy);
}

void TzvlX11Clipboard::HandleSelectionNotify(XEvent& E)
{
    const XSelectionEvent& S = E.xselection;
    TAppData& X = App();
    if (GA.CLIPBOARD_MANAGER && S.selection == GA.CLIPBOARD_MANAGER && S.target == X.xaSAVE_TARGETS) {
        FHandedOver = true;
        return;
    }
    // Only the answer to our own outstanding request: a stray or late notify
    // must not replace the text.
    if (!FWaitingForText || S.selection != X.xaCLIPBOARD || S.requestor != FOwnerWindow) return;
    if (S.property == None && FRequested == GA.UTF8_STRING) {
        RequestText(XA_STRING);  // an owner of older times
        return;
    }
    if (S.property == None) FText.clear();
    else ReceiveText(E);
    FWaitingForText = false;
}

void TzvlX11Clipboard::ReceiveText(XEvent& E)
{
    const XSelectionEvent& S = E.xselection;
    FText.clear();
    TErrorTrap Trap;
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    const int R = XGetWindowProperty(App().Dpy, S.requestor, S.property, 0, MaxReadUnits, False, AnyPropertyType,
                                     &Type, &Format, &Count, &After, &Data);
    if (R == Success && Data && Format == 8 && Type != GA.INCR) {
        std::string T(reinterpret_cast<const char*>(Data), Count);
        T.resize(T.find('\0') == std::string::npos ? T.size() : T.find('\0'));
        // STRING is Latin-1 by the rules, but many programs send UTF-8 under it.
        if (Type == XA_STRING && !ValidUtf8(T)) T = Latin1ToUtf8(T);
        FText = std::move(T);
    }
    if (Data) XFree(Data);
}

bool TzvlX11Clipboard::IsTextTarget(std::uintptr_t ATarget) const
{
    return ATarget == XA_STRING || ATarget == GA.UTF8_STRING || ATarget == GA.TEXT || ATarget == GA.TextPlain ||
           ATarget == GA.TextPlainUtf8;
}

bool TzvlX11Clipboard::AnswerTarget(std::uintptr_t ARequestor, std::uintptr_t ATarget, std::uintptr_t AProperty,
                                    bool AMultiple)
{
    TAppData& X = App();
    if (!ATarget || !AProperty) return false;
    if (ATarget == X.xaTARGETS) {
        WriteAtoms(X.Dpy, ARequestor, AProperty, XA_ATOM, TargetList());
        return true;
    }
    if (ATarget == GA.MULTIPLE) return AMultiple && AnswerMultiple(ARequestor, AProperty);
    if (!IsTextTarget(ATarget) || FText.size() > MaxWriteBytes(X.Dpy)) return false;
    XChangeProperty(X.Dpy, ARequestor, AProperty, ATarget, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(FText.data()), static_cast<int>(FText.size()));
    return true;
}

// Each (target, property) pair is answered in order; a pair we cannot
// answer gets None for its target, as the selection conventions ask.
bool TzvlX11Clipboard::AnswerMultiple(std::uintptr_t ARequestor, std::uintptr_t AProperty)
{
    Display* D = App().Dpy;
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    if (XGetWindowProperty(D, ARequestor, AProperty, 0, MaxPropertyBytes / 4, False, GA.ATOM_PAIR, &Type, &Format,
                           &Count, &After, &Data) != Success)
        return false;
    std::vector<long> Pairs;
    if (Data && Type == GA.ATOM_PAIR && Format == 32 && After == 0) {
        const long* L = reinterpret_cast<const long*>(Data);
        Pairs.assign(L, L + (Count & ~1ul));
    }
    if (Data) XFree(Data);
    if (Pairs.empty()) return false;
    bool Refused = false;
    for (std::size_t I = 0; I < Pairs.size(); I += 2) {
        if (AnswerTarget(ARequestor, static_cast<Atom>(Pairs[I]), static_cast<Atom>(Pairs[I + 1]), false)) continue;
        Pairs[I] = None;
        Refused = true;
    }
    if (Refused) WriteAtoms(D, ARequestor, AProperty, GA.ATOM_PAIR, Pairs);
    return true;
}

void TzvlX11Clipboard::HandleSelectionRequest(XEvent& E)
{
    const XSelectionRequestEvent& R = E.xselectionrequest;
    TAppData& X = App();
    XEvent N{};
    N.xselection.type = SelectionNotify;
    N.xselection.display = R.display;
    N.xselection.requestor = R.requestor;
    N.xselection.selection = R.selection;
    N.xselection.target = R.target;
    N.xselection.time = R.time;
    // Older clients leave the property None and mean the target's name.
    N.xselection.property = R.property != None ? R.property : R.target;
    TErrorTrap Trap;  // the requestor may be gone already
    const bool Served = R.selection == X.xaCLIPBOARD && FOwnsClipboard &&
                        AnswerTarget(R.requestor, R.target, N.xselection.property, true);
    if (!Served) N.xselection.property = None;
    XSendEvent(X.Dpy, R.requestor, False, NoEventMask, &N);
    if (Trap.Failed()) DebugLine("Zorvel/X11: the clipboard's requestor went away");
}

void TzvlX11Clipboard::HandleSelectionClear(XEvent& E)
{
    TAppData& X = App();
    if (E.xselectionclear.window != FOwnerWindow || E.xselectionclear.selection != X.xaCLIPBOARD) return;
    // A late clear from before we took the clipboard again.
    if (XGetSelectionOwner(X.Dpy, X.xaCLIPBOARD) == FOwnerWindow) return;
    FText.clear();
    FOwnsClipboard = false;
}

void TzvlX11Clipboard::HandOverToManager()
{
    if (!FOwnsClipboard || !FOwnerWindow || !Application()) return;
    TAppData& X = App();
    // Only looked up: no manager ever ran when the server does not know the name.
    const Atom Manager = XInternAtom(X.Dpy, "CLIPBOARD_MANAGER", True);
    if (Manager == None || XGetSelectionOwner(X.Dpy, Manager) == None) return;
    GA.CLIPBOARD_MANAGER = Manager;
    FHandedOver = false;
    XConvertSelection(X.Dpy, Manager, X.xaSAVE_TARGETS, None, FOwnerWindow, CurrentTime);
    XSync(X.Dpy, False);
    const std::int64_t Start = zvl::NowMs();
    while (FOwnsClipboard && !FHandedOver && zvl::NowMs() - Start <= WaitLimitMs) {
        Application()->NestedTurn();
        DeliverMessages();
    }
}
