// lmx_widgetclass: descriptors and the bases of property kinds and editors.
#include "lmx_widgetclass.h"

#include "lmx_pascal.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_base_canvas.h"
#include "zvl_base_font.h"
#include "zvl_main.h"

namespace lmx {

// Supplies the behaviour that property kinds and editors have unless they override it, and builds
// the descriptor of a widget class. AddEditableProperty checks a name against the published
// properties and lets the kind's factory make the object, which the descriptor then owns and
// GetProperty hands out. Refused names wait in ErrorMessages until PopMessage takes them. Log
// lines go through the application object and are dropped while there is none.
void WriteDebugLine(const std::string& AText)
{
    if (TzvlApplication* A = zvlApplication()) A->WriteDebugLine(AText);
}

void WriteDebugPair(const std::string& AText, const std::string& AValue)
{
    if (TzvlApplication* A = zvlApplication()) A->WriteDebugPair(AText, AValue);
}

} // namespace lmx

// ---- TLMXWidgetProperty --------------------------------------------------

bool TLMXWidgetProperty::ApplySourceLine(TzvlWidget*, const std::string&) { return false; }

// An empty text means no lines for this property.
std::string TLMXWidgetProperty::SourceText(TzvlWidget*, const std::string&) { return {}; }

std::string TLMXWidgetProperty::SourceTextAndReference(TzvlWidget* wg, const std::string& AIndent,
                                                       TComponent*& AReference)
{
    // Cleared first, so the caller never sees a reference left from an earlier property.
    AReference = nullptr;
    return SourceText(wg, AIndent);
}

std::string TLMXWidgetProperty::ValueCaption(TzvlWidget*) { return "[" + Name + "]"; }

void TLMXWidgetProperty::PaintValueCell(TzvlWidget* wg, TzvlCanvasBase* ACanvas, const TzvlRect& ARect, TLMXRowFlags)
{
    const std::int32_t X = ARect.Left + 1;
    const TzvlFontBase* Font = ACanvas->CurrentFont();
    const std::int32_t LineHeight = Font ? Font->GetLineHeight() : 0;
    // Top 40, height 20 and line height 14 give 40 + 10 - 7 = 43. Without a font the text starts
    // at the middle of the cell.
    const std::int32_t Y = ARect.Top + ARect.Height / 2 - LineHeight / 2;
    std::string Text;
    // Fetched before BeginPaint, so an exception in an override cannot leave the painting open.
    try {
        Text = ValueCaption(wg);
    } catch (const std::exception& E) {
        lmx::WriteDebugPair("Detected an error: ", E.what());
    }
    ACanvas->BeginPaint();
    ACanvas->TextOut(X, Y, Text);
    ACanvas->EndPaint();
}

TLMXPropertyEditor* TLMXWidgetProperty::NewInlineEditor(TComponent*) { return nullptr; }

void TLMXWidgetProperty::OnExternalEdit(TzvlWidget*) { lmx::WriteDebugLine("external edit"); }

// ---- TLMXPropertyEditor --------------------------------------------------

TLMXPropertyEditor::TLMXPropertyEditor(TComponent* AOwner, TLMXWidgetProperty* AProperty)
    : TzvlWidget(AOwner), EditedProperty(AProperty)
{
}

void TLMXPropertyEditor::LoadValue(TzvlWidget*) { lmx::WriteDebugLine("abstract: editor.LoadValue"); }

void TLMXPropertyEditor::StoreValue(TzvlWidget*) { lmx::WriteDebugLine("abstract: editor.StoreValue"); }

void TLMXPropertyEditor::NotifyValueStored()
{
    // The event may be unset.
    if (OnValueStored) OnValueStored(this);
}

// ---- TLMXWidgetClass -----------------------------------------------------

TLMXWidgetClass::TLMXWidgetClass(const zvl::TClassInfo& AWidgetType)
    : WidgetType(&AWidgetType), ErrorMessages(new TStringList)
{
}

TLMXWidgetClass::~TLMXWidgetClass() { delete ErrorMessages; }

TzvlPopupMenu* TLMXWidgetClass::CreatePopupMenu(TzvlWidget*) { return nullptr; }

TLMXWidgetProperty* TLMXWidgetClass::AddEditableProperty(const std::string& APropertyName, TLMXPropertyClass AKind,
                                                         const std::string& ADescription)
{
    // Tested before the factory runs, so a refused name leaves the property list and its order
    // unchanged.
    if (!WidgetType->FindProperty(APropertyName)) {
        ErrorMessages->Add(Format("Invalid property: %s", {APropertyName}));
        return nullptr;
    }
    std::unique_ptr<TLMXWidgetProperty> P = AKind(APropertyName);
    P->Description = ADescription;
    FProperties.push_back(std::move(P));
    // The object lives on the heap behind its unique_ptr, so this pointer stays valid when the
    // vector grows.
    return FProperties.back().get();
}

bool TLMXWidgetClass::HasProperty(const std::string& AName) const
{
    if (AName.empty()) return false;
    for (const auto& P : FProperties)
        if (SameText(P->Name, AName)) return true;
    return false;
}

TLMXWidgetProperty* TLMXWidgetClass::GetProperty(int Index) const
{
    // Tested while still signed; a cast -1 would become a huge index.
    if (Index < 0 || Index >= PropertyCount()) throw EListError(Format("List index (%d) out of bounds", {Index}));
    return FProperties[static_cast<std::size_t>(Index)].get();
}

TzvlWidget* TLMXWidgetClass::CreateWidget(TComponent* AOwner) const
{
    TComponent* C = WidgetType->Create(AOwner);
    // The type information can create any component, so a result that is no widget is freed before
    // the error goes out.
    auto* W = dynamic_cast<TzvlWidget*>(C);
    if (!W) {
        Free(C);
        throw EZorvelException("Not a widget class: " + WidgetType->ClassName());
    }
    W->SetDesigning(true, true);
    return W;
}

bool TLMXWidgetClass::PopMessage(std::string& AText)
{
    if (ErrorMessages->Count() == 0) return false;
    AText = ErrorMessages->Strings(0);
    // Messages leave in the order they came, so calling until false empties the queue.
    ErrorMessages->Delete(0);
    return true;
}
