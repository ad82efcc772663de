// zvl_props: published properties. Every class that can stand on a form has
// one static description (TClassInfo): its name, its parent's description, a
// factory taking an owner, and its properties, ancestors' first. The form
// designer reads and writes widget state by name only through these tables.
//
// A class publishes its table in a short block beside the class, through
// typed registration calls that take the real getter and setter, so every
// write runs the setter exactly as code setting the property would:
//
//   const zvl::TClassInfo& TzvlFoo::StaticClassInfo()
//   {
//       static const zvl::TClassInfo Info = zvl::Publish<TzvlFoo, TzvlComponent>("TzvlFoo", [](auto& P) {
//           P.Enum("Align", &TzvlFoo::Align, &TzvlFoo::SetAlign).Default(alNone);
//           P.Color("BackgroundColor", &TzvlFoo::BackgroundColor, &TzvlFoo::SetBackgroundColor)
//               .Default(clWindowBackground);
//       });
//       return Info;
//   }
//
// and reports it from its instances by overriding zvl::IPublished::ClassInfo.
#pragma once

#include "rtl_exceptions.h"
#include "rtl_object.h"
#include "rtl_set.h"
#include "zvl_colors.h"
#include "zvl_enums.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class EPropertyError : public Exception { using Exception::Exception; };

namespace zvl {

// The marker a property without a declared default reports as its default.
// HasDefault tells it apart from a real value of -2147483648 ($80000000).
constexpr std::int32_t NoDefault = std::numeric_limits<std::int32_t>::min();

// Integer covers every ordinal of at most 32 bits, colours included.
// Indexed covers array properties (a grid's Columns), listed by name and
// element type only: they have no single value to read or write.
enum class TPropKind { Integer, Int64, Boolean, Enumeration, Set, Float, String, Class, Event, Interface, Indexed };

class TEnumInfo {
public:
    TEnumInfo(std::string ATypeName, std::vector<std::string> ANames);
    const std::string& TypeName() const { return FTypeName; }
    // Value names in ordinal order, the first being 0.
    const std::vector<std::string>& Names() const { return FNames; }
    int Count() const { return static_cast<int>(FNames.size()); }

private:
    std::string FTypeName;
    std::vector<std::string> FNames;
};

// A set over an enumeration of at most 32 values, held as a bit mask.
class TSetInfo {
public:
    TSetInfo(std::string ATypeName, const TEnumInfo& AElementType);
    const std::string& TypeName() const { return FTypeName; }
    const TEnumInfo& ElementType() const { return FElementType; }
    // The mask with every member set.
    std::uint32_t FullMask() const;

private:
    std::string FTypeName;
    const TEnumInfo& FElementType;
};

struct TInterfaceInfo {
    std::string TypeName;
    std::string Guid;         // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    std::string IdentString;
};

// The name of a value; empty for a value outside the enumeration.
std::string GetEnumName(const TEnumInfo& AInfo, std::int64_t AValue);
// The value of a name compared without case; -1 when the name is unknown.
int GetEnumValue(const TEnumInfo& AInfo, std::string_view AName);
// Member names in ordinal order, joined by "," ("[anLeft,anTop]" with brackets).
std::string SetToString(const TSetInfo& AInfo, std::uint32_t AValue, bool Brackets = false);
// Reads names separated by commas, with or without brackets, blanks around
// them ignored; raises EPropertyError for a name that is not a member.
std::uint32_t StringToSet(const TSetInfo& AInfo, std::string_view AValue);

class TPropInfo {
public:
    const std::string& Name() const { return FName; }
    const std::string& TypeName() const { return FTypeName; }
    TPropKind Kind() const { return FKind; }
    // The value names of an enumeration, or of the members of a set.
    const TEnumInfo* EnumType() const { return FEnumType; }
    const TSetInfo* SetType() const { return FSetType; }
    const TInterfaceInfo* InterfaceType() const { return FInterfaceType; }
    bool IsOrdinal() const;
    // Events and indexed properties are listed by name and type only and
    // cannot be read or written.
    bool IsReadable() const { return FKind != TPropKind::Event && FKind != TPropKind::Indexed; }
    bool IsWritable() const { return FWritable; }

    bool HasDefault() const { return FDefault.has_value(); }
    // The declared default (a colour as its 32-bit pattern), NoDefault when none.
    std::int32_t DefaultValue() const { return FDefault.value_or(NoDefault); }
    // True when a default is declared and the current value equals it.
    bool IsDefaultValue(const TObject* Instance) const;
    bool IsStored(const TObject* Instance) const;

    // Ordinals: integers, Booleans (0 or 1), enumerations, sets (bit n for
    // the n-th member) and colours. A 32-bit unsigned value such as a colour
    // reads as its signed 32-bit pattern and may be written either way.
    std::int64_t GetOrd(const TObject* Instance) const;
    void SetOrd(TObject* Instance, std::int64_t Value) const;
    long double GetFloat(const TObject* Instance) const;
    void SetFloat(TObject* Instance, long double Value) const;
    std::string GetStr(const TObject* Instance) const;
    void SetStr(TObject* Instance, const std::string& Value) const;
    // Class kind: the object itself. Interface kind: the object implementing
    // the interface. Writing hands the object to the setter, which for an
    // owned sub-object (a string list) copies it in, as Pascal assignment does.
    TObject* GetObject(const TObject* Instance) const;
    void SetObject(TObject* Instance, TObject* Value) const;

    [[noreturn]] void Fail(const std::string& What) const;

private:
    template <class T> friend class TPublisher;
    template <class T, class V> friend class TPropDecl;

    TPropInfo(std::string AName, std::string ATypeName, TPropKind AKind);
    void CheckAccess(const TObject* Instance, bool Write, bool Wanted, const char* As) const;

    enum class TStored { Always, Never, Query };

    std::string FName;
    std::string FTypeName;
    TPropKind FKind;
    const TEnumInfo* FEnumType = nullptr;
    const TSetInfo* FSetType = nullptr;
    const TInterfaceInfo* FInterfaceType = nullptr;
    std::optional<std::int32_t> FDefault;
    TStored FStored = TStored::Always;
    std::function<bool(const TObject&)> FStoredQuery;
    std::function<std::int64_t(const TObject&)> FGetOrd;
    std::function<void(TObject&, std::int64_t)> FSetOrd;
    std::function<long double(const TObject&)> FGetFloat;
    std::function<void(TObject&, long double)> FSetFloat;
    std::function<std::string(const TObject&)> FGetStr;
    std::function<void(TObject&, const std::string&)> FSetStr;
    std::function<TObject*(const TObject&)> FGetObject;
    std::function<void(TObject&, TObject*)> FSetObject;
    bool FWritable = false;
};

class TClassInfo {
public:
    using TFactory = TComponent* (*)(TComponent* AOwner);

    // The full list is the parent's followed by AOwnProps; an own property
    // named like an inherited one replaces it in the inherited place.
    TClassInfo(std::string AClassName, const TClassInfo* AParent, TFactory AFactory,
               std::vector<std::unique_ptr<TPropInfo>> AOwnProps);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& ClassName() const { return FClassName; }
    const TClassInfo* Parent() const { return FParent; }
    // True for this class and for every description it descends from.
    bool InheritsFrom(const TClassInfo& AClass) const;

    bool CanCreate() const { return FFactory != nullptr; }
    // A new instance owned by AOwner; EPropertyError for an abstract class.
    TComponent* Create(TComponent* AOwner) const;

    const std::vector<const TPropInfo*>& Properties() const { return FProps; }
    int PropertyCount() const { return static_cast<int>(FProps.size()); }
    // Compared without case; nullptr when the class has no such property.
    const TPropInfo* FindProperty(std::string_view AName) const;

private:
    std::string FClassName;
    const TClassInfo* FParent;
    TFactory FFactory;
    std::vector<std::unique_ptr<TPropInfo>> FOwnProps;
    std::vector<const TPropInfo*> FProps;
};

// Implemented by every class with a table of its own: its instances report
// the description of their most derived published class.
class IPublished {
public:
    virtual const TClassInfo& ClassInfo() const = 0;

protected:
    ~IPublished() = default;
};

// Name (never stored) and Tag, the properties of every component.
const TClassInfo& ComponentClassInfo();

// The description of an instance: its own through IPublished, that of a
// plain component otherwise; nullptr for other objects.
const TClassInfo* ClassInfoOf(const TObject* Instance);

// Access by name, without regard to case. Every function but GetPropInfo
// raises EPropertyError for a name the instance's class does not publish.
const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName);
std::int64_t GetOrdProp(const TObject* Instance, std::string_view PropName);
void SetOrdProp(TObject* Instance, std::string_view PropName, std::int64_t Value);
std::string GetEnumProp(const TObject* Instance, std::string_view PropName);
void SetEnumProp(TObject* Instance, std::string_view PropName, std::string_view Value);
std::string GetSetProp(const TObject* Instance, std::string_view PropName, bool Brackets = false);
void SetSetProp(TObject* Instance, std::string_view PropName, std::string_view Value);
long double GetFloatProp(const TObject* Instance, std::string_view PropName);
void SetFloatProp(TObject* Instance, std::string_view PropName, long double Value);
std::string GetStrProp(const TObject* Instance, std::string_view PropName);
void SetStrProp(TObject* Instance, std::string_view PropName, const std::string& Value);
TObject* GetObjectProp(const TObject* Instance, std::string_view PropName);
void SetObjectProp(TObject* Instance, std::string_view PropName, TObject* Value);
bool IsStoredProp(const TObject* Instance, std::string_view PropName);

// ---- Registration --------------------------------------------------------

template <class X> struct TIsSet : std::false_type {};
template <class E> struct TIsSet<TSet<E>> : std::true_type {};

// The value type a getter (member function or field) gives for class T.
template <class G, class T>
using TGetType = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;

template <class V>
concept TOrdinalValue = std::integral<V> || std::is_enum_v<V> || TIsSet<V>::value;

// Casts an instance to the class that registered the property.
template <class T>
const T& PublishedCast(const TPropInfo& AInfo, const TObject& Obj)
{
    const T* P = dynamic_cast<const T*>(&Obj);
    if (!P) AInfo.Fail("belongs to another class than " + Obj.ClassName());
    return *P;
}

template <class T>
T& PublishedCast(const TPropInfo& AInfo, TObject& Obj)
{
    return const_cast<T&>(PublishedCast<T>(AInfo, static_cast<const TObject&>(Obj)));
}

// One property being declared: adds its default and stored rule.
template <class T, class V>
class TPropDecl {
public:
    explicit TPropDecl(TPropInfo& AInfo) : FInfo(AInfo) {}

    TPropDecl& Default(V Value) requires TOrdinalValue<V>
    {
        std::int64_t Ord = ToOrd(Value);
        if (!std::in_range<std::int32_t>(Ord)) FInfo.Fail("has a default outside 32 bits");
        FInfo.FDefault = static_cast<std::int32_t>(Ord);
        return *this;
    }
    // Stored when the query (a const member function) says so.
    template <class C>
    TPropDecl& Stored(bool (C::*Query)() const)
    {
        static_assert(std::derived_from<T, C>);
        const TPropInfo& I = FInfo;
        FInfo.FStored = TPropInfo::TStored::Query;
        FInfo.FStoredQuery = [&I, Query](const TObject& O) { return (PublishedCast<T>(I, O).*Query)(); };
        return *this;
    }
    TPropDecl& NotStored()
    {
        FInfo.FStored = TPropInfo::TStored::Never;
        return *this;
    }

    static std::int64_t ToOrd(const V& Value)
    {
        if constexpr (std::is_same_v<V, bool>) return Value ? 1 : 0;
        else if constexpr (std::is_enum_v<V>) return static_cast<std::int64_t>(Value);
        else if constexpr (TIsSet<V>::value) return Value.Bits();
        else if constexpr (std::is_same_v<V, std::uint32_t>) return static_cast<std::int32_t>(Value);
        else return static_cast<std::int64_t>(Value);
    }
    // Raises EPropertyError for a value the type cannot hold.
    static V FromOrd(const TPropInfo& AInfo, std::int64_t Ord)
    {
        bool Ok;
        if constexpr (std::is_same_v<V, bool>) Ok = Ord == 0 || Ord == 1;
        else if constexpr (std::is_enum_v<V>) Ok = Ord >= 0 && Ord < AInfo.EnumType()->Count();
        else if constexpr (TIsSet<V>::value) Ok = Ord >= 0 && (Ord & ~std::int64_t(AInfo.SetType()->FullMask())) == 0;
        else if constexpr (std::is_same_v<V, std::uint32_t>) Ok = Ord >= std::numeric_limits<std::int32_t>::min() && Ord <= std::numeric_limits<std::uint32_t>::max();
        else Ok = std::in_range<V>(Ord);
        if (!Ok) AInfo.Fail("cannot take the value " + std::to_string(Ord));
        if constexpr (TIsSet<V>::value) return V::FromBits(static_cast<std::uint32_t>(Ord));
        else return static_cast<V>(Ord);
    }

private:
    TPropInfo& FInfo;
};

// Hands the registration calls to the block that publishes class T.
template <class T>
class TPublisher {
public:
    explicit TPublisher(std::vector<std::unique_ptr<TPropInfo>>& AProps) : FProps(AProps) {}

    // Signed integers of up to 64 bits (64-bit ones are of kind Int64) and
    // unsigned ones of up to 32 bits.
    template <class G, class S = std::nullptr_t>
    auto Integer(std::string Name, std::string TypeName, G Getter, S Setter = nullptr)
    {
        using V = TGetType<G, T>;
        static_assert(std::integral<V> && !std::is_same_v<V, bool>, "an integer getter");
        static_assert(std::is_signed_v<V> || sizeof(V) <= 4, "unsigned values of at most 32 bits");
        return AddOrdinal(std::move(Name), std::move(TypeName), sizeof(V) > 4 ? TPropKind::Int64 : TPropKind::Integer,
                          Getter, Setter);
    }
    template <class G, class S = std::nullptr_t>
    auto Color(std::string Name, G Getter, S Setter = nullptr)
    {
        static_assert(std::is_same_v<TGetType<G, T>, TzvlColor>, "a TzvlColor getter");
        return AddOrdinal(std::move(Name), "TzvlColor", TPropKind::Integer, Getter, Setter);
    }
    template <class G, class S = std::nullptr_t>
    auto Boolean(std::string Name, G Getter, S Setter = nullptr)
    {
        static_assert(std::is_same_v<TGetType<G, T>, bool>, "a bool getter");
        return AddOrdinal(std::move(Name), "Boolean", TPropKind::Boolean, Getter, Setter);
    }
    // The type's names come from EnumTypeInfo(E), declared beside the enumeration.
    template <class G, class S = std::nullptr_t>
    auto Enum(std::string Name, G Getter, S Setter = nullptr)
    {
        using V = TGetType<G, T>;
        static_assert(std::is_enum_v<V>, "an enumeration getter");
        const TEnumInfo& Info = EnumTypeInfo(V{});
        return AddOrdinal(std::move(Name), Info.TypeName(), TPropKind::Enumeration, Getter, Setter, &Info);
    }
    // The set's names come from SetTypeInfo(TSet<E>), declared beside the set type.
    template <class G, class S = std::nullptr_t>
    auto Set(std::string Name, G Getter, S Setter = nullptr)
    {
        using V = TGetType<G, T>;
        static_assert(TIsSet<V>::value, "a TSet getter");
        const TSetInfo& Info = SetTypeInfo(V{});
        return AddOrdinal(std::move(Name), Info.TypeName(), TPropKind::Set, Getter, Setter, &Info.ElementType(), &Info);
    }
    template <class G, class S = std::nullptr_t>
    auto Float(std::string Name, std::string TypeName, G Getter, S Setter = nullptr)
    {
        using V = TGetType<G, T>;
        static_assert(std::floating_point<V>, "a floating-point getter");
        TPropInfo& I = Add(std::move(Name), std::move(TypeName), TPropKind::Float);
        I.FGetFloat = [&I, Getter](const TObject& O) -> long double { return std::invoke(Getter, PublishedCast<T>(I, O)); };
        if constexpr (!std::is_null_pointer_v<S>) {
            I.FWritable = true;
            I.FSetFloat = [&I, Setter](TObject& O, long double Value) {
                if (std::isfinite(Value) && (Value > std::numeric_limits<V>::max() || Value < std::numeric_limits<V>::lowest()))
                    I.Fail("cannot take a value this large");
                CallSetter(Setter, PublishedCast<T>(I, O), static_cast<V>(Value));
            };
        }
        return TPropDecl<T, V>(I);
    }
    template <class G, class S = std::nullptr_t>
    auto String(std::string Name, std::string TypeName, G Getter, S Setter = nullptr)
    {
        static_assert(std::is_same_v<TGetType<G, T>, std::string>, "a std::string getter");
        TPropInfo& I = Add(std::move(Name), std::move(TypeName), TPropKind::String);
        I.FGetStr = [&I, Getter](const TObject& O) -> std::string { return std::invoke(Getter, PublishedCast<T>(I, O)); };
        if constexpr (!std::is_null_pointer_v<S>) {
            I.FWritable = true;
            I.FSetStr = [&I, Setter](TObject& O, const std::string& Value) { CallSetter(Setter, PublishedCast<T>(I, O), Value); };
        }
        return TPropDecl<T, std::string>(I);
    }
    // A getter giving P* with P a TObject descendant (TypeName its declared
    // class, "TStrings"); the setter takes P* or const P&.
    template <class G, class S = std::nullptr_t>
    auto Object(std::string Name, std::string TypeName, G Getter, S Setter = nullptr)
    {
        using PP = TGetType<G, T>;
        static_assert(std::is_pointer_v<PP>, "a getter giving a pointer");
        using P = std::remove_cv_t<std::remove_pointer_t<PP>>;
        static_assert(std::derived_from<P, TObject>, "a TObject descendant");
        TPropInfo& I = Add(std::move(Name), std::move(TypeName), TPropKind::Class);
        I.FGetObject = [&I, Getter](const TObject& O) -> TObject* { return std::invoke(Getter, PublishedCast<T>(I, O)); };
        if constexpr (!std::is_null_pointer_v<S>) {
            I.FWritable = true;
            I.FSetObject = [&I, Setter](TObject& O, TObject* Value) {
                P* Typed = dynamic_cast<P*>(Value);
                if (Value && !Typed) I.Fail("does not take an object of class " + Value->ClassName());
                T& Target = PublishedCast<T>(I, O);
                if constexpr (std::is_invocable_v<const S&, T&, P*>) {
                    CallSetter(Setter, Target, Typed);
                } else {
                    if (!Typed) I.Fail("needs an object");
                    CallSetter(Setter, Target, static_cast<const P&>(*Typed));
                }
            };
        }
        return TPropDecl<T, PP>(I);
    }
    // A getter giving I* of an interface whose InterfaceTypeInfo(const I*)
    // is declared beside it; read and written as the implementing object.
    template <class G, class S = std::nullptr_t>
    auto Interface(std::string Name, G Getter, S Setter = nullptr)
    {
        using PI = TGetType<G, T>;
        static_assert(std::is_pointer_v<PI>, "a getter giving an interface pointer");
        using Intf = std::remove_cv_t<std::remove_pointer_t<PI>>;
        static_assert(std::is_polymorphic_v<Intf>, "an interface with virtual functions");
        const TInterfaceInfo& Info = InterfaceTypeInfo(static_cast<const Intf*>(nullptr));
        TPropInfo& I = Add(std::move(Name), Info.TypeName, TPropKind::Interface);
        I.FInterfaceType = &Info;
        I.FGetObject = [&I, Getter](const TObject& O) -> TObject* {
            return dynamic_cast<TObject*>(std::invoke(Getter, PublishedCast<T>(I, O)));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            I.FWritable = true;
            I.FSetObject = [&I, Setter](TObject& O, TObject* Value) {
                Intf* Typed = dynamic_cast<Intf*>(Value);
                if (Value && !Typed) I.Fail("needs an object implementing " + I.TypeName());
                CallSetter(Setter, PublishedCast<T>(I, O), Typed);
            };
        }
        return TPropDecl<T, PI>(I);
    }
    // Listed by name and type; the member pointer only proves that it exists.
    template <class C, class E>
    void Event(std::string Name, std::string TypeName, E C::*)
    {
        static_assert(std::derived_from<T, C> && !std::is_function_v<E>, "an event field of T");
        Add(std::move(Name), std::move(TypeName), TPropKind::Event);
    }

    // An array property, listed by name and element type.
    void Indexed(std::string Name, std::string TypeName) { Add(std::move(Name), std::move(TypeName), TPropKind::Indexed); }

private:
    TPropInfo& Add(std::string Name, std::string TypeName, TPropKind Kind)
    {
        FProps.push_back(std::unique_ptr<TPropInfo>(new TPropInfo(std::move(Name), std::move(TypeName), Kind)));
        return *FProps.back();
    }

    template <class S, class V>
    static void CallSetter(const S& Setter, T& Obj, V&& Value)
    {
        if constexpr (std::is_member_object_pointer_v<S>) Obj.*Setter = std::forward<V>(Value);
        else std::invoke(Setter, Obj, std::forward<V>(Value));
    }

    template <class G, class S>
    auto AddOrdinal(std::string Name, std::string TypeName, TPropKind Kind, G Getter, S Setter,
                    const TEnumInfo* EnumType = nullptr, const TSetInfo* SetType = nullptr)
    {
        using V = TGetType<G, T>;
        using D = TPropDecl<T, V>;
        TPropInfo& I = Add(std::move(Name), std::move(TypeName), Kind);
        I.FEnumType = EnumType;
        I.FSetType = SetType;
        I.FGetOrd = [&I, Getter](const TObject& O) { return D::ToOrd(std::invoke(Getter, PublishedCast<T>(I, O))); };
        if constexpr (!std::is_null_pointer_v<S>) {
            I.FWritable = true;
            I.FSetOrd = [&I, Setter](TObject& O, std::int64_t Value) {
                V Typed = D::FromOrd(I, Value);
                CallSetter(Setter, PublishedCast<T>(I, O), Typed);
            };
        }
        return D(I);
    }

    std::vector<std::unique_ptr<TPropInfo>>& FProps;
};

// The static description of class C: ComponentClassInfo for TComponent,
// C::StaticClassInfo() otherwise (the nearest ancestor's when C has none).
template <class C>
const TClassInfo& StaticClassInfoOf()
{
    if constexpr (std::is_same_v<C, TComponent>) return ComponentClassInfo();
    else return C::StaticClassInfo();
}

template <class T>
TClassInfo::TFactory FactoryFor()
{
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
        return [](TComponent* AOwner) -> TComponent* { return New<T>(AOwner); };
    else
        return nullptr;
}

// Builds the description of T, whose nearest published ancestor is Parent;
// Declare receives a TPublisher<T>& and makes the registration calls.
template <class T, class Parent, class Body>
TClassInfo Publish(std::string AClassName, Body&& Declare)
{
    static_assert(std::derived_from<T, Parent>, "Parent must be a base class of T");
    static_assert(std::derived_from<T, TComponent> && std::derived_from<T, IPublished>);
    static_assert(std::is_same_v<decltype(&T::ClassInfo), const TClassInfo& (T::*)() const>,
                  "T must override ClassInfo() to report its own description");
    std::vector<std::unique_ptr<TPropInfo>> Own;
    TPublisher<T> P(Own);
    Declare(P);
    return TClassInfo(std::move(AClassName), &StaticClassInfoOf<Parent>(), FactoryFor<T>(), std::move(Own));
}

// A class that publishes nothing of its own but can still be created by name.
template <class T, class Parent>
TClassInfo Publish(std::string AClassName)
{
    return Publish<T, Parent>(std::move(AClassName), [](TPublisher<T>&) {});
}

// HelpContext, HelpKeyword and HelpType, which every toolkit component
// publishes right after the component's own properties.
template <class T>
void PublishHelpProperties(TPublisher<T>& P)
{
    P.Integer("HelpContext", "THelpContext", &T::HelpContext, &T::SetHelpContext).Default(0);
    P.String("HelpKeyword", "TzvlString", &T::HelpKeyword, &T::SetHelpKeyword);
    P.Enum("HelpType", &T::HelpType, &T::SetHelpType).Default(htKeyword);
}

} // namespace zvl
