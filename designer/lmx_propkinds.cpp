// lmx_propkinds: the property kinds' lines, value texts and dialogs.
#include "lmx_propkinds.h"

#include "lmx_formparser.h"
#include "lmx_pascal.h"
#include "lmx_propertyeditors.h"
#include "lmx_widgets.h"
#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_base_canvas.h"
#include "zvl_base_font.h"
#include "zvl_colordialog.h"
#include "zvl_fontdialog.h"
#include "zvl_grid.h"
#include "zvl_main.h"

#include <map>
#include <set>

namespace lmx {

namespace {

// These hooks start out null. Without a lookup, object lines are not taken; without a font or
// colour hook the standard dialog opens.
TWidgetLookup GLookup = nullptr;
TChooseFontProc GChooseFont = nullptr;
TChooseColorProc GChooseColor = nullptr;
TEditItemsProc GEditItems = nullptr;
TEditColumnsProc GEditColumns = nullptr;

} // namespace

void SetWidgetLookup(TWidgetLookup ALookup) { GLookup = ALookup; }
TWidgetLookup WidgetLookup() { return GLookup; }
void SetChooseFontProc(TChooseFontProc AProc) { GChooseFont = AProc; }
void SetChooseColorProc(TChooseColorProc AProc) { GChooseColor = AProc; }
void SetEditItemsProc(TEditItemsProc AProc) { GEditItems = AProc; }
void SetEditColumnsProc(TEditColumnsProc AProc) { GEditColumns = AProc; }

} // namespace lmx

namespace {

// The property's entry in wg's table; raises for a name it does not publish.
const zvl::TPropInfo& Info(const TzvlWidget* wg, const std::string& AName)
{
    // The result refers to the table's own entry, so callers can read and store through it without
    // a second search.
    const zvl::TPropInfo* P = zvl::GetPropInfo(wg, AName);
    if (!P) throw EPropertyError("Unknown property " + AName);
    return *P;
}

// The line's leading identifier is this property (compared upper-cased);
// Rest is what follows it.
bool TakeName(const std::string& ALine, const std::string& AName, std::string& Rest)
{
    // Rest is overwritten even when the name does not match, so callers use it only after a true
    // result. For "Width := 40;" it keeps the part from ":=" on.
    Rest = ALine;
    return SameText(TakeIdentifier(Rest), AName);
}

// ":=" after the name.
bool TakeAssignment(const std::string& ALine, const std::string& AName, std::string& Rest)
{
    // The symbol is looked for only once the name has matched.
    return TakeName(ALine, AName, Rest) && TakeSymbol(Rest, ":=");
}

std::string Line(const std::string& AIndent, const std::string& AName, const std::string& AValue)
{
    // An indent of two blanks with Left and 8 gives "  Left := 8;" and a line feed. AValue must
    // already be valid source text, quoted where needed.
    return AIndent + AName + " := " + AValue + ";\n";
}

// Nothing is written for a value equal to a declared default; a property
// without one is written whatever its value.
bool IsDeclaredDefault(const zvl::TPropInfo& P, std::int64_t Ord)
{
    // The ordinal is narrowed to a signed 32-bit value before the comparison: 4278190080
    // ($FF000000) is compared as -16777216.
    return P.HasDefault() && static_cast<std::int32_t>(Ord) == P.DefaultValue();
}

// Stores through the table; a value the property cannot hold (70000 for a
// Word) leaves the line as written instead of failing the whole unit.
template <class Store>
bool Stored(Store S)
{
    // Only EPropertyError turns into false; any other exception passes through to the caller.
    try {
        S();
    } catch (const EPropertyError&) {
        return false;
    }
    return true;
}

TzvlColor ColorOf(const TzvlWidget* wg, const std::string& AName)
{
    // The cast through 32 unsigned bits keeps the low half of the ordinal, so a negative one still
    // gives the same colour bits.
    return static_cast<TzvlColor>(static_cast<std::uint32_t>(Info(wg, AName).GetOrd(wg)));
}

} // namespace

// ---- TPropertyString -----------------------------------------------------

bool TPropertyString::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    // The whole line is parsed into locals first, up to the semicolon. A line that fails halfway
    // has therefore changed nothing in the widget.
    std::string Rest, Value;
    if (!TakeAssignment(ALine, Name, Rest) || !lmx::TakeStringConstant(Rest, Value) || !TakeSymbol(Rest, ";"))
        return false;
    const zvl::TPropInfo& P = Info(wg, Name);
    return Stored([&] { P.SetStr(wg, Value); });
}

std::string TPropertyString::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    // There is no default test here: an empty string is written too, as an empty literal.
    return Line(AIndent, Name, lmx::PascalQuoted(Info(wg, Name).GetStr(wg)));
}

std::string TPropertyString::ValueCaption(TzvlWidget* wg) { return Info(wg, Name).GetStr(wg); }

void TPropertyFontDesc::OnExternalEdit(TzvlWidget* wg)
{
    // Desc goes into the dialog as the current value and comes back as the new one. It is stored
    // only on a true result, so cancelling leaves the property alone even if Desc was altered.
    const zvl::TPropInfo& P = Info(wg, Name);
    std::string Desc = P.GetStr(wg);
    const lmx::TChooseFontProc Choose = lmx::GChooseFont;
    if (Choose ? Choose(Desc) : ChooseFont(Desc)) P.SetStr(wg, Desc);
}

// ---- TPropertyInteger ----------------------------------------------------

bool TPropertyInteger::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    std::string Rest;
    std::int32_t Value = 0;
    // The semicolon must follow the number directly, so "Width := 40 + X;" is refused and stays in
    // the source as an expression.
    if (!TakeAssignment(ALine, Name, Rest) || !lmx::TakeWholeInteger(Rest, Value) || !TakeSymbol(Rest, ";"))
        return false;
    const zvl::TPropInfo& P = Info(wg, Name);
    return Stored([&] { P.SetOrd(wg, Value); });
}

std::string TPropertyInteger::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    const std::int64_t Ord = P.GetOrd(wg);
    // An empty result means no line at all; whoever reads the source back has to rely on the
    // declared default for it.
    if (IsDeclaredDefault(P, Ord)) return {};
    return Line(AIndent, Name, IntToStr(Ord));
}

std::string TPropertyInteger::ValueCaption(TzvlWidget* wg) { return IntToStr(Info(wg, Name).GetOrd(wg)); }

// ---- TPropertyFloat ------------------------------------------------------

bool TPropertyFloat::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    std::string Rest;
    long double Value = 0;
    // Follows the same pattern as the integer kind: parse up to the semicolon, then store through
    // the table.
    if (!TakeAssignment(ALine, Name, Rest) || !lmx::TakeWholeFloat(Rest, Value) || !TakeSymbol(Rest, ";"))
        return false;
    const zvl::TPropInfo& P = Info(wg, Name);
    return Stored([&] { P.SetFloat(wg, Value); });
}

std::string TPropertyFloat::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    // Floats are written whatever their value, without a look at a declared default. The caption
    // uses the same formatting, so the inspector shows the number as the source has it.
    return Line(AIndent, Name, lmx::PascalFloat(Info(wg, Name).GetFloat(wg)));
}

std::string TPropertyFloat::ValueCaption(TzvlWidget* wg) { return lmx::PascalFloat(Info(wg, Name).GetFloat(wg)); }

// ---- TPropertyEnum -------------------------------------------------------

namespace {

// Value names that enumerations of different published types share (the
// panel's border style and the gauge's, both bsSingle and bsDouble). A unit
// sees the one of the unit it lists last, so such a value is written with
// its type in front, which every order of the uses clause reads the same.
bool IsSharedValueName(const zvl::TEnumInfo& AType, const std::string& AName)
{
    // The table is kept between calls, because building it walks the published properties of the
    // registered classes.
    static std::map<std::string, std::set<std::string>> Types; // upper-case value -> types
    // The form class and the class count the table was built from. The starting count of -1
    // matches no real count, so the first call builds it.
    static std::pair<const void*, int> ReadFrom{nullptr, -1};
    const std::pair<const void*, int> Now{FormWidgetClass(), WidgetClassCount()};
    // A new form class or a different number of registered classes makes the table stale. It is
    // cleared first, so that types of the former set do not linger.
    if (Now != ReadFrom) {
        Types.clear();
        auto Read = [](const zvl::TClassInfo& C) {
            // Only enumerations used by a published property are seen. The set holds type names,
            // so a type used by ten properties still counts once, while bsSingle in two types
            // gives a set of two.
            for (const zvl::TPropInfo* P : C.Properties())
                if (const zvl::TEnumInfo* E = P->EnumType())
                    for (const std::string& N : E->Names()) Types[UpperCase(N)].insert(E->TypeName());
        };
        // The form class is read apart from the registered list. Reading a class twice would do no
        // harm, as the sets drop duplicates.
        if (FormWidgetClass()) Read(*FormWidgetClass()->WidgetType);
        for (const TLMXWidgetClass* C : WidgetClasses()) Read(*C->WidgetType);
        ReadFrom = Now;
    }
    auto It = Types.find(UpperCase(AName));
    // True when two types share the value, or when the one type known for it is not AType. A value
    // missing from the table counts as not shared and is written bare.
    return It != Types.end() && (It->second.size() > 1 || !It->second.count(AType.TypeName()));
}

} // namespace

bool TPropertyEnum::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    std::string Rest;
    if (!TakeAssignment(ALine, Name, Rest)) return false;
    // The first identifier is taken as the value until a dot shows it was the type. In
    // "BorderStyle := bsSingle;" no dot follows and Type stays empty.
    std::string Value = TakeIdentifier(Rest);
    std::string Type;
    if (TakeSymbol(Rest, ".")) {
        Type = Value;
        Value = TakeIdentifier(Rest);
    }
    if (!TakeSymbol(Rest, ";")) return false;
    try {
        const zvl::TPropInfo& P = Info(wg, Name);
        if (!P.EnumType()) return false;
        // A type in front must be this property's own. Another type is refused even if it has a
        // value of the same name.
        if (!Type.empty() && !SameText(Type, P.EnumType()->TypeName())) return false;
        // A negative ordinal means the enumeration has no such name, as with a variable or
        // function on the right-hand side. The line is then left to the source.
        const int Ord = zvl::GetEnumValue(*P.EnumType(), Value);
        if (Ord < 0) return false;
        P.SetOrd(wg, Ord);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string TPropertyEnum::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    const std::int64_t Ord = P.GetOrd(wg);
    // A property without enumeration data has no names to write, so it gives no line, just as a
    // default does.
    if (IsDeclaredDefault(P, Ord) || !P.EnumType()) return {};
    const std::string Value = zvl::GetEnumName(*P.EnumType(), Ord);
    // The type goes in front only where the bare name is ambiguous. ApplySourceLine reads both
    // forms back.
    return Line(AIndent, Name, IsSharedValueName(*P.EnumType(), Value) ? P.EnumType()->TypeName() + "." + Value : Value);
}

std::string TPropertyEnum::ValueCaption(TzvlWidget* wg)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    return P.EnumType() ? zvl::GetEnumName(*P.EnumType(), P.GetOrd(wg)) : std::string();
}

// ---- TPropertyStringList -------------------------------------------------

TStrings* TPropertyStringList::GetStrings(TzvlWidget* wg) const
{
    const zvl::TPropInfo* P = zvl::GetPropInfo(wg, Name);
    TStrings* L = nullptr;
    // The kind is tested before the object is fetched. An unknown property, another kind, a nil
    // object and an object of another class thus all end in the one exception below.
    if (P && P->Kind() == zvl::TPropKind::Class) L = dynamic_cast<TStrings*>(P->GetObject(wg));
    if (!L) throw EZorvelException("Failed to find TStrings type property.");
    return L;
}

bool TPropertyStringList::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    std::string Rest, Value;
    if (!TakeName(ALine, Name, Rest) || !TakeSymbol(Rest, ".")) return false;
    // The method name is matched in any letter case; a call other than Add on the list is not
    // taken.
    if (UpperCase(TakeIdentifier(Rest)) != "ADD") return false;
    if (!TakeSymbol(Rest, "(") || !lmx::TakeStringConstant(Rest, Value) || !TakeSymbol(Rest, ")") ||
        !TakeSymbol(Rest, ";"))
        return false;
    // Lines append and do not replace, so the order of the source lines is the order of the list,
    // and applying a line twice gives the string twice.
    GetStrings(wg)->Add(Value);
    return true;
}

std::string TPropertyStringList::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    const TStrings* L = GetStrings(wg);
    std::string R;
    // A list holding a and b under the name Items gives Items.Add('a'); and Items.Add('b'); on two
    // lines. An empty list gives no text.
    for (int I = 0; I < L->Count(); ++I) R += AIndent + Name + ".Add(" + lmx::PascalQuoted(L->Strings(I)) + ");\n";
    return R;
}

std::string TPropertyStringList::ValueCaption(TzvlWidget* wg)
{
    return "[" + IntToStr(GetStrings(wg)->Count()) + " lines]";
}

void TPropertyStringList::OnExternalEdit(TzvlWidget* wg)
{
    // The list is fetched before the hook is tested, so a property that is no string list raises
    // even while no item editor is set.
    TStrings* L = GetStrings(wg);
    if (lmx::GEditItems) lmx::GEditItems(L);
}

// ---- TPropertyBoolean ----------------------------------------------------

bool TPropertyBoolean::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    std::string Rest;
    if (!TakeAssignment(ALine, Name, Rest)) return false;
    bool Value = false;
    try {
        Value = TakeBoolean(Rest);
    } catch (const EConvertError& E) {
        // An expression (Enabled := FCanEdit;) stays in the source as written.
        lmx::WriteDebugLine(E.Message());
        return false;
    }
    if (!TakeSymbol(Rest, ";")) return false;
    const zvl::TPropInfo& P = Info(wg, Name);
    // True and False are stored as the ordinals 1 and 0, which is what SourceText and ValueCaption
    // compare with.
    return Stored([&] { P.SetOrd(wg, Value ? 1 : 0); });
}

std::string TPropertyBoolean::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    const std::int64_t Ord = P.GetOrd(wg);
    // This is the one kind here that also asks IsStored; a property that declares itself not
    // stored gets no line, even when its value differs from the default.
    if (!P.IsStored(wg) || IsDeclaredDefault(P, Ord)) return {};
    return Line(AIndent, Name, Ord == 1 ? "True" : "False");
}

std::string TPropertyBoolean::ValueCaption(TzvlWidget* wg)
{
    return Info(wg, Name).GetOrd(wg) == 1 ? "True" : "False";
}

// ---- TPropertyColor ------------------------------------------------------

bool TPropertyColor::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    std::string Rest;
    TzvlColor Value = 0;
    if (!TakeAssignment(ALine, Name, Rest) || !lmx::TakeColorValue(Rest, Value) || !TakeSymbol(Rest, ";"))
        return false;
    // The try block covers the property search as well as the store, so a failure in either leaves
    // the line to the source.
    try {
        Info(wg, Name).SetOrd(wg, Value);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string TPropertyColor::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    const std::int64_t Ord = P.GetOrd(wg);
    if (IsDeclaredDefault(P, Ord)) return {};
    // The raw value is written, not the resolved one, so a palette colour stays a palette colour
    // in the source.
    return Line(AIndent, Name, lmx::PascalColor(static_cast<TzvlColor>(static_cast<std::uint32_t>(Ord))));
}

std::string TPropertyColor::ValueCaption(TzvlWidget* wg)
{
    // The caption shows the resolved colour, padded to at least six digits: a resolved value of
    // 255 reads $0000FF. It can therefore differ from the value SourceText writes for a palette
    // colour.
    return "$" + IntToHex(ResolveColor(ColorOf(wg, Name)), 6);
}

void TPropertyColor::PaintValueCell(TzvlWidget* wg, TzvlCanvasBase* ACanvas, const TzvlRect& ARect, TLMXRowFlags AFlags)
{
    // The base class paints its part of the cell first; the swatch is then drawn on top.
    TLMXWidgetProperty::PaintValueCell(wg, ACanvas, ARect, AFlags);
    std::string Text;
    TzvlColor Swatch = 0;
    // An error in reading the value must not escape into painting. It is logged, and the swatch is
    // still drawn with an empty text and colour 0.
    try {
        Text = ValueCaption(wg);
        Swatch = ResolveColor(ColorOf(wg, Name));
    } catch (const std::exception& E) {
        lmx::WriteDebugPair("Detected an error: ", E.what());
    }
    const TzvlFontBase* Font = ACanvas->CurrentFont();
    // The swatch follows the measured text with a gap of 10. A cell starting at 100 with a text 50
    // wide puts it at 160; in a height of 23 it sits (23 - 10) / 2 = 6 below the top.
    const std::int32_t X = ARect.Left + (Font ? Font->MeasureText(Text) : 0) + 10;
    const std::int32_t Y = ARect.Top + (ARect.Height - 10) / 2;
    ACanvas->BeginPaint();
    ACanvas->SetDrawColor(Swatch);
    ACanvas->FillRect(X, Y, 10, 10);
    ACanvas->SetDrawColor(0xFF000000);
    ACanvas->FrameRect(X, Y, 10, 10);
    ACanvas->EndPaint();
}

void TPropertyColor::OnExternalEdit(TzvlWidget* wg)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    // The dialog starts from the resolved colour, and the comparison below uses that same value.
    // Confirming the shown colour unchanged therefore stores nothing either.
    const TzvlColor Preset = ResolveColor(ColorOf(wg, Name));
    const TzvlColor Chosen = lmx::GChooseColor ? lmx::GChooseColor(Preset) : ChooseColor(Preset);
    // The dialog gives the preset back on Cancel, which must change nothing
    // (a palette colour would become its current fixed value).
    if (Chosen != Preset) P.SetOrd(wg, Chosen);
}

// ---- TPropertyObject, TPropertyInterface ---------------------------------

bool TPropertyObject::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    std::string Rest;
    if (!TakeAssignment(ALine, Name, Rest)) return false;
    std::string Target = TakeIdentifier(Rest);
    // "Self.Edit1" and "Edit1" both lead to the name Edit1. The dot is looked for only after SELF,
    // so a longer path such as Panel1.Edit1 fails at the semicolon and is not taken.
    if (UpperCase(Target) == "SELF" && TakeSymbol(Rest, ".")) Target = TakeIdentifier(Rest);
    if (Target.empty() || !TakeSymbol(Rest, ";")) return false;
    try {
        // Names can be resolved only through the installed lookup. Its exceptions are caught below
        // and also mean that the line is not taken.
        if (!lmx::GLookup) return false;
        TzvlWidget* Found = lmx::GLookup(wg, Target);
        Info(wg, Name).SetObject(wg, Found);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string TPropertyObject::SourceTextAndReference(TzvlWidget* wg, const std::string& AIndent, TComponent*& AReference)
{
    // The reference is cleared before anything can return, so an empty result never leaves the
    // caller with an old pointer.
    AReference = nullptr;
    // Only a component has a name to write. A nil reference or an object of another class gives no
    // line and no reference.
    auto* C = dynamic_cast<TComponent*>(Info(wg, Name).GetObject(wg));
    if (!C) return {};
    AReference = C;
    // Inside the widget's with-block a bare name equal to the property would
    // read as the widget's own property.
    const std::string Target = C->Name() == Name ? "Self." + C->Name() : C->Name();
    return Line(AIndent, Name, Target);
}

std::string TPropertyObject::ValueCaption(TzvlWidget* wg)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    if (auto* C = dynamic_cast<TComponent*>(P.GetObject(wg))) return C->Name();
    // Without a named component to show, the type name in brackets tells what the property could
    // take.
    return "[" + P.TypeName() + "]";
}

std::string TPropertyInterface::ValueCaption(TzvlWidget* wg)
{
    const zvl::TPropInfo& P = Info(wg, Name);
    if (auto* C = dynamic_cast<TComponent*>(P.GetObject(wg))) return C->Name();
    // The interface's own type name is preferred; the property's type name stands in when there is
    // no interface data.
    return "[" + (P.InterfaceType() ? P.InterfaceType()->TypeName : P.TypeName()) + "]";
}

// ---- Inline editors --------------------------------------------------------

namespace {

TLMXPropertyEditor* GeneralEditor(TComponent* AOwner, TLMXWidgetProperty* AProperty, std::int32_t AMode)
{
    // Text, integer and float kinds share this one editor class and differ only in Mode. It is set
    // here, before the grid calls BuildControls on the result.
    auto* E = New<TGeneralPropertyEditor>(AOwner, AProperty);
    E->Mode = AMode;
    return E;
}

} // namespace

TLMXPropertyEditor* TPropertyString::NewInlineEditor(TComponent* AOwner)
{
    return GeneralEditor(AOwner, this, TGeneralPropertyEditor::pmString);
}
TLMXPropertyEditor* TPropertyInteger::NewInlineEditor(TComponent* AOwner)
{
    return GeneralEditor(AOwner, this, TGeneralPropertyEditor::pmInteger);
}
TLMXPropertyEditor* TPropertyFloat::NewInlineEditor(TComponent* AOwner)
{
    return GeneralEditor(AOwner, this, TGeneralPropertyEditor::pmFloat);
}
TLMXPropertyEditor* TPropertyEnum::NewInlineEditor(TComponent* AOwner)
{
    return New<TChoicePropertyEditor>(AOwner, this);
}
TLMXPropertyEditor* TPropertyBoolean::NewInlineEditor(TComponent* AOwner)
{
    return New<TBooleanPropertyEditor>(AOwner, this);
}
TLMXPropertyEditor* TPropertyObject::NewInlineEditor(TComponent* AOwner)
{
    return New<TObjectPropertyEditor>(AOwner, this);
}
TLMXPropertyEditor* TPropertyInterface::NewInlineEditor(TComponent* AOwner)
{
    return New<TInterfacePropertyEditor>(AOwner, this);
}
TLMXPropertyEditor* TPropertyFontDesc::NewInlineEditor(TComponent* AOwner)
{
    // Replaces the text editor inherited from TPropertyString. The kinds that return this editor
    // are the ones that implement OnExternalEdit.
    return New<TExternalPropertyEditor>(AOwner, this);
}
TLMXPropertyEditor* TPropertyColor::NewInlineEditor(TComponent* AOwner)
{
    return New<TExternalPropertyEditor>(AOwner, this);
}
TLMXPropertyEditor* TPropertyStringList::NewInlineEditor(TComponent* AOwner)
{
    return New<TExternalPropertyEditor>(AOwner, this);
}

// ---- TPropertyDBColumns --------------------------------------------------

namespace {

const char* AlignmentName(TAlignment A)
{
    switch (A) {
    case taRightJustify: return "taRightJustify";
    case taCenter: return "taCenter";
    // Left alignment also stands for any unexpected value, so the written line keeps a name that
    // ApplySourceLine can read.
    default: return "taLeftJustify";
    }
}

// Gives nil for a nil widget as well as for one that is no string grid, so one test covers both.
TzvlStringGrid* StringGridOf(TzvlWidget* wg) { return dynamic_cast<TzvlStringGrid*>(wg); }

} // namespace

bool TPropertyDBColumns::ApplySourceLine(TzvlWidget* wg, const std::string& ALine)
{
    TzvlStringGrid* Grid = StringGridOf(wg);
    std::string Rest;
    // The line is matched against the word AddColumn, not against this property's Name, because a
    // column is written as a method call.
    if (!Grid || !TakeName(ALine, "AddColumn", Rest)) return false;
    std::string Title;
    std::int32_t Width = 0;
    // Reads "AddColumn('Price', 80, taRightJustify);" part by part. The column is added only after
    // the closing semicolon, so an incomplete line leaves the grid unchanged.
    if (!TakeSymbol(Rest, "(") || !lmx::TakeStringConstant(Rest, Title) || !TakeSymbol(Rest, ",")) return false;
    if (!lmx::TakeWholeInteger(Rest, Width) || !TakeSymbol(Rest, ",")) return false;
    const std::string Align = UpperCase(TakeIdentifier(Rest));
    if (Align.empty() || !TakeSymbol(Rest, ")") || !TakeSymbol(Rest, ";")) return false;
    // A misspelt alignment still gives a column, left aligned.
    const TAlignment A = Align == "TARIGHTJUSTIFY" ? taRightJustify : Align == "TACENTER" ? taCenter : taLeftJustify;
    // The line carries no colours, so the grid's defaults are passed. Each line appends one
    // column, which makes the source order the column order.
    Grid->AddColumn(Title, Width, A, clGridDefaultColor, clGridDefaultColor);
    return true;
}

std::string TPropertyDBColumns::SourceText(TzvlWidget* wg, const std::string& AIndent)
{
    const TzvlStringGrid* Grid = StringGridOf(wg);
    std::string R;
    if (!Grid) return R;
    for (std::int32_t I = 0; I < Grid->ColumnCount(); ++I) {
        const TzvlStringColumn* C = Grid->Columns(I);
        // A column titled Price, 80 wide and centred, gives "AddColumn('Price', 80, taCenter);".
        // The title is quoted as a Pascal string, so apostrophes in it survive reading back.
        R += AIndent + "AddColumn(" + lmx::PascalQuoted(C->Title()) + ", " + IntToStr(C->Width()) + ", " +
             AlignmentName(C->Alignment()) + ");\n";
    }
    return R;
}

std::string TPropertyDBColumns::ValueCaption(TzvlWidget* wg)
{
    const TzvlStringGrid* Grid = StringGridOf(wg);
    // A widget that is no string grid is shown as having 0 columns; painting a row must not raise
    // for it.
    return "[" + IntToStr(Grid ? Grid->ColumnCount() : 0) + " columns]";
}

void TPropertyDBColumns::OnExternalEdit(TzvlWidget* wg)
{
    // The cast below would turn nil into nil as well; the separate test is there to give that case
    // its own message.
    if (!wg) throw EZorvelException("TPropertyDBColumns.OnExternalEdit(wg) - wg widget may not be nil.");
    TzvlStringGrid* Grid = StringGridOf(wg);
    if (!Grid) throw EZorvelException("TPropertyDBColumns.OnExternalEdit(wg) - wg widget is not a TzvlStringGrid.");
    // The editor gets the live grid, so its changes go to the widget directly and nothing is
    // stored here afterwards.
    if (lmx::GEditColumns) lmx::GEditColumns(Grid);
}

TLMXPropertyEditor* TPropertyDBColumns::NewInlineEditor(TComponent* AOwner)
{
    return New<TExternalPropertyEditor>(AOwner, this);
}
