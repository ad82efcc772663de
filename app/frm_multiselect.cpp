/*
 * Builds a tool window that lists the named children of one container and applies a group change
 * to the ticked ones. LoadWidgetsIfChanged records the container and its child count, and
 * LoadWidgets turns the children into check boxes beside a grid of positions. CheckedWidgets later
 * maps ticked boxes back to live widgets by name, so no widget pointers are kept between
 * operations. The apply methods take a snapshot, change the widgets and refill the grid, while
 * duplicate and delete change the child count and so cause a reload. MultiSelectReady is false
 * during a load or reset.
 */
#include "frm_multiselect.h"

#include "lmx_designedform.h"
#include "lmx_formdesigner.h"
#include "lmx_undo.h"
#include "lmx_widgetclass.h"
#include "lmx_widgetdesigner.h"
#include "lmx_widgets.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_grid.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_panel.h"
#include "zvl_props.h"
#include "zvl_scrollbar.h"
#include "zvl_spinedit.h"
#include "zvl_tab.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

TComponentRef<Tfrm_multiselect> GWindow;

constexpr TzvlColor PanelGrey = 0xE8E8E8;

void ProcessMessages() { zvlApplication()->ProcessMessages(); }

// Asks the main designer to save the present state under the given kind. It must run before the
// widgets are touched, or undo would bring back the changed state. Without a main designer or an
// undo store it does nothing, and the operation still goes ahead.
void Snapshot(int AKind)
{
    if (TMainDesigner* D = MainDesigner())
        if (lmx::TUndoSnapshots* U = D->UndoSnapshots()) U->SaveUndo(nullptr, AKind);
}

// Gives null for a null object as well as for one that publishes no class information, because the
// cast yields null in both cases. IsA then finds nothing to walk and answers false.
const zvl::TClassInfo* InfoOf(const TObject* O)
{
    const auto* P = dynamic_cast<const zvl::IPublished*>(O);
    return P ? &P->ClassInfo() : nullptr;
}

// The class or one of its ancestors is named AName.
bool IsA(const TObject* O, const char* AName)
{
    for (const zvl::TClassInfo* C = InfoOf(O); C; C = C->Parent())
        if (C->ClassName() == AName) return true;
    return false;
}

// One published value from AFrom to ATo, when both have it.
void CopyProp(const TObject* AFrom, TObject* ATo, const char* AName)
{
    const zvl::TPropInfo* S = zvl::GetPropInfo(AFrom, AName);
    const zvl::TPropInfo* D = zvl::GetPropInfo(ATo, AName);
    // Reading and writing go through the accessor chosen by the kind, so the two sides must agree
    // on it. A property missing on either side, or of another kind there, is passed over silently,
    // which lets callers use one list of names for different classes.
    if (!S || !D || !S->IsReadable() || !D->IsWritable() || S->Kind() != D->Kind()) return;
    switch (S->Kind()) {
    case zvl::TPropKind::String: D->SetStr(ATo, S->GetStr(AFrom)); break;
    case zvl::TPropKind::Float: D->SetFloat(ATo, S->GetFloat(AFrom)); break;
    // Object references, events, interfaces and indexed properties are left alone: copying them
    // would tie the copy to objects or handlers of the source.
    case zvl::TPropKind::Class:
    case zvl::TPropKind::Event:
    case zvl::TPropKind::Interface:
    case zvl::TPropKind::Indexed: break;
    // The kinds not named above are copied as ordinals.
    default: D->SetOrd(ATo, S->GetOrd(AFrom)); break;
    }
}

// Copies the column layout and a list of published properties. Cell texts are not copied.
void CopyGrid(const TzvlStringGrid* S, TzvlStringGrid* D)
{
    // The columns must exist before the loop sets their widths, colours and titles by index.
    D->SetColumnCount(S->ColumnCount());
    // The colour getters are called through a non-const pointer; the source grid is only read
    // here.
    auto* Src = const_cast<TzvlStringGrid*>(S);
    for (std::int32_t C = 0; C < S->ColumnCount(); ++C) {
        D->SetColumnWidth(C, S->ColumnWidth(C));
        D->SetColumnTextColor(C, Src->GetColumnTextColor(C));
        D->SetColumnBackgroundColor(C, Src->GetColumnBackgroundColor(C));
        D->SetColumnAlignment(C, S->ColumnAlignment(C));
        D->SetColumnTitle(C, S->ColumnTitle(C));
    }
    for (const char* P : {"RowCount", "DefaultColWidth", "DefaultRowHeight", "HeaderStyle", "AlternateBGColor",
                          "HeaderHeight", "FontDesc", "HeaderFontDesc", "RowCount", "ScrollBarStyle", "Options",
                          "ShowGrid", "ShowHeader", "BorderStyle", "TextColor"})
        CopyProp(S, D, P);
}

TzvlCheckBox* Box(TComponent* AOwner, std::int32_t L, std::int32_t T, std::int32_t W, const std::string& AText)
{
    auto* B = New<TzvlCheckBox>(AOwner);
    B->SetPosition(L, T, W, 18);
    B->SetText(AText);
    B->SetFontDesc("#Label1");
    return B;
}

// The range is set before the value. With APanelColour the edit takes its owner's background, so
// the owner's colour has to be set before this call, as Panel does.
TzvlSpinEdit* Spin(TComponent* AOwner, std::int32_t L, std::int32_t T, bool APanelColour)
{
    auto* E = New<TzvlSpinEdit>(AOwner);
    E->SetPosition(L, T, 50, 22);
    E->SetFontDesc("#Edit1");
    E->SetMaxValue(10000);
    E->SetMinValue(-10000);
    E->SetValue(0);
    if (APanelColour)
        if (auto* P = dynamic_cast<TzvlWidget*>(AOwner)) E->SetBackgroundColor(P->BackgroundColor());
    return E;
}

// One operand row of an operation panel: the box that chooses the value,
// then its spin edit two pixels higher.
void SpinRow(TzvlPanel* APanel, std::int32_t L, std::int32_t T, std::int32_t W, const std::string& AText,
             std::int32_t ASpinLeft, bool APanelColour, TzvlCheckBox*& ABox, TzvlSpinEdit*& ASpin)
{
    ABox = Box(APanel, L, T, W, AText);
    // A box is 18 high and a spin edit 22, so the two pixels put both on one centre line: with T =
    // 6 the box covers 6 to 24 and the edit 4 to 26, both centred on 15.
    ASpin = Spin(APanel, ASpinLeft, T - 2, APanelColour);
}

TzvlPanel* Panel(TComponent* AOwner, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H, TzvlColor AColour)
{
    auto* P = New<TzvlPanel>(AOwner);
    P->SetPosition(L, T, W, H);
    P->SetText("");
    P->SetBackgroundColor(AColour);
    P->SetFontDesc("#Label1");
    return P;
}

TzvlButton* Button(TComponent* AOwner, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H,
                   const std::string& AText, TNotifyEvent AClick)
{
    auto* B = New<TzvlButton>(AOwner);
    B->SetPosition(L, T, W, H);
    B->SetText(AText);
    B->SetFontDesc("#Label1");
    B->OnClick = std::move(AClick);
    return B;
}

// Every control's geometry pushed to its window, the owner's last.
void ApplyAll(TComponent* AOwner)
{
    for (int I = 0; I < AOwner->ComponentCount(); ++I) ApplyAll(AOwner->Components(I));
    if (auto* W = dynamic_cast<TzvlWidget*>(AOwner)) W->ApplyGeometry();
}

} // namespace

Tfrm_multiselect* frmMultiSelect() { return GWindow.Get(); }

Tfrm_multiselect* CreateMultiSelect()
{
    // A second call returns the existing window. GWindow is set after CreateForm returns, so code
    // running during creation still gets null from frmMultiSelect.
    if (GWindow) return GWindow.Get();
    Tfrm_multiselect* F = nullptr;
    zvlApplication()->CreateForm(F);
    GWindow = F;
    return F;
}

Tfrm_multiselect::Tfrm_multiselect(TComponent* AOwner) : TzvlForm(AOwner)
{
    OnDestroy = [this](TObject*) { FreeBoxes(); };
}

// Frees the boxes and empties the vector together, so that no later loop over WidgetBoxes meets a
// freed box. LoadWidgets uses it before each rebuild and OnDestroy when the window goes.
void Tfrm_multiselect::FreeBoxes()
{
    for (TzvlCheckBox* B : WidgetBoxes) Free(B);
    WidgetBoxes.clear();
}

void Tfrm_multiselect::AfterCreate()
{
    SetName("frmmultiselect");
    SetWindowTitle("Multi-Selector");
    SetPosition(95, 212, 466, 117);
    SetWindowPosition(wpUser);
    SetBackgroundColor(PanelGrey);
    SetHint("");

    // Creation order is tab order: the parts stay in this order.
    BuildTopRow();
    BuildList();
    BuildCopyPastePanel();
    BuildAbsolutePanel();
    BuildSteppedPanel();
    BuildOffsetPanel();
    // Reads the sizes of all four operation panels and moves their buttons, so it has to follow
    // the build steps.
    AlignOperationPanels();
    SetVisible(false);
}

void Tfrm_multiselect::BuildTopRow()
{
    btSelectAll = Button(this, 7, 1, 72, 18, "Select all", [this](TObject*) { SelectAll(true); });
    btUnSelectAll = Button(this, 80, 1, 77, 18, "Select none", [this](TObject*) { SelectAll(false); });
    auto Heading = [this](std::int32_t L, std::int32_t W, const std::string& T) {
        auto* H = New<TzvlLabel>(this);
        H->SetPosition(L, 1, W, 18);
        H->SetText(T);
        H->SetFontDesc("#Label1");
        H->SetAlignment(taCenter);
        H->SetBackgroundColor(static_cast<TzvlColor>(0xFF808080));
        H->SetTextColor(static_cast<TzvlColor>(0xFFFFFFFF));
        return H;
    };
    // The headings start 74 apart, the width of a grid column, and the first stands one pixel
    // right of the grid's left edge at 160. LoadWidgets moves them again when it narrows the
    // columns.
    lbleft = Heading(161, 72, "Left");
    lbtop = Heading(235, 72, "Top");
    lbwidth = Heading(309, 72, "Width");
    lbheight = Heading(383, 74, "Height");
}

// Panelmain is the fixed frame and Panelscroll the taller sheet inside it, which carries both the
// check boxes and the grid. Scrolling moves the sheet, so names and numbers stay level without the
// grid scrolling itself.
void Tfrm_multiselect::BuildList()
{
    Panelmain = Panel(this, 0, 20, 466, 70, PanelGrey);
    Panelmain->SetStyle(bsFlat);
    scroll1 = New<TzvlScrollBar>(Panelmain);
    scroll1->SetPosition(448, 0, 16, 70);
    scroll1->OnScroll = [this](TObject*, std::int32_t) { Scrolled(); };
    Panelscroll = Panel(Panelmain, 0, 0, 445, 300, PanelGrey);
    Panelscroll->SetStyle(bsFlat);
    Grid1 = New<TzvlStringGrid>(Panelscroll);
    Grid1->SetPosition(160, 0, 244, 100);
    Grid1->SetBackgroundColor(clBoxColor);
    for (const char* T : {"Left", "Top", "Width", "Height"}) Grid1->AddColumn(T, 74);
    Grid1->SetShowHeader(false);
    Grid1->SetFontDesc("#Grid");
    Grid1->SetHeaderFontDesc("#GridHeader");
    Grid1->SetRowCount(0);
    Grid1->SetRowSelect(false);
    Grid1->SetDefaultRowHeight(19);
    // The grid stays hidden until LoadWidgets has filled and sized it.
    Grid1->SetVisible(false);
}

void Tfrm_multiselect::BuildCopyPastePanel()
{
    PanelCopyPaste = Panel(this, 6, 44, 114, 55, static_cast<TzvlColor>(0xD9FFDC));
    btApplyCopyPaste = Button(PanelCopyPaste, 5, 12, 50, 30, "Paste", [this](TObject*) { Duplicate(); });
    btApplyDelete = Button(PanelCopyPaste, 59, 12, 50, 30, "Delete", [this](TObject*) { DeleteChecked(); });
}

// The four rows share the pattern of SpinRow: the box decides whether a value is applied, the edit
// holds it. ApplyAbsolute reads both when the button is clicked.
void Tfrm_multiselect::BuildAbsolutePanel()
{
    Panel1 = Panel(this, 122, 42, 337, 55, static_cast<TzvlColor>(0xFEE9ED));
    SpinRow(Panel1, 5, 6, 80, "Left :=", 70, true, cbleft, edleft);
    SpinRow(Panel1, 124, 6, 80, "Width :=", 204, true, cbwidth, edwidth);
    SpinRow(Panel1, 5, 30, 78, "Top :=", 70, true, cbtop, edtop);
    SpinRow(Panel1, 124, 30, 80, "Height :=", 204, true, cbHeight, edheight);
    btApply = Button(Panel1, 267, 12, 60, 30, "Apply", [this](TObject*) { ApplyAbsolute(); });
}

void Tfrm_multiselect::BuildSteppedPanel()
{
    Panel2 = Panel(this, 6, 42, 453, 55, static_cast<TzvlColor>(0xFEFFA3));
    SpinRow(Panel2, 5, 6, 150, "Left:=up.Left + ", 115, true, cbleft2, edleft2);
    SpinRow(Panel2, 180, 6, 150, "Width:=up.Width + ", 320, true, cbwidth2, edwidth2);
    SpinRow(Panel2, 5, 30, 150, "Top:=up.Top + ", 115, true, cbtop2, edtop2);
    SpinRow(Panel2, 180, 30, 150, "Height:=up.Height + ", 320, true, cbHeight2, edheight2);
    btApply2 = Button(Panel2, 383, 12, 60, 30, "Apply", [this](TObject*) { ApplyStepped(); });
}

void Tfrm_multiselect::BuildOffsetPanel()
{
    // Its spin edits keep their own colour.
    Panel3 = Panel(this, 6, 42, 453, 55, static_cast<TzvlColor>(0xCAE3FF));
    SpinRow(Panel3, 5, 6, 150, "Left:= Left + ", 105, false, cbleft3, edleft3);
    SpinRow(Panel3, 180, 6, 150, "Width:= Width + ", 310, false, cbwidth3, edwidth3);
    SpinRow(Panel3, 5, 30, 150, "Top:= Top + ", 105, false, cbtop3, edtop3);
    SpinRow(Panel3, 180, 30, 150, "Height:= Height + ", 310, false, cbHeight3, edheight3);
    btApply3 = Button(Panel3, 383, 12, 60, 30, "Apply", [this](TObject*) { ApplyOffset(); });
}

// The rules that fix the bottom row of bounds.
void Tfrm_multiselect::AlignOperationPanels()
{
    Panel1->SetHeight(55);
    // Panel1 is 337 wide and 55 high, so the button lands at 337 - 60 - 10 = 267 across and (55 -
    // 30) / 2 = 12 down. The other buttons copy this top and height, which is why it is placed
    // first.
    btApply->SetPosition(Panel1->Width() - 60 - 10, (Panel1->Height() - 30) / 2, 60, 30);
    for (TzvlButton* B : {btApplyCopyPaste, btApplyDelete})
        B->SetPosition(B->Left(), btApply->Top(), B->Width(), btApply->Height());
    for (TzvlPanel* P : {PanelCopyPaste, Panel2, Panel3}) P->SetHeight(Panel1->Height());
    // The panels below are 453 wide, which gives 453 - 60 - 10 = 383 for both remaining Apply
    // buttons.
    btApply2->SetPosition(Panel2->Width() - btApply->Width() - 10, btApply->Top(), btApply->Width(),
                          btApply->Height());
    btApply3->SetPosition(btApply2->Left(), btApply->Top(), btApply->Width(), btApply->Height());
}

// Finds the designer through the design hook of the listed container. The result is null when no
// container is recorded, when it is gone, or when its hook is not a form designer. Callers fetch
// it again after processing messages instead of keeping the pointer.
TFormDesigner* Tfrm_multiselect::Designer() const
{
    auto* W = dynamic_cast<TzvlWidget*>(FParent.Get());
    return W ? dynamic_cast<TFormDesigner*>(W->DesignHook()) : nullptr;
}

void Tfrm_multiselect::LoadWidgetsIfChanged(TComponent* AParent)
{
    // Goes on when the window is visible and a form is selected, and otherwise only when
    // MultiSelectReady is set. A hidden window can therefore be loaded, and LoadWidgets then shows
    // it.
    if ((!Visible() || !lmx::SelectedForm()) && !MultiSelectReady) return;
    ProcessMessages();
    // A change is judged by the container and its number of components. Moving, resizing or
    // renaming a child does not alter that number, so it causes no reload here; RefreshPositions
    // and ReloadWidgets serve those cases.
    if (AParent && (AParent != FParent.Get() || AParent->ComponentCount() != FChildCount)) {
        FChildCount = AParent->ComponentCount();
        // Recorded before the load, because LoadWidgets reaches the designer through FParent.
        FParent = AParent;
        // A page control is recorded but its children are not listed.
        if (!dynamic_cast<TzvlPageControl*>(AParent)) LoadWidgets(AParent);
    }
    ProcessMessages();
}

// Rebuilds the boxes and the grid from the container's components, then chooses between a window
// tall enough for every row and one held to the inspector's height with a scroll bar. Ticks are
// lost, since the boxes are made anew. A full load ends by showing the window.
void Tfrm_multiselect::LoadWidgets(TComponent* AParent)
{
    MultiSelectReady = false;
    // The scope object covers the early returns too, so the flag is set again however the method
    // ends.
    lmx::TFlagScope Ready(MultiSelectReady, false, true);
    if (!lmx::SelectedForm() || !AParent) {
        ProcessMessages();
        return;
    }
    // Processing messages can run code that frees the container, so it is held by a reference that
    // can be tested afterwards.
    TComponentRef<TComponent> Parent(AParent);
    ProcessMessages();
    if (!Parent) return;
    // Hidden while its contents are replaced, and shown again once everything has its place.
    Panelscroll->SetVisible(false);
    if (TFormDesigner* FD = Designer()) FD->ClearSelection();
    for (TzvlCheckBox* B : WidgetBoxes) B->SetVisible(false);
    FreeBoxes();
    Grid1->SetRowCount(0);

    // J runs over all components, N counts the rows shown. For components A, an unnamed one and B,
    // three boxes are made but B takes row 1, at 19 * 1 + 2 = 21.
    std::int32_t N = 0;
    for (int J = 0; J < Parent->ComponentCount(); ++J) {
        TComponent* C = Parent->Components(J);
        auto* B = New<TzvlCheckBox>(Panelscroll);
        B->SetVisible(false);
        WidgetBoxes.push_back(B);
        auto* W = dynamic_cast<TzvlWidget*>(C);
        // An unnamed component keeps an invisible box without text and uses up no row.
        if (C->Name().empty()) continue;
        B->SetBackgroundColor(static_cast<TzvlColor>(0x7D7D7D));
        B->SetText(C->Name());
        B->SetTextColor(static_cast<TzvlColor>(0xFFFFFFFF));
        B->SetPosition(8, 19 * N + 2, 150, 18);
        B->SetChecked(false);
        B->ApplyGeometry();
        B->SetVisible(true);
        Grid1->SetRowCount(N + 1);
        // A named component that is not a widget has no geometry, so its cells are not written.
        if (W) {
            Grid1->SetCell(0, N, IntToStr(W->Left()));
            Grid1->SetCell(1, N, IntToStr(W->Top()));
            Grid1->SetCell(2, N, IntToStr(W->Width()));
            Grid1->SetCell(3, N, IntToStr(W->Height()));
        }
        ++N;
    }
    SetWindowTitle(Parent->ComponentCount() > 1 ? "The " + IntToStr(N) + " Widgets of " + Parent->Name()
                                                 : "Form " + Parent->Name());

    const std::int32_t P = Panel1->Height();
    const std::int32_t H = InspectorHeight ? InspectorHeight() : 0;
    // Three panel rows, 19 pixels for each listed row and a margin must fit below the inspector's
    // height. With P = 55 and H = 484, five rows need 165 + 95 + 22 = 282 and fit, while sixteen
    // need 491 and get the scroll bar. An unknown height counts as 0 and never fits.
    const bool Short = 3 * P + 19 * N + 22 < H;
    if (Short) {
        SetHeight(3 * P + 19 * N + 26);
        Panelscroll->SetWidth(Width());
        for (std::int32_t C = 0; C < 4; ++C) Grid1->SetColumnWidth(C, 74);
        lbleft->SetPosition(161, 1, 72, 18);
        lbtop->SetPosition(235, 1, 72, 18);
        lbwidth->SetPosition(309, 1, 72, 18);
        lbheight->SetPosition(383, 1, 74, 18);
        Grid1->SetWidth(300);
        scroll1->SetVisible(false);
    } else {
        SetHeight(H);
        Panelscroll->SetWidth(Width() - 26);
        // Four columns of 69 take 276 of the grid's 280 pixels, where the unscrolled layout has
        // 296 of 300. The space saved makes room for the scroll bar, and the headings move to
        // steps of 69 to match.
        for (std::int32_t C = 0; C < 4; ++C) Grid1->SetColumnWidth(C, 69);
        lbleft->SetPosition(161, 1, 67, 18);
        lbtop->SetPosition(230, 1, 67, 18);
        lbwidth->SetPosition(299, 1, 67, 18);
        lbheight->SetPosition(368, 1, 69, 18);
        Grid1->SetWidth(280);
        scroll1->SetPosition(Grid1->Left() + Grid1->Width() + 1, 0, 16, scroll1->Height());
        scroll1->SetVisible(true);
        // With one argument SetPosition sets the scroll value; the call with four arguments above
        // moves the control.
        scroll1->SetPosition(0);
    }
    Panelscroll->SetHeight(19 * N + 10);
    Panelmain->SetHeight(Height() - 3 * P - 20);
    if (!Short) {
        scroll1->SetHeight(Panelmain->Height() - 4);
        // The page is rounded down to whole rows. In a window 484 high Panelmain gets 484 - 165 -
        // 20 = 299, so the page is 15 * 19 = 285. With thirty rows the sheet is 580 high and the
        // greatest scroll value is 580 - 299 - 2 = 279.
        scroll1->SetPageSize(Panelmain->Height() / 19 * 19);
        scroll1->SetScrollStep(19);
        scroll1->SetMax(Panelscroll->Height() - Panelmain->Height() - 2);
        scroll1->SetMin(0);
    }
    Grid1->SetPosition(159, 0, Grid1->Width(), 19 * N + 4);
    Panelscroll->SetTop(0);
    // The operation panels are stacked up from the bottom edge. At height 484 with P = 55 they
    // start at 316, 371 and 427. PanelCopyPaste shares the first of these rows with Panel1.
    Panel1->SetTop(Height() - 3 * P - 3);
    PanelCopyPaste->SetTop(Panel1->Top());
    Panel2->SetTop(Height() - 2 * P - 3);
    Panel3->SetTop(Height() - Panel2->Height() - 2);
    Grid1->SetVisible(true);
    Panelscroll->SetVisible(true);
    // The positions set above reach the native windows here, in one pass before the window is
    // shown.
    ApplyAll(this);
    Show();
    ProcessMessages();
}

void Tfrm_multiselect::ReloadWidgets() { LoadWidgets(FParent.Get()); }

// Rewrites the numbers from the widgets' present geometry and leaves the check boxes and their
// ticks alone, so the same group can be changed again. Without a container the grid ends up empty.
void Tfrm_multiselect::RefreshGrid(TComponent* AParent)
{
    Grid1->SetRowCount(0);
    if (!AParent) return;
    std::int32_t N = 0;
    for (int J = 0; J < AParent->ComponentCount(); ++J) {
        auto* W = dynamic_cast<TzvlWidget*>(AParent->Components(J));
        if (!W || W->Name().empty()) continue;
        Grid1->SetRowCount(N + 1);
        Grid1->SetCell(0, N, IntToStr(W->Left()));
        Grid1->SetCell(1, N, IntToStr(W->Top()));
        Grid1->SetCell(2, N, IntToStr(W->Width()));
        Grid1->SetCell(3, N, IntToStr(W->Height()));
        ++N;
    }
    Grid1->ApplyGeometry();
}

void Tfrm_multiselect::RefreshPositions() { RefreshGrid(FParent.Get()); }

// Hides the window and forgets its container. The boxes are hidden, not freed; the next
// LoadWidgets frees them. Until then CheckedWidgets returns nothing, because it needs a container.
void Tfrm_multiselect::ResetSelector()
{
    MultiSelectReady = false;
    lmx::TFlagScope Ready(MultiSelectReady, false, true);
    TzvlBaseForm::Hide();
    if (lmx::SelectedForm()) {
        for (TzvlCheckBox* B : WidgetBoxes) B->SetVisible(false);
        Grid1->SetRowCount(0);
        Grid1->SetHeight(1);
        Grid1->ApplyGeometry();
        Panelscroll->SetVisible(false);
        SetWindowTitle("Click on one widget to load Multi-Selector");
        SetHeight(2);
        ApplyGeometry();
    }
    // The forms go next: the container is forgotten, never read once freed.
    FParent = nullptr;
    // With the container and count cleared, the next LoadWidgetsIfChanged given a container sees a
    // change and is not held back by an old match.
    FChildCount = 0;
}

// Flips the first box that carries the widget's name and stops there. A hidden window or a null
// widget changes nothing.
void Tfrm_multiselect::ToggleWidget(TzvlWidget* AWidget)
{
    if (!Visible() || !AWidget) return;
    for (TzvlCheckBox* B : WidgetBoxes)
        if (B->Text() == AWidget->Name()) {
            B->SetChecked(!B->Checked());
            return;
        }
}

// Also ticks the invisible boxes of unnamed components; CheckedWidgets drops those.
void Tfrm_multiselect::SelectAll(bool AChecked)
{
    for (TzvlCheckBox* B : WidgetBoxes) B->SetChecked(AChecked);
}

void Tfrm_multiselect::Scrolled()
{
    // The sheet moves up by the scroll value: at 38 its top is -38 and two rows of 19 are out of
    // sight.
    Panelscroll->SetTop(-scroll1->Position());
    Panelscroll->ApplyGeometry();
}

// Looks the names up in the container at the moment of the call. A widget deleted since the load
// is simply not found, and neither is one renamed since. The pointers returned are plain ones, so
// a caller that may free widgets while looping has to guard them, as Duplicate does.
std::vector<TzvlWidget*> Tfrm_multiselect::CheckedWidgets() const
{
    std::vector<TzvlWidget*> R;
    TComponent* Parent = FParent.Get();
    if (!Parent) return R;
    for (const TzvlCheckBox* B : WidgetBoxes) {
        // Unnamed components are left out of every group operation.
        if (!B->Checked() || B->Text().empty()) continue;
        for (int J = 0; J < Parent->ComponentCount(); ++J)
            if (auto* W = dynamic_cast<TzvlWidget*>(Parent->Components(J)); W && W->Name() == B->Text())
                R.push_back(W);
    }
    return R;
}

void Tfrm_multiselect::ApplyAbsolute()
{
    // Queued input is handled first, so the boxes and edits are read in their latest state.
    ProcessMessages();
    if (TFormDesigner* FD = Designer()) FD->ClearSelection();
    Snapshot(lmx::ukMultiProperties);
    for (TzvlWidget* W : CheckedWidgets()) {
        // The four values are independent: an unticked box leaves that side of each widget as it
        // is.
        if (cbleft->Checked()) W->SetLeft(edleft->Value());
        if (cbtop->Checked()) W->SetTop(edtop->Value());
        if (cbwidth->Checked()) W->SetWidth(edwidth->Value());
        if (cbHeight->Checked()) W->SetHeight(edheight->Value());
        W->ApplyGeometry();
    }
    RefreshGrid(FParent.Get());
}

// Lays the widgets out in steps from the first checked one, which stays unchanged and supplies the
// base. With Left 10 and a step of 25, three widgets end at 10, 35 and 60. A single checked widget
// therefore changes nothing.
void Tfrm_multiselect::ApplyStepped()
{
    ProcessMessages();
    Snapshot(lmx::ukMultiProperties);
    if (TFormDesigner* FD = Designer()) FD->ClearSelection();
    const std::vector<TzvlWidget*> Ws = CheckedWidgets();
    if (!Ws.empty()) {
        const std::int32_t L = Ws[0]->Left(), T = Ws[0]->Top(), Wd = Ws[0]->Width(), H = Ws[0]->Height();
        // Signed 32-bit arithmetic, wrapping as the original's does.
        auto Step = [](std::int32_t Base, std::size_t K, std::int32_t By) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(Base) +
                                             static_cast<std::uint32_t>(K) * static_cast<std::uint32_t>(By));
        };
        for (std::size_t K = 1; K < Ws.size(); ++K) {
            TzvlWidget* W = Ws[K];
            if (cbleft2->Checked()) W->SetLeft(Step(L, K, edleft2->Value()));
            if (cbtop2->Checked()) W->SetTop(Step(T, K, edtop2->Value()));
            if (cbwidth2->Checked()) W->SetWidth(Step(Wd, K, edwidth2->Value()));
            if (cbHeight2->Checked()) W->SetHeight(Step(H, K, edheight2->Value()));
            W->ApplyGeometry();
        }
    }
    RefreshGrid(FParent.Get());
}

// Adds to each widget's own values, so the distances between them are kept: an offset of 5 turns
// lefts of 10 and 50 into 15 and 55. Another click adds the offset again.
void Tfrm_multiselect::ApplyOffset()
{
    ProcessMessages();
    Snapshot(lmx::ukMultiProperties);
    if (TFormDesigner* FD = Designer()) FD->ClearSelection();
    for (TzvlWidget* W : CheckedWidgets()) {
        if (cbleft3->Checked()) W->SetLeft(W->Left() + edleft3->Value());
        if (cbtop3->Checked()) W->SetTop(W->Top() + edtop3->Value());
        if (cbwidth3->Checked()) W->SetWidth(W->Width() + edwidth3->Value());
        if (cbHeight3->Checked()) W->SetHeight(W->Height() + edheight3->Value());
        W->ApplyGeometry();
    }
    RefreshGrid(FParent.Get());
}

void Tfrm_multiselect::Duplicate()
{
    ProcessMessages();
    if (TFormDesigner* FD = Designer()) FD->ClearSelection();
    Snapshot(lmx::ukMultiCopy);
    TComponent* Parent = FParent.Get();
    TFormDesigner* FD = Designer();
    if (!Parent || !FD) return;
    // Creating and attaching widgets may run other code, so the sources are held by references and
    // one that has gone meanwhile is skipped.
    std::vector<TComponentRef<TzvlWidget>> Sources;
    for (TzvlWidget* W : CheckedWidgets()) Sources.emplace_back(W);
    for (const TComponentRef<TzvlWidget>& Ref : Sources) {
        TzvlWidget* W = Ref.Get();
        if (!W) continue;
        TLMXWidgetClass* Class = nullptr;
        for (int I = 0; I < WidgetClassCount() && !Class; ++I)
            if (TLMXWidgetClass* C = WidgetClassByIndex(I); C->WidgetType && SameText(C->WidgetType->ClassName(), W->ClassName()))
                Class = C;
        // A class that is not registered falls back to the custom widget class; if there is none
        // either, the widget is not copied.
        if (!Class) Class = CustomWidgetClass();
        if (!Class) continue;
        // The copy's name is the source's with 1 added, lengthened until a full pass over the
        // container meets no equal name. Button becomes Button1; if that exists, round 1 makes it
        // Button11. The pass goes on with the longer name, but earlier components were compared
        // with the old one, hence the further pass.
        std::string Name = W->Name() + "1";
        for (int Round = 1;; ++Round) {
            bool Met = false;
            for (int J = 0; J < Parent->ComponentCount(); ++J)
                if (Parent->Components(J)->Name() == Name) {
                    Name += IntToStr(Round);
                    Met = true;
                }
            if (!Met) break;
        }
        TzvlWidget* N = Class->CreateWidget(Parent);
        if (!N) continue;
        N->SetName(Name);
        N->SetDesignHook(FD);
        FD->AttachWidget(N, Class);
        // Shifted by 10 both ways so the copy does not lie exactly over its source.
        N->SetPosition(W->Left() + 10, W->Top() + 10, W->Width(), W->Height());
        N->SetBackgroundColor(W->BackgroundColor());
        N->SetEnabled(W->Enabled());
        N->SetAlign(W->Align());
        N->SetAnchors(W->Anchors());
        N->SetHint(W->GetHint());
        N->SetShowHint(W->ShowHint());
        N->SetTextColor(W->TextColor());
        static const char* const TextClasses[] = {"TzvlLabel", "TzvlEdit", "TzvlPanel", "TzvlButton",
                                                  "TzvlCheckBox", "TzvlRadioButton", "TzvlEditButton",
                                                  "TzvlGroupBox", "TzvlTabSheet", "TzvlHyperlink"};
        bool Done = false;
        for (const char* C : TextClasses)
            if (!Done && IsA(N, C)) {
                CopyProp(W, N, "Text");
                Done = true;
            }
        if (!Done)
            if (auto* G = dynamic_cast<TzvlStringGrid*>(N))
                if (auto* S = dynamic_cast<TzvlStringGrid*>(W)) CopyGrid(S, G);
        // Such a widget stores the class name it shows in a field, which has to be carried over by
        // hand.
        if (auto* O = dynamic_cast<TOtherWidget*>(N))
            if (auto* From = dynamic_cast<TOtherWidget*>(W)) O->WidgetClassName = From->WidgetClassName;
        N->ApplyGeometry();
        N->SetVisible(true);
    }
    // The added children change the component count, so this rebuilds the list, with no box
    // ticked.
    LoadWidgetsIfChanged(Parent);
}

void Tfrm_multiselect::DeleteChecked()
{
    TFormDesigner* FD = Designer();
    // The removal below works on the designer's selection, so an earlier selection is cleared
    // first; otherwise widgets that were not ticked would go with the rest.
    if (FD) FD->ClearSelection();
    Snapshot(lmx::ukMultiDelete);
    ProcessMessages();
    // Held by reference, since the container has to be tested after the messages and the removal.
    TComponentRef<TComponent> Parent(FParent.Get());
    // Fetched again because the messages just processed may have closed the form.
    FD = Designer();
    if (!FD) return;
    for (TzvlWidget* W : CheckedWidgets())
        if (TWidgetDesigner* R = FD->FindWidgetDesigner(W)) R->Selected = true;
    FD->RemoveSelectedWidgets();
    if (TFormDesigner* Again = Designer()) Again->ClearSelection();
    ProcessMessages();
    if (Parent) LoadWidgetsIfChanged(Parent.Get());
}
