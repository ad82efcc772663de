// frm_properties: the object inspector window. From top to bottom: the class
// label, the name edit, the property grid, the panel of extra settings, the
// position and size buttons, the four anchor toggles and the memo of the
// object's unrecognised source lines. It shows the selected form's first
// selected widget, or the form, and hands what the user changes to the
// controller as the new value.
//
// The inspector's own filling of the name edit is no user change: it renames
// nothing and reaches no handler.
#pragma once

#include "lmx_context.h"
#include "zvl_form.h"

#include <functional>
#include <string>

class TFormDesigner;
class TPropertyList;
class TwgPropertyList;
class TzvlButton;
class TzvlComboBox;
class TzvlEdit;
class TzvlLabel;
class TzvlMemo;
class TzvlPanel;

namespace lmx {
// The name edit's colour while it holds a name its object did not take, and
// the title of the message that tells why when the edit is left.
constexpr TzvlColor clNameRefused = 0xFFFFC8C8;
constexpr const char* NameNotChangedTitle = "Name not changed";

// The position dialog: its title, caption ("Left :=" ...) and the edit's
// text, changed in place; true on OK. The program plugs in its dialog; with
// none plugged in the dialog counts as cancelled.
using TEditPositionProc = std::function<bool(const std::string& ATitle, const std::string& ACaption, std::string& AText)>;
void SetEditPositionProc(TEditPositionProc AProc);
} // namespace lmx

class TfrmProperties : public TzvlForm, public lmx::IInspectorWindow {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;

    TzvlLabel* lblClassCaption = nullptr;
    TzvlLabel* lblName = nullptr;
    TzvlLabel* ClassLabel = nullptr;
    TzvlEdit* NameEdit = nullptr;
    TzvlMemo* UnknownLinesMemo = nullptr;
    TzvlButton *LeftButton = nullptr, *TopButton = nullptr, *WidthButton = nullptr, *HeightButton = nullptr;
    TzvlButton *AnchorLeftButton = nullptr, *AnchorTopButton = nullptr, *AnchorRightButton = nullptr,
               *AnchorBottomButton = nullptr;
    TwgPropertyList* PropertyGrid = nullptr;
    TzvlPanel* ExtrasPanel = nullptr;
    TzvlComboBox *SizeableChoice = nullptr, *FullScreenChoice = nullptr, *VisibleChoice = nullptr,
                 *EnabledChoice = nullptr, *WindowPositionChoice = nullptr, *FocusableChoice = nullptr,
                 *ShowHintChoice = nullptr;
    TzvlEdit *MaxHeightEdit = nullptr, *MinHeightEdit = nullptr, *MaxWidthEdit = nullptr, *MinWidthEdit = nullptr,
             *TagEdit = nullptr, *HintEdit = nullptr;

    void BeforeDestruction() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void AfterCreate() override;

    void FormResize();
    void PaintExtrasPanel();
    void OnExtrasExit(TObject* Sender);
    void UpdateExtrasPanel(TzvlWidget* AObject);

    // lmx::IInspectorWindow
    void RefreshInspector() override;
    void FocusInspectorWindow() override;
    void SetWindowVisible(bool AVisible) override;
    void SetNameEditText(const std::string& AText) override;
    std::string NameEditText() const override;

    // Why the typed name was not taken; empty while the edit shows the
    // object's name or a name it took.
    const std::string& NameRefusal() const { return FNameRefusal; }

private:
    void RestoreGeometry();
    void BuildNameRow();
    void BuildPropertyGrid();
    void BuildExtrasPanel();
    // One selector or field of the extras panel; the panel's paint places it.
    TzvlComboBox* ExtrasChoice(const char* AName, std::initializer_list<const char*> AItems);
    TzvlEdit* ExtrasField(const char* AName, const char* AText);
    void BuildPositionButtons();
    void BuildAnchorButtons();
    void BuildUnknownLines();
    // The name edit filled by the inspector itself.
    void ShowName(const std::string& AName);
    // While the user types, the edit keeps what was typed: a name the object
    // cannot take only marks the edit, with the reason as its hint.
    void MarkNameRefused(const std::string& AReason, TComponent* AObject = nullptr);
    // Leaving the edit with a refused name tells why, then shows the name
    // the object kept.
    void NameEditExit();
    // What the user changed, handed to the controller as the new value.
    void NameChanged();
    void PositionClick(TObject* Sender);
    void AnchorsClick();

    bool FFillingName = false;
    std::string FNameRefusal;
    TComponentRef<TComponent> FRefusedFor;
    TzvlColor FNameEditColor = 0;
    // A memo change that arrived while the handler of an earlier one ran.
    bool FInLinesChange = false;
    bool FLinesChangePending = false;
};

// The program's inspector window; nil when there is none.
TfrmProperties* frmProperties();
