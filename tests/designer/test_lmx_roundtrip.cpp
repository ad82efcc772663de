// Every registered class with every editable property set away from its
// default: the lines written for it, read back into a fresh widget, give a
// widget whose every published value equals the first one's.
#include "../core/zvl_widgettest.h"
#include "lmx_propkinds.h"
#include "lmx_registry_util.h"
#include "rtl_classes.h"
#include "zvl_grid.h"
#include "zvl_hexview.h"

#include <sstream>
#include <typeinfo>

ZVL_NO_DISPLAY();

namespace {

using lmxtest::PublishedValues;
using lmxtest::RegistryTest;

TzvlWidget* FindSibling(TzvlWidget* wg, const std::string& AName)
{
    return dynamic_cast<TzvlWidget*>(wg->Owner()->FindComponent(AName));
}

// Writes a value and keeps it when the widget holds it afterwards and it is
// no declared default.
template <class Get, class Set, class V>
bool TryValue(Get G, Set S, const V& Value, const V& Initial)
{
    if (Value == Initial) return false;
    try {
        S(Value);
    } catch (const std::exception&) {
        return false;
    }
    return G() == Value;
}

// Sets the property away from its default; false when no candidate sticks.
bool SetNonDefault(TzvlWidget* W, TLMXWidgetProperty* Prop, TzvlWidget* View)
{
    const zvl::TPropInfo& P = *zvl::GetPropInfo(W, Prop->Name);
    if (dynamic_cast<TPropertyStringList*>(Prop)) {
        auto* L = dynamic_cast<TStrings*>(P.GetObject(W));
        L->Add("one");
        L->Add("It's");
        L->Add("tab\there");
        return L->Count() == 3;
    }
    if (dynamic_cast<TPropertyInterface*>(Prop)) {
        P.SetObject(W, View);
        return P.GetObject(W) == View;
    }
    switch (P.Kind()) {
    case zvl::TPropKind::String: {
        const std::string Initial = P.GetStr(W);
        auto G = [&] { return P.GetStr(W); };
        auto S = [&](const std::string& V) { P.SetStr(W, V); };
        for (std::string V : {std::string(dynamic_cast<TPropertyFontDesc*>(Prop) ? "Liberation Serif-13" : "It's\ta"),
                              std::string("plain")})
            if (TryValue(G, S, V, Initial)) return true;
        return false;
    }
    case zvl::TPropKind::Float: {
        const long double Initial = P.GetFloat(W);
        auto G = [&] { return P.GetFloat(W); };
        auto S = [&](long double V) { P.SetFloat(W, V); };
        // Lower bounds go down and the rest up, so that a value fits between.
        const long double Step = Prop->Name.find("Min") != std::string::npos ? -1.5L : 1.5L;
        for (long double V : {Initial + Step, Initial - Step / 6, 12.5L, 0.5L, 1.5e-7L, 1.0L, -1.0L})
            if (TryValue(G, S, V, Initial)) return true;
        return false;
    }
    default: {
        const std::int64_t Initial = P.GetOrd(W);
        auto G = [&] { return P.GetOrd(W); };
        auto S = [&](std::int64_t V) { P.SetOrd(W, V); };
        std::vector<std::int64_t> Candidates;
        if (P.Kind() == zvl::TPropKind::Boolean) Candidates = {1 - Initial};
        else if (P.Kind() == zvl::TPropKind::Enumeration)
            for (int V = P.EnumType()->Count() - 1; V >= 0; --V) Candidates.push_back(V);
        else if (P.TypeName() == "TzvlColor")
            // Odd ones first; a colour list takes only colours it lists.
            Candidates = {std::int32_t(0xFF123456), std::int32_t(0x80000005), std::int32_t(0xFF000000),
                          std::int32_t(0xFFFF0000), std::int32_t(0xFFFFFFFF)};
        else
            Candidates = {Initial + (Prop->Name.find("Min") != std::string::npos ? -1 : 1), Initial - 1, 7, 3, 2, 1, 20, 0, -1};
        for (std::int64_t V : Candidates) {
            if (P.HasDefault() && static_cast<std::int32_t>(V) == P.DefaultValue()) continue;
            if (TryValue(G, S, V, Initial)) return true;
        }
        return false;
    }
    }
}

bool KindIsColumns(TLMXWidgetProperty* P) { return dynamic_cast<TPropertyDBColumns*>(P) != nullptr; }

// The columns are no published value: two of them, compared one by one.
void AddTwoColumns(TzvlWidget* W)
{
    auto* G = dynamic_cast<TzvlStringGrid*>(W);
    ASSERT_NE(G, nullptr);
    G->AddColumn("Qty", 40, taLeftJustify, clGridDefaultColor, clGridDefaultColor);
    G->AddColumn("It's", 90, taRightJustify, clGridDefaultColor, clGridDefaultColor);
}

std::vector<std::string> ColumnsOf(TzvlWidget* W)
{
    std::vector<std::string> R;
    if (auto* G = dynamic_cast<TzvlStringGrid*>(W))
        for (std::int32_t I = 0; I < G->ColumnCount(); ++I)
            R.push_back(G->Columns(I)->Title() + "/" + std::to_string(G->Columns(I)->Width()) + "/" +
                        std::to_string(int(G->Columns(I)->Alignment())));
    return R;
}

std::string Source(const TLMXWidgetClass* C, TzvlWidget* W)
{
    std::string S;
    for (int I = 0; I < C->PropertyCount(); ++I) {
        TComponent* Ref = nullptr;
        S += C->GetProperty(I)->SourceTextAndReference(W, "    ", Ref);
    }
    return S;
}

// Offers each line to the properties in order, as the parser does.
void ReadBack(const TLMXWidgetClass* C, TzvlWidget* W, const std::string& Text)
{
    std::istringstream In(Text);
    std::string Line;
    while (std::getline(In, Line)) {
        bool Taken = false;
        for (int I = 0; I < C->PropertyCount() && !Taken; ++I) Taken = C->GetProperty(I)->ApplySourceLine(W, Line);
        EXPECT_TRUE(Taken) << Line;
    }
}

// A form of its own for each widget, so that aligning one cannot move the
// other, with the hex view that hex panels refer to.
TzvlForm* NewForm()
{
    TzvlForm* F = New<TzvlForm>(nullptr);
    New<TzvlHexView>(F)->SetName("HexView");
    return F;
}

// The calendar's date starts as the time of creation: not a designer value.
std::vector<std::string> Compared(const TzvlWidget* W)
{
    std::vector<std::string> L = PublishedValues(W);
    std::erase_if(L, [](const std::string& S) { return S.rfind("DateValue=", 0) == 0; });
    return L;
}

void RoundTrip(const TLMXWidgetClass* C)
{
    SCOPED_TRACE(C->WidgetType->ClassName());
    TzvlForm* FA = NewForm();
    TzvlWidget* A = C->CreateWidget(FA);
    for (int I = 0; I < C->PropertyCount(); ++I) {
        TLMXWidgetProperty* P = C->GetProperty(I);
        if (KindIsColumns(P)) {
            AddTwoColumns(A);
            continue;
        }
        EXPECT_TRUE(SetNonDefault(A, P, FindSibling(A, "HexView"))) << P->Name;
    }
    const std::string Written = Source(C, A);
    TzvlForm* FB = NewForm();
    TzvlWidget* B = C->CreateWidget(FB);
    ReadBack(C, B, Written);
    EXPECT_EQ(Compared(B), Compared(A)) << Written;
    EXPECT_EQ(ColumnsOf(B), ColumnsOf(A)) << Written;
    Free(FA);
    Free(FB);
}

TEST_F(RegistryTest, EveryClassRoundTripsEveryEditableProperty)
{
    lmx::SetWidgetLookup(&FindSibling);
    RoundTrip(FormWidgetClass());
    for (int I = 0; I < WidgetClassCount(); ++I) RoundTrip(WidgetClassByIndex(I));
    lmx::SetWidgetLookup(nullptr);
}

} // namespace
