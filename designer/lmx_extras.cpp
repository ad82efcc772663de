// lmx_extras: extra entries, read from and written to form code.
#include "lmx_extras.h"
#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "lmx_formparser.h"
#include "lmx_formrename.h"
#include "lmx_maindesigner.h"
#include "lmx_pascal.h"
#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_form.h"
#include "zvl_props.h"

#include <string_view>
#include <unordered_map>

namespace {

enum class TExtraKind {
    Bool,     // written only for the one value that differs from the default
    Text,     // always written, quoted
    Size,     // 32-bit, written when greater than 0
    Position, // one of the window-position names
    Tag,      // 64-bit, written when not 0
};

struct TExtraKey {
    const char* Key;
    const char* Statement; // as written; compared upper-cased when read
    TExtraKind Kind;
    const char* WrittenBool; // Bool only: the value that gives a line
    bool OnWidgets;
};

// The writer's order for forms; widgets take the keys marked for them in
// the same order (vis, shi, hin, foc, tag).
const TExtraKey Keys[] = {
    {"siz", "Sizeable", TExtraKind::Bool, "False", false},
    {"vis", "Visible", TExtraKind::Bool, "False", true},
    {"shi", "ShowHint", TExtraKind::Bool, "False", true},
    {"hin", "Hint", TExtraKind::Text, "", true},
    {"foc", "Focusable", TExtraKind::Bool, "False", true},
    {"ful", "FullScreen", TExtraKind::Bool, "True", false},
    {"ena", "Enabled", TExtraKind::Bool, "False", false},
    {"miw", "MinWidth", TExtraKind::Size, "", false},
    {"maw", "MaxWidth", TExtraKind::Size, "", false},
    {"mih", "MinHeight", TExtraKind::Size, "", false},
    {"mah", "MaxHeight", TExtraKind::Size, "", false},
    {"wip", "WindowPosition", TExtraKind::Position, "", false},
    {"tag", "Tag", TExtraKind::Tag, "", true},
};

const char* const WindowPositions[] = {"wpUser", "wpAuto", "wpScreenCenter", "wpOneThirdDown"};

// The value's line, or nothing when this value is not written.
std::string ExtraLine(const TExtraKey& K, const std::string& AValue, const std::string& AIndent)
{
    std::string Text;
    switch (K.Kind) {
    case TExtraKind::Bool:
        if (AValue != K.WrittenBool) return {};
        Text = AValue;
        break;
    case TExtraKind::Text: Text = lmx::PascalQuoted(AValue); break;
    case TExtraKind::Size:
        if (StrToInt(AValue) <= 0) return {};
        Text = AValue;
        break;
    case TExtraKind::Position: Text = AValue; break;
    case TExtraKind::Tag:
        if (StrToInt64(AValue) == 0) return {};
        Text = AValue;
        break;
    }
    return AIndent + K.Statement + " := " + Text + ";\n";
}

// The owner, key and value of an entry, as views into it; false for a text
// that is no entry.
bool SplitView(std::string_view AEntry, std::string_view& AOwner, std::string_view& AKey, std::string_view& AValue)
{
    const std::size_t Eq = AEntry.find('=');
    if (Eq == std::string_view::npos) return false;
    const std::size_t Dot = AEntry.rfind('.', Eq);
    if (Dot == std::string_view::npos || Dot == 0) return false;
    AOwner = AEntry.substr(0, Dot);
    AKey = AEntry.substr(Dot + 1, Eq - Dot - 1);
    AValue = AEntry.substr(Eq + 1);
    return true;
}

// The value text of a statement "Ident := value;" of the key's kind, or
// false when the value is no literal of that kind.
bool ReadValue(const TExtraKey& K, const std::string& Rest, std::string& Value)
{
    switch (K.Kind) {
    case TExtraKind::Bool: return lmx::ReadAssignedLiteral(Rest, lmx::TLiteral::Boolean, Value);
    case TExtraKind::Text: return lmx::ReadAssignedLiteral(Rest, lmx::TLiteral::String, Value);
    case TExtraKind::Size: return lmx::ReadAssignedLiteral(Rest, lmx::TLiteral::Int32, Value);
    case TExtraKind::Position:
        return lmx::ReadAssignedLiteral(Rest, lmx::TLiteral::Choice, Value, WindowPositions);
    case TExtraKind::Tag: return lmx::ReadAssignedLiteral(Rest, lmx::TLiteral::Int64, Value);
    }
    return false;
}

// A field of the form's class may not take the name of a member the class
// inherits: its published properties and events, and what the written code
// calls on the form.
bool IsFormMember(const std::string& AName)
{
    for (const char* M : {"AfterCreate", "SetPosition", "Create", "Destroy", "Free"})
        if (SameText(AName, M)) return true;
    return TzvlForm::StaticClassInfo().FindProperty(AName) != nullptr;
}

} // namespace

namespace lmx {

struct TExtrasIndex {
    struct TValue {
        std::string Key, Value;
    };
    std::unordered_map<std::string, std::vector<TValue>> ByOwner;

    explicit TExtrasIndex(const TStrings& AList)
    {
        std::string_view Owner, Key, Value;
        for (int I = 0; I < AList.Count(); ++I) {
            const std::string Entry = AList.Get(I);
            if (SplitView(Entry, Owner, Key, Value))
                ByOwner[std::string(Owner)].push_back({std::string(Key), std::string(Value)});
        }
    }
    // The owner's entries in list order; nil when it has none.
    const std::vector<TValue>* Of(const std::string& AOwner) const
    {
        const auto It = ByOwner.find(AOwner);
        return It == ByOwner.end() ? nullptr : &It->second;
    }
};

TExtrasList::TExtrasList() = default;
TExtrasList::~TExtrasList() = default;

const TExtrasIndex& TExtrasList::Index() const
{
    if (!FIndex) FIndex = std::make_unique<TExtrasIndex>(*this);
    return *FIndex;
}

void TExtrasList::Changing()
{
    FIndex.reset();
    TStringList::Changing();
}

} // namespace lmx

namespace {

// The list's own index, or one made for this call from a plain list.
const lmx::TExtrasIndex& IndexOf(const TStrings& AList, std::unique_ptr<lmx::TExtrasIndex>& ATemp)
{
    if (const auto* L = dynamic_cast<const lmx::TExtrasList*>(&AList)) return L->Index();
    ATemp = std::make_unique<lmx::TExtrasIndex>(AList);
    return *ATemp;
}

// The owner's lines in the writer's key order, values of one key in list order.
std::string ExtraLines(const TStrings& AList, const std::string& AOwner, const std::string& AIndent, bool AWidget)
{
    std::unique_ptr<lmx::TExtrasIndex> Temp;
    const auto* Entries = IndexOf(AList, Temp).Of(AOwner);
    std::string R;
    if (!Entries) return R;
    for (const TExtraKey& K : Keys) {
        if (AWidget && !K.OnWidgets) continue;
        for (const auto& E : *Entries)
            if (E.Key == K.Key) R += ExtraLine(K, E.Value, AIndent);
    }
    return R;
}

} // namespace

namespace lmx {

bool SplitExtra(const std::string& AEntry, TExtraEntry& AResult)
{
    std::string_view Owner, Key, Value;
    if (!SplitView(AEntry, Owner, Key, Value)) return false;
    AResult.Owner = Owner;
    AResult.Key = Key;
    AResult.Value = Value;
    return true;
}

std::string ExtraOwnerPath(const std::string& AFormName, const std::string& AWidgetName)
{
    return AWidgetName.empty() ? AFormName : AFormName + "." + AWidgetName;
}

void AddExtra(TStrings& AList, const std::string& AOwner, const std::string& AKey, const std::string& AValue)
{
    AList.Add(AOwner + "." + AKey + "=" + AValue);
}

std::vector<std::string> ExtraValues(const TStrings& AList, const std::string& AOwner, const std::string& AKey)
{
    std::vector<std::string> R;
    std::unique_ptr<TExtrasIndex> Temp;
    if (const auto* Entries = IndexOf(AList, Temp).Of(AOwner))
        for (const auto& E : *Entries)
            if (E.Key == AKey) R.push_back(E.Value);
    return R;
}

void SetExtra(TStrings& AList, const std::string& AOwner, const std::string& AKey, const std::string& AValue)
{
    // Every entry takes the value in its place: two hand-written lines of one
    // key stay two lines.
    const std::string Entry = AOwner + "." + AKey + "=" + AValue;
    bool Placed = false;
    TExtraEntry E;
    for (int I = 0; I < AList.Count(); ++I)
        if (SplitExtra(AList.Get(I), E) && E.Owner == AOwner && E.Key == AKey) {
            AList.Put(I, Entry);
            Placed = true;
        }
    if (!Placed) AList.Add(Entry);
}

void RenameExtraOwner(TStrings& AList, const std::string& AOldOwner, const std::string& ANewOwner)
{
    const bool IsForm = AOldOwner.find('.') == std::string::npos;
    TExtraEntry E;
    for (int I = 0; I < AList.Count(); ++I) {
        if (!SplitExtra(AList.Get(I), E)) continue;
        std::string Owner;
        if (E.Owner == AOldOwner)
            Owner = ANewOwner;
        else if (IsForm && E.Owner.size() > AOldOwner.size() && E.Owner.compare(0, AOldOwner.size(), AOldOwner) == 0 &&
                 E.Owner[AOldOwner.size()] == '.')
            Owner = ANewOwner + E.Owner.substr(AOldOwner.size());
        else
            continue;
        AList.Put(I, Owner + "." + E.Key + "=" + E.Value);
    }
}

void RemoveExtraOwner(TStrings& AList, const std::string& AOwner)
{
    TExtraEntry E;
    for (int I = AList.Count() - 1; I >= 0; --I)
        if (SplitExtra(AList.Get(I), E) && E.Owner == AOwner) AList.Delete(I);
}

std::string FormExtraLines(const TStrings& AList, const std::string& AFormName, const std::string& AIndent)
{
    return ExtraLines(AList, ExtraOwnerPath(AFormName), AIndent, false);
}

std::string WidgetExtraLines(const TStrings& AList, const std::string& AFormName, const std::string& AWidgetName)
{
    // A fixed four spaces, whatever the indentation setting.
    return ExtraLines(AList, ExtraOwnerPath(AFormName, AWidgetName), "    ", true);
}

bool ReadExtraLine(TStrings& AList, const std::string& AFormName, const std::string& AWidgetName,
                   const std::string& AIdent, const std::string& ARest)
{
    const bool OnWidget = !AWidgetName.empty();
    for (const TExtraKey& K : Keys) {
        if (UpperCase(K.Statement) != AIdent) continue;
        if (OnWidget && !K.OnWidgets) return false;
        std::string Value;
        if (!ReadValue(K, ARest, Value)) return false;
        AddExtra(AList, ExtraOwnerPath(AFormName, AWidgetName), K.Key, Value);
        return true;
    }
    return false;
}

bool IsExtraStatement(const std::string& AIdent, bool AOnForm)
{
    for (const TExtraKey& K : Keys)
        if (UpperCase(K.Statement) == AIdent) return AOnForm || K.OnWidgets;
    return false;
}

std::string NameRefusal(const TFormDesigner& ADesigner, const TComponent* ATarget, const std::string& ANewName)
{
    const TDesignedForm* F = ADesigner.Form.Get();
    const std::string Quoted = "\"" + ANewName + "\"";
    if (ANewName.empty()) return "A name cannot be empty.";
    if (!IsPascalIdentifier(ANewName))
        return Quoted + " is no Pascal identifier: a letter or '_', then letters, digits and '_'.";
    if (IsReservedWord(ANewName)) return Quoted + " is a reserved word of Pascal.";
    if (IsFormMember(ANewName)) return Quoted + " already names a member of every form.";
    if (!F || !ATarget) return {};
    if (ATarget != F && SameText(F->Name(), ANewName)) return Quoted + " is the name of the form.";
    // Names are unique over the whole form; the toolkit checks only siblings.
    if (TzvlWidget* Other = ADesigner.WidgetNamed(ANewName); Other && Other != ATarget)
        return Quoted + (ATarget == F ? " is the name of a widget of the form."
                                      : " is the name of another widget of the form.");
    const TMainDesigner* C = MainDesigner();
    if (ATarget == F) return C ? C->FormNameRefusal(ADesigner, ANewName) : std::string();
    // The widget's kept lines follow it; a name they use for something else
    // would change what they mean.
    if (!SameText(ATarget->Name(), ANewName) && CodeIdentifiers(KeptText(ADesigner)).count(UpperCase(ANewName)))
        return Quoted + " clashes with \"" + ANewName + "\", which a hand-written line of the form already uses.";
    return C ? C->WidgetNameRefusal(ADesigner, *ATarget, ANewName) : std::string();
}

void RenameWithExtras(TFormDesigner& ADesigner, TComponent* ATarget, const std::string& ANewName)
{
    TDesignedForm* F = ADesigner.Form.Get();
    if (!F || !ATarget || ATarget->Name() == ANewName) return;
    if (const std::string Why = NameRefusal(ADesigner, ATarget, ANewName); !Why.empty()) throw EComponentError(Why);
    const std::string Old = ATarget->Name();
    ATarget->SetName(ANewName);
    if (ATarget == F) {
        RenameExtraOwner(F->Extras, Old, ANewName);
        RenameFormInKeptLines(ADesigner, Old, ANewName);
        return;
    }
    // A widget without a name owns no entries: its path would be the form's.
    if (Old.empty()) return;
    RenameExtraOwner(F->Extras, ExtraOwnerPath(F->Name(), Old), ExtraOwnerPath(F->Name(), ANewName));
    RenameWidgetInKeptLines(ADesigner, Old, ANewName);
}

void DropWidgetExtras(TFormDesigner& ADesigner, const TzvlWidget* AWidget)
{
    if (TDesignedForm* F = ADesigner.Form.Get(); F && AWidget && !AWidget->Name().empty())
        RemoveExtraOwner(F->Extras, ExtraOwnerPath(F->Name(), AWidget->Name()));
}

} // namespace lmx
