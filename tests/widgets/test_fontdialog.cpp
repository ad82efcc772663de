// The font dialog on the private X server, with the installed Liberation and
// DejaVu families: descriptions read and built back, the alias mode, the
// collections, and ChooseFont driven by real clicks returning the chosen
// description on OK and leaving it alone on Cancel.
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_fontdialog.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_main_font.h"
#include "zvl_memo.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <string>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::TModalScript;
using dlgtest::Viewable;

class FontDialog : public ::testing::Test {
protected:
    void TearDown() override { Free(D); }
    TzvlFontSelectDialog* D = New<TzvlFontSelectDialog>(nullptr);
};

TEST_F(FontDialog, ReadsADescriptionAndBuildsItBack)
{
    struct TCase {
        const char* Given;
        const char* Built;
    };
    const TCase Cases[] = {
        {"Liberation Sans-9:bold", "Liberation Sans-9:bold:antialias=true"},
        {"liberation serif-12:antialias=false:italic", "Liberation Serif-12:italic:antialias=false"},
        {"DejaVu Sans-14:underline:antialias=yes:bold", "DejaVu Sans-14:bold:antialias=true:underline"},
        // The scan stops at the fraction's point: no size, no attributes.
        {"DejaVu Sans-10.5:bold", "DejaVu Sans-10:antialias=true"},
        {"DejaVu Sans-17", "DejaVu Sans-:antialias=true"},
        {"Nonexistent-10", "-10:antialias=true"},
        // A hyphen before a letter belongs to the family name.
        {"No-Such Family-12:italic", "-12:italic:antialias=true"},
        {"DejaVu Sans Mono-8:unknown=1:bold", "DejaVu Sans Mono-8:bold:antialias=true"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Given);
        D->SetFontDesc(C.Given);
        EXPECT_EQ(D->GetFontDesc(), C.Built);
        EXPECT_EQ(D->Mode(), TzvlFontSelectDialog::fmFont);
        EXPECT_EQ(D->MemoSample->FontDesc(), C.Built);
    }
}

TEST_F(FontDialog, StartsAtAllFontsWithTheFirstFamilyAtSize10)
{
    ASSERT_GT(D->lbFaces->Items()->Count(), 3);
    const std::string First = D->lbFaces->Items()->Strings(0);
    D->SetFontDesc("");
    EXPECT_EQ(D->lbCollection->Text(), "All Fonts");
    EXPECT_EQ(D->lbCollection->Items()->Count(), 7);
    EXPECT_EQ(D->lbSize->Items()->Count(), 19);
    EXPECT_EQ(D->GetFontDesc(), First + "-10:antialias=true");
    EXPECT_EQ(D->Width(), 600);
    EXPECT_EQ(D->MinWidth(), 600);
    EXPECT_EQ(D->btnOK->Left(), 428);
    EXPECT_EQ(D->btnCancel->Left(), 514);
    EXPECT_EQ(D->MemoSample->Text(), D->SampleText());
}

TEST_F(FontDialog, AnAliasSwitchesToTheAliasListAndDisablesTheAttributes)
{
    D->SetFontDesc("#label1");
    EXPECT_EQ(D->Mode(), TzvlFontSelectDialog::fmAlias);
    EXPECT_EQ(D->lbCollection->Text(), "Font Aliases");
    EXPECT_EQ(D->GetFontDesc(), "#Label1");
    EXPECT_EQ(D->lbFaces->Items()->Count(), 10);
    for (TzvlWidget* W : std::initializer_list<TzvlWidget*>{D->lbSize, D->cbBold, D->cbItalic, D->cbUnderline,
                                                            D->cbAntiAlias, D->lblSize, D->lblTypeface})
        EXPECT_FALSE(W->Enabled());
    // The sample shows what the alias stands for on a line of its own.
    ASSERT_EQ(D->MemoSample->Lines()->Count(), 2);
    EXPECT_EQ(D->MemoSample->Lines()->Strings(1), LookupFontAlias("Label1"));

    // Another collection lists the families again, in font mode.
    D->lbCollection->SetFocusItem(3);
    EXPECT_EQ(D->Mode(), TzvlFontSelectDialog::fmFont);
    EXPECT_TRUE(D->lbSize->Enabled());
    EXPECT_GE(D->lbFaces->Items()->IndexOf("Liberation Sans"), 0);
    EXPECT_EQ(D->MemoSample->Lines()->Count(), 1);

    // A family after an alias is found among the families.
    D->SetFontDesc("#Grid");
    D->SetFontDesc("Liberation Mono-11");
    EXPECT_EQ(D->GetFontDesc(), "Liberation Mono-11:antialias=true");
}

// Clicks go to the widgets of the open dialog through the X server.
TEST(ChooseFont, ReturnsTheChosenDescriptionOnOKAndNothingOnCancel)
{
    std::string Desc = "Liberation Sans-10:italic";
    {
        TModalScript Script({
            [] {
                auto* F = dlgtest::OpenDialog<TzvlFontSelectDialog>();
                return F && Viewable(F->cbBold) && dlgtest::TakeKeyboard(F);
            },
            [] {
                auto* F = dlgtest::OpenDialog<TzvlFontSelectDialog>();
                dlgtest::ClickNow(F->cbBold, 5, 10);
                return true;
            },
            [] { return dlgtest::OpenDialog<TzvlFontSelectDialog>()->cbBold->Checked(); },
            [] {
                dlgtest::ClickNow(dlgtest::OpenDialog<TzvlFontSelectDialog>()->btnOK, 20, 10);
                return true;
            },
        });
        EXPECT_TRUE(ChooseFont(Desc));
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_EQ(Desc, "Liberation Sans-10:bold:italic:antialias=true");

    {
        TModalScript Script({
            [] {
                auto* F = dlgtest::OpenDialog<TzvlFontSelectDialog>();
                return F && Viewable(F->btnCancel) && dlgtest::TakeKeyboard(F);
            },
            [] {
                auto* F = dlgtest::OpenDialog<TzvlFontSelectDialog>();
                dlgtest::ClickNow(F->cbItalic, 5, 10);
                return true;
            },
            [] {
                dlgtest::ClickNow(dlgtest::OpenDialog<TzvlFontSelectDialog>()->btnCancel, 20, 10);
                return true;
            },
        });
        EXPECT_FALSE(ChooseFont(Desc));
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_EQ(Desc, "Liberation Sans-10:bold:italic:antialias=true");
    EXPECT_EQ(zvlApplication()->TopModalForm(), nullptr);
}

} // namespace
