// The XDND drop target. Every request on the source's window runs under an
// error trap: the source is another program and may be gone at any moment.
#include "zvl_x11_dnd.h"

#include "zvl_base_app.h"
#include "zvl_messages.h"
#include "zvl_x11_errors.h"
// Last: Xlib's macros must not reach the toolkit headers.
#include "zvl_xlib_app.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace zvl::x11 {

namespace {

constexpr int OurVersion = 4;
constexpr long MaxTypeUnits = 16000;
// A dropped text larger than this is not accepted.
constexpr unsigned long MaxDropBytes = 16ul << 20;

struct TDndAtoms {
    Atom xaAware, xaTypeList, xaSelection, xaEnter, xaPosition, xaStatus, xaLeave, xaDrop, xaFinished;
    Atom xaActionCopy, xaActionMove, xaActionLink, xaActionAsk, xaActionPrivate;
};
TDndAtoms GAtoms{};
TDropState GState;

void DebugLine(const std::string& AText)
{
    if (auto* A = Application()) A->WriteDebugLine("Zorvel/X11: " + AText);
}

IzvlDropTarget* TargetOf(Window W)
{
    return W ? dynamic_cast<IzvlDropTarget*>(FindWindow(W)) : nullptr;
}

void ClearTypes()
{
    // OfferedTypes holds raw pointers that it owns, so the entries must be freed before the vector
    // drops them.
    for (TDNDSrcType* T : GState.OfferedTypes) Free(T);
    GState.OfferedTypes.clear();
}

// A format-32 client message to the source; false when the source is gone.
bool SendToSource(Atom Type, Window Ours, long L1, long L2, long L3, long L4)
{
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.display = App().Dpy;
    E.xclient.window = GState.SourceWindow;
    E.xclient.message_type = Type;
    E.xclient.format = 32;
    E.xclient.data.l[0] = static_cast<long>(Ours);
    E.xclient.data.l[1] = L1;
    E.xclient.data.l[2] = L2;
    E.xclient.data.l[3] = L3;
    E.xclient.data.l[4] = L4;
    // XSendEvent reports success even for a window that no longer exists; the BadWindow error
    // comes later, so the result is taken from the trap.
    TErrorTrap Trap;
    XSendEvent(App().Dpy, GState.SourceWindow, False, NoEventMask, &E);
    if (!Trap.Failed()) return true;
    DebugLine("the drag source went away");
    return false;
}

void AddType(Display* D, Atom A)
{
    if (!A) return;
    TErrorTrap Trap;
    char* Name = XGetAtomName(D, A);
    if (Trap.Failed() || !Name) {
        DebugLine("the drag source offers a type that does not exist");
        if (Name) XFree(Name);
        return;
    }
    GState.OfferedTypes.push_back(New<TDNDSrcType>(Name, A));
    XFree(Name);
}

void ReadTypeList(Display* D, Window Source)
{
    TErrorTrap Trap;
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    const int R = XGetWindowProperty(D, Source, GAtoms.xaTypeList, 0, MaxTypeUnits, False, AnyPropertyType, &Type,
                                     &Format, &Count, &After, &Data);
    std::vector<Atom> Atoms;
    if (R == Success && Data && Type == XA_ATOM && Format == 32) {
        // Xlib hands format-32 data over as an array of long, 8 bytes each on 64-bit Linux, so it
        // must not be read as 32-bit integers.
        const long* L = reinterpret_cast<const long*>(Data);
        Atoms.assign(L, L + Count);
    }
    if (Data) XFree(Data);
    if (Trap.Failed()) DebugLine("cannot read the drag source's type list");
    for (Atom A : Atoms) AddType(D, A);
}

void HandleXdndEnter(Window Source, const XClientMessageEvent& M)
{
    // An earlier source may have vanished without a leave; the reset frees its types and queues
    // the leave message for its last target.
    ResetDropState();
    GState.SourceWindow = Source;
    // The top byte of l[1] is the source's version and bit 0 says it has more than three types.
    // For 0x05000001 the version is min(4, 5) = 4 and the types come from the property, not from
    // l[2] to l[4].
    GState.SourceVersion = std::min<int>(OurVersion, static_cast<int>((M.data.l[1] >> 24) & 0xFF));
    Display* D = App().Dpy;
    if (M.data.l[1] & 1) {
        ReadTypeList(D, Source);
    } else {
        for (int I = 2; I <= 4; ++I) AddType(D, static_cast<Atom>(M.data.l[I]));
    }
}

// The innermost toolkit window under a root point, and the point in it.
TzvlX11Window* WindowAt(Window Receiver, int RootX, int RootY, int& X, int& Y)
{
    // Goes down one child at a time, translating the point at each step. With the receiver at
    // (300, 300) on the root, root point (500, 400) becomes (200, 100); a child at (50, 20) in it
    // then gets (150, 80). Cur, CX and CY follow each window entered, while Found, X and Y change
    // together and just for toolkit windows, so a foreign window in between is passed through.
    Display* D = App().Dpy;
    TErrorTrap Trap;
    TzvlX11Window* Found = FindWindow(Receiver);
    Window Cur = App().Root, Child = 0;
    int CX = RootX, CY = RootY;
    if (!XTranslateCoordinates(D, Cur, Receiver, CX, CY, &X, &Y, &Child)) return Found;
    Cur = Receiver;
    CX = X;
    CY = Y;
    while (Child) {
        const Window Into = Child;
        int NX = 0, NY = 0;
        if (!XTranslateCoordinates(D, Cur, Into, CX, CY, &NX, &NY, &Child)) break;
        Cur = Into;
        CX = NX;
        CY = NY;
        if (TzvlX11Window* W = FindWindow(Into)) {
            Found = W;
            X = NX;
            Y = NY;
        }
    }
    return Found;
}

// Asks the widget's OnDragEnter; true when it accepts.
bool AskWidget(IzvlDropTarget* W, std::string& Choice)
{
    if (!W->AsksOnDragEnter()) return false;
    if (GState.OfferedTypes.empty()) {
        DebugLine("no mime types available for DND operation");
        return false;
    }
    TStringList* Mimes = New<TStringList>();
    for (TDNDSrcType* T : GState.OfferedTypes) Mimes->Add(T->Name);
    Choice = Mimes->Get(0);
    // ActionFromAtom tells just move and link apart, so a source that proposes ask or private is
    // offered to the widget as copy, and an unchanged action goes back as xaActionCopy.
    TzvlDropAction Action = ActionFromAtom(GState.DropAction);
    bool Accept = false;
    try {
        W->FireDragEnter(Mimes, Choice, Action, Accept);
    } catch (...) {
        Free(Mimes);
        throw;
    }
    Free(Mimes);
    GState.DropAction = AtomFromAction(Action);
    return Accept;
}

void HandleXdndPosition(Window Receiver, const XClientMessageEvent& M)
{
    const Window Source = static_cast<Window>(M.data.l[0]);
    if (!Source || Source != GState.SourceWindow) {
        DebugLine("a drag position from a source that did not enter");
        return;
    }
    bool Accept = false;
    GState.DropAction = static_cast<Atom>(M.data.l[4]);
    GState.PositionTime = static_cast<unsigned long>(M.data.l[3]);
    std::string Choice = "text/plain";
    // The root point is packed with x in the high 16 bits and y in the low 16: 0x01F40190 is (500,
    // 400).
    const int RootX = static_cast<int>((M.data.l[2] >> 16) & 0xFFFF);
    const int RootY = static_cast<int>(M.data.l[2] & 0xFFFF);
    int X = 0, Y = 0;
    TzvlX11Window* Candidate = WindowAt(Receiver, RootX, RootY, X, Y);
    if (auto* W = dynamic_cast<IzvlDropTarget*>(Candidate)) {
        // When the drag moves from one target to another, the old widget hears of the leave before
        // the new one is asked, through the direct call; the queued message follows later.
        if (GState.TargetWindow && GState.TargetWindow != Candidate->WinHandle()) {
            TzvlX11Window* OldWindow = FindWindow(GState.TargetWindow);
            if (auto* Old = dynamic_cast<IzvlDropTarget*>(OldWindow)) {
                Old->FireDragLeave();
                QueueMessage(nullptr, OldWindow, ZVL_MSG_DRAGLEAVE);
            }
        }
        // Recorded before the widget answers, so one that refuses still gets FireDragLeave when
        // the drag leaves.
        GState.TargetWindow = Candidate->WinHandle();
        Accept = AskWidget(W, Choice);
        if (Accept) {
            // Kept for HandleDropData, since the drop message itself carries no position; the last
            // accepted point is the one used.
            GState.DropX = X;
            GState.DropY = Y;
            TzvlMsgParams P;
            P.Mouse.X = X;
            P.Mouse.Y = Y;
            QueueMessage(nullptr, Candidate, ZVL_MSG_DRAGENTER, P);
        }
    }
    // A drop the widget refused asks for nothing.
    GState.ChosenType = 0;
    // The first offered type with the chosen name wins. A name that was not offered leaves
    // ChosenType zero, and HandleXdndDrop then requests no data.
    if (Accept)
        for (TDNDSrcType* T : GState.OfferedTypes)
            if (T->Name == Choice) {
                GState.ChosenType = T->Atom;
                break;
            }
    if (!SendToSource(GAtoms.xaStatus, Receiver, Accept ? 1 : 0, 0, 0,
                      Accept ? static_cast<long>(GState.DropAction) : static_cast<long>(None)))
        ResetDropState();
}

void HandleXdndLeave(const XClientMessageEvent& M)
{
    if (static_cast<Window>(M.data.l[0]) != GState.SourceWindow) return;
    // Must come before the reset, which clears TargetWindow and itself just queues a message.
    if (IzvlDropTarget* W = TargetOf(GState.TargetWindow)) W->FireDragLeave();
    ResetDropState();
}

void HandleXdndDrop(Window Receiver, const XClientMessageEvent& M)
{
    if (static_cast<Window>(M.data.l[0]) != GState.SourceWindow || !GState.SourceWindow) return;
    const Atom Chosen = GState.ChosenType;
    // The data comes back later as a SelectionNotify, which HandleDropData picks up, so the target
    // and the drop point have to stay in GState after this call.
    if (Chosen)
        XConvertSelection(App().Dpy, GAtoms.xaSelection, Chosen, GAtoms.xaSelection, Receiver,
                          static_cast<Time>(M.data.l[2]));
    SendToSource(GAtoms.xaFinished, Receiver, Chosen ? 1 : 0, Chosen ? static_cast<long>(GState.DropAction) : 0, 0, 0);
    // Nothing will come: the drag is over now.
    if (!Chosen) ResetDropState();
}

// The dropped data: a text, or nothing when the property is too large or
// not a plain byte property.
bool ReadDropData(const XSelectionEvent& S, TzvlVariant& AData)
{
    Display* D = App().Dpy;
    TErrorTrap Trap;
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, Size = 0;
    unsigned char* Data = nullptr;
    // A read of length zero fetches no data but returns the property's full size in Size, so the
    // limit is checked before the data is transferred.
    if (XGetWindowProperty(D, S.requestor, S.property, 0, 0, False, AnyPropertyType, &Type, &Format, &Count, &Size,
                           &Data) != Success)
        return false;
    if (Data) XFree(Data);
    Data = nullptr;
    if (Size > MaxDropBytes) {
        DebugLine("the dropped data is larger than 16 MB");
        return false;
    }
    bool Ok = false;
    unsigned long After = 0;
    // Rounded up to 4-byte units: 10 bytes need (10 + 3) / 4 = 3 units, where plain division would
    // lose the last two bytes.
    const long Units = static_cast<long>((Size + 3) / 4);
    if (XGetWindowProperty(D, S.requestor, S.property, 0, Units, False, AnyPropertyType, &Type, &Format, &Count,
                           &After, &Data) == Success &&
        Format == 8) {
        std::string T(reinterpret_cast<const char*>(Data), Count);
        T.resize(std::min(T.size(), T.find('\0')));
        // An empty text leaves AData as it was but still counts as read, so the widget gets its
        // drop with an untouched value.
        if (!T.empty()) AData = std::move(T);
        Ok = true;
    }
    if (Data) XFree(Data);
    return Ok && !Trap.Failed();
}

void HandleDropData(const XSelectionEvent& S)
{
    IzvlDropTarget* W = TargetOf(GState.TargetWindow);
    TzvlVariant Data;
    // A refused conversion ends the drag like a leave.
    if (S.property != None && W && W->DropsAccepted() && ReadDropData(S, Data) && W->HasOnDragDrop()) {
        // The point is copied because the reset zeroes it, and the reset comes before the handler
        // so that an exception or a nested event loop in it meets no half-finished drag.
        const std::int32_t X = GState.DropX, Y = GState.DropY;
        ResetDropState();
        W->FireDragDrop(X, Y, Data);
        return;
    }
    ResetDropState();
}

bool HandleDndEvent(XEvent& E)
{
    switch (E.type) {
    case ClientMessage: {
        const XClientMessageEvent& M = E.xclient;
        if (M.format != 32) return false;
        const Atom T = M.message_type;
        if (T == GAtoms.xaEnter) HandleXdndEnter(static_cast<Window>(M.data.l[0]), M);
        else if (T == GAtoms.xaPosition) HandleXdndPosition(M.window, M);
        else if (T == GAtoms.xaLeave) HandleXdndLeave(M);
        else if (T == GAtoms.xaDrop) HandleXdndDrop(M.window, M);
        else
            // XdndStatus and XdndFinished speak to a drag source, which the toolkit never starts.
            return T == GAtoms.xaStatus || T == GAtoms.xaFinished;
        return true;
    }
    case SelectionNotify:
        // Routed by the selection answered, so a refused drop never reaches the clipboard.
        if (E.xselection.selection != GAtoms.xaSelection) return false;
        HandleDropData(E.xselection);
        return true;
    case SelectionRequest:
        // We never own the drag selection.
        return E.xselectionrequest.selection == GAtoms.xaSelection;
    default: return false;
    }
}

} // namespace

const TDropState& DropState() { return GState; }

void InitDragAndDrop(TAppData& X)
{
    // Names and Slots are paired by index, 14 each, so an entry added, removed or moved in one
    // needs the same change in the other.
    static const char* const Names[] = {
        "XdndAware", "XdndTypeList", "XdndSelection", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave",
        "XdndDrop", "XdndFinished", "XdndActionCopy", "XdndActionMove", "XdndActionLink", "XdndActionAsk",
        "XdndActionPrivate"};
    Atom* const Slots[] = {&GAtoms.xaAware,      &GAtoms.xaTypeList,   &GAtoms.xaSelection,  &GAtoms.xaEnter,
                           &GAtoms.xaPosition,   &GAtoms.xaStatus,     &GAtoms.xaLeave,      &GAtoms.xaDrop,
                           &GAtoms.xaFinished,   &GAtoms.xaActionCopy, &GAtoms.xaActionMove, &GAtoms.xaActionLink,
                           &GAtoms.xaActionAsk,  &GAtoms.xaActionPrivate};
    InternAtoms(X.Dpy, Names, Slots, std::size(Names));
    X.DragAndDropHandler = HandleDndEvent;
}

void DoneDragAndDrop(TAppData& X)
{
    // Assigning a fresh state would drop the raw pointers without freeing them. No leave message
    // is queued here, unlike in ResetDropState.
    ClearTypes();
    GState = TDropState{};
    X.DragAndDropHandler = nullptr;
}

TzvlDropAction ActionFromAtom(std::uintptr_t AAtom)
{
    // Before the atoms are filled in, a zero AAtom would equal a zero slot and read as a move; the
    // first test sends it on to daCopy.
    if (AAtom && AAtom == GAtoms.xaActionMove) return daMove;
    if (AAtom && AAtom == GAtoms.xaActionLink) return daLink;
    return daCopy;
}

std::uintptr_t AtomFromAction(TzvlDropAction AAction)
{
    switch (AAction) {
    case daMove: return GAtoms.xaActionMove;
    case daLink: return GAtoms.xaActionLink;
    default: return GAtoms.xaActionCopy;
    }
}

void ResetDropState()
{
    // Has to run while TargetWindow is still set. A second reset finds it zero and queues nothing.
    // A completed drop passes here too, so its target also gets the leave message.
    if (TzvlX11Window* W = GState.TargetWindow ? FindWindow(GState.TargetWindow) : nullptr)
        QueueMessage(nullptr, W, ZVL_MSG_DRAGLEAVE);
    ClearTypes();
    GState.DropAction = 0;
    GState.SourceWindow = 0;
    GState.TargetWindow = 0;
    GState.DropX = GState.DropY = 0;
    GState.ChosenType = 0;
}

} // namespace zvl::x11
