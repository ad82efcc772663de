// lmx_propertyeditors: the editors the property grid lays over the value
// cell of its focused row. A general edit line serves integers, strings and
// floats; a drop-down choice serves enumerations, Booleans and references;
// a value face with a "..." button serves the kinds edited in a dialog.
// Editors hand a change back only through NotifyValueStored; the grid then
// calls StoreValue with the inspected widget.
#pragma once

#include "lmx_widgetclass.h"

#include <cstdint>
#include <string>

class TzvlButton;
class TzvlComboBox;
class TzvlEdit;

namespace lmx {
// "UndoOnExit": leaving a changed edit line drops the change instead of
// committing it. The controller's option, read from the settings.
bool UndoOnExit();
void SetUndoOnExit(bool AValue);
} // namespace lmx

class TGeneralPropertyEditor : public TLMXPropertyEditor {
    using Base = TLMXPropertyEditor;

public:
    enum TMode : std::int32_t { pmInteger = 0, pmString = 1, pmFloat = 2 };

    using TLMXPropertyEditor::TLMXPropertyEditor;

    std::string CommittedText;
    std::int32_t Mode = pmInteger;

    TzvlEdit* Edit() const { return FEdit; }

    void BuildControls() override;
    void LoadValue(TzvlWidget* wg) override;
    // A number text that does not convert writes nothing; the edit keeps
    // what was typed.
    void StoreValue(TzvlWidget* wg) override;
    void FocusEditor() override;
    // What leaving the edit does: commit or revert a changed text.
    void LeaveEdit();

private:
    void EditKeyPress(TzvlKeyCode& AKey);

    TzvlEdit* FEdit = nullptr;
};

class TChoicePropertyEditor : public TLMXPropertyEditor {
    using Base = TLMXPropertyEditor;

public:
    using TLMXPropertyEditor::TLMXPropertyEditor;

    TzvlComboBox* ComboBox() const { return FComboBox; }

    void BuildControls() override;
    void LoadValue(TzvlWidget* wg) override;
    void StoreValue(TzvlWidget* wg) override;
    void FocusEditor() override;

protected:
    TzvlComboBox* FComboBox = nullptr;
};

class TBooleanPropertyEditor : public TChoicePropertyEditor {
public:
    using TChoicePropertyEditor::TChoicePropertyEditor;
    void LoadValue(TzvlWidget* wg) override;
    void StoreValue(TzvlWidget* wg) override;
};

class TObjectPropertyEditor : public TChoicePropertyEditor {
public:
    using TChoicePropertyEditor::TChoicePropertyEditor;
    void LoadValue(TzvlWidget* wg) override;
    void StoreValue(TzvlWidget* wg) override;
};

class TInterfacePropertyEditor : public TChoicePropertyEditor {
public:
    using TChoicePropertyEditor::TChoicePropertyEditor;
    void LoadValue(TzvlWidget* wg) override;
    void StoreValue(TzvlWidget* wg) override;
};

class TExternalPropertyEditor : public TLMXPropertyEditor {
    using Base = TLMXPropertyEditor;

public:
    using TLMXPropertyEditor::TLMXPropertyEditor;

    TzvlButton* Button() const { return FButton; }
    TzvlWidget* ShownWidget() const { return FShown.Get(); }

    void BuildControls() override;
    void LoadValue(TzvlWidget* wg) override;
    // The dialog stores the value itself.
    void StoreValue(TzvlWidget*) override {}
    void Paint() override;

private:
    void ButtonClick();

    TzvlButton* FButton = nullptr;
    TComponentRef<TzvlWidget> FShown;
};
