// Descriptors and the bases of property kinds and editors.
#include "../core/zvl_widgettest.h"
#include "lmx_propkinds.h"
#include "lmx_widgetclass.h"
#include "zvl_editbtn.h"
#include "zvl_label.h"

ZVL_NO_DISPLAY();

namespace {

// A fresh descriptor has no properties and no queued messages. The preset text in M shows that
// PopMessage leaves its argument alone when it returns false.
TEST(WidgetClass, StartsWithTheDefaults)
{
    TLMXWidgetClass C(TzvlLabel::StaticClassInfo());
    EXPECT_EQ(C.WidgetType, &TzvlLabel::StaticClassInfo());
    EXPECT_EQ(C.NamePrefix, "Widget");
    EXPECT_EQ(C.ImageName, "");
    EXPECT_FALSE(C.AcceptsChildren);
    EXPECT_TRUE(C.InterceptMouse);
    EXPECT_EQ(C.PropertyCount(), 0);
    EXPECT_EQ(C.CreatePopupMenu(nullptr), nullptr);
    std::string M = "untouched";
    EXPECT_FALSE(C.PopMessage(M));
    EXPECT_EQ(M, "untouched");
}

// A name the widget class does not publish gives a null result and a queued message instead of an
// exception. Case does not matter for the lookup, yet the property keeps the spelling it was
// given.
TEST(WidgetClass, AddsOnlyPublishedPropertiesAndQueuesTheRest)
{
    TLMXWidgetClass C(TzvlLabel::StaticClassInfo());
    TLMXWidgetProperty* Text = C.AddEditableProperty("text", PropertyClassOf<TPropertyString>(), "Label text");
    ASSERT_NE(Text, nullptr);
    EXPECT_NE(dynamic_cast<TPropertyString*>(Text), nullptr);
    EXPECT_EQ(Text->Name, "text"); // kept as passed
    EXPECT_EQ(Text->Description, "Label text");
    EXPECT_EQ(C.AddEditableProperty("Bogus", PropertyClassOf<TPropertyString>()), nullptr);
    EXPECT_EQ(C.AddEditableProperty("Other", PropertyClassOf<TPropertyInteger>()), nullptr);
    TLMXWidgetProperty* Align = C.AddEditableProperty("Align", PropertyClassOf<TPropertyEnum>());
    // Refused names take up no index: after four calls with two refusals, Text is 0, Align is 1,
    // and index 2 throws.
    ASSERT_EQ(C.PropertyCount(), 2);
    EXPECT_EQ(C.GetProperty(0), Text);
    EXPECT_EQ(C.GetProperty(1), Align);
    EXPECT_EQ(Align->Description, "");
    EXPECT_THROW(C.GetProperty(2), EListError);

    // Messages come out in the order of the refusals, and each pop removes one, so the third call
    // finds the queue empty.
    std::string M;
    ASSERT_TRUE(C.PopMessage(M));
    EXPECT_EQ(M, "Invalid property: Bogus");
    ASSERT_TRUE(C.PopMessage(M));
    EXPECT_EQ(M, "Invalid property: Other");
    EXPECT_FALSE(C.PopMessage(M));

    EXPECT_TRUE(C.HasProperty("TEXT"));
    EXPECT_TRUE(C.HasProperty("align"));
    EXPECT_FALSE(C.HasProperty("Bogus"));
    EXPECT_FALSE(C.HasProperty(""));
}

TEST(WidgetClass, EmptyNamesAreNeverFound)
{
    // Even a property registered under an empty name (the table cannot
    // publish one, so it is refused) leaves HasProperty("") false.
    TLMXWidgetClass C(TzvlLabel::StaticClassInfo());
    EXPECT_EQ(C.AddEditableProperty("", PropertyClassOf<TPropertyString>()), nullptr);
    EXPECT_FALSE(C.HasProperty(""));
}

TEST(WidgetClass, CreatesDesignTimeWidgetsWithTheirInnerParts)
{
    TLMXWidgetClass C(TzvlFileNameEdit::StaticClassInfo());
    TzvlForm* Owner = New<TzvlForm>(nullptr);
    TzvlWidget* W = C.CreateWidget(Owner);
    ASSERT_NE(dynamic_cast<TzvlFileNameEdit*>(W), nullptr);
    EXPECT_EQ(W->Owner(), Owner);
    EXPECT_TRUE(W->IsDesigning());
    EXPECT_FALSE(Owner->IsDesigning());
    // Without at least one inner component the recursive check below would pass without testing
    // anything.
    ASSERT_GT(W->ComponentCount(), 0);
    // A std::function captured by reference lets the lambda call itself, so parts nested at any
    // depth are checked, not just the direct children.
    std::function<void(TComponent*)> All = [&](TComponent* P) {
        for (TComponent* Inner : P->ComponentList()) {
            EXPECT_TRUE(Inner->IsDesigning()) << Inner->ClassName();
            All(Inner);
        }
    };
    All(W);
    // The widget belongs to Owner and goes with it, so it is not freed separately.
    Free(Owner);
}

// The base kind refuses even a well-formed assignment to its own property, and its caption is just
// the name in brackets.
TEST(WidgetProperty, BaseKindTakesNothingAndWritesNothing)
{
    TLMXWidgetProperty P("Text");
    TzvlLabel* L = New<TzvlLabel>(nullptr);
    EXPECT_FALSE(P.ApplySourceLine(L, "Text := 'x';"));
    EXPECT_EQ(P.SourceText(L, "  "), "");
    // Ref starts out non-null, so the null found afterwards proves that the call cleared it.
    TComponent* Ref = L;
    EXPECT_EQ(P.SourceTextAndReference(L, "  ", Ref), "");
    EXPECT_EQ(Ref, nullptr);
    EXPECT_EQ(P.ValueCaption(L), "[Text]");
    EXPECT_EQ(P.NewInlineEditor(nullptr), nullptr);
    EXPECT_NO_THROW(P.OnExternalEdit(L));
    Free(L);
}

// The editor keeps a pointer to P, which lives on the stack, and has no owner, so the test frees
// it before P goes out of scope.
TEST(PropertyEditor, KnowsItsPropertyAndReportsStoredValues)
{
    TPropertyString P("Text");
    auto* E = New<TLMXPropertyEditor>(nullptr, &P);
    EXPECT_EQ(E->EditedProperty, &P);
    EXPECT_NO_THROW(E->NotifyValueStored()); // nobody listening yet
    int Stored = 0;
    TObject* Sender = nullptr;
    E->OnValueStored = [&](TObject* S) {
        ++Stored;
        Sender = S;
    };
    E->NotifyValueStored();
    EXPECT_EQ(Stored, 1);
    EXPECT_EQ(Sender, E);
    // The base's load and store only log.
    EXPECT_NO_THROW(E->LoadValue(E));
    // The count stays at 1 because the base StoreValue does not call NotifyValueStored.
    EXPECT_NO_THROW(E->StoreValue(E));
    EXPECT_EQ(Stored, 1);
    Free(E);
}

} // namespace
