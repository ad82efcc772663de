// The modal-form stack, the modal input rule and popup closing on a press,
// with an application that has no window system behind it.
#include "zvl_base.h"
#include "zvl_main.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Supplies fixed, inert answers for everything the application would ask of a window system.
// Waiting for an event returns at once and none is ever pending, so nothing here can block.
class TFakeApp : public TzvlApplicationBase {
public:
    TStringList* NativeFontFamilies() override { return nullptr; }
    void NativeWaitEvent(std::int32_t) override {}
    bool NativeEventsPending() override { return false; }
    std::int32_t QueryScreenWidth() override { return 0; }
    std::int32_t QueryScreenHeight() override { return 0; }
    std::uint32_t QueryScreenPixel(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t QueryDpiX() override { return 96; }
    std::int32_t QueryDpiY() override { return 96; }
    void Flush() override {}
};

// A plain window reports whether it is a form through IsForm. This override makes it count as one
// for the modal rule, while TzvlWindow objects in these tests stand for ordinary controls.
class TForm : public TzvlWindow {
public:
    using TzvlWindow::TzvlWindow;
    bool IsForm() const override { return true; }
};

class ModalStack : public ::testing::Test {
protected:
    void SetUp() override
    {
        App = New<TFakeApp>();
        for (auto*& F : Forms) F = New<TForm>(nullptr);
    }
    // The forms go first, while the application that may still list them on its modal stack
    // exists.
    void TearDown() override
    {
        for (TForm* F : Forms) Free(F);
        Free(App);
    }
    TFakeApp* App = nullptr;
    TForm* Forms[3] = {};
};

TEST_F(ModalStack, PushPopTopAndPrevious)
{
    EXPECT_EQ(App->TopModalForm(), nullptr);
    App->PushModalForm(Forms[0]);
    EXPECT_EQ(App->TopModalForm(), Forms[0]);
    EXPECT_EQ(App->PreviousModalForm(), nullptr);
    App->PushModalForm(Forms[1]);
    // Pushing a form that is already on the stack neither adds it twice nor raises it: the count
    // stays 2 and Forms[1] stays on top.
    App->PushModalForm(Forms[0]);  // already there: unchanged
    EXPECT_EQ(App->ModalFormCount(), 2);
    EXPECT_EQ(App->TopModalForm(), Forms[1]);
    EXPECT_EQ(App->PreviousModalForm(), Forms[0]);
    App->PopModalForm();
    EXPECT_EQ(App->TopModalForm(), Forms[0]);
    App->PopModalForm();
    App->PopModalForm();  // empty: nothing happens
    EXPECT_EQ(App->ModalFormCount(), 0);
}

TEST_F(ModalStack, AFormFreedInTheMiddleLeavesTheStackWhereItIs)
{
    for (TForm* F : Forms) App->PushModalForm(F);
    // Destroying a form takes it off the stack without a call to PopModalForm. The order of the
    // others holds, so Forms[2] stays on top and Forms[0] becomes the previous one. FreeAndNil
    // also clears the array slot, which keeps TearDown from freeing the form twice.
    FreeAndNil(Forms[1]);
    ASSERT_EQ(App->ModalFormCount(), 2);
    EXPECT_EQ(App->TopModalForm(), Forms[2]);
    EXPECT_EQ(App->PreviousModalForm(), Forms[0]);
    FreeAndNil(Forms[2]);
    EXPECT_EQ(App->TopModalForm(), Forms[0]);
}

struct TBlockCase {
    const char* Name;
    // An index into the Windows array of the test, so the two orders have to match.
    int Window;  // 0 main form, 1 its child, 2 the modal form, 3 its child, 4 unblockable form, 5 no form
    bool ModalOpen;
    bool Blocked;
};

class ModalRule : public ::testing::TestWithParam<TBlockCase> {};

// Builds the same set of windows for each case. With a modal form open, input is blocked for
// another form and its children, but not for the modal form and its children, an unblockable form
// or a window that belongs to no form.
TEST_P(ModalRule, InputIsDroppedOnlyForOtherBlockableForms)
{
    const TBlockCase& C = GetParam();
    auto* App = New<TFakeApp>();
    auto* Main = New<TForm>(nullptr);
    auto* MainChild = New<TzvlWindow>(Main);
    // The constructor argument sets the owner only. The parent is set separately, and the child
    // needs it to be found as part of its form.
    MainChild->SetParent(Main);
    auto* Modal = New<TForm>(nullptr, wkModal);
    auto* ModalChild = New<TzvlWindow>(Modal);
    ModalChild->SetParent(Modal);
    auto* Unblockable = New<TForm>(nullptr);
    Unblockable->SetWindowFlags({wfUnblockable});
    auto* Loose = New<TzvlWindow>(nullptr, wkPopup);
    TzvlWindowBase* Windows[] = {Main, MainChild, Modal, ModalChild, Unblockable, Loose};
    if (C.ModalOpen) App->PushModalForm(Modal);

    EXPECT_EQ(zvl::InputBlockedByModal(App, Windows[C.Window]), C.Blocked);

    // The two child windows are not listed because their owning forms free them. The application
    // comes last, after the modal form that may be on its stack.
    for (TComponent* O : std::initializer_list<TComponent*>{Main, Modal, Unblockable, Loose, App}) Free(O);
}

// The first two rows differ only in whether a modal form is open. The names become part of the
// test names, where GoogleTest accepts letters, digits and underscores, so they contain no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ModalRule,
                         ::testing::Values(TBlockCase{"NoModalForm", 0, false, false},
                                           TBlockCase{"MainForm", 0, true, true},
                                           TBlockCase{"ChildOfMainForm", 1, true, true},
                                           TBlockCase{"TheModalForm", 2, true, false},
                                           TBlockCase{"ChildOfTheModalForm", 3, true, false},
                                           TBlockCase{"UnblockableForm", 4, true, false},
                                           TBlockCase{"WindowOfNoForm", 5, true, false}),
                         [](const auto& I) { return std::string(I.param.Name); });

// Popup closing through the popup unit's entries.
struct TPopupProbe {
    // The hook lambdas capture nothing, so the state they share with the tests has to be static.
    // SetUp sets it anew for each test.
    static inline TzvlWindowBase* Popup = nullptr;
    static inline TzvlWindowBase* Opener = nullptr;
    static inline int Closed = 0;
};

class PopupClosing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TForm>(nullptr);
        Opener = New<TzvlWindow>(Form);
        Opener->SetParent(Form);
        Other = New<TzvlWindow>(Form);
        Other->SetParent(Form);
        Popup = New<TzvlWindow>(nullptr, wkPopup);
        PopupItem = New<TzvlWindow>(Popup);
        PopupItem->SetParent(Popup);
        TPopupProbe::Popup = Popup;
        TPopupProbe::Opener = Opener;
        TPopupProbe::Closed = 0;
        // This is a reference to the shared table of hooks, so the assignments below take effect
        // at once and last until TearDown replaces them.
        zvl::TInputHooks& H = zvl::InputHooks();
        H.AnyPopupOpen = [] { return TPopupProbe::Popup != nullptr; };
        H.IsOpenPopup = [](TzvlWindowBase* W) { return W == TPopupProbe::Popup; };
        H.IsPopupOpener = [](TzvlWindowBase* W) { return W == TPopupProbe::Opener; };
        // Clearing the probe's pointer makes AnyPopupOpen answer false from then on, as after a
        // real close. The window itself lives on and is freed in TearDown.
        H.CloseAllPopups = [] {
            ++TPopupProbe::Closed;
            TPopupProbe::Popup = nullptr;
        };
    }
    void TearDown() override
    {
        // The hooks are emptied before the windows are freed, so none of them can be asked about a
        // destroyed window and later tests start without entries.
        zvl::InputHooks() = zvl::TInputHooks{};
        Free(Form);
        Free(Popup);
    }
    TForm* Form = nullptr;
    TzvlWindow *Opener = nullptr, *Other = nullptr, *Popup = nullptr, *PopupItem = nullptr;
};

TEST_F(PopupClosing, APressOutsideClosesAllPopupsOnce)
{
    zvl::ClosePopupsForPress(Other);
    EXPECT_EQ(TPopupProbe::Closed, 1);
    // The press is outside again, but AnyPopupOpen now says no, so the counter must stay at 1.
    zvl::ClosePopupsForPress(Other);  // none open any more
    EXPECT_EQ(TPopupProbe::Closed, 1);
}

TEST_F(PopupClosing, APressInsideAPopupOrOnItsOpenerKeepsItOpen)
{
    // IsOpenPopup is true only for the popup itself, so a press on the item inside is recognised
    // only if its parents are checked too.
    zvl::ClosePopupsForPress(PopupItem);
    zvl::ClosePopupsForPress(Popup);
    zvl::ClosePopupsForPress(Opener);
    EXPECT_EQ(TPopupProbe::Closed, 0);
}

// The popup unit's entries filled in part: what is missing is never called,
// and only a unit that can both tell of open popups and close them closes any.
struct TPartialHooks {
    const char* Name;
    bool Query, Closer, Inside;
    // Expected number of calls to CloseAllPopups for one press.
    int Closed;
};

TEST(PopupClosingWithoutPopups, OnlyTheEntriesThatAreThereAreUsed)
{
    const TPartialHooks Cases[] = {
        {"none", false, false, false, 0},
        {"an open popup but no closer", true, false, false, 0},
        {"a closer but no query", false, true, false, 0},
        {"query and closer, no inside tests", true, true, false, 1},
        {"query, closer and inside tests", true, true, true, 1},
    };
    auto* W = New<TzvlWindow>(nullptr);
    for (const TPartialHooks& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPopupProbe::Closed = 0;
        // Starts empty for each row, and the whole table is replaced below, so no entry from the
        // previous row remains.
        zvl::TInputHooks H;
        if (C.Query) H.AnyPopupOpen = [] { return true; };
        if (C.Closer) H.CloseAllPopups = [] { ++TPopupProbe::Closed; };
        // Both tests answer no, so the press counts as outside and closes the popups, just as in
        // the row where these entries are absent.
        if (C.Inside) {
            H.IsOpenPopup = [](TzvlWindowBase*) { return false; };
            H.IsPopupOpener = [](TzvlWindowBase*) { return false; };
        }
        zvl::InputHooks() = H;
        zvl::ClosePopupsForPress(W);
        EXPECT_EQ(TPopupProbe::Closed, C.Closed);
    }
    // The table outlives this test, which has no fixture to empty it.
    zvl::InputHooks() = zvl::TInputHooks{};
    Free(W);
}

} // namespace
