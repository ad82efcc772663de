// lmx_surfacetest: a designed form on the private X server with fakes for the
// parts the surface asks (controller, inspector, palette, Multi-Selector,
// speech kit, dialogs), descriptors of a few real classes, and real input
// through XTEST.
#pragma once

#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "lmx_resizer.h"
#include "lmx_widgetclass.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_edit.h"
#include "zvl_form.h"
#include "zvl_panel.h"
#include "zvl_tree.h"
#include "zvl_treenode.h"
#include "zvl_x11.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"
#include "zvl_settle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stest {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(zvlApplication()->IsInitialized());
        zvlApplication()->Initialize();
    }
    void TearDown() override { zvl::DoneMainUnit(); }
};

inline void Pump() { zvlApplication()->WaitWindowMessage(20); }

struct FakeController : lmx::IDesignerController {
    TFormDesigner* Selected = nullptr;
    std::int32_t Grid = 0;
    bool Ready = true;
    int Skips = 0;
    TFormDesigner* SelectedForm() const override { return Selected; }
    void SetSelectedForm(TFormDesigner* D) override
    {
        if (Selected && Selected != D) Selected->ClearSelection();
        Selected = D;
    }
    std::string NextFormName() override { return "Form1"; }
    std::int32_t GridResolution() const override { return Grid; }
    bool DesignerReady() const override { return Ready; }
    void SetSkipSpokenSelection(bool V) override { Skips += V ? 1 : 0; }
};

// Shows the first selected widget's name, as the real inspector does.
struct FakeInspector : lmx::IInspector {
    TFormDesigner* Designer = nullptr;
    int Refreshes = 0;
    int Focused = 0;
    std::string Shown;
    void RefreshInspector() override
    {
        ++Refreshes;
        Shown.clear();
        if (!Designer) return;
        for (const auto& R : Designer->Widgets)
            if (R->Selected && R->Widget) {
                Shown = R->Widget->Name();
                return;
            }
        if (Designer->Form) Shown = Designer->Form->Name();
    }
    std::string NameEditText() const override { return Shown; }
    void FocusInspectorWindow() override { ++Focused; }
};

struct FakePalette : lmx::IDesignerPalette {
    TLMXWidgetClass* Choice = nullptr;
    int Resets = 0, ComboCleared = 0;
    TLMXWidgetClass* PaletteChoice() const override { return Choice; }
    void SetPaletteChoice(TLMXWidgetClass* C) override
    {
        Choice = C;
        if (!C) ++Resets;
    }
    void ClearClassCombo() override { ++ComboCleared; }
};

struct FakeMultiSelector : lmx::IMultiSelector {
    bool Visible = false;
    int Reloads = 0, Refreshes = 0;
    bool IsVisible() const override { return Visible; }
    void ReloadWidgets() override { ++Reloads; }
    void RefreshPositions() override { ++Refreshes; }
};

// Logs every call; Hooked and Paused tell the kit's state at the end.
struct FakeSpeech : lmx::ISpeechKit {
    bool Loaded = true;
    bool Hooked = true, Paused = false;
    std::vector<std::string> Log;
    bool IsLoaded() const override { return Loaded; }
    int HookAll() override { return Note("hook"), Hooked = true, 0; }
    int UnhookAll() override { return Note("unhook"), Hooked = false, 0; }
    int Pause() override { return Note("pause"), Paused = true, 0; }
    int Resume() override { return Note("resume"), Paused = false, 0; }
    int Stop() override { return Note("stop"), 0; }
    int Say(const std::string& T) override { return Note("say " + T), 0; }
    void Note(const std::string& S) { Log.push_back(S); }
};

// The order dialog: a real tree view on a form that is never shown; the
// test's Answer plays the user.
class FakeOrderDialog : public lmx::IWidgetOrderDialog {
public:
    explicit FakeOrderDialog(std::function<TzvlModalResult(FakeOrderDialog&)> AAnswer) : Answer(std::move(AAnswer))
    {
        Form = New<TzvlForm>(nullptr);
        Tree = New<TzvlTreeView>(Form);
    }
    ~FakeOrderDialog() override { Free(Form); }
    void SetWindowTitle(const std::string& T) override { Title = T; }
    void SetFormName(const std::string& N) override { FormName = N; }
    TzvlTreeView* TreeView() override { return Tree; }
    TzvlModalResult ShowModal() override { return Answer(*this); }

    TzvlForm* Form;
    TzvlTreeView* Tree;
    std::string Title, FormName;
    std::function<TzvlModalResult(FakeOrderDialog&)> Answer;
};

struct FakeDialogs : lmx::IDesignerDialogs {
    // The custom-widget dialog's answer; false cancels.
    std::function<bool(std::string& Name, std::string& Class)> Custom;
    std::string PresetName, PresetClass;
    std::function<TzvlModalResult(FakeOrderDialog&)> Order;
    std::string OrderTitle, OrderFormName;
    std::vector<std::string> OrderTexts;  // node texts depth first, when the dialog ran
    std::string MessageText, MessageTitle;
    bool MessageCentred = true;

    bool RunInsertCustomDialog(std::string& Name, std::string& Class) override
    {
        PresetName = Name;
        PresetClass = Class;
        return Custom && Custom(Name, Class);
    }
    std::unique_ptr<lmx::IWidgetOrderDialog> NewWidgetOrderForm() override
    {
        return std::make_unique<FakeOrderDialog>([this](FakeOrderDialog& D) {
            OrderTitle = D.Title;
            OrderFormName = D.FormName;
            OrderTexts.clear();
            for (TzvlTreeNode* N = D.Tree->RootNode()->FirstChild(); N; N = D.Tree->NextNode(N))
                OrderTexts.push_back(N->Text());
            return Order ? Order(D) : mrCancel;
        });
    }
    void ShowMessageWindow(const std::string& M, const std::string& T, bool C) override
    {
        MessageText = M;
        MessageTitle = T;
        MessageCentred = C;
    }
    // The delete question: what it was asked, and the answer it gives.
    bool DeleteAnyway = true;
    int DeleteAsked = 0;
    std::string DeleteNames;
    std::vector<std::string> DeleteLines;
    bool ConfirmDeleteNamed(const std::string& N, const std::vector<std::string>& L) override
    {
        ++DeleteAsked;
        DeleteNames = N;
        DeleteLines = L;
        return DeleteAnyway;
    }
};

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
        C.Controller = &Controller;
        C.Inspector = &Inspector;
        C.Palette = &Palette;
        C.MultiSelector = &Multi;
        C.Speech = &Speech;
        C.Dialogs = &Dialogs;
        Speech.Loaded = false;
        D = std::make_unique<TFormDesigner>();
        Inspector.Designer = D.get();
        Controller.Selected = D.get();
    }
    void TearDown() override
    {
        Inspector.Designer = nullptr;
        Controller.Selected = nullptr;
        D.reset();
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) Pump();
    }

    TDesignedForm* Form() const { return D->Form.Get(); }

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
    FakeController Controller;
    FakeInspector Inspector;
    FakePalette Palette;
    FakeMultiSelector Multi;
    FakeSpeech Speech;
    FakeDialogs Dialogs;
    std::unique_ptr<TLMXWidgetClass> ButtonClass = Descriptor(TzvlButton::StaticClassInfo(), "Button");
    std::unique_ptr<TLMXWidgetClass> CheckClass = Descriptor(TzvlCheckBox::StaticClassInfo(), "CheckBox");
    std::unique_ptr<TLMXWidgetClass> EditClass = Descriptor(TzvlEdit::StaticClassInfo(), "Edit");
    std::unique_ptr<TLMXWidgetClass> PanelClass = Descriptor(TzvlPanel::StaticClassInfo(), "Panel", true);
    std::unique_ptr<TLMXWidgetClass> CustomClass = Descriptor(TOtherWidget::StaticClassInfo(), "Custom", true);
    std::unique_ptr<TFormDesigner> D;
};

} // namespace stest

#define LMX_USE_SURFACE_APP() \
    ZVL_USE_XVFB(); \
    static ::testing::Environment* const lmx_app_environment_ = \
        ::testing::AddGlobalTestEnvironment(new ::stest::AppEnvironment)
