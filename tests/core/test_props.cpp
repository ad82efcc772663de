/*
 * Exercises reading and writing object properties by name at run time. A test class publishes its
 * accessors in a table built once per class; the zvl functions look a name up for the given
 * instance, refuse a wrong kind or range, and otherwise go through the getter or setter. Setters
 * count their calls, so a test can tell a write that reached the object from one refused
 * beforehand. Descendant classes show how tables are inherited, and further tests cover the
 * enumeration and set names that text access depends on.
 */
#include "zvl_enums.h"
#include "zvl_props.h"

#include "rtl_classes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

using zvl::TPropKind;

namespace {

// A peer reached through an interface property.
class IPropPeer {
public:
    virtual int Answer() const = 0;

protected:
    // Protected and non-virtual, so nobody can delete a peer through the interface pointer; its
    // lifetime is managed through the component side.
    ~IPropPeer() = default;
};

// Joins a component and the interface in one object. Object properties are written with the whole
// object, and the interface has to be found inside it.
class TPropPeer : public TComponent, public IPropPeer {
public:
    using TComponent::TComponent;
    int Answer() const override { return 42; }
};

// Found by argument-dependent lookup, so it lives beside the interface.
const zvl::TInterfaceInfo& InterfaceTypeInfo(const IPropPeer*)
{
    // Static, so the returned reference stays valid for as long as the property tables use it. The
    // interface property test compares the same GUID text, so change both together.
    static const zvl::TInterfaceInfo Info{"IPropPeer", "{0A1B2C3D-0000-4000-8000-00000000A11B}", "IPropPeer"};
    return Info;
}

// One property of every kind; each setter counts its calls.
class TPropThing : public TComponent, public zvl::IPublished {
public:
    explicit TPropThing(TComponent* AOwner) : TComponent(AOwner) {}
    // The list belongs to this object and is released here. The peer is merely referenced, so
    // whoever created it must free it.
    ~TPropThing() override { Free(FItems); }
    static const zvl::TClassInfo& StaticClassInfo();
    // Virtual, so a lookup through a base pointer reaches the table of the actual class. Each
    // descendant with its own table has to override it.
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    int Count() const { return FCount; }
    void SetCount(int Value) { Note("Count"); FCount = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { Note("Caption"); FCaption = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { Note("Enabled"); FEnabled = Value; }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value) { Note("Align"); FAlign = Value; }
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { Note("Anchors"); FAnchors = Value; }
    TzvlColor Color() const { return FColor; }
    void SetColor(TzvlColor Value) { Note("Color"); FColor = Value; }
    TzvlColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(TzvlColor Value) { Note("FrameColor"); FFrameColor = Value; }
    double Value() const { return FValue; }
    void SetValue(double Value) { Note("Value"); FValue = Value; }
    TStrings* Items() const { return FItems; }
    // Copies the lines into the existing list. FItems itself is never replaced, so a pointer
    // obtained from Items() stays good across writes.
    void SetItems(const TStrings& Value) { Note("Items"); FItems->Assign(Value); }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { Note("ShowHint"); FShowHint = Value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { Note("ParentShowHint"); FParentShowHint = Value; }
    // Storage rule for ShowHint: the value counts as stored just when it is not taken from the
    // parent.
    bool IsShowHintStored() const { return !FParentShowHint; }
    // Has no setter, which makes the published property read-only.
    TzvlWindowState WindowState() const { return wsNormal; }
    IPropPeer* Peer() const { return FPeer.Get(); }
    // The reference holds the concrete component class, hence the cast back from the interface. A
    // null value, or a peer of some other class, yields null and clears the reference.
    void SetPeer(IPropPeer* Value) { Note("Peer"); FPeer = dynamic_cast<TPropPeer*>(Value); }
    TNotifyEvent OnClick;

    // Setter calls by declared property name. Reading a missing name with [] inserts a zero entry,
    // so tests that demand no calls at all check empty() and must not index the map first.
    std::map<std::string, int> Calls;

private:
    void Note(const char* Prop) { ++Calls[Prop]; }

    int FCount = 0;
    std::string FCaption;
    TAlign FAlign = alNone;
    // With anLeft as bit 0 and anTop as bit 2 the ordinal is 1 + 4 = 5, the default that the tests
    // expect.
    TAnchors FAnchors{anLeft, anTop};
    TzvlColor FColor = clWindowBackground;
    // The same bits as the no-default marker. The defaults test depends on this starting value, so
    // another colour here would leave that case untested.
    TzvlColor FFrameColor = 0x80000000;
    double FValue = 0;
    TStringList* FItems = New<TStringList>();
    TComponentRef<TPropPeer> FPeer;
    bool FEnabled = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
};

// Builds the table on the first call and hands out the same object afterwards. Tests compare
// tables by address, so it must not be rebuilt or returned by value.
const zvl::TClassInfo& TPropThing::StaticClassInfo()
{
    using T = TPropThing;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TPropThing", [](auto& P) {
        // Default and Stored are chained onto the property just added. Kinds without a type
        // description of their own, such as this one, are given their type name as text.
        P.Integer("Count", "LongInt", &T::Count, &T::SetCount).Default(0);
        P.String("Caption", "TzvlString", &T::Caption, &T::SetCaption);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Set("Anchors", &T::Anchors, &T::SetAnchors).Default(TAnchors{anLeft, anTop});
        P.Color("Color", &T::Color, &T::SetColor).Default(clWindowBackground);
        // Published without a default although its initial value equals the marker, so HasDefault
        // has to be false here.
        P.Color("FrameColor", &T::FrameColor, &T::SetFrameColor);
        P.Float("Value", "Double", &T::Value, &T::SetValue);
        P.Object("Items", "TStrings", &T::Items, &T::SetItems);
        // The rule is a member function, evaluated on the instance at the time of asking rather
        // than when the table is built.
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Default(false).Stored(&T::IsShowHintStored);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Enum("WindowState", &T::WindowState);
        P.Interface("Peer", &T::Peer, &T::SetPeer);
        P.Event("OnClick", "TNotifyEvent", &T::OnClick);
    });
    return Info;
}

// Redeclares Count with another default and adds a field-backed property.
class TPropChild : public TPropThing {
public:
    using TPropThing::TPropThing;
    static const zvl::TClassInfo& StaticClassInfo();
    // Without this override an instance would report the table of TPropThing, where Level does not
    // exist and Count defaults to 0.
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    int FLevel = 3;
};

const zvl::TClassInfo& TPropChild::StaticClassInfo()
{
    using T = TPropChild;
    static const zvl::TClassInfo Info = zvl::Publish<T, TPropThing>("TPropChild", [](auto& P) {
        // Changes just the published default. FCount still starts at 0, so a new child does not
        // hold its default of 10 until Count is written.
        P.Integer("Count", "LongInt", &T::Count, &T::SetCount).Default(10);
        // The same member pointer serves for reading and writing. Such writes bypass Note and
        // leave no trace in Calls. FLevel is private, which works because the table is built
        // inside a member function.
        P.Integer("Level", "LongInt", &T::FLevel, &T::FLevel).Default(3);
    });
    return Info;
}

// Publishes no properties of its own: Publish is called without a builder function, and the
// property list then equals that of the parent.
class TPropPlain : public TPropChild {
public:
    using TPropChild::TPropChild;
    static const zvl::TClassInfo& StaticClassInfo()
    {
        static const zvl::TClassInfo Info = zvl::Publish<TPropPlain, TPropChild>("TPropPlain");
        return Info;
    }
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Names in table order and declared spelling, so a comparison checks position as well as presence.
std::vector<std::string> NamesOf(const zvl::TClassInfo& C)
{
    std::vector<std::string> N;
    for (const zvl::TPropInfo* P : C.Properties()) N.push_back(P->Name());
    return N;
}

// Each test gets a new object, so call counts start out empty. It has no owner, and the destructor
// frees it even when an ASSERT leaves the test early.
class Props : public ::testing::Test {
protected:
    ~Props() override { Free(T); }
    TPropThing* T = New<TPropThing>(nullptr);
};

} // namespace

TEST_F(Props, OrdinalsAreWrittenByNameThroughTheSetter)
{
    struct Case {
        const char* Name;
        // Read differs from Write for a colour with the top bit set: 0xFF112233 goes in as
        // 4279312947 and comes back as -15654349, the same 32 bits taken as signed. For the
        // anchors, 0b1010 is anRight (2) plus anBottom (8).
        std::int64_t Write, Read;
    } Cases[] = {
        {"count", -7, -7},
        {"ENABLED", 0, 0},
        {"Align", alClient, alClient},
        {"anchors", 0b1010, 0b1010},
        // Colours are stored as given and read as their signed 32-bit pattern.
        {"Color", std::int32_t(0x80000003), std::int32_t(0x80000003)},
        {"FrameColor", 0xFF112233, std::int32_t(0xFF112233)},
    };
    for (const Case& C : Cases) {
        zvl::SetOrdProp(T, C.Name, C.Write);
        EXPECT_EQ(zvl::GetOrdProp(T, C.Name), C.Read) << C.Name;
        // The cases spell names in mixed case while Calls is keyed by the declared spelling, so
        // the name is first translated through the property info: "ENABLED" becomes "Enabled". A
        // count of 1 also shows that reading back does not run the setter.
        EXPECT_EQ(T->Calls[zvl::GetPropInfo(T, C.Name)->Name()], 1) << C.Name;
    }
    EXPECT_EQ(T->Count(), -7);
    EXPECT_FALSE(T->Enabled());
    EXPECT_EQ(T->Align(), alClient);
    EXPECT_EQ(T->Anchors(), (TAnchors{anRight, anBottom}));
    EXPECT_EQ(T->Color(), 0x80000003u);  // not resolved
    EXPECT_EQ(T->FrameColor(), 0xFF112233u);

    // Tag is as wide as a pointer. A value of 2 to the power 40 would lose its only set bit if it
    // passed through 32 bits on the way.
    zvl::SetOrdProp(T, "tag", std::int64_t(1) << 40);
    EXPECT_EQ(T->Tag(), std::intptr_t(1) << 40);
    EXPECT_EQ(zvl::GetPropInfo(T, "Tag")->Kind(), TPropKind::Int64);
}

TEST_F(Props, StringsFloatsAndNamedValuesAreWrittenThroughTheSetter)
{
    zvl::SetStrProp(T, "caption", "It's");
    EXPECT_EQ(T->Caption(), "It's");
    EXPECT_EQ(zvl::GetStrProp(T, "CAPTION"), "It's");
    zvl::SetFloatProp(T, "value", 2.5);
    EXPECT_EQ(T->Value(), 2.5);
    EXPECT_EQ(zvl::GetFloatProp(T, "Value"), 2.5);
    // Enumeration names are matched without regard to case, and reading gives the declared
    // spelling.
    zvl::SetEnumProp(T, "align", "ALRIGHT");
    EXPECT_EQ(T->Align(), alRight);
    EXPECT_EQ(zvl::GetEnumProp(T, "Align"), "alRight");
    // The order in the text does not matter. Reading lists the elements in enumeration order, with
    // brackets just when the last argument is true.
    zvl::SetSetProp(T, "Anchors", "[anTop, anLeft, anBottom]");
    EXPECT_EQ(T->Anchors(), (TAnchors{anLeft, anTop, anBottom}));
    EXPECT_EQ(zvl::GetSetProp(T, "Anchors", true), "[anLeft,anTop,anBottom]");
    EXPECT_EQ(zvl::GetSetProp(T, "Anchors"), "anLeft,anTop,anBottom");
    for (const char* P : {"Caption", "Value", "Align", "Anchors"}) EXPECT_EQ(T->Calls[P], 1) << P;

    zvl::SetStrProp(T, "name", "Thing1");
    EXPECT_EQ(T->Name(), "Thing1");
    // Here the name itself is refused with EComponentError, not the EPropertyError used for
    // property access failures. The error passes through the property call and the old name stays.
    EXPECT_THROW(zvl::SetStrProp(T, "Name", "not a name"), EComponentError);
    EXPECT_EQ(T->Name(), "Thing1");
}

// Writing an object property runs SetItems, which copies. The target list keeps its address, and
// the source remains the caller's to free.
TEST_F(Props, AnObjectPropertyIsAssignedIntoTheExistingObject)
{
    TStringList* Source = New<TStringList>();
    Source->Add("one");
    Source->Add("two");
    TStrings* Before = T->Items();
    zvl::SetObjectProp(T, "items", Source);
    EXPECT_EQ(T->Items(), Before);
    EXPECT_EQ(T->Items()->Text(), "one\ntwo\n");
    EXPECT_EQ(zvl::GetObjectProp(T, "Items"), Before);
    EXPECT_EQ(T->Calls["Items"], 1);
    Source->Clear();
    EXPECT_EQ(T->Items()->Count(), 2);  // a copy, not the source

    const zvl::TPropInfo* P = zvl::GetPropInfo(T, "Items");
    EXPECT_EQ(P->Kind(), TPropKind::Class);
    EXPECT_EQ(P->TypeName(), "TStrings");
    TComponent* NotAList = New<TComponent>(nullptr);
    // A component is not a TStrings, and null cannot be bound to the reference that SetItems
    // takes. Both are refused before the setter, so the count stays at 1.
    EXPECT_THROW(zvl::SetObjectProp(T, "Items", NotAList), EPropertyError);
    EXPECT_THROW(zvl::SetObjectProp(T, "Items", nullptr), EPropertyError);
    EXPECT_EQ(T->Calls["Items"], 1);
    Free(NotAList);
    Free(Source);
}

TEST_F(Props, AnInterfacePropertyTakesTheImplementingObject)
{
    TPropPeer* Peer = New<TPropPeer>(nullptr);
    TComponent* Stranger = New<TComponent>(nullptr);
    const zvl::TPropInfo* P = zvl::GetPropInfo(T, "peer");
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Kind(), TPropKind::Interface);
    EXPECT_EQ(P->TypeName(), "IPropPeer");
    EXPECT_EQ(P->InterfaceType()->Guid, "{0A1B2C3D-0000-4000-8000-00000000A11B}");

    zvl::SetObjectProp(T, "Peer", Peer);
    // The getter returns the interface part of the peer, a different base subobject, yet the
    // result must compare equal to the object that was written.
    EXPECT_EQ(zvl::GetObjectProp(T, "Peer"), Peer);
    EXPECT_EQ(T->Peer()->Answer(), 42);
    EXPECT_THROW(zvl::SetObjectProp(T, "Peer", Stranger), EPropertyError);
    EXPECT_EQ(zvl::GetObjectProp(T, "Peer"), Peer);
    // Null is a legal value for an interface property, unlike for Items, and clears the reference.
    // With the first write that makes two setter calls; the refused stranger adds none.
    zvl::SetObjectProp(T, "Peer", nullptr);
    EXPECT_EQ(zvl::GetObjectProp(T, "Peer"), nullptr);
    EXPECT_EQ(T->Calls["Peer"], 2);
    Free(Stranger);
    Free(Peer);
}

// Runs through properties with and without a default. A missing default is reported as the marker
// value, so DefaultValue alone cannot settle the question and HasDefault is checked beside it.
TEST_F(Props, DefaultsTellNoDefaultApartFromTheMarkerValue)
{
    struct Case {
        const char* Name;
        bool Has;
        std::int32_t Default;
    } Cases[] = {
        {"Name", false, zvl::NoDefault},
        {"Tag", true, 0},
        {"Count", true, 0},
        {"Caption", false, zvl::NoDefault},
        {"Enabled", true, 1},
        {"Align", true, alNone},
        {"Anchors", true, 5},
        {"Color", true, std::int32_t(0x80000001)},
        {"FrameColor", false, zvl::NoDefault},
        {"Value", false, zvl::NoDefault},
        {"ShowHint", true, 0},
        {"WindowState", false, zvl::NoDefault},
    };
    for (const Case& C : Cases) {
        const zvl::TPropInfo* P = zvl::GetPropInfo(T, C.Name);
        ASSERT_NE(P, nullptr) << C.Name;
        EXPECT_EQ(P->HasDefault(), C.Has) << C.Name;
        EXPECT_EQ(P->DefaultValue(), C.Default) << C.Name;
    }
    // Compares the current value of the instance with the declared default. A property without a
    // default is never at its default, whatever it holds.
    auto IsDefault = [&](const char* Name) { return zvl::GetPropInfo(T, Name)->IsDefaultValue(T); };
    EXPECT_TRUE(IsDefault("Count"));
    EXPECT_TRUE(IsDefault("Anchors"));
    EXPECT_TRUE(IsDefault("Color"));
    // FrameColor holds $80000000, which equals the marker but is a real value.
    EXPECT_EQ(zvl::GetOrdProp(T, "FrameColor"), zvl::NoDefault);
    EXPECT_FALSE(IsDefault("FrameColor"));
    zvl::SetOrdProp(T, "Count", 1);
    EXPECT_FALSE(IsDefault("Count"));
}

TEST_F(Props, StoredRulesAreEvaluatedOnTheInstance)
{
    EXPECT_FALSE(zvl::IsStoredProp(T, "Name"));
    EXPECT_TRUE(zvl::IsStoredProp(T, "Tag"));
    EXPECT_TRUE(zvl::IsStoredProp(T, "Caption"));
    // The value is now True, differing from the default, and still not stored: the Stored rule
    // decides alone. Clearing ParentShowHint below flips the rule without touching ShowHint.
    zvl::SetOrdProp(T, "ShowHint", 1);
    EXPECT_FALSE(zvl::IsStoredProp(T, "ShowHint"));  // ParentShowHint is True
    zvl::SetOrdProp(T, "ParentShowHint", 0);
    EXPECT_TRUE(zvl::IsStoredProp(T, "showhint"));
}

// Checks the merging of tables. Count, redeclared by the child, keeps its third place with the new
// default, and Level goes to the end.
TEST(PropClasses, DescendantsListAncestorsFirstAndRedeclareInPlace)
{
    const zvl::TClassInfo& Base = TPropThing::StaticClassInfo();
    const zvl::TClassInfo& Child = TPropChild::StaticClassInfo();
    std::vector<std::string> Want = {"Name", "Tag", "Count", "Caption", "Enabled", "Align", "Anchors",
                                     "Color", "FrameColor", "Value", "Items", "ShowHint", "ParentShowHint",
                                     "WindowState", "Peer", "OnClick"};
    EXPECT_EQ(NamesOf(zvl::ComponentClassInfo()), (std::vector<std::string>{"Name", "Tag"}));
    EXPECT_EQ(NamesOf(Base), Want);
    Want.push_back("Level");
    EXPECT_EQ(NamesOf(Child), Want);
    EXPECT_EQ(Base.FindProperty("COUNT")->DefaultValue(), 0);
    EXPECT_EQ(Child.FindProperty("count")->DefaultValue(), 10);
    // Equal by address: an entry that the child does not redeclare is shared with the parent, not
    // copied.
    EXPECT_EQ(Child.FindProperty("Caption"), Base.FindProperty("Caption"));

    // A class without properties of its own has exactly its parent's list.
    const zvl::TClassInfo& Plain = TPropPlain::StaticClassInfo();
    EXPECT_EQ(Plain.Properties(), Child.Properties());
    EXPECT_EQ(Plain.Parent(), &Child);
    EXPECT_TRUE(Plain.InheritsFrom(Base));
    EXPECT_TRUE(Plain.InheritsFrom(zvl::ComponentClassInfo()));
    EXPECT_FALSE(Base.InheritsFrom(Child));
    EXPECT_EQ(Base.FindProperty("nosuch"), nullptr);
}

TEST(PropClasses, TheFactoryMakesAnOwnedInstanceThatReportsItsClass)
{
    TComponent* Owner = New<TComponent>(nullptr);
    const zvl::TClassInfo& Child = TPropChild::StaticClassInfo();
    ASSERT_TRUE(Child.CanCreate());
    // The factory gives the new component the owner passed in. The test therefore releases just
    // the owner at the end and has no separate Free for C.
    TComponent* C = Child.Create(Owner);
    ASSERT_NE(dynamic_cast<TPropChild*>(C), nullptr);
    EXPECT_EQ(C->Owner(), Owner);
    EXPECT_EQ(zvl::ClassInfoOf(C), &Child);
    // A plain TComponent is described by the root table, which is why Name can be read and written
    // on it below.
    EXPECT_EQ(zvl::ClassInfoOf(Owner), &zvl::ComponentClassInfo());

    // A field-backed property reads and writes the field.
    EXPECT_EQ(zvl::GetOrdProp(C, "level"), 3);
    zvl::SetOrdProp(C, "Level", 8);
    EXPECT_EQ(zvl::GetOrdProp(C, "Level"), 8);
    // A redeclared property still runs the real setter.
    zvl::SetOrdProp(C, "Count", 4);
    EXPECT_EQ(static_cast<TPropChild*>(C)->Calls["Count"], 1);

    zvl::SetStrProp(Owner, "Name", "Holder");
    EXPECT_EQ(zvl::GetStrProp(Owner, "NAME"), "Holder");
    Free(Owner);
}

// Names are compared without case, so Count and COUNT collide within one class. A descendant may
// repeat an inherited name, as TPropChild does. The table is returned by value here, so the failed
// attempt leaves no static behind.
TEST(PropClasses, OneClassCannotPublishANameTwice)
{
    using T = TPropThing;
    auto Twice = [] {
        return zvl::Publish<T, TComponent>("TPropThing", [](auto& P) {
            P.Integer("Count", "LongInt", &T::Count, &T::SetCount);
            P.Integer("COUNT", "LongInt", &T::Count, &T::SetCount);
        });
    };
    EXPECT_THROW(Twice(), EPropertyError);
}

TEST(PropEnums, SharedEnumerationsNameTheirValuesInOrder)
{
    struct Case {
        // The argument of EnumTypeInfo merely selects the overload by its type; the value passed
        // plays no part.
        const zvl::TEnumInfo& Info;
        const char* TypeName;
        std::vector<std::string> Names;
    } Cases[] = {
        {EnumTypeInfo(TAlign{}), "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}},
        {EnumTypeInfo(TAnchor{}), "TAnchor", {"anLeft", "anRight", "anTop", "anBottom"}},
        {EnumTypeInfo(TAlignment{}), "TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}},
        {EnumTypeInfo(TLayout{}), "TLayout", {"tlTop", "tlCenter", "tlBottom"}},
        {EnumTypeInfo(TOrientation{}), "TOrientation", {"orVertical", "orHorizontal"}},
        {EnumTypeInfo(THelpType{}), "THelpType", {"htKeyword", "htContext"}},
        {EnumTypeInfo(TzvlModalResult{}), "TzvlModalResult",
         {"mrNone", "mrOK", "mrCancel", "mrYes", "mrNo", "mrAbort", "mrRetry", "mrIgnore", "mrAll", "mrNoToAll",
          "mrYesToAll", "mrHelp"}},
        {EnumTypeInfo(TzvlEditBorderStyle{}), "TzvlEditBorderStyle", {"ebsNone", "ebsDefault", "ebsSingle"}},
        {EnumTypeInfo(TzvlLineStyle{}), "TzvlLineStyle", {"lsSolid", "lsDash", "lsDot", "lsDashDot", "lsDashDotDot"}},
        {EnumTypeInfo(TzvlWindowState{}), "TzvlWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}},
        {EnumTypeInfo(TWindowPosition{}), "TWindowPosition", {"wpUser", "wpAuto", "wpScreenCenter", "wpOneThirdDown"}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(C.Info.TypeName(), C.TypeName);
        EXPECT_EQ(C.Info.Names(), C.Names) << C.TypeName;
        for (int V = 0; V < C.Info.Count(); ++V) {
            std::string N = zvl::GetEnumName(C.Info, V);
            EXPECT_EQ(zvl::GetEnumValue(C.Info, N), V) << N;
            // The cast to unsigned char is required because toupper is undefined for negative
            // values other than EOF, and char may be signed.
            for (char& Ch : N) Ch = static_cast<char>(std::toupper(static_cast<unsigned char>(Ch)));
            EXPECT_EQ(zvl::GetEnumValue(C.Info, N), V) << N;
        }
        // Valid ordinals run from 0 to Count() - 1. One step outside on either side gives an empty
        // name, and an unknown name gives -1, which is never a valid ordinal.
        EXPECT_EQ(zvl::GetEnumName(C.Info, C.Info.Count()), "") << C.TypeName;
        EXPECT_EQ(zvl::GetEnumName(C.Info, -1), "") << C.TypeName;
        EXPECT_EQ(zvl::GetEnumValue(C.Info, "nosuch"), -1) << C.TypeName;
    }
    EXPECT_EQ(mrYesToAll, 10);
    EXPECT_EQ(wpOneThirdDown, 3);
}

TEST(PropEnums, SetNamesRoundTrip)
{
    const zvl::TSetInfo& Anchors = SetTypeInfo(TAnchors{});
    EXPECT_EQ(Anchors.TypeName(), "TAnchors");
    EXPECT_EQ(Anchors.ElementType().TypeName(), "TAnchor");
    // Four anchors give 16 subsets, so the loop covers each possible mask, both with and without
    // brackets.
    for (std::uint32_t Mask = 0; Mask < 16; ++Mask) {
        EXPECT_EQ(zvl::StringToSet(Anchors, zvl::SetToString(Anchors, Mask)), Mask);
        EXPECT_EQ(zvl::StringToSet(Anchors, zvl::SetToString(Anchors, Mask, true)), Mask);
    }
    EXPECT_EQ(zvl::SetToString(Anchors, 5, true), "[anLeft,anTop]");
    EXPECT_EQ(zvl::SetToString(Anchors, 0, true), "[]");
    EXPECT_EQ(zvl::StringToSet(Anchors, " [ ANTOP , anleft ] "), 5u);
    EXPECT_EQ(zvl::StringToSet(Anchors, "[]"), 0u);
    // One text for each kind of error: an unknown element, a bracket that is never closed, and an
    // empty item between two commas.
    for (const char* Bad : {"[anLeft,anMiddle]", "[anLeft", "anLeft,,anTop"})
        EXPECT_THROW(zvl::StringToSet(Anchors, Bad), EPropertyError) << Bad;
}

// Most values lie one step outside their range: alClient is 5, so 6 fails; the four anchors fill
// bits 0 to 3, so 16 fails. Count ends at 2147483647. A colour may be given signed or unsigned, so
// its limits are -2147483648 and 4294967295.
TEST_F(Props, ValuesOutsideTheTypeAreRefusedBeforeTheSetter)
{
    struct Case {
        const char* Name;
        std::int64_t Value;
    } Cases[] = {
        {"Align", 6}, {"Align", -1}, {"Anchors", 16}, {"Anchors", -1}, {"Enabled", 2},
        {"Count", std::int64_t(1) << 31}, {"Color", std::int64_t(1) << 32}, {"Color", -(std::int64_t(1) << 31) - 1},
    };
    for (const Case& C : Cases) {
        std::int64_t Before = zvl::GetOrdProp(T, C.Name);
        EXPECT_THROW(zvl::SetOrdProp(T, C.Name, C.Value), EPropertyError) << C.Name << " " << C.Value;
        EXPECT_EQ(zvl::GetOrdProp(T, C.Name), Before) << C.Name;
    }
    EXPECT_THROW(zvl::SetEnumProp(T, "Align", "alMiddle"), EPropertyError);
    EXPECT_THROW(zvl::SetSetProp(T, "Anchors", "[anLeft,anCentre]"), EPropertyError);
    // Valid as proof that no setter ran because nothing above has indexed Calls.
    EXPECT_TRUE(T->Calls.empty());
}

// GetPropInfo answers an unknown name with null, so callers can probe for a property, while the
// access functions throw EPropertyError.
TEST_F(Props, UnknownNamesWrongKindsAndReadOnlyPropertiesAreRefused)
{
    EXPECT_EQ(zvl::GetPropInfo(T, "Bogus"), nullptr);
    EXPECT_THROW(zvl::GetOrdProp(T, "Bogus"), EPropertyError);
    EXPECT_THROW(zvl::SetStrProp(T, "Bogus", "x"), EPropertyError);
    EXPECT_THROW(zvl::IsStoredProp(T, "Bogus"), EPropertyError);

    EXPECT_THROW(zvl::GetStrProp(T, "Count"), EPropertyError);
    EXPECT_THROW(zvl::SetOrdProp(T, "Caption", 1), EPropertyError);
    // A set and an enumeration are different kinds, even though both can be read as ordinals.
    EXPECT_THROW(zvl::GetEnumProp(T, "Anchors"), EPropertyError);
    EXPECT_THROW(zvl::GetFloatProp(T, "Items"), EPropertyError);

    const zvl::TPropInfo* WS = zvl::GetPropInfo(T, "WindowState");
    EXPECT_FALSE(WS->IsWritable());
    EXPECT_EQ(zvl::GetEnumProp(T, "windowstate"), "wsNormal");
    EXPECT_THROW(zvl::SetOrdProp(T, "WindowState", wsMaximized), EPropertyError);

    const zvl::TPropInfo* Click = zvl::GetPropInfo(T, "onclick");
    EXPECT_EQ(Click->Kind(), TPropKind::Event);
    EXPECT_EQ(Click->TypeName(), "TNotifyEvent");
    EXPECT_FALSE(Click->IsReadable());
    EXPECT_THROW(zvl::GetOrdProp(T, "OnClick"), EPropertyError);

    // An object that publishes nothing, a null instance, and a property of a
    // descendant applied to an ancestor's instance.
    TStringList* List = New<TStringList>();
    EXPECT_EQ(zvl::GetPropInfo(List, "Count"), nullptr);
    EXPECT_THROW(zvl::GetOrdProp(List, "Count"), EPropertyError);
    Free(List);
    EXPECT_THROW(zvl::GetOrdProp(nullptr, "Count"), EPropertyError);
    const zvl::TPropInfo* Level = TPropChild::StaticClassInfo().FindProperty("Level");
    // T is a TPropThing and has no FLevel, so the property must check the class of the instance
    // before applying its member pointer.
    EXPECT_THROW(Level->GetOrd(T), EPropertyError);
    EXPECT_TRUE(T->Calls.empty());
}
