/*
 * Implements the life of a top-level window: creation, showing, modal running, activation and
 * closing. Close asks CloseQuery, lets OnClose choose an action and leaves freeing to a message
 * handled by the application. ShowModal puts the form on the application's modal stack, runs
 * nested turns until a result, hiding or freeing ends them, then restores the keyboard root.
 * MsgActivate consults the same stack to decide who may take keys. Event handlers may free the
 * form, so methods that go on after firing one hold a TComponentRef to it and test that before
 * using members again.
 */
#include "zvl_form.h"

#include "zvl_base_canvas.h"
#include "zvl_image.h"
#include "zvl_popupwindow.h"

TzvlBaseForm::TzvlBaseForm(TComponent* AOwner, TzvlWindowKind AKind) : TzvlWidget(AOwner, AKind)
{
    SetMinWidth(32);
    SetMinHeight(32);
    SetContainer(true);
}

void TzvlBaseForm::AfterConstruction()
{
    AfterCreate();
    Base::AfterConstruction();
    // Fired last, so the handler finds the widgets that AfterCreate made.
    if (OnCreate) OnCreate(this);
}

void TzvlBaseForm::BeforeDestruction()
{
    // Set before OnDestroy fires, so code run by the handler can already tell that the form is
    // going.
    SetState(csDestroying, true);
    if (OnDestroy) OnDestroy(this);
    // The modal stack forgets the form when its destruction begins.
    Base::BeforeDestruction();
}

void TzvlBaseForm::SetDNDEnabled(bool Value)
{
    if (FDNDEnabled == Value) return;
    FDNDEnabled = Value;
    SetNativeDropTarget(Value);
}

void TzvlBaseForm::SetWindowTitle(const std::string& ATitle)
{
    // Kept as well as sent, because InitNativeWindow applies the stored title to a window made
    // later, such as the one ShowModal makes anew.
    FWindowTitle = ATitle;
    SetNativeTitle(ATitle);
}

void TzvlBaseForm::PerformClose() { Close(); }

void TzvlBaseForm::FireOnClose(TCloseAction& Action)
{
    if (OnClose) OnClose(this, Action);
}

bool TzvlBaseForm::FireOnHelp(THelpType AHelpType, std::int32_t AHelpContext, const std::string& AHelpKeyword,
                              const std::string& AHelpFile, bool& Handled)
{
    // Without a handler the answer is false, which makes RequestHelp fall back to the widget's own
    // help.
    return OnHelp ? OnHelp(AHelpType, AHelpContext, AHelpKeyword, AHelpFile, Handled) : false;
}

bool TzvlBaseForm::CloseQuery()
{
    bool CanClose = true;
    if (OnCloseQuery) OnCloseQuery(this, CanClose);
    return CanClose;
}

void TzvlBaseForm::Show()
{
    StoreVisible(true);
    ShowTree();
}

void TzvlBaseForm::Hide() { SetVisible(false); }

TzvlModalResult TzvlBaseForm::ShowModal()
{
    TzvlApplication* A = zvlApplication();
    // The window is made anew as a modal one.
    if (HasNativeWindow() && WindowKind() != wkModal) HideTree();
    SetWindowKind(wkModal);
    // Pushed before Show, so that when the activation message arrives MsgActivate finds this form
    // on top and lets it take the keyboard.
    A->PushModalForm(this);
    // A result left from an earlier run would end the loop before its first turn.
    FModalResult = mrNone;
    // The loop's own handlers may free the form (a close with the free action).
    TComponentRef<TzvlBaseForm> Self(this);
    // Held weakly, since the form that had the keyboard may be freed while the dialog runs.
    TComponentRef<TzvlWidget> PreviousRoot(zvl::KeyboardFocusRoot());
    TzvlModalResult Result = mrNone;
    // Shared by the normal and the rethrowing path, so the modal stack and the keyboard root are
    // restored on both. If the form was freed, Result stays mrNone.
    auto Finish = [&] {
        if (Self) {
            // This form, wherever it is: a freed inner dialog already left.
            A->RemoveModalForm(this);
            Result = FModalResult;
        }
        // Keys go back where they went before, not to a hidden dialog.
        TzvlWidget* Root = zvl::KeyboardFocusRoot();
        // The root is given back only when it is empty or still this form; a root that another
        // form took meanwhile is left alone.
        if ((!Root || Root == Self.Get()) && PreviousRoot) zvl::SetKeyboardFocusRoot(PreviousRoot.Get());
        // Without a window manager nobody else gives the dialog below the keyboard back.
        if (TzvlWindowBase* Top = A->TopModalForm(); Top && Top->HasNativeWindow()) Top->FocusNativeWindow();
    };
    try {
        Show();
        // Pending messages are handled before the first wait. If one of them, or OnShow, sets
        // ModalResult or hides the form, the loop ends without waiting.
        A->ProcessMessages();
        while (Self && Self->FModalResult == mrNone && Self->Visible()) WaitOneTurn();
    } catch (const std::exception&) {
        // A standard exception ends the dialog but not the caller: it is reported, and the call
        // returns whatever ModalResult holds. Other exceptions pass on to the caller after the
        // clean-up.
        if (Self) Self->SetVisible(false);
        A->HandleException(Self.Get());
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
    // A dialog that was merely hidden returns mrNone, and OnClose does not fire here for it.
    if (Self && Result != mrNone) {
        // The action is not used: the form stays for the caller to read and free.
        TCloseAction Action = caHide;
        FireOnClose(Action);
    }
    return Result;
}

void TzvlBaseForm::Close()
{
    TComponentRef<TzvlBaseForm> Self(this);
    // Self is tested after the query because its handler may already have freed the form, even
    // when it allowed the close.
    if (!CloseQuery() || !Self) return;
    TzvlApplication* A = zvlApplication();
    const bool IsMain = A->MainForm() == this;
    // The default when OnClose changes nothing: the main form ends the program, other forms are
    // only hidden and can be shown again.
    TCloseAction Action = IsMain ? caFree : caHide;
    FireOnClose(Action);
    if (!Self) return;
    switch (Action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caFree:
        HideTree();
        // Never freed inside its own handler: the application frees it
        // after the current delivery.
        if (IsMain) A->Terminate();
        else QueueMessage(this, A, ZVL_MSG_RELEASE);
        break;
    }
}

void TzvlBaseForm::Paint()
{
    if (TzvlCanvasBase* C = GetCanvas()) C->FillWindow(BackgroundColor());
}

void TzvlBaseForm::PrepareWindowAttributes()
{
    TzvlApplication* A = zvlApplication();
    // Popup-kind forms (the hint and its shadow) never become the main form.
    if (!A->MainForm() && WindowKind() != wkPopup) A->SetMainForm(this);
    TzvlWindowFlags F = WindowFlags();
    // Flags are cleared as well as set, so a window prepared again does not keep an earlier
    // choice. At most one of the three placement flags remains, and none for another
    // WindowPosition.
    auto Put = [&F](TzvlWindowFlag Flag, bool On) {
        if (On) F.Include(Flag);
        else F.Exclude(Flag);
    };
    Put(wfAutoPosition, FWindowPosition == wpAuto);
    Put(wfScreenCenter, FWindowPosition == wpScreenCenter);
    Put(wfOneThirdDown, FWindowPosition == wpOneThirdDown);
    // The setters of Sizeable, FullScreen and WindowPosition only store their value; it takes
    // effect here, when window attributes are next prepared.
    Put(wfSizeable, FSizeable);
    Put(wfFullScreen, FFullScreen);
    SetWindowFlags(F);
}

void TzvlBaseForm::InitNativeWindow() { SetNativeTitle(FWindowTitle); }

void TzvlBaseForm::ShowTree()
{
    TComponentRef<TzvlBaseForm> Self(this);
    Base::ShowTree();
    ApplyAlignments(0, 0);
    // Comes after the alignment, so the handler sees the children in their places.
    if (Self && OnShow) OnShow(this);
}

void TzvlBaseForm::HideTree()
{
    TComponentRef<TzvlBaseForm> Self(this);
    // Fires before the base hides anything. A handler that frees the form also ends the hiding, as
    // there is nothing left to hide.
    if (OnHide) OnHide(this);
    if (Self) Base::HideTree();
}

void TzvlBaseForm::MoveTo(std::int32_t X, std::int32_t Y)
{
    // A hint shown over an open menu must not close it.
    if (WindowKind() != wkPopup) CloseAllPopups();
    Base::MoveTo(X, Y);
}

void TzvlBaseForm::ResizeTo(std::int32_t W, std::int32_t H)
{
    if (WindowKind() != wkPopup) CloseAllPopups();
    Base::ResizeTo(W, H);
}

void TzvlBaseForm::RequestHelp()
{
    bool Handled = false;
    // The handler must both return true and set Handled; with only one of them the base request
    // still runs.
    if (FireOnHelp(HelpType(), HelpContext(), HelpKeyword(), zvlApplication()->HelpFile, Handled) && Handled) return;
    Base::RequestHelp();
}

TzvlWidget* TzvlBaseForm::FindMenuBar(TzvlWidget* AIn, TzvlWidget* AOrigin) const
{
    for (TComponent* C : AIn->ComponentList()) {
        auto* W = dynamic_cast<TzvlWidget*>(C);
        if (!W) continue;
        // A widget is tested before its own components, and those before its next sibling. AOrigin
        // is never the result, but the components it owns are still searched.
        if (W->IsMenuBar() && W != this && W != AOrigin) return W;
        if (TzvlWidget* Found = FindMenuBar(W, AOrigin)) return Found;
    }
    return nullptr;
}

void TzvlBaseForm::BroadcastShortcut(TzvlWidget* AOrigin, TzvlKeyCode AKey, TShiftState AShift, bool& Consumed,
                                     bool)
{
    TComponentRef<TzvlWidget> Self(this);
    TComponentRef<TzvlWidget> MenuBar(FindMenuBar(this, AOrigin));
    // Menu shortcuts and Alt+letter come first.
    if (MenuBar) MenuBar->ProcessKeyPress(AKey, AShift, Consumed);
    // The count is read again and Self tested on each turn, because a shortcut's handler may free
    // components or the form itself. The first widget to consume the key ends the round.
    for (int I = 0; Self && !Consumed && I < ComponentCount(); ++I) {
        auto* W = dynamic_cast<TzvlWidget*>(Components(I));
        // The menu bar had its turn above, and the origin and popup menus get no broadcast from
        // here.
        if (!W || W == this || W == AOrigin || W == MenuBar.Get() || W->IsPopupMenu()) continue;
        if (W->Visible() && W->Enabled()) W->BroadcastShortcut(AOrigin, AKey, AShift, Consumed, false);
    }
}

std::vector<std::uint32_t> TzvlBaseForm::NativeIconData() const
{
    // Only a TzvlForm carries an icon, and only one its IconName finds.
    if (!IsForm() || FIconName.empty() || !ImageRegistry()) return {};
    const TzvlImage* Img = ImageRegistry()->Find(FIconName);
    // An image of another colour depth, or one without pixels, yields no icon, just as an unknown
    // name does.
    if (!Img || Img->ColorDepth() != 32 || !Img->ImageData() || Img->Width() <= 0 || Img->Height() <= 0) return {};
    std::vector<std::uint32_t> Data;
    const std::size_t N = std::size_t(Img->Width()) * std::size_t(Img->Height());
    // Width and height go before the pixels: a 16 by 16 image gives 16, 16 and 256 pixels, 258
    // values in all.
    Data.reserve(N + 2);
    Data.push_back(static_cast<std::uint32_t>(Img->Width()));
    Data.push_back(static_cast<std::uint32_t>(Img->Height()));
    Data.insert(Data.end(), Img->ImageData(), Img->ImageData() + N);
    return Data;
}

void TzvlBaseForm::Dispatch(TzvlMessage& Msg)
{
    switch (Msg.Code) {
    case ZVL_MSG_ACTIVATE: MsgActivate(Msg); break;
    case ZVL_MSG_DEACTIVATE: MsgDeactivate(Msg); break;
    case ZVL_MSG_CLOSE: MsgClose(Msg); break;
    default: Base::Dispatch(Msg);
    }
}

void TzvlBaseForm::MsgActivate(TzvlMessage& Msg)
{
    TzvlApplication* A = zvlApplication();
    // While a modal form is open only it takes the keyboard.
    const bool MayTakeKeys = A->ModalFormCount() == 0 || A->TopModalForm() == this;
    if (MayTakeKeys) zvl::SetKeyboardFocusRoot(this);
    // Behind another modal form a designed form activates as a plain one: its
    // designer must not take the selection while a dialog is up.
    if (HasDesignHook() && MayTakeKeys) {
        // The hook gets the message in place of the steps below, so neither the focus nor
        // OnActivate is touched here.
        DesignHook()->Dispatch(Msg);
        return;
    }
    TComponentRef<TzvlBaseForm> Self(this);
    if (MayTakeKeys) {
        // A form that was active before returns the focus to the child that had it; otherwise the
        // first candidate is chosen.
        if (TzvlWidget* C = FocusedChild()) C->GainFocus();
        else SetFocusedChild(FindFocusCandidate(nullptr, foFirst));
    }
    // Fires even when a modal form keeps the keyboard from this one.
    if (Self && OnActivate) OnActivate(this);
}

void TzvlBaseForm::MsgDeactivate(TzvlMessage&)
{
    TComponentRef<TzvlBaseForm> Self(this);
    CloseAllPopups();
    if (!Self) return;
    // The child is told, but FocusedChild is not reset here; MsgActivate relies on it to give the
    // focus back.
    if (TzvlWidget* C = FocusedChild()) C->LoseFocus();
    if (Self && OnDeactivate) OnDeactivate(this);
}

// Goes through the virtual PerformClose, so a derived form can change what a close request does.
void TzvlBaseForm::MsgClose(TzvlMessage&) { PerformClose(); }

TzvlForm* FindParentForm(TzvlWidget* AWidget)
{
    for (TzvlWidget* W = AWidget; W; W = W->GetParent())
        if (auto* F = dynamic_cast<TzvlForm*>(W)) return F;
    return nullptr;
}

const zvl::TClassInfo& TzvlForm::StaticClassInfo()
{
    using T = TzvlForm;
    // Built at the first call and shared by all later ones. The defaults given for DNDEnabled,
    // FullScreen and WindowPosition equal the field initialisers in the header, so change them
    // together.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlForm", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("DNDEnabled", &T::DNDEnabled, &T::SetDNDEnabled).Default(false);
        P.Boolean("FullScreen", &T::FullScreen, &T::SetFullScreen).Default(false);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.String("IconName", "TzvlString", &T::IconName, &T::SetIconName);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        P.Integer("MaxHeight", "LongInt", &T::MaxHeight, &T::SetMaxHeight).Default(0);
        P.Integer("MaxWidth", "LongInt", &T::MaxWidth, &T::SetMaxWidth).Default(0);
        P.Integer("MinHeight", "LongInt", &T::MinHeight, &T::SetMinHeight);
        P.Integer("MinWidth", "LongInt", &T::MinWidth, &T::SetMinWidth);
        P.Enum("ModalResult", &T::ModalResult, &T::SetModalResult);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Boolean("Sizeable", &T::Sizeable, &T::SetSizeable);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        P.Enum("WindowPosition", &T::WindowPosition, &T::SetWindowPosition).Default(wpAuto);
        // Read only: what the window manager reports.
        P.Enum("WindowState", [](const T& F) { return const_cast<T&>(F).GetWindowState(); });
        P.String("WindowTitle", "TzvlString", &T::WindowTitle, &T::SetWindowTitle);
        P.Event("OnActivate", "TNotifyEvent", &T::OnActivate);
        P.Event("OnClick", "TNotifyEvent", &T::OnClick);
        P.Event("OnClose", "TFormCloseEvent", &T::OnClose);
        P.Event("OnCloseQuery", "TFormCloseQueryEvent", &T::OnCloseQuery);
        P.Event("OnCreate", "TNotifyEvent", &T::OnCreate);
        P.Event("OnDeactivate", "TNotifyEvent", &T::OnDeactivate);
        P.Event("OnDestroy", "TNotifyEvent", &T::OnDestroy);
        P.Event("OnDoubleClick", "TMouseButtonEvent", &T::OnDoubleClick);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        P.Event("OnHide", "TNotifyEvent", &T::OnHide);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
        P.Event("OnMouseDown", "TMouseButtonEvent", &T::OnMouseDown);
        P.Event("OnMouseEnter", "TNotifyEvent", &T::OnMouseEnter);
        P.Event("OnMouseExit", "TNotifyEvent", &T::OnMouseExit);
        P.Event("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
        P.Event("OnMouseScroll", "TMouseWheelEvent", &T::OnMouseScroll);
        P.Event("OnMouseUp", "TMouseButtonEvent", &T::OnMouseUp);
        P.Event("OnPaint", "TPaintEvent", &T::OnPaint);
        P.Event("OnResize", "TNotifyEvent", &T::OnResize);
        P.Event("OnShow", "TNotifyEvent", &T::OnShow);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
