// lmx_widgetclass: what the designer knows of a placeable widget class. A
// descriptor names the toolkit class to create, its palette image, how new
// instances are named, whether they hold children and take their own mouse
// input, and which published properties the designer edits, in order. Each
// editable property is an object of a property kind; kinds reach widget
// state only through the toolkit's published-property table.
#pragma once

#include "rtl_classes.h"
#include "rtl_object.h"
#include "zvl_basegrid.h"
#include "zvl_props.h"
#include "zvl_rect.h"
#include "zvl_widget.h"

#include <memory>
#include <string>
#include <vector>

class TzvlCanvasBase;
class TzvlPopupMenu;
class TLMXPropertyEditor;

// The row state the property grid hands to a kind's cell painter.
using TLMXRowFlags = TzvlGridDrawState;

// The base of every property kind: one object per (descriptor, property).
class TLMXWidgetProperty : public TObject {
public:
    explicit TLMXWidgetProperty(const std::string& AName) : Name(AName) {}

    std::string Name;        // the published name as registered
    std::string Description; // help text; empty when none

    // True only when the line assigns this property and the value went
    // into the widget; false leaves the widget as it was.
    virtual bool ApplySourceLine(TzvlWidget* wg, const std::string& ALine);
    // Zero or more complete lines, each AIndent + text + line feed.
    virtual std::string SourceText(TzvlWidget* wg, const std::string& AIndent);
    // SourceText, and the component the line refers to (null for all kinds
    // but the reference kinds); the writer defers such lines.
    virtual std::string SourceTextAndReference(TzvlWidget* wg, const std::string& AIndent,
                                               TComponent*& AReference);
    // The text the inspector shows; "[" + Name + "]" here.
    virtual std::string ValueCaption(TzvlWidget* wg);
    // Draws ValueCaption at the left of the cell, vertically centred, in the
    // canvas's current font and colour; an error in the caption is logged
    // and the cell stays empty.
    virtual void PaintValueCell(TzvlWidget* wg, TzvlCanvasBase* ACanvas, const TzvlRect& ARect, TLMXRowFlags AFlags);
    // A new in-place editor owned by AOwner, or null for none (here).
    virtual TLMXPropertyEditor* NewInlineEditor(TComponent* AOwner);
    // The kind's dialog on wg's value; here only a debug-log line.
    virtual void OnExternalEdit(TzvlWidget* wg);
};

// A property kind as a value: creates an object of the kind for a name.
using TLMXPropertyClass = std::unique_ptr<TLMXWidgetProperty> (*)(const std::string& AName);

namespace lmx {
// Lines for the application's debug log.
void WriteDebugLine(const std::string& AText);
void WriteDebugPair(const std::string& AText, const std::string& AValue);
} // namespace lmx

template <class K>
TLMXPropertyClass PropertyClassOf()
{
    static_assert(std::derived_from<K, TLMXWidgetProperty>);
    return [](const std::string& AName) -> std::unique_ptr<TLMXWidgetProperty> { return std::make_unique<K>(AName); };
}

// An in-place editor laid over one inspector row.
class TLMXPropertyEditor : public TzvlWidget {
    using Base = TzvlWidget;

public:
    TLMXPropertyEditor(TComponent* AOwner, TLMXWidgetProperty* AProperty);

    TLMXWidgetProperty* EditedProperty = nullptr; // not owned
    TNotifyEvent OnValueStored;

    virtual void BuildControls() {}
    virtual void LoadValue(TzvlWidget* wg);
    virtual void StoreValue(TzvlWidget* wg);
    virtual void FocusEditor() {}

    // Editors call it when the user commits a value.
    void NotifyValueStored();
};

// The descriptor of one placeable class. Owns its properties.
class TLMXWidgetClass : public TObject {
public:
    explicit TLMXWidgetClass(const zvl::TClassInfo& AWidgetType);
    ~TLMXWidgetClass() override;
    TLMXWidgetClass(const TLMXWidgetClass&) = delete;
    TLMXWidgetClass& operator=(const TLMXWidgetClass&) = delete;

    const zvl::TClassInfo* WidgetType;
    std::string ImageName;
    std::string NamePrefix = "Widget";
    bool AcceptsChildren = false;
    bool InterceptMouse = true;
    TStringList* ErrorMessages;

    // A design-time context menu for one widget, owned by the caller; null here.
    virtual TzvlPopupMenu* CreatePopupMenu(TzvlWidget* AWidget);

    // Adds a property the class publishes (name compared without case, kept
    // as passed); otherwise queues "Invalid property: <name>" and gives null.
    TLMXWidgetProperty* AddEditableProperty(const std::string& APropertyName, TLMXPropertyClass AKind,
                                            const std::string& ADescription = "");
    // Compared upper-cased; an empty name is never found.
    bool HasProperty(const std::string& AName) const;
    // Raises EListError outside 0..PropertyCount()-1.
    TLMXWidgetProperty* GetProperty(int Index) const;
    int PropertyCount() const { return static_cast<int>(FProperties.size()); }
    // A new widget of WidgetType owned by AOwner, it and everything it owns
    // in the designing state. The caller names it and gives it its parent.
    TzvlWidget* CreateWidget(TComponent* AOwner) const;
    // Takes the oldest queued registration message; false when none.
    bool PopMessage(std::string& AText);

private:
    std::vector<std::unique_ptr<TLMXWidgetProperty>> FProperties;
};
