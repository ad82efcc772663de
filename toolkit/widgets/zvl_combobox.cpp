/*
 * Keeps a list of strings, an index into it as the selection, and a popup that offers the lines
 * for choice. Keys, the wheel and the popup list change the selection through SetFocusItem, which
 * clamps it; OnChange comes from there with wo_FocusItemTriggersOnChange, and otherwise from the
 * key handler or ListSelect. DropDown sizes a new popup window, places it with CalcDropDownRect
 * and then shows it; closing it leads back through DropDownClosed. Event handlers may destroy the
 * combo or the popup, so methods hold a TComponentRef to themselves and test it before touching
 * members again.
 */
#include "zvl_combobox.h"

#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_clamp32.h"
#include "zvl_eventrows.h"
#include "zvl_listbox.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_props.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>

namespace {

// Without a current style a frame of 2 pixels on each side is assumed, so heights and text areas
// can still be worked out.
TRect FrameWidths()
{
    TzvlStyle* S = CurrentStyle();
    return S ? S->SunkenFrameWidths() : TRect{2, 2, 2, 2};
}

} // namespace

const zvl::TEnumInfo& EnumTypeInfo(TzvlComboOption)
{
    // The names stand in the order of the enumerators, so a new option goes at the same place in
    // both lists.
    static const zvl::TEnumInfo Info("TzvlComboOption", {"wo_FocusItemTriggersOnChange", "wo_AllowUserBlank"});
    return Info;
}

const zvl::TSetInfo& SetTypeInfo(TzvlComboOptions)
{
    static const zvl::TSetInfo Info("TzvlComboOptions", EnumTypeInfo(TzvlComboOption{}));
    return Info;
}

namespace zvl {

// With ComboTop 100, ComboHeight 24, ScreenBottom 723 and ScreenH 768, a popup of 40 ends at 763
// and goes below at 123, sharing the box's last pixel row. One of 100 would end at 823, so it goes
// above, at 0. The sum is 64 bit so that a huge popup height cannot wrap round.
void PlaceDropDown(TzvlRect& ARect, std::int32_t ComboLeft, std::int32_t ComboTop, std::int32_t ComboHeight,
                   std::int32_t ScreenBottom, std::int32_t ScreenH, std::int32_t PopupW, std::int32_t PopupH)
{
    if (std::int64_t(ScreenBottom) + PopupH > ScreenH) ARect.Top = ComboTop - PopupH;
    else ARect.Top = ComboTop + ComboHeight - 1;
    if (PopupH > ScreenH) {
        // Replaces the top chosen above. Subtracting ScreenBottom turns a screen row into parent
        // coordinates: in the example, 100 - 723 + 50 gives -573, which is screen row 27, and the
        // 718 rows then end at 745 of 768.
        ARect.Top = ComboTop - ScreenBottom + 50;
        ARect.Height = ScreenH - 50;
    } else {
        ARect.Height = PopupH;
    }
    ARect.Left = ComboLeft;
    ARect.Width = PopupW;
}

} // namespace zvl

// ---- TzvlBaseComboBox ------------------------------------------------------

TzvlBaseComboBox::TzvlBaseComboBox(TComponent* AOwner) : TzvlWidget(AOwner)
{
    InitSize(120, 24);
    FFontDesc = "#List";
    FFont = zvl::AcquireFont(FFontDesc);
    FItems = New<TStringList>();
    // Any edit of the list, from outside too, passes through ItemsChanged, which keeps the
    // selection within the lines.
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
    FSavedShowHint = ShowHint();
}

TzvlBaseComboBox::~TzvlBaseComboBox()
{
    // The combo owns both: the font from AcquireFont, which SetFontDesc also frees before taking
    // another, and the string list.
    Free(FFont);
    Free(FItems);
}

// Falls back to the description asked for when no font could be had.
std::string TzvlBaseComboBox::FontDesc() const { return FFont ? FFont->FontDesc() : FFontDesc; }

// A frame of 2 above and below, a margin of 1 and a line of 15 pixels give 4 + 2 + 15 = 21. A
// missing font counts as a line of 0.
std::int32_t TzvlBaseComboBox::FittedHeight() const
{
    const TRect F = FrameWidths();
    return zvl::Clamp32(std::int64_t(F.Top) + F.Bottom + 2 * std::int64_t(FMargin) + (FFont ? FFont->GetLineHeight() : 0));
}

void TzvlBaseComboBox::SetFontDesc(const std::string& Value)
{
    Free(FFont);
    FFontDesc = Value;
    FFont = zvl::AcquireFont(Value);
    if (FAutoSize) SetHeight(FittedHeight());
    Redraw();
}

// A value below 1 is ignored, not raised to 1: after SetMargin(0) a margin of 3 is still 3.
void TzvlBaseComboBox::SetMargin(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (Value < 1 || Value == FMargin) return;
    FMargin = Value;
    if (FAutoSize) SetHeight(FittedHeight());
    Redraw();
}

// Switching it off leaves the height as it is; switching it on fits the height at once. Later font
// and margin changes refit it in their own setters.
void TzvlBaseComboBox::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    if (!Value) return;
    SetHeight(FittedHeight());
    UpdateButtonRect();
    ApplyGeometry();
}

void TzvlBaseComboBox::SetExtraHint(const std::string& Value) { ChangeAndRedraw(FExtraHint, Value); }

void TzvlBaseComboBox::SetReadOnly(bool Value) { ChangeAndRedraw(FReadOnly, Value); }

void TzvlBaseComboBox::SetFocusItem(std::int32_t Value)
{
    if (FReadOnly) return;
    // With three items a value of 9 selects item 2. With an empty list the upper bound is -1 as
    // well, so the result is -1 whatever is asked.
    const std::int32_t V = std::clamp(Value, -1, FItems->Count() - 1);
    if (V == FFocusItem) return;
    FFocusItem = V;
    // Redraw comes before the options are read again, so the reference guards that read and the
    // event.
    TComponentRef<TzvlBaseComboBox> Self(this);
    Redraw();
    if (Self && FOptions.Contains(wo_FocusItemTriggersOnChange)) FireOnChange();
}

void TzvlBaseComboBox::UpdateButtonRect()
{
    // The button is square up to a height of 20 and no wider after that. A box of 120 by 24 gets a
    // button at 100, 2 of 18 by 20.
    const std::int32_t W = std::min(Height(), 20);
    FButtonRect = MakeRect(Width() - W, 2, W - 2, Height() - 4);
}

void TzvlBaseComboBox::DropDownClosed()
{
    // An OnCloseUp handler may free the combo, so the hint setting is put back only if it is still
    // there.
    TComponentRef<TzvlBaseComboBox> Self(this);
    FireOnCloseUp();
    if (Self) SetShowHint(FSavedShowHint);
}

void TzvlBaseComboBox::ItemsChanged()
{
    // Emptying the list goes through the setter and so can raise OnChange. The cut below writes
    // the field directly and raises nothing: with item 4 of five selected, shrinking to three
    // lines leaves item 2. The selection is an index, so inserting a line above it makes it name
    // another text.
    if (FItems->Count() == 0) SetFocusItem(-1);
    // Also read only: the selection never names a line that is gone.
    if (FFocusItem >= FItems->Count()) FFocusItem = FItems->Count() - 1;
    Redraw();
}

void TzvlBaseComboBox::FireOnChange()
{
    if (OnChange) OnChange(this);
}

void TzvlBaseComboBox::FireOnDropDown()
{
    if (OnDropDown) OnDropDown(this);
}

void TzvlBaseComboBox::FireOnCloseUp()
{
    if (OnCloseUp) OnCloseUp(this);
}

// The popup's own width and height are read here, so it must have its size before this call.
// Without a parent the combo's coordinates are taken as screen coordinates.
void TzvlBaseComboBox::CalcDropDownRect(TzvlRect& ARect, TzvlWidget* AParent, TzvlWidget* ACombo,
                                        TzvlPopupWindow* APopup)
{
    const TPoint Bottom{ACombo->Left(), ACombo->GetBottomEdge()};
    const std::int32_t ScreenBottom = AParent ? AParent->TranslateToScreen(AParent, Bottom).Y : Bottom.Y;
    zvl::PlaceDropDown(ARect, ACombo->Left(), ACombo->Top(), ACombo->Height(), ScreenBottom,
                       zvlApplication()->DisplayHeight(), APopup->Width(), APopup->Height());
}

void TzvlBaseComboBox::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlBaseComboBox> Self(this);
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    if (!Self || Consumed || FReadOnly) return;
    // Compared at the end, so that Up on the first item or Down on the last one raises no
    // OnChange.
    const std::int32_t Old = FFocusItem;
    if (AKey == kcUp) {
        // Up leaves the first item for the blank state only with wo_AllowUserBlank; from blank it
        // does nothing but is still consumed.
        if (FFocusItem == 0 && FOptions.Contains(wo_AllowUserBlank)) SetFocusItem(-1);
        else if (FFocusItem > 0) SetFocusItem(FFocusItem - 1);
        Consumed = true;
    } else if (AKey == kcDown && !AShift.Contains(ssAlt)) {
        // From blank this selects item 0. With an empty list min(0, -1) keeps -1.
        SetFocusItem(std::min(FFocusItem + 1, FItems->Count() - 1));
        Consumed = true;
    } else if (AKey == kcDown) {
        DropDown();
        return;
    } else {
        return;
    }
    // With the option the setter has announced the change already.
    if (Self && FFocusItem != Old && !FOptions.Contains(wo_FocusItemTriggersOnChange)) FireOnChange();
}

// ---- TzvlBaseStaticCombo ---------------------------------------------------

TzvlBaseStaticCombo::TzvlBaseStaticCombo(TComponent* AOwner) : TzvlBaseComboBox(AOwner)
{
    SetBackgroundColor(clBoxColor);
    if (TzvlWidget* P = GetParent()) SetTextColor(P->TextColor());
    SetFocusable(true);
    // The base constructor set the size while this class's ResizeTo was not yet reachable by a
    // virtual call, so the button is placed here.
    UpdateButtonRect();
}

void TzvlBaseStaticCombo::BeforeDestruction()
{
    // The popup is created without an owner, so nobody else would free it with the combo.
    FreeDropDownPopup();
    Base::BeforeDestruction();
}

// The slot is emptied before the popup is freed, so a nested call finds nothing to free twice. If
// an OnChange handler destroys the combo during a choice, the list is still running ListSelect and
// must not be deleted under it. Other kinds of popup fail the cast and are freed at once.
void TzvlBaseStaticCombo::FreeDropDownPopup()
{
    TzvlPopupWindow* P = FDropDown.Get();
    FDropDown = nullptr;
    if (!P) return;
    // A list still handing over a choice releases itself when it is done.
    auto* D = dynamic_cast<TComboboxDropdownWindow*>(P);
    if (D && D->Selecting()) return;
    Free(P);
}

// A closed popup object stays in the slot until the next drop-down, so the native window decides,
// not the pointer.
bool TzvlBaseStaticCombo::IsDroppedDown() const
{
    TzvlPopupWindow* P = FDropDown.Get();
    return P && P->HasNativeWindow();
}

std::string TzvlBaseStaticCombo::GetText() const
{
    const std::int32_t I = FocusItem();
    return I >= 0 && I < Items()->Count() ? Items()->Get(I) : std::string();
}

void TzvlBaseStaticCombo::SetText(const std::string& Value)
{
    if (ReadOnly()) return;
    std::int32_t Found = -1;
    // Empty text clears the selection even if the list holds an empty line; so does a text that is
    // not found.
    if (!Value.empty())
        for (int I = 0; I < Items()->Count(); ++I)
            if (SameText(Items()->Get(I), Value)) {
                Found = I;
                break;
            }
    SetFocusItem(Found);
}

void TzvlBaseStaticCombo::DropDown()
{
    if (IsDroppedDown()) {
        SetButtonPressed(false);
        TzvlPopupWindow* P = DropDownPopup();
        P->Close();
        FreeDropDownPopup();
        return;
    }
    // Removes the popup left over from the last, already closed drop-down.
    FreeDropDownPopup();
    // The setting must be saved before it is switched off; DropDownClosed puts the saved value
    // back.
    SetSavedShowHint(ShowHint());
    SetShowHint(false);
    zvlApplication()->HideHint();

    auto* D = New<TComboboxDropdownWindow>(nullptr, this);
    FDropDown = D;
    // Three items with a DropDownCount of 8 give 3 rows, twenty give 8. An empty list still gets
    // one row, as does a count of zero or less.
    const std::int32_t Rows = std::max(std::min(Items()->Count(), DropDownCount()), 1);
    D->SetPosition(D->Left(), D->Top(), Width(), Rows * D->ListBox()->GetRowHeight() + 4);
    D->SetOpener(this);
    TzvlRect R;
    CalcDropDownRect(R, GetParent(), this, D);
    // The height may have been cut to the screen, so it is taken back from the placement.
    D->SetHeight(R.Height);

    TComponentRef<TzvlBaseStaticCombo> Self(this);
    if (Items()->Count() > 0) FireOnDropDown();
    // The OnDropDown handler may have destroyed the combo or called DropDown itself, which empties
    // or refills the slot; D is then no longer this combo's popup and may be gone.
    if (!Self || FDropDown.Get() != D) return;
    // The popup may outlive the combo by one delivery (see FreeDropDownPopup).
    D->OnClose = [Self](TObject*) {
        if (Self) Self->DropDownClosed();
    };
    D->PopupAt(GetParent(), R.Left, R.Top, false);
}

void TzvlBaseStaticCombo::ResizeTo(std::int32_t W, std::int32_t H)
{
    // Compared before the base call, which changes Width and Height.
    const bool Changed = W != Width() || H != Height();
    Base::ResizeTo(W, H);
    if (Changed) UpdateButtonRect();
}

void TzvlBaseStaticCombo::Paint()
{
    TzvlCanvas* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    C->ResetClip();
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    TzvlStyle* S = CurrentStyle();
    if (S) S->PaintSunkenFrame(C, R);
    const TRect F = FrameWidths();
    GrowRect(R, -F.Left, -F.Top);
    // The frame is painted first over the whole box; from here on the clip keeps field and text
    // inside it.
    C->ClipTo(R);
    if (S) S->PaintDropDownField(C, R, Enabled(), Focused(), ReadOnly(), BackgroundColor(), ButtonRect(), ButtonPressed());
    C->SelectFont(Font());
    C->SetFontColor(Focused() ? clSelectionText : TextColor());
    // Any margin may be typed in; the text area then simply vanishes.
    R.Left = zvl::Clamp32(std::int64_t(R.Left) + Margin());
    // The margin comes off both sides: a width of 116 with a margin of 5 leaves 106.
    R.Width = zvl::Clamp32(std::int64_t(R.Width) - 2 * std::int64_t(Margin()));
    PaintSelectedText(R);
}

void TzvlBaseStaticCombo::PaintSelectedText(const TzvlRect& R)
{
    TzvlCanvas* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    TzvlTextLayout Layout{txoLeft, txoVCenter};
    if (!Enabled()) Layout.Include(txoGrey);
    // HasSelection and GetText are virtual, so a descendant can show its own value here. The extra
    // hint replaces the font colour set by Paint, also when focused.
    if (HasSelection()) {
        C->PaintText(R, GetText(), Layout, 2);
    } else {
        C->SetFontColor(clShadow1);
        C->PaintText(R, ExtraHint(), Layout, 2);
    }
}

void TzvlBaseStaticCombo::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // The base handler can run OnChange, which may free the combo before the redraw.
    TComponentRef<TzvlBaseStaticCombo> Self(this);
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    if (Self && Consumed) Redraw();
}

void TzvlBaseStaticCombo::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseStaticCombo> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    // Set before DropDown, which clears it again when this click closes an open popup. DropDown
    // stands last because it runs user handlers, and nothing after it touches the combo.
    SetButtonPressed(RectContainsPoint(ButtonRect(), X, Y));
    Redraw();
    // Anywhere in the box, also when read only.
    DropDown();
}

void TzvlBaseStaticCombo::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseStaticCombo> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self) return;
    SetButtonPressed(false);
    Redraw();
}

void TzvlBaseStaticCombo::ProcessMouseScroll(std::int32_t, std::int32_t, TShiftState, std::int32_t Delta)
{
    if (IsDroppedDown() || Items()->Count() == 0) return;
    // The lower bound is 0, so scrolling never blanks the selection: from -1 any small step up or
    // down lands on item 0 or later. With ten items, item 8 and a Delta of 3 stop at 9.
    const std::int32_t N =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(FocusItem()) + Delta, 0, Items()->Count() - 1));
    if (N == FocusItem()) return;
    TComponentRef<TzvlBaseStaticCombo> Self(this);
    SetFocusItem(N);
    if (Self) Redraw();
}

// ---- TComboboxDropdownWindow -----------------------------------------------

TComboboxDropdownWindow::TComboboxDropdownWindow(TComponent*, TzvlWidget* ACallerWidget) : TzvlPopupWindow(nullptr)
{
    // The owner argument is not used: the window has no owner, and the combo's slot or a queued
    // release message frees it.
    SetName("_ComboboxDropdownWindow");
    if (!ACallerWidget) throw EZorvelException("ACallerWidget may not be <nil>");
    FCallerWidget = ACallerWidget;
    FListBox = CreateListBox(this, 0, 0, 80, 100);
    FListBox->SetName("_ComboboxDropdownWindowListBox");
    FListBox->SetPopupFrame(true);
    if (auto* Combo = dynamic_cast<TzvlBaseComboBox*>(ACallerWidget)) {
        FListBox->Items()->Assign(*Combo->Items());
        // The current item is marked before OnSelect is attached, so this does not count as a
        // choice by the user.
        FListBox->SetFocusItem(Combo->FocusItem());
    }
    FListBox->OnSelect = [this](TObject*) { ListSelect(); };
}

void TComboboxDropdownWindow::ListSelect()
{
    TComponentRef<TComboboxDropdownWindow> Self(this);
    if (auto* Combo = dynamic_cast<TzvlBaseComboBox*>(CallerWidget())) {
        // The flag covers both calls that may run OnChange. If that frees the combo,
        // FreeDropDownPopup sees the flag and leaves this window alive, so the lines after them
        // can still use its members.
        FSelecting = true;
        TComponentRef<TzvlBaseComboBox> Caller(Combo);
        Combo->SetFocusItem(FListBox->FocusItem());
        // Without the option every choice counts, the same item included.
        if (Caller && !Combo->Options().Contains(wo_FocusItemTriggersOnChange)) Combo->FireOnChange();
        FSelecting = false;
    }
    if (!Self) return;
    if (HasNativeWindow()) Close();
    // The combo went while it took the choice; nobody else frees this list.
    if (Self && !CallerWidget()) QueueMessage(this, zvlApplication(), ZVL_MSG_RELEASE);
}

void TComboboxDropdownWindow::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TComboboxDropdownWindow> Self(this);
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    // Esc closes the list even if the base handler has consumed the key already.
    if (!Self || AKey != kcEsc) return;
    Consumed = true;
    Close();
}

void TComboboxDropdownWindow::ShowTree()
{
    // The constructor's list size is provisional; the list fills the popup once DropDown has fixed
    // its size.
    FListBox->SetPosition(0, 0, Width(), Height());
    TComponentRef<TComboboxDropdownWindow> Self(this);
    Base::ShowTree();
    if (!Self) return;
    auto* Combo = dynamic_cast<TzvlBaseComboBox*>(CallerWidget());
    const std::int32_t D = Combo ? Combo->DropDownCount() : 8;
    const std::int32_t F = FListBox->FocusItem();
    const std::int32_t N = FListBox->Items()->Count();
    std::int32_t First;
    // Scrolls so that the chosen item is in view. With 8 rows and 20 items, item 5 starts the list
    // at 0, item 15 has only 4 items after it and starts it at 12, and item 10 starts it at 6,
    // near the middle. N - D cannot be negative, since F is at least D there.
    if (F < D) First = 0;
    else if (N - (F + 1) < D) First = N - D;
    else First = F - D / 2;
    FListBox->SetFirstItem(First);
    FListBox->Focus();
}

// ---- TzvlComboBox ----------------------------------------------------------

const zvl::TClassInfo& TzvlComboBox::StaticClassInfo()
{
    using T = TzvlComboBox;
    // Built once, at the first call, and shared by all instances. The defaults given here match
    // the initial values of the fields, such as 8 for DropDownCount and 1 for Margin, so change
    // both together.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlComboBox", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clBoxColor);
        P.Integer("DropDownCount", "LongInt", &T::DropDownCount, &T::SetDropDownCount).Default(8);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("ExtraHint", "TzvlString", [](const T& C) { return C.ExtraHint(); }, &T::SetExtraHint);
        P.Integer("FocusItem", "LongInt", &T::FocusItem, &T::SetFocusItem);
        P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Object("Items", "TStringList", &T::Items, &T::SetItems);
        P.Integer("Margin", "LongInt", &T::Margin, &T::SetMargin).Default(1);
        P.Set("Options", &T::Options, &T::SetOptions);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.String("Text", "TzvlString", &T::GetText, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
        P.Event("OnCloseUp", "TNotifyEvent", &T::OnCloseUp);
        zvl::PublishDragEventsByName(P);
        P.Event("OnDropDown", "TNotifyEvent", &T::OnDropDown);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        zvl::PublishMouseEvents(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
