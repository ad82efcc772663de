// lmx_propertygrid: the property list and its grid with the inline editor.
#include "lmx_propertygrid.h"

#include "lmx_widgetclass.h"
#include "zvl_base_canvas.h"
#include "zvl_base_font.h"
#include "zvl_colors.h"

#include <exception>

// ---- TPropertyList ---------------------------------------------------------

void TPropertyList::Clear()
{
    // Only the pointers go; the property objects belong to the descriptor and live on. The
    // destructor takes this same path.
    FList.clear();
    FWidget = nullptr;
}

TLMXWidgetProperty* TPropertyList::GetItem(int Index) const
{
    // An empty list fails this test for any index, so callers may pass a focus or editor row
    // straight in and test only for nil.
    if (Index < 0 || Index >= Count()) return nullptr;
    return FList[static_cast<std::size_t>(Index)];
}

namespace {
TPropertyList* GPropertyList = nullptr;
} // namespace

TPropertyList* PropertyList() { return GPropertyList; }
void SetPropertyList(TPropertyList* AList) { GPropertyList = AList; }

// ---- TwgPropertyList -------------------------------------------------------

TwgPropertyList::TwgPropertyList(TComponent* AOwner) : TzvlListBox(AOwner)
{
    // A change of row and a scroll both replace the editor instead of moving it, so a pending edit
    // is committed each time.
    OnChange = [this](TObject*) { OpenRowEditor(); };
    OnScroll = [this](TObject*) { OpenRowEditor(); };
    SetBackgroundColor(clWindowBackground);
}

std::int32_t TwgPropertyList::GetItemCount() const { return ListedProperties ? ListedProperties->Count() : 0; }

// With FirstItem() 2, row 5 starts at (5 - 2) * 23 = 69 plus the margin. A row scrolled off above
// gives a negative offset.
std::int32_t TwgPropertyList::RowTop(std::int32_t ARow) const { return (ARow - FirstItem()) * GetRowHeight() + Margin(); }

void TwgPropertyList::ReleaseEditor(bool ACommit)
{
    TLMXPropertyEditor* E = FEditor.Get();
    if (!E) return;
    // The handler is detached before focus moves, because losing focus is what may commit the
    // text. A freed target forces the same discard even when ACommit is true.
    if (!ACommit || !FEditorTarget) E->OnValueStored = nullptr;
    // Leaving the focused editor may commit its text, before it goes.
    SetFocusedChild(nullptr);
    // The reference is read again since the focus change can run handlers that already closed the
    // editor. The fields are reset before Free, so a nested call finds no editor to release.
    if (TLMXPropertyEditor* Left = FEditor.Get()) {
        Left->OnValueStored = nullptr;
        FEditor = nullptr;
        FEditorTarget = nullptr;
        FEditorRow = -1;
        Free(Left);
    }
}

void TwgPropertyList::OpenRowEditor()
{
    TLMXWidgetProperty* Prop = ListedProperties ? ListedProperties->GetItem(FocusItem()) : nullptr;
    if (!Prop) return;
    // The old editor goes first, while its own target is still recorded. With no property on the
    // focused row the function has already returned and the old editor stays.
    ReleaseEditor(true);
    TzvlWidget* Target = ListedProperties->Widget();
    if (!Target) return;
    TLMXPropertyEditor* E = Prop->NewInlineEditor(this);
    if (!E) return;
    // These fields are set before the controls are built, so that the catch branch below can free
    // a half-built editor through ReleaseEditor.
    FEditor = E;
    FEditorRow = FocusItem();
    FEditorTarget = Target;
    // With the default name column of 80 the editor starts at 83, right of the divider. Its height
    // is 23 - 1 = 22.
    E->SetPosition(NameColumnWidth + 3, RowTop(FEditorRow), Width() - Margin() - ScrollBarWidth() - NameColumnWidth - 3,
                   GetRowHeight() - 1);
    try {
        E->BuildControls();
        E->OnValueStored = [this](TObject* Sender) { OnRowEditorStored(Sender); };
        E->LoadValue(Target);
    } catch (const std::exception& Ex) {
        lmx::WriteDebugPair("Detected an error: ", Ex.what());
        ReleaseEditor(false);
        return;
    }
    E->SetVisible(true);
    SetFocusedChild(E);
}

void TwgPropertyList::CloseRowEditor() { ReleaseEditor(true); }

void TwgPropertyList::PlaceRowEditor()
{
    if (TLMXPropertyEditor* E = FEditor.Get())
        E->SetPosition(NameColumnWidth + 3, E->Top(), Width() - ScrollBarWidth() - NameColumnWidth - 3, E->Height());
}

void TwgPropertyList::OnRowEditorStored(TObject* Sender)
{
    auto* E = dynamic_cast<TLMXPropertyEditor*>(Sender);
    TzvlWidget* Target = ListedProperties ? ListedProperties->Widget() : nullptr;
    // A target freed (or replaced) since the editor was loaded takes nothing;
    // the editor closes at the next paint, outside its own handler.
    if (!E || E != FEditor.Get() || !Target || Target != FEditorTarget.Get()) return;
    // A refused value is logged and goes no further; the editor stays open on its row.
    try {
        E->StoreValue(Target);
    } catch (const std::exception& Ex) {
        lmx::WriteDebugPair("Detected an error: ", Ex.what());
    }
}

void TwgPropertyList::FollowEditorRow()
{
    TLMXPropertyEditor* E = FEditor.Get();
    if (!E) return;
    const TzvlWidget* Target = ListedProperties ? ListedProperties->Widget() : nullptr;
    // The property is compared as well as the target, since a refilled list can show the same
    // widget with another property on this row. A pending edit is then dropped, not stored
    // elsewhere.
    if (!FEditorTarget || Target != FEditorTarget.Get() ||
        (ListedProperties ? ListedProperties->GetItem(FEditorRow) : nullptr) != E->EditedProperty) {
        ReleaseEditor(false);
        return;
    }
    const std::int32_t Top = RowTop(FEditorRow);
    if (E->Top() != Top) E->SetPosition(E->Left(), Top, E->Width(), E->Height());
}

void TwgPropertyList::Paint()
{
    // The editor is moved or closed before the rows are drawn, so the base class paints with its
    // final state.
    FollowEditorRow();
    Base::Paint();
}

void TwgPropertyList::PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t)
{
    TLMXWidgetProperty* Prop = ListedProperties ? ListedProperties->GetItem(Index) : nullptr;
    TzvlCanvasBase* C = GetCanvas();
    if (!Prop || !C) return;
    // Centres the name: in a row of 23 with a font height of 15, the text starts 11 - 7 = 4 below
    // the row's top.
    const std::int32_t FontHeight = Font() ? Font()->GetLineHeight() : 0;
    C->TextOut(R.Left + 1, R.Top + R.Height / 2 - FontHeight / 2, Prop->Name);
    const std::int32_t X = R.Left + NameColumnWidth;
    const std::int32_t Bottom = R.Top + R.Height - 1;
    const std::int32_t Right = R.Left + R.Width - 1;
    C->SetDrawColor(clShadow1);
    C->Line(X, R.Top, X, Bottom);
    TzvlRect Area = MakeRect(X + 1, R.Top, Right - (X + 1), R.Height);
    C->SetDrawColor(BackgroundColor());
    // Filling after the name was drawn cuts off a long name at the divider.
    C->FillRect(Area);
    C->SetFontColor(clText1);
    Area.Left += 2;
    Area.Width -= 2;
    if (TzvlWidget* Wg = ListedProperties->Widget()) Prop->PaintValueCell(Wg, C, Area, TLMXRowFlags{});
    C->SetDrawColor(clShadow1);
    C->Line(0, Bottom, Right, Bottom);
}

void TwgPropertyList::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    if (!DividerDrag) {
        const std::int32_t D = Margin() + NameColumnWidth;
        // The cursor shape doubles as the hit test: ProcessLeftMouseDown starts a drag only while
        // it is curSizeWE. With a column of 80 the zone is 78 to 82, plus the margin.
        SetCursor(X >= D - 2 && X <= D + 2 ? curSizeWE : curDefault);
    } else {
        NameColumnWidth = X - Margin();
        PlaceRowEditor();
        Redraw();
    }
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
}

void TwgPropertyList::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    if (Cursor() == curSizeWE) DividerDrag = true;
    else Base::ProcessLeftMouseDown(X, Y, AShift);
}

void TwgPropertyList::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    // The base handler may run code that frees this list, so members are touched afterwards only
    // if the weak reference still holds.
    TComponentRef<TwgPropertyList> Self(this);
    if (DividerDrag) DividerDrag = false;
    else Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self) return;
    if (TLMXPropertyEditor* E = FEditor.Get(); E && E->Visible()) E->FocusEditor();
}

void TwgPropertyList::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    OpenRowEditor();
}

void TwgPropertyList::GainFocus()
{
    Base::GainFocus();
    // An editor already open is kept with its text; only a missing one is created.
    if (TLMXPropertyEditor* E = FEditor.Get()) E->SetVisible(true);
    else OpenRowEditor();
}

void TwgPropertyList::LoseFocus()
{
    Base::LoseFocus();
    if (TLMXPropertyEditor* E = FEditor.Get()) E->SetVisible(true);
}
