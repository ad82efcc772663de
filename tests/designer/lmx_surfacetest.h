// lmx_surfacetest: a designed form on the private X server beside a real
// controller, with fakes for the parts above the designer (inspector,
// palette, Multi-Selector, speech kit, dialogs; see lmx_fakes.h), a settings
// file of the test's own, descriptors of a few real classes, and real input
// through XTEST.
#pragma once

#include "lmx_context.h"
#include "lmx_fakes.h"
#include "lmx_formdesigner.h"
#include "lmx_maindesigner.h"
#include "lmx_resizer.h"
#include "lmx_settings.h"
#include "lmx_widgetclass.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_edit.h"
#include "zvl_form.h"
#include "zvl_iniutils.h"
#include "zvl_panel.h"
#include "zvl_tree.h"
#include "zvl_treenode.h"
#include "zvl_x11.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"
#include "zvl_settle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace stest {

// The program's settings, in a folder of the test program's own.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(zvlApplication()->IsInitialized());
        std::string T = (std::filesystem::temp_directory_path() / "lmx_surface_XXXXXX").string();
        if (!mkdtemp(T.data())) throw std::runtime_error("mkdtemp failed");
        FDir = T;
        GetSettingsFile((FDir / "formwright.ini").string());
        zvlApplication()->Initialize();
    }
    void TearDown() override
    {
        zvl::DoneMainUnit();
        std::error_code E;
        std::filesystem::remove_all(FDir, E);
    }

private:
    std::filesystem::path FDir;
};

inline void Pump() { zvlApplication()->WaitWindowMessage(20); }

using lmxfake::FakeDialogs;
using lmxfake::FakeInspectorWindow;
using lmxfake::FakeMainWindow;
using lmxfake::FakeMultiSelector;
using lmxfake::FakeOrderDialog;
using lmxfake::FakeSpeech;

inline std::unique_ptr<TLMXWidgetClass> Descriptor(const zvl::TClassInfo& Info, const std::string& Prefix,
                                                   bool Container = false)
{
    auto C = std::make_unique<TLMXWidgetClass>(Info);
    C->NamePrefix = Prefix;
    C->AcceptsChildren = Container;
    return C;
}

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lmx::DesignerContext& C = lmx::Context();
        C.Inspector = &Inspector;
        C.MainWindow = &Palette;
        C.MultiSelector = &Multi;
        C.Speech = &Speech;
        C.Dialogs = &Dialogs;
        Speech.Loaded = false;
        SetGrid(0);
        Controller = std::make_unique<TMainDesigner>();
        // Ready as after New; its new form stays hidden, the test's form is
        // the one on the screen.
        Dialogs.FormNames.push_back("SurfaceNew");
        Controller->OnNewCommand(nullptr);
        EXPECT_TRUE(Controller->DesignerReady());
        if (TFormDesigner* New = Controller->GetFormDesigner(0); New && New->Form) New->Form->Hide();
        Controller->SetSkipSpokenSelection(false);
        ResetFakes();
        D = std::make_unique<TFormDesigner>();
        Inspector.Designer = D.get();
        Controller->SetSelectedForm(D.get());
    }
    void TearDown() override
    {
        Inspector.Designer = nullptr;
        // The controller goes first: it holds the test's form as selected.
        Controller.reset();
        D.reset();
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) Pump();
    }

    TDesignedForm* Form() const { return D->Form.Get(); }
    // The controller's grid, as the settings dialog leaves it.
    void SetGrid(std::int32_t AGrid)
    {
        lmx::WriteSettingInt(lmx::setting::GridResolution, AGrid);
        if (Controller) Controller->ReadOptions();
    }
    // The fakes as a test finds them, whatever New told them.
    void ResetFakes()
    {
        Inspector = FakeInspectorWindow{};
        Palette = FakeMainWindow{};
        Multi = FakeMultiSelector{};
        Dialogs = FakeDialogs{};
    }

    // A widget as the parser puts one on the form.
    TWidgetDesigner* Add(TLMXWidgetClass& C, TzvlWidget* Parent, const std::string& Name, std::int32_t L,
                         std::int32_t T, std::int32_t W, std::int32_t H)
    {
        TzvlWidget* Wg = C.CreateWidget(Parent ? Parent : Form());
        Wg->SetDesignHook(D.get());
        Wg->SetName(Name);
        Wg->SetPosition(L, T, W, H);
        return D->AttachWidget(Wg, &C);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> N;
        for (const auto& R : D->Widgets) N.push_back(R->Widget ? R->Widget->Name() : "<gone>");
        return N;
    }
    std::vector<std::string> SelectedNames() const
    {
        std::vector<std::string> N;
        for (const auto& R : D->Widgets)
            if (R->Selected) N.push_back(R->Widget->Name());
        return N;
    }

    // Reads and delivers whatever the server has sent so far.
    // Our own requests (a widget's move) reach the server before the test's
    // next pointer event does: the pointer is read against them.
    void Settle() { zvltest::SettleApplication(&X11); }
    // Shows the form, waits until it is on the screen and has the keyboard.
    void ShowAndFocus()
    {
        D->Show();
        ASSERT_TRUE(WaitFor([&] { return zvltest::Mapped(X11.Dpy(), Form()->WinHandle()); }));
        Form()->FocusNativeWindow();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == Form(); }));
        Settle();
    }
    bool WaitFor(const std::function<bool()>& Condition) { return zvltest::WaitFor(Condition, Pump); }
    TPoint OnScreen(TzvlWidget* W, std::int32_t X, std::int32_t Y) { return W->TranslateToScreen(W, TPoint{X, Y}); }
    void MoveTo(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        const TPoint P = OnScreen(W, X, Y);
        zvltest::MovePointer(X11.Dpy(), P.X, P.Y);
        Settle();
    }
    void Press(bool Shift = false)
    {
        if (Shift) zvltest::PressKey(X11.Dpy(), ShiftKeySym);
        zvltest::PressButton(X11.Dpy(), 1);
        Settle();
    }
    void Release(bool Shift = false)
    {
        zvltest::ReleaseButton(X11.Dpy(), 1);
        if (Shift) zvltest::ReleaseKey(X11.Dpy(), ShiftKeySym);
        Settle();
    }
    void Click(TzvlWidget* W, std::int32_t X, std::int32_t Y, bool Shift = false)
    {
        MoveTo(W, X, Y);
        Press(Shift);
        Release(Shift);
    }
    // Presses at From on W, moves the pointer by each step (screen pixels
    // from the press point), releases.
    void Drag(TzvlWidget* W, TPoint From, const std::vector<TPoint>& Steps, bool Shift = false)
    {
        const TPoint Start = OnScreen(W, From.X, From.Y);
        zvltest::MovePointer(X11.Dpy(), Start.X, Start.Y);
        Settle();
        Press(Shift);
        for (const TPoint& S : Steps) {
            zvltest::MovePointer(X11.Dpy(), Start.X + S.X, Start.Y + S.Y);
            Settle();
        }
        Release(Shift);
    }
    void Key(unsigned long KeySym, unsigned Modifiers = 0)
    {
        zvltest::TapKey(X11.Dpy(), KeySym, Modifiers);
        Settle();
    }
    static constexpr unsigned long ShiftKeySym = 0xffe1;  // XK_Shift_L
    std::uint32_t Pixel(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        zvlApplication()->Flush();
        return zvltest::ReadPixel(X11.Dpy(), W->WinHandle(), X, Y);
    }
    bool WaitForPixel(TzvlWidget* W, std::int32_t X, std::int32_t Y, std::uint32_t RGB)
    {
        return WaitFor([&] { return (Pixel(W, X, Y) & 0xFFFFFF) == (RGB & 0xFFFFFF); });
    }

    zvltest::XClient X11;
    lmx::TContextScope Scope;
    FakeInspectorWindow Inspector;
    // The main window, asked here for its palette.
    FakeMainWindow Palette;
    FakeMultiSelector Multi;
    FakeSpeech Speech;
    FakeDialogs Dialogs;
    std::unique_ptr<TLMXWidgetClass> ButtonClass = Descriptor(TzvlButton::StaticClassInfo(), "Button");
    std::unique_ptr<TLMXWidgetClass> CheckClass = Descriptor(TzvlCheckBox::StaticClassInfo(), "CheckBox");
    std::unique_ptr<TLMXWidgetClass> EditClass = Descriptor(TzvlEdit::StaticClassInfo(), "Edit");
    std::unique_ptr<TLMXWidgetClass> PanelClass = Descriptor(TzvlPanel::StaticClassInfo(), "Panel", true);
    std::unique_ptr<TLMXWidgetClass> CustomClass = Descriptor(TOtherWidget::StaticClassInfo(), "Custom", true);
    std::unique_ptr<TMainDesigner> Controller;
    std::unique_ptr<TFormDesigner> D;
};

} // namespace stest

#define LMX_USE_SURFACE_APP() \
    ZVL_USE_XVFB(); \
    static ::testing::Environment* const lmx_app_environment_ = \
        ::testing::AddGlobalTestEnvironment(new ::stest::AppEnvironment)
