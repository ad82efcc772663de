/*
 * Talks to the window manager over Xlib: it interns a fixed table of atoms, notes which of them
 * the manager lists in _NET_SUPPORTED, and then sets window properties or sends client messages to
 * the root window. The constructor does the interning and the reading once, and the later methods
 * work from the two arrays this fills, both indexed by position in the table. Name, pid, ping,
 * window type and modal state are written as properties on the window itself, while full screen
 * and the ping reply go out as events through SendToRoot. Property lists of atoms pass through
 * ReadAtomList and WriteAtomList.
 */
#include "zvl_netlayer_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

using namespace zvl;

namespace {

// Whether an atom is interned with creation allowed. A bare server without
// a window manager knows none of these names, and a property request with
// atom None fails, so every atom this program writes as a property, a type
// or a value, or sends in a request, is created: the name and pid, the
// window type and its values, the state and its values, the ping protocol.
// The others are only compared with the manager's _NET_SUPPORTED list; a
// name the server does not know cannot be in that list, so they stay None
// until some client creates them.
enum TIntern : bool { OnlyIfExists = false, Create = true };

struct TNetAtomEntry {
    const char* Name;
    TIntern Intern;
};

// The position of an entry is its index in FAtoms and FSupported, so the order must match the
// na... constants. An entry marked OnlyIfExists can hold atom 0 at run time; change it to Create
// before writing that atom to a property or sending it.
constexpr TNetAtomEntry NetAtoms[NetAtomCount] = {
    {"_NET_SUPPORTED", OnlyIfExists},
    {"_NET_CLIENT_LIST", OnlyIfExists},
    {"_NET_CLIENT_LIST_STACKING", OnlyIfExists},
    {"_NET_NUMBER_OF_DESKTOPS", OnlyIfExists},
    {"_NET_DESKTOP_GEOMETRY", OnlyIfExists},
    {"_NET_DESKTOP_VIEWPORT", OnlyIfExists},
    {"_NET_CURRENT_DESKTOP", OnlyIfExists},
    {"_NET_DESKTOP_NAMES", OnlyIfExists},
    {"_NET_ACTIVE_WINDOW", OnlyIfExists},
    {"_NET_WORKAREA", OnlyIfExists},
    {"_NET_SUPPORTING_WM_CHECK", OnlyIfExists},
    {"_NET_VIRTUAL_ROOTS", OnlyIfExists},
    {"_NET_DESKTOP_LAYOUT", OnlyIfExists},
    {"_NET_SHOWING_DESKTOP", OnlyIfExists},
    {"_NET_CLOSE_WINDOW", OnlyIfExists},
    {"_NET_MOVERESIZE_WINDOW", OnlyIfExists},
    {"_NET_WM_MOVERESIZE", OnlyIfExists},
    {"_NET_RESTACK_WINDOW", OnlyIfExists},
    {"_NET_REQUEST_FRAME_EXTENTS", OnlyIfExists},
    {"_NET_WM_NAME", Create},
    {"_NET_WM_VISIBLE_NAME", OnlyIfExists},
    {"_NET_WM_ICON_NAME", OnlyIfExists},
    {"_NET_WM_VISIBLE_ICON_NAME", OnlyIfExists},
    {"_NET_WM_DESKTOP", OnlyIfExists},
    {"_NET_WM_WINDOW_TYPE", Create},
    {"_NET_WM_WINDOW_TYPE_DESKTOP", Create},
    {"_NET_WM_WINDOW_TYPE_DOCK", Create},
    {"_NET_WM_WINDOW_TYPE_TOOLBAR", Create},
    {"_NET_WM_WINDOW_TYPE_MENU", Create},
    {"_NET_WM_WINDOW_TYPE_UTILITY", Create},
    {"_NET_WM_WINDOW_TYPE_SPLASH", Create},
    {"_NET_WM_WINDOW_TYPE_DIALOG", Create},
    {"_NET_WM_WINDOW_TYPE_NORMAL", Create},
    {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", Create},
    {"_NET_WM_WINDOW_TYPE_POPUP_MENU", Create},
    {"_NET_WM_WINDOW_TYPE_TOOLTIP", Create},
    {"_NET_WM_WINDOW_TYPE_NOTIFICATION", Create},
    {"_NET_WM_WINDOW_TYPE_COMBO", Create},
    {"_NET_WM_WINDOW_TYPE_DND", Create},
    {"_NET_WM_STATE", Create},
    {"_NET_WM_STATE_MODAL", Create},
    {"_NET_WM_STATE_STICKY", Create},
    {"_NET_WM_STATE_MAXIMIZED_VERT", Create},
    {"_NET_WM_STATE_MAXIMIZED_HORZ", Create},
    {"_NET_WM_STATE_SHADED", Create},
    {"_NET_WM_STATE_SKIP_TASKBAR", Create},
    {"_NET_WM_STATE_SKIP_PAGER", Create},
    {"_NET_WM_STATE_HIDDEN", Create},
    {"_NET_WM_STATE_FULLSCREEN", Create},
    {"_NET_WM_STATE_ABOVE", Create},
    {"_NET_WM_STATE_BELOW", Create},
    {"_NET_WM_STATE_DEMANDS_ATTENTION", Create},
    {"_NET_WM_ALLOWED_ACTIONS", OnlyIfExists},
    {"_NET_WM_ACTION_MOVE", OnlyIfExists},
    {"_NET_WM_ACTION_RESIZE", OnlyIfExists},
    {"_NET_WM_ACTION_MINIMIZE", OnlyIfExists},
    {"_NET_WM_ACTION_SHADE", OnlyIfExists},
    {"_NET_WM_ACTION_STICK", OnlyIfExists},
    {"_NET_WM_ACTION_MAXIMIZE_HORZ", OnlyIfExists},
    {"_NET_WM_ACTION_MAXIMIZE_VERT", OnlyIfExists},
    {"_NET_WM_ACTION_FULLSCREEN", OnlyIfExists},
    {"_NET_WM_ACTION_CHANGE_DESKTOP", OnlyIfExists},
    {"_NET_WM_ACTION_CLOSE", OnlyIfExists},
    {"_NET_WM_STRUT", OnlyIfExists},
    {"_NET_WM_STRUT_PARTIAL", OnlyIfExists},
    {"_NET_WM_ICON_GEOMETRY", OnlyIfExists},
    {"_NET_WM_ICON", OnlyIfExists},
    {"_NET_WM_PID", Create},
    {"_NET_WM_HANDLED_ICONS", OnlyIfExists},
    {"_NET_WM_USER_TIME", OnlyIfExists},
    {"_NET_FRAME_EXTENTS", OnlyIfExists},
    {"_NET_WM_PING", Create},
    {"_NET_WM_SYNC_REQUEST", OnlyIfExists},
};

// Catches an entry added or dropped without its constant, at least where it shifts the count or
// one of these three anchors. Two neighbours swapped between the anchors still compile, so their
// order has to be kept by hand.
static_assert(NetAtomCount == 73 && naWmPing == 71 && naWmStateModal == 40 && naWmWindowTypeDesktop == 25);

// These counts rely on the window types and the states each forming one unbroken run of indexes:
// bit K of a mask stands for the first index of the run plus K. In table order the types run from
// 25 to 38, which gives 14, and the states from 40 to 51, which gives 12.
constexpr int WindowTypeCount = naWmWindowTypeDnd - naWmWindowTypeDesktop + 1;
constexpr int StateCount = naWmStateDemandsAttention - naWmStateModal + 1;

// Xatom.h's constants cast to Atom, which the layer's member Atom hides.
constexpr ::Atom TypeAtom = XA_ATOM;
constexpr ::Atom TypeCardinal = XA_CARDINAL;

::Display* Dpy(void* D) { return static_cast<::Display*>(D); }

} // namespace

// The order matters: ReadSupported needs the root window and the atom of _NET_SUPPORTED, which
// InternAtoms looks up. With a null Display no Xlib call is made.
TNETWindowLayer::TNETWindowLayer(void* Display) : FDisplay(Display)
{
    if (!FDisplay) return;
    FRootWindow = DefaultRootWindow(Dpy(FDisplay));
    InternAtoms();
    ReadSupported();
}

void TNETWindowLayer::InternAtoms()
{
    // One round trip for each way of interning.
    for (TIntern Way : {OnlyIfExists, Create}) {
        std::vector<char*> Names;
        // Indexes[K] is the table position of Names[K], which lets the results of a partial
        // request be put back in their places.
        std::vector<int> Indexes;
        for (int I = 0; I < NetAtomCount; ++I)
            if (NetAtoms[I].Intern == Way) {
                Names.push_back(const_cast<char*>(NetAtoms[I].Name));
                Indexes.push_back(I);
            }
        // The text type of the names travels with the atoms that are created.
        if (Way == Create) Names.push_back(const_cast<char*>("UTF8_STRING"));
        std::vector<::Atom> Result(Names.size(), 0);
        // With only-if-exists True, names unknown to the server come back as 0, which the rest of
        // the class takes as "no such atom".
        XInternAtoms(Dpy(FDisplay), Names.data(), static_cast<int>(Names.size()), Way == OnlyIfExists ? True : False,
                     Result.data());
        // The loop runs over Indexes, not Result: in the Create pass Result is one longer, and its
        // last element is UTF8_STRING, which has no place in the table.
        for (std::size_t K = 0; K < Indexes.size(); ++K) FAtoms[static_cast<std::size_t>(Indexes[K])] = Result[K];
        if (Way == Create) FUTF8StringAtom = Result.back();
    }
}

// Takes a snapshot of what the manager announces at the time of the call. When the list can't be
// read, for example because _NET_SUPPORTED was never interned, it returns without touching
// FSupported.
void TNETWindowLayer::ReadSupported()
{
    std::vector<unsigned long> List;
    if (!ReadAtomList(FRootWindow, FAtoms[naSupported], List)) return;
    for (int I = 0; I < NetAtomCount; ++I) {
        unsigned long A = FAtoms[static_cast<std::size_t>(I)];
        // Atom 0 is ruled out first, so a name the server does not know can't match a stray 0 in
        // the list.
        FSupported[static_cast<std::size_t>(I)] = A != 0 && std::find(List.begin(), List.end(), A) != List.end();
    }
}

// Gives 0 both for an index outside the table and for a name that was not interned.
unsigned long TNETWindowLayer::Atom(int Index) const
{
    return Index >= 0 && Index < NetAtomCount ? FAtoms[static_cast<std::size_t>(Index)] : 0;
}

bool TNETWindowLayer::Supported(int Index) const
{
    return Index >= 0 && Index < NetAtomCount && FSupported[static_cast<std::size_t>(Index)];
}

bool TNETWindowLayer::SetWindowName(std::uintptr_t Window, std::string_view Text)
{
    if (!CanSend(Window, FAtoms[naWmName], FUTF8StringAtom)) return false;
    // Format 8 counts in bytes and the length is passed along, so Text needs no terminating zero.
    XChangeProperty(Dpy(FDisplay), Window, FAtoms[naWmName], FUTF8StringAtom, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size()));
    return true;
}

void TNETWindowLayer::SetWindowPID(std::uintptr_t Window, std::uint32_t ProcessId)
{
    if (!CanSend(Window, FAtoms[naWmPid])) return;
    long Value = ProcessId;  // format-32 data travels as longs
    // Xlib reads one whole long here, which is 8 bytes on 64-bit systems; passing the address of
    // the 32-bit ProcessId would read past it.
    XChangeProperty(Dpy(FDisplay), Window, FAtoms[naWmPid], TypeCardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&Value), 1);
}

void TNETWindowLayer::EnablePing(std::uintptr_t Window) { AddWMProtocol(Window, FAtoms[naWmPing]); }

// XSetWMProtocols replaces the whole list, so the present protocols are read first and written
// back with the new one at the end. A window without a list starts from an empty one, and a
// protocol already listed causes no write.
void TNETWindowLayer::AddWMProtocol(std::uintptr_t Window, unsigned long Protocol)
{
    if (!CanSend(Window, Protocol)) return;
    std::vector<::Atom> List;
    ::Atom* Old = nullptr;
    int Count = 0;
    if (XGetWMProtocols(Dpy(FDisplay), Window, &Old, &Count) && Old) List.assign(Old, Old + Count);
    if (Old) XFree(Old);
    if (std::find(List.begin(), List.end(), Protocol) != List.end()) return;
    List.push_back(Protocol);
    XSetWMProtocols(Dpy(FDisplay), Window, List.data(), static_cast<int>(List.size()));
}

// Asks the manager to change the state instead of writing the property. True means the request was
// sent, not that the window has changed.
bool TNETWindowLayer::SetFullScreen(std::uintptr_t Window, bool On)
{
    if (!Supported(naWmState) || !Supported(naWmStateFullscreen) || !CanSend(Window, FAtoms[naWmState])) return false;
    XEvent E{};
    E.xclient.window = Window;
    E.xclient.message_type = FAtoms[naWmState];
    E.xclient.data.l[0] = On ? 1 : 0;  // add, remove
    E.xclient.data.l[1] = static_cast<long>(FAtoms[naWmStateFullscreen]);
    E.xclient.data.l[2] = 0;
    E.xclient.data.l[3] = 1;  // source: a normal application
    E.xclient.data.l[4] = 0;
    SendClientMessageToRoot(&E);
    return true;
}

// Unlike SetFullScreen this edits the window's own state property, keeping the states already in
// it.
bool TNETWindowLayer::SetModalState(std::uintptr_t Window)
{
    if (!Supported(naWmState) || !Supported(naWmStateModal)) return false;
    const unsigned long Modal = FAtoms[naWmStateModal];
    AddAtomsToList(Window, FAtoms[naWmState], {&Modal, 1});
    return true;
}

// False, with States 0, means the states are unknown; true with States 0 means the property was
// read and held none of the known states. Full screen, for example, is index 48 in the table and
// so sets bit 48 - 40 = 8.
bool TNETWindowLayer::GetWindowStates(std::uintptr_t Window, TzvlNetWindowStates& States)
{
    States = 0;
    std::vector<unsigned long> List;
    if (!Supported(naWmState) || !ReadAtomList(Window, FAtoms[naWmState], List)) return false;
    for (unsigned long A : List)
        for (int K = 0; K < StateCount; ++K)
            if (A == FAtoms[static_cast<std::size_t>(naWmStateModal + K)]) States |= 1u << K;
    return true;
}

// Atoms are written in rising bit order, whatever order the caller had in mind; bit 6 gives index
// 25 + 6 = 31, the dialog type. A mask of 0 replaces the property with an empty list.
void TNETWindowLayer::SetWindowType(std::uintptr_t Window, TzvlNetWindowTypes Types)
{
    std::vector<unsigned long> List;
    for (int K = 0; K < WindowTypeCount; ++K)
        if (Types & (1u << K)) List.push_back(FAtoms[static_cast<std::size_t>(naWmWindowTypeDesktop + K)]);
    WriteAtomList(Window, FAtoms[naWmWindowType], List);
}

void TNETWindowLayer::ReplyPing(const void* Message)
{
    // Only the client-message part is read, so an XClientMessageEvent will do.
    XEvent E{};
    // Copied into a full XEvent because XSendEvent takes one and SendToRoot writes to it; the
    // caller's message stays as it was. Type, format and data are kept, and only the window is
    // changed to the root, which marks the event as the answer.
    std::memcpy(&E.xclient, Message, sizeof E.xclient);
    E.xclient.window = FRootWindow;
    SendToRoot(&E);
}

bool TNETWindowLayer::ReadAtomList(std::uintptr_t Window, unsigned long Property, std::vector<unsigned long>& Atoms)
{
    Atoms.clear();
    if (!FDisplay || Window == 0 || Property == 0) return false;
    ::Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    // The length is in 32-bit units and large enough to fetch the whole property in one call. A
    // missing property still returns Success but with type None, hence the check of Type and
    // Format as well.
    int Result = XGetWindowProperty(Dpy(FDisplay), Window, Property, 0, 0x7FFFFFFF, False, TypeAtom, &Type, &Format,
                                    &Count, &After, &Data);
    bool Ok = Result == Success && Type == TypeAtom && Format == 32;
    if (Ok && Data) {
        // Xlib hands out format-32 items as longs, also where a long has 64 bits, so they must not
        // be read as 32-bit integers.
        auto* Items = reinterpret_cast<const unsigned long*>(Data);
        Atoms.assign(Items, Items + Count);
    }
    if (Data) XFree(Data);
    return Ok;
}

void TNETWindowLayer::WriteAtomList(std::uintptr_t Window, unsigned long Property,
                                    std::span<const unsigned long> Atoms)
{
    if (!CanSend(Window, Property)) return;
    XChangeProperty(Dpy(FDisplay), Window, Property, TypeAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Atoms.data()), static_cast<int>(Atoms.size()));
}

// Read, merge and write back, since WriteAtomList replaces the property. Zero atoms and duplicates
// are skipped, also duplicates within Atoms itself, as each one is looked up in the growing list.
void TNETWindowLayer::AddAtomsToList(std::uintptr_t Window, unsigned long Property,
                                     std::span<const unsigned long> Atoms)
{
    std::vector<unsigned long> List;
    ReadAtomList(Window, Property, List);  // unreadable: start from nothing
    for (unsigned long A : Atoms)
        if (A != 0 && std::find(List.begin(), List.end(), A) == List.end()) List.push_back(A);
    if (!List.empty()) WriteAtomList(Window, Property, List);
}

// Event must point to a complete XEvent. The redirect mask is what brings it to the window
// manager, the client that selects it on the root.
void TNETWindowLayer::SendToRoot(void* Event)
{
    if (!FDisplay || FRootWindow == 0) return;
    auto* E = static_cast<XEvent*>(Event);
    E->xany.display = Dpy(FDisplay);
    XSendEvent(Dpy(FDisplay), FRootWindow, False, SubstructureNotifyMask | SubstructureRedirectMask, E);
    // Counts events handed to XSendEvent, whose result is not looked at.
    ++FSentCount;
}

// Fills in type and format; the caller sets window, message type and data beforehand.
void TNETWindowLayer::SendClientMessageToRoot(void* Event)
{
    auto* E = static_cast<XEvent*>(Event);
    E->xclient.type = ClientMessage;
    E->xclient.format = 32;
    SendToRoot(E);
}
