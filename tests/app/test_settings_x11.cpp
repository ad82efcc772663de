// The General Settings dialog on the private X server, driven by real
// clicks: opened on an empty settings file it writes every key it shows
// with its default, OK writes what was changed (and nothing is written
// before), and the on-top box and Enable Undo act on the bar at once.
#include "../designer/lmx_registrytest.h"
#include "frm_main_designer.h"
#include "frm_settings.h"

#include "app_idedock.h"
#include "lmx_maindesigner.h"
#include "lmx_propertyeditors.h"
#include "lmx_settings.h"
#include "lmx_widgets.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_dialogs.h"
#include "zvl_edit_numeric.h"
#include "zvl_iniutils.h"
#include "zvl_menu.h"
#include "zvl_radiobutton.h"
#include "zvl_style_ext.h"
#include "zvl_testutil.h"
#include "zvl_trackbar.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Last: Xlib and its macros.
#include "../widgets/test_msgdialog_util.h"
#include "zvl_settle.h"
#undef DisplayWidth

ZVL_USE_XVFB();

namespace {

namespace fs = std::filesystem;

zvltest::TempDir* Scratch = nullptr;

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Scratch = new zvltest::TempDir;
        fs::create_directories(Scratch->File("home"));
        setenv("HOME", Scratch->File("home").c_str(), 1);
        // Empty: every key the dialog reads comes from the table's defaults.
        GetSettingsFile(Scratch->File("formwright.ini"));
        zvl::RegisterExtendedStyles();
        regtest::StartRegistry();
    }
    void TearDown() override
    {
        regtest::StopRegistry();
        delete Scratch;
    }
};
::testing::Environment* const Env = ::testing::AddGlobalTestEnvironment(new Environment);

void Pump() { zvlApplication()->WaitWindowMessage(20); }

class SettingsDialogX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        Designer = std::make_unique<TMainDesigner>();
        zvlApplication()->CreateForm(W);
        W->Show();
        zvlApplication()->SetMainForm(W);
        zvlApplication()->CreateForm(D);
        D->Show();
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(W) && Viewable(D) && Viewable(D->btnOK); }, Pump));
        Settle();
    }
    void TearDown() override
    {
        if (D) Free(D);
        Designer.reset();
        zvlApplication()->SetMainForm(nullptr);
        if (W) Free(W);
        for (int I = 0; I < 5; ++I) Pump();
    }
    bool Viewable(TzvlWidget* A) const { return A->WinHandle() && zvltest::Mapped(X.Dpy(), A->WinHandle()); }
    void Settle() { zvltest::SettleApplication(&X); }
    // A click AX pixels into the control; clicks again on one control go
    // to another point, so they never make a double click.
    void Click(TzvlWidget* A, std::int32_t AX = 8)
    {
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(A); }, Pump));
        const TPoint P = A->TranslateToScreen(A, TPoint{std::min(AX, A->Width() / 2), A->Height() / 2});
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
        Settle();
        zvltest::ClickButton(X.Dpy(), 1);
        Settle();
    }
    static TzvlINIFile* Ini() { return GetSettingsFile(); }

    zvltest::XClient X;
    std::unique_ptr<TMainDesigner> Designer;
    TfrmMainDesigner* W = nullptr;
    TfrmLMXSetup* D = nullptr;
};

TEST_F(SettingsDialogX11, EmptySettingsFileGetsEveryKeyItShowsWithItsDefault)
{
    for (const lmx::TSettingKey& K : lmx::SettingKeys()) {
        const std::string S(K.Section), Key(K.Key);
        // Written by OK only, by the entry block, or by the windows' state.
        if (Key == "Application" || Key == "LyritDir" || Key == "FirstLoad") continue;
        ASSERT_TRUE(Ini()->ValueExists(S, Key)) << S << "." << Key;
        switch (K.Type) {
        case lmx::TSettingType::Integer: EXPECT_EQ(lmx::ReadSettingInt(K), K.IntDefault) << Key; break;
        case lmx::TSettingType::Boolean: EXPECT_EQ(lmx::ReadSettingBool(K), K.BoolDefault) << Key; break;
        case lmx::TSettingType::Text: EXPECT_EQ(lmx::ReadSettingText(K), K.TextDefault) << Key; break;
        }
    }
    EXPECT_EQ(D->edtGridX->Value(), 4);
    EXPECT_EQ(D->tbMRUFileCount->Position(), 4);
    EXPECT_EQ(D->TrackBarUndo->Position(), 10);
    EXPECT_TRUE(D->rborbix->Checked());
    EXPECT_FALSE(D->rborbix->Enabled()); // no Orbix settings in the home folder
    EXPECT_FALSE(D->rbNone->Visible());
    EXPECT_EQ(D->cbIndentationType->FocusItem(), 0);
    EXPECT_FALSE(Ini()->ValueExists("Path", "Application"));
}

TEST_F(SettingsDialogX11, OKWritesTheChangedValuesAndNothingBefore)
{
    Click(D->chkFullPath);      // True -> False
    Click(D->chkUndoOnExit);    // False -> True
    Click(D->chkCodeRegions);   // True -> False
    Click(D->rbedit3);          // Geany
    EXPECT_TRUE(lmx::ReadSettingBool(lmx::setting::ShowFullPath));
    EXPECT_EQ(lmx::ReadSettingInt(lmx::setting::Editor), 0);

    Click(D->btnOK);
    EXPECT_EQ(D->ModalResult(), mrOK);
    EXPECT_FALSE(lmx::ReadSettingBool(lmx::setting::ShowFullPath));
    EXPECT_TRUE(lmx::ReadSettingBool(lmx::setting::UndoOnExit));
    EXPECT_FALSE(lmx::ReadSettingBool(lmx::setting::UseCodeRegions));
    EXPECT_EQ(lmx::ReadSettingInt(lmx::setting::Editor), 3);
    EXPECT_EQ(lmx::ReadSettingInt(lmx::setting::DesignerVersion), 1);
    EXPECT_EQ(lmx::ReadSettingInt(lmx::setting::IDE), 3);
    // The real executable, whatever the first word of the command line was.
    EXPECT_EQ(lmx::ReadSettingText(lmx::setting::PathApplication), fs::read_symlink("/proc/self/exe").string());

    // Put back for the next test, which starts from the defaults again.
    for (const char* Key : {"ShowFullPath", "UndoOnExit", "UseCodeRegions", "Editor"})
        Ini()->DeleteKey("Options", Key);
    Ini()->DeleteKey("Path", "Application");
}

// Made for one use, freed however the showing ends: an error that leaves
// the modal loop too.
TEST_F(SettingsDialogX11, TheDialogIsFreedWhenItsModalLoopRaises)
{
    Free(D); // the one the other tests look at, by the same name
    D = nullptr;
    EXPECT_TRUE(dlgtest::RaisesFromModalLoop([] { lmx::RunSettingsDialog(); }));
    EXPECT_EQ(dlgtest::OwnedByApplication<TfrmLMXSetup>(), 0);
    EXPECT_EQ(zvlApplication()->TopModalForm(), nullptr);
}

TEST_F(SettingsDialogX11, OnTopAndEnableUndoActBeforeOK)
{
    ASSERT_FALSE(lmx::ReadSettingBool(lmx::setting::AlwaysToFront));
    Click(D->chkAlwaystoFront);
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(D) && Viewable(D->chkAlwaystoFront); }, Pump));
    EXPECT_TRUE(lmx::ReadSettingBool(lmx::setting::AlwaysToFront));
    EXPECT_EQ(W->ToFront->Tag(), 1);
    EXPECT_EQ(W->WindowKind(), wkPopup);

    TzvlMenuItem* Undo = W->MenuItem(lmx::TDesignerMenu::Bar, mainmenu::miUndo);
    ASSERT_TRUE(D->CheckBox1->Checked());
    Click(D->CheckBox1, 8);
    EXPECT_FALSE(D->CheckBox1->Checked());
    EXPECT_FALSE(Undo->Visible());
    Click(D->CheckBox1, 30);
    EXPECT_TRUE(D->CheckBox1->Checked());
    EXPECT_TRUE(Undo->Visible());
    Click(D->CheckBox1, 50);
    EXPECT_FALSE(Undo->Visible());
    // Only the on-top key was written.
    EXPECT_FALSE(Ini()->ValueExists("Path", "Application"));

    Click(D->chkAlwaystoFront, 40);
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(D); }, Pump));
    EXPECT_FALSE(lmx::ReadSettingBool(lmx::setting::AlwaysToFront));
    EXPECT_EQ(W->WindowKind(), wkTopLevel);
}

// Undo and the uses clause follow the dialog at once: OK puts both boxes in
// force for the next snapshot and save, and opening the dialog puts in force
// the auto-units value the settings file holds by then.
TEST_F(SettingsDialogX11, UndoAndAutoUnitsBoxesRuleTheProgramAfterOK)
{
    ASSERT_TRUE(W->EnableUndo());
    ASSERT_TRUE(W->EnableAutoUnits());
    Click(D->CheckBox1);
    Click(D->chkautounits);
    EXPECT_TRUE(W->EnableAutoUnits()); // nothing before OK
    Click(D->btnOK);
    EXPECT_EQ(D->ModalResult(), mrOK);
    EXPECT_FALSE(lmx::ReadSettingBool(lmx::setting::EnableUndo));
    EXPECT_FALSE(W->EnableUndo());
    EXPECT_FALSE(W->EnableAutoUnits());

    Free(D);
    lmx::WriteSettingBool(lmx::setting::EnableAutoUnits, true);
    zvlApplication()->CreateForm(D);
    EXPECT_TRUE(W->EnableAutoUnits());

    for (const char* Key : {"EnableUndo", "EnableAutoUnits"}) Ini()->DeleteKey("Options", Key);
    Ini()->DeleteKey("Path", "Application");
    W->SetEnableUndo(true);
}

// A settings file that lost the key (edited while the designer runs) shows
// the option the property editors follow now, not the table's default.
TEST_F(SettingsDialogX11, AMissingUndoOnExitKeyShowsTheOptionInForce)
{
    const bool Before = lmx::UndoOnExit();
    for (const bool InForce : {true, false}) {
        SCOPED_TRACE(InForce);
        Free(D);
        Ini()->DeleteKey("Options", "UndoOnExit");
        lmx::SetUndoOnExit(InForce);
        zvlApplication()->CreateForm(D);
        EXPECT_EQ(D->chkUndoOnExit->Checked(), InForce);
        EXPECT_EQ(lmx::ReadSettingBool(lmx::setting::UndoOnExit), InForce);
    }
    lmx::SetUndoOnExit(Before);
    Ini()->DeleteKey("Options", "UndoOnExit");
}

// The bar beside Lazarus as its options file in the home folder places it,
// with the layout of IDE mode; a file whose value does not convert leaves
// the bar where it was.
TEST_F(SettingsDialogX11, DockingBesideLazarusFromItsOptionsFile)
{
    fs::create_directories(Scratch->File("home/.lazarus"));
    const std::string File = Scratch->File("home/.lazarus/environmentoptions.xml");
    Scratch->Write("home/.lazarus/environmentoptions.xml", "<MainIDE>\n<CustomPosition Left=\"1x\"/>\n"
                                                          "<WindowState Value=\"Normal\"/>\n</MainIDE>\n");
    const std::int32_t L = W->Left(), T = W->Top(), Wd = W->Width();
    lmx::DockBesideIDE(*W, 1);
    EXPECT_EQ(W->Left(), L);
    EXPECT_EQ(W->Top(), T);
    EXPECT_EQ(W->Width(), Wd);
    EXPECT_FALSE(W->Open->Visible());
    EXPECT_EQ(W->Save->Left(), W->Open->Left());
    EXPECT_TRUE(W->MenuItem(lmx::TDesignerMenu::File, mainmenu::miNew)->Visible());
    EXPECT_FALSE(W->MenuItem(lmx::TDesignerMenu::File, mainmenu::miOpen)->Visible());

    Scratch->Write("home/.lazarus/environmentoptions.xml",
                   "<MainIDE>\n<CustomPosition Left=\"10\" Top=\"20\" Width=\"1000\"/>\n"
                   "<WindowState Value=\"Normal\"/>\n</MainIDE>\n");
    lmx::DockBesideIDE(*W, 1);
    EXPECT_EQ(W->Left(), 200);
    EXPECT_EQ(W->Top(), 68);
    EXPECT_EQ(W->Width(), 840); // 810 asked, held at the bar's minimum
    Settle();
    XWindowAttributes A;
    ASSERT_TRUE(XGetWindowAttributes(X.Dpy(), W->WinHandle(), &A));
    EXPECT_EQ(A.width, W->Width());
    fs::remove(File);
}

// With the Orbix settings present and IDE 0 stored, choosing "with Orbix"
// and OK says when the integration takes effect and stores IDE 3.
TEST_F(SettingsDialogX11, ChoosingAnotherIDESaysWhenItTakesEffect)
{
    Free(D);
    fs::create_directories(Scratch->File("home/.config/Orbix"));
    Scratch->Write("home/.config/Orbix/Orbix.ini", "");
    lmx::WriteSettingInt(lmx::setting::IDE, 0);
    zvlApplication()->CreateForm(D);
    D->Show();
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(D) && Viewable(D->rborbix); }, Pump));
    Settle();
    EXPECT_TRUE(D->rborbix->Enabled());
    EXPECT_FALSE(D->rborbix->Checked());
    Click(D->rborbix);
    EXPECT_TRUE(D->rborbix->Checked());

    std::string Message;
    {
        dlgtest::TModalScript Script({[&] {
            auto* B = dlgtest::OpenDialog<TzvlMessageBox>();
            if (!B) return false;
            Message = B->Lines()->Text();
            B->SetModalResult(mrOK);
            return true;
        }});
        Click(D->btnOK);
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_NE(Message.find("IDE integration will append next run of Orbix"), std::string::npos) << Message;
    EXPECT_EQ(lmx::ReadSettingInt(lmx::setting::IDE), 3);
    fs::remove(Scratch->File("home/.config/Orbix/Orbix.ini"));
}

} // namespace
