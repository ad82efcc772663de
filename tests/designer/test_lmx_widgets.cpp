// The registered classes: names, prefixes, images and flags; every offered
// property published by its class and edited with a kind that fits its
// type; a few rows in order with their help texts.
#include "../core/zvl_widgettest.h"
#include "lmx_propkinds.h"
#include "lmx_registry_util.h"
#include "zvl_label.h"
#include "zvl_menu.h"
#include "zvl_tab.h"
#include "zvl_editbtn.h"
#include "zvl_form.h"
#include "zvl_image.h"

#include <set>
#include <typeinfo>
#include <utility>

ZVL_NO_DISPLAY();

namespace {

using lmxtest::RegistryTest;

struct TClassCase {
    int Row;
    const char* ClassName;
    const char* Prefix;
    const char* Image;
    bool Children;
    bool OwnMouse;
};

const TClassCase Classes[] = {
    {0, "TzvlForm", "frm", "", false, false},
    {1, "TzvlLabel", "Label", "lmx.label", false, false},
    {2, "TzvlEdit", "Edit", "lmx.edit", false, false},
    {3, "TzvlMemo", "Memo", "lmx.memo", false, false},
    {4, "TzvlButton", "Button", "lmx.button", false, false},
    {5, "TzvlCheckBox", "CheckBox", "lmx.checkbox", false, false},
    {6, "TzvlRadioButton", "RadioButton", "lmx.radiobutton", false, false},
    {7, "TzvlComboBox", "ComboBox", "lmx.combobox", false, false},
    {8, "TzvlCalendarCombo", "CalendarCombo", "lmx.combodateedit", false, false},
    {9, "TzvlCalendarCheckCombo", "CalendarCombo", "lmx.combodatecheckedit", false, false},
    {10, "TzvlListBox", "ListBox", "lmx.listbox", false, false},
    {11, "TzvlColorListBox", "ColorListBox", "lmx.colorlistbox", false, false},
    {12, "TzvlStringGrid", "Grid", "lmx.stringgrid", false, false},
    {13, "TzvlPanel", "Panel", "lmx.panel", true, false},
    {14, "TzvlBevel", "Bevel", "lmx.bevel", true, false},
    {15, "TzvlGroupBox", "GroupBox", "lmx.groupbox", true, false},
    {16, "TzvlProgressBar", "ProgressBar", "lmx.progressbar", false, false},
    {17, "TzvlTrackBar", "TrackBar", "lmx.trackbar", false, false},
    {18, "TzvlListView", "ListView", "lmx.listview", false, false},
    {19, "TzvlTreeView", "TreeView", "lmx.treeview", false, false},
    {20, "TzvlPageControl", "PageControl", "lmx.pagecontrol", true, true},
    {21, "TzvlTabSheet", "TabSheet", "lmx.tabsheet", true, false},
    {22, "TzvlGauge", "Gauge", "lmx.gauge", false, false},
    {23, "TzvlEditInteger", "EditInteger", "lmx.editinteger", false, false},
    {24, "TzvlEditFloat", "EditFloat", "lmx.editfloat", false, false},
    {25, "TzvlEditCurrency", "EditCurrency", "lmx.editcurrency", false, false},
    {26, "TzvlSpinEdit", "SpinEdit", "lmx.editinteger", false, false},
    {27, "TzvlSpinEditFloat", "SpinEditFloat", "lmx.editfloat", false, false},
    {28, "TzvlFileNameEdit", "FilenameEdit", "lmx.editfilename", false, false},
    {29, "TzvlDirectoryEdit", "DirectoryEdit", "lmx.editdirectory", false, false},
    {30, "TzvlFontEdit", "FontEdit", "lmx.editfont", false, false},
    {31, "TzvlEditButton", "EditButton", "lmx.editbutton", false, false},
    {32, "TzvlColorWheel", "ColorWheel", "lmx.colorwheel", false, false},
    {33, "TzvlValueBar", "ValueBar", "lmx.valuebar", false, false},
    {34, "TzvlSplitter", "Splitter", "lmx.splitter", false, false},
    {35, "TzvlHyperlink", "Hyperlink", "lmx.hyperlink", false, false},
    {36, "TzvlToggle", "Toggle", "lmx.toggle", false, false},
    {37, "TzvlHexView", "HexView", "lmx.hexview", false, false},
    {38, "TzvlHexPanel", "HexPanel", "lmx.hexpanel", false, false},
    {39, "TOtherWidget", "Custom", "lmx.other", true, false},
};

std::string KindName(const TLMXWidgetProperty& P)
{
    const std::pair<const std::type_info*, const char*> Names[] = {
        {&typeid(TPropertyString), "String"},     {&typeid(TPropertyFontDesc), "FontDesc"},
        {&typeid(TPropertyInteger), "Integer"},   {&typeid(TPropertyFloat), "Float"},
        {&typeid(TPropertyEnum), "Enum"},         {&typeid(TPropertyStringList), "StringList"},
        {&typeid(TPropertyBoolean), "Boolean"},   {&typeid(TPropertyColor), "Color"},
        {&typeid(TPropertyInterface), "Interface"}, {&typeid(TPropertyDBColumns), "DBColumns"},
    };
    for (const auto& [Kind, Name] : Names)
        if (typeid(P) == *Kind) return Name;
    return typeid(P).name();
}

// The kind a property of this published type is edited with.
bool KindFits(const TLMXWidgetProperty& P, const zvl::TPropInfo& Info)
{
    using zvl::TPropKind;
    const std::type_info& K = typeid(P);
    if (K == typeid(TPropertyString) || K == typeid(TPropertyFontDesc)) return Info.Kind() == TPropKind::String;
    if (K == typeid(TPropertyInteger)) return Info.Kind() == TPropKind::Integer && Info.TypeName() != "TzvlColor";
    if (K == typeid(TPropertyColor)) return Info.Kind() == TPropKind::Integer && Info.TypeName() == "TzvlColor";
    if (K == typeid(TPropertyFloat)) return Info.Kind() == TPropKind::Float;
    if (K == typeid(TPropertyEnum)) return Info.Kind() == TPropKind::Enumeration;
    if (K == typeid(TPropertyBoolean)) return Info.Kind() == TPropKind::Boolean;
    if (K == typeid(TPropertyStringList)) return Info.Kind() == TPropKind::Class && Info.TypeName() == "TStringList";
    if (K == typeid(TPropertyInterface)) return Info.Kind() == TPropKind::Interface;
    if (K == typeid(TPropertyDBColumns)) return Info.Kind() == TPropKind::Indexed;
    return false;
}

TLMXWidgetClass* Row(int N) { return N == 0 ? FormWidgetClass() : WidgetClassByIndex(N - 1); }

TEST_F(RegistryTest, FormAndThirtyNineClassesInPaletteOrder)
{
    ASSERT_EQ(WidgetClassCount(), 39);
    ASSERT_EQ(WidgetClasses().size(), 39u);
    EXPECT_EQ(WidgetClasses()[5], WidgetClassByIndex(5));
    EXPECT_EQ(WidgetClassByIndex(0)->WidgetType->ClassName(), "TzvlLabel");
    EXPECT_EQ(WidgetClassByIndex(38)->WidgetType->ClassName(), "TOtherWidget");
    EXPECT_EQ(CustomWidgetClass(), WidgetClassByIndex(38));
    EXPECT_THROW(WidgetClassByIndex(39), EListError);
    EXPECT_THROW(WidgetClassByIndex(-1), EListError);
    ASSERT_NE(FormWidgetClass(), nullptr);
    for (int I = 0; I < WidgetClassCount(); ++I) EXPECT_NE(WidgetClassByIndex(I), FormWidgetClass());
    // Every listed property is published by its class: nothing to report.
    EXPECT_TRUE(Reports.empty()) << Reports.front();
}

TEST_F(RegistryTest, EachDescriptorMatchesItsRow)
{
    for (const TClassCase& C : Classes) {
        SCOPED_TRACE(C.ClassName);
        const TLMXWidgetClass* D = Row(C.Row);
        EXPECT_EQ(D->WidgetType->ClassName(), C.ClassName);
        EXPECT_EQ(D->NamePrefix, C.Prefix);
        EXPECT_EQ(D->ImageName, C.Image);
        // The palette shows the image: registered before the classes.
        if (*C.Image) {
            EXPECT_NE(ImageRegistry()->Find(C.Image), nullptr);
        }
        EXPECT_EQ(D->AcceptsChildren, C.Children);
        EXPECT_EQ(D->InterceptMouse, !C.OwnMouse);
        EXPECT_EQ(dynamic_cast<const TLMXPageControlWidgetClass*>(D) != nullptr, C.Row == 20);
    }
}

TEST_F(RegistryTest, EveryOfferedPropertyIsPublishedByItsClassWithAFittingKind)
{
    for (int N = 0; N <= WidgetClassCount(); ++N) {
        const TLMXWidgetClass* C = Row(N);
        std::set<std::string> Seen;
        for (int I = 0; I < C->PropertyCount(); ++I) {
            const TLMXWidgetProperty* P = C->GetProperty(I);
            SCOPED_TRACE(C->WidgetType->ClassName() + "." + P->Name);
            const zvl::TPropInfo* Info = C->WidgetType->FindProperty(P->Name);
            ASSERT_NE(Info, nullptr);
            EXPECT_TRUE(KindFits(*P, *Info)) << Info->TypeName();
            EXPECT_TRUE(Seen.insert(Info->Name()).second) << "offered twice";
        }
    }
    EXPECT_TRUE(Reports.empty()) << Reports.front();
}

// A few rows as the inspector shows them: order, kind and help text.
TEST_F(RegistryTest, AFewRowsOfferTheirPropertiesInOrderWithTheirTexts)
{
    struct TRowCase {
        int Row;
        std::vector<std::string> Props; // "Name Kind" or "Name Kind Description"
    };
    const TRowCase Cases[] = {
        {0, {"WindowTitle String", "IconName String Image name to change window icon", "BackgroundColor Color",
             "TextColor Color"}},
        {2, {"Align Enum Component alignment", "AutoSelect Boolean On receiving focus, auto select text",
             "AutoSize Boolean Change Height based on FontDesc being set", "BackgroundColor Color", "BorderStyle Enum",
             "Enabled Boolean", "ExtraHint String", "FontDesc FontDesc The font used for displaying the text",
             "IgnoreMouseCursor Boolean If True, then mouse pointer doesn't change", "ParentShowHint Boolean",
             "PasswordMode Boolean When enabled, it masks the text input", "TabOrder Integer The tab order",
             "Text String Initial text", "TextColor Color"}},
        // No Align on a tab sheet.
        {21, {"BackgroundColor Color", "Enabled Boolean", "Text String The tab title"}},
        // TabOrder before the limits.
        {27, {"ButtonWidth Integer Spin button width", "Decimals Integer", "FixedDecimals Integer",
              "FontDesc FontDesc The font used for displaying the text",
              "Increment Float Increment value on short press",
              "LargeIncrement Float Large increment value on long press", "TabOrder Integer The tab order",
              "MaxValue Float Maximum value", "MinValue Float Minimum value", "ParentShowHint Boolean",
              "Value Float Initial value"}},
        // The font edit's own FontDesc is plain text, edited in the edit line.
        {30, {"Align Enum Component alignment", "Enabled Boolean", "ExtraHint String",
              "FontDesc String Specify a preset font description", "TabOrder Integer The tab order"}},
        {35, {"Align Enum Component alignment", "Alignment Enum Horizontal text alignment", "BackgroundColor Color",
              "Enabled Boolean", "FontDesc FontDesc The font used for displaying the label text",
              "HotTrackColor Color The color that the text must appear in when the mouse is over the widget.",
              "HotTrackFont FontDesc The font that the text must use, when the mouse is over the widget.",
              "Layout Enum Vertical text layout", "ParentShowHint Boolean", "Text String Label text",
              "TextColor Color",
              "URL String The URL that must be opened in the default web browser. If OnClick is specified, then "
              "the URL has no affect.",
              "WrapText Boolean If True text will wrap when it doesn't fit the width"}},
        {38, {"Align Enum", "TabOrder Integer The tab order", "HexView Interface The view that updates our values"}},
        {39, {}},
    };
    for (const TRowCase& C : Cases) {
        const TLMXWidgetClass* D = Row(C.Row);
        std::vector<std::string> Offered;
        for (int I = 0; I < D->PropertyCount(); ++I) {
            const TLMXWidgetProperty* P = D->GetProperty(I);
            Offered.push_back(P->Name + " " + KindName(*P) + (P->Description.empty() ? "" : " " + P->Description));
        }
        EXPECT_EQ(Offered, C.Props) << D->WidgetType->ClassName();
    }
}

TEST(Registry, RefusesToStartWithoutThePlaceholderClass)
{
    lmx::SetCustomWidgetType(nullptr);
    EXPECT_THROW(RegisterWidgetClasses(), EZorvelException);
    EXPECT_EQ(WidgetClassCount(), 0);
    EXPECT_EQ(FormWidgetClass(), nullptr);
    EXPECT_EQ(CustomWidgetClass(), nullptr);
}

TEST_F(RegistryTest, ClassesAreFoundByNameWithoutCase)
{
    EXPECT_EQ(lmx::FindWidgetClass("tzvlcalendarcheckcombo"), WidgetClassByIndex(8));
    EXPECT_EQ(lmx::FindWidgetClass("TOtherWidget"), CustomWidgetClass());
    EXPECT_EQ(lmx::FindWidgetClass("TzvlForm"), nullptr);
    EXPECT_EQ(lmx::FindWidgetClass(""), nullptr);
}

TEST_F(RegistryTest, UnknownPropertiesAreReportedInOneBoxAndLeftOut)
{
    auto* C = new TLMXWidgetClass(TzvlLabel::StaticClassInfo());
    EXPECT_NE(C->AddEditableProperty("Text", PropertyClassOf<TPropertyString>()), nullptr);
    EXPECT_EQ(C->AddEditableProperty("Foo", PropertyClassOf<TPropertyString>()), nullptr);
    EXPECT_EQ(C->AddEditableProperty("Bar", PropertyClassOf<TPropertyInteger>()), nullptr);
    RegisterWidgetClass(C);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0], "Errors Registering Widget|Encountered the following errors registering TzvlLabel:\n"
                          "Invalid property: Foo\nInvalid property: Bar");
    EXPECT_EQ(WidgetClassCount(), 40);
    EXPECT_EQ(WidgetClassByIndex(39), C);
    EXPECT_EQ(C->PropertyCount(), 1);
    EXPECT_FALSE(C->HasProperty("Foo"));
}

TEST_F(RegistryTest, PageControlMenuHasTwoDisabledItems)
{
    auto* PC = dynamic_cast<TLMXPageControlWidgetClass*>(WidgetClassByIndex(19));
    ASSERT_NE(PC, nullptr);
    TzvlWidget* W = PC->CreateWidget(nullptr);
    TzvlPopupMenu* M = PC->CreatePopupMenu(W);
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(PC->MenuWidget(), W);
    EXPECT_EQ(M->Owner(), nullptr);
    ASSERT_EQ(M->ComponentCount(), 2);
    EXPECT_EQ(M->ItemAt(0)->Text(), "Add Tab");
    EXPECT_EQ(M->ItemAt(1)->Text(), "Delete Tab");
    EXPECT_FALSE(M->ItemAt(0)->Enabled());
    EXPECT_FALSE(M->ItemAt(1)->Enabled());
    Free(M);
    Free(W);
    // The remembered widget is a weak link.
    EXPECT_EQ(PC->MenuWidget(), nullptr);
    EXPECT_EQ(WidgetClassByIndex(0)->CreatePopupMenu(nullptr), nullptr);
}

TEST_F(RegistryTest, EveryClassCreatesDesignTimeWidgets)
{
    for (int I = 0; I < WidgetClassCount(); ++I) {
        const TLMXWidgetClass* C = WidgetClassByIndex(I);
        SCOPED_TRACE(C->WidgetType->ClassName());
        TzvlWidget* W = C->CreateWidget(nullptr);
        ASSERT_NE(W, nullptr);
        EXPECT_EQ(zvl::ClassInfoOf(W), C->WidgetType);
        EXPECT_TRUE(W->IsDesigning());
        for (TComponent* Inner : W->ComponentList()) EXPECT_TRUE(Inner->IsDesigning());
        Free(W);
    }
}

// The declared default of every property the designer offers is what a new
// widget on a form really has: one that differs makes the writer put the
// constructor's value into every unit holding such a widget.
TEST_F(RegistryTest, EveryDeclaredDefaultIsTheValueOfANewWidget)
{
    TzvlForm* Form = New<TzvlForm>(nullptr);
    std::vector<std::string> Differ;
    auto Check = [&](const TLMXWidgetClass* C, TzvlWidget* W) {
        for (int I = 0; I < C->PropertyCount(); ++I) {
            const zvl::TPropInfo* P = zvl::GetPropInfo(W, C->GetProperty(I)->Name);
            if (P && P->HasDefault() && P->IsOrdinal() && !P->IsDefaultValue(W))
                Differ.push_back(C->WidgetType->ClassName() + "." + P->Name() + ": declared " +
                                 IntToHex(static_cast<std::uint32_t>(P->DefaultValue()), 8) + ", new " +
                                 IntToHex(static_cast<std::uint32_t>(P->GetOrd(W)), 8));
        }
    };
    for (int I = 0; I < WidgetClassCount(); ++I) {
        const TLMXWidgetClass* C = WidgetClassByIndex(I);
        TzvlWidget* W = C->CreateWidget(Form);
        ASSERT_NE(W, nullptr) << C->WidgetType->ClassName();
        Check(C, W);
        Free(W);
    }
    TzvlWidget* F = FormWidgetClass()->CreateWidget(nullptr);
    Check(FormWidgetClass(), F);
    Free(F);
    Free(Form);
    EXPECT_EQ(Differ, std::vector<std::string>{});
}

} // namespace
