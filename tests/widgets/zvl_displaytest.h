// zvl_displaytest: widgets on forms on the private X server, real input
// through XTEST and pixels read back from the widgets' own windows.
#pragma once

#include "zvl_form.h"
#include "zvl_widget.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace dtest {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(zvlApplication()->IsInitialized());
        zvlApplication()->Initialize();
    }
    void TearDown() override { zvl::DoneMainUnit(); }
};

inline void Pump() { zvlApplication()->WaitWindowMessage(50); }

// $RRGGBB channels within a tolerance each (anti-aliasing, 16-bit screens).
inline bool Near(std::uint32_t A, std::uint32_t B, int Tolerance = 0)
{
    for (int Shift : {16, 8, 0})
        if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > Tolerance) return false;
    return true;
}

class DisplayTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (TComponentRef<TzvlForm>& F : Forms) Free(F.Get());
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) Pump();
    }

    TzvlForm* MakeForm(std::int32_t W = 400, std::int32_t H = 300)
    {
        auto* F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, W, H);
        Forms.emplace_back(F);
        return F;
    }
    bool Viewable(TzvlX11Window* W) const
    {
        if (!W->WinHandle()) return false;
        Client.Sync();
        return zvltest::ReadPixels(Client.Dpy(), W->WinHandle(), 0, 0, 1, 1).size() == 1;
    }
    void ShowAndWait(TzvlForm* F)
    {
        F->Show();
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(F); }, Pump));
        for (int I = 0; I < 5; ++I) Pump();
    }
    // $RRGGBB of a pixel of the widget's window, after the toolkit flushed.
    std::uint32_t Pixel(TzvlX11Window* W, std::int32_t X, std::int32_t Y)
    {
        zvlApplication()->Flush();
        return zvltest::ReadPixel(Client.Dpy(), W->WinHandle(), X, Y);
    }
    std::vector<std::uint32_t> Pixels(TzvlX11Window* W, std::int32_t X, std::int32_t Y, std::int32_t Width,
                                      std::int32_t Height)
    {
        zvlApplication()->Flush();
        return zvltest::ReadPixels(Client.Dpy(), W->WinHandle(), X, Y, Width, Height);
    }
    // Waits until the pixel shows the colour (paints arrive as events).
    bool WaitForPixel(TzvlX11Window* W, std::int32_t X, std::int32_t Y, std::uint32_t Color, int Tolerance = 0)
    {
        return zvltest::WaitFor([&] { return Near(Pixel(W, X, Y), Color, Tolerance); }, Pump);
    }
    TPoint OnScreen(TzvlWidget* W, std::int32_t X, std::int32_t Y) { return W->TranslateToScreen(W, TPoint{X, Y}); }
    void MovePointer(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        const TPoint P = OnScreen(W, X, Y);
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
    }

    zvltest::XClient Client;
    std::vector<TComponentRef<TzvlForm>> Forms;
};

} // namespace dtest

// Put once in a display test file, after ZVL_USE_XVFB().
#define ZVL_USE_APP() \
    static ::testing::Environment* const zvl_app_environment_ = \
        ::testing::AddGlobalTestEnvironment(new ::dtest::AppEnvironment)
