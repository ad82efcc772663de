// zvl_widget: the base of every visible control, form and popup. It turns
// messages into its virtual input operations and the user's events, keeps
// the focus chain and the tab order, recognises clicks, double clicks and
// drag starts, asks the application for hints, shows and hides the tree of
// children with their native windows, lays children out by Align and
// Anchors, and lets a design hook take its input over.
#pragma once

#include "zvl_colors.h"
#include "zvl_dnd.h"
#include "zvl_enums.h"
#include "zvl_main.h"
#include "zvl_messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// X buttons 1, 3 and 2.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TzvlFocusOrder { foFirst, foLast, foNext, foPrevious };

using TMouseButtonEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, const TPoint& P)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, const TPoint& P)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, std::int32_t Delta, const TPoint& P)>;
using TzvlKeyCharEvent = std::function<void(TObject* Sender, const std::string& KeyChar, bool& Consumed)>;
using TPaintEvent = TNotifyEvent;
using THintEvent = std::function<void(TObject* Sender, std::string& Hint)>;

namespace zvl {
class TClassInfo;
}

class TzvlWidget : public TzvlWindow, public IzvlDropTarget {
    using Base = TzvlWindow;

public:
    // A widget owned by a widget is its child (first child: TabOrder 1),
    // unless it asks to be a modal or popup window.
    explicit TzvlWidget(TComponent* AOwner, TzvlWindowKind AKind = wkTopLevel);
    ~TzvlWidget() override;
    // The widget class's own description: it publishes nothing (each
    // concrete class carries its whole list), but classes may descend from it.
    static const zvl::TClassInfo& StaticClassInfo();
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TzvlWidget* GetParent() const;
    void SetParent(TzvlWidget* AParent);

    bool AcceptDrops() const { return FAcceptDrops; }
    virtual void SetAcceptDrops(bool Value);

    bool DropsAccepted() const override { return AcceptDrops(); }
    bool AsksOnDragEnter() const override { return AcceptDrops() && OnDragEnter; }
    void FireDragEnter(TStringList* AMimeList, std::string& AMimeChoice, TzvlDropAction& ADropAction,
                       bool& Accept) override
    {
        OnDragEnter(this, nullptr, AMimeList, AMimeChoice, ADropAction, Accept);
    }
    void FireDragLeave() override
    {
        if (AcceptDrops() && OnDragLeave) OnDragLeave(this);
    }
    bool HasOnDragDrop() const override { return static_cast<bool>(OnDragDrop); }
    void FireDragDrop(std::int32_t X, std::int32_t Y, const TzvlVariant& AData) override
    {
        OnDragDrop(this, nullptr, X, Y, AData);
    }
    virtual THintEvent GetOnShowHint() const { return OnShowHint; }
    virtual void SetOnShowHint(THintEvent Value) { OnShowHint = std::move(Value); }
    TzvlColor BackgroundColor() const { return FBackgroundColor; }
    virtual void SetBackgroundColor(TzvlColor Value);
    TzvlColor TextColor() const { return FTextColor; }
    virtual void SetTextColor(TzvlColor Value);
    bool Enabled() const { return FEnabled; }
    // Passed down to every owned widget.
    virtual void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    bool ShowHint() const { return FShowHint; }
    // True clears ParentShowHint, and the other way round.
    virtual void SetShowHint(bool Value);
    // ShowHint is written to a form's code only when it does not follow the parent.
    bool ShowHintStored() const { return !FParentShowHint; }
    bool ParentShowHint() const { return FParentShowHint; }
    virtual void SetParentShowHint(bool Value);
    virtual std::string GetHint() const { return FHint; }
    virtual void SetHint(const std::string& Value) { FHint = Value; }
    bool Focusable() const { return FFocusable; }
    void SetFocusable(bool Value) { FFocusable = Value; }
    bool Focused() const { return FFocused; }
    std::int32_t TabOrder() const { return FTabOrder; }
    void SetTabOrder(std::int32_t Value) { FTabOrder = Value; }
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    TAlign Align() const { return FAlign; }
    // The parent lays its children out again when the value changed.
    void SetAlign(TAlign Value);
    bool IsContainer() const { return FIsContainer; }
    bool ClickPending() const { return FClickPending; }
    // Push-style controls that click from the keyboard set it themselves.
    void SetClickPending(bool Value) { FClickPending = Value; }
    bool IgnoreDoubleClick() const { return FIgnoreDoubleClick; }
    void SetIgnoreDoubleClick(bool Value) { FIgnoreDoubleClick = Value; }
    // True while the widget belongs to a shown tree.
    bool IsShown() const { return FShown; }
    TzvlWidget* FocusedChild() const { return FFocusedChild.Get(); }
    TzvlPoint MouseDownPoint() const { return FMouseDownPoint; }

    TNotifyEvent OnClick;
    TMouseButtonEvent OnDoubleClick;
    TzvlDragDropEvent OnDragDrop;
    TzvlDragEnterEvent OnDragEnter;
    TNotifyEvent OnDragLeave;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TzvlKeyCharEvent OnKeyChar;
    TMouseButtonEvent OnMouseDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;
    TMouseMoveEvent OnMouseMove;
    TMouseButtonEvent OnMouseUp;
    TMouseWheelEvent OnMouseScroll;
    TMouseWheelEvent OnMouseHorizScroll;
    TPaintEvent OnPaint;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnResize;
    // The hint text about to be shown may be changed here.
    THintEvent OnShowHint;

    // Offers a key to the owned widgets (and, in descendants, their shortcuts).
    virtual void BroadcastShortcut(TzvlWidget* AOrigin, TzvlKeyCode AKey, TShiftState AShift, bool& Consumed,
                                   bool ASkipMenuBars);
    virtual void Paint() {}
    virtual void ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed);
    virtual void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed);
    virtual void ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed);
    virtual void GainFocus();
    virtual void LoseFocus();
    virtual void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift);
    virtual void ProcessRightMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift);
    virtual void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift);
    virtual void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift);
    virtual void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift);
    virtual void ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift);
    virtual void ProcessMouseEnter();
    virtual void ProcessMouseExit();
    virtual void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta);
    virtual void ProcessMouseHorizScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta);
    // Stacks the aligned children, then moves the anchored ones by the change.
    virtual void ApplyAlignments(std::int32_t dW, std::int32_t dH);
    virtual void ShowTree();
    // ShowTree without the children.
    virtual void ShowSelf();
    virtual void HideTree();
    // Repaints now (the paint message is sent, not posted).
    virtual void Redraw();
    virtual void RequestHelp();
    // ApplyBounds when any value differs; generated form code sets bounds here.
    virtual void SetPosition(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);

    void SyncWindowGeometry() override;

    void Focus() { GainFocus(); }
    void Unfocus() { LoseFocus(); }
    void UpdateDisplay() { Redraw(); }
    void SetFocusedChild(TzvlWidget* AWidget);
    // The next focus candidate among the owned widgets that are enabled,
    // visible and focusable, by TabOrder; ties go by owner order.
    TzvlWidget* FindFocusCandidate(TzvlWidget* AStart, TzvlFocusOrder AOrder) const;
    // Also given to every owned widget whose parent this is.
    void SetDesignHook(TObject* AHook);
    bool HasDesignHook() const { return FDesignHook != nullptr; }
    TObject* DesignHook() const { return FDesignHook; }
    // The hint text, as OnShowHint may change it.
    std::string PrepareHint();
    // True when the application and this widget (or its parent) offer the
    // hint; a widget under a design hook always offers its hint.
    bool HintApplies() const;

    void ApplyBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);
    void ApplyBoundsDelta(std::int32_t dLeft, std::int32_t dTop, std::int32_t dWidth, std::int32_t dHeight);
    // Realigns the children, then repaints.
    void Relayout();
    void FireOnResize();

    void Dispatch(TzvlMessage& Msg) override;

    // For descendants that the routing must recognise without knowing them:
    // shortcut broadcasts skip menu bars, and forms pass over popup menus.
    virtual bool IsMenuBar() const { return false; }
    virtual bool IsPopupMenu() const { return false; }

protected:
    // The setters of the look: store a changed value, then repaint at once.
    template <typename V>
    bool ChangeAndRedraw(V& Field, const V& Value)
    {
        if (Field == Value) return false;
        Field = Value;
        Redraw();
        return true;
    }

    virtual void MsgPaint(TzvlMessage& Msg);
    virtual void MsgKeyPress(TzvlMessage& Msg);
    virtual void MsgKeyRelease(TzvlMessage& Msg);
    virtual void MsgKeyChar(TzvlMessage& Msg);
    virtual void MsgMouseDown(TzvlMessage& Msg);
    virtual void MsgMouseUp(TzvlMessage& Msg);
    virtual void MsgMouseMove(TzvlMessage& Msg);
    virtual void MsgMouseEnter(TzvlMessage& Msg);
    virtual void MsgMouseExit(TzvlMessage& Msg);
    virtual void MsgScroll(TzvlMessage& Msg);
    virtual void MsgHScroll(TzvlMessage& Msg);
    virtual void MsgResize(TzvlMessage& Msg);
    virtual void MsgMove(TzvlMessage& Msg);

    // Hands the message to the design hook; true when the hook consumed it.
    bool HookConsumed(TzvlMessage& Msg);
    void SetContainer(bool Value) { FIsContainer = Value; }
    // Stores Visible without showing or hiding anything.
    void StoreVisible(bool Value) { FVisible = Value; }
    // Owned widgets whose parent is this one, in owner order.
    std::vector<TzvlWidget*> ChildWidgets() const;

private:
    void PostHint(std::int32_t AMode, std::int32_t X, std::int32_t Y);
    // Tab and Shift+Tab inside this widget; true when the focus moved.
    bool TabForward();
    bool TabBackward();

    bool FAcceptDrops = false;
    bool FShown = false;
    TzvlPoint FMouseDownPoint;
    TObject* FDesignHook = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    bool FFocusable = false;
    bool FFocused = false;
    std::int32_t FTabOrder = 0;
    TAnchors FAnchors{anLeft, anTop};
    TComponentRef<TzvlWidget> FFocusedChild;
    TAlign FAlign = alNone;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TzvlColor FBackgroundColor = clWindowBackground;
    TzvlColor FTextColor = clText1;
    bool FIsContainer = false;
    bool FClickPending = false;
    bool FIgnoreDoubleClick = false;
};

// Start at the keyboard focus root and follow the focused children to the
// end; nil without a focus root. Key messages go to this widget.
TzvlWidget* DeepestActiveWidget();

namespace zvl {

// The form or popup that receives key messages.
TzvlWidget* KeyboardFocusRoot();
void SetKeyboardFocusRoot(TzvlWidget* AWidget);
// The widget that got the last left press; nil after its release.
TzvlWidget* MouseDownWidget();
TzvlWidget* LastClickWidget();

// Start-up of the unit: clears the focus root and the click state and lets
// event translation find the key target. Widgets run it when nobody has.
void InitWidgetUnit();

} // namespace zvl
