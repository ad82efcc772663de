// lmx_widgets: the registered widget classes and their editable properties.
#include "lmx_widgets.h"

#include "lmx_images.h"
#include "lmx_pascal.h"
#include "lmx_propkinds.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_ColorWheel.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_dialogs.h"
#include "zvl_dialogsupport.h"
#include "zvl_edit.h"
#include "zvl_edit_numeric.h"
#include "zvl_editbtn.h"
#include "zvl_form.h"
#include "zvl_gauge.h"
#include "zvl_grid.h"
#include "zvl_hexview.h"
#include "zvl_hyperlink.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_listbox_color.h"
#include "zvl_listview.h"
#include "zvl_memo.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
#include "zvl_popupcalendar.h"
#include "zvl_progressbar.h"
#include "zvl_radiobutton.h"
#include "zvl_spinedit.h"
#include "zvl_splitter.h"
#include "zvl_tab.h"
#include "zvl_toggle.h"
#include "zvl_trackbar.h"
#include "zvl_tree.h"

#include <vector>

namespace {

// Owned entries, in palette order.
std::vector<TLMXWidgetClass*> GClasses;
// Owned on its own, outside GClasses, so walks over the registry and FindWidgetClass do not meet
// it. FreeWidgetClasses therefore has to delete it separately.
TLMXWidgetClass* GFormClass = nullptr;
// A second pointer to an entry that GClasses owns. It is set to null when the registry is freed
// and must not be deleted itself.
TLMXWidgetClass* GCustomClass = nullptr;
// Set through SetCustomWidgetType and read by CustomType. FreeWidgetClasses leaves it alone, so
// the table can be rebuilt without installing the placeholder again.
const zvl::TClassInfo* GCustomType = nullptr;
// Empty means the modal message box in ShowReport. Like the placeholder type it outlives a rebuild
// of the table.
lmx::TRegistrationReport GReport;

// Frees the table at program end when nobody did before; the descriptors
// hold no window-system resources.
struct TRegistryEnd {
    // GRegistryEnd is defined after GClasses, so it is destroyed before it, and the vector is
    // still alive when this runs. If the table was freed earlier, the loop finds an empty vector
    // and the form pointer is null, so nothing is deleted twice.
    ~TRegistryEnd() { lmx::FreeWidgetClasses(); }
} GRegistryEnd;

// The property kinds by the names the table uses.
const TLMXPropertyClass String = PropertyClassOf<TPropertyString>();
// This constant takes the identifier FontDesc, so the shared row for the property of that name has
// to be called TextFont. The kinds stand above the shared rows because those rows copy them, and
// initialization within a unit runs from top to bottom.
const TLMXPropertyClass FontDesc = PropertyClassOf<TPropertyFontDesc>();
const TLMXPropertyClass Integer = PropertyClassOf<TPropertyInteger>();
const TLMXPropertyClass Float = PropertyClassOf<TPropertyFloat>();
const TLMXPropertyClass Enum = PropertyClassOf<TPropertyEnum>();
const TLMXPropertyClass StringList = PropertyClassOf<TPropertyStringList>();
const TLMXPropertyClass Boolean = PropertyClassOf<TPropertyBoolean>();
const TLMXPropertyClass Color = PropertyClassOf<TPropertyColor>();
const TLMXPropertyClass Interface = PropertyClassOf<TPropertyInterface>();
const TLMXPropertyClass DBColumns = PropertyClassOf<TPropertyDBColumns>();

// One editable property of a class. The members are filled by position, so their order here is the
// order used in each braced row of the table.
struct TPropRow {
    const char* Name;
    TLMXPropertyClass Kind;
    // A row that gives just a name and a kind, such as {"Enabled", Boolean}, gets this empty text
    // rather than a null pointer.
    const char* Description = "";
};

// Rows that most classes offer alike.
const TPropRow Align{"Align", Enum, "Component alignment"};
const TPropRow BackgroundColor{"BackgroundColor", Color};
const TPropRow Enabled{"Enabled", Boolean};
const TPropRow ParentShowHint{"ParentShowHint", Boolean};
const TPropRow TabOrder{"TabOrder", Integer, "The tab order"};
const TPropRow TextColor{"TextColor", Color};
// The property is called "FontDesc" in spite of the constant's name. Classes that need another
// description, such as the label, or another kind, such as the font edit with its String, spell
// out their own row instead of using this one.
const TPropRow TextFont{"FontDesc", FontDesc, "The font used for displaying the text"};

// Bits that RegisterWidgetClasses tests one by one, so each value must be a separate power of two.
// The page control combines three of them: 1 + 2 + 4 = 7. A clear bit changes nothing and leaves
// the default of the descriptor in force.
enum TRowFlag { rfNone = 0, rfChildren = 1, rfOwnMouse = 2, rfPageControl = 4 };

// All that RegisterWidgetClasses needs to build one palette descriptor. The strings are literals
// and live as long as the program.
struct TClassRow {
    // A function rather than a reference to the class info, so that the type is looked up when the
    // row is registered. The table is built once and kept, but the placeholder's type can still be
    // changed between two registrations.
    const zvl::TClassInfo& (*Type)();
    const char* Prefix;
    const char* Image;
    // An int, because joining two TRowFlag values with | gives an int and not the enum.
    int Flags;
    // Handed to the descriptor in this order. The writer later walks the descriptor's properties
    // by index when it writes a widget's block.
    std::vector<TPropRow> Props;
};

// Has the same signature as the StaticClassInfo functions, which lets the placeholder stand in the
// table as an ordinary row although its class is known only at run time.
const zvl::TClassInfo& CustomType()
{
    // Without this check a program that never called SetCustomWidgetType would dereference null on
    // the last row, after all the other classes had been registered.
    if (!GCustomType) throw EZorvelException("The placeholder widget class is not installed.");
    return *GCustomType;
}

// The order of the rows is the palette order. The "Custom" row has to stay last, because
// RegisterWidgetClasses takes the last registered entry as the placeholder's descriptor; a new
// class goes above it. The name prefix need not be unique: both calendar combos use
// "CalendarCombo".
const std::vector<TClassRow>& Rows()
{
    // Built on the first call and kept until the program ends. A rebuild of the registry makes new
    // descriptors from the same rows.
    static const std::vector<TClassRow> R = {
        {&TzvlLabel::StaticClassInfo, "Label", "lmx.label", rfNone,
         {Align, {"Alignment", Enum, "Horizontal text alignment"}, BackgroundColor, Enabled,
          {"FontDesc", FontDesc, "The font used for displaying the label text"},
          {"Layout", Enum, "Vertical text layout"}, ParentShowHint, {"Text", String, "Label text"}, TextColor,
          {"WrapText", Boolean, "If True text will wrap when it doesn't fit the width"}}},
        {&TzvlEdit::StaticClassInfo, "Edit", "lmx.edit", rfNone,
         {Align, {"AutoSelect", Boolean, "On receiving focus, auto select text"},
          {"AutoSize", Boolean, "Change Height based on FontDesc being set"}, BackgroundColor, {"BorderStyle", Enum},
          Enabled, {"ExtraHint", String}, TextFont,
          {"IgnoreMouseCursor", Boolean, "If True, then mouse pointer doesn't change"}, ParentShowHint,
          {"PasswordMode", Boolean, "When enabled, it masks the text input"}, TabOrder,
          {"Text", String, "Initial text"}, TextColor}},
        {&TzvlMemo::StaticClassInfo, "Memo", "lmx.memo", rfNone,
         {Align, BackgroundColor, {"BorderStyle", Enum}, Enabled, TextFont, {"Lines", StringList}, ParentShowHint,
          TabOrder, TextColor}},
        {&TzvlButton::StaticClassInfo, "Button", "lmx.button", rfNone,
         {Align, {"Text", String, "Initial text"}, {"AllowAllUp", Boolean}, BackgroundColor,
          {"Down", Boolean, "Only valid when in group mode"},
          {"Embedded", Boolean, "No focus rectangle will be drawn. eg: Toolbar buttons"}, Enabled,
          {"Flat", Boolean, "Only draw button borders when mouse hovers over button"}, TextFont,
          {"GroupIndex", Integer}, {"ImageLayout", Enum, "Which side of the button contains the image"},
          {"ImageMargin", Integer, "Space between image and border, -1 centers image/text"}, {"ImageName", String},
          {"ImageSpacing", Integer, "Space between image and text, -1 centers text"},
          {"ModalResult", Enum, "Modal Result returned and overrides the OnClick event handler"}, ParentShowHint,
          {"ShowImage", Boolean, "Boolean value"}, TabOrder, TextColor}},
        {&TzvlCheckBox::StaticClassInfo, "CheckBox", "lmx.checkbox", rfNone,
         {Align, BackgroundColor, {"BoxLayout", Enum, "Is checkbox image on left or right"},
          {"Checked", Boolean, "Boolean value"}, Enabled, TextFont, ParentShowHint, TabOrder,
          {"Text", String, "Initial text"}, TextColor}},
        {&TzvlRadioButton::StaticClassInfo, "RadioButton", "lmx.radiobutton", rfNone,
         {Align, BackgroundColor, {"BoxLayout", Enum, "Is radiobutton image on left or right"},
          {"Checked", Boolean, "Boolean value"}, Enabled, TextFont, {"GroupIndex", Integer}, ParentShowHint, TabOrder,
          {"Text", String, "Initial text"}, TextColor}},
        {&TzvlComboBox::StaticClassInfo, "ComboBox", "lmx.combobox", rfNone,
         {Align, {"AutoSize", Boolean, "Change Height based on FontDesc being set"}, BackgroundColor,
          {"DropDownCount", Integer, "Number of visible items is the dropdown list."}, Enabled,
          {"ExtraHint", String, "Extra hint that appears inside component while no item is selected"}, TextFont,
          {"Items", StringList}, {"FocusItem", Integer, "Currently selected item"}, {"Margin", Integer},
          ParentShowHint, TabOrder, TextColor}},
        {&TzvlCalendarCombo::StaticClassInfo, "CalendarCombo", "lmx.combodateedit", rfNone,
         {Align, BackgroundColor, {"DateFormat", String, "Standard RTL date formatting applies"}, {"DayColor", Color},
          Enabled, TextFont, {"HolidayColor", Color}, ParentShowHint, {"SelectedColor", Color},
          {"SingleClickSelect", Boolean, "Close calendar on date select"}, TabOrder,
          {"WeekStartDay", Integer, "0 = Sun, 1 = Mon, etc."}}},
        {&TzvlCalendarCheckCombo::StaticClassInfo, "CalendarCombo", "lmx.combodatecheckedit", rfNone,
         {Align, BackgroundColor, {"Checked", Boolean, "Boolean value"},
          {"DateFormat", String, "Standard RTL date formatting applies"}, {"DayColor", Color}, Enabled, TextFont,
          {"HolidayColor", Color}, ParentShowHint, {"SelectedColor", Color},
          {"SingleClickSelect", Boolean, "Close calendar on date select"}, TabOrder,
          {"WeekStartDay", Integer, "0 = Sun, 1 = Mon, etc."}}},
        {&TzvlListBox::StaticClassInfo, "ListBox", "lmx.listbox", rfNone,
         {Align, {"AutoHeight", Boolean}, BackgroundColor, {"DragToReorder", Boolean}, Enabled, TextFont,
          {"HotTrack", Boolean}, {"Items", StringList}, ParentShowHint, {"PopupFrame", Boolean}, TabOrder}},
        {&TzvlColorListBox::StaticClassInfo, "ColorListBox", "lmx.colorlistbox", rfNone,
         {Align, {"AutoHeight", Boolean}, BackgroundColor, {"Color", Color, "The currently selected color"},
          {"ColorPalette", Enum}, {"DragToReorder", Boolean}, Enabled, TextFont, {"HotTrack", Boolean},
          ParentShowHint, {"PopupFrame", Boolean}, {"ShowColorNames", Boolean}, TabOrder}},
        {&TzvlStringGrid::StaticClassInfo, "Grid", "lmx.stringgrid", rfNone,
         {Align,
          {"AlternateBGColor", Color, "The color of every alternative row. Dependent on grid Options property."},
          BackgroundColor, {"BorderStyle", Enum},
          {"Columns", DBColumns, "Defines the various columns for a grid. At least one column must exist."}, Enabled,
          TextFont, {"HeaderFontDesc", FontDesc}, ParentShowHint,
          {"RowCount", Integer, "Default number of rows in the grid"},
          {"RowSelect", Boolean, "If enabled, a whole row is selected, not just a cell"}, {"ScrollbarStyle", Enum},
          {"ShowGrid", Boolean, "Must the grid lines be shown"},
          {"ShowHeader", Boolean, "Must the grid header be visible"}, TabOrder}},
        {&TzvlPanel::StaticClassInfo, "Panel", "lmx.panel", rfChildren,
         {Align, {"Alignment", Enum, "Text alignment"}, BackgroundColor, {"BorderStyle", Enum, "Single or Double"},
          Enabled, TextFont, {"Layout", Enum, "Layout of the caption"},
          {"LineSpace", Integer, "Line spacing between wrapped caption"},
          {"Margin", Integer, "Margin width around the borders that the text should not paint in."},
          {"ParentBackgroundColor", Boolean, "Should the color of the parent be used instead."}, ParentShowHint,
          {"Style", Enum, "Raised or Lower look"}, {"Text", String, "The panel caption"}, TextColor,
          {"WrapText", Boolean, "Should the panel text be wrapped"}}},
        {&TzvlBevel::StaticClassInfo, "Bevel", "lmx.bevel", rfChildren,
         {Align, BackgroundColor, {"BorderStyle", Enum, "Single or Double"}, Enabled,
          {"ParentBackgroundColor", Boolean}, ParentShowHint, {"Shape", Enum, "Box, Frame, TopLine, Spacer etc.."},
          {"Style", Enum, "Raised or Lower look"}}},
        {&TzvlGroupBox::StaticClassInfo, "GroupBox", "lmx.groupbox", rfChildren,
         {Align, {"Alignment", Enum, "Text alignment"}, BackgroundColor, {"BorderStyle", Enum, "Single or Double"},
          Enabled, TextFont,
          {"Margin", Integer, "Margin width around the borders that the text should not paint in."}, ParentShowHint,
          {"Style", Enum, "Raised or Lower look"}, {"Text", String, "The panel caption"}, TextColor}},
        {&TzvlProgressBar::StaticClassInfo, "ProgressBar", "lmx.progressbar", rfNone,
         {Align, BackgroundColor, Enabled, {"Max", Integer}, {"Min", Integer}, ParentShowHint, {"Position", Integer},
          {"ShowCaption", Boolean}, TextColor}},
        {&TzvlTrackBar::StaticClassInfo, "TrackBar", "lmx.trackbar", rfNone,
         {Align, BackgroundColor, Enabled, {"Max", Integer}, {"Min", Integer}, {"Orientation", Enum}, ParentShowHint,
          {"Position", Integer}, {"ShowPosition", Boolean}, {"SliderLength", Integer}, TabOrder, TextColor}},
        {&TzvlListView::StaticClassInfo, "ListView", "lmx.listview", rfNone,
         {Align, Enabled, {"MultiSelect", Boolean}, ParentShowHint, {"ShowHeaders", Boolean}, TabOrder}},
        {&TzvlTreeView::StaticClassInfo, "TreeView", "lmx.treeview", rfNone,
         {Align, BackgroundColor, {"DefaultColumnWidth", Integer}, Enabled, {"FontDesc", FontDesc}, ParentShowHint,
          {"ScrollWheelDelta", Integer, "Scroll amount with mouse wheel"}, {"ShowColumns", Boolean, "Boolean value"},
          {"ShowImages", Boolean, "Boolean value"}, TabOrder, {"TreeLineColor", Color}, {"TreeLineStyle", Enum}}},
        {&TzvlPageControl::StaticClassInfo, "PageControl", "lmx.pagecontrol", rfChildren | rfOwnMouse | rfPageControl,
         {{"ActivePageIndex", Integer}, Align, BackgroundColor, Enabled, {"FixedTabWidth", Integer}, ParentShowHint,
          {"SortPages", Boolean, "Boolean value"}, {"Style", Enum}, TabOrder, {"TabPosition", Enum}, TextColor}},
        {&TzvlTabSheet::StaticClassInfo, "TabSheet", "lmx.tabsheet", rfChildren,
         {BackgroundColor, Enabled, {"Text", String, "The tab title"}}},
        {&TzvlGauge::StaticClassInfo, "Gauge", "lmx.gauge", rfNone,
         {Align, {"Color", Color}, Enabled, {"FirstColor", Color}, {"Kind", Enum}, {"MaxValue", Integer},
          {"MinValue", Integer}, ParentShowHint, {"Progress", Integer}, {"SecondColor", Color},
          {"ShowText", Boolean, "Boolean value"}}},
        {&TzvlEditInteger::StaticClassInfo, "EditInteger", "lmx.editinteger", rfNone,
         {Align, Enabled, TextFont, {"MaxValue", Integer}, {"MinValue", Integer},
          {"NegativeColor", Color, "Color used for negative values"}, ParentShowHint, {"ReadOnly", Boolean},
          {"ShowThousand", Boolean, "Show thousand separator"}, TabOrder, TextColor,
          {"Value", Integer, "Initial value"}}},
        {&TzvlEditFloat::StaticClassInfo, "EditFloat", "lmx.editfloat", rfNone,
         {Align, {"Decimals", Integer}, Enabled, {"FixedDecimals", Integer}, TextFont, {"MaxValue", Float},
          {"MinValue", Float}, {"NegativeColor", Color, "Color used for negative values"}, ParentShowHint,
          {"ReadOnly", Boolean}, {"ShowThousand", Boolean, "Show thousand separator"}, TabOrder, TextColor,
          {"Value", Float, "Initial value"}}},
        {&TzvlEditCurrency::StaticClassInfo, "EditCurrency", "lmx.editcurrency", rfNone,
         {Align, {"Decimals", Integer}, Enabled, TextFont, {"NegativeColor", Color, "Color used for negative values"},
          ParentShowHint, {"ReadOnly", Boolean}, {"ShowThousand", Boolean, "Show thousand separator"}, TabOrder,
          TextColor, {"Value", Float, "Initial value"}}},
        {&TzvlSpinEdit::StaticClassInfo, "SpinEdit", "lmx.editinteger", rfNone,
         {{"ButtonWidth", Integer, "Spin button width"}, TextFont,
          {"Increment", Integer, "Increment value on short press"},
          {"LargeIncrement", Integer, "Large increment value on long press"}, {"MaxValue", Integer, "Maximum value"},
          {"MinValue", Integer, "Minimum value"}, ParentShowHint, TabOrder, {"Value", Integer, "Initial value"}}},
        {&TzvlSpinEditFloat::StaticClassInfo, "SpinEditFloat", "lmx.editfloat", rfNone,
         {{"ButtonWidth", Integer, "Spin button width"}, {"Decimals", Integer}, {"FixedDecimals", Integer}, TextFont,
          {"Increment", Float, "Increment value on short press"},
          {"LargeIncrement", Float, "Large increment value on long press"}, TabOrder,
          {"MaxValue", Float, "Maximum value"}, {"MinValue", Float, "Minimum value"}, ParentShowHint,
          {"Value", Float, "Initial value"}}},
        {&TzvlFileNameEdit::StaticClassInfo, "FilenameEdit", "lmx.editfilename", rfNone,
         {Align, Enabled, {"ExtraHint", String}, {"FileName", String, "Preset filename in edit component"},
          {"Filter", String, "Filename filters used in the dialog"},
          {"InitialDir", String, "Initial starting directory of the dialog"}, TabOrder}},
        {&TzvlDirectoryEdit::StaticClassInfo, "DirectoryEdit", "lmx.editdirectory", rfNone,
         {Align, {"Directory", String, "Preset directory name in edit component"}, Enabled, {"ExtraHint", String},
          {"RootDirectory", String, "Initial starting directory of the dialog"}, TabOrder}},
        {&TzvlFontEdit::StaticClassInfo, "FontEdit", "lmx.editfont", rfNone,
         {Align, Enabled, {"ExtraHint", String}, {"FontDesc", String, "Specify a preset font description"},
          TabOrder}},
        {&TzvlEditButton::StaticClassInfo, "EditButton", "lmx.editbutton", rfNone,
         {Align, Enabled, {"ExtraHint", String}, TabOrder, {"Text", String, "Specify the initial text value"}}},
        {&TzvlColorWheel::StaticClassInfo, "ColorWheel", "lmx.colorwheel", rfNone,
         {Align, BackgroundColor, {"CursorSize", Integer, "Size of cross-hair in color wheel"}, Enabled,
          {"MarginWidth", Integer, "The margin that will not be painted on four sides of widget"},
          {"WhiteAreaPercent", Integer, "The percentage of the centre of the wheel which is white"}}},
        {&TzvlValueBar::StaticClassInfo, "ValueBar", "lmx.valuebar", rfNone,
         {Align, BackgroundColor, {"CursorHeight", Integer, "Size of selection cursor"}, Enabled,
          {"MarginWidth", Integer, "The margin that will not be painted on four sides of widget"}, {"Value", Float}}},
        {&TzvlSplitter::StaticClassInfo, "Splitter", "lmx.splitter", rfNone,
         {{"Align", Enum}, {"ColorGrabBar", Color}, {"AutoSnap", Boolean}}},
        {&TzvlHyperlink::StaticClassInfo, "Hyperlink", "lmx.hyperlink", rfNone,
         {Align, {"Alignment", Enum, "Horizontal text alignment"}, BackgroundColor, Enabled,
          {"FontDesc", FontDesc, "The font used for displaying the label text"},
          {"HotTrackColor", Color, "The color that the text must appear in when the mouse is over the widget."},
          {"HotTrackFont", FontDesc, "The font that the text must use, when the mouse is over the widget."},
          {"Layout", Enum, "Vertical text layout"}, ParentShowHint, {"Text", String, "Label text"}, TextColor,
          {"URL", String,
           "The URL that must be opened in the default web browser. If OnClick is specified, then the URL has no "
           "affect."},
          {"WrapText", Boolean, "If True text will wrap when it doesn't fit the width"}}},
        {&TzvlToggle::StaticClassInfo, "Toggle", "lmx.toggle", rfNone,
         {{"Align", Enum}, {"Checked", Boolean, "Boolean value"}, {"CheckedCaption", String, "Initial text"},
          {"CheckedColor", Color}, {"CheckedTextColor", Color}, Enabled, TextFont, ParentShowHint, TabOrder,
          {"Text", String, "Initial text"}, TextColor, {"ToggleWidth", Integer, "Width of toggle button"},
          {"UnCheckedCaption", String, "Initial text"}, {"UnCheckedColor", Color}, {"UnCheckedTextColor", Color},
          {"UseAnimation", Boolean}}},
        {&TzvlHexView::StaticClassInfo, "HexView", "lmx.hexview", rfNone,
         {{"Align", Enum}, TabOrder,
          {"OwnsStream", Boolean, "If true the Stream property will be freed when changed or set to nil."}}},
        {&TzvlHexPanel::StaticClassInfo, "HexPanel", "lmx.hexpanel", rfNone,
         {{"Align", Enum}, TabOrder, {"HexView", Interface, "The view that updates our values"}}},
        {&CustomType, "Custom", "lmx.other", rfChildren, {}},
    };
    return R;
}

// Shared by the form and the palette classes. It has to run before RegisterWidgetClass, which
// empties the descriptor's message queue: a message queued by a later call would not be in that
// report.
void AddProperties(TLMXWidgetClass* C, const std::vector<TPropRow>& Props)
{
    for (const TPropRow& P : Props) C->AddEditableProperty(P.Name, P.Kind, P.Description);
}

// The one way registration messages leave this unit. Without a replacement it blocks until the
// user closes the box, which is why tests and other unattended runs install a report first.
void ShowReport(const std::string& ATitle, const std::string& AText)
{
    // An empty std::function converts to false. Calling it unchecked would throw
    // std::bad_function_call.
    if (GReport) {
        GReport(ATitle, AText);
        return;
    }
    zvl::TOneUse<TzvlMessageBox> Box(New<TzvlMessageBox>(nullptr));
    Box->SetWindowTitle(ATitle);
    Box->SetMessage(AText);
    Box->ShowModal();
}

} // namespace

// Each call makes a new menu and notes the widget it was made for, so MenuWidget always speaks of
// the latest call. The reference is weak and gives null once that widget has been destroyed.
TzvlPopupMenu* TLMXPageControlWidgetClass::CreatePopupMenu(TzvlWidget* AWidget)
{
    FMenuWidget = AWidget;
    // Created without an owner component, so no owner will free it; the caller has to.
    TzvlPopupMenu* Menu = New<TzvlPopupMenu>(nullptr);
    // A callable that does nothing, given to both items in place of an empty handler. Enabling an
    // item without also giving it a real handler would produce a menu entry without effect.
    const TNotifyEvent Nothing = [](TObject*) {};
    Menu->AddItem("Add Tab", "", Nothing)->SetEnabled(false);
    Menu->AddItem("Delete Tab", "", Nothing)->SetEnabled(false);
    return Menu;
}

// Order matters here: the old table goes first, then the placeholder is checked, then images, form
// and palette classes follow. Descriptors from an earlier run are deleted, so no TWidgetDesigner
// may still hold one in its WidgetClass when this is called again.
void RegisterWidgetClasses()
{
    // Calling this twice would otherwise append a second set of entries and lose the first form
    // descriptor. When the next line raises, the registry is therefore empty and FormWidgetClass
    // returns null.
    lmx::FreeWidgetClasses();
    CustomType(); // raises before anything is built when the placeholder is missing
    RegisterDesignerImages();

    // Stored in the global at once, so that FreeWidgetClasses can still delete it if a later step
    // raises.
    GFormClass = new TLMXWidgetClass(TzvlForm::StaticClassInfo());
    GFormClass->NamePrefix = "frm";
    // BuildBodyBlock in the writer does not loop over these properties as it does for widgets; it
    // names each of the four itself. A property added here also needs a slot there, or its edited
    // value is not written to the source.
    AddProperties(GFormClass, {{"WindowTitle", String}, {"IconName", String, "Image name to change window icon"},
                               BackgroundColor, TextColor});

    // One pass per row makes, fills and registers one descriptor, so GClasses ends up in the order
    // of the table.
    for (const TClassRow& Row : Rows()) {
        // For the last row this calls CustomType and gives the type installed at this moment.
        const zvl::TClassInfo& Type = Row.Type();
        // The page control needs its subclass for the popup menu. The choice has to be made at
        // construction, while the other two flags merely set fields afterwards.
        TLMXWidgetClass* C = (Row.Flags & rfPageControl) ? new TLMXPageControlWidgetClass(Type) : new TLMXWidgetClass(Type);
        C->NamePrefix = Row.Prefix;
        // Done before RegisterWidgetClass below, so that messages queued while the properties are
        // added appear in the report for this class.
        AddProperties(C, Row.Props);
        C->ImageName = Row.Image;
        if (Row.Flags & rfChildren) C->AcceptsChildren = true;
        // Cleared for the page control alone, the one row with this flag; the other descriptors
        // keep the value their constructor gave them.
        if (Row.Flags & rfOwnMouse) C->InterceptMouse = false;
        // From here on the registry owns C.
        RegisterWidgetClass(C);
    }
    // The table ends with the "Custom" row, so the last entry is the placeholder. The pointer is
    // taken once: a class registered later goes behind it in GClasses, and CustomWidgetClass still
    // returns the right descriptor.
    GCustomClass = GClasses.back();
}

// Collects the messages of one descriptor into a single report, so a class with three faulty
// properties shows one box with three lines below the heading. AClass must not be null and must
// have its WidgetType set, since both are read without a check.
void RegisterWidgetClass(TLMXWidgetClass* AClass)
{
    // In the registry first, so that a failing message box cannot lose it.
    GClasses.push_back(AClass);
    // The heading is prepared before it is known whether there is a message; it is thrown away
    // when the queue is empty.
    std::string Report = "Encountered the following errors registering " + AClass->WidgetType->ClassName() + ":";
    std::string Message;
    bool Any = false;
    // Popping takes the messages out of the descriptor, so they are reported once.
    while (AClass->PopMessage(Message)) {
        Report += "\n" + Message;
        Any = true;
    }
    if (Any) ShowReport("Errors Registering Widget", Report);
}

// Hands out the live vector, not a copy. Iterators into it do not survive a registration, and the
// pointers in it do not survive FreeWidgetClasses.
const std::vector<TLMXWidgetClass*>& WidgetClasses() { return GClasses; }

int WidgetClassCount() { return static_cast<int>(GClasses.size()); }

// With 39 entries the valid indexes are 0 to 38; -1 and 39 raise. Before registration the count is
// 0, so every index raises.
TLMXWidgetClass* WidgetClassByIndex(int Index)
{
    // The test for negative values must come before the cast below, which would turn -1 into a
    // huge unsigned index.
    if (Index < 0 || Index >= WidgetClassCount()) throw EListError(Format("List index (%d) out of bounds", {Index}));
    return GClasses[static_cast<std::size_t>(Index)];
}

TLMXWidgetClass* FormWidgetClass() { return GFormClass; }

// Null before registration and again after FreeWidgetClasses. The caller does not own the result.
TLMXWidgetClass* CustomWidgetClass() { return GCustomClass; }

namespace lmx {

// Walks the registry from the front, so if two descriptors had the same class name the one
// registered first would be found. The form's descriptor is not searched; use FormWidgetClass for
// it.
TLMXWidgetClass* FindWidgetClass(const std::string& AClassName)
{
    for (TLMXWidgetClass* C : GClasses)
        if (SameText(C->WidgetType->ClassName(), AClassName)) return C;
    return nullptr;
}

// Keeps the pointer, so the class info must stay alive as long as it is installed. A change takes
// effect at the next RegisterWidgetClasses; descriptors already built keep their type. After
// passing null, registration raises.
void SetCustomWidgetType(const zvl::TClassInfo* AInfo) { GCustomType = AInfo; }

// May be called any number of times, because every pointer is reset after its delete. The
// installed placeholder type and the report function are left in place for the next registration.
void FreeWidgetClasses()
{
    // This also deletes the placeholder's descriptor, which is an ordinary entry of the registry.
    for (TLMXWidgetClass* C : GClasses) delete C;
    GClasses.clear();
    delete GFormClass;
    GFormClass = nullptr;
    // Reset without a delete, since its object went with the entries above.
    GCustomClass = nullptr;
}

// Passing an empty function brings the message box back.
void SetRegistrationReport(TRegistrationReport AReport) { GReport = std::move(AReport); }

} // namespace lmx
