// The hooks on the application, its forms and widgets, and the phrases of
// clicks, value changes, focus entry, pointer movement and grid focus.
#include "lyr_engine.h"

#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_form.h"
#include "zvl_grid.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_memo.h"
#include "zvl_menu.h"
#include "zvl_radiobutton.h"
#include "zvl_timers.h"

#include <type_traits>

namespace lyr {

using TEngineLink = std::weak_ptr<TLYR>;

// Each hook does the engine's work while the engine lives, then hands the
// event to the handler it replaced: the record's own copy, so neither a
// search by sender nor a freed engine can lose it. Nothing is touched after
// the hand-over, which may unload the kit or free the object.
struct THooks {
    template <class C, class E>
    static void Take(const TRecordPtr& R, std::type_identity_t<C>* O, E C::*Slot, E THookRecord::*Saved, E Hook)
    {
        (*R).*Saved = O->*Slot;
        O->*Slot = std::move(Hook);
        THookRecord* Rec = R.get();
        Rec->Restores.push_back([Rec, Slot, Saved] {
            if (auto* Obj = dynamic_cast<C*>(Rec->Target.Get())) Obj->*Slot = Rec->*Saved;
        });
    }

    static TNotifyEvent Click(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S) { Notify(W, R, S, phClick, 500, false, &THookRecord::SavedOnClick); };
    }
    static TNotifyEvent Change(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S) { Notify(W, R, S, phChange, 500, true, &THookRecord::SavedOnChange); };
    }
    static TNotifyEvent Enter(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S) { Notify(W, R, S, phEnter, 600, false, &THookRecord::SavedOnEnter); };
    }
    static void Notify(TEngineLink W, TRecordPtr R, TObject* S, TPhrase Phrase, std::int32_t Delay, bool StopFirst,
                       TNotifyEvent THookRecord::*Saved)
    {
        if (auto E = W.lock()) E->Schedule(S, Phrase, Delay, StopFirst);
        if (TNotifyEvent H = (*R).*Saved) H(S);
    }
    static TTrackBarChange TrackBarChange(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S, std::int32_t Position) {
            if (auto E = W.lock())
                if (E->Schedule(S, phTrackBar, 800, true)) E->PendingPosition = Position;
            if (TTrackBarChange H = R->SavedOnTrackBarChange) H(S, Position);
        };
    }
    static TzvlFocusChangeNotify FocusChange(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S, std::int32_t Row, std::int32_t Col) {
            if (auto E = W.lock())
                if (E->Schedule(S, phGridCell, 0, false)) {
                    E->PendingRow = Row;
                    E->PendingCol = Col;
                }
            if (TzvlFocusChangeNotify H = R->SavedOnFocusChange) H(S, Row, Col);
        };
    }
    static TMouseMoveEvent MouseMove(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S, TShiftState Shift, const TPoint& P) {
            const TPoint At = P;
            if (auto E = W.lock())
                if (E->Schedule(S, phMouseMove, 600, false)) {
                    E->PendingMousePos = At;
                    E->PendingShift = Shift;
                }
            if (TMouseMoveEvent H = R->SavedOnMouseMove) H(S, Shift, At);
        };
    }
    // Says nothing; the program's own handler still runs.
    static TMouseButtonEvent MouseDown(TRecordPtr R)
    {
        return [R](TObject* S, TMouseButton B, TShiftState Shift, const TPoint& P) {
            const TPoint At = P;
            if (TMouseButtonEvent H = R->SavedOnMouseDown) H(S, B, Shift, At);
        };
    }
    static TNotifyEvent FormDestroy(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S) {
            if (auto E = W.lock())
                E->FormDestroy(R, S);
            else if (TNotifyEvent H = R->SavedOnDestroy)
                H(S);
        };
    }
    static TKeyPressEvent KeyPress(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S, TzvlKeyCode& Key, TShiftState& Shift, bool& Consumed) {
            if (auto E = W.lock()) E->KeyPress(R, S, Key, Shift);
            if (TKeyPressEvent H = R->SavedOnKeyPress) H(S, Key, Shift, Consumed);
        };
    }
    static TzvlKeyCharEvent KeyChar(TEngineLink W, TRecordPtr R)
    {
        return [W, R](TObject* S, const std::string& Char, bool& Consumed) {
            const std::string Ch = Char;
            if (auto E = W.lock()) E->KeyChar(S, Ch);
            if (TzvlKeyCharEvent H = R->SavedOnKeyChar) H(S, Ch, Consumed);
        };
    }

    // The events every hooked widget but a label gives for entry, pointer
    // movement and buttons.
    static void TakeWidget(TLYR& E, const TRecordPtr& R, TzvlWidget* W, bool Enter)
    {
        TEngineLink L = E.weak_from_this();
        if (Enter) Take<TzvlWidget>(R, W, &TzvlWidget::OnEnter, &THookRecord::SavedOnEnter, THooks::Enter(L, R));
        Take<TzvlWidget>(R, W, &TzvlWidget::OnMouseMove, &THookRecord::SavedOnMouseMove, MouseMove(L, R));
        Take<TzvlWidget>(R, W, &TzvlWidget::OnMouseDown, &THookRecord::SavedOnMouseDown, MouseDown(R));
    }
    static void TakeKeys(TLYR& E, const TRecordPtr& R, TzvlWidget* W)
    {
        Take<TzvlWidget>(R, W, &TzvlWidget::OnKeyPress, &THookRecord::SavedOnKeyPress, KeyPress(E.weak_from_this(), R));
        R->KeysTaken = true;
    }
};

namespace {

bool Blank(const std::string& S)
{
    return Trim(S).empty();
}

} // namespace

TRecordPtr TLYR::NewRecord(TComponent* Target, const std::string& Kind)
{
    auto R = std::make_shared<THookRecord>();
    R->Target = Target;
    R->Kind = Kind;
    Hooks.push_back(R);
    FIndex.emplace(Target, R.get());
    return R;
}

THookRecord* TLYR::RecordOf(TObject* O) const
{
    if (!O) return nullptr;
    auto It = FIndex.find(O);
    // A freed object's address may have been given to a new one.
    if (It == FIndex.end() || It->second->Target.Get() != O) return nullptr;
    return It->second;
}

void TLYR::HookAll()
{
    std::shared_ptr<TLYR> Self = shared_from_this();
    zvlApplication()->ProcessMessages();
    if (LyrEngine() != Self) return;
    // Never hook an object twice: a hook would pass events to itself.
    if (!Hooks.empty()) RestoreHandlers();
    Clicked = false;
    TEngineLink L = weak_from_this();
    TzvlApplication* App = zvlApplication();
    TRecordPtr A = NewRecord(App, "Application");
    THooks::Take<TzvlApplication>(A, App, &TzvlApplication::OnKeyPress, &THookRecord::SavedOnKeyPress,
                                  THooks::KeyPress(L, A));
    A->KeysTaken = true;
    for (TComponent* C : std::vector<TComponent*>(App->ComponentList())) {
        auto* F = dynamic_cast<TzvlBaseForm*>(C);
        if (!F) continue;
        TRecordPtr R = NewRecord(F, "Form,");
        THooks::Take<TzvlWidget>(R, F, &TzvlWidget::OnKeyPress, &THookRecord::SavedOnKeyPress, THooks::KeyPress(L, R));
        R->KeysTaken = true;
        THooks::Take<TzvlBaseForm>(R, F, &TzvlBaseForm::OnDestroy, &THookRecord::SavedOnDestroy,
                                   THooks::FormDestroy(L, R));
        THooks::TakeWidget(*this, R, F, false);
        for (TComponent* Child : std::vector<TComponent*>(F->ComponentList())) HookOwned(Child, true);
    }
}

void TLYR::HookComponents(TComponent* Owner)
{
    for (TComponent* C : std::vector<TComponent*>(Owner->ComponentList())) HookOwned(C, false);
}

void TLYR::HookOwned(TComponent* C, bool FormOwned)
{
    TEngineLink L = weak_from_this();
    if (auto* P = FormOwned ? dynamic_cast<TzvlPopupMenu*>(C) : nullptr) {
        TRecordPtr R = NewRecord(P, "Menu,");
        THooks::Take<TzvlPopupWindow>(R, P, &TzvlPopupWindow::OnShow, &THookRecord::SavedOnClick, THooks::Click(L, R));
        for (TComponent* Item : P->ComponentList())
            if (auto* M = dynamic_cast<TzvlMenuItem*>(Item)) {
                TRecordPtr MR = NewRecord(M, "");
                THooks::Take<TzvlMenuItem>(MR, M, &TzvlMenuItem::OnClick, &THookRecord::SavedOnClick,
                                           THooks::Click(L, MR));
            }
        return;
    }
    auto* W = dynamic_cast<TzvlWidget*>(C);
    if (auto* Lb = dynamic_cast<TzvlLabel*>(C)) {
        TRecordPtr R = NewRecord(Lb, "Label,");
        THooks::Take<TzvlWidget>(R, Lb, &TzvlWidget::OnClick, &THookRecord::SavedOnClick, THooks::Click(L, R));
        THooks::TakeWidget(*this, R, W, false);
    } else if (auto* B = dynamic_cast<TzvlButton*>(C)) {
        TRecordPtr R = NewRecord(B, "Button,");
        THooks::Take<TzvlWidget>(R, B, &TzvlWidget::OnClick, &THookRecord::SavedOnClick, THooks::Click(L, R));
        THooks::TakeWidget(*this, R, W, true);
    } else if (auto* G = dynamic_cast<TzvlStringGrid*>(C)) {
        TRecordPtr R = NewRecord(G, "Grid,");
        THooks::Take<TzvlBaseGrid>(R, G, &TzvlBaseGrid::OnFocusChange, &THookRecord::SavedOnFocusChange,
                                   THooks::FocusChange(L, R));
        THooks::TakeKeys(*this, R, G);
        THooks::TakeWidget(*this, R, W, true);
    } else if (auto* T = dynamic_cast<TzvlTrackBar*>(C)) {
        TRecordPtr R = NewRecord(T, "Track bar,");
        THooks::Take<TzvlBaseTrackBar>(R, T, &TzvlBaseTrackBar::OnChange, &THookRecord::SavedOnTrackBarChange,
                                       THooks::TrackBarChange(L, R));
        THooks::TakeWidget(*this, R, W, true);
    } else if (auto* Rb = dynamic_cast<TzvlRadioButton*>(C)) {
        TRecordPtr R = NewRecord(Rb, "Radio Button,");
        THooks::Take<TzvlRadioButton>(R, Rb, &TzvlRadioButton::OnChange, &THookRecord::SavedOnChange,
                                      THooks::Change(L, R));
        THooks::TakeWidget(*this, R, W, true);
    } else if (auto* Cb = dynamic_cast<TzvlCheckBox*>(C)) {
        TRecordPtr R = NewRecord(Cb, "Check Box,");
        THooks::Take<TzvlBaseCheckBox>(R, Cb, &TzvlBaseCheckBox::OnChange, &THookRecord::SavedOnChange,
                                       THooks::Change(L, R));
        THooks::TakeWidget(*this, R, W, true);
    } else if (auto* Lx = dynamic_cast<TzvlListBox*>(C)) {
        TRecordPtr R = NewRecord(Lx, "List Box,");
        THooks::Take<TzvlBaseListBox>(R, Lx, &TzvlBaseListBox::OnChange, &THookRecord::SavedOnChange,
                                      THooks::Change(L, R));
        THooks::TakeWidget(*this, R, W, true);
    } else if (auto* Co = dynamic_cast<TzvlComboBox*>(C)) {
        TRecordPtr R = NewRecord(Co, "Combo Box,");
        THooks::Take<TzvlBaseComboBox>(R, Co, &TzvlBaseComboBox::OnChange, &THookRecord::SavedOnChange,
                                       THooks::Change(L, R));
        THooks::TakeWidget(*this, R, W, true);
    } else if (dynamic_cast<TzvlMemo*>(C) || dynamic_cast<TzvlEdit*>(C)) {
        TRecordPtr R = NewRecord(C, dynamic_cast<TzvlMemo*>(C) ? "Memo," : "Edit,");
        THooks::Take<TzvlWidget>(R, W, &TzvlWidget::OnKeyChar, &THookRecord::SavedOnKeyChar, THooks::KeyChar(L, R));
        THooks::TakeKeys(*this, R, W);
        THooks::TakeWidget(*this, R, W, true);
    } else {
        HookComponents(C);
    }
}

void TLYR::RestoreHandlers()
{
    if (WatcherTimer) WatcherTimer->SetEnabled(false);
    if (PhraseTimer) PhraseTimer->SetEnabled(false);
    StopSpeech();
    // Moved out first: giving a handler back must not meet a half-cleared list.
    std::vector<TRecordPtr> Records;
    Records.swap(Hooks);
    FIndex.clear();
    for (const TRecordPtr& R : Records)
        for (const auto& Restore : R->Restores) Restore();
}

std::string TLYR::SpokenName(TObject* O)
{
    if (auto* L = dynamic_cast<TzvlLabel*>(O)) return L->Text();
    if (auto* B = dynamic_cast<TzvlButton*>(O)) {
        if (!Blank(B->Text())) return B->Text();
        if (!Blank(B->Name())) return B->Name();
        if (!Blank(B->GetHint())) return B->GetHint();
        return B->ImageName();
    }
    if (auto* F = dynamic_cast<TzvlBaseForm*>(O)) {
        if (!Blank(F->WindowTitle())) return F->WindowTitle();
        if (!Blank(F->Name())) return F->Name();
        return F->GetHint();
    }
    if (auto* R = dynamic_cast<TzvlRadioButton*>(O)) return R->Text();
    if (auto* C = dynamic_cast<TzvlBaseCheckBox*>(O)) return C->Text();
    if (auto* L = dynamic_cast<TzvlTextListBox*>(O)) return L->Text();
    if (auto* M = dynamic_cast<TzvlMenuItem*>(O)) return M->Text();
    if (auto* W = dynamic_cast<TzvlWidget*>(O)) return W->Name();
    return {};
}

void TLYR::DisablePhrase()
{
    if (PhraseTimer) PhraseTimer->SetEnabled(false);
}

bool TLYR::Schedule(TObject* Sender, TPhrase Phrase, std::int32_t Delay, bool StopFirst)
{
    DisablePhrase();
    if (Paused || !PhraseTimer) return false;
    if (StopFirst) StopSpeech();
    Pending = Phrase;
    // A focus change keeps the delay of the last phrase scheduled.
    if (Delay > 0) PhraseTimer->SetInterval(Delay);
    PendingSender = dynamic_cast<TComponent*>(Sender);
    PhraseTimer->SetEnabled(true);
    return true;
}

void TLYR::RunPhrase()
{
    switch (Pending) {
    case phClick: ClickPhrase(); break;
    case phChange: ChangePhrase(); break;
    case phTrackBar: TrackBarPhrase(); break;
    case phGridCell: GridCellPhrase(); break;
    case phMouseMove: MouseMovePhrase(); break;
    case phEnter: EnterPhrase(); break;
    case phKey: KeyPhrase(); break;
    case phNone: DisablePhrase(); break;
    }
}

void TLYR::ClickPhrase()
{
    DisablePhrase();
    if (Paused) return;
    TObject* S = PendingSender.Get();
    THookRecord* R = RecordOf(S);
    if (!R) return;
    StopSpeech();
    Clicked = true;
    Speak(R->Kind + " " + SpokenName(S) + " executed");
}

void TLYR::ChangePhrase()
{
    DisablePhrase();
    if (Paused) return;
    StopSpeech();
    TObject* S = PendingSender.Get();
    if (!RecordOf(S)) return;
    std::string Text;
    if (auto* Co = dynamic_cast<TzvlComboBox*>(S))
        Text = Co->Text() + " selected";
    else if (auto* L = dynamic_cast<TzvlListBox*>(S))
        Text = L->Text() + " selected";
    else if (auto* C = dynamic_cast<TzvlCheckBox*>(S))
        Text = "Change  " + C->Text() + (C->Checked() ? ", in true" : ", in false");
    else if (auto* Rb = dynamic_cast<TzvlRadioButton*>(S))
        Text = "Change  " + Rb->Text() + (Rb->Checked() ? ", in true" : ", in false");
    Speak(Text);
}

void TLYR::TrackBarPhrase()
{
    // Paused: the timer stays on and asks again after the same delay.
    if (Paused) return;
    DisablePhrase();
    StopSpeech();
    TObject* S = PendingSender.Get();
    auto* T = dynamic_cast<TzvlTrackBar*>(S);
    if (!RecordOf(S) || !T) return;
    Speak(T->Name() + " position is, " + std::to_string(T->Position()));
}

void TLYR::GridCellPhrase()
{
    DisablePhrase();
    if (Paused) return;
    TObject* S = PendingSender.Get();
    auto* G = dynamic_cast<TzvlStringGrid*>(S);
    if (!RecordOf(S) || !G) return;
    StopSpeech();
    const std::int32_t Col = G->FocusCol(), Row = G->FocusRow();
    Speak(G->ColumnTitle(Col) + ", row " + std::to_string(Row + 1) + ". " + G->Cells(Col, Row));
}

void TLYR::MouseMovePhrase()
{
    TObject* S = PendingSender.Get();
    const std::string Name = SpokenName(S);
    if (Clicked || Name == LastMouseName) return;
    DisablePhrase();
    if (Paused) return;
    THookRecord* R = RecordOf(S);
    if (!R) return;
    // Speech under way goes on while the pointer crosses buttons.
    if (!dynamic_cast<TzvlButton*>(S)) StopSpeech();
    if (dynamic_cast<TzvlBaseForm*>(S)) {
        LastMouseName = " ";
        return;
    }
    LastMouseName = Name;
    std::string State;
    if (auto* C = dynamic_cast<TzvlBaseCheckBox*>(S))
        State = C->Checked() ? " , true, " : " , false, ";
    else if (auto* Rb = dynamic_cast<TzvlRadioButton*>(S))
        State = Rb->Checked() ? " , true, " : " , false, ";
    else if (auto* T = dynamic_cast<TzvlTrackBar*>(S))
        State = " , " + std::to_string(T->Position()) + " , ";
    Speak(R->Kind + " " + Name + State + " ,focused");
}

void TLYR::EnterPhrase()
{
    if (Paused) return;
    if (Clicked) {
        // The entry that follows a click is told one delay later.
        Clicked = false;
        return;
    }
    DisablePhrase();
    TObject* S = PendingSender.Get();
    if (THookRecord* R = RecordOf(S)) Speak(R->Kind + " " + SpokenName(S) + " selected");
}

void TLYR::FormDestroy(TRecordPtr R, TObject* Sender)
{
    std::shared_ptr<TLYR> Self = shared_from_this();
    LyrLoaded() = false;
    if (WatcherTimer) WatcherTimer->SetEnabled(false);
    TNotifyEvent H = R->SavedOnDestroy;
    RestoreHandlers();
    if (H) H(Sender);
    // The form's own handler may have unloaded the kit.
    if (LyrEngine() != Self) return;
    LyrLoaded() = true;
    if (WatcherTimer) WatcherTimer->SetEnabled(true);
}

} // namespace lyr
