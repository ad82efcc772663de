// lmx_context: what the design surface asks of the parts of the program that
// are built above it (controller, inspector, palette, Multi-Selector, speech
// kit, the designer's dialogs). Each is a small interface declared here and
// plugged into the one DesignerContext by the program at start-up, or by a
// test with fakes. A missing part is simply not asked: the helpers below
// answer for it (no grid, designer ready, nothing to refresh, no dialog).
#pragma once

#include "zvl_enums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TComponent;
class TFormDesigner;
class TLMXWidgetClass;
class TzvlTreeView;

namespace lmx {

// The controller's side: the selected form, its options and guards.
class IDesignerController {
public:
    virtual ~IDesignerController() = default;
    virtual TFormDesigner* SelectedForm() const = 0;
    // This form becomes the selected one; the previous form's widgets are deselected.
    virtual void SetSelectedForm(TFormDesigner* ADesigner) = 0;
    // "Form" plus the smallest number no open form uses.
    virtual std::string NextFormName() = 0;
    virtual std::int32_t GridResolution() const = 0;
    // False while nothing is loaded and while New, Open or an undo reload runs.
    virtual bool DesignerReady() const = 0;
    // The next spoken "selected" announcement is left out.
    virtual void SetSkipSpokenSelection(bool AValue) = 0;
    // Why the designed form of ADesigner cannot take ANewName: another form
    // has it, or the unit's code already uses it (or "T" + it) for something
    // else. Empty when it can.
    virtual std::string FormNameRefusal(const TFormDesigner& /*ADesigner*/, const std::string& /*ANewName*/) const
    {
        return {};
    }
    // Why a widget of ADesigner cannot take ANewName in the unit's code:
    // the code uses it for something else, or names the widget where it may
    // mean something else. Empty when it can.
    virtual std::string WidgetNameRefusal(const TFormDesigner& /*ADesigner*/, const TComponent& /*AWidget*/,
                                          const std::string& /*ANewName*/) const
    {
        return {};
    }
    // The unit's text outside the designer's blocks, as it stands now.
    virtual std::string SourceOutsideBlocks() const { return {}; }
};

// The object inspector's side.
class IInspector {
public:
    virtual ~IInspector() = default;
    // Shows the selected form's first selected widget, else the form.
    virtual void RefreshInspector() = 0;
    virtual std::string NameEditText() const = 0;
    // The inspector window takes the focus, its native window too.
    virtual void FocusInspectorWindow() = 0;
};

// The main window's palette.
class IDesignerPalette {
public:
    virtual ~IDesignerPalette() = default;
    // The chosen descriptor; nil when none.
    virtual TLMXWidgetClass* PaletteChoice() const = 0;
    // Nil: the palette back to its first entry, all its buttons up.
    virtual void SetPaletteChoice(TLMXWidgetClass* AClass) = 0;
    // The class combo's focus item becomes -1.
    virtual void ClearClassCombo() = 0;
};

class IMultiSelector {
public:
    virtual ~IMultiSelector() = default;
    virtual bool IsVisible() const = 0;
    virtual void ReloadWidgets() = 0;
    virtual void RefreshPositions() = 0;
};

// The speech kit; each operation gives 0 for success and -1 for failure.
class ISpeechKit {
public:
    virtual ~ISpeechKit() = default;
    virtual bool IsLoaded() const = 0;
    virtual int HookAll() = 0;
    virtual int UnhookAll() = 0;
    virtual int Pause() = 0;
    virtual int Resume() = 0;
    virtual int Stop() = 0;
    virtual int Say(const std::string& AText) = 0;
};

// The widget-order dialog: a form with a tree view the user rearranges.
// Destroying the object frees the dialog.
class IWidgetOrderDialog {
public:
    virtual ~IWidgetOrderDialog() = default;
    virtual void SetWindowTitle(const std::string& ATitle) = 0;
    virtual void SetFormName(const std::string& AName) = 0;
    virtual TzvlTreeView* TreeView() = 0;
    virtual TzvlModalResult ShowModal() = 0;
};

class IDesignerDialogs {
public:
    virtual ~IDesignerDialogs() = default;
    // The custom-widget dialog, its edits preset with AName and AClassName;
    // true on mrOK, the edits' texts then given back in both.
    virtual bool RunInsertCustomDialog(std::string& AName, std::string& AClassName) = 0;
    virtual std::unique_ptr<IWidgetOrderDialog> NewWidgetOrderForm() = 0;
    virtual void ShowMessageWindow(const std::string& AMessage, const std::string& ATitle, bool ACentreText) = 0;
    // Asked before widgets are deleted that hand-written lines still name
    // (ANames: the widgets, comma-separated); the lines stay whatever the
    // answer. True deletes them all the same.
    virtual bool ConfirmDeleteNamed(const std::string& ANames, const std::vector<std::string>& ALines) = 0;
};

// Not owned; whoever plugs a part in takes it out again before it goes.
struct DesignerContext {
    IDesignerController* Controller = nullptr;
    IInspector* Inspector = nullptr;
    IDesignerPalette* Palette = nullptr;
    IMultiSelector* MultiSelector = nullptr;
    ISpeechKit* Speech = nullptr;
    IDesignerDialogs* Dialogs = nullptr;
};

DesignerContext& Context();

// Puts the context back as it was when the scope ends (tests, nested set-ups).
class TContextScope {
public:
    TContextScope() : FSaved(Context()) {}
    ~TContextScope() { Context() = FSaved; }
    TContextScope(const TContextScope&) = delete;
    TContextScope& operator=(const TContextScope&) = delete;

private:
    DesignerContext FSaved;
};

// The questions the surface asks, answered for a missing part.
std::int32_t GridResolution();  // 0 without a controller
bool DesignerReady();           // true without a controller
TFormDesigner* SelectedForm();  // nil without a controller
void RefreshInspector();
std::string InspectorNameText();  // empty without an inspector
bool MultiSelectorVisible();
ISpeechKit* LoadedSpeechKit();  // nil unless plugged in and loaded

// A drag or grid offset cut to a multiple of the grid toward zero (-7 with
// 4 gives -4); unchanged for a grid of 1 or less.
std::int32_t SnapToGrid(std::int32_t AOffset, std::int32_t AGrid);

} // namespace lmx
