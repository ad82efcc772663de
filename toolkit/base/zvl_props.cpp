/*
 * Reads and writes the published properties of an object by name, and converts enumeration and set
 * values to and from text. A call by name finds the instance's class description, looks the
 * property up in its flat list and passes the instance to the accessor stored in that property.
 * The accessor first checks kind, instance and writability, then calls the function that
 * registration stored for it. Each class description starts from a copy of its parent's list, so
 * the parent's must be built first and must outlive it. Failed lookups and refused values raise
 * EPropertyError.
 */
#include "zvl_props.h"

#include "rtl_sysutils.h"

#include <algorithm>

namespace zvl {

namespace {

// The result is a view into the caller's text. The casts to unsigned char matter for UTF-8: where
// char is signed, bytes from $80 up would be negative and would be stripped as blanks.
std::string_view TrimBlanks(std::string_view S)
{
    while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
    return S;
}

// The phrases carry their article so that they fit messages of the form "is a set, not an
// ordinal".
const char* KindText(TPropKind Kind)
{
    switch (Kind) {
    case TPropKind::Integer:     return "an integer";
    case TPropKind::Int64:       return "a 64-bit integer";
    case TPropKind::Boolean:     return "a Boolean";
    case TPropKind::Enumeration: return "an enumeration";
    case TPropKind::Set:         return "a set";
    case TPropKind::Float:       return "a floating-point value";
    case TPropKind::String:      return "a string";
    case TPropKind::Class:       return "an object";
    case TPropKind::Event:       return "an event";
    case TPropKind::Interface:   return "an interface";
    case TPropKind::Indexed:     return "an indexed property";
    }
    return "a property";
}

} // namespace

TEnumInfo::TEnumInfo(std::string ATypeName, std::vector<std::string> ANames)
    : FTypeName(std::move(ATypeName)), FNames(std::move(ANames))
{
}

// Only a reference to the element type is kept, so that description must outlive the set's. The
// limit of 32 lets every member have its own bit in a 32-bit mask.
TSetInfo::TSetInfo(std::string ATypeName, const TEnumInfo& AElementType)
    : FTypeName(std::move(ATypeName)), FElementType(AElementType)
{
    if (AElementType.Count() > 32) throw EPropertyError(FTypeName + " has more than 32 members");
}

std::uint32_t TSetInfo::FullMask() const
{
    // Three members give (1 << 3) - 1 = 7. With 32 the shift would be as wide as the type, which
    // is undefined, hence the separate case.
    int N = FElementType.Count();
    return N >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << N) - 1;
}

std::string GetEnumName(const TEnumInfo& AInfo, std::int64_t AValue)
{
    // The range is tested on the 64-bit value, before the cast to an unsigned index could turn a
    // negative number into a huge one.
    if (AValue < 0 || AValue >= AInfo.Count()) return {};
    return AInfo.Names()[static_cast<std::size_t>(AValue)];
}

int GetEnumValue(const TEnumInfo& AInfo, std::string_view AName)
{
    const auto& N = AInfo.Names();
    for (std::size_t I = 0; I < N.size(); ++I)
        if (SameText(N[I], AName)) return static_cast<int>(I);
    return -1;
}

std::string SetToString(const TSetInfo& AInfo, std::uint32_t AValue, bool Brackets)
{
    std::string S;
    const auto& N = AInfo.ElementType().Names();
    // Bits beyond the last name are ignored. With three names, the value 5 (binary 101) gives the
    // first and the third.
    for (std::size_t I = 0; I < N.size(); ++I) {
        if ((AValue & (std::uint32_t(1) << I)) == 0) continue;
        if (!S.empty()) S += ',';
        S += N[I];
    }
    return Brackets ? "[" + S + "]" : S;
}

// For an enumeration A, B, C the text "[A, C]" loses its brackets and yields 1 | 4 = 5. Order does
// not matter and a repeated name sets the same bit again. Empty text and "[]" both give 0.
std::uint32_t StringToSet(const TSetInfo& AInfo, std::string_view AValue)
{
    std::string_view S = TrimBlanks(AValue);
    if (!S.empty() && S.front() == '[') {
        // A lone "[" is caught here too, as its last character is not "]", so the substr below has
        // at least two characters to work on.
        if (S.back() != ']') throw EPropertyError("Unclosed set value: " + std::string(AValue));
        S = TrimBlanks(S.substr(1, S.size() - 2));
    }
    std::uint32_t Bits = 0;
    while (!S.empty()) {
        std::size_t Comma = S.find(',');
        // Without a further comma, Comma is npos and substr takes the whole rest; the loop then
        // ends at the break.
        std::string_view Item = TrimBlanks(S.substr(0, Comma));
        int V = GetEnumValue(AInfo.ElementType(), Item);
        if (V < 0) throw EPropertyError("\"" + std::string(Item) + "\" is not a member of " + AInfo.TypeName());
        Bits |= std::uint32_t(1) << V;
        if (Comma == std::string_view::npos) break;
        S = S.substr(Comma + 1);
    }
    return Bits;
}

// ---- TPropInfo ------------------------------------------------------------

TPropInfo::TPropInfo(std::string AName, std::string ATypeName, TPropKind AKind)
    : FName(std::move(AName)), FTypeName(std::move(ATypeName)), FKind(AKind)
{
}

void TPropInfo::Fail(const std::string& What) const
{
    throw EPropertyError("Property \"" + FName + "\" " + What);
}

bool TPropInfo::IsOrdinal() const
{
    switch (FKind) {
    case TPropKind::Integer:
    case TPropKind::Int64:
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Set:
        return true;
    default:
        return false;
    }
}

// Must run before a stored function is called. Registration fills in only the functions of the
// property's own kind, and a setter only when the property is writable, so Wanted and FWritable
// keep an empty function from being called. The instance is tested here because the accessors
// dereference it right afterwards. No accessor accepts events or indexed properties, so those
// always fail on the kind.
void TPropInfo::CheckAccess(const TObject* Instance, bool Write, bool Wanted, const char* As) const
{
    if (!Wanted) Fail(std::string("is ") + KindText(FKind) + ", not " + As);
    if (!Instance) Fail("cannot be used without an instance");
    if (Write && !FWritable) Fail("is read-only");
}

bool TPropInfo::IsDefaultValue(const TObject* Instance) const
{
    // Tested first because GetOrd raises for kinds that are not ordinal; a property without a
    // default thus answers false even for a null instance.
    if (!FDefault || !IsOrdinal()) return false;
    std::int64_t V = GetOrd(Instance);
    // 32-bit kinds compare as 32-bit patterns: a colour default of $80000001
    // equals the colour $80000001 however the caller holds it.
    if (FKind != TPropKind::Int64) return static_cast<std::int32_t>(V) == *FDefault;
    // Int64 values are compared in full: cut to 32 bits, 4294967296 would wrongly match a default
    // of 0.
    return V == *FDefault;
}

// Only a Query rule needs the instance; the two fixed rules answer without looking at it.
bool TPropInfo::IsStored(const TObject* Instance) const
{
    switch (FStored) {
    case TStored::Always: return true;
    case TStored::Never:  return false;
    case TStored::Query:
        if (!Instance) Fail("cannot be used without an instance");
        return FStoredQuery(*Instance);
    }
    return true;
}

std::int64_t TPropInfo::GetOrd(const TObject* Instance) const
{
    CheckAccess(Instance, false, IsOrdinal(), "an ordinal");
    return FGetOrd(*Instance);
}

void TPropInfo::SetOrd(TObject* Instance, std::int64_t Value) const
{
    CheckAccess(Instance, true, IsOrdinal(), "an ordinal");
    // The stored function checks the range through FromOrd before it calls the setter, so a
    // refused value leaves the property untouched.
    FSetOrd(*Instance, Value);
}

long double TPropInfo::GetFloat(const TObject* Instance) const
{
    CheckAccess(Instance, false, FKind == TPropKind::Float, "a floating-point value");
    return FGetFloat(*Instance);
}

void TPropInfo::SetFloat(TObject* Instance, long double Value) const
{
    CheckAccess(Instance, true, FKind == TPropKind::Float, "a floating-point value");
    FSetFloat(*Instance, Value);
}

std::string TPropInfo::GetStr(const TObject* Instance) const
{
    CheckAccess(Instance, false, FKind == TPropKind::String, "a string");
    return FGetStr(*Instance);
}

void TPropInfo::SetStr(TObject* Instance, const std::string& Value) const
{
    CheckAccess(Instance, true, FKind == TPropKind::String, "a string");
    FSetStr(*Instance, Value);
}

TObject* TPropInfo::GetObject(const TObject* Instance) const
{
    CheckAccess(Instance, false, FKind == TPropKind::Class || FKind == TPropKind::Interface, "an object");
    return FGetObject(*Instance);
}

void TPropInfo::SetObject(TObject* Instance, TObject* Value) const
{
    CheckAccess(Instance, true, FKind == TPropKind::Class || FKind == TPropKind::Interface, "an object");
    FSetObject(*Instance, Value);
}

// ---- TClassInfo -----------------------------------------------------------

TClassInfo::TClassInfo(std::string AClassName, const TClassInfo* AParent, TFactory AFactory,
                       std::vector<std::unique_ptr<TPropInfo>> AOwnProps)
    : FClassName(std::move(AClassName)), FParent(AParent), FFactory(AFactory), FOwnProps(std::move(AOwnProps))
{
    // The parent's pointers are copied, not its properties, which stay owned by the parent's
    // description. Inherited marks where this class's additions begin. It is an index because
    // push_back may move the list and invalidate iterators. With Name and Tag inherited,
    // publishing Tag and Align gives Name, the new Tag, Align.
    if (FParent) FProps = FParent->FProps;
    std::size_t Inherited = FProps.size();
    for (const auto& P : FOwnProps) {
        auto Same = [&](const TPropInfo* Q) { return SameText(Q->Name(), P->Name()); };
        auto Own = std::find_if(FProps.begin() + static_cast<std::ptrdiff_t>(Inherited), FProps.end(), Same);
        if (Own != FProps.end())
            throw EPropertyError(FClassName + " publishes \"" + P->Name() + "\" twice");
        auto Old = std::find_if(FProps.begin(), FProps.begin() + static_cast<std::ptrdiff_t>(Inherited), Same);
        if (Old != FProps.begin() + static_cast<std::ptrdiff_t>(Inherited)) *Old = P.get();
        else FProps.push_back(P.get());
    }
}

bool TClassInfo::InheritsFrom(const TClassInfo& AClass) const
{
    // Descriptions are compared by address, which works because they cannot be copied and each
    // class keeps a single static one.
    for (const TClassInfo* C = this; C; C = C->FParent)
        if (C == &AClass) return true;
    return false;
}

TComponent* TClassInfo::Create(TComponent* AOwner) const
{
    // The factory is null for a class that is abstract or cannot be constructed from an owner
    // alone.
    if (!FFactory) throw EPropertyError("Cannot create an instance of " + FClassName);
    return FFactory(AOwner);
}

const TPropInfo* TClassInfo::FindProperty(std::string_view AName) const
{
    // An overriding property took the inherited one's place in the list, so the search finds the
    // most derived version.
    for (const TPropInfo* P : FProps)
        if (SameText(P->Name(), AName)) return P;
    return nullptr;
}

// ---- Components and access by name ---------------------------------------

const TClassInfo& ComponentClassInfo()
{
    // Built once, on first call. Own can be moved into the description after registration because
    // it holds pointers: the properties stay at the addresses their stored functions captured.
    static const TClassInfo Info = [] {
        std::vector<std::unique_ptr<TPropInfo>> Own;
        TPublisher<TComponent> P(Own);
        P.String("Name", "TComponentName", &TComponent::Name, &TComponent::SetName).NotStored();
        P.Integer("Tag", "Int64", &TComponent::Tag, &TComponent::SetTag).Default(0);
        return TClassInfo("TComponent", nullptr, FactoryFor<TComponent>(), std::move(Own));
    }();
    return Info;
}

const TClassInfo* ClassInfoOf(const TObject* Instance)
{
    // IPublished is asked first because a published component is also a TComponent and would
    // otherwise be described only by Name and Tag. A null instance fails both casts and gives
    // nullptr.
    if (auto* P = dynamic_cast<const IPublished*>(Instance)) return &P->ClassInfo();
    if (dynamic_cast<const TComponent*>(Instance)) return &ComponentClassInfo();
    return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName)
{
    const TClassInfo* C = ClassInfoOf(Instance);
    return C ? C->FindProperty(PropName) : nullptr;
}

namespace {

// An instance without a description is reported as an unknown property as well, and so is a null
// one, which therefore never gets as far as CheckAccess.
const TPropInfo& FindOrFail(const TObject* Instance, std::string_view PropName)
{
    const TPropInfo* P = GetPropInfo(Instance, PropName);
    if (!P) throw EPropertyError("Unknown property: \"" + std::string(PropName) + "\"");
    return *P;
}

// Stricter than the ordinal accessors, which accept enumerations and sets as plain numbers. The
// exact kind ensures that the EnumType or SetType its callers dereference was filled in by
// registration.
const TPropInfo& FindOfKind(const TObject* Instance, std::string_view PropName, TPropKind Kind)
{
    const TPropInfo& P = FindOrFail(Instance, PropName);
    if (P.Kind() != Kind) P.Fail(std::string("is ") + KindText(P.Kind()) + ", not " + KindText(Kind));
    return P;
}

} // namespace

std::int64_t GetOrdProp(const TObject* Instance, std::string_view PropName)
{
    return FindOrFail(Instance, PropName).GetOrd(Instance);
}

void SetOrdProp(TObject* Instance, std::string_view PropName, std::int64_t Value)
{
    FindOrFail(Instance, PropName).SetOrd(Instance, Value);
}

std::string GetEnumProp(const TObject* Instance, std::string_view PropName)
{
    const TPropInfo& P = FindOfKind(Instance, PropName, TPropKind::Enumeration);
    return GetEnumName(*P.EnumType(), P.GetOrd(Instance));
}

void SetEnumProp(TObject* Instance, std::string_view PropName, std::string_view Value)
{
    const TPropInfo& P = FindOfKind(Instance, PropName, TPropKind::Enumeration);
    // Blanks around the name are ignored for the lookup, while the error message quotes the text
    // as given.
    int V = GetEnumValue(*P.EnumType(), TrimBlanks(Value));
    if (V < 0) P.Fail("has no value named \"" + std::string(Value) + "\"");
    P.SetOrd(Instance, V);
}

std::string GetSetProp(const TObject* Instance, std::string_view PropName, bool Brackets)
{
    const TPropInfo& P = FindOfKind(Instance, PropName, TPropKind::Set);
    return SetToString(*P.SetType(), static_cast<std::uint32_t>(P.GetOrd(Instance)), Brackets);
}

void SetSetProp(TObject* Instance, std::string_view PropName, std::string_view Value)
{
    const TPropInfo& P = FindOfKind(Instance, PropName, TPropKind::Set);
    // The text is parsed completely before the setter runs, so an unknown member name changes
    // nothing.
    P.SetOrd(Instance, StringToSet(*P.SetType(), Value));
}

long double GetFloatProp(const TObject* Instance, std::string_view PropName)
{
    return FindOrFail(Instance, PropName).GetFloat(Instance);
}

void SetFloatProp(TObject* Instance, std::string_view PropName, long double Value)
{
    FindOrFail(Instance, PropName).SetFloat(Instance, Value);
}

std::string GetStrProp(const TObject* Instance, std::string_view PropName)
{
    return FindOrFail(Instance, PropName).GetStr(Instance);
}

void SetStrProp(TObject* Instance, std::string_view PropName, const std::string& Value)
{
    FindOrFail(Instance, PropName).SetStr(Instance, Value);
}

TObject* GetObjectProp(const TObject* Instance, std::string_view PropName)
{
    return FindOrFail(Instance, PropName).GetObject(Instance);
}

void SetObjectProp(TObject* Instance, std::string_view PropName, TObject* Value)
{
    FindOrFail(Instance, PropName).SetObject(Instance, Value);
}

bool IsStoredProp(const TObject* Instance, std::string_view PropName)
{
    return FindOrFail(Instance, PropName).IsStored(Instance);
}

} // namespace zvl
