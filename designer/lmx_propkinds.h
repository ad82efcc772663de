// lmx_propkinds: the property kinds. Each knows one shape of property line
// (Name := value; or Name.Add('...'); for lists), reads it into a widget,
// writes the widget's value back in the same shape and gives the value text
// the inspector shows. Values go in and out only through the published-
// property table, so one kind object serves every widget of its class.
//
// A line a kind does not fully understand is not taken (false, widget
// unchanged), so the parser keeps it as the programmer wrote it.
#pragma once

#include "lmx_widgetclass.h"

#include <string>

class TStrings;
class TzvlStringGrid;

class TPropertyString : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

// A font description: a string edited through the font dialog.
class TPropertyFontDesc : public TPropertyString {
public:
    using TPropertyString::TPropertyString;
    // Stores the dialog's description only when it was confirmed with OK.
    void OnExternalEdit(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

class TPropertyInteger : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    // Nothing when the value equals a declared default.
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

class TPropertyFloat : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

class TPropertyEnum : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

// A string list, one Name.Add('...'); line per string.
class TPropertyStringList : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    // Hands the list to the item editor, which replaces it only on OK.
    void OnExternalEdit(TzvlWidget* wg) override;
    // The widget's list; raises "Failed to find TStrings type property."
    // when the property is no string list.
    TStrings* GetStrings(TzvlWidget* wg) const;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

class TPropertyBoolean : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    // A value other than True or False is not taken (and logged).
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

// Written as TzvlColor($...); only that numeric form is read back.
class TPropertyColor : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    // The value text, then a 10x10 swatch framed in black after it.
    void PaintValueCell(TzvlWidget* wg, TzvlCanvasBase* ACanvas, const TzvlRect& ARect, TLMXRowFlags AFlags) override;
    // Stores the dialog's colour only when it was confirmed with OK.
    void OnExternalEdit(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

// A reference to another widget of the form, found by name through the
// widget's form designer (see SetWidgetLookup).
class TPropertyObject : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceTextAndReference(TzvlWidget* wg, const std::string& AIndent, TComponent*& AReference) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

// The columns of a string grid, one AddColumn('Title', width, alignment);
// line per column in the grid's with-block.
class TPropertyDBColumns : public TLMXWidgetProperty {
public:
    using TLMXWidgetProperty::TLMXWidgetProperty;
    // Taken only when every part is there, the width a whole number.
    bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine) override;
    std::string SourceText(TzvlWidget* wg, const std::string& AIndent) override;
    std::string ValueCaption(TzvlWidget* wg) override;
    // Opens the column editor on a string grid; raises for anything else.
    void OnExternalEdit(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

class TPropertyInterface : public TPropertyObject {
public:
    using TPropertyObject::TPropertyObject;
    std::string ValueCaption(TzvlWidget* wg) override;
    TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner) override;
};

namespace lmx {

// How the reference kinds find "the form's widget of that name" for wg: the
// design surface installs it. Raises (line not taken) when wg has no form
// designer; null when the form has no such widget.
using TWidgetLookup = TzvlWidget* (*)(TzvlWidget* wg, const std::string& AName);
void SetWidgetLookup(TWidgetLookup ALookup);
TWidgetLookup WidgetLookup();

// The dialogs behind the external edits, replaceable in tests. The font
// dialog gives true and the new description on OK; the colour dialog gives
// the chosen colour on OK and the preset otherwise.
using TChooseFontProc = bool (*)(std::string& ADesc);
using TChooseColorProc = TzvlColor (*)(TzvlColor APreset);
using TEditItemsProc = void (*)(TStrings* AItems);
void SetChooseFontProc(TChooseFontProc AProc);
void SetChooseColorProc(TChooseColorProc AProc);
// The item editor of string-list properties; nothing happens while none is set.
void SetEditItemsProc(TEditItemsProc AProc);
// The column editor of string grids; nothing happens while none is set.
using TEditColumnsProc = void (*)(TzvlStringGrid* AGrid);
void SetEditColumnsProc(TEditColumnsProc AProc);

} // namespace lmx
