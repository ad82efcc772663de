/*
 * Drives and inspects an X server over a connection the caller supplies. The property, atom-name
 * and pixel readers run their request under QuietErrors, so a bad window or area gives an empty or
 * placeholder result instead of an X error reaching the usual handler. Key input goes from
 * character to keysym to keycode to a faked event, with TypeText built on TapKey, and TapKey on
 * PressKey and ReleaseKey. Input helpers sync before they return, and WaitFor covers what happens
 * later in other clients.
 */
#include "zvl_xtest.h"

#include "zvl_xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace zvltest {

namespace {

// Xlib's default handler ends the process on an error; this one lets the caller go on and look at
// the result.
int QuietHandler(Display*, XErrorEvent*) { return 0; }

// Errors of the requests made in its scope are ignored; the handler that was
// in place comes back afterwards. Earlier requests are synced first so their
// errors still reach that handler.
class QuietErrors {
public:
    explicit QuietErrors(Display* D) : FDisplay(D)
    {
        XSync(FDisplay, False);
        FOld = XSetErrorHandler(QuietHandler);
    }
    ~QuietErrors()
    {
        // Errors arrive asynchronously, so the sync draws in those of this scope while the quiet
        // handler is still in place.
        XSync(FDisplay, False);
        XSetErrorHandler(FOld);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    Display* FDisplay;
    XErrorHandler FOld;
};

std::vector<std::string> NamesOf(Display* D, const std::vector<unsigned long>& Atoms)
{
    std::vector<std::string> Names;
    for (unsigned long A : Atoms) Names.push_back(AtomName(D, A));
    return Names;
}

// Channel value of a pixel, scaled to 0..255 whatever the mask width.
std::uint32_t Channel(unsigned long Pixel, unsigned long Mask)
{
    if (Mask == 0) return 0;
    int Shift = 0;
    while (!((Mask >> Shift) & 1)) ++Shift;
    // Max is the largest value the mask can hold. With mask 0xF800 the shift is 11 and Max 31, so
    // a channel value of 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
    unsigned long Max = Mask >> Shift;
    unsigned long V = (Pixel & Mask) >> Shift;
    return static_cast<std::uint32_t>(V * 255 / Max);
}

KeyCode CodeOf(Display* D, KeySym Sym)
{
    KeyCode Code = XKeysymToKeycode(D, Sym);
    // Keycode 0 means that the current keyboard map has no key for the keysym.
    if (Code == 0) throw std::invalid_argument("no key for keysym " + std::to_string(Sym));
    return Code;
}

void FakeKey(Display* D, KeySym Sym, bool Down)
{
    XTestFakeKeyEvent(D, CodeOf(D, Sym), Down ? True : False, CurrentTime);
}

void FakeModifiers(Display* D, unsigned Modifiers, bool Down)
{
    if (Modifiers & kmShift) FakeKey(D, XK_Shift_L, Down);
    if (Modifiers & kmControl) FakeKey(D, XK_Control_L, Down);
    if (Modifiers & kmAlt) FakeKey(D, XK_Alt_L, Down);
}

// Decodes one UTF-8 character at I and moves I past it.
char32_t NextChar(std::string_view S, std::size_t& I)
{
    auto Byte = [&](std::size_t K) { return static_cast<unsigned char>(S[K]); };
    unsigned char B = Byte(I);
    // The high bits of the lead byte give the length; a continuation byte in this place gives 0
    // and is refused, as is a sequence cut off by the end of the text.
    int Len = B < 0x80 ? 1 : (B >> 5) == 0x6 ? 2 : (B >> 4) == 0xE ? 3 : (B >> 3) == 0x1E ? 4 : 0;
    if (Len == 0 || I + Len > S.size()) throw std::invalid_argument("text is not valid UTF-8");
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, Len is 3 and the mask 0x0F,
    // leaving 2; the loop then makes 0x82 and finally 0x20AC.
    char32_t C = Len == 1 ? B : B & (0x7F >> Len);
    for (int K = 1; K < Len; ++K) {
        if ((Byte(I + K) & 0xC0) != 0x80) throw std::invalid_argument("text is not valid UTF-8");
        C = (C << 6) | (Byte(I + K) & 0x3F);
    }
    I += Len;
    return C;
}

KeySym KeySymOf(char32_t C)
{
    if (C == '\n') return XK_Return;
    if (C == '\t') return XK_Tab;
    // Printable Latin-1 characters have keysyms equal to their code points. Others use X's Unicode
    // range, so U+20AC becomes 0x010020AC.
    if ((C >= 0x20 && C <= 0x7E) || (C >= 0xA0 && C <= 0xFF)) return C;
    return 0x01000000 | C;
}

} // namespace

XClient::XClient()
{
    const std::string& Name = XvfbDisplayName();
    // A null name makes Xlib use DISPLAY, which serves when StartXvfb has not been called.
    FDisplay = XOpenDisplay(Name.empty() ? nullptr : Name.c_str());
    if (!FDisplay) throw std::runtime_error("cannot open a client connection to the test X server");
}

XClient::~XClient()
{
    if (FDisplay) XCloseDisplay(FDisplay);
}

unsigned long XClient::Root() const { return DefaultRootWindow(FDisplay); }

unsigned long XClient::Atom(const std::string& Name) const { return XInternAtom(FDisplay, Name.c_str(), False); }

void XClient::Sync() const { XSync(FDisplay, False); }

XProperty ReadProperty(Display* D, unsigned long Window, const std::string& Name)
{
    XProperty P;
    ::Atom Prop = XInternAtom(D, Name.c_str(), False);
    ::Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    int Result;
    {
        QuietErrors Quiet(D);
        // The length counts 32-bit units, so this maximum asks for the whole property in one call.
        Result = XGetWindowProperty(D, Window, Prop, 0, 0x7FFFFFFF, False, AnyPropertyType, &Type, &Format, &Count,
                                    &After, &Data);
    }
    // A missing property still returns Success but with type None, so both must be checked.
    if (Result != Success || Type == 0) {
        if (Data) XFree(Data);
        return P;
    }
    P.Type = AtomName(D, Type);
    P.Format = Format;
    // Xlib hands over 32-bit items as an array of long, 8 bytes each on 64-bit Linux, so the
    // format names the item size on the wire, not the step through Data.
    for (unsigned long I = 0; I < Count; ++I) {
        if (Format == 8) P.Items.push_back(Data[I]);
        else if (Format == 16) P.Items.push_back(reinterpret_cast<unsigned short*>(Data)[I]);
        else P.Items.push_back(reinterpret_cast<unsigned long*>(Data)[I]);
    }
    if (Format == 8) P.Bytes.assign(reinterpret_cast<const char*>(Data), Count);
    XFree(Data);
    return P;
}

std::vector<std::string> ReadAtomNames(Display* D, unsigned long Window, const std::string& Name)
{
    XProperty P = ReadProperty(D, Window, Name);
    // A missing property has format 0 and also ends here.
    if (P.Format != 32) return {};
    return NamesOf(D, P.Items);
}

std::string AtomName(Display* D, unsigned long Atom)
{
    if (Atom == 0) return "None";
    char* Text = nullptr;
    {
        QuietErrors Quiet(D);
        Text = XGetAtomName(D, Atom);
    }
    // An atom the server does not know shows as its number, such as "?999", so a failure message
    // can still name it.
    if (!Text) return "?" + std::to_string(Atom);
    std::string S(Text);
    XFree(Text);
    return S;
}

std::vector<std::uint32_t> ReadPixels(Display* D, unsigned long Drawable, int X, int Y, int Width, int Height)
{
    if (Width <= 0 || Height <= 0) return {};
    XImage* Image = nullptr;
    {
        // XGetImage raises an X error for an unmapped window or a rectangle outside the drawable;
        // here that becomes a null image.
        QuietErrors Quiet(D);
        Image = XGetImage(D, Drawable, X, Y, static_cast<unsigned>(Width), static_cast<unsigned>(Height), AllPlanes,
                          ZPixmap);
    }
    if (!Image) return {};
    // Images of pixmaps carry no visual; the screen's default one applies.
    Visual* V = DefaultVisual(D, DefaultScreen(D));
    unsigned long R = Image->red_mask ? Image->red_mask : V->red_mask;
    unsigned long G = Image->green_mask ? Image->green_mask : V->green_mask;
    unsigned long B = Image->blue_mask ? Image->blue_mask : V->blue_mask;
    std::vector<std::uint32_t> Pixels;
    Pixels.reserve(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    for (int Row = 0; Row < Height; ++Row)
        for (int Col = 0; Col < Width; ++Col) {
            unsigned long P = XGetPixel(Image, Col, Row);
            // Each channel is scaled to 8 bits first, so the result is 0xRRGGBB whatever the
            // drawable's own layout.
            Pixels.push_back(Channel(P, R) << 16 | Channel(P, G) << 8 | Channel(P, B));
        }
    XDestroyImage(Image);
    return Pixels;
}

std::uint32_t ReadPixel(Display* D, unsigned long Drawable, int X, int Y)
{
    std::vector<std::uint32_t> P = ReadPixels(D, Drawable, X, Y, 1, 1);
    if (P.empty()) throw std::runtime_error("cannot read the pixel back");
    return P[0];
}

void MovePointer(Display* D, int RootX, int RootY)
{
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(D, -1, RootX, RootY, CurrentTime);
    XSync(D, False);
}

void PressButton(Display* D, unsigned Button)
{
    XTestFakeButtonEvent(D, Button, True, CurrentTime);
    XSync(D, False);
}

void ReleaseButton(Display* D, unsigned Button)
{
    XTestFakeButtonEvent(D, Button, False, CurrentTime);
    XSync(D, False);
}

void ClickButton(Display* D, unsigned Button)
{
    PressButton(D, Button);
    ReleaseButton(D, Button);
}

void PressKey(Display* D, unsigned long KeySym, unsigned Modifiers)
{
    // Modifiers go down first so that the server counts them in the key event's state; ReleaseKey
    // undoes this in reverse.
    FakeModifiers(D, Modifiers, true);
    FakeKey(D, KeySym, true);
    XSync(D, False);
}

void ReleaseKey(Display* D, unsigned long KeySym, unsigned Modifiers)
{
    FakeKey(D, KeySym, false);
    FakeModifiers(D, Modifiers, false);
    XSync(D, False);
}

void TapKey(Display* D, unsigned long KeySym, unsigned Modifiers)
{
    PressKey(D, KeySym, Modifiers);
    ReleaseKey(D, KeySym, Modifiers);
}

void TypeText(Display* D, std::string_view Utf8)
{
    // Look every key up first, so a character without a key types nothing.
    std::vector<std::pair<KeySym, unsigned>> Keys;
    // NextChar moves I, so the loop has no step of its own.
    for (std::size_t I = 0; I < Utf8.size();) {
        KeySym Sym = KeySymOf(NextChar(Utf8, I));
        KeyCode Code = XKeysymToKeycode(D, Sym);
        if (Code == 0) throw std::invalid_argument("no key types keysym " + std::to_string(Sym));
        int PerCode = 0;
        KeySym* Map = XGetKeyboardMapping(D, Code, 1, &PerCode);
        // Map lists the key's keysyms, unshifted first and shifted second. On a US layout 'A' is
        // Map[1] of a key whose Map[0] is 'a', so it needs Shift, while 'a' does not.
        bool Shifted = Map && PerCode > 1 && Map[0] != Sym && Map[1] == Sym;
        if (Map) XFree(Map);
        Keys.emplace_back(Sym, Shifted ? kmShift : 0u);
    }
    for (auto [Sym, Mods] : Keys) TapKey(D, Sym, Mods);
}

bool Mapped(Display* D, unsigned long Window)
{
    if (!Window) return false;
    XSync(D, False);
    XWindowAttributes A;
    // IsViewable also demands mapped ancestors; a mapped window in an unmapped parent is
    // IsUnviewable.
    return XGetWindowAttributes(D, Window, &A) && A.map_state == IsViewable;
}

bool WaitFor(const std::function<bool()>& Condition, const std::function<void()>& Pump, int DeadlineMs)
{
    auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DeadlineMs);
    while (!Condition()) {
        // One last look, since the condition may have come true during the final pump or sleep.
        if (std::chrono::steady_clock::now() >= Deadline) return Condition();
        if (Pump) Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace zvltest
