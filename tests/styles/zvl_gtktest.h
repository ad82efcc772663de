// zvl_gtktest: the palette as the desktop-colour looks leave it, and the
// process state that reading the theme must not change.
#pragma once

#include <gtest/gtest.h>

#include "rtl_fileutils.h"
#include "zvl_colors.h"
#include "zvl_style.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"

#include <X11/Xlib.h>

#include <array>
#include <clocale>
#include <string>

namespace stest {

using TPalette = std::array<TzvlColor, 0x22>;

inline TPalette ReadPalette()
{
    TPalette P{};
    for (std::uint32_t I = 1; I <= 0x21; ++I) P[I] = ResolveColor(0x80000000u | I);
    return P;
}

inline TPalette DefaultPalette()
{
    Free(New<TzvlStyle>());
    return ReadPalette();
}

inline int OwnXError(Display*, XErrorEvent*) { return 0; }
inline int OwnXIOError(Display*) { return 0; }

inline XErrorHandler CurrentXErrorHandler()
{
    XErrorHandler H = XSetErrorHandler(nullptr);
    XSetErrorHandler(H);
    return H;
}
inline XIOErrorHandler CurrentXIOErrorHandler()
{
    XIOErrorHandler H = XSetIOErrorHandler(nullptr);
    XSetIOErrorHandler(H);
    return H;
}

// Selects the look and checks that the locale and the X error handlers
// are what they were.
inline void SelectKeepingProcessState(const std::string& AName)
{
    const std::string Locale = std::setlocale(LC_ALL, nullptr);
    XSetErrorHandler(OwnXError);
    XSetIOErrorHandler(OwnXIOError);
    ASSERT_TRUE(GetStyleManager()->SelectStyle(AName)) << AName;
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), Locale) << AName;
    EXPECT_EQ(CurrentXErrorHandler(), &OwnXError) << AName;
    EXPECT_EQ(CurrentXIOErrorHandler(), &OwnXIOError) << AName;
}

} // namespace stest
