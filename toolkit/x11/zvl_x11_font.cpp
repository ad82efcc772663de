// Xft font resources: opening by description, metrics and text extents.
#include "zvl_x11_font.h"

#include "zvl_utf8.h"

#include "zvl_xlib_app.h"

#include <X11/Xft/Xft.h>

#include <algorithm>
#include <vector>

namespace {

// Every resource alive, so that their fonts can be closed before the display.
std::vector<TzvlX11FontResource*>& LiveResources()
{
    // Allocated once and never deleted, so a resource destroyed during static destruction can
    // still take itself off the list.
    static auto* L = new std::vector<TzvlX11FontResource*>;
    return *L;
}

// Characters in one run at most; fewer for fonts so wide that the run's
// advance could pass the 16-bit field of a query.
constexpr int MaxRunChars = 256;
constexpr int MaxRunWidth = 32000;

} // namespace

TzvlX11FontResource::TzvlX11FontResource(const std::string& AFontDesc)
{
    // Listed before the display check, so a resource without a font is also in the list its
    // destructor erases from.
    LiveResources().push_back(this);
    TzvlX11Application* A = zvl::x11::Application();
    if (!A || !A->X11().Dpy) return;
    zvl::x11::TAppData& X = A->X11();
    FDisplay = X.Dpy;
    FHandle = XftFontOpenName(X.Dpy, X.Screen, AFontDesc.c_str());
}

TzvlX11FontResource::~TzvlX11FontResource()
{
    CloseHandle();
    auto& L = LiveResources();
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
}

void TzvlX11FontResource::CloseHandle()
{
    // Needs the display still open. Clearing both pointers afterwards makes a second call, such as
    // the destructor's after CloseAllFontHandles, do nothing.
    if (FHandle) XftFontClose(static_cast<Display*>(FDisplay), static_cast<XftFont*>(FHandle));
    FHandle = nullptr;
    FDisplay = nullptr;
}

std::int32_t TzvlX11FontResource::GetAscender() { return FHandle ? static_cast<XftFont*>(FHandle)->ascent : 0; }

std::int32_t TzvlX11FontResource::GetDescender() { return FHandle ? static_cast<XftFont*>(FHandle)->descent : 0; }

std::int32_t TzvlX11FontResource::GetLineHeight() { return FHandle ? static_cast<XftFont*>(FHandle)->height : 0; }

std::int32_t TzvlX11FontResource::AdvanceOf(const char* AText, int ALength)
{
    XGlyphInfo Extents{};
    XftTextExtentsUtf8(static_cast<Display*>(FDisplay), static_cast<XftFont*>(FHandle),
                       reinterpret_cast<const FcChar8*>(AText), ALength, &Extents);
    // xOff is the distance the pen moves, not the width of the inked box, so the advances of
    // consecutive runs can be added up.
    return Extents.xOff;
}

int TzvlX11FontResource::RunChars() const
{
    const int Widest = std::max(1, static_cast<XftFont*>(FHandle)->max_advance_width);
    // A widest advance of 200 gives 32000 / 200 = 160 characters; 125 or less gives the full 256;
    // above 32000 the quotient is 0 and is raised to 1.
    return std::clamp(MaxRunWidth / Widest, 1, MaxRunChars);
}

// Compares bytes with a character limit, so it errs towards false: 200 two-byte characters are 400
// bytes and fail a limit of 256, though ForEachRun would make one run of them.
bool TzvlX11FontResource::IsOneRun(std::string_view AText) const
{
    // A character takes one byte at least.
    return FHandle && AText.size() <= static_cast<std::size_t>(RunChars());
}

void TzvlX11FontResource::ForEachRun(std::string_view AText,
                                     const std::function<bool(std::string_view, std::int32_t)>& Each)
{
    if (!FHandle) return;
    const int Chars = RunChars();
    const char* P = AText.data();
    const char* End = P + AText.size();
    while (P < End) {
        const char* Q = P;
        // Steps by whole characters, and by one byte at least, so the loop always ends.
        for (int N = 0; N < Chars && Q < End; ++N) Q += std::max(1, Utf8CharLength(Q, End));
        const int Len = static_cast<int>(Q - P);
        if (!Each(std::string_view(P, static_cast<std::size_t>(Len)), AdvanceOf(P, Len))) return;
        P = Q;
    }
}

std::int32_t TzvlX11FontResource::MeasureText(const std::string& AText)
{
    if (AText.empty() || !FHandle) return 0;
    std::string Buffer;
    std::int64_t Sum = 0;
    // ForEachRun expects well-formed UTF-8, hence the conversion first.
    ForEachRun(Utf8Displayable(AText, Buffer), [&](std::string_view, std::int32_t Advance) {
        Sum += Advance;
        return true;
    });
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Sum, INT32_MIN, INT32_MAX));
}

namespace zvl::x11 {

void CloseAllFontHandles()
{
    // CloseHandle leaves the list alone, so iterating here is valid.
    for (TzvlX11FontResource* R : LiveResources()) R->CloseHandle();
}

} // namespace zvl::x11
