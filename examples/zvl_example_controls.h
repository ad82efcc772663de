// zvl_example_controls: a form of everyday controls to try by hand: a menu
// bar (Alt+F, Alt+E, Ctrl+Q) whose File menu opens the file dialog to open
// or save (only the chosen name is printed, nothing is written) and lists
// the recent files, a popup menu on a right click, buttons with a default
// and a cancel role, labels and a link, panels and a group of radio
// buttons, a check box and a toggle, scroll bars, a list box, an edit (its
// context menu reaches the character map), a combo box and two date combos
// (one with a check box) that drop down a calendar. What happens is printed
// on standard output.
#pragma once

#include "rtl_classes.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_filedialog.h"
#include "zvl_form.h"
#include "zvl_hyperlink.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_menu.h"
#include "zvl_mru.h"
#include "zvl_panel.h"
#include "zvl_popupcalendar.h"
#include "zvl_radiobutton.h"
#include "zvl_scrollbar.h"
#include "zvl_toggle.h"

#include <cstdio>
#include <string>

namespace example {

// The text goes through "%s", so a percent sign in a caption or file name is printed as it is and
// not read as a format. The flush makes each line appear at once even when standard output is a
// pipe or a file, which the C library would otherwise buffer in blocks.
inline void Print(const std::string& Text)
{
    std::printf("%s\n", Text.c_str());
    std::fflush(stdout);
}

// AfterCreate builds the whole form through three builders, and from then on the handlers do the
// work. They capture the form or a control as a plain pointer, so none of them may run after the
// form is gone. Only the context menu and the recent files list are kept as fields, because
// handlers reach them through the form after the builders have returned.
class TControlsForm : public TzvlForm {
public:
    using TzvlForm::TzvlForm;

    // The size must be set before MakeMenus, which reads Width() for the menu bar.
    void AfterCreate() override
    {
        SetWindowTitle("Controls");
        SetWindowPosition(wpUser);
        SetPosition(40, 340, 520, 400);
        SetShowHint(true);
        MakeMenus();
        MakeLeftColumn();
        MakeRightColumn();
    }

private:
    void MakeMenus()
    {
        auto* Bar = New<TzvlMenuBar>(this);
        Bar->SetPosition(0, 0, Width(), 24);
        Bar->SetAlign(alTop);

        auto* FileMenu = New<TzvlPopupMenu>(this);
        // Open and Save share ChooseFile; the flag picks which way the dialog is run.
        FileMenu->AddItem("&Open...", "Ctrl+O", [this](TObject*) { ChooseFile(true); });
        FileMenu->AddItem("&Save...", "Ctrl+S", [this](TObject*) { ChooseFile(false); });
        auto* Recent = New<TzvlPopupMenu>(this);
        // An item that only leads to a submenu gets no handler of its own.
        FileMenu->AddItem("Open &Recent", "", nullptr)->SetSubMenu(Recent);
        FRecent = New<TzvlMRU>(this);
        FRecent->SetParentMenuItem(Recent);
        // Picking a recent name opens no file: it prints the name and hands it to the list again.
        FRecent->OnClick = [this](TObject*, const std::string& AName) {
            Print("recent: " + AName);
            FRecent->AddItem(AName);
        };
        FRecent->Loaded();
        FileMenu->AddItem("-", "", nullptr);
        FileMenu->AddItem("&Hello", "Ctrl+H", [](TObject*) { Print("menu: hello"); });
        FileMenu->AddItem("-", "", nullptr);
        FileMenu->AddItem("&Quit", "Ctrl+Q", [this](TObject*) { Close(); });
        Bar->AddItem("&File", nullptr)->SetSubMenu(FileMenu);

        auto* EditMenu = New<TzvlPopupMenu>(this);
        auto* Check = EditMenu->AddItem("&Checked item", "", nullptr);
        // The handler is set after AddItem because it needs the item's pointer, which exists only
        // once AddItem has returned. It flips the mark first, so the text printed is the new
        // state.
        Check->OnClick = [Check](TObject*) {
            Check->SetChecked(!Check->Checked());
            Print(Check->Checked() ? "menu: checked" : "menu: unchecked");
        };
        auto* More = New<TzvlPopupMenu>(this);
        More->AddItem("&One", "", [](TObject*) { Print("menu: one"); });
        More->AddItem("&Two", "", [](TObject*) { Print("menu: two"); });
        EditMenu->AddItem("&More", "", nullptr)->SetSubMenu(More);
        Bar->AddItem("&Edit", nullptr)->SetSubMenu(EditMenu);

        FContext = New<TzvlPopupMenu>(this);
        FContext->AddItem("Context &A", "", [](TObject*) { Print("context: A"); });
        FContext->AddItem("Context &B", "", [](TObject*) { Print("context: B"); });
        // The mouse position is passed on with the form as the reference widget, so the menu opens
        // where the button was released. Other buttons do nothing here.
        OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, const TPoint& P) {
            if (Button == mbRight) FContext->PopupAt(this, P.X, P.Y);
        };
    }

    void MakeLeftColumn()
    {
        CreateLabel(this, 12, 36, "A label; right-click the form for a menu.");
        auto* Link = New<TzvlHyperlink>(this);
        Link->SetPosition(12, 58, 200, 18);
        Link->SetText("A hyperlink");
        Link->SetURL("https://www.example.org/");

        auto* Group = New<TzvlGroupBox>(this);
        Group->SetPosition(12, 84, 230, 100);
        Group->SetText("Radio buttons");
        // The rows start at 22, 46 and 70; the last ends at 90, inside the group's height of 100.
        // All three get the same group index, and the first starts checked.
        for (int I = 0; I < 3; ++I) {
            auto* R = New<TzvlRadioButton>(Group);
            R->SetPosition(12, 22 + I * 24, 200, 20);
            R->SetText("Choice " + std::to_string(I + 1));
            R->SetGroupIndex(1);
            R->SetChecked(I == 0);
            // Set after SetChecked, so the starting choice is not printed. The test drops the
            // change of a button that has just lost its mark, leaving one line for each new
            // choice.
            R->OnChange = [R](TObject*) {
                if (R->Checked()) Print("radio: " + R->Text());
            };
        }

        auto* Box = New<TzvlCheckBox>(this);
        Box->SetPosition(12, 194, 200, 20);
        Box->SetText("A check box");
        Box->OnChange = [Box](TObject*) { Print(Box->Checked() ? "check: on" : "check: off"); };
        auto* Toggle = New<TzvlToggle>(this);
        Toggle->SetPosition(12, 220, 120, 22);
        Toggle->SetText("Toggle");

        auto* Bevel = New<TzvlBevel>(this);
        Bevel->SetPosition(12, 252, 230, 2);
        auto* Panel = New<TzvlPanel>(this);
        Panel->SetPosition(12, 262, 230, 40);
        Panel->SetText("A panel");

        auto* HBar = New<TzvlScrollBar>(this);
        HBar->SetOrientation(orHorizontal);
        HBar->SetPosition(12, 312, 230, 17);
        HBar->SetMax(100);
        HBar->SetPageSize(10);
        HBar->OnScroll = [](TObject*, std::int32_t Pos) { Print("scroll: " + std::to_string(Pos)); };
    }

    void MakeRightColumn()
    {
        auto* List = CreateListBox(this, 260, 36, 160, 120);
        for (const char* S : {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape", "Hazel",
                              "Kiwi", "Lemon", "Mango"})
            List->Items()->Add(S);
        List->OnChange = [List](TObject*) {
            // A negative index means no item has the focus, and Get must not be called with it.
            if (List->FocusItem() >= 0) Print("list: " + List->Items()->Get(List->FocusItem()));
        };
        auto* VBar = New<TzvlScrollBar>(this);
        VBar->SetOrientation(orVertical);
        VBar->SetPosition(428, 36, 17, 120);
        VBar->SetMax(50);

        auto* Edit = CreateEdit(this, 260, 166, 185, 24);
        Edit->SetText("Type here: ünïcødé");
        // Attached after the first SetText, so only later changes are printed.
        Edit->OnChange = [Edit](TObject*) { Print("edit: " + Edit->Text()); };
        auto* Secret = CreateEdit(this, 260, 196, 185, 24);
        Secret->SetPasswordMode(true);
        Secret->SetText("secret");

        auto* Combo = New<TzvlComboBox>(this);
        Combo->SetPosition(260, 226, 185, 24);
        for (const char* S : {"Red", "Green", "Blue", "Yellow"}) Combo->Items()->Add(S);
        // The items must be in the list before one can be chosen. The handler comes after this, so
        // the first choice prints nothing.
        Combo->SetFocusItem(0);
        Combo->OnChange = [Combo](TObject*) { Print("combo: " + Combo->Text()); };

        auto* Date = New<TzvlCalendarCombo>(this);
        Date->SetPosition(260, 256, 185, 24);
        Date->SetWeeklyHoliday(0);
        Date->SetHolidayColor(0xFFC00000);
        Date->OnChange = [Date](TObject*) { Print("date: " + Date->Text()); };
        auto* Due = New<TzvlCalendarCheckCombo>(this);
        Due->SetPosition(260, 286, 185, 24);
        Due->SetWeekStartDay(1);
        Due->SetDateFormat("dd mmm yyyy");
        Due->OnChange = [Due](TObject*) { Print("due: " + Due->Text()); };
        // The check box reports apart from OnChange, which prints the date text.
        Due->OnCheckboxChanged = [](TObject*, bool AChecked) { Print(AChecked ? "due: set" : "due: none"); };

        // Both buttons only print; neither closes the form.
        auto* Ok = CreateButton(this, 260, 340, 90, "OK", [](TObject*) { Print("button: OK"); }, "stdimg.ok");
        Ok->SetDefault(true);
        Ok->SetHint("The default button: Enter presses it");
        CreateButton(this, 360, 340, 90, "Cancel", [](TObject*) { Print("button: Cancel"); }, "stdimg.cancel");
    }

    // The dialog is made for one use; the name goes to the recent files.
    void ChooseFile(bool AOpen)
    {
        // The dialog has no owner, so this method must free it.
        auto* D = New<TzvlFileDialog>(nullptr);
        // Filters are pairs of description and pattern split by bars; the closing bar joins this
        // pair to the dialog's own, which follow it.
        D->SetFilter("Pascal units (*.pas;*.pp)|*.pas;*.pp|" + D->Filter());
        // The count is tested first because an empty list has no item 0.
        if (FRecent->Items().Count() > 0) D->SetFileName(FRecent->Items().Get(0));
        const bool Chosen = AOpen ? D->ExecuteOpen() : D->ExecuteSave();
        // The name is copied out before Free, since the dialog cannot be asked afterwards.
        const std::string Name = D->FileName();
        Free(D);
        // Leaving only after Free releases the dialog on a cancel too, and a cancel leaves the
        // recent files as they were.
        if (!Chosen) return;
        Print(std::string(AOpen ? "open: " : "save as: ") + Name);
        FRecent->AddItem(Name);
    }

    // Both fields are null until MakeMenus fills them, so the handlers and ChooseFile rely on it
    // having run.
    TzvlPopupMenu* FContext = nullptr;
    TzvlMRU* FRecent = nullptr;
};

} // namespace example
