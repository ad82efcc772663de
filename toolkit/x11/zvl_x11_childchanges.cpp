// Rows of child-window changes. Each map, unmap or destroy of one child makes
// the server work out again what is visible of every sibling, so a row of
// them costs the square of the siblings. Held back and done together, a row
// costs one such pass: the children are all unmapped in one request, the
// ones that go are destroyed (cheap once unmapped), and the rest are mapped
// again in one request. Short rows, and rows that leave more children than
// they take, go one by one: cheaper than drawing every sibling again.
#include "zvl_xlib_app.h"

#include <utility>
#include <vector>

using namespace zvl::x11;

namespace {

constexpr std::size_t RowMinimum = 16;

bool Alive() { return Application() && App().Dpy; }

} // namespace

void TzvlX11Window::MapXWindow()
{
    FMapSerial = NextRequest(App().Dpy);
    XMapWindow(App().Dpy, FWinHandle);
}

bool TzvlX11Window::MapRequestedAfter(unsigned long ASerial) const
{
    return FMapSerial != 0 && static_cast<long>(FMapSerial - ASerial) > 0;
}

bool TzvlX11Window::AllChildrenWantMapped() const
{
    std::size_t Count = 0;
    for (const TzvlX11Window* C = FFirstNativeChild; C; C = C->FNextNativeSibling, ++Count)
        if (!C->WantsMapped()) return false;
    // Windows of others (an input method's) in ours would be mapped too.
    Window Root = 0, Parent = 0;
    Window* Children = nullptr;
    unsigned N = 0;
    if (!XQueryTree(App().Dpy, FWinHandle, &Root, &Parent, &Children, &N)) return false;
    if (Children) XFree(Children);
    return N == Count;
}

void TzvlX11Window::BeginChildChanges() { ++FChildChanges; }

void TzvlX11Window::EndChildChanges()
{
    if (FChildChanges == 0 || --FChildChanges > 0) return;
    const std::vector<Window> Destroys = std::exchange(FHeldDestroys, {});
    std::vector<TzvlX11Window*> Maps;
    for (TzvlX11Window* C = FFirstNativeChild; C; C = C->FNextNativeSibling)
        if (std::exchange(C->FMapHeld, false)) Maps.push_back(C);
    if (!FWinHandle || !Alive()) return;
    Display* D = App().Dpy;
    // The row maps every child that stays again, and each of them is drawn
    // again: worth it only when at least as many windows go.
    std::size_t Staying = 0;
    for (const TzvlX11Window* C = FFirstNativeChild; C; C = C->FNextNativeSibling) Staying += C->WantsMapped();
    const bool Row = Destroys.size() >= RowMinimum && Destroys.size() >= Staying;
    if (Row) {
        XUnmapSubwindows(D, FWinHandle);
        Maps.clear();
        for (TzvlX11Window* C = FFirstNativeChild; C; C = C->FNextNativeSibling)
            if (C->WantsMapped()) Maps.push_back(C);
    }
    for (Window W : Destroys) XDestroyWindow(D, W);
    if (Maps.size() >= RowMinimum && AllChildrenWantMapped()) {
        const unsigned long Serial = NextRequest(D);
        XMapSubwindows(D, FWinHandle);
        for (TzvlX11Window* C : Maps) C->FMapSerial = Serial;
    } else {
        for (TzvlX11Window* C : Maps) C->MapXWindow();
    }
}
