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
    static auto* L = new std::vector<TzvlX11FontResource*>;
    return *L;
}

// A query's advance field is signed 16-bit: texts estimated wider than this
// are measured a character at a time.
constexpr std::int64_t MaxSingleQueryWidth = 32766;

} // namespace

TzvlX11FontResource::TzvlX11FontResource(const std::string& AFontDesc)
{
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
    return Extents.xOff;
}

std::int32_t TzvlX11FontResource::MeasureText(const std::string& AText)
{
    if (AText.empty() || !FHandle) return 0;
    const std::int64_t WidthOfW = std::max(1, AdvanceOf("W", 1));
    if (WidthOfW * static_cast<std::int64_t>(AText.size()) <= MaxSingleQueryWidth)
        return AdvanceOf(AText.data(), static_cast<int>(AText.size()));
    std::int64_t Sum = 0;
    const char* P = AText.data();
    const char* End = P + AText.size();
    while (P < End) {
        const int Len = std::max(1, Utf8CharLength(P, End));
        Sum += AdvanceOf(P, Len);
        P += Len;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(Sum, INT32_MAX));
}

namespace zvl::x11 {

void CloseAllFontHandles()
{
    for (TzvlX11FontResource* R : LiveResources()) R->CloseHandle();
}

} // namespace zvl::x11
