// zvl_xtest: helpers for tests that talk to the private X server directly:
// a second client connection, reading properties and pixels back, real input
// through the XTEST extension, and waiting for a condition.
//
// The header does not include Xlib, so a test may include toolkit headers in
// any order; Display is declared exactly as Xlib declares it, and windows,
// drawables and atoms are XIDs (unsigned long). Every helper takes the
// connection it should use; input helpers sync it, so the server has taken
// the input when they return.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _XDisplay Display;

namespace zvltest {

// Its own connection to the private server (XvfbDisplayName(), else DISPLAY).
// Throws std::runtime_error when the server cannot be reached.
class XClient {
public:
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    Display* Dpy() const { return FDisplay; }
    unsigned long Root() const;
    // The atom of a name, created when the server does not know it yet.
    unsigned long Atom(const std::string& Name) const;
    void Sync() const;

private:
    Display* FDisplay = nullptr;
};

// A window property as the server holds it. Items has one entry per item
// whatever the format (8-bit bytes, 16-bit shorts and 32-bit values all
// widened); Bytes holds the raw data of a format-8 property.
struct XProperty {
    std::string Type;  // name of the type atom; empty when there is no property
    int Format = 0;    // 8, 16 or 32; 0 when there is no property
    std::vector<unsigned long> Items;
    std::string Bytes;
    bool Exists() const { return Format != 0; }
};

// Reads the whole property (not deleted, any type). A missing property, or a
// window that does not exist, gives an XProperty with Exists() false.
XProperty ReadProperty(Display* D, unsigned long Window, const std::string& Name);
// The names of the atoms of a 32-bit property, in order (empty when missing).
std::vector<std::string> ReadAtomNames(Display* D, unsigned long Window, const std::string& Name);
std::string AtomName(Display* D, unsigned long Atom);

// Pixels of a window or pixmap as 0xRRGGBB, row by row. Empty when the area
// cannot be read (an unmapped window, a rectangle outside the drawable).
std::vector<std::uint32_t> ReadPixels(Display* D, unsigned long Drawable, int X, int Y, int Width, int Height);
// One pixel; throws std::runtime_error when it cannot be read.
std::uint32_t ReadPixel(Display* D, unsigned long Drawable, int X, int Y);

// Modifier flags for the key helpers; they match X's modifier masks.
enum : unsigned {
    kmShift = 1u << 0,
    kmControl = 1u << 2,
    kmAlt = 1u << 3,
};

// Real input through XTEST. Buttons are X buttons (1 left, 2 middle, 3 right,
// 4 and 5 the wheel); keys are keysyms (XK_Return, 'a', ...). Modifiers are
// pressed before the key and released after it.
void MovePointer(Display* D, int RootX, int RootY);
void PressButton(Display* D, unsigned Button);
void ReleaseButton(Display* D, unsigned Button);
void ClickButton(Display* D, unsigned Button);
void PressKey(Display* D, unsigned long KeySym, unsigned Modifiers = 0);
void ReleaseKey(Display* D, unsigned long KeySym, unsigned Modifiers = 0);
void TapKey(Display* D, unsigned long KeySym, unsigned Modifiers = 0);
// Types UTF-8 text key by key, with Shift where the US layout needs it;
// "\n" is Return and "\t" is Tab. Throws std::invalid_argument for a
// character that has no key on the keyboard map.
void TypeText(Display* D, std::string_view Utf8);

// Calls Pump until Condition holds or the deadline passes; true when the
// condition held. The deadline is generous and on the real clock (tests that
// replace the toolkit clock still end). Use it as ASSERT_TRUE(WaitFor(...)),
// never to measure time.
bool WaitFor(const std::function<bool()>& Condition, const std::function<void()>& Pump = {},
             int DeadlineMs = 20000);

// Whether the window is mapped with all its ancestors, after the requests
// sent so far have reached the server. False for no window.
bool Mapped(Display* D, unsigned long Window);

} // namespace zvltest
