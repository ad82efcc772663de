/*
 * Gives windows their widget behaviour: a parent tree that is shown and hidden together, keyboard
 * focus, hints, and the translation of window messages into virtual Process methods and user
 * events. Dispatch sends each message to a Msg method, which may offer it to the design hook
 * first, then calls the Process method and afterwards the matching event. Focus is a chain of
 * focused-child links from the focus root down, and keys go to its deepest widget. User code can
 * free widgets during these calls, so the handlers hold weak references and test them before going
 * on.
 */
#include "zvl_widget.h"

#include "zvl_base_canvas.h"
#include "zvl_props.h"
#include "zvl_timers.h"

#include <cstdlib>

namespace {

constexpr std::int32_t DoubleClickTime = 320;
constexpr std::int32_t DoubleClickDistance = 5;

// Process-wide input state. Weak links: a widget that dies is forgotten at
// once, so no later key press or click reaches freed memory. Never destroyed:
// widgets freed during exit still unlink from it.
struct TWidgetState {
    TComponentRef<TzvlWidget> FocusRoot;
    TComponentRef<TzvlWidget> LastClick;
    TComponentRef<TzvlWidget> MouseDown;
    TPoint LastClickPoint;
    std::int32_t LastClickTime = 0;
};

TWidgetState& State()
{
    static auto* S = new TWidgetState;
    return *S;
}

TzvlWindowBase* KeyTargetHook() { return DeepestActiveWidget(); }

// Setting the same hook again is harmless, so both the constructor and InitWidgetUnit can call
// this.
void InstallHooks()
{
    zvl::InputHooks().KeyTarget = KeyTargetHook;
}

TMouseButton ButtonOf(std::uint16_t XButton)
{
    // Any number other than 2 or 3 maps to left, so callers test IsButton first.
    return XButton == 3 ? mbRight : XButton == 2 ? mbMiddle : mbLeft;
}

bool IsButton(std::uint16_t XButton) { return XButton >= 1 && XButton <= 3; }

} // namespace

namespace zvl {

TzvlWidget* KeyboardFocusRoot() { return State().FocusRoot.Get(); }
void SetKeyboardFocusRoot(TzvlWidget* AWidget) { State().FocusRoot = AWidget; }
TzvlWidget* MouseDownWidget() { return State().MouseDown.Get(); }
TzvlWidget* LastClickWidget() { return State().LastClick.Get(); }

void InitWidgetUnit()
{
    TWidgetState& S = State();
    S.FocusRoot = nullptr;
    S.LastClick = nullptr;
    S.MouseDown = nullptr;
    S.LastClickPoint = TPoint{};
    S.LastClickTime = 0;
    InstallHooks();
}

} // namespace zvl

TzvlWidget* DeepestActiveWidget()
{
    // Follows the links whether or not the widgets on the way are enabled or visible. Null only
    // when there is no focus root.
    TzvlWidget* W = zvl::KeyboardFocusRoot();
    while (W && W->FocusedChild()) W = W->FocusedChild();
    return W;
}

TzvlWidget::TzvlWidget(TComponent* AOwner, TzvlWindowKind AKind) : TzvlWindow(AOwner, AKind)
{
    InstallHooks();
    // Loading lasts until the end of AfterConstruction, so it also covers the constructors of
    // derived classes.
    SetLoading(true);
    auto* OwnerWidget = dynamic_cast<TzvlWidget*>(AOwner);
    // A modal or popup window may have a widget as its owner, but it gets no parent, tab order or
    // inherited hint setting from it.
    if (OwnerWidget && AKind != wkModal && AKind != wkPopup) {
        Base::SetParent(OwnerWidget);
        // The owner already counts this widget: the first child gets 1.
        FTabOrder = OwnerWidget->ComponentCount();
        SetWindowKind(wkChild);
        FShowHint = OwnerWidget->ShowHint();
    }
}

TzvlWidget::~TzvlWidget() = default;

const zvl::TClassInfo& TzvlWidget::StaticClassInfo()
{
    static const zvl::TClassInfo Info("TzvlWidget", &zvl::ComponentClassInfo(), nullptr, {});
    return Info;
}

void TzvlWidget::AfterConstruction()
{
    Base::AfterConstruction();
    // A widget added to a shown form appears at once.
    if (TzvlWidget* P = GetParent(); P && P->HasNativeWindow()) ShowTree();
    SetLoading(false);
}

void TzvlWidget::BeforeDestruction()
{
    // Before the component bookkeeping clears the parent links the walk needs.
    if (FShown || HasNativeWindow()) HideTree();
    Base::BeforeDestruction();
}

TzvlWidget* TzvlWidget::GetParent() const { return dynamic_cast<TzvlWidget*>(GetParentWindow()); }

void TzvlWidget::SetParent(TzvlWidget* AParent) { Base::SetParent(AParent); }

void TzvlWidget::SetAcceptDrops(bool Value)
{
    if (FAcceptDrops == Value) return;
    FAcceptDrops = Value;
    SetNativeAcceptDrops(Value);
}

void TzvlWidget::SetBackgroundColor(TzvlColor Value) { ChangeAndRedraw(FBackgroundColor, Value); }

void TzvlWidget::SetTextColor(TzvlColor Value) { ChangeAndRedraw(FTextColor, Value); }

void TzvlWidget::SetEnabled(bool Value)
{
    if (FEnabled == Value) return;
    FEnabled = Value;
    // A copy of the list, since a child's redraw can run paint handlers that change the original.
    // The value is forced on the children: disabling and enabling a parent also enables a child
    // that had been disabled by itself.
    for (TComponent* C : std::vector<TComponent*>(ComponentList()))
        if (auto* W = dynamic_cast<TzvlWidget*>(C)) W->SetEnabled(Value);
    Redraw();
}

void TzvlWidget::SetVisible(bool Value)
{
    if (FVisible == Value) return;
    FVisible = Value;
    // Outside a shown tree only the flag changes; ShowTree reads it when the tree is shown.
    if (!FShown) return;
    if (Value) {
        ShowTree();
    } else {
        HideTree();
        // Still part of the shown tree: becoming visible shows it again.
        FShown = true;
    }
}

void TzvlWidget::SetShowHint(bool Value)
{
    FShowHint = Value;
    // The two hint settings exclude each other: switching one on switches the other off, while
    // switching one off leaves the other as it is.
    if (Value) FParentShowHint = false;
}

void TzvlWidget::SetParentShowHint(bool Value)
{
    FParentShowHint = Value;
    if (Value) FShowHint = false;
}

void TzvlWidget::SetAlign(TAlign Value)
{
    if (FAlign == Value) return;
    FAlign = Value;
    if (TzvlWidget* P = GetParent()) P->Relayout();
}

// Ownership and parentage can differ: a popup owned by this widget is among its components but is
// not its child. The result is a snapshot, which callers can walk while the component list
// changes.
std::vector<TzvlWidget*> TzvlWidget::ChildWidgets() const
{
    std::vector<TzvlWidget*> L;
    for (TComponent* C : ComponentList())
        if (auto* W = dynamic_cast<TzvlWidget*>(C); W && W->GetParentWindow() == this) L.push_back(W);
    return L;
}

void TzvlWidget::BroadcastShortcut(TzvlWidget* AOrigin, TzvlKeyCode AKey, TShiftState AShift, bool& Consumed,
                                   bool ASkipMenuBars)
{
    // By index: a shortcut's handler may add or free components.
    for (int I = 0; I < ComponentCount() && !Consumed; ++I) {
        auto* W = dynamic_cast<TzvlWidget*>(Components(I));
        // AOrigin is left out together with its subtree. The menu bar exclusion holds for direct
        // components only, because the recursion passes false.
        if (!W || W == this || W == AOrigin || (ASkipMenuBars && W->IsMenuBar())) continue;
        W->BroadcastShortcut(AOrigin, AKey, AShift, Consumed, false);
    }
}

void TzvlWidget::ProcessKeyChar(std::string& AChar, TShiftState&, bool& Consumed)
{
    if (FFocusable && OnKeyChar) OnKeyChar(this, AChar, Consumed);
}

void TzvlWidget::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // The handler gets the key and the shift state by reference, so a change it makes is what the
    // tests below and the later receivers see.
    if (FFocusable && OnKeyPress) OnKeyPress(this, AKey, AShift, Consumed);
    if (Consumed) return;
    TzvlApplication* A = zvlApplication();
    if (AKey == A->HelpShortcut && AShift.Empty() && !A->HelpFile.empty()) {
        Consumed = true;
        RequestHelp();
        return;
    }
    if (AKey == kcTab) {
        Consumed = AShift.Contains(ssShift) ? TabBackward() : TabForward();
    } else if (AKey == kcMenu) {
        // A lone ssExtra1 is the mark by which ProcessRightMouseDown goes straight on to
        // ProcessRightMouseUp; an ordinary right press waits for its release.
        Consumed = true;
        // A context menu at the centre, as if right-clicked there.
        ProcessRightMouseDown(Width() / 2, Height() / 2, TShiftState{ssExtra1});
    }
}

bool TzvlWidget::TabForward()
{
    TzvlWidget* Next = FindFocusCandidate(FocusedChild(), foNext);
    // Past the last child this clears the focused child. The false result then lets MsgKeyPress
    // offer Tab to the parent, which steps from this widget to its next sibling.
    SetFocusedChild(Next);
    if (Next) return true;
    if (GetParent()) return false;
    // The focus wraps around inside a top-level window.
    SetFocusedChild(FindFocusCandidate(nullptr, foFirst));
    return true;
}

bool TzvlWidget::TabBackward()
{
    TzvlWidget* Prev = FindFocusCandidate(FocusedChild(), foPrevious);
    SetFocusedChild(Prev);
    if (!Prev) {
        if (GetParent()) return false;
        Prev = FindFocusCandidate(nullptr, foLast);
        SetFocusedChild(Prev);
    }
    // Down to the deepest last control.
    for (TComponentRef<TzvlWidget> W(Prev); W;) {
        // Moving backwards into a container must land on its last control, whereas GainFocus by
        // itself would choose the first. The weak reference ends the walk when a focus handler
        // frees the widget.
        TzvlWidget* Last = W->FindFocusCandidate(nullptr, foLast);
        if (!Last) break;
        W->SetFocusedChild(Last);
        W = Last;
    }
    return true;
}

void TzvlWidget::ProcessKeyRelease(TzvlKeyCode&, TShiftState&, bool&) {}

// Ranks the eligible components by tab order, with ties settled by position in the component list.
// For orders 1, 2, 2, 3, going forward from the first 2 reaches the second 2, and going back from
// 3 also reaches the second 2, because >= prefers the later of equals. With a null AStart, foNext
// acts as foFirst and foPrevious as foLast.
TzvlWidget* TzvlWidget::FindFocusCandidate(TzvlWidget* AStart, TzvlFocusOrder AOrder) const
{
    const auto& L = ComponentList();
    int StartIndex = -1;
    for (int I = 0; I < static_cast<int>(L.size()); ++I)
        if (L[static_cast<std::size_t>(I)] == AStart) StartIndex = I;
    TzvlWidget* Best = nullptr;
    for (int I = 0; I < static_cast<int>(L.size()); ++I) {
        auto* W = dynamic_cast<TzvlWidget*>(L[static_cast<std::size_t>(I)]);
        if (!W || W == AStart || !W->Enabled() || !W->Visible() || !W->Focusable()) continue;
        const std::int32_t T = W->TabOrder();
        switch (AOrder) {
        case foFirst:
            if (!Best || T < Best->TabOrder()) Best = W;
            break;
        case foLast:
            if (!Best || T >= Best->TabOrder()) Best = W;
            break;
        case foNext:
            if (AStart && !(T > AStart->TabOrder() || (T == AStart->TabOrder() && I > StartIndex))) break;
            if (!Best || T < Best->TabOrder()) Best = W;
            break;
        case foPrevious:
            if (AStart && !(T < AStart->TabOrder() || (T == AStart->TabOrder() && I < StartIndex))) break;
            if (!Best || T >= Best->TabOrder()) Best = W;
            break;
        }
    }
    return Best;
}

void TzvlWidget::SetFocusedChild(TzvlWidget* AWidget)
{
    // While a design hook is set the focused child does not change, so Tab and clicks leave it
    // alone.
    if (FFocusedChild.Get() == AWidget || FDesignHook) return;
    if (TzvlWidget* Old = FFocusedChild.Get()) {
        try {
            Old->LoseFocus();
        } catch (...) {
            // An exception while the old child loses focus does not stop the move to the new one.
            FFocusedChild = nullptr;
        }
    }
    // Linked before GainFocus runs: that method compares itself with the parent's focused child
    // and would otherwise carry out the switch again.
    FFocusedChild = AWidget;
    if (AWidget) AWidget->GainFocus();
}

void TzvlWidget::GainFocus()
{
    TComponentRef<TzvlWidget> Self(this);
    if (!FFocused && FFocusable) {
        // Set before the descent into the children. A child's GainFocus calls back up to this
        // widget, and the flag keeps that second call from descending again.
        FFocused = true;
        Redraw();
        if (TzvlWidget* C = FocusedChild()) C->GainFocus();
        else SetFocusedChild(FindFocusCandidate(nullptr, foFirst));
        if (!Self) return;
    }
    if (TComponentRef<TzvlWidget> P(GetParent()); P) {
        // Made the parent's focused child directly: going through
        // SetFocusedChild would run this GainFocus a second time.
        if (P->FFocusedChild.Get() != this && !P->FDesignHook) {
            TComponentRef<TzvlWidget> Old(P->FocusedChild());
            P->FFocusedChild = this;
            if (Old) {
                try {
                    Old->LoseFocus();
                } catch (...) {
                }
            }
        }
        // Climbs to the top, so that the ancestors count as focused too.
        if (P) P->GainFocus();
        if (!Self) return;
    }
    if (OnEnter) OnEnter(this);
}

void TzvlWidget::LoseFocus()
{
    TComponentRef<TzvlWidget> Self(this);
    FFocused = false;
    Redraw();
    // The focused-child link is kept, only the focus flags go; when this widget gains focus again,
    // GainFocus returns to the same child.
    if (TzvlWidget* C = FocusedChild()) C->LoseFocus();
    if (Self && OnExit) OnExit(this);
}

void TzvlWidget::ProcessLeftMouseDown(std::int32_t, std::int32_t, TShiftState)
{
    if (FShowHint) zvlApplication()->HideHint();
    // Focus handlers run user code: both links are weak.
    for (TComponentRef<TzvlWidget> W(this); W;) {
        TComponentRef<TzvlWidget> P(W->GetParent());
        if (P && W->Visible() && W->Enabled() && W->Focusable()) P->SetFocusedChild(W.Get());
        W = P;
    }
}

void TzvlWidget::ProcessRightMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    if (FShowHint) zvlApplication()->HideHint();
    if (AShift == TShiftState{ssExtra1}) ProcessRightMouseUp(X, Y, TShiftState{});
}

void TzvlWidget::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState)
{
    const bool Inside = X >= 0 && Y >= 0 && X <= Width() && Y <= Height();
    // A click needs the press and the release on the same widget and no double click in between.
    // MouseDown is read here, so MsgMouseUp may clear it only after this call.
    if (!Inside || !FClickPending || zvl::MouseDownWidget() != this || !OnClick) return;
    // A copy: the handler may free this widget, and its own event with it.
    const TNotifyEvent Handler = OnClick;
    Handler(this);
}

void TzvlWidget::ProcessRightMouseUp(std::int32_t, std::int32_t, TShiftState) {}

void TzvlWidget::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t, TShiftState)
{
    if (HintApplies()) PostHint(2, X + 10, Y + 2);
}

void TzvlWidget::ProcessDoubleClick(std::int32_t, std::int32_t, TMouseButton, TShiftState) {}

void TzvlWidget::ProcessMouseEnter() { PostHint(FEnabled && HintApplies() ? 1 : 0, 0, 0); }

void TzvlWidget::ProcessMouseExit()
{
    // Also for a hint offered through the parent: a pending hint must not
    // appear after the pointer has left.
    if (FShowHint || HintApplies()) zvlApplication()->HideHint();
}

void TzvlWidget::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    if (OnMouseScroll) OnMouseScroll(this, AShift, Delta, TPoint{X, Y});
}

void TzvlWidget::ProcessMouseHorizScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    if (OnMouseHorizScroll) OnMouseHorizScroll(this, AShift, Delta, TPoint{X, Y});
}

bool TzvlWidget::HintApplies() const
{
    // The application's switch and an empty hint text overrule the settings tested below, the
    // design hook included.
    if (!zvlApplication()->ShowHint || FHint.empty()) return false;
    // A designer shows its own hint on the widgets it edits without changing
    // their hint settings, which are the user's values.
    if (FShowHint || FDesignHook) return true;
    const TzvlWidget* P = GetParent();
    return P && FParentShowHint && P->ShowHint();
}

void TzvlWidget::PostHint(std::int32_t AMode, std::int32_t X, std::int32_t Y)
{
    TzvlMsgParams P;
    P.Hint.Mode = AMode;
    P.Hint.X = X;
    P.Hint.Y = Y;
    QueueMessage(this, zvlApplication(), ZVL_MSG_HINT, P);
}

std::string TzvlWidget::PrepareHint()
{
    std::string S = GetHint();
    // The handler edits a copy, so the stored hint keeps its text.
    if (THintEvent E = GetOnShowHint()) E(this, S);
    return S;
}

void TzvlWidget::ShowTree()
{
    // FShown says that the tree is on show, FVisible whether this widget wants to be seen in it.
    // An invisible widget still gets its native window here, left unmapped.
    FShown = true;
    if (!HasNativeWindow()) EnsureNativeWindow();
    // Children are made and mapped while this window is still unmapped: then
    // mapping it shows the whole tree at once, instead of the server working
    // out every sibling's visible part again at each child's map.
    const bool ChildrenFirst = FVisible && !IsMapped();
    if (!ChildrenFirst) SetNativeVisible(FVisible);
    for (TzvlWidget* C : ChildWidgets()) C->ShowTree();
    if (ChildrenFirst) SetNativeVisible(FVisible);
}

// ShowTree for this widget alone, leaving the children untouched.
void TzvlWidget::ShowSelf()
{
    FShown = true;
    if (!HasNativeWindow()) EnsureNativeWindow();
    SetNativeVisible(FVisible);
}

void TzvlWidget::HideTree()
{
    // One destroy for the tree: the server takes the children's windows with this one's.
    TTreeRelease Release(*this);
    for (TzvlWidget* C : ChildWidgets()) C->HideTree();
    FShown = false;
    if (HasNativeWindow()) FreeNativeWindow();
}

void TzvlWidget::Redraw()
{
    if (!HasNativeWindow()) return;
    // Sent, not queued: Dispatch and MsgPaint have finished before the flush below. Without a
    // native window the call does nothing.
    SendMessage(this, this, ZVL_MSG_PAINT);
    // A repaint asked for during long work shows at once; repaints of
    // exposures go out with the main loop's next turn.
    if (TzvlApplication* A = zvlApplication()) A->Flush();
}

void TzvlWidget::RequestHelp()
{
    TzvlApplication* A = zvlApplication();
    // A help type without a topic counts as none, and the request climbs to the parent. A widget
    // without a parent falls back to the application's help.
    if (HelpType() == htContext && HelpContext() != 0) A->ShowContextHelp(HelpContext());
    else if (HelpType() == htKeyword && !HelpKeyword().empty()) A->ShowKeywordHelp(HelpKeyword());
    else if (TzvlWidget* P = GetParent()) P->RequestHelp();
    else A->ShowApplicationHelp();
}

void TzvlWidget::SetDesignHook(TObject* AHook)
{
    FDesignHook = AHook;
    for (TzvlWidget* C : ChildWidgets()) C->SetDesignHook(AHook);
}

bool TzvlWidget::HookConsumed(TzvlMessage& Msg)
{
    if (!FDesignHook) return false;
    // Cleared first, so that only the hook's own answer counts.
    Msg.Consumed = false;
    FDesignHook->Dispatch(Msg);
    return Msg.Consumed;
}

void TzvlWidget::Dispatch(TzvlMessage& Msg)
{
    switch (Msg.Code) {
    case ZVL_MSG_PAINT: MsgPaint(Msg); break;
    case ZVL_MSG_KEYPRESS: MsgKeyPress(Msg); break;
    case ZVL_MSG_KEYRELEASE: MsgKeyRelease(Msg); break;
    case ZVL_MSG_KEYCHAR: MsgKeyChar(Msg); break;
    case ZVL_MSG_MOUSEDOWN: MsgMouseDown(Msg); break;
    case ZVL_MSG_MOUSEUP: MsgMouseUp(Msg); break;
    case ZVL_MSG_MOUSEMOVE: MsgMouseMove(Msg); break;
    case ZVL_MSG_MOUSEENTER: MsgMouseEnter(Msg); break;
    case ZVL_MSG_MOUSEEXIT: MsgMouseExit(Msg); break;
    case ZVL_MSG_SCROLL: MsgScroll(Msg); break;
    case ZVL_MSG_HSCROLL: MsgHScroll(Msg); break;
    case ZVL_MSG_RESIZE: MsgResize(Msg); break;
    case ZVL_MSG_MOVE: MsgMove(Msg); break;
    // These codes stop here and do not reach the base class. Double clicks are worked out from
    // release times in MsgMouseUp instead.
    case ZVL_MSG_DOUBLECLICK:
    case ZVL_MSG_DRAGENTER:
    case ZVL_MSG_DRAGLEAVE: break;
    default: Base::Dispatch(Msg);
    }
}

void TzvlWidget::MsgPaint(TzvlMessage&)
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    TComponentRef<TzvlWidget> Self(this);
    // Ends the pass also when Paint throws, so the next one still reaches
    // the window; a widget freed meanwhile took its canvas with it.
    struct TPass {
        TzvlCanvasBase* Canvas;
        const TComponentRef<TzvlWidget>& Owner;
        ~TPass()
        {
            if (!Owner) return;
            try {
                Canvas->EndPaint();
            } catch (...) {
            }
        }
    };
    C->BeginPaint();
    // Created only after BeginPaint has returned, so a pass that failed to begin is not ended.
    TPass Pass{C, Self};
    Paint();
    if (Self && OnPaint) OnPaint(this);
}

// Offers a key in widening circles until someone consumes it: this widget, shortcuts among its
// components except menu bars, each ancestor in turn, the whole top widget with menu bars, that
// form's OnKeyPress, the main form's shortcuts, and last the application's OnKeyPress. Key and
// Shift are locals passed by reference, so a change made by one receiver is seen by the next.
void TzvlWidget::MsgKeyPress(TzvlMessage& Msg)
{
    if (HookConsumed(Msg)) return;
    TzvlKeyCode Key = Msg.Params.Keyboard.KeyCode;
    TShiftState Shift = Msg.Params.Keyboard.ShiftState;
    bool Consumed = false;
    // Any handler below may free widgets: every step checks its widget lives.
    TComponentRef<TzvlWidget> Origin(this);
    ProcessKeyPress(Key, Shift, Consumed);
    if (Consumed || !Origin) return;
    BroadcastShortcut(this, Key, Shift, Consumed, true);
    TComponentRef<TzvlWidget> Top(this);
    for (TzvlWidget* P = Origin ? GetParent() : nullptr; P && !Consumed;) {
        // Remembers the last ancestor asked. When the loop runs to its end unconsumed, Top is the
        // top-level widget that the following steps need.
        Top = P;
        P->ProcessKeyPress(Key, Shift, Consumed);
        P = Top ? Top->GetParent() : nullptr;
    }
    if (Consumed || !Top) return;
    // Passing the origin skips its subtree, whose components were already asked above.
    Top->BroadcastShortcut(Origin.Get(), Key, Shift, Consumed, false);
    if (Consumed || !Top) return;
    if (Top->IsForm() && Top->OnKeyPress) Top->OnKeyPress(Origin.Get(), Key, Shift, Consumed);
    if (Consumed || !Top) return;
    TzvlApplication* A = zvlApplication();
    // Shortcuts of the main form's menus also work from other non-modal forms.
    auto* Main = dynamic_cast<TzvlWidget*>(A->MainForm());
    if (Main && Top->IsForm() && Top->WindowKind() != wkModal && Top.Get() != Main)
        Main->BroadcastShortcut(Origin.Get(), Key, Shift, Consumed, false);
    if (!Consumed && A->OnKeyPress) A->OnKeyPress(Origin.Get(), Key, Shift, Consumed);
}

void TzvlWidget::MsgKeyRelease(TzvlMessage& Msg)
{
    if (HookConsumed(Msg)) return;
    TzvlKeyCode Key = Msg.Params.Keyboard.KeyCode;
    TShiftState Shift = Msg.Params.Keyboard.ShiftState;
    bool Consumed = false;
    // Releases only climb from this widget to the top; there is no shortcut search and no
    // application handler.
    for (TComponentRef<TzvlWidget> W(this); W && !Consumed;) {
        W->ProcessKeyRelease(Key, Shift, Consumed);
        // The handler may have freed W, so the reference is tested again before its parent is
        // asked.
        W = W ? W->GetParent() : nullptr;
    }
}

void TzvlWidget::MsgKeyChar(TzvlMessage& Msg)
{
    // One string serves the whole climb: a handler that replaces the character changes it for the
    // ancestors as well.
    std::string Char = Msg.Params.Keyboard.KeyChar.Text();
    TShiftState Shift = Msg.Params.Keyboard.ShiftState;
    bool Consumed = false;
    for (TComponentRef<TzvlWidget> W(this); W && !Consumed;) {
        W->ProcessKeyChar(Char, Shift, Consumed);
        W = W ? W->GetParent() : nullptr;
    }
}

void TzvlWidget::MsgMouseDown(TzvlMessage& Msg)
{
    // The hook is asked before the enabled test, so a designer also receives presses on disabled
    // widgets.
    if (HookConsumed(Msg) || !FEnabled) return;
    const TzvlMsgMouse& M = Msg.Params.Mouse;
    TComponentRef<TzvlWidget> Self(this);
    if (M.Buttons == 1) {
        // Recorded before any handler runs, because the release and the drag test compare against
        // it.
        State().MouseDown = this;
        FMouseDownPoint.Init(M.X, M.Y);
        ProcessLeftMouseDown(M.X, M.Y, M.ShiftState);
    } else if (M.Buttons == 3) {
        ProcessRightMouseDown(M.X, M.Y, M.ShiftState);
    }
    // Buttons 8 and above have no TMouseButton: no event for them.
    if (Self && OnMouseDown && IsButton(M.Buttons)) OnMouseDown(this, ButtonOf(M.Buttons), M.ShiftState, TPoint{M.X, M.Y});
}

void TzvlWidget::MsgMouseUp(TzvlMessage& Msg)
{
    // Comes before the early returns, so that a release taken by the hook or arriving at a
    // disabled widget still ends the drag.
    SetDragStarted(false);
    if (HookConsumed(Msg) || !FEnabled) return;
    const TzvlMsgMouse& M = Msg.Params.Mouse;
    const TPoint Pt{M.X, M.Y};
    TComponentRef<TzvlWidget> Self(this);
    if (M.Buttons == 1) {
        TWidgetState& S = State();
        FClickPending = true;
        const std::int32_t Now = MillisecondTick();
        // Tick differences, which survive the 32-bit wrap.
        const auto Elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(Now) -
                                                       static_cast<std::uint32_t>(S.LastClickTime));
        // Both limits are inclusive: a second release 320 milliseconds later and 5 pixels away on
        // each axis is a double click, one at 321 milliseconds is not.
        const bool Double = S.LastClick == this && !FIgnoreDoubleClick && Elapsed >= 0 &&
                            Elapsed <= DoubleClickTime && std::abs(M.X - S.LastClickPoint.X) <= DoubleClickDistance &&
                            std::abs(M.Y - S.LastClickPoint.Y) <= DoubleClickDistance;
        S.LastClick = this;
        S.LastClickPoint = Pt;
        // The record is renewed after a double click too, so a quick third release pairs with the
        // second.
        S.LastClickTime = Now;
        if (Double) {
            // Keeps ProcessLeftMouseUp below from raising OnClick for the second release.
            FClickPending = false;
            ProcessDoubleClick(M.X, M.Y, mbLeft, M.ShiftState);
            if (Self && OnDoubleClick) OnDoubleClick(this, mbLeft, M.ShiftState, Pt);
        }
        if (Self) ProcessLeftMouseUp(M.X, M.Y, M.ShiftState);
        // S refers to the state that is never destroyed, so this line is valid even when a handler
        // has freed the widget.
        S.MouseDown = nullptr;
    } else if (M.Buttons == 3) {
        ProcessRightMouseUp(M.X, M.Y, M.ShiftState);
    }
    if (Self && OnMouseUp && IsButton(M.Buttons)) OnMouseUp(this, ButtonOf(M.Buttons), M.ShiftState, Pt);
}

void TzvlWidget::MsgMouseMove(TzvlMessage& Msg)
{
    if (HookConsumed(Msg)) return;
    const TzvlMsgMouse& M = Msg.Params.Mouse;
    TComponentRef<TzvlWidget> Self(this);
    // In a move message Buttons is a set of bits with the left button as bit 0; in press and
    // release messages it is a button number.
    if ((M.Buttons & 1) && zvl::MouseDownWidget() == this && !DragStarted()) {
        TzvlPoint P;
        P.Init(M.X, M.Y);
        // The distance is the sum of both axes: 3 across and 2 down count as 5, which starts a
        // drag at a threshold of 4 but not at 5.
        if (FMouseDownPoint.ManhattanLength(P) > zvlApplication()->DragThreshold) {
            SetDragStarted(true);
            NotifyDragStart();
            // If the widget survives, the move that started the drag is also processed as an
            // ordinary move.
            if (!Self) return;
        }
    }
    ProcessMouseMove(M.X, M.Y, M.Buttons, M.ShiftState);
    if (Self && OnMouseMove) OnMouseMove(this, M.ShiftState, TPoint{M.X, M.Y});
}

void TzvlWidget::MsgMouseEnter(TzvlMessage& Msg)
{
    if (HookConsumed(Msg)) return;
    TComponentRef<TzvlWidget> Self(this);
    ProcessMouseEnter();
    if (Self && OnMouseEnter) OnMouseEnter(this);
}

void TzvlWidget::MsgMouseExit(TzvlMessage& Msg)
{
    if (HookConsumed(Msg)) return;
    TComponentRef<TzvlWidget> Self(this);
    ProcessMouseExit();
    if (Self && OnMouseExit) OnMouseExit(this);
}

void TzvlWidget::MsgScroll(TzvlMessage& Msg)
{
    // Wheel messages go straight to the virtual method, which raises the event itself; neither the
    // design hook nor FEnabled is consulted.
    const TzvlMsgMouse& M = Msg.Params.Mouse;
    ProcessMouseScroll(M.X, M.Y, M.ShiftState, M.Delta);
}

void TzvlWidget::MsgHScroll(TzvlMessage& Msg)
{
    const TzvlMsgMouse& M = Msg.Params.Mouse;
    ProcessMouseHorizScroll(M.X, M.Y, M.ShiftState, M.Delta);
}
