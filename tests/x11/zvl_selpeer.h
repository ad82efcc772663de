// zvl_selpeer: another X client for selection tests, on its own connection:
// it owns selections and answers requests with what it offers, asks for
// conversions and keeps the answers, and can act as a clipboard manager.
#pragma once

#include "zvl_xtest.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace selpeer {

class TPeer {
    zvltest::XClient C;  // first: the window below needs the connection

public:
    TPeer() : W(XCreateSimpleWindow(D(), C.Root(), 0, 0, 1, 1, 0, 0, 0)) { C.Sync(); }
    ~TPeer() { XDestroyWindow(D(), W); C.Sync(); }

    Display* D() const { return C.Dpy(); }
    Atom A(const std::string& Name) const { return C.Atom(Name); }
    std::string Name(Atom At) const { return At ? zvltest::AtomName(D(), At) : std::string("None"); }

    // Owns the selection; requests for a target in Offers get its bytes
    // under that target's type, every other target is refused.
    void Own(const std::string& Selection, std::map<std::string, std::string> Offers)
    {
        FOffers = std::move(Offers);
        XSetSelectionOwner(D(), A(Selection), W, CurrentTime);
        C.Sync();
    }
    // Owns CLIPBOARD_MANAGER: a SAVE_TARGETS request makes it fetch the
    // clipboard as UTF8_STRING and then take the clipboard over.
    void BeManager()
    {
        XSetSelectionOwner(D(), A("CLIPBOARD_MANAGER"), W, CurrentTime);
        C.Sync();
    }

    // A format-32 client message to a window; l[0] is the peer's window
    // unless L0 names another.
    void Send(Window To, const std::string& Type, long L1, long L2 = 0, long L3 = 0, long L4 = 0, long L0 = 0)
    {
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = To;
        E.xclient.message_type = A(Type);
        E.xclient.format = 32;
        E.xclient.data.l[0] = L0 ? L0 : static_cast<long>(W);
        E.xclient.data.l[1] = L1;
        E.xclient.data.l[2] = L2;
        E.xclient.data.l[3] = L3;
        E.xclient.data.l[4] = L4;
        XSendEvent(D(), To, False, NoEventMask, &E);
        C.Sync();
    }

    void Request(const std::string& Selection, const std::string& Target, const std::string& Property)
    {
        Notify.reset();
        XConvertSelection(D(), A(Selection), A(Target), Property.empty() ? None : A(Property), W, CurrentTime);
        C.Sync();
    }
    zvltest::XProperty Read(const std::string& Property) const { return zvltest::ReadProperty(D(), W, Property); }
    void WriteAtoms(const std::string& Property, const std::string& Type, const std::vector<std::string>& Names)
    {
        std::vector<long> L;
        for (const std::string& N : Names) L.push_back(N == "None" ? 0 : static_cast<long>(A(N)));
        XChangeProperty(D(), W, A(Property), A(Type), 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(L.data()), static_cast<int>(L.size()));
        C.Sync();
    }

    // Handles every event the peer has.
    void Pump()
    {
        XSync(D(), False);
        while (XPending(D()) > 0) {
            XEvent E;
            XNextEvent(D(), &E);
            if (E.type == SelectionRequest) Answer(E.xselectionrequest);
            else if (E.type == SelectionNotify) Received(E.xselection);
            else if (E.type == SelectionClear) ++Clears;
            else if (E.type == ClientMessage) Messages.push_back(E.xclient);
        }
    }

    Window W;
    std::optional<XSelectionEvent> Notify;
    int Requests = 0;
    std::vector<std::string> AskedTargets;  // of every request it got, in order
    std::vector<XClientMessageEvent> Messages;
    int Clears = 0;
    std::string Saved;  // what it fetched as clipboard manager

private:
    void Answer(const XSelectionRequestEvent& R)
    {
        ++Requests;
        AskedTargets.push_back(Name(R.target));
        XEvent N{};
        N.xselection.type = SelectionNotify;
        N.xselection.requestor = R.requestor;
        N.xselection.selection = R.selection;
        N.xselection.target = R.target;
        N.xselection.time = R.time;
        N.xselection.property = None;
        if (R.selection == A("CLIPBOARD_MANAGER")) {
            FSaveRequest = R;
            Request("CLIPBOARD", "UTF8_STRING", "SAVED");
            return;
        }
        auto It = FOffers.find(Name(R.target));
        if (It != FOffers.end()) {
            // In pieces, so an answer may be larger than one request carries.
            const std::string& Bytes = It->second;
            constexpr std::size_t Piece = 1 << 20;
            std::size_t At = 0;
            do {
                const std::size_t N1 = std::min(Piece, Bytes.size() - At);
                XChangeProperty(D(), R.requestor, R.property, R.target, 8, At ? PropModeAppend : PropModeReplace,
                                reinterpret_cast<const unsigned char*>(Bytes.data() + At), static_cast<int>(N1));
                At += N1;
            } while (At < Bytes.size());
            N.xselection.property = R.property;
        }
        XSendEvent(D(), R.requestor, False, NoEventMask, &N);
        XFlush(D());
    }
    void Received(const XSelectionEvent& S)
    {
        Notify = S;
        if (!FSaveRequest || Name(S.property) != "SAVED") return;
        Saved = Read("SAVED").Bytes;
        Own("CLIPBOARD", {{"UTF8_STRING", Saved}});
        XEvent N{};
        N.xselection.type = SelectionNotify;
        N.xselection.requestor = FSaveRequest->requestor;
        N.xselection.selection = FSaveRequest->selection;
        N.xselection.target = FSaveRequest->target;
        N.xselection.property = FSaveRequest->property;
        XSendEvent(D(), FSaveRequest->requestor, False, NoEventMask, &N);
        XFlush(D());
        FSaveRequest.reset();
    }

    std::map<std::string, std::string> FOffers;
    std::optional<XSelectionRequestEvent> FSaveRequest;
};

} // namespace selpeer
