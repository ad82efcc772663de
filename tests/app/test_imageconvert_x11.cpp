// The image converter on the private X server: Convert clicked with real
// input piles conversions up in the memo exactly as the format gives them
// (blank lines included), Copy hands the memo's text to another X client
// through the clipboard, Clear empties it, a file that cannot be converted
// leaves the memo as it was, and an empty file is refused with an ordinary
// message that stays above the converter.
#include "frm_imageconvert.h"

#include "rtl_exceptions.h"
#include "zvl_button.h"
#include "zvl_clipboard.h"
#include "zvl_constants.h"
#include "zvl_dialogs.h"
#include "zvl_editbtn.h"
#include "zvl_memo.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
// Last: they bring Xlib and its macros.
#include "../x11/zvl_apptest.h"
#include "../x11/zvl_selpeer.h"
#include "../widgets/test_msgdialog_util.h"
// Xlib names mouse buttons so; the converter's buttons carry the same names.
#undef Button1
#undef Button2

#include <string>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

class ImageConvertX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        Main = New<TzvlForm>(nullptr);
        zvlApplication()->SetMainForm(Main.Get());
        C = ShowImageConvert();
        ASSERT_TRUE(WaitFor([&] { return Viewable(C->memImages) && Viewable(Button(2)); }, Pump));
    }
    void TearDown() override
    {
        zvlApplication()->OnIdle = nullptr;
        if (C) Free(C.Get());
        zvl::FreeClipboard();
        zvlApplication()->SetMainForm(nullptr);
        Free(Main.Get());
        for (int I = 0; I < 5; ++I) Pump();
    }
    bool Viewable(TzvlWidget* W) const { return W->WinHandle() && zvltest::Mapped(X.Dpy(), W->WinHandle()); }
    // Convert, Copy, Clear, Quit.
    TzvlButton* Button(int I) const
    {
        TzvlButton* B[] = {C->Button1, C->btnCopy, C->btnClear, C->Button2};
        return B[I];
    }
    void Click(TzvlWidget* W)
    {
        const TPoint S = W->TranslateToScreen(W, TPoint{W->Width() / 2, W->Height() / 2});
        zvltest::MovePointer(X.Dpy(), S.X, S.Y);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    // What another program gets when it pastes.
    std::string PastedElsewhere()
    {
        selpeer::TPeer Peer;
        zvlApplication()->OnIdle = [&](TObject*) { Peer.Pump(); };
        Peer.Request("CLIPBOARD", "UTF8_STRING", "P");
        EXPECT_TRUE(WaitFor([&] { return Peer.Notify.has_value(); }, [&] {
            Peer.Pump();
            Pump();
        }));
        zvlApplication()->OnIdle = nullptr;
        return Peer.Notify && Peer.Notify->property != 0 ? Peer.Read("P").Bytes : std::string("(refused)");
    }

    zvltest::XClient X;
    zvltest::TempDir Dir;
    TComponentRef<TzvlForm> Main;
    TComponentRef<TImageConvert> C;
};

TEST_F(ImageConvertX11, ConversionsPileUpAndTheCopyReachesAnotherProgram)
{
    EXPECT_EQ(C->WindowTitle(), "Bitmap Image Conversion into Pascal resource");
    Dir.Write("icon.bmp", std::string("\x00\x42\xFF", 3));
    const std::string Block = ConvertImageFile(Dir.File("icon.bmp"));
    C->FilenameEdit1->SetFileName(Dir.File("icon.bmp"));

    Click(Button(0));
    // Each block keeps its closing empty line: two blank lines between blocks.
    const std::string Once = Block;
    ASSERT_TRUE(WaitFor([&] { return C->memImages->Text() == Once; }, Pump)) << C->memImages->Text();
    Click(Button(0));
    ASSERT_TRUE(WaitFor([&] { return C->memImages->Text() == Once + Once; }, Pump)) << C->memImages->Text();
    EXPECT_NE(C->memImages->Text().find(");\n\n\nconst\n"), std::string::npos);

    Click(Button(1));
    ASSERT_TRUE(WaitFor([&] { return GetClipboard()->Text() == Once + Once; }, Pump));
    EXPECT_EQ(PastedElsewhere(), Once + Once);

    Click(Button(2));
    ASSERT_TRUE(WaitFor([&] { return C->memImages->Text().empty(); }, Pump));
    // The clipboard keeps what was copied.
    EXPECT_EQ(PastedElsewhere(), Once + Once);

    Click(Button(3));
    ASSERT_TRUE(WaitFor([&] { return !C; }, Pump));
    EXPECT_EQ(zvlApplication()->MainForm(), Main.Get());
}

TEST_F(ImageConvertX11, AFileThatCannotBeConvertedLeavesTheMemoAsItWas)
{
    C->memImages->SetText("kept");
    for (const std::string& Name : {Dir.File("missing.bmp"), std::string()}) {
        C->FilenameEdit1->SetFileName(Name);
        EXPECT_THROW(C->ConvertClick(), Exception) << Name;
        EXPECT_EQ(C->memImages->Text(), "kept");
    }
    // The memo's update bracket was closed: a conversion shows again.
    Dir.Write("one.bmp", "B");
    C->FilenameEdit1->SetFileName(Dir.File("one.bmp"));
    C->ConvertClick();
    EXPECT_EQ(C->memImages->Text(), "kept\nconst\n  newimg_one: array[0..0] of byte = (\n      66);\n\n");
    // A second converter beside the first.
    TComponentRef<TImageConvert> Second = ShowImageConvert();
    EXPECT_EQ(C->Name(), "MainForm");
    EXPECT_EQ(Second->Name(), "MainForm_2");
    Free(Second.Get());
}

// Convert clicked on an empty file: an ordinary message says why, titled
// as one, transient for the converter it came from (not for the main form),
// so the converter can never be raised over it; the memo stays as it was.
TEST_F(ImageConvertX11, AnEmptyFileIsRefusedWithAMessageAboveTheConverter)
{
    C->memImages->SetText("kept");
    Dir.Write("empty.bmp", "");
    C->FilenameEdit1->SetFileName(Dir.File("empty.bmp"));
    // The main form is up too: a box that knew no better would belong to it.
    Main->Show();
    ASSERT_TRUE(WaitFor([&] { return Viewable(Main.Get()); }, Pump));
    std::string Title, Text;
    Window For = 0;
    dlgtest::TModalScript Script({[&] {
        auto* Box = dlgtest::OpenDialog<TzvlMessageBox>();
        if (!Box || !Viewable(Box)) return false;
        Title = Box->WindowTitle();
        XGetTransientForHint(X.Dpy(), Box->WinHandle(), &For);
        Box->SetModalResult(mrOK);
        return true;
    }});
    Click(Button(0));
    ASSERT_TRUE(WaitFor([&] { return Script.Finished(); }, Pump));
    EXPECT_EQ(Title, std::string(rsMessage));
    EXPECT_EQ(For, C->WinHandle());
    EXPECT_EQ(C->memImages->Text(), "kept");
}

} // namespace
