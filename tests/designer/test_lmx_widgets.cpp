// The registered classes against their table: names, prefixes, images,
// flags, and every property with its kind and description in order.
#include "../core/zvl_widgettest.h"
#include "lmx_propkinds.h"
#include "lmx_registry_util.h"
#include "zvl_label.h"
#include "zvl_menu.h"
#include "zvl_tab.h"
#include "zvl_editbtn.h"
#include "zvl_form.h"
#include "zvl_image.h"

#include <sstream>

// Checks the widget registry by comparing it with hand-kept tables and by creating a widget from
// each descriptor. A table row number goes through Row to a descriptor, Spell turns that
// descriptor's properties back into the short text notation of the tables, and the two strings
// must be equal. Descriptions, Classes and Props therefore depend on each other: the numbers in
// Props point into Descriptions, and the row numbers in Props and Classes count the form as 0 and
// the palette from 1. The remaining tests cover lookup by name, failed registration, the page
// control's menu, design-time creation and declared defaults.
ZVL_NO_DISPLAY();

namespace {

using lmxtest::RegistryTest;

// The table refers to these texts by position counted from 1, so "Align E 2" means the second
// entry, "Component alignment". Inserting or removing an entry in the middle shifts the later
// numbers and every row of Props that uses them. The texts must match the registered ones
// character for character, since Spell compares them whole.
const char* const Descriptions[] = {
    "Image name to change window icon",
    "Component alignment",
    "Horizontal text alignment",
    "The font used for displaying the label text",
    "Vertical text layout",
    "Label text",
    "If True text will wrap when it doesn't fit the width",
    "On receiving focus, auto select text",
    "Change Height based on FontDesc being set",
    "The font used for displaying the text",
    "If True, then mouse pointer doesn't change",
    "When enabled, it masks the text input",
    "The tab order",
    "Initial text",
    "Only valid when in group mode",
    "No focus rectangle will be drawn. eg: Toolbar buttons",
    "Only draw button borders when mouse hovers over button",
    "Which side of the button contains the image",
    "Space between image and border, -1 centers image/text",
    "Space between image and text, -1 centers text",
    "Modal Result returned and overrides the OnClick event handler",
    "Boolean value",
    "Is checkbox image on left or right",
    "Is radiobutton image on left or right",
    "Number of visible items is the dropdown list.",
    "Extra hint that appears inside component while no item is selected",
    "Currently selected item",
    "Standard RTL date formatting applies",
    "Close calendar on date select",
    "0 = Sun, 1 = Mon, etc.",
    "The currently selected color",
    "The color of every alternative row. Dependent on grid Options property.",
    "Defines the various columns for a grid. At least one column must exist.",
    "Default number of rows in the grid",
    "If enabled, a whole row is selected, not just a cell",
    "Must the grid lines be shown",
    "Must the grid header be visible",
    "Text alignment",
    "Single or Double",
    "Layout of the caption",
    "Line spacing between wrapped caption",
    "Margin width around the borders that the text should not paint in.",
    "Should the color of the parent be used instead.",
    "Raised or Lower look",
    "The panel caption",
    "Should the panel text be wrapped",
    "Box, Frame, TopLine, Spacer etc..",
    "Scroll amount with mouse wheel",
    "The tab title",
    "Color used for negative values",
    "Show thousand separator",
    "Initial value",
    "Spin button width",
    "Increment value on short press",
    "Large increment value on long press",
    "Maximum value",
    "Minimum value",
    "Preset filename in edit component",
    "Filename filters used in the dialog",
    "Initial starting directory of the dialog",
    "Preset directory name in edit component",
    "Specify a preset font description",
    "Specify the initial text value",
    "Size of cross-hair in color wheel",
    "The margin that will not be painted on four sides of widget",
    "The percentage of the centre of the wheel which is white",
    "Size of selection cursor",
    "The color that the text must appear in when the mouse is over the widget.",
    "The font that the text must use, when the mouse is over the widget.",
    "The URL that must be opened in the default web browser. If OnClick is specified, then the URL has no affect.",
    "Width of toggle button",
    "If true the Stream property will be freed when changed or set to nil.",
    "The view that updates our values",
};

// One expected descriptor, without its properties; those are in TPropsCase under the same row
// number.
struct TClassCase {
    // Row 0 is the form, and row N from 1 up is palette index N - 1, so TzvlLabel in row 1 is
    // index 0.
    int Row;
    const char* ClassName;
    // Not unique: rows 8 and 9 are different classes that share the prefix CalendarCombo.
    const char* Prefix;
    // Empty for the form alone, which skips the image lookup. Two classes may share an image, as
    // SpinEdit does with EditInteger.
    const char* Image;
    bool Children;
    // The opposite of the descriptor's InterceptMouse: true here expects InterceptMouse to be
    // false. The page control is the one row that sets it.
    bool OwnMouse;
};

// Rows stand in registration order, because Row finds a class by its position and not by its name.
// A class registered in the middle of the palette moves the rows after it, here and in Props, and
// also the literal indexes used in the tests below.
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

// Each row's properties as the table writes them: name, kind letter,
// optional description number.
struct TPropsCase {
    // The same numbering as TClassCase::Row.
    int Row;
    // Entries are separated by a comma and one space, and the text is compared as a whole, so
    // spacing counts too. "IconName S 1" is a string property with description 1; "BackgroundColor
    // C" is a color property without a description.
    const char* Props;
};

// The order inside a row is the order in which the class registered its properties, which is not
// always alphabetical: row 4 has Text straight after Align, and row 27 has TabOrder before
// MaxValue. Sorting a row would make its comparison fail. Different properties may share a
// description, as number 14 serves both Text and CheckedCaption of the toggle in row 36.
const TPropsCase Props[] = {
    {0, "WindowTitle S, IconName S 1, BackgroundColor C, TextColor C"},
    {1, "Align E 2, Alignment E 3, BackgroundColor C, Enabled B, FontDesc D 4, Layout E 5, ParentShowHint B, Text S 6, TextColor C, WrapText B 7"},
    {2, "Align E 2, AutoSelect B 8, AutoSize B 9, BackgroundColor C, BorderStyle E, Enabled B, ExtraHint S, FontDesc D 10, IgnoreMouseCursor B 11, ParentShowHint B, PasswordMode B 12, TabOrder I 13, Text S 14, TextColor C"},
    {3, "Align E 2, BackgroundColor C, BorderStyle E, Enabled B, FontDesc D 10, Lines L, ParentShowHint B, TabOrder I 13, TextColor C"},
    {4, "Align E 2, Text S 14, AllowAllUp B, BackgroundColor C, Down B 15, Embedded B 16, Enabled B, Flat B 17, FontDesc D 10, GroupIndex I, ImageLayout E 18, ImageMargin I 19, ImageName S, ImageSpacing I 20, ModalResult E 21, ParentShowHint B, ShowImage B 22, TabOrder I 13, TextColor C"},
    {5, "Align E 2, BackgroundColor C, BoxLayout E 23, Checked B 22, Enabled B, FontDesc D 10, ParentShowHint B, TabOrder I 13, Text S 14, TextColor C"},
    {6, "Align E 2, BackgroundColor C, BoxLayout E 24, Checked B 22, Enabled B, FontDesc D 10, GroupIndex I, ParentShowHint B, TabOrder I 13, Text S 14, TextColor C"},
    {7, "Align E 2, AutoSize B 9, BackgroundColor C, DropDownCount I 25, Enabled B, ExtraHint S 26, FontDesc D 10, Items L, FocusItem I 27, Margin I, ParentShowHint B, TabOrder I 13, TextColor C"},
    {8, "Align E 2, BackgroundColor C, DateFormat S 28, DayColor C, Enabled B, FontDesc D 10, HolidayColor C, ParentShowHint B, SelectedColor C, SingleClickSelect B 29, TabOrder I 13, WeekStartDay I 30"},
    {9, "Align E 2, BackgroundColor C, Checked B 22, DateFormat S 28, DayColor C, Enabled B, FontDesc D 10, HolidayColor C, ParentShowHint B, SelectedColor C, SingleClickSelect B 29, TabOrder I 13, WeekStartDay I 30"},
    {10, "Align E 2, AutoHeight B, BackgroundColor C, DragToReorder B, Enabled B, FontDesc D 10, HotTrack B, Items L, ParentShowHint B, PopupFrame B, TabOrder I 13"},
    {11, "Align E 2, AutoHeight B, BackgroundColor C, Color C 31, ColorPalette E, DragToReorder B, Enabled B, FontDesc D 10, HotTrack B, ParentShowHint B, PopupFrame B, ShowColorNames B, TabOrder I 13"},
    {12, "Align E 2, AlternateBGColor C 32, BackgroundColor C, BorderStyle E, Columns G 33, Enabled B, FontDesc D 10, HeaderFontDesc D, ParentShowHint B, RowCount I 34, RowSelect B 35, ScrollbarStyle E, ShowGrid B 36, ShowHeader B 37, TabOrder I 13"},
    {13, "Align E 2, Alignment E 38, BackgroundColor C, BorderStyle E 39, Enabled B, FontDesc D 10, Layout E 40, LineSpace I 41, Margin I 42, ParentBackgroundColor B 43, ParentShowHint B, Style E 44, Text S 45, TextColor C, WrapText B 46"},
    {14, "Align E 2, BackgroundColor C, BorderStyle E 39, Enabled B, ParentBackgroundColor B, ParentShowHint B, Shape E 47, Style E 44"},
    {15, "Align E 2, Alignment E 38, BackgroundColor C, BorderStyle E 39, Enabled B, FontDesc D 10, Margin I 42, ParentShowHint B, Style E 44, Text S 45, TextColor C"},
    {16, "Align E 2, BackgroundColor C, Enabled B, Max I, Min I, ParentShowHint B, Position I, ShowCaption B, TextColor C"},
    {17, "Align E 2, BackgroundColor C, Enabled B, Max I, Min I, Orientation E, ParentShowHint B, Position I, ShowPosition B, SliderLength I, TabOrder I 13, TextColor C"},
    {18, "Align E 2, Enabled B, MultiSelect B, ParentShowHint B, ShowHeaders B, TabOrder I 13"},
    {19, "Align E 2, BackgroundColor C, DefaultColumnWidth I, Enabled B, FontDesc D, ParentShowHint B, ScrollWheelDelta I 48, ShowColumns B 22, ShowImages B 22, TabOrder I 13, TreeLineColor C, TreeLineStyle E"},
    {20, "ActivePageIndex I, Align E 2, BackgroundColor C, Enabled B, FixedTabWidth I, ParentShowHint B, SortPages B 22, Style E, TabOrder I 13, TabPosition E, TextColor C"},
    {21, "BackgroundColor C, Enabled B, Text S 49"},
    {22, "Align E 2, Color C, Enabled B, FirstColor C, Kind E, MaxValue I, MinValue I, ParentShowHint B, Progress I, SecondColor C, ShowText B 22"},
    {23, "Align E 2, Enabled B, FontDesc D 10, MaxValue I, MinValue I, NegativeColor C 50, ParentShowHint B, ReadOnly B, ShowThousand B 51, TabOrder I 13, TextColor C, Value I 52"},
    {24, "Align E 2, Decimals I, Enabled B, FixedDecimals I, FontDesc D 10, MaxValue F, MinValue F, NegativeColor C 50, ParentShowHint B, ReadOnly B, ShowThousand B 51, TabOrder I 13, TextColor C, Value F 52"},
    {25, "Align E 2, Decimals I, Enabled B, FontDesc D 10, NegativeColor C 50, ParentShowHint B, ReadOnly B, ShowThousand B 51, TabOrder I 13, TextColor C, Value F 52"},
    {26, "ButtonWidth I 53, FontDesc D 10, Increment I 54, LargeIncrement I 55, MaxValue I 56, MinValue I 57, ParentShowHint B, TabOrder I 13, Value I 52"},
    {27, "ButtonWidth I 53, Decimals I, FixedDecimals I, FontDesc D 10, Increment F 54, LargeIncrement F 55, TabOrder I 13, MaxValue F 56, MinValue F 57, ParentShowHint B, Value F 52"},
    {28, "Align E 2, Enabled B, ExtraHint S, FileName S 58, Filter S 59, InitialDir S 60, TabOrder I 13"},
    {29, "Align E 2, Directory S 61, Enabled B, ExtraHint S, RootDirectory S 60, TabOrder I 13"},
    {30, "Align E 2, Enabled B, ExtraHint S, FontDesc S 62, TabOrder I 13"},
    {31, "Align E 2, Enabled B, ExtraHint S, TabOrder I 13, Text S 63"},
    {32, "Align E 2, BackgroundColor C, CursorSize I 64, Enabled B, MarginWidth I 65, WhiteAreaPercent I 66"},
    {33, "Align E 2, BackgroundColor C, CursorHeight I 67, Enabled B, MarginWidth I 65, Value F"},
    {34, "Align E, ColorGrabBar C, AutoSnap B"},
    {35, "Align E 2, Alignment E 3, BackgroundColor C, Enabled B, FontDesc D 4, HotTrackColor C 68, HotTrackFont D 69, Layout E 5, ParentShowHint B, Text S 6, TextColor C, URL S 70, WrapText B 7"},
    {36, "Align E, Checked B 22, CheckedCaption S 14, CheckedColor C, CheckedTextColor C, Enabled B, FontDesc D 10, ParentShowHint B, TabOrder I 13, Text S 14, TextColor C, ToggleWidth I 71, UnCheckedCaption S 14, UnCheckedColor C, UnCheckedTextColor C, UseAnimation B"},
    {37, "Align E, TabOrder I 13, OwnsStream B 72"},
    {38, "Align E, TabOrder I 13, HexView N 73"},
    {39, "none"},
};

// Finds the kind from the dynamic type of the property object, so the answer is that of the first
// cast that succeeds. A new kind derived from one of these needs its own test placed before its
// base, or it is spelled with the letter of the base.
char KindLetter(TLMXWidgetProperty* P)
{
    // Tested before the plain string, so that a font description is told apart from a string even
    // if it also passes as one. The table relies on the difference: FontDesc is D for most widgets
    // but S for TzvlFontEdit in row 30.
    if (dynamic_cast<TPropertyFontDesc*>(P)) return 'D';
    if (dynamic_cast<TPropertyString*>(P)) return 'S';
    if (dynamic_cast<TPropertyInteger*>(P)) return 'I';
    if (dynamic_cast<TPropertyFloat*>(P)) return 'F';
    if (dynamic_cast<TPropertyEnum*>(P)) return 'E';
    if (dynamic_cast<TPropertyStringList*>(P)) return 'L';
    if (dynamic_cast<TPropertyBoolean*>(P)) return 'B';
    if (dynamic_cast<TPropertyColor*>(P)) return 'C';
    if (dynamic_cast<TPropertyInterface*>(P)) return 'N';
    if (dynamic_cast<TPropertyObject*>(P)) return 'O';
    // What is left over when no cast succeeds. In the table this is the Columns property of the
    // string grid, "Columns G 33".
    return 'G';
}

// The descriptor's properties spelled as the table spells them.
std::string Spell(const TLMXWidgetClass* C)
{
    // An explicit word, so that a class without properties, such as TOtherWidget in row 39, has
    // something visible to compare and cannot be taken for a row left blank.
    if (C->PropertyCount() == 0) return "none";
    std::string S;
    for (int I = 0; I < C->PropertyCount(); ++I) {
        TLMXWidgetProperty* P = C->GetProperty(I);
        if (I) S += ", ";
        S += P->Name + " " + KindLetter(P);
        // A property without a description ends after its letter; no number and no question mark
        // follow.
        if (P->Description.empty()) continue;
        // Zero stands for not found, which is free because the numbers start at 1.
        int N = 0;
        // The bound is the length of Descriptions written out, so it has to grow with that array;
        // an entry beyond it would be treated as unknown. There is no early exit, so if two
        // entries had the same text the later number would be taken.
        for (int D = 0; D < 73; ++D)
            if (P->Description == Descriptions[D]) N = D + 1;
        // A text that is not in the array is spelled out after a question mark. The comparison
        // then fails and its message shows the wording that was registered.
        S += " " + (N ? std::to_string(N) : "?" + P->Description);
    }
    return S;
}

// Row 0 goes to the form's own accessor because the form is not in the palette list. For the
// others the row is one more than the index: row 20 gives WidgetClassByIndex(19), the page
// control.
TLMXWidgetClass* Row(int N) { return N == 0 ? FormWidgetClass() : WidgetClassByIndex(N - 1); }

TEST_F(RegistryTest, FormAndThirtyNineClassesInPaletteOrder)
{
    // These two stop the test on failure, since the fixed indexes below make no sense with another
    // count.
    ASSERT_EQ(WidgetClassCount(), 39);
    ASSERT_EQ(WidgetClasses().size(), 39u);
    EXPECT_EQ(WidgetClasses()[5], WidgetClassByIndex(5));
    EXPECT_EQ(WidgetClassByIndex(0)->WidgetType->ClassName(), "TzvlLabel");
    EXPECT_EQ(WidgetClassByIndex(38)->WidgetType->ClassName(), "TOtherWidget");
    EXPECT_EQ(CustomWidgetClass(), WidgetClassByIndex(38));
    // The valid indexes are 0 to 38. Both the first index past the end and a negative one raise a
    // list error and do not return null.
    EXPECT_THROW(WidgetClassByIndex(39), EListError);
    EXPECT_THROW(WidgetClassByIndex(-1), EListError);
    ASSERT_NE(FormWidgetClass(), nullptr);
    // The form's descriptor is held apart, so code that walks the palette does not meet it.
    for (int I = 0; I < WidgetClassCount(); ++I) EXPECT_NE(WidgetClassByIndex(I), FormWidgetClass());
    // Every listed property is published by its class: nothing to report.
    EXPECT_TRUE(Reports.empty()) << Reports.front();
}

// Goes through both tables in full with expectations that do not stop the test, so one run shows
// every row that differs.
TEST_F(RegistryTest, EachDescriptorMatchesItsRow)
{
    for (const TClassCase& C : Classes) {
        SCOPED_TRACE(C.ClassName);
        const TLMXWidgetClass* D = Row(C.Row);
        EXPECT_EQ(D->WidgetType->ClassName(), C.ClassName);
        EXPECT_EQ(D->NamePrefix, C.Prefix);
        EXPECT_EQ(D->ImageName, C.Image);
        // The palette shows the image: registered before the classes.
        if (*C.Image) EXPECT_NE(ImageRegistry()->Find(C.Image), nullptr);
        EXPECT_EQ(D->AcceptsChildren, C.Children);
        // The table holds the exception and the descriptor the rule, hence the negation.
        EXPECT_EQ(D->InterceptMouse, !C.OwnMouse);
        // The page control needs its own descriptor type for its menu. Both directions are
        // checked: row 20 must have that type and the other rows must not.
        EXPECT_EQ(dynamic_cast<const TLMXPageControlWidgetClass*>(D) != nullptr, C.Row == 20);
    }
    // The whole row is compared as one string, so a missing property, a changed kind, another
    // description and a different order each make it fail.
    for (const TPropsCase& P : Props) EXPECT_EQ(Spell(Row(P.Row)), P.Props) << "row " << P.Row;
}

// A plain TEST and not one on the RegistryTest fixture, because it calls the registration itself
// with the placeholder type set to null. The exception must leave the registry empty: no classes
// counted, and neither a form nor a custom descriptor to be had.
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
    // Index 8 is row 9 of the table. The name is given in lower case while the class is registered
    // in mixed case.
    EXPECT_EQ(lmx::FindWidgetClass("tzvlcalendarcheckcombo"), WidgetClassByIndex(8));
    EXPECT_EQ(lmx::FindWidgetClass("TOtherWidget"), CustomWidgetClass());
    // The form is registered but is not found by name, as the search covers the palette classes.
    // An unknown or empty name gives null and does not throw.
    EXPECT_EQ(lmx::FindWidgetClass("TzvlForm"), nullptr);
    EXPECT_EQ(lmx::FindWidgetClass(""), nullptr);
}

TEST_F(RegistryTest, UnknownPropertiesAreReportedInOneBoxAndLeftOut)
{
    // A second descriptor for a class that already has one; registering it is accepted and adds an
    // entry. It is handed to RegisterWidgetClass and not freed here.
    auto* C = new TLMXWidgetClass(TzvlLabel::StaticClassInfo());
    EXPECT_NE(C->AddEditableProperty("Text", PropertyClassOf<TPropertyString>()), nullptr);
    // A name the class does not publish gives null and is remembered for the report; adding goes
    // on with the next property.
    EXPECT_EQ(C->AddEditableProperty("Foo", PropertyClassOf<TPropertyString>()), nullptr);
    EXPECT_EQ(C->AddEditableProperty("Bar", PropertyClassOf<TPropertyInteger>()), nullptr);
    RegisterWidgetClass(C);
    // Two bad names, yet one report, holding both in the order they were added. The text before
    // the bar is the title of the box.
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0], "Errors Registering Widget|Encountered the following errors registering TzvlLabel:\n"
                          "Invalid property: Foo\nInvalid property: Bar");
    // The bad properties do not stop the registration: the class goes to the end of the list,
    // index 39 after the usual 39 classes, with Text as its one property.
    EXPECT_EQ(WidgetClassCount(), 40);
    EXPECT_EQ(WidgetClassByIndex(39), C);
    EXPECT_EQ(C->PropertyCount(), 1);
    EXPECT_FALSE(C->HasProperty("Foo"));
}

TEST_F(RegistryTest, PageControlMenuHasTwoDisabledItems)
{
    // Index 19 is table row 20. The cast is needed because MenuWidget belongs to the page
    // control's descriptor.
    auto* PC = dynamic_cast<TLMXPageControlWidgetClass*>(WidgetClassByIndex(19));
    ASSERT_NE(PC, nullptr);
    TzvlWidget* W = PC->CreateWidget(nullptr);
    TzvlPopupMenu* M = PC->CreatePopupMenu(W);
    ASSERT_NE(M, nullptr);
    // CreatePopupMenu stores the widget it was called for, so the descriptor holds state that
    // outlives the call.
    EXPECT_EQ(PC->MenuWidget(), W);
    // Without an owner nothing else frees the menu, so the caller has to, as this test does below.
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
    // An ordinary descriptor, here the label's, has no menu and gives null, even for a null
    // widget.
    EXPECT_EQ(WidgetClassByIndex(0)->CreatePopupMenu(nullptr), nullptr);
}

TEST_F(RegistryTest, EveryClassCreatesDesignTimeWidgets)
{
    for (int I = 0; I < WidgetClassCount(); ++I) {
        const TLMXWidgetClass* C = WidgetClassByIndex(I);
        SCOPED_TRACE(C->WidgetType->ClassName());
        // Created without an owner, so each widget is freed by the test at the end of its turn.
        TzvlWidget* W = C->CreateWidget(nullptr);
        ASSERT_NE(W, nullptr);
        // The exact class is required; a descendant of the registered type would not do.
        EXPECT_EQ(zvl::ClassInfoOf(W), C->WidgetType);
        EXPECT_TRUE(W->IsDesigning());
        // The components a widget creates for itself must be in design mode as well, not just the
        // outer widget.
        for (TComponent* Inner : W->ComponentList()) EXPECT_TRUE(Inner->IsDesigning());
        Free(W);
    }
}

// The declared default of every property the designer offers is what a new
// widget on a form really has: one that differs makes the writer put the
// constructor's value into every unit holding such a widget.
TEST_F(RegistryTest, EveryDeclaredDefaultIsTheValueOfANewWidget)
{
    // The widgets are created with a form as owner, because the defaults have to hold for a widget
    // placed on a form.
    TzvlForm* Form = New<TzvlForm>(nullptr);
    // Differences are gathered and compared once at the end, so one failing run names all of them.
    std::vector<std::string> Differ;
    auto Check = [&](const TLMXWidgetClass* C, TzvlWidget* W) {
        for (int I = 0; I < C->PropertyCount(); ++I) {
            const zvl::TPropInfo* P = zvl::GetPropInfo(W, C->GetProperty(I)->Name);
            // Properties that are not found, have no declared default or are not ordinal are
            // passed over, as there is no ordinal default to compare. The order matters: the null
            // test has to come before P is used. Values are shown as eight hex digits, so a
            // default of -1 reads FFFFFFFF.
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
        // Freed before the next one is created, so that no widget's values can be affected by a
        // sibling on the same form.
        Free(W);
    }
    // The form is not in the palette loop and is checked separately. It is created without an
    // owner, being the top level itself.
    TzvlWidget* F = FormWidgetClass()->CreateWidget(nullptr);
    Check(FormWidgetClass(), F);
    Free(F);
    Free(Form);
    // Compared with an empty list and not just tested for emptiness, so that a failure prints the
    // entries.
    EXPECT_EQ(Differ, std::vector<std::string>{});
}

} // namespace
