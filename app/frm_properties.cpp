// frm_properties: the object inspector window and what it shows and applies.
#include "frm_properties.h"

#include "lmx_designedform.h"
#include "lmx_formdesigner.h"
#include "lmx_extras.h"
#include "lmx_images.h"
#include "lmx_maindesigner.h"
#include "lmx_formparser.h"
#include "lmx_propertygrid.h"
#include "lmx_widgets.h"
#include "rtl_sysutils.h"
#include "zvl_base_canvas.h"
#include "zvl_button.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_iniutils.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_memo.h"
#include "zvl_panel.h"
#include "zvl_props.h"

#include <optional>
#include <vector>

namespace lmx {
namespace {
// The function that asks the user for a number. While none is set, PositionClick behaves as if the
// dialog had been cancelled.
TEditPositionProc GEditPosition;
} // namespace
void SetEditPositionProc(TEditPositionProc AProc) { GEditPosition = std::move(AProc); }
} // namespace lmx

namespace {

// Set at the start of AfterCreate and cleared in BeforeDestruction, so frmProperties gives null
// outside that span.
TComponentRef<TfrmProperties> GInspector;

const char* const StateSection = "frmPropertiesState";

// The lines of a string list joined by line feeds, none after the last.
std::string JoinLines(const TStrings& AList)
{
    std::string S;
    for (int I = 0; I < AList.Count(); ++I) {
        if (I > 0) S += '\n';
        S += AList.Strings(I);
    }
    return S;
}

// The last value stored under the owner and key; empty when none.
bool LastExtra(const TStrings& AList, const std::string& AOwner, const std::string& AKey, std::string& AValue)
{
    // When several values are stored the last one wins. When there is none, AValue keeps what it
    // held, so callers must test the result before using it; UpdateExtrasPanel reuses one string
    // for several keys and relies on that.
    const std::vector<std::string> V = lmx::ExtraValues(AList, AOwner, AKey);
    if (V.empty()) return false;
    AValue = V.back();
    return true;
}

// A True/False selector: item 0 shows AFirst, item 1 the other word.
void ShowChoice(TzvlComboBox* C, const std::string& AText)
{
    const int I = C->Items()->IndexOf(AText);
    // A text that is not among the items shows item 0, which is why each selector lists its
    // default first.
    C->SetFocusItem(I < 0 ? 0 : I);
}

// A number field's text as stored: the integer in decimal, else "0".
std::string NormalisedNumber(TzvlEdit* E)
{
    // Also writes the result back into the edit, so the user sees what is stored. Text that does
    // not read as a 32-bit integer becomes 0.
    std::int32_t V = 0;
    const std::string S = lmx::TryReadInt32(E->Text(), V) ? IntToStr(V) : "0";
    E->SetText(S);
    return S;
}

// The designed form that holds the widget, up the parent chain.
TDesignedForm* FormOf(TzvlWidget* W)
{
    // The search starts at the widget itself, so a designed form is its own answer. Null gives
    // null.
    for (TzvlWidget* P = W; P; P = P->GetParent())
        if (auto* F = dynamic_cast<TDesignedForm*>(P)) return F;
    return nullptr;
}

// First means first in the designer's widget list, not the one clicked first. Entries whose widget
// has gone are neither returned nor counted. With nothing selected the result is null, which
// callers take to mean the form itself.
TWidgetDesigner* FirstSelected(const TFormDesigner& D, int* ACount = nullptr)
{
    TWidgetDesigner* First = nullptr;
    int N = 0;
    for (const auto& R : D.Widgets)
        if (R->Selected && R->Widget) {
            if (!First) First = R.get();
            ++N;
        }
    if (ACount) *ACount = N;
    return First;
}

} // namespace

TfrmProperties* frmProperties() { return GInspector.Get(); }

void TfrmProperties::AfterCreate()
{
    Base::AfterCreate();
    GInspector = this;
    SetName("frmProperties");
    SetWindowTitle("Properties");
    SetPosition(10, 110, 270, 484);
    SetMinWidth(268);
    SetMinHeight(482);
    // The handler can run before the parts exist, and FormResize returns early in that case.
    OnResize = [this](TObject*) { FormResize(); };
    SetVisible(false);

    // Comes before the build steps, because they compute their positions from the window's width
    // and height.
    RestoreGeometry();
    RegisterAnchorImages();

    // Creation order is tab order: the parts stay in this order, top to bottom.
    BuildNameRow();
    // Each step from here on places its parts below those of an earlier step, reading their
    // bounds: the extras panel follows the grid, the buttons follow the panel and the memo follows
    // the anchor buttons. Changing the order would read parts that are still null.
    BuildPropertyGrid();
    BuildExtrasPanel();
    BuildPositionButtons();
    BuildAnchorButtons();
    BuildUnknownLines();
}

// The first run only clears the FirstLoad mark and keeps the default bounds. Later runs take the
// geometry that BeforeDestruction saved. Without a settings file the defaults stay.
void TfrmProperties::RestoreGeometry()
{
    if (TzvlINIFile* Ini = GetSettingsFile()) {
        if (Ini->ReadBool(StateSection, "FirstLoad", true)) {
            Ini->WriteBool(StateSection, "FirstLoad", false);
        } else {
            Ini->RestoreFormGeometry(this);
            ApplyGeometry();
        }
    }
}

void TfrmProperties::BuildNameRow()
{
    const std::int32_t W = Width();
    // Captions are 80 wide, as the name edit's width expects.
    lblClassCaption = CreateLabel(this, 5, 2, "Class:", 80);
    ClassLabel = CreateLabel(this, 53, 2, "", W - 53, 22);
    ClassLabel->SetFontDesc("#Label2");
    ClassLabel->SetAnchors(TAnchors{anLeft, anRight, anTop});
    lblName = CreateLabel(this, 5, 24, "Name:", 80);
    NameEdit = New<TzvlEdit>(this);
    NameEdit->SetName("name");
    // The caption starts at 5 and is 80 wide, so in a window of 270 the edit gets 270 - 84 + 28 =
    // 214 and ends at 267. FormResize repeats this formula, so a change here belongs there too.
    NameEdit->SetPosition(53, 21, W - (lblName->Left() + lblName->Width() - 1) + 28, NameEdit->Height());
    NameEdit->SetAnchors(TAnchors{anLeft, anRight, anTop});
    NameEdit->OnChange = [this](TObject*) {
        // Text set by the program must not be taken for typing; ShowName raises this flag around
        // its change.
        if (!FFillingName) NameChanged();
    };
    NameEdit->OnExit = [this](TObject*) { NameEditExit(); };
    // Kept so that MarkNameRefused can restore the normal colour.
    FNameEditColor = NameEdit->BackgroundColor();
}

void TfrmProperties::BuildPropertyGrid()
{
    const std::int32_t W = Width();
    PropertyGrid = New<TwgPropertyList>(this);
    // A starting height only, (484 - 48 - 150) / 2 = 143 at the default size. UpdateExtrasPanel
    // and FormResize set the final one.
    PropertyGrid->SetPosition(0, 48, W, (Height() - 48 - 150) / 2);
    PropertyGrid->SetAnchors(TAnchors{anLeft, anRight, anTop, anBottom});
    PropertyGrid->ListedProperties = PropertyList();
    // The list starts with the name edit as its widget, so the first RefreshInspector sees a
    // different object and fills the list.
    if (PropertyList()) PropertyList()->SetWidget(NameEdit);
    for (int I = 1; I <= 14; ++I) PropertyGrid->Items()->Add("row, " + IntToStr(I));
}

void TfrmProperties::BuildExtrasPanel()
{
    const std::int32_t W = Width();
    ExtrasPanel = New<TzvlPanel>(this);
    ExtrasPanel->SetPosition(0, PropertyGrid->Top() + PropertyGrid->Height(), W, 110);
    ExtrasPanel->SetAnchors(TAnchors{anLeft, anRight});
    ExtrasPanel->SetBackgroundColor(0xCCCCCC);
    ExtrasPanel->SetStyle(bsFlat);
    ExtrasPanel->SetVisible(false);
    ExtrasPanel->SetText("");
    // Painting does more than draw: it also positions the fields and makes them visible.
    ExtrasPanel->OnPaint = [this](TObject*) { PaintExtrasPanel(); };

    FocusableChoice = ExtrasChoice("focusable", {"True", "False"});
    SizeableChoice = ExtrasChoice("sizeable", {"True", "False"});
    ShowHintChoice = ExtrasChoice("showhint", {"True", "False"});
    VisibleChoice = ExtrasChoice("visible", {"True", "False"});
    // False comes first here, unlike the other selectors of this pair, because a form with no
    // stored entry counts as not full screen.
    FullScreenChoice = ExtrasChoice("fullscreen", {"False", "True"});
    EnabledChoice = ExtrasChoice("enabled", {"True", "False"});
    MinWidthEdit = ExtrasField("minwidth", "0");
    MinHeightEdit = ExtrasField("minheight", "0");
    MaxWidthEdit = ExtrasField("maxwidth", "0");
    MaxHeightEdit = ExtrasField("maxheight", "0");
    WindowPositionChoice = ExtrasChoice("WindowPosition", {"wpUser", "wpAuto", "wpScreenCenter", "wpOneThirdDown"});
    TagEdit = ExtrasField("Tag", "0");
    HintEdit = ExtrasField("Hint", "");
    // Hidden until PaintExtrasPanel knows which layout applies.
    for (TzvlWidget* C : std::initializer_list<TzvlWidget*>{
             FocusableChoice, SizeableChoice, ShowHintChoice, VisibleChoice, FullScreenChoice, EnabledChoice,
             MinWidthEdit, MinHeightEdit, MaxWidthEdit, MaxHeightEdit, WindowPositionChoice, TagEdit, HintEdit})
        C->SetVisible(false);
}

// The items are added before item 0 is chosen. Leaving the box stores the panel's values through
// OnExtrasExit; a changed choice alone stores nothing.
TzvlComboBox* TfrmProperties::ExtrasChoice(const char* AName, std::initializer_list<const char*> AItems)
{
    auto* C = New<TzvlComboBox>(ExtrasPanel);
    C->SetName(AName);
    C->SetBackgroundColor(0xE0E0E0);
    C->SetPosition(0, 0, C->Width(), 21);
    for (const char* S : AItems) C->Items()->Add(S);
    C->SetFocusItem(0);
    C->OnExit = [this](TObject* Sender) { OnExtrasExit(Sender); };
    return C;
}

TzvlEdit* TfrmProperties::ExtrasField(const char* AName, const char* AText)
{
    auto* E = New<TzvlEdit>(ExtrasPanel);
    E->SetName(AName);
    E->SetBackgroundColor(0xE0E0E0);
    E->SetPosition(0, 0, E->Width(), 21);
    E->SetText(AText);
    E->OnExit = [this](TObject* Sender) { OnExtrasExit(Sender); };
    return E;
}

void TfrmProperties::BuildPositionButtons()
{
    const std::int32_t W = Width();
    const std::int32_t Y = ExtrasPanel->Top() + ExtrasPanel->Height();
    const TAnchors LeftBottom{anLeft, anBottom}, RightBottom{anRight, anBottom};
    CreateLabel(this, 5, Y + 6, "Left:")->SetAnchors(LeftBottom);
    TzvlLabel* H = CreateLabel(this, W - 106, Y + 30, "Height:");
    H->SetPosition(H->Left(), H->Top(), H->Width(), 22);
    H->SetAnchors(RightBottom);
    CreateLabel(this, W - 106, Y + 5, "Top:")->SetAnchors(RightBottom);
    // The buttons double as displays: their caption is the current value and a click opens the
    // dialog to change it. They take no keyboard focus.
    auto PositionButton = [this](std::int32_t X, std::int32_t T, TAnchors A) {
        TzvlButton* B = CreateButton(this, X, T, 48, "0",
                                     [this](TObject* Sender) { PositionClick(Sender); },
                                     "");
        B->SetPosition(X, T, 48, 22);
        B->SetAnchors(A);
        B->SetFocusable(false);
        return B;
    };
    LeftButton = PositionButton(50, Y + 3, LeftBottom);
    TopButton = PositionButton(W - 53, Y + 3, RightBottom);
    CreateLabel(this, 5, Y + 31, "Width:")->SetAnchors(LeftBottom);
    WidthButton = PositionButton(50, Y + 28, LeftBottom);
    HeightButton = PositionButton(W - 53, Y + 28, RightBottom);
    CreateLabel(this, 5, Y + 56, "Anchors:")->SetAnchors(LeftBottom);
}

void TfrmProperties::BuildAnchorButtons()
{
    const std::int32_t W = Width();
    const std::int32_t Y = ExtrasPanel->Top() + ExtrasPanel->Height();
    // Each button has a group of its own and may be up, which makes the four independent toggles;
    // in one common group, pressing one would release another. They stand 41 apart, the last
    // ending 5 pixels from the right edge.
    auto AnchorButton = [this, Y](std::int32_t X, const char* AImage, const char* AName, std::int32_t AGroup) {
        TzvlButton* B = CreateButton(this, X, Y + 53, 26, "",
                                     [this](TObject*) { AnchorsClick(); },
                                     AImage);
        B->SetName(AName);
        B->SetShowImage(true);
        B->SetAllowAllUp(true);
        B->SetGroupIndex(AGroup);
        B->SetFocusable(false);
        B->SetAnchors(TAnchors{anRight, anBottom});
        return B;
    };
    AnchorLeftButton = AnchorButton(W - 154, "lmx.anchorleft", "anchor_left", 1);
    AnchorTopButton = AnchorButton(W - 113, "lmx.anchortop", "anchor_top", 2);
    AnchorBottomButton = AnchorButton(W - 72, "lmx.anchorbottom", "anchor_bottom", 3);
    AnchorRightButton = AnchorButton(W - 31, "lmx.anchorright", "anchor_right", 4);
}

void TfrmProperties::BuildUnknownLines()
{
    const std::int32_t W = Width();
    const TAnchors LeftBottom{anLeft, anBottom};
    const std::int32_t Z = AnchorRightButton->Top() + AnchorRightButton->Height();
    CreateLabel(this, 5, Z + 5, "Unknown lines:")->SetAnchors(LeftBottom);
    UnknownLinesMemo = New<TzvlMemo>(this);
    UnknownLinesMemo->SetBackgroundColor(0xEEEEEE);
    UnknownLinesMemo->SetPosition(0, Z + 21, W, 78);
    UnknownLinesMemo->SetAnchors(TAnchors{anLeft, anRight, anBottom});
    UnknownLinesMemo->SetFontDesc("#Edit2");
    // The handler processes pending messages, so later keystrokes change the
    // memo inside it, where the controller's guard turns them away; they are
    // applied once it returns, or the lines typed last would be lost.
    UnknownLinesMemo->OnChange = [this](TObject*) {
        if (FInLinesChange) {
            FLinesChangePending = true;
            return;
        }
        // The handler may end up destroying this window. Self is tested before any member is read
        // again, in the loop condition and before the flag is cleared.
        TComponentRef<TfrmProperties> Self(this);
        FInLinesChange = true;
        do {
            // Cleared before the call so that a change made during it is noticed. If b is typed
            // while a is being handled, the nested call sets the mark and returns, and the next
            // round passes on ab.
            FLinesChangePending = false;
            if (TMainDesigner* M = MainDesigner()) M->OnInspectorUnknownLines(UnknownLinesMemo->Text());
        } while (Self && FLinesChangePending);
        if (Self) FInLinesChange = false;
    };
}

void TfrmProperties::BeforeDestruction()
{
    // The geometry is saved while the window still has it, before the base class begins to take it
    // down.
    if (TzvlINIFile* Ini = GetSettingsFile()) Ini->SaveFormGeometry(this);
    if (GInspector == this) GInspector = nullptr;
    Base::BeforeDestruction();
}

// F11 moves the focus from the inspector to the selected designed form. The key counts as consumed
// even when no form is selected, and the base class is still called with that result.
void TfrmProperties::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (AKey == kcF11) {
        if (TFormDesigner* D = lmx::SelectedForm())
            if (TDesignedForm* F = D->Form.Get()) {
                F->Focus();
                F->FocusNativeWindow();
            }
        Consumed = true;
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

// Lays out the parts whose size depends on the window. The extras panel's tag tells the layouts
// apart: 1 for a widget, 0 for a form.
void TfrmProperties::FormResize()
{
    if (!NameEdit || !PropertyGrid || !ExtrasPanel) return;
    NameEdit->SetPosition(NameEdit->Left(), NameEdit->Top(), Width() - (lblName->Left() + lblName->Width() - 1) + 28,
                          NameEdit->Height());
    const bool WidgetLayout = ExtrasPanel->Tag() == 1;
    PropertyGrid->SetPosition(PropertyGrid->Left(), PropertyGrid->Top(), PropertyGrid->Width(),
                              WidgetLayout ? Height() - 310 : 97);
    ExtrasPanel->SetPosition(ExtrasPanel->Left(),
                             PropertyGrid->Top() + PropertyGrid->Height() + (WidgetLayout ? 1 : -2),
                             ExtrasPanel->Width(), ExtrasPanel->Height());
}

// Draws the captions and lines of the extras table and then puts the fields into its cells. The
// cells are computed from the panel's present width on each paint, so the fields follow a resize
// without code elsewhere.
void TfrmProperties::PaintExtrasPanel()
{
    TzvlPanel* P = ExtrasPanel;
    TzvlCanvasBase* C = P ? P->GetCanvas() : nullptr;
    if (!C) return;
    // The table has four columns: caption, field, caption, field. At a width of 270 a quarter is
    // 67, so the first field runs from 68 for 66 pixels.
    const std::int32_t Pw = P->Width(), Ph = P->Height(), Q = Pw / 4;
    const bool FormLayout = P->Tag() == 0;
    auto Caption = [&](std::int32_t X, std::int32_t Row, const char* AText) {
        C->TextOut(X, Row * 22 + 2, AText);
    };
    // Rows are 22 high and a field 21, one pixel below the line. Seven form rows make 154 and
    // three widget rows 66, which fits the panel heights of 155 and 67 set in UpdateExtrasPanel.
    auto Place = [&](TzvlWidget* W, std::int32_t X, std::int32_t Row, std::int32_t AWidth) {
        W->SetPosition(X, Row * 22 + 1, AWidth, 21);
        W->SetVisible(true);
    };
    C->BeginPaint();
    C->SetFontColor(0xFF000000);
    C->SetDrawColor(0xFF000000);
    Caption(4, 0, "Visible");
    Caption(Pw / 2 + 4, 0, "ShowHint");
    Caption(4, 1, "Hint");
    Caption(4, 2, "Focusable");
    Caption(FormLayout ? Pw / 2 + 4 : Pw / 2 + 35, 2, "Tag");
    if (FormLayout) {
        Caption(4, 3, "FullScreen");
        Caption(Pw / 2 + 4, 3, "Sizable");
        Caption(4, 4, "MinWidth");
        Caption(Pw / 2 + 4, 4, "MaxWidth");
        Caption(4, 5, "MinHeight");
        Caption(Pw / 2 + 4, 5, "MaxHeight");
        Caption(4, 6, "WindowPosition");
    }
    C->SetDrawColor(0xFF808080);
    for (std::int32_t Y = 0; Y < Ph; Y += 22) C->Line(0, Y, Pw, Y);
    C->Line(0, 0, Pw - 1, 0);
    C->Line(0, Ph, Pw - 1, Ph);
    C->Line(Pw - 1, 0, Pw - 1, Ph);
    C->Line(0, 0, 0, Ph);
    C->EndPaint();

    Place(VisibleChoice, Q + 1, 0, Q - 1);
    Place(ShowHintChoice, 3 * Q + 1, 0, Q - 1);
    Place(HintEdit, Q + 1, 1, 3 * Q - 1);
    Place(FocusableChoice, Q + 1, 2, Q - 1);
    Place(TagEdit, 3 * Q + 1, 2, Q - 1);
    // The form's fields are not hidden again for a widget. Row 3 starts at 3 * 22 + 1 = 67, just
    // below the edge of the shorter panel.
    if (FormLayout) {
        Place(FullScreenChoice, Q + 1, 3, Q - 1);
        Place(SizeableChoice, 3 * Q + 1, 3, Q - 1);
        Place(MinWidthEdit, Q + 1, 4, Q - 1);
        Place(MaxWidthEdit, 3 * Q + 1, 4, Q - 1);
        Place(MinHeightEdit, Q + 1, 5, Q - 1);
        Place(MaxHeightEdit, 3 * Q + 1, 5, Q - 1);
        Place(WindowPositionChoice, 105, 6, Pw - 105 - 1);
    }
}

// Shows a name without treating it as typed, and drops any refusal mark first, since the mark
// belonged to the text being replaced. The flag's former value is restored, so nested calls work.
void TfrmProperties::ShowName(const std::string& AName)
{
    MarkNameRefused("");
    const bool Was = FFillingName;
    FFillingName = true;
    NameEdit->SetText(AName);
    FFillingName = Was;
}

// An empty reason clears the mark: normal colour, no hint and no object remembered. Otherwise the
// object is kept with the reason, so RefreshInspector can tell whether the refused text belongs to
// the object it shows.
void TfrmProperties::MarkNameRefused(const std::string& AReason, TComponent* AObject)
{
    FNameRefusal = AReason;
    FRefusedFor = AReason.empty() ? nullptr : AObject;
    NameEdit->SetBackgroundColor(AReason.empty() ? FNameEditColor : lmx::clNameRefused);
    NameEdit->SetHint(AReason);
    NameEdit->SetShowHint(!AReason.empty());
}

void TfrmProperties::NameEditExit()
{
    if (FNameRefusal.empty()) return;
    // Reason and object are copied because ShowName clears both. That clearing also makes a second
    // exit, caused by the message window, return at once.
    const std::string Why = FNameRefusal;
    TComponentRef<TComponent> Object(FRefusedFor.Get());
    // The typing is over: the edit shows the name the object has, before
    // the message, whose own focus changes leave the edit again.
    ShowName(Object ? Object->Name() : std::string());
    if (auto* D = lmx::Context().Dialogs)
        D->ShowMessageWindow(Why + "\nThe name stays \"" + NameEdit->Text() + "\".", lmx::NameNotChangedTitle, true);
}

// Shows the first selected widget, or the form when none is selected. The property list is rebuilt
// only for a new object; for the same one the texts, positions, anchors and extras are read
// afresh.
void TfrmProperties::RefreshInspector()
{
    TFormDesigner* D = lmx::SelectedForm();
    TPropertyList* L = PropertyList();
    if (!D || !L || !PropertyGrid) return;
    int Count = 0;
    TWidgetDesigner* R = FirstSelected(*D, &Count);
    TzvlWidget* Obj = R ? R->Widget.Get() : D->Form.Get();
    TLMXWidgetClass* Desc = R ? R->WidgetClass : FormWidgetClass();
    if (!Obj) return;

    // The focused property is remembered by name, so moving to another object keeps the same row
    // focused if that object has the property too.
    std::string Remembered;
    if (TLMXWidgetProperty* P = L->GetItem(PropertyGrid->FocusItem())) Remembered = P->Name;
    if (L->Widget() != Obj) {
        // An open editor belongs to a row that is about to be removed, so it is closed before the
        // list is cleared.
        PropertyGrid->CloseRowEditor();
        L->Clear();
        L->SetWidget(Obj);
        int Focus = -1;
        for (int I = 0; Desc && I < Desc->PropertyCount(); ++I) {
            TLMXWidgetProperty* P = Desc->GetProperty(I);
            const std::string U = UpperCase(P->Name);
            // These three are edited in the extras panel instead.
            if (U == "WINDOWPOSITION" || U == "SHOWHINT" || U == "HINT") continue;
            // The count before adding is the index the new item gets. The loop's own index would
            // be too high once a property has been skipped.
            if (!Remembered.empty() && U == UpperCase(Remembered)) Focus = L->Count();
            L->AddItem(P);
        }
        PropertyGrid->ResetFocusItem();
        if (Focus >= 0) PropertyGrid->SetFocusItem(Focus);
    }
    // A widget of this type shows the class name it stores, not that of its own type.
    if (auto* O = dynamic_cast<TOtherWidget*>(Obj)) ClassLabel->SetText(O->WidgetClassName);
    else if (const zvl::TClassInfo* Info = zvl::ClassInfoOf(Obj)) ClassLabel->SetText(Info->ClassName());
    // A refused name stays under the user's fingers until the edit is left.
    if (FNameRefusal.empty() || FRefusedFor.Get() != Obj) ShowName(Obj->Name());
    // A widget keeps its lines as a list, the form as one string.
    UnknownLinesMemo->SetText(R ? JoinLines(R->UnknownLines) : D->FormUnknownLines);
    // Name and unknown lines belong to a single object, so they are hidden when two or more
    // widgets are selected.
    NameEdit->SetVisible(Count < 2);
    UnknownLinesMemo->SetVisible(Count < 2);
    PropertyGrid->ResetFocusItem();
    PropertyGrid->Redraw();
    LeftButton->SetText(IntToStr(Obj->Left()));
    TopButton->SetText(IntToStr(Obj->Top()));
    WidthButton->SetText(IntToStr(Obj->Width()));
    HeightButton->SetText(IntToStr(Obj->Height()));
    const TAnchors A = Obj->Anchors();
    AnchorLeftButton->SetDown(A.Contains(anLeft));
    AnchorTopButton->SetDown(A.Contains(anTop));
    AnchorRightButton->SetDown(A.Contains(anRight));
    AnchorBottomButton->SetDown(A.Contains(anBottom));
    UpdateExtrasPanel(Obj);
}

// Fills the extras fields from the entries stored in the designed form, sizes the grid and panel
// for a form or a widget, and records the layout in the panel's tag. The redraw at the end places
// the fields.
void TfrmProperties::UpdateExtrasPanel(TzvlWidget* AObject)
{
    if (!lmx::SelectedForm() || !AObject) return;
    const TAnchors GridAnchors{anLeft, anRight, anTop}, PanelAnchors{anLeft, anRight, anBottom};
    auto TrueFalse = [](TzvlComboBox* C, const TStrings& AList, const std::string& AOwner, const char* AKey) {
        std::string V;
        // Anything but a stored False, in any letter case, shows as True, including a missing
        // entry. Full screen below works the other way round.
        ShowChoice(C, LastExtra(AList, AOwner, AKey, V) && SameText(V, "False") ? "False" : "True");
    };
    auto Number = [](TzvlEdit* E, const TStrings& AList, const std::string& AOwner, const char* AKey) {
        std::string V;
        E->SetText(LastExtra(AList, AOwner, AKey, V) ? V : "0");
    };
    if (auto* F = dynamic_cast<TDesignedForm*>(AObject)) {
        const TStrings& L = F->Extras;
        const std::string Owner = lmx::ExtraOwnerPath(F->Name());
        TrueFalse(SizeableChoice, L, Owner, "siz");
        TrueFalse(FocusableChoice, L, Owner, "foc");
        TrueFalse(VisibleChoice, L, Owner, "vis");
        TrueFalse(ShowHintChoice, L, Owner, "shi");
        TrueFalse(EnabledChoice, L, Owner, "ena");
        std::string V;
        ShowChoice(FullScreenChoice, LastExtra(L, Owner, "ful", V) && SameText(V, "True") ? "True" : "False");
        Number(MinWidthEdit, L, Owner, "miw");
        Number(MaxWidthEdit, L, Owner, "maw");
        Number(MinHeightEdit, L, Owner, "mih");
        Number(MaxHeightEdit, L, Owner, "mah");
        Number(TagEdit, L, Owner, "tag");
        HintEdit->SetText(LastExtra(L, Owner, "hin", V) ? V : "");
        // A missing or unknown position shows the first item, wpUser.
        const int Pos = LastExtra(L, Owner, "wip", V) ? WindowPositionChoice->Items()->IndexOf(V) : 0;
        WindowPositionChoice->SetFocusItem(Pos < 0 ? 0 : Pos);
        // The grid gives up its bottom anchor, because its height is set here and in FormResize
        // and must not also stretch with the window.
        PropertyGrid->SetAnchors(GridAnchors);
        ExtrasPanel->SetAnchors(PanelAnchors);
        PropertyGrid->SetPosition(PropertyGrid->Left(), PropertyGrid->Top(), PropertyGrid->Width(), 97);
        // With the grid at 48 the panel starts at 48 + 97 - 2 = 143 and ends at 298.
        ExtrasPanel->SetPosition(ExtrasPanel->Left(), PropertyGrid->Top() + 97 - 2, ExtrasPanel->Width(), 155);
        // FormResize and PaintExtrasPanel choose their layout by this tag, so it must be set
        // before the redraw.
        ExtrasPanel->SetTag(0);
    } else {
        // With no entries of its own the widget shows the defaults, never
        // what the previous object showed (a later exit would store it).
        TStringList None;
        TDesignedForm* Holder = FormOf(AObject);
        const TStrings& L = Holder ? static_cast<const TStrings&>(Holder->Extras) : None;
        // A widget's entries are kept in the form's list under a path made from both names.
        // Entries of one widget are thus found by its current name.
        const std::string Owner = Holder ? lmx::ExtraOwnerPath(Holder->Name(), AObject->Name()) : std::string();
        TrueFalse(VisibleChoice, L, Owner, "vis");
        TrueFalse(FocusableChoice, L, Owner, "foc");
        TrueFalse(ShowHintChoice, L, Owner, "shi");
        Number(TagEdit, L, Owner, "tag");
        std::string V;
        HintEdit->SetText(LastExtra(L, Owner, "hin", V) ? V : "");
        PropertyGrid->SetAnchors(GridAnchors);
        ExtrasPanel->SetAnchors(PanelAnchors);
        PropertyGrid->SetPosition(PropertyGrid->Left(), PropertyGrid->Top(), PropertyGrid->Width(), Height() - 310);
        ExtrasPanel->SetPosition(ExtrasPanel->Left(), PropertyGrid->Top() + PropertyGrid->Height() + 1,
                                 ExtrasPanel->Width(), 67);
        ExtrasPanel->SetTag(1);
    }
    ExtrasPanel->SetVisible(true);
    ExtrasPanel->Redraw();
}

// Stores every field of the current layout, whichever one was left. The target is the object held
// by the property list, which the fields were filled for, so the values still reach it when the
// selection has already moved on.
void TfrmProperties::OnExtrasExit(TObject*)
{
    TPropertyList* PL = PropertyList();
    TzvlWidget* Obj = PL ? PL->Widget() : nullptr;
    if (!Obj) return;
    if (auto* F = dynamic_cast<TDesignedForm*>(Obj)) {
        // The numbers are normalised before anything is stored, so the entries hold plain decimal
        // integers and the edits show the same.
        const std::string MiW = NormalisedNumber(MinWidthEdit), MaW = NormalisedNumber(MaxWidthEdit),
                          MiH = NormalisedNumber(MinHeightEdit), MaH = NormalisedNumber(MaxHeightEdit),
                          Tag = NormalisedNumber(TagEdit);
        const std::string Owner = lmx::ExtraOwnerPath(F->Name());
        TStrings& L = F->Extras;
        lmx::SetExtra(L, Owner, "siz", SizeableChoice->Text());
        lmx::SetExtra(L, Owner, "foc", FocusableChoice->Text());
        lmx::SetExtra(L, Owner, "vis", VisibleChoice->Text());
        lmx::SetExtra(L, Owner, "ful", FullScreenChoice->Text());
        lmx::SetExtra(L, Owner, "ena", EnabledChoice->Text());
        lmx::SetExtra(L, Owner, "shi", ShowHintChoice->Text());
        lmx::SetExtra(L, Owner, "miw", MiW);
        lmx::SetExtra(L, Owner, "maw", MaW);
        lmx::SetExtra(L, Owner, "mih", MiH);
        lmx::SetExtra(L, Owner, "mah", MaH);
        lmx::SetExtra(L, Owner, "wip", WindowPositionChoice->Text());
        lmx::SetExtra(L, Owner, "tag", Tag);
        lmx::SetExtra(L, Owner, "hin", HintEdit->Text());
        return;
    }
    const std::string Tag = NormalisedNumber(TagEdit);
    TDesignedForm* F = FormOf(Obj);
    // Without a designed form above the object there is no list to store into.
    if (!F) return;
    const std::string Owner = lmx::ExtraOwnerPath(F->Name(), Obj->Name());
    TStrings& L = F->Extras;
    lmx::SetExtra(L, Owner, "vis", VisibleChoice->Text());
    lmx::SetExtra(L, Owner, "shi", ShowHintChoice->Text());
    lmx::SetExtra(L, Owner, "hin", HintEdit->Text());
    lmx::SetExtra(L, Owner, "tag", Tag);
    lmx::SetExtra(L, Owner, "foc", FocusableChoice->Text());
}

// Gives an empty text while the name edit has not been built.
std::string TfrmProperties::NameEditText() const { return NameEdit ? NameEdit->Text() : std::string(); }

void TfrmProperties::FocusInspectorWindow()
{
    Focus();
    FocusNativeWindow();
}

void TfrmProperties::SetWindowVisible(bool AVisible)
{
    if (AVisible) Show();
    else Hide();
}

void TfrmProperties::SetNameEditText(const std::string& AText)
{
    // Goes through ShowName so the new text does not come back as a typed name.
    if (NameEdit) ShowName(AText);
}


void TfrmProperties::NameChanged()
{
    // Processing messages and the controller's call can each destroy this window, so Self is
    // tested after both.
    TComponentRef<TfrmProperties> Self(this);
    // Pending input first: the name is what the edit holds after it.
    zvlApplication()->ProcessMessages();
    TMainDesigner* M = MainDesigner();
    if (!Self || !M) return;
    // While the user types, the edit keeps what was typed: a name the object
    // cannot take is only marked, with the reason.
    const lmx::TNameOutcome Outcome = M->OnInspectorName(NameEdit->Text());
    // An accepted name carries an empty refusal and so clears an earlier mark. An outcome that was
    // not handled leaves the mark as it is.
    if (Self && Outcome.Handled) MarkNameRefused(Outcome.Refusal, Outcome.Object.Get());
}

// Opens the number dialog for the clicked button, offering the present value of the first selected
// widget or of the form. The controller receives the field and the result, not the object.
void TfrmProperties::PositionClick(TObject* Sender)
{
    TMainDesigner* M = MainDesigner();
    TFormDesigner* D = lmx::SelectedForm();
    if (!M || !D || !M->InspectorEditsReady()) return;
    TWidgetDesigner* First = FirstSelected(*D);
    TzvlWidget* Obj = First ? First->Widget.Get() : D->Form.Get();
    if (!Obj) return;
    using lmx::TPositionField;
    TPositionField Field;
    std::string Caption;
    std::int32_t Current;
    // The commas make each branch a single statement that sets field, caption and value together.
    // Another sender leaves the method, so none of the three is used unset.
    if (Sender == LeftButton) Field = TPositionField::Left, Caption = "Left :=", Current = Obj->Left();
    else if (Sender == TopButton) Field = TPositionField::Top, Caption = "Top :=", Current = Obj->Top();
    else if (Sender == WidthButton) Field = TPositionField::Width, Caption = "Width :=", Current = Obj->Width();
    else if (Sender == HeightButton) Field = TPositionField::Height, Caption = "Height :=", Current = Obj->Height();
    else return;
    const std::string Title = Obj->Name();
    std::string Text = IntToStr(Current);
    // None: the dialog was cancelled or gave no number above -999.
    std::optional<std::int32_t> Value;
    TComponentRef<TfrmProperties> Self(this);
    {
        // The Multi-Selector waits while the dialog runs, as while the edit is applied.
        lmx::TFlagScope Guard(MultiSelectReady, false, true);
        std::int32_t V = 0;
        // The text goes into the dialog and comes back edited. The limit is exclusive: -998 is
        // accepted, -999 counts as no number.
        if (lmx::GEditPosition && lmx::GEditPosition(Title, Caption, Text) && lmx::TryReadInt32(Text, V) && V > -999)
            Value = V;
    }
    // With no new value the buttons are filled again from the object, which may have changed while
    // the dialog was open.
    if (Self && !Value) RefreshInspector();
    // Re-fetched: the dialog ran nested turns.
    if (TMainDesigner* Now = MainDesigner()) Now->OnInspectorPosition(Field, Value);
}

// Sends the whole set read from the four buttons, not just the one clicked. RefreshInspector must
// have set them for the current object beforehand, or a click would carry over another object's
// anchors.
void TfrmProperties::AnchorsClick()
{
    TAnchors A;
    if (AnchorLeftButton->Down()) A.Include(anLeft);
    if (AnchorTopButton->Down()) A.Include(anTop);
    if (AnchorRightButton->Down()) A.Include(anRight);
    if (AnchorBottomButton->Down()) A.Include(anBottom);
    if (TMainDesigner* M = MainDesigner()) M->OnInspectorAnchors(A);
}
