// lmx_formdesigner: creation, the hook's message table, the mouse, and finding
// records. Records refer to their widgets weakly, so a widget freed behind
// the designer's back is never read; the searches skip such records.
#include "lmx_formdesigner.h"

#include "lmx_context.h"
#include "lmx_maindesigner.h"
#include "lmx_pascal.h"
#include "lmx_propkinds.h"
#include "lmx_widgetclass.h"
#include "rtl_sysutils.h"
#include "zvl_hexview.h"
#include "zvl_main.h"

#include <algorithm>

// Turns the messages that reach a form under design into design actions: a mouse press, drag or
// release selects, moves or inserts widgets. The constructor creates the form and sets the
// designer as its hook, and Dispatch hands each message code it knows to a handler. The mouse
// handlers climb from the message's target to the nearest widget that has a record in Widgets.
// Searches by widget or by name use two maps, built on demand, extended by AttachWidget and
// corrected after a rename through a hook installed at program start. ButtonHeld, the press point
// and the drag grab carry one gesture from press to release.
TComponentRef<TzvlWidget> RenameTarget;

namespace {

// Null when the message's target is no widget, so callers must test the result or pass it to
// something that accepts null.
TzvlWidget* TargetWidget(const TzvlMessage& Msg) { return dynamic_cast<TzvlWidget*>(Msg.Target); }

// The interfaces the toolkit's widgets publish, tested on an object.
struct TKnownInterface {
    const zvl::TInterfaceInfo& Info;
    bool (*Implements)(const TObject*);
};

const std::vector<TKnownInterface>& KnownInterfaces()
{
    // The null pointers only select the InterfaceTypeInfo overload and are not dereferenced. An
    // interface missing from this list cannot be found by GetWidgetsWithInterface.
    static const std::vector<TKnownInterface> List = {
        {InterfaceTypeInfo(static_cast<const IzvlHexView*>(nullptr)),
         [](const TObject* O) { return dynamic_cast<const IzvlHexView*>(O) != nullptr; }},
        {InterfaceTypeInfo(static_cast<const IzvlHexEventListener*>(nullptr)),
         [](const TObject* O) { return dynamic_cast<const IzvlHexEventListener*>(O) != nullptr; }},
    };
    return List;
}

// The reference property kinds find their targets through the widget's designer.
TzvlWidget* LookupFormWidget(TzvlWidget* wg, const std::string& AName)
{
    // Two different failures raise here: FormDesignerOf itself raises for a hook that is no form
    // designer, and the next line covers a missing hook. An unknown name is no error and gives
    // null.
    TFormDesigner* D = FormDesignerOf(wg);
    if (!D) throw EConvertError("The widget has no form designer");
    return D->WidgetNamed(AName);
}

void WidgetRenamed(TComponent* AComponent, const std::string& AOldName)
{
    auto* W = dynamic_cast<TzvlWidget*>(AComponent);
    if (!W) return;
    // A plain cast instead of FormDesignerOf: a rename of a widget with another kind of hook, or
    // none, is ignored here and must not raise.
    if (auto* D = dynamic_cast<TFormDesigner*>(W->DesignHook())) D->WidgetRenamed(W, AOldName);
}

// The value is of no interest; initialising it runs the lambda once at program start, which
// installs both callbacks.
const bool LookupInstalled = [] {
    lmx::SetWidgetLookup(LookupFormWidget);
    zvl::AddRenameHook(WidgetRenamed);
    return true;
}();

// Names that differ only in case share one key: "Button1" and "BUTTON1" both become "BUTTON1".
// Each access to FByName has to go through this.
std::string NameKey(const std::string& AName) { return UpperCase(AName); }

} // namespace

namespace lmx {

// Takes the lowest free number, so gaps are filled: with Form1 and Form3 present the result is
// "Form2".
std::string UnusedFormName()
{
    for (int N = 1;; ++N) {
        std::string Name = "Form" + std::to_string(N);
        if (!zvlApplication()->FindComponent(Name)) return Name;
    }
}

const std::string& OrderDialogTitle(TzvlEditMode AMode)
{
    static const std::string Titles[] = {"Widget Order", "Tab Order"};
    return Titles[AMode == emTabOrder ? 1 : 0];
}

} // namespace lmx

// Three outcomes: null for a null widget or one without a hook, the designer when the hook is one,
// and EConvertError for any other hook.
TFormDesigner* FormDesignerOf(const TzvlWidget* AWidget)
{
    TObject* Hook = AWidget ? AWidget->DesignHook() : nullptr;
    if (!Hook) return nullptr;
    auto* D = dynamic_cast<TFormDesigner*>(Hook);
    if (!D) throw EConvertError("Invalid type cast");
    return D;
}

TFormDesigner::TFormDesigner()
{
    TDesignedForm* F = nullptr;
    zvlApplication()->CreateForm(F);
    Form = F;
    F->SetDesignHook(this);
    const std::string Name = lmx::UnusedFormName();
    F->SetName(Name);
    F->SetWindowTitle(Name);
}

// The order matters: the grab is released while its widget can still exist, the records go before
// the widgets they refer to, and the hook is cleared so that the form no longer points at this
// designer while it is being freed. A form already freed elsewhere leaves Form empty and is
// skipped.
TFormDesigner::~TFormDesigner()
{
    EndDragGrab();
    Widgets.clear();
    if (TDesignedForm* F = Form.Get()) {
        F->SetDesignHook(nullptr);
        Free(F);
    }
}

void TFormDesigner::Show()
{
    if (Form) Form->Show();
    lmx::RefreshInspector();
}

TWidgetDesigner* TFormDesigner::AttachWidget(TzvlWidget* AWidget, TLMXWidgetClass* AWidgetClass)
{
    // Asked before the list grows, since the index describes the list as it was. A valid index
    // gets just the new record and the new count, which avoids a rebuild per attached widget;
    // otherwise the next search indexes the whole list.
    const bool Keep = IndexValid();
    Widgets.push_back(std::make_unique<TWidgetDesigner>(this, AWidget, AWidgetClass));
    if (AWidget && AWidget->IsForm()) AWidget->SetDesignHook(this);
    TWidgetDesigner* R = Widgets.back().get();
    if (Keep) {
        IndexRecord(R);
        FIndexedCount = Widgets.size();
    }
    return R;
}

void TFormDesigner::IndexRecord(TWidgetDesigner* ARecord) const
{
    const TzvlWidget* W = ARecord->Widget.Get();
    if (!W) return;
    // Assignment replaces an older entry, so a new widget at the address of a freed one takes over
    // that key. Records under one name are appended instead, in list order.
    FByWidget[W] = ARecord;
    FByName[NameKey(W->Name())].push_back(ARecord);
}

void TFormDesigner::MakeIndex() const
{
    FByName.clear();
    FByWidget.clear();
    FByName.reserve(Widgets.size());
    FByWidget.reserve(Widgets.size());
    for (const auto& R : Widgets) IndexRecord(R.get());
    FIndexedCount = Widgets.size();
    FIndexed = true;
}

// Expects the widget to carry its new name already. The record moves from the old key to the new
// one; a change of case alone removes and re-adds it under the same key. An emptied list may stay
// behind, which WidgetNamed treats as not found.
void TFormDesigner::WidgetRenamed(TzvlWidget* AWidget, const std::string& AOldName) const
{
    if (!IndexValid()) return;
    const auto It = FByWidget.find(AWidget);
    if (It == FByWidget.end()) return;
    std::vector<TWidgetDesigner*>& Old = FByName[NameKey(AOldName)];
    Old.erase(std::remove(Old.begin(), Old.end(), It->second), Old.end());
    std::vector<TWidgetDesigner*>& New = FByName[NameKey(AWidget->Name())];
    New.push_back(It->second);
    // Two records of one name: their order is the list's, which only a new
    // index knows.
    if (New.size() > 1) ForgetIndex();
}

TWidgetDesigner* TFormDesigner::FindWidgetDesigner(const TzvlWidget* AWidget) const
{
    if (!AWidget) return nullptr;
    if (!IndexValid()) MakeIndex();
    const auto It = FByWidget.find(AWidget);
    // A record whose widget was freed no longer stands for that address.
    return It != FByWidget.end() && It->second->Widget.Get() == AWidget ? It->second : nullptr;
}

// The search starts at the widget itself, so an inner part without a record resolves to the
// nearest recorded widget around it. Null means that nothing on the way up has a record.
TWidgetDesigner* TFormDesigner::FindOwningDesigner(const TzvlWidget* AWidget) const
{
    for (const TzvlWidget* W = AWidget; W; W = W->GetParent())
        if (TWidgetDesigner* R = FindWidgetDesigner(W)) return R;
    return nullptr;
}

TzvlWidget* TFormDesigner::WidgetNamed(const std::string& AName) const
{
    if (!IndexValid()) MakeIndex();
    const auto It = FByName.find(NameKey(AName));
    if (It == FByName.end()) return nullptr;
    // The first live record in list order wins. The name is compared again, so an entry that no
    // longer fits its key is passed over.
    for (TWidgetDesigner* R : It->second)
        if (TzvlWidget* W = R->Widget.Get(); W && SameText(W->Name(), AName)) return W;
    return nullptr;
}

bool TFormDesigner::GetWidgetsOfClass(const zvl::TClassInfo& AClass, std::vector<TzvlWidget*>& AList) const
{
    bool Found = false;
    for (const auto& R : Widgets) {
        TzvlWidget* W = R->Widget.Get();
        const zvl::TClassInfo* Info = W ? zvl::ClassInfoOf(W) : nullptr;
        if (!Info || !Info->InheritsFrom(AClass)) continue;
        // AList is emptied only at the first match, so a caller that gets false still has its old
        // contents.
        if (!Found) AList.clear();
        Found = true;
        AList.push_back(W);
    }
    return Found;
}

bool TFormDesigner::GetWidgetsWithInterface(const std::string& AInterfaceId, const std::string& AInterfaceName,
                                            std::vector<TzvlWidget*>& AList) const
{
    const TKnownInterface* Known = nullptr;
    for (const TKnownInterface& K : KnownInterfaces())
        if (!AInterfaceId.empty() && SameText(K.Info.Guid, AInterfaceId)) Known = &K;
    // The name is tried only when the ID is empty or matches nothing; a matching ID decides alone,
    // even if the name says otherwise.
    if (!Known)
        for (const TKnownInterface& K : KnownInterfaces())
            if (SameText(K.Info.TypeName, AInterfaceName)) Known = &K;
    if (!Known) return false;
    bool Found = false;
    for (const auto& R : Widgets) {
        TzvlWidget* W = R->Widget.Get();
        if (!W || !Known->Implements(W)) continue;
        if (!Found) AList.clear();
        Found = true;
        AList.push_back(W);
    }
    return Found;
}

void TFormDesigner::ClearSelection()
{
    const lmx::THandleRows Rows(SelectedRecords());
    // SetSelected never touches the list, so the indexes stay valid.
    for (std::size_t I = 0; I < Widgets.size(); ++I) Widgets[I]->SetSelected(false);
}

void TFormDesigner::Dispatch(TzvlMessage& Msg)
{
    switch (Msg.Code) {
    case ZVL_MSG_ACTIVATE: HookActivate(Msg); break;
    case ZVL_MSG_KEYPRESS: HookKeyPress(Msg); break;
    case ZVL_MSG_KEYRELEASE: HookKeyRelease(Msg); break;
    case ZVL_MSG_MOUSEDOWN: HookMouseDown(Msg); break;
    case ZVL_MSG_MOUSEUP: HookMouseUp(Msg); break;
    case ZVL_MSG_MOUSEMOVE: HookMouseMove(Msg); break;
    case ZVL_MSG_RESIZE: HookResize(Msg); break;
    case ZVL_MSG_MOVE: HookMove(Msg); break;
    default: Base::Dispatch(Msg);
    }
}

void TFormDesigner::HookActivate(TzvlMessage& Msg)
{
    Msg.Consumed = true;
    if (TMainDesigner* C = MainDesigner()) C->SetSelectedForm(this);
}

void TFormDesigner::HookKeyPress(TzvlMessage& Msg)
{
    Msg.Consumed = true;
    bool Handled = false;
    // Handled is not read afterwards: the key press counts as consumed whether or not it meant
    // anything to the designer.
    HandleDesignKey(Msg.Params.Keyboard.KeyCode, Msg.Params.Keyboard.ShiftState, Handled);
}

void TFormDesigner::HookKeyRelease(TzvlMessage&)
{
    // Not consumed: the widget's own handling of the release stays.
    ShowSelectionHandles();
}

void TFormDesigner::HookMouseDown(TzvlMessage& Msg)
{
    Msg.Consumed = true;
    // A click makes the form the active one at once; the activation a
    // window manager sends comes later, or never without one.
    if (TMainDesigner* C = MainDesigner(); C && C->SelectedForm() != this)
        C->SetSelectedForm(this);
    EndDragGrab();  // a release that never came
    ShowSelectionHandles();
    const TzvlMsgMouse& M = Msg.Params.Mouse;
    ButtonHeld = true;
    DownX = M.X;
    DownY = M.Y;
    TzvlWidget* T = TargetWidget(Msg);
    if (!T || T == Form.Get()) return;
    TWidgetDesigner* R = FindOwningDesigner(T);
    // Selecting on the press lets the same gesture drag the widget, as HookMouseMove moves only
    // selected ones. With Shift held the selection is left alone, because the release toggles it.
    if (R && OneClickMove && !M.ShiftState.Contains(ssShift) && !R->Selected) {
        ClearSelection();
        R->SetSelected(true);
        lmx::RefreshInspector();
    }
}

void TFormDesigner::HookMouseMove(TzvlMessage& Msg)
{
    Msg.Consumed = true;
    if (!ButtonHeld) return;
    const TzvlMsgMouse& M = Msg.Params.Mouse;
    const TWidgetDesigner* R = FindOwningDesigner(TargetWidget(Msg));
    if (!R || !R->Selected) return;
    const std::int32_t Grid = lmx::GridResolution();
    // The press point stays fixed during the drag because mouse positions are relative to the
    // target, which moves along. With a grid of 8, a press at 5 and a move to 14 give 9, snapped
    // to 8; after that shift the pointer is at 6 in the widget and the next difference is 1.
    const std::int32_t dx = lmx::SnapToGrid(M.X - DownX, Grid), dy = lmx::SnapToGrid(M.Y - DownY, Grid);
    if ((dx != 0 || dy != 0) && HideSelectionHandles()) {
        // Taking the handles off the screen may have unmapped the pressed
        // widget for a moment, which ends the server's grab of the press:
        // the rest of the drag and its release must still come to it.
        TzvlWidget* T = TargetWidget(Msg);
        if (T && !FDragGrab) {
            T->GrabPointer();
            FDragGrab = T;
        }
    }
    ShiftSelectedBounds(dx, dy, 0, 0);
}

void TFormDesigner::EndDragGrab()
{
    if (TzvlWidget* G = FDragGrab.Get()) G->UngrabPointer();
    FDragGrab = nullptr;
}

void TFormDesigner::HookMouseUp(TzvlMessage& Msg)
{
    ButtonHeld = false;
    EndDragGrab();
    ShowSelectionHandles();
    TComponentRef<TzvlWidget> Target(TargetWidget(Msg));
    const bool Shift = Msg.Params.Mouse.ShiftState.Contains(ssShift);
    const TWidgetDesigner* Owning = FindOwningDesigner(Target.Get());
    // The widget gets the release for its own use only if its record has a widget class with
    // InterceptMouse off.
    Msg.Consumed = !Owning || !Owning->WidgetClass || Owning->WidgetClass->InterceptMouse;
    lmx::IMainWindow* Palette = lmx::Context().MainWindow;
    TLMXWidgetClass* Chosen = Palette ? Palette->PaletteChoice() : nullptr;
    // Only the local choice is dropped: a click on a widget that cannot hold children selects it,
    // and the palette keeps its choice for the next click. Without an owning record the choice
    // stands and the new widget goes onto the form.
    if (Owning && (!Owning->WidgetClass || !Owning->WidgetClass->AcceptsChildren)) Chosen = nullptr;
    if (Chosen) {
        InsertAtClick(Target.Get(), Msg, Chosen, Shift);
    } else {
        // SelectAtClick uses the owning record without a test, so a click that belongs to no
        // record has to end here, as a deselection.
        if (!FindOwningDesigner(Target.Get())) {
            ClearSelection();
            lmx::RefreshInspector();
            return;
        }
        SelectAtClick(Target.Get(), Shift);
    }
    lmx::RefreshInspector();
    if (lmx::MultiSelectorVisible()) lmx::Context().MultiSelector->RefreshPositions();
    if (lmx::IMainWindow* P = lmx::Context().MainWindow) P->ClearClassCombo();
}

void TFormDesigner::InsertAtClick(TzvlWidget* ATarget, const TzvlMessage& Msg, TLMXWidgetClass* AChosen, bool AShift)
{
    // A click on an inner part of a container (its scroll buttons) inserts
    // into the container itself, at the same point.
    TWidgetDesigner* Owning = FindOwningDesigner(ATarget);
    TzvlWidget* Parent = Owning ? Owning->Widget.Get() : Form.Get();
    std::int32_t X = Msg.Params.Mouse.X, Y = Msg.Params.Mouse.Y;
    // Adds each offset between the clicked part and Parent: a click at (3, 4) in a button at (100,
    // 20) of its container becomes (103, 24). When the target is Parent itself, nothing is added.
    for (TzvlWidget* W = ATarget; W && W != Parent; W = W->GetParent()) {
        X += W->Left();
        Y += W->Top();
    }
    ClearSelection();
    const std::int32_t Grid = lmx::GridResolution();
    PlaceNewWidget(Parent, lmx::SnapToGrid(X, Grid), lmx::SnapToGrid(Y, Grid), AChosen);
    // Shift keeps the palette choice and the cursor, so further clicks insert more widgets of the
    // same class.
    if (AShift) return;
    if (Form) Form->SetCursor(curDefault);
    if (lmx::IMainWindow* P = lmx::Context().MainWindow) P->SetPaletteChoice(nullptr);
}

void TFormDesigner::SelectAtClick(TzvlWidget* ATarget, bool AShift)
{
    TWidgetDesigner* Owning = FindOwningDesigner(ATarget);
    if (AShift) {
        Owning->SetSelected(!Owning->Selected);
        return;
    }
    // A plain click on a selected widget keeps the others selected; otherwise the release that
    // ends a group drag would break up the group.
    if (!Owning->Selected) ClearSelection();
    Owning->SetSelected(true);
}

void TFormDesigner::HookResize(TzvlMessage& Msg)
{
    Msg.Consumed = true;
    // Resizes of widgets on the form are consumed without further effect; only the form's own
    // resize clears the selection.
    if (Msg.Target != Form.Get()) return;
    ClearSelection();
    lmx::RefreshInspector();
}

void TFormDesigner::HookMove(TzvlMessage& Msg)
{
    Msg.Consumed = true;
    if (Msg.Target == Form.Get()) lmx::RefreshInspector();
}
