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
TLMXWidgetClass* GFormClass = nullptr;
TLMXWidgetClass* GCustomClass = nullptr;
const zvl::TClassInfo* GCustomType = nullptr;
lmx::TRegistrationReport GReport;

// Frees the table at program end when nobody did before; the descriptors
// hold no window-system resources.
struct TRegistryEnd {
    ~TRegistryEnd() { lmx::FreeWidgetClasses(); }
} GRegistryEnd;

const char* const Descriptions[] = {
    "",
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

struct TPropRow {
    const char* Name;
    char Kind;
    int Description; // index into Descriptions, 0 for none
};

TLMXPropertyClass KindOf(char Letter)
{
    switch (Letter) {
    case 'S': return PropertyClassOf<TPropertyString>();
    case 'D': return PropertyClassOf<TPropertyFontDesc>();
    case 'I': return PropertyClassOf<TPropertyInteger>();
    case 'F': return PropertyClassOf<TPropertyFloat>();
    case 'E': return PropertyClassOf<TPropertyEnum>();
    case 'L': return PropertyClassOf<TPropertyStringList>();
    case 'B': return PropertyClassOf<TPropertyBoolean>();
    case 'C': return PropertyClassOf<TPropertyColor>();
    case 'O': return PropertyClassOf<TPropertyObject>();
    case 'N': return PropertyClassOf<TPropertyInterface>();
    case 'G': return PropertyClassOf<TPropertyDBColumns>();
    default: return PropertyClassOf<TLMXWidgetProperty>();
    }
}

enum TRowFlag { rfNone = 0, rfChildren = 1, rfOwnMouse = 2, rfPageControl = 4 };

struct TClassRow {
    const zvl::TClassInfo& (*Type)();
    const char* Prefix;
    const char* Image;
    int Flags;
    std::vector<TPropRow> Props;
};

const zvl::TClassInfo& CustomType()
{
    if (!GCustomType) throw EZorvelException("The placeholder widget class is not installed.");
    return *GCustomType;
}

const std::vector<TClassRow>& Rows()
{
    static const std::vector<TClassRow> R = {
        {&TzvlLabel::StaticClassInfo, "Label", "lmx.label", rfNone,
         {{"Align", 'E', 2}, {"Alignment", 'E', 3}, {"BackgroundColor", 'C', 0}, {"Enabled", 'B', 0},
          {"FontDesc", 'D', 4}, {"Layout", 'E', 5}, {"ParentShowHint", 'B', 0}, {"Text", 'S', 6},
          {"TextColor", 'C', 0}, {"WrapText", 'B', 7}}},
        {&TzvlEdit::StaticClassInfo, "Edit", "lmx.edit", rfNone,
         {{"Align", 'E', 2}, {"AutoSelect", 'B', 8}, {"AutoSize", 'B', 9}, {"BackgroundColor", 'C', 0},
          {"BorderStyle", 'E', 0}, {"Enabled", 'B', 0}, {"ExtraHint", 'S', 0}, {"FontDesc", 'D', 10},
          {"IgnoreMouseCursor", 'B', 11}, {"ParentShowHint", 'B', 0}, {"PasswordMode", 'B', 12},
          {"TabOrder", 'I', 13}, {"Text", 'S', 14}, {"TextColor", 'C', 0}}},
        {&TzvlMemo::StaticClassInfo, "Memo", "lmx.memo", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"BorderStyle", 'E', 0}, {"Enabled", 'B', 0},
          {"FontDesc", 'D', 10}, {"Lines", 'L', 0}, {"ParentShowHint", 'B', 0}, {"TabOrder", 'I', 13},
          {"TextColor", 'C', 0}}},
        {&TzvlButton::StaticClassInfo, "Button", "lmx.button", rfNone,
         {{"Align", 'E', 2}, {"Text", 'S', 14}, {"AllowAllUp", 'B', 0}, {"BackgroundColor", 'C', 0},
          {"Down", 'B', 15}, {"Embedded", 'B', 16}, {"Enabled", 'B', 0}, {"Flat", 'B', 17},
          {"FontDesc", 'D', 10}, {"GroupIndex", 'I', 0}, {"ImageLayout", 'E', 18}, {"ImageMargin", 'I', 19},
          {"ImageName", 'S', 0}, {"ImageSpacing", 'I', 20}, {"ModalResult", 'E', 21}, {"ParentShowHint", 'B', 0},
          {"ShowImage", 'B', 22}, {"TabOrder", 'I', 13}, {"TextColor", 'C', 0}}},
        {&TzvlCheckBox::StaticClassInfo, "CheckBox", "lmx.checkbox", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"BoxLayout", 'E', 23}, {"Checked", 'B', 22},
          {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"ParentShowHint", 'B', 0}, {"TabOrder", 'I', 13},
          {"Text", 'S', 14}, {"TextColor", 'C', 0}}},
        {&TzvlRadioButton::StaticClassInfo, "RadioButton", "lmx.radiobutton", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"BoxLayout", 'E', 24}, {"Checked", 'B', 22},
          {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"GroupIndex", 'I', 0}, {"ParentShowHint", 'B', 0},
          {"TabOrder", 'I', 13}, {"Text", 'S', 14}, {"TextColor", 'C', 0}}},
        {&TzvlComboBox::StaticClassInfo, "ComboBox", "lmx.combobox", rfNone,
         {{"Align", 'E', 2}, {"AutoSize", 'B', 9}, {"BackgroundColor", 'C', 0}, {"DropDownCount", 'I', 25},
          {"Enabled", 'B', 0}, {"ExtraHint", 'S', 26}, {"FontDesc", 'D', 10}, {"Items", 'L', 0},
          {"FocusItem", 'I', 27}, {"Margin", 'I', 0}, {"ParentShowHint", 'B', 0}, {"TabOrder", 'I', 13},
          {"TextColor", 'C', 0}}},
        {&TzvlCalendarCombo::StaticClassInfo, "CalendarCombo", "lmx.combodateedit", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"DateFormat", 'S', 28}, {"DayColor", 'C', 0},
          {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"HolidayColor", 'C', 0}, {"ParentShowHint", 'B', 0},
          {"SelectedColor", 'C', 0}, {"SingleClickSelect", 'B', 29}, {"TabOrder", 'I', 13},
          {"WeekStartDay", 'I', 30}}},
        {&TzvlCalendarCheckCombo::StaticClassInfo, "CalendarCombo", "lmx.combodatecheckedit", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"Checked", 'B', 22}, {"DateFormat", 'S', 28},
          {"DayColor", 'C', 0}, {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"HolidayColor", 'C', 0},
          {"ParentShowHint", 'B', 0}, {"SelectedColor", 'C', 0}, {"SingleClickSelect", 'B', 29},
          {"TabOrder", 'I', 13}, {"WeekStartDay", 'I', 30}}},
        {&TzvlListBox::StaticClassInfo, "ListBox", "lmx.listbox", rfNone,
         {{"Align", 'E', 2}, {"AutoHeight", 'B', 0}, {"BackgroundColor", 'C', 0}, {"DragToReorder", 'B', 0},
          {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"HotTrack", 'B', 0}, {"Items", 'L', 0},
          {"ParentShowHint", 'B', 0}, {"PopupFrame", 'B', 0}, {"TabOrder", 'I', 13}}},
        {&TzvlColorListBox::StaticClassInfo, "ColorListBox", "lmx.colorlistbox", rfNone,
         {{"Align", 'E', 2}, {"AutoHeight", 'B', 0}, {"BackgroundColor", 'C', 0}, {"Color", 'C', 31},
          {"ColorPalette", 'E', 0}, {"DragToReorder", 'B', 0}, {"Enabled", 'B', 0}, {"FontDesc", 'D', 10},
          {"HotTrack", 'B', 0}, {"ParentShowHint", 'B', 0}, {"PopupFrame", 'B', 0}, {"ShowColorNames", 'B', 0},
          {"TabOrder", 'I', 13}}},
        {&TzvlStringGrid::StaticClassInfo, "Grid", "lmx.stringgrid", rfNone,
         {{"Align", 'E', 2}, {"AlternateBGColor", 'C', 32}, {"BackgroundColor", 'C', 0}, {"BorderStyle", 'E', 0},
          {"Columns", 'G', 33}, {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"HeaderFontDesc", 'D', 0},
          {"ParentShowHint", 'B', 0}, {"RowCount", 'I', 34}, {"RowSelect", 'B', 35}, {"ScrollbarStyle", 'E', 0},
          {"ShowGrid", 'B', 36}, {"ShowHeader", 'B', 37}, {"TabOrder", 'I', 13}}},
        {&TzvlPanel::StaticClassInfo, "Panel", "lmx.panel", rfChildren,
         {{"Align", 'E', 2}, {"Alignment", 'E', 38}, {"BackgroundColor", 'C', 0}, {"BorderStyle", 'E', 39},
          {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"Layout", 'E', 40}, {"LineSpace", 'I', 41},
          {"Margin", 'I', 42}, {"ParentBackgroundColor", 'B', 43}, {"ParentShowHint", 'B', 0}, {"Style", 'E', 44},
          {"Text", 'S', 45}, {"TextColor", 'C', 0}, {"WrapText", 'B', 46}}},
        {&TzvlBevel::StaticClassInfo, "Bevel", "lmx.bevel", rfChildren,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"BorderStyle", 'E', 39}, {"Enabled", 'B', 0},
          {"ParentBackgroundColor", 'B', 0}, {"ParentShowHint", 'B', 0}, {"Shape", 'E', 47}, {"Style", 'E', 44}}},
        {&TzvlGroupBox::StaticClassInfo, "GroupBox", "lmx.groupbox", rfChildren,
         {{"Align", 'E', 2}, {"Alignment", 'E', 38}, {"BackgroundColor", 'C', 0}, {"BorderStyle", 'E', 39},
          {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"Margin", 'I', 42}, {"ParentShowHint", 'B', 0},
          {"Style", 'E', 44}, {"Text", 'S', 45}, {"TextColor", 'C', 0}}},
        {&TzvlProgressBar::StaticClassInfo, "ProgressBar", "lmx.progressbar", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"Enabled", 'B', 0}, {"Max", 'I', 0}, {"Min", 'I', 0},
          {"ParentShowHint", 'B', 0}, {"Position", 'I', 0}, {"ShowCaption", 'B', 0}, {"TextColor", 'C', 0}}},
        {&TzvlTrackBar::StaticClassInfo, "TrackBar", "lmx.trackbar", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"Enabled", 'B', 0}, {"Max", 'I', 0}, {"Min", 'I', 0},
          {"Orientation", 'E', 0}, {"ParentShowHint", 'B', 0}, {"Position", 'I', 0}, {"ShowPosition", 'B', 0},
          {"SliderLength", 'I', 0}, {"TabOrder", 'I', 13}, {"TextColor", 'C', 0}}},
        {&TzvlListView::StaticClassInfo, "ListView", "lmx.listview", rfNone,
         {{"Align", 'E', 2}, {"Enabled", 'B', 0}, {"MultiSelect", 'B', 0}, {"ParentShowHint", 'B', 0},
          {"ShowHeaders", 'B', 0}, {"TabOrder", 'I', 13}}},
        {&TzvlTreeView::StaticClassInfo, "TreeView", "lmx.treeview", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"DefaultColumnWidth", 'I', 0}, {"Enabled", 'B', 0},
          {"FontDesc", 'D', 0}, {"ParentShowHint", 'B', 0}, {"ScrollWheelDelta", 'I', 48}, {"ShowColumns", 'B', 22},
          {"ShowImages", 'B', 22}, {"TabOrder", 'I', 13}, {"TreeLineColor", 'C', 0}, {"TreeLineStyle", 'E', 0}}},
        {&TzvlPageControl::StaticClassInfo, "PageControl", "lmx.pagecontrol", rfChildren | rfOwnMouse | rfPageControl,
         {{"ActivePageIndex", 'I', 0}, {"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"Enabled", 'B', 0},
          {"FixedTabWidth", 'I', 0}, {"ParentShowHint", 'B', 0}, {"SortPages", 'B', 22}, {"Style", 'E', 0},
          {"TabOrder", 'I', 13}, {"TabPosition", 'E', 0}, {"TextColor", 'C', 0}}},
        {&TzvlTabSheet::StaticClassInfo, "TabSheet", "lmx.tabsheet", rfChildren,
         {{"BackgroundColor", 'C', 0}, {"Enabled", 'B', 0}, {"Text", 'S', 49}}},
        {&TzvlGauge::StaticClassInfo, "Gauge", "lmx.gauge", rfNone,
         {{"Align", 'E', 2}, {"Color", 'C', 0}, {"Enabled", 'B', 0}, {"FirstColor", 'C', 0}, {"Kind", 'E', 0},
          {"MaxValue", 'I', 0}, {"MinValue", 'I', 0}, {"ParentShowHint", 'B', 0}, {"Progress", 'I', 0},
          {"SecondColor", 'C', 0}, {"ShowText", 'B', 22}}},
        {&TzvlEditInteger::StaticClassInfo, "EditInteger", "lmx.editinteger", rfNone,
         {{"Align", 'E', 2}, {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"MaxValue", 'I', 0}, {"MinValue", 'I', 0},
          {"NegativeColor", 'C', 50}, {"ParentShowHint", 'B', 0}, {"ReadOnly", 'B', 0}, {"ShowThousand", 'B', 51},
          {"TabOrder", 'I', 13}, {"TextColor", 'C', 0}, {"Value", 'I', 52}}},
        {&TzvlEditFloat::StaticClassInfo, "EditFloat", "lmx.editfloat", rfNone,
         {{"Align", 'E', 2}, {"Decimals", 'I', 0}, {"Enabled", 'B', 0}, {"FixedDecimals", 'I', 0},
          {"FontDesc", 'D', 10}, {"MaxValue", 'F', 0}, {"MinValue", 'F', 0}, {"NegativeColor", 'C', 50},
          {"ParentShowHint", 'B', 0}, {"ReadOnly", 'B', 0}, {"ShowThousand", 'B', 51}, {"TabOrder", 'I', 13},
          {"TextColor", 'C', 0}, {"Value", 'F', 52}}},
        {&TzvlEditCurrency::StaticClassInfo, "EditCurrency", "lmx.editcurrency", rfNone,
         {{"Align", 'E', 2}, {"Decimals", 'I', 0}, {"Enabled", 'B', 0}, {"FontDesc", 'D', 10},
          {"NegativeColor", 'C', 50}, {"ParentShowHint", 'B', 0}, {"ReadOnly", 'B', 0}, {"ShowThousand", 'B', 51},
          {"TabOrder", 'I', 13}, {"TextColor", 'C', 0}, {"Value", 'F', 52}}},
        {&TzvlSpinEdit::StaticClassInfo, "SpinEdit", "lmx.editinteger", rfNone,
         {{"ButtonWidth", 'I', 53}, {"FontDesc", 'D', 10}, {"Increment", 'I', 54}, {"LargeIncrement", 'I', 55},
          {"MaxValue", 'I', 56}, {"MinValue", 'I', 57}, {"ParentShowHint", 'B', 0}, {"TabOrder", 'I', 13},
          {"Value", 'I', 52}}},
        {&TzvlSpinEditFloat::StaticClassInfo, "SpinEditFloat", "lmx.editfloat", rfNone,
         {{"ButtonWidth", 'I', 53}, {"Decimals", 'I', 0}, {"FixedDecimals", 'I', 0}, {"FontDesc", 'D', 10},
          {"Increment", 'F', 54}, {"LargeIncrement", 'F', 55}, {"TabOrder", 'I', 13}, {"MaxValue", 'F', 56},
          {"MinValue", 'F', 57}, {"ParentShowHint", 'B', 0}, {"Value", 'F', 52}}},
        {&TzvlFileNameEdit::StaticClassInfo, "FilenameEdit", "lmx.editfilename", rfNone,
         {{"Align", 'E', 2}, {"Enabled", 'B', 0}, {"ExtraHint", 'S', 0}, {"FileName", 'S', 58}, {"Filter", 'S', 59},
          {"InitialDir", 'S', 60}, {"TabOrder", 'I', 13}}},
        {&TzvlDirectoryEdit::StaticClassInfo, "DirectoryEdit", "lmx.editdirectory", rfNone,
         {{"Align", 'E', 2}, {"Directory", 'S', 61}, {"Enabled", 'B', 0}, {"ExtraHint", 'S', 0},
          {"RootDirectory", 'S', 60}, {"TabOrder", 'I', 13}}},
        {&TzvlFontEdit::StaticClassInfo, "FontEdit", "lmx.editfont", rfNone,
         {{"Align", 'E', 2}, {"Enabled", 'B', 0}, {"ExtraHint", 'S', 0}, {"FontDesc", 'S', 62},
          {"TabOrder", 'I', 13}}},
        {&TzvlEditButton::StaticClassInfo, "EditButton", "lmx.editbutton", rfNone,
         {{"Align", 'E', 2}, {"Enabled", 'B', 0}, {"ExtraHint", 'S', 0}, {"TabOrder", 'I', 13}, {"Text", 'S', 63}}},
        {&TzvlColorWheel::StaticClassInfo, "ColorWheel", "lmx.colorwheel", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"CursorSize", 'I', 64}, {"Enabled", 'B', 0},
          {"MarginWidth", 'I', 65}, {"WhiteAreaPercent", 'I', 66}}},
        {&TzvlValueBar::StaticClassInfo, "ValueBar", "lmx.valuebar", rfNone,
         {{"Align", 'E', 2}, {"BackgroundColor", 'C', 0}, {"CursorHeight", 'I', 67}, {"Enabled", 'B', 0},
          {"MarginWidth", 'I', 65}, {"Value", 'F', 0}}},
        {&TzvlSplitter::StaticClassInfo, "Splitter", "lmx.splitter", rfNone,
         {{"Align", 'E', 0}, {"ColorGrabBar", 'C', 0}, {"AutoSnap", 'B', 0}}},
        {&TzvlHyperlink::StaticClassInfo, "Hyperlink", "lmx.hyperlink", rfNone,
         {{"Align", 'E', 2}, {"Alignment", 'E', 3}, {"BackgroundColor", 'C', 0}, {"Enabled", 'B', 0},
          {"FontDesc", 'D', 4}, {"HotTrackColor", 'C', 68}, {"HotTrackFont", 'D', 69}, {"Layout", 'E', 5},
          {"ParentShowHint", 'B', 0}, {"Text", 'S', 6}, {"TextColor", 'C', 0}, {"URL", 'S', 70},
          {"WrapText", 'B', 7}}},
        {&TzvlToggle::StaticClassInfo, "Toggle", "lmx.toggle", rfNone,
         {{"Align", 'E', 0}, {"Checked", 'B', 22}, {"CheckedCaption", 'S', 14}, {"CheckedColor", 'C', 0},
          {"CheckedTextColor", 'C', 0}, {"Enabled", 'B', 0}, {"FontDesc", 'D', 10}, {"ParentShowHint", 'B', 0},
          {"TabOrder", 'I', 13}, {"Text", 'S', 14}, {"TextColor", 'C', 0}, {"ToggleWidth", 'I', 71},
          {"UnCheckedCaption", 'S', 14}, {"UnCheckedColor", 'C', 0}, {"UnCheckedTextColor", 'C', 0},
          {"UseAnimation", 'B', 0}}},
        {&TzvlHexView::StaticClassInfo, "HexView", "lmx.hexview", rfNone,
         {{"Align", 'E', 0}, {"TabOrder", 'I', 13}, {"OwnsStream", 'B', 72}}},
        {&TzvlHexPanel::StaticClassInfo, "HexPanel", "lmx.hexpanel", rfNone,
         {{"Align", 'E', 0}, {"TabOrder", 'I', 13}, {"HexView", 'N', 73}}},
        {&CustomType, "Custom", "lmx.other", rfChildren, {}},
    };
    return R;
}

void AddProperties(TLMXWidgetClass* C, const std::vector<TPropRow>& Props)
{
    for (const TPropRow& P : Props) C->AddEditableProperty(P.Name, KindOf(P.Kind), Descriptions[P.Description]);
}

void ShowReport(const std::string& ATitle, const std::string& AText)
{
    if (GReport) {
        GReport(ATitle, AText);
        return;
    }
    TzvlMessageBox* Box = New<TzvlMessageBox>(nullptr);
    try {
        Box->SetWindowTitle(ATitle);
        Box->SetMessage(AText);
        Box->ShowModal();
    } catch (...) {
        Free(Box);
        throw;
    }
    Free(Box);
}

} // namespace

TzvlPopupMenu* TLMXPageControlWidgetClass::CreatePopupMenu(TzvlWidget* AWidget)
{
    FMenuWidget = AWidget;
    TzvlPopupMenu* Menu = New<TzvlPopupMenu>(nullptr);
    const TNotifyEvent Nothing = [](TObject*) {};
    Menu->AddItem("Add Tab", "", Nothing)->SetEnabled(false);
    Menu->AddItem("Delete Tab", "", Nothing)->SetEnabled(false);
    return Menu;
}

void RegisterWidgetClasses()
{
    lmx::FreeWidgetClasses();
    CustomType(); // raises before anything is built when the placeholder is missing
    RegisterDesignerImages();

    GFormClass = new TLMXWidgetClass(TzvlForm::StaticClassInfo());
    GFormClass->NamePrefix = "frm";
    AddProperties(GFormClass, {{"WindowTitle", 'S', 0}, {"IconName", 'S', 1}, {"BackgroundColor", 'C', 0},
                               {"TextColor", 'C', 0}});

    for (const TClassRow& Row : Rows()) {
        const zvl::TClassInfo& Type = Row.Type();
        TLMXWidgetClass* C = (Row.Flags & rfPageControl) ? new TLMXPageControlWidgetClass(Type) : new TLMXWidgetClass(Type);
        C->NamePrefix = Row.Prefix;
        AddProperties(C, Row.Props);
        C->ImageName = Row.Image;
        if (Row.Flags & rfChildren) C->AcceptsChildren = true;
        if (Row.Flags & rfOwnMouse) C->InterceptMouse = false;
        RegisterWidgetClass(C);
    }
    GCustomClass = GClasses.back();
}

void RegisterWidgetClass(TLMXWidgetClass* AClass)
{
    // In the registry first, so that a failing message box cannot lose it.
    GClasses.push_back(AClass);
    std::string Report = "Encountered the following errors registering " + AClass->WidgetType->ClassName() + ":";
    std::string Message;
    bool Any = false;
    while (AClass->PopMessage(Message)) {
        Report += "\n" + Message;
        Any = true;
    }
    if (Any) ShowReport("Errors Registering Widget", Report);
}

const std::vector<TLMXWidgetClass*>& WidgetClasses() { return GClasses; }

int WidgetClassCount() { return static_cast<int>(GClasses.size()); }

TLMXWidgetClass* WidgetClassByIndex(int Index)
{
    if (Index < 0 || Index >= WidgetClassCount()) throw EListError(Format("List index (%d) out of bounds", {Index}));
    return GClasses[static_cast<std::size_t>(Index)];
}

TLMXWidgetClass* FormWidgetClass() { return GFormClass; }

TLMXWidgetClass* CustomWidgetClass() { return GCustomClass; }

namespace lmx {

TLMXWidgetClass* FindWidgetClass(const std::string& AClassName)
{
    const std::string Upper = UpperCaseAscii(AClassName);
    for (TLMXWidgetClass* C : GClasses)
        if (UpperCaseAscii(C->WidgetType->ClassName()) == Upper) return C;
    return nullptr;
}

void SetCustomWidgetType(const zvl::TClassInfo* AInfo) { GCustomType = AInfo; }

void FreeWidgetClasses()
{
    for (TLMXWidgetClass* C : GClasses) delete C;
    GClasses.clear();
    delete GFormClass;
    GFormClass = nullptr;
    GCustomClass = nullptr;
}

void SetRegistrationReport(TRegistrationReport AReport) { GReport = std::move(AReport); }

} // namespace lmx
