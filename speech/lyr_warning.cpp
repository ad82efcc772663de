/*
 * Builds a small modal question around a file path and reports whether OK was pressed.
 * AskToMakeExecutable creates the form, fills the labels, calls LayOut to fit the width to the
 * path, and shows it. The buttons record the answer in Accepted and hide the form, and the answer
 * is read after ShowModal returns.
 */
#include "lyr_warning.h"

#include "zvl_button.h"
#include "zvl_dialogsupport.h"
#include "zvl_label.h"
#include "zvl_main.h"

namespace {

TzvlLabel* MakeLabel(TWarning* F, std::int32_t Top, std::int32_t Height, const char* Font)
{
    auto* L = New<TzvlLabel>(F);
    L->SetPosition(8, Top, 472, Height);
    L->SetAlignment(taCenter);
    L->SetFontDesc(Font);
    return L;
}

TzvlButton* MakeButton(TWarning* F, std::int32_t Left, const char* Text, std::int32_t TabOrder)
{
    auto* B = New<TzvlButton>(F);
    B->SetPosition(Left, 80, 80, 23);
    B->SetText(Text);
    B->SetFontDesc("#Label1");
    B->SetImageName("");
    B->SetTabOrder(TabOrder);
    // Button1 is looked up at the click, not now: while the OK button is being made, the member is
    // still null.
    B->OnClick = [F](TObject* Sender) {
        F->Accepted = Sender == F->Button1 ? 1 : 0;
        F->Hide();
    };
    return B;
}

} // namespace

void TWarning::AfterCreate()
{
    SetPosition(338, 262, 481, 111);
    SetWindowTitle("Warning...");
    SetIconName("");
    SetHint("");
    SetWindowPosition(wpScreenCenter);
    Label1 = MakeLabel(this, 4, 19, "#Label1");
    Label2 = MakeLabel(this, 20, 15, "#Label2");
    Label2->SetAutoSize(true);
    Label3 = MakeLabel(this, 36, 15, "#Label1");
    Label4 = MakeLabel(this, 54, 15, "#Label1");
    Button1 = MakeButton(this, 144, "OK", 4);
    Button2 = MakeButton(this, 260, "Cancel", 5);
}

// Call it after Label2 has its text, as the width comes from there. With buttons 80 wide and a
// path label of 300, W is 316 and the buttons start at 48 and 188; a label of 100 falls back to
// 260.
void TWarning::LayOut()
{
    const std::int32_t ByButtons = 2 * Button1->Width() + 100;
    const std::int32_t W = Label2->Width() + 16 > ByButtons ? Label2->Width() + 16 : ByButtons;
    SetWidth(W);
    for (TzvlLabel* L : {Label1, Label3, Label4}) L->SetWidth(Label2->Width());
    Button1->SetLeft(W / 2 - Button1->Width() - 30);
    Button2->SetLeft(W / 2 + 30);
    ApplyGeometry();
}

namespace lyr {

bool AskToMakeExecutable(const std::string& Path)
{
    // Owned by the application, but never its main form: the kit may ask
    // before the program's own windows exist.
    auto* F = New<TWarning>(zvlApplication());
    zvl::TOneUse<TWarning> Form(F);
    F->Label1->SetText("Permission mode of file:");
    F->Label2->SetText(Path);
    F->Label3->SetText("is not set as executable...");
    F->Label4->SetText("Do you want to reset it?");
    F->LayOut();
    F->ShowModal();
    // Closed through the window frame: nothing chosen.
    return Form.Get() && Form->Accepted == 1;
}

} // namespace lyr
