// lmx_formdesigner_edit: what the surface changes on the form: keys, selection
// cycling, moves and resizes, insertion, deletion, names and the order
// dialog. Around insertions and deletions the speech kit is paused and
// unhooked, and a scope guard hooks it again on every way out.
#include "lmx_formdesigner.h"

#include "lmx_constants.h"
#include "lmx_context.h"
#include "lmx_formcode.h"
#include "lmx_formparser.h"
#include "lmx_maindesigner.h"
#include "lmx_widgetclass.h"
#include "rtl_sysutils.h"
#include "zvl_help.h"
#include "zvl_main.h"
#include "zvl_tree.h"
#include "zvl_treenode.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Hooks and resumes the kit when the operation ends without its announcement.
class TSpeechPause {
public:
    TSpeechPause() : FKit(lmx::LoadedSpeechKit()) {}
    ~TSpeechPause()
    {
        if (!FKit) return;
        FKit->HookAll();
        FKit->Resume();
    }
    TSpeechPause(const TSpeechPause&) = delete;
    TSpeechPause& operator=(const TSpeechPause&) = delete;

    lmx::ISpeechKit* Kit() const { return FKit; }
    // The operation announces itself: the guard has nothing left to do.
    lmx::ISpeechKit* Release()
    {
        lmx::ISpeechKit* K = FKit;
        FKit = nullptr;
        return K;
    }

private:
    lmx::ISpeechKit* FKit;
};

void SkipSpokenSelection()
{
    if (TMainDesigner* C = MainDesigner()) C->SetSkipSpokenSelection(true);
}

void AddLinesNaming(std::vector<std::string>& AOut, const std::string& AText, const std::vector<std::string>& ANames)
{
    for (std::string& L : lmx::LinesNaming(AText, ANames)) AOut.push_back(std::move(L));
}

std::string JoinedLines(const TStrings& ALines)
{
    std::string S;
    for (int I = 0; I < ALines.Count(); ++I) S += ALines.Get(I) + "\n";
    return S;
}

std::string JoinedLines(const std::vector<TAnchoredLines>& AList)
{
    std::string S;
    for (const TAnchoredLines& A : AList)
        for (const std::string& L : A.Lines) S += L + "\n";
    return S;
}

// From this many selected widgets on, moving them takes their handles off
// the screen: below it, moving the handles costs less than the server's
// redrawing of every sibling when they go and come back.
constexpr std::size_t HiddenHandlesFrom = 10;

bool IsArrow(TzvlKeyCode AKey) { return AKey == kcUp || AKey == kcDown || AKey == kcLeft || AKey == kcRight; }

} // namespace

std::vector<std::string> TFormDesigner::LinesNamingDoomed(const std::vector<std::string>& ANames) const
{
    std::vector<std::string> R;
    if (ANames.empty()) return R;
    if (TMainDesigner* C = MainDesigner()) AddLinesNaming(R, C->SourceOutsideBlocks(), ANames);
    AddLinesNaming(R, FormUnknownLines, ANames);
    for (const auto& Rec : Widgets)
        if (!Rec->DeletePending) AddLinesNaming(R, JoinedLines(Rec->UnknownLines), ANames);
    if (const auto* S = dynamic_cast<const TSourceFormDesigner*>(this)) {
        AddLinesNaming(R, JoinedLines(S->HeadLines), ANames);
        AddLinesNaming(R, JoinedLines(S->TrailingLines), ANames);
    }
    return R;
}

void TFormDesigner::KeepLinesOfDoomed()
{
    auto* S = dynamic_cast<TSourceFormDesigner*>(this);
    if (!S) return;
    // Lines that followed a widget going away follow the widget before it.
    TzvlWidget* Before = nullptr;
    for (const auto& Rec : Widgets) {
        TzvlWidget* W = Rec->Widget.Get();
        if (!Rec->DeletePending) {
            if (W) Before = W;
            continue;
        }
        for (std::vector<TAnchoredLines>* L : {&S->HeadLines, &S->TrailingLines})
            for (TAnchoredLines& A : *L) {
                if (!A.Anchored || !W || A.After.Get() != W) continue;
                A.After = Before;
                A.Anchored = Before != nullptr;
                // Before the first widget, the body's lines are the form's.
                if (!Before && L == &S->TrailingLines) {
                    for (const std::string& T : A.Lines) lmx::AddFormLine(*this, T);
                    A.Lines.clear();
                }
            }
    }
}

std::vector<TWidgetDesigner*> TFormDesigner::SelectedRecords() const
{
    std::vector<TWidgetDesigner*> L;
    for (const auto& R : Widgets)
        if (R->Selected && R->Widget) L.push_back(R.get());
    return L;
}

bool TFormDesigner::HideSelectionHandles()
{
    const std::vector<TWidgetDesigner*> Moving = SelectedRecords();
    if (Moving.size() < HiddenHandlesFrom) return false;
    bool Hidden = false;
    const lmx::THandleRows Rows(Moving);
    for (TWidgetDesigner* R : Moving) {
        Hidden = Hidden || !R->HandlesHidden();
        R->HideHandles();
    }
    return Hidden;
}

void TFormDesigner::ShowSelectionHandles()
{
    std::vector<TWidgetDesigner*> Hidden;
    for (const auto& R : Widgets)
        if (R->HandlesHidden() && R->Widget) Hidden.push_back(R.get());
    if (Hidden.empty()) return;
    const lmx::THandleRows Rows(Hidden);
    for (TWidgetDesigner* R : Hidden) R->ShowHandles();
}

void TFormDesigner::HandleDesignKey(TzvlKeyCode AKey, TShiftState AShift, bool& Consumed)
{
    const bool Shift = AShift.Contains(ssShift);
    Consumed = true;
    // A held arrow key moves many widgets without their handles until its release.
    if (IsArrow(AKey)) HideSelectionHandles();
    switch (AKey) {
    case kcTab: CycleSelection(!Shift); break;
    case kcDel: RemoveSelectedWidgets(); break;
    case kcUp: Shift ? ShiftSelectedBounds(0, 0, 0, -1) : ShiftSelectedBounds(0, -1, 0, 0); break;
    case kcDown: Shift ? ShiftSelectedBounds(0, 0, 0, 1) : ShiftSelectedBounds(0, 1, 0, 0); break;
    case kcLeft: Shift ? ShiftSelectedBounds(0, 0, -1, 0) : ShiftSelectedBounds(-1, 0, 0, 0); break;
    case kcRight: Shift ? ShiftSelectedBounds(0, 0, 1, 0) : ShiftSelectedBounds(1, 0, 0, 0); break;
    case kcF1:
        if (lmx::IDesignerDialogs* D = lmx::Context().Dialogs)
            D->ShowMessageWindow(rsDesignerHelp1 + "\n" + rsDesignerHelp2 + "\n" + rsDesignerHelp3 + "\n",
                                 rsDesignerQuickHelp, false);
        break;
    case kcF2: RunOrderDialog(emTabOrder); break;
    case kcF11:
        if (lmx::SelectedForm() && !lmx::InspectorNameText().empty())
            lmx::Context().Inspector->FocusInspectorWindow();
        break;
    default: Consumed = false;
    }
}

void TFormDesigner::CycleSelection(bool AForward)
{
    if (Widgets.empty()) return;
    const std::size_t Last = Widgets.size() - 1;
    std::size_t Candidate = AForward ? 0 : Last;
    if (AForward) {
        for (std::size_t I = 0; I <= Last; ++I)
            if (Widgets[I]->Selected) {
                if (I < Last) Candidate = I + 1;
                break;
            }
    } else {
        for (std::size_t I = Last + 1; I-- > 0;)
            if (Widgets[I]->Selected) {
                if (I > 0) Candidate = I - 1;
                break;
            }
    }
    ClearSelection();
    Widgets[Candidate]->SetSelected(true);
    lmx::RefreshInspector();
}

void TFormDesigner::ShiftSelectedBounds(std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh)
{
    for (const auto& R : Widgets) {
        if (!R->Selected) continue;
        TzvlWidget* W = R->Widget.Get();
        if (!W) continue;
        W->ApplyBoundsDelta(dx, dy, dw, dh);
        R->PlaceHandles();
        R->RenewHint();
    }
    lmx::RefreshInspector();
}

std::string TFormDesigner::MakeUniqueName(const std::string& ABase) const
{
    for (std::int64_t N = 1;; ++N) {
        std::string Candidate = ABase + std::to_string(N);
        if (!WidgetNamed(Candidate)) return Candidate;
    }
}

void TFormDesigner::PlaceNewWidget(TzvlWidget* AParent, std::int32_t X, std::int32_t Y, TLMXWidgetClass* AWidgetClass)
{
    if (!AWidgetClass || !AParent) return;
    TSpeechPause Speech;
    if (lmx::ISpeechKit* K = Speech.Kit()) {
        SkipSpokenSelection();
        K->UnhookAll();
        K->Stop();
        K->Pause();
    }
    const bool Placeholder = AWidgetClass->WidgetType &&
                             AWidgetClass->WidgetType->InheritsFrom(TOtherWidget::StaticClassInfo());
    TComponentRef<TzvlWidget> Parent(AParent);
    std::string Name = MakeUniqueName(AWidgetClass->NamePrefix), ClassText;
    if (Placeholder) {
        ClassText = "Tzvl";
        lmx::IDesignerDialogs* D = lmx::Context().Dialogs;
        if (!D || !D->RunInsertCustomDialog(Name, ClassText) || Name.empty() || ClassText.empty()) return;
        // The dialog ran a nested loop: the parent may be gone.
        if (!Parent) return;
    }
    TComponentRef<TzvlWidget> W(AWidgetClass->CreateWidget(Parent.Get()));
    if (!W) return;
    try {
        W->SetDesignHook(this);
        // Names are unique over the whole form; the toolkit checks only siblings.
        if (TzvlWidget* Other = WidgetNamed(Name); Other && Other != W.Get())
            throw EComponentError("Duplicate name: A component named \"" + Name + "\" already exists");
        W->SetName(Name);
        if (Placeholder)
            if (auto* P = dynamic_cast<TOtherWidget*>(W.Get())) P->WidgetClassName = ClassText;
    } catch (...) {
        Free(W.Get());
        throw;
    }
    TWidgetDesigner* R = AttachWidget(W.Get(), AWidgetClass);
    W->SetPosition(X, Y, W->Width(), W->Height());
    // The record made the hint before the widget stood at its place.
    R->RenewHint();
    W->SetVisible(true);
    ClearSelection();
    R->SetSelected(true);
    lmx::RefreshInspector();
    if (lmx::MultiSelectorVisible()) lmx::Context().MultiSelector->ReloadWidgets();
    if (lmx::ISpeechKit* K = Speech.Release()) {
        K->HookAll();
        K->Stop();
        K->Pause();
        K->Say(lmx::InspectorNameText() + " was added...");
        K->Resume();
    }
}

std::vector<std::string> TFormDesigner::MarkSelectedTrees()
{
    // Every widget inside a selected one goes too, container or not (a
    // placeholder holds children as well), so no record outlives its widget.
    std::unordered_set<const TzvlWidget*> Doomed;
    for (const auto& R : Widgets)
        if (R->Selected && R->Widget) Doomed.insert(R->Widget.Get());
    std::vector<std::string> Names;
    for (const auto& R : Widgets) {
        const TzvlWidget* W = R->Widget.Get();
        R->DeletePending = !W || Doomed.count(W);
        for (const TzvlWidget* P = W ? W->GetParent() : nullptr; P && !R->DeletePending; P = P->GetParent())
            R->DeletePending = Doomed.count(P) != 0;
        if (R->DeletePending && W) Names.push_back(W->Name());
    }
    return Names;
}

bool TFormDesigner::ConfirmRemoval()
{
    lmx::IDesignerDialogs* D = lmx::Context().Dialogs;
    if (!D) return true;
    const std::vector<std::string> Names = MarkSelectedTrees();
    const std::vector<std::string> Lines = LinesNamingDoomed(Names);
    for (const auto& R : Widgets) R->DeletePending = false;
    if (Lines.empty()) return true;
    std::string Joined;
    for (const std::string& N : Names) Joined += (Joined.empty() ? "" : ", ") + N;
    TComponentRef<TDesignedForm> Alive(Form.Get());
    const bool Yes = D->ConfirmDeleteNamed(Joined, Lines);
    // The question ran a nested loop, which may have closed this design.
    return Yes && Alive;
}

void TFormDesigner::RemoveSelectedWidgets()
{
    // Hand-written lines that name a widget stay, and the unit would not
    // compile without it: the user hears of them first, before the kit is
    // paused, so that it can read the question.
    if (!ConfirmRemoval()) return;
    TSpeechPause Speech;
    if (lmx::ISpeechKit* K = Speech.Kit()) {
        K->UnhookAll();
        K->Pause();
        SkipSpokenSelection();
    }
    const std::string Name = lmx::InspectorNameText();
    MarkSelectedTrees();
    // A hint shown for a widget going away goes with it.
    for (const TzvlWidget* H = zvl::HintWidget(); H; H = H->GetParent())
        if (const TWidgetDesigner* R = FindWidgetDesigner(H); R && R->DeletePending) {
            zvlApplication()->HideHint();
            break;
        }
    KeepLinesOfDoomed();
    // Children come after their parents, so going backwards frees them first.
    for (std::size_t N = Widgets.size(); N-- > 0;) {
        if (!Widgets[N]->DeletePending) continue;
        std::unique_ptr<TWidgetDesigner> R = std::move(Widgets[N]);
        Widgets.erase(Widgets.begin() + static_cast<std::ptrdiff_t>(N));
        ForgetIndex();
        Free(R->Widget.Get());
    }
    lmx::RefreshInspector();
    if (lmx::MultiSelectorVisible()) lmx::Context().MultiSelector->ReloadWidgets();
    if (lmx::ISpeechKit* K = Speech.Release()) {
        K->HookAll();
        K->Say(Name + " is deleted...");
        K->Resume();
    }
}

void TFormDesigner::AddOrderNodes(TzvlWidget* AParent, TzvlTreeNode* ANode, TzvlEditMode AMode,
                                  TzvlTreeNode*& ASelect)
{
    // One pass groups the records by parent; the walk then follows the groups.
    std::unordered_map<const TzvlWidget*, std::vector<TWidgetDesigner*>> Children;
    for (const auto& R : Widgets)
        if (const TzvlWidget* W = R->Widget.Get()) Children[W->GetParent()].push_back(R.get());
    struct TWalk {
        const decltype(Children)& Groups;
        TzvlEditMode Mode;
        TzvlTreeNode*& Select;
        void Add(const TzvlWidget* AParent, TzvlTreeNode* ANode) const
        {
            const auto It = Groups.find(AParent);
            if (It == Groups.end()) return;
            for (TWidgetDesigner* R : It->second) {
                TzvlWidget* W = R->Widget.Get();
                std::string Text = W->Name() + ": " + W->ClassName();
                if (Mode == emTabOrder) Text += " (" + std::to_string(W->TabOrder()) + ")";
                TzvlTreeNode* Node = ANode->AppendText(Text);
                Node->SetData(R);
                if (R->Selected) Select = Node;
                Add(W, Node);
            }
        }
    };
    TWalk{Children, AMode, ASelect}.Add(AParent, ANode);
}

void TFormDesigner::RunOrderDialog(TzvlEditMode AMode)
{
    lmx::IDesignerDialogs* Dialogs = lmx::Context().Dialogs;
    if (!Dialogs || !Form) return;
    const TFormDesigner* Selected = lmx::SelectedForm();
    const std::string FormName = Selected && Selected->Form ? Selected->Form->Name() : Form->Name();
    Dialogs->RunWidgetOrderDialog(
        lmx::OrderDialogTitle(AMode), FormName,
        [&](TzvlTreeView& Tree) {
            TzvlTreeNode* Root = Tree.RootNode();
            Root->Clear();
            TzvlTreeNode* Select = nullptr;
            if (Form) AddOrderNodes(Form.Get(), Root, AMode, Select);
            Tree.ExpandAll();
            Tree.SetSelection(Select ? Select : Root->FirstChild());
            Tree.Focus();
        },
        [&](TzvlTreeView& Tree) { ApplyOrder(Tree.RootNode(), AMode); });
}

void TFormDesigner::ApplyOrder(TzvlTreeNode* ARoot, TzvlEditMode AMode)
{
    // The dialog ran a nested loop: the records the nodes name may be gone.
    std::unordered_set<const TWidgetDesigner*> Live;
    for (const auto& R : Widgets) Live.insert(R.get());
    std::vector<TWidgetDesigner*> TreeOrder;
    std::int32_t Index = 0;
    for (TzvlTreeNode* N = ARoot->FirstChild(); N;) {
        auto* R = static_cast<TWidgetDesigner*>(N->Data());
        if (Live.count(R) && R->Widget) {
            TreeOrder.push_back(R);
            if (AMode == emTabOrder)
                if (const zvl::TPropInfo* P = zvl::GetPropInfo(R->Widget.Get(), "TabOrder"); P && P->IsWritable())
                    P->SetOrd(R->Widget.Get(), Index);
        }
        ++Index;
        // Depth first: the first child, else the next sibling of the node or
        // of its nearest ancestor that has one.
        if (N->FirstChild()) {
            N = N->FirstChild();
            continue;
        }
        while (N && N != ARoot && !N->Next()) N = N->Parent();
        N = N && N != ARoot ? N->Next() : nullptr;
    }
    if (AMode != emWidgetOrder) return;
    // A new list: the tree's order, then whatever the tree did not hold; each
    // record once and after the record of its widget's nearest recorded ancestor.
    std::unordered_map<const TzvlWidget*, TWidgetDesigner*> RecordOf;
    for (const auto& R : Widgets)
        if (R->Widget) RecordOf.emplace(R->Widget.Get(), R.get());
    std::unordered_set<const TWidgetDesigner*> Placed;
    std::vector<TWidgetDesigner*> Order;
    std::function<void(TWidgetDesigner*)> Put = [&](TWidgetDesigner* R) {
        if (!Placed.insert(R).second) return;
        for (const TzvlWidget* P = R->Widget ? R->Widget->GetParent() : nullptr; P; P = P->GetParent())
            if (const auto It = RecordOf.find(P); It != RecordOf.end()) {
                Put(It->second);
                break;
            }
        Order.push_back(R);
    };
    for (TWidgetDesigner* R : TreeOrder) Put(R);
    for (const auto& R : Widgets) Put(R.get());
    std::unordered_map<const TWidgetDesigner*, std::unique_ptr<TWidgetDesigner>> Own;
    for (auto& R : Widgets) Own.emplace(R.get(), std::move(R));
    Widgets.clear();
    for (TWidgetDesigner* R : Order) Widgets.push_back(std::move(Own.at(R)));
    ForgetIndex();
}
