// zvl_form: top-level widgets with a title, a placement rule, modal and
// non-modal showing, a close protocol (query, then an action) and
// activation that gives them the keyboard and restores their focus.
// TzvlBaseForm holds the behaviour; programs derive from TzvlForm.
#pragma once

#include "zvl_enums.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>
#include <string>

enum TCloseAction { caNone, caHide, caFree };

using TFormCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TFormCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
// No Sender; Handled set and True returned when the form showed the help.
using THelpEvent = std::function<bool(THelpType AHelpType, std::int32_t AHelpContext, const std::string& AHelpKeyword,
                                      const std::string& AHelpFile, bool& Handled)>;

class TzvlBaseForm : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseForm(TComponent* AOwner) : TzvlBaseForm(AOwner, wkTopLevel) {}
    // AfterCreate, then the widget's own completion, then OnCreate.
    void AfterConstruction() override;
    // OnDestroy fires while the form is still whole.
    void BeforeDestruction() override;

    bool FullScreen() const { return FFullScreen; }
    void SetFullScreen(bool Value) { FFullScreen = Value; }
    const std::string& IconName() const { return FIconName; }
    void SetIconName(const std::string& Value) { FIconName = Value; }
    bool DNDEnabled() const { return FDNDEnabled; }
    void SetDNDEnabled(bool Value);
    TzvlModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TzvlModalResult Value) { FModalResult = Value; }
    TWindowPosition WindowPosition() const { return FWindowPosition; }
    void SetWindowPosition(TWindowPosition Value) { FWindowPosition = Value; }
    const std::string& WindowTitle() const { return FWindowTitle; }
    void SetWindowTitle(const std::string& ATitle) override;
    bool Sizeable() const { return FSizeable; }
    void SetSizeable(bool Value) { FSizeable = Value; }

    TNotifyEvent OnActivate;
    TFormCloseEvent OnClose;
    TFormCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnHide;
    TNotifyEvent OnShow;
    THelpEvent OnHelp;

    // What a close request (window manager, Terminate) does.
    virtual void PerformClose();
    virtual void FireOnClose(TCloseAction& Action);
    virtual bool FireOnHelp(THelpType AHelpType, std::int32_t AHelpContext, const std::string& AHelpKeyword,
                            const std::string& AHelpFile, bool& Handled);
    // Forms made by the designer create their widgets here.
    virtual void AfterCreate() {}
    virtual bool CloseQuery();

    void Show();
    void Hide();
    // Runs nested turns until ModalResult is set or the form is hidden or freed.
    TzvlModalResult ShowModal();
    // CloseQuery, then OnClose's action: none, hide, or free (after the
    // current delivery; the main form ends the program instead).
    void Close();

    void Paint() override;
    void PrepareWindowAttributes() override;
    void InitNativeWindow() override;
    void ShowTree() override;
    void HideTree() override;
    void MoveTo(std::int32_t X, std::int32_t Y) override;
    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void RequestHelp() override;
    void BroadcastShortcut(TzvlWidget* AOrigin, TzvlKeyCode AKey, TShiftState AShift, bool& Consumed,
                           bool ASkipMenuBars) override;
    std::vector<std::uint32_t> NativeIconData() const override;

    void Dispatch(TzvlMessage& Msg) override;

protected:
    // Popup-kind forms (the hint window) pass wkPopup.
    TzvlBaseForm(TComponent* AOwner, TzvlWindowKind AKind);

    virtual void MsgActivate(TzvlMessage& Msg);
    virtual void MsgDeactivate(TzvlMessage& Msg);
    virtual void MsgClose(TzvlMessage& Msg);

private:
    // The menu bar that gets a form's keys first: depth first, owner order.
    TzvlWidget* FindMenuBar(TzvlWidget* AIn, TzvlWidget* AOrigin) const;

    bool FFullScreen = false;
    std::string FIconName;
    bool FDNDEnabled = false;
    TzvlModalResult FModalResult = mrNone;
    TWindowPosition FWindowPosition = wpAuto;
    std::string FWindowTitle;
    bool FSizeable = true;
};

// The class programs and generated code derive their forms from; it
// publishes the form's properties for the designer.
class TzvlForm : public TzvlBaseForm, public zvl::IPublished {
    using Base = TzvlBaseForm;

public:
    using TzvlBaseForm::TzvlBaseForm;
    bool IsForm() const override { return true; }

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// The widget itself or its nearest ancestor that is a TzvlForm; nil for none.
TzvlForm* FindParentForm(TzvlWidget* AWidget);
