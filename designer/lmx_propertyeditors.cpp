// lmx_propertyeditors: the inline editors of the property grid.
#include "lmx_propertyeditors.h"

#include "lmx_formdesigner.h"
#include "lmx_formparser.h"
#include "lmx_maindesigner.h"
#include "lmx_pascal.h"
#include "rtl_sysutils.h"
#include "zvl_base_canvas.h"
#include "zvl_button.h"
#include "zvl_colors.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_keys.h"
#include "zvl_props.h"

#include <vector>

namespace lmx {
// Shows one property of a widget in an inline control and writes the user's change back through
// the property information. BuildControls must run first, since the other methods do nothing while
// their inner control is null. LoadValue then fills the control, and a key, an exit or a new
// choice calls NotifyValueStored, which leads the grid to StoreValue. Reference choices carry
// widget pointers that are checked against the form's designer again before they are stored. The
// editor with a button only paints the value and leaves storing to the dialog. The undo option
// kept here is shared by all edit lines.
bool UndoOnExit() { return UndoOnExitOption; }
void SetUndoOnExit(bool AValue) { UndoOnExitOption = AValue; }
} // namespace lmx

namespace {

// Throws for a name the widget does not publish, so callers use the returned reference without a
// null check. They must test the widget for null first.
const zvl::TPropInfo& Info(const TzvlWidget* wg, const std::string& AName)
{
    const zvl::TPropInfo* P = zvl::GetPropInfo(wg, AName);
    if (!P) throw EPropertyError("Unknown property: " + AName);
    return *P;
}

// The inner control fills the editor and stretches with it.
void LayOut(TzvlWidget* AEditor, TzvlWidget* AInner)
{
    // Without a bottom anchor only the width follows the grid column; the height stays as set
    // here.
    const TAnchors Stretch{anLeft, anRight, anTop};
    AEditor->SetAnchors(Stretch);
    AInner->SetPosition(0, 0, AEditor->Width(), AEditor->Height());
    AInner->SetAnchors(Stretch);
    AInner->SetVisible(true);
}

// The candidates of a reference row as combo items, "(none)" first; the
// current reference's item is focused, else "(none)".
void LoadCandidates(TzvlComboBox* ACombo, const std::vector<TzvlWidget*>& ACandidates, const TObject* ACurrent)
{
    TStringList* Items = ACombo->Items();
    Items->Clear();
    Items->AddObject("(none)", nullptr);
    int Focus = 0;
    for (std::size_t I = 0; I < ACandidates.size(); ++I) {
        Items->AddObject(ACandidates[I]->Name(), ACandidates[I]);
        // The added 1 skips the "(none)" item: if the second candidate (I = 1) is the current one,
        // item 2 gets the focus. A current object missing from the candidates leaves "(none)"
        // focused.
        if (ACurrent && ACandidates[I] == ACurrent) Focus = static_cast<int>(I) + 1;
    }
    ACombo->SetFocusItem(Focus);
}

// The object the chosen item carries, looked up by the combo's text.
TObject* ChosenObject(const TzvlComboBox* ACombo)
{
    // The first item with equal text wins. "(none)" carries a null object, so it gives the same
    // result as text that matches no item.
    const TStringList* Items = ACombo->Items();
    const std::string Text = ACombo->Text();
    for (int I = 0; I < Items->Count(); ++I)
        if (Items->Strings(I) == Text) return Items->Objects(I);
    return nullptr;
}

// The description of the declared class, found among the classes of the
// form's widgets and their ancestors; null when no widget can qualify.
const zvl::TClassInfo* DeclaredClass(const TFormDesigner& D, const std::string& ATypeName)
{
    // Climbs from each widget's own class through its parents, so a property declared with a base
    // class is found even if only descendants of it are on the form.
    for (const auto& R : D.Widgets) {
        const TzvlWidget* W = R->Widget.Get();
        for (const zvl::TClassInfo* C = W ? zvl::ClassInfoOf(W) : nullptr; C; C = C->Parent())
            if (SameText(C->ClassName(), ATypeName)) return C;
    }
    return nullptr;
}

// A candidate still on the form; the list was built when the row was loaded.
TzvlWidget* LiveCandidate(TzvlWidget* wg, TObject* AChosen)
{
    // AChosen is only compared as a pointer and never dereferenced, because the widget behind it
    // may have been destroyed since the list was filled.
    if (!AChosen) return nullptr;
    TFormDesigner* D = FormDesignerOf(wg);
    if (!D) return nullptr;
    for (const auto& R : D->Widgets)
        if (R->Widget && R->Widget.Get() == AChosen) return R->Widget.Get();
    return nullptr;
}

// The widget's implementation of the interface: asked by identifier, then by
// name. Null when it has none.
TObject* InterfaceOf(TzvlWidget* ACandidate, const zvl::TInterfaceInfo& AType)
{
    TFormDesigner* D = FormDesignerOf(ACandidate);
    if (!D) return nullptr;
    // Runs the same query that filled the list, so a candidate that no longer qualifies yields
    // null.
    std::vector<TzvlWidget*> L;
    if (!D->GetWidgetsWithInterface(AType.Guid, AType.TypeName, L)) return nullptr;
    for (TzvlWidget* W : L)
        if (W == ACandidate) return W;
    return nullptr;
}

} // namespace

// ---- TGeneralPropertyEditor ----------------------------------------------

void TGeneralPropertyEditor::BuildControls()
{
    FEdit = New<TzvlEdit>(this);
    LayOut(this, FEdit);
    FEdit->OnKeyPress = [this](TObject*, TzvlKeyCode& AKey, TShiftState&, bool&) { EditKeyPress(AKey); };
    FEdit->OnExit = [this](TObject*) { LeaveEdit(); };
}

void TGeneralPropertyEditor::LoadValue(TzvlWidget* wg)
{
    if (!FEdit || !wg) return;
    const zvl::TPropInfo& P = Info(wg, EditedProperty->Name);
    switch (Mode) {
    // The cast keeps 32 bits, so an ordinal of 4294967295 is shown as -1.
    case pmInteger: FEdit->SetText(IntToStr(static_cast<std::int32_t>(P.GetOrd(wg)))); break;
    case pmFloat: FEdit->SetText(lmx::PascalFloat(P.GetFloat(wg))); break;
    default: FEdit->SetText(P.GetStr(wg)); break;
    }
    // Read back from the edit, so that LeaveEdit compares the edit's text with its own form of the
    // value.
    CommittedText = FEdit->Text();
}

void TGeneralPropertyEditor::EditKeyPress(TzvlKeyCode& AKey)
{
    if (AKey == kcEnter || AKey == kcPadEnter) {
        // Storing may destroy this editor, so the reference is tested before any member is touched
        // again. Updating CommittedText afterwards keeps LeaveEdit from storing the same text
        // twice.
        TComponentRef<TGeneralPropertyEditor> Self(this);
        NotifyValueStored();
        if (Self && FEdit) CommittedText = FEdit->Text();
    } else if (AKey == kcEsc) {
        FEdit->SetText(CommittedText);
    }
}

void TGeneralPropertyEditor::LeaveEdit()
{
    // Unchanged text stores nothing. With "10" committed and "12" typed, the undo option puts "10"
    // back; otherwise "12" is handed to the grid.
    if (!FEdit || FEdit->Text() == CommittedText) return;
    if (lmx::UndoOnExit()) {
        FEdit->SetText(CommittedText);
        return;
    }
    TComponentRef<TGeneralPropertyEditor> Self(this);
    NotifyValueStored();
    if (Self && FEdit) CommittedText = FEdit->Text();
}

void TGeneralPropertyEditor::StoreValue(TzvlWidget* wg)
{
    if (!FEdit || !wg) return;
    const zvl::TPropInfo& P = Info(wg, EditedProperty->Name);
    const std::string& Text = FEdit->Text();
    switch (Mode) {
    case pmInteger: {
        std::int32_t V = 0;
        // The property is set only after a successful conversion, so the starting 0 of V is not
        // written for text such as "abc".
        if (lmx::TryReadInt32(Text, V)) P.SetOrd(wg, V);
        break;
    }
    case pmFloat: {
        long double V = 0;
        if (lmx::TryReadFloat(Text, V)) P.SetFloat(wg, V);
        break;
    }
    default: P.SetStr(wg, Text); break;
    }
}

void TGeneralPropertyEditor::FocusEditor()
{
    if (FEdit) FEdit->Focus();
}

// ---- TChoicePropertyEditor and its descendants -----------------------------

void TChoicePropertyEditor::BuildControls()
{
    FComboBox = New<TzvlComboBox>(this);
    LayOut(this, FComboBox);
    FComboBox->OnChange = [this](TObject*) { NotifyValueStored(); };
}

void TChoicePropertyEditor::LoadValue(TzvlWidget* wg)
{
    if (!FComboBox || !wg) return;
    const zvl::TPropInfo& P = Info(wg, EditedProperty->Name);
    const std::string Current = zvl::GetEnumProp(wg, P.Name());
    TStringList* Items = FComboBox->Items();
    Items->Clear();
    // Stays 0 when no name matches the current value, which then shows the first name.
    int Focus = 0;
    if (const zvl::TEnumInfo* E = P.EnumType())
        for (int I = 0; I < E->Count(); ++I) {
            Items->Add(E->Names()[I]);
            if (SameText(E->Names()[I], Current) && Focus == 0) Focus = I;
        }
    FComboBox->SetFocusItem(Focus);
}

void TChoicePropertyEditor::StoreValue(TzvlWidget* wg)
{
    // Stores by name, not by item index.
    if (FComboBox && wg) zvl::SetEnumProp(wg, EditedProperty->Name, FComboBox->Text());
}

void TChoicePropertyEditor::FocusEditor()
{
    if (FComboBox) FComboBox->Focus();
}

void TBooleanPropertyEditor::LoadValue(TzvlWidget* wg)
{
    if (!FComboBox || !wg) return;
    TStringList* Items = FComboBox->Items();
    Items->Clear();
    Items->Add("True");
    Items->Add("False");
    // Only the ordinal 1 shows as True; any other value shows as False.
    FComboBox->SetFocusItem(Info(wg, EditedProperty->Name).GetOrd(wg) == 1 ? 0 : 1);
}

void TBooleanPropertyEditor::StoreValue(TzvlWidget* wg)
{
    if (!FComboBox || !wg) return;
    Info(wg, EditedProperty->Name).SetOrd(wg, SameText(FComboBox->Text(), "True") ? 1 : 0);
}

void TObjectPropertyEditor::LoadValue(TzvlWidget* wg)
{
    if (!FComboBox || !wg) return;
    const zvl::TPropInfo& P = Info(wg, EditedProperty->Name);
    std::vector<TzvlWidget*> Candidates;
    // Without a designer or a matching class the list holds just "(none)".
    if (TFormDesigner* D = FormDesignerOf(wg))
        if (const zvl::TClassInfo* Declared = DeclaredClass(*D, P.TypeName()))
            D->GetWidgetsOfClass(*Declared, Candidates);
    LoadCandidates(FComboBox, Candidates, P.GetObject(wg));
}

void TObjectPropertyEditor::StoreValue(TzvlWidget* wg)
{
    if (!FComboBox || !wg) return;
    // Both "(none)" and a widget that has left the form give null here, which clears the
    // reference.
    Info(wg, EditedProperty->Name).SetObject(wg, LiveCandidate(wg, ChosenObject(FComboBox)));
}

void TInterfacePropertyEditor::LoadValue(TzvlWidget* wg)
{
    if (!FComboBox || !wg) return;
    const zvl::TPropInfo& P = Info(wg, EditedProperty->Name);
    std::vector<TzvlWidget*> Candidates;
    if (TFormDesigner* D = FormDesignerOf(wg))
        if (const zvl::TInterfaceInfo* T = P.InterfaceType())
            D->GetWidgetsWithInterface(T->Guid, T->TypeName, Candidates);
    LoadCandidates(FComboBox, Candidates, P.GetObject(wg));
}

void TInterfacePropertyEditor::StoreValue(TzvlWidget* wg)
{
    if (!FComboBox || !wg) return;
    const zvl::TPropInfo& P = Info(wg, EditedProperty->Name);
    // Item 0 is the "(none)" that LoadCandidates puts first. Clearing is decided here because a
    // null from the lookup below means a lost widget, which must leave the old reference alone.
    if (FComboBox->FocusItem() == 0) {
        P.SetObject(wg, nullptr);
        return;
    }
    TzvlWidget* Chosen = LiveCandidate(wg, ChosenObject(FComboBox));
    // A widget gone or yielding no interface writes no reference.
    if (!Chosen || !P.InterfaceType()) return;
    if (TObject* Impl = InterfaceOf(Chosen, *P.InterfaceType())) P.SetObject(wg, Impl);
}

// ---- TExternalPropertyEditor ---------------------------------------------

void TExternalPropertyEditor::BuildControls()
{
    FShown = nullptr;
    SetAnchors(TAnchors{anLeft, anRight, anTop});
    FButton = New<TzvlButton>(this);
    // A 24-wide strip at the right edge: in an editor 100 wide it starts at 76. The right anchor
    // keeps it there when the column is resized.
    FButton->SetPosition(Width() - 24, 0, 24, Height());
    FButton->SetText("...");
    FButton->SetAnchors(TAnchors{anRight, anTop});
    FButton->OnClick = [this](TObject*) { ButtonClick(); };
    FButton->SetVisible(true);
}

void TExternalPropertyEditor::LoadValue(TzvlWidget* wg)
{
    // No value is copied; Paint reads it from the widget each time, so a redraw is enough to show
    // a change.
    FShown = wg;
    Redraw();
}

void TExternalPropertyEditor::Paint()
{
    Base::Paint();
    TzvlWidget* wg = FShown.Get();
    TzvlCanvasBase* C = GetCanvas();
    if (!wg || !C || !EditedProperty) return;
    C->BeginPaint();
    C->SetDrawColor(clBoxColor);
    C->FillRect(0, 0, Width(), Height());
    C->SetFontColor(clText1);
    C->EndPaint();
    // The property draws its own value over the background filled above, with empty row flags.
    EditedProperty->PaintValueCell(wg, C, MakeRect(0, 0, Width(), Height()), TLMXRowFlags{});
}

void TExternalPropertyEditor::ButtonClick()
{
    // The dialog may destroy the widget or this editor, so each is held by a local reference and
    // tested separately before its redraw.
    TComponentRef<TzvlWidget> Shown(FShown.Get());
    if (!Shown || !EditedProperty) return;
    TComponentRef<TExternalPropertyEditor> Self(this);
    EditedProperty->OnExternalEdit(Shown.Get());
    if (Shown) Shown->Redraw();
    if (Self) Redraw();
}
