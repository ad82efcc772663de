// lmx_pascalstubs_tables: the generator's knowledge beyond the published
// tables. Each class is placed with its C++ type, so that a parent or an
// interface named here that the toolkit's class does not have fails to
// compile.
#include "lmx_pascalstubs.h"

#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_ColorWheel.h"
#include "zvl_combobox.h"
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

#include <map>
#include <set>
#include <type_traits>

namespace lmx::stubs {
namespace {

// Holds the hand-kept facts behind the generated Pascal stubs: class places, type units, event
// parameters, and ready-made Pascal source text for declarations and bodies. The class list goes
// through a template that has the compiler check each named parent against the C++ type, while the
// other tables are plain strings that no C++ check covers. Each table is a constant built on the
// first call of its function and kept until the program ends, so the functions can be called in
// any order and references or pointers into the tables stay valid. Lookups by name are exact and
// case-sensitive, although Pascal itself ignores case.
template <class T, class Parent>
TClassPlace Place(const char* AName, const char* AUnit, const char* AParent, bool ABeyond = false)
{
    // is_base_of accepts an indirect ancestor, and for a class also the class itself, so this
    // proves descent but not that the parent is the nearest one. TzvlToggle would also compile
    // with TzvlWidget as its parent, because TzvlCheckBox descends from it; choosing the nearest
    // declared ancestor is left to whoever writes the entry.
    static_assert(std::is_base_of_v<Parent, T>, "the parent named for the class is not its ancestor");
    // The values follow the field order of TClassPlace. Implements starts empty and is filled in
    // by ClassPlaces(); Info points at the class's own static information and owns nothing.
    return {AName, AUnit, AParent, {}, &T::StaticClassInfo(), ABeyond};
}

// The # operator makes the strings from the same tokens that name the C++ types, so text and
// checked type cannot drift apart: LMX_PLACE(TzvlToggle, TzvlCheckBox, "zvl_toggle") becomes
// Place<TzvlToggle, TzvlCheckBox>("TzvlToggle", "zvl_toggle", "TzvlCheckBox"). Pass bare class
// names, since a qualifier would end up in the Pascal name. The unit is an ordinary string, and a
// misspelt one still compiles.
#define LMX_PLACE(T, P, U) Place<T, P>(#T, U, #P)
// Differs from LMX_PLACE only in setting BeyondRegistry, which the default argument of Place
// otherwise leaves false.
#define LMX_PLACE_BEYOND(T, P, U) Place<T, P>(#T, U, #P, true)

} // namespace

// The parents TzvlWidget and TzvlComponent have no entry here; their Pascal declarations come from
// SupportDeclarations(), in zvl_widget and zvl_base. The two parents that are listed,
// TzvlCalendarCombo and TzvlCheckBox, stand before their descendants. Keep that order when adding
// classes, as Pascal needs a parent declared before a class in the same unit derives from it.
const std::vector<TClassPlace>& ClassPlaces()
{
    // The lambda runs once, so the list can be changed while it is being built and is constant
    // from then on.
    static const std::vector<TClassPlace> Places = [] {
        // Place() checks the parent but knows nothing of interfaces, so this pair is checked by
        // hand. A further interface put into Implements needs an assertion of its own, or a wrong
        // name would go unnoticed until the Pascal is compiled.
        static_assert(std::is_base_of_v<IzvlHexView, TzvlHexView>);
        std::vector<TClassPlace> V = {
            LMX_PLACE(TzvlForm, TzvlWidget, "zvl_form"),
            LMX_PLACE(TzvlLabel, TzvlWidget, "zvl_label"),
            LMX_PLACE(TzvlEdit, TzvlWidget, "zvl_edit"),
            LMX_PLACE(TzvlEditInteger, TzvlWidget, "zvl_edit"),
            LMX_PLACE(TzvlEditFloat, TzvlWidget, "zvl_edit"),
            LMX_PLACE(TzvlEditCurrency, TzvlWidget, "zvl_edit"),
            LMX_PLACE(TzvlMemo, TzvlWidget, "zvl_memo"),
            LMX_PLACE(TzvlButton, TzvlWidget, "zvl_button"),
            LMX_PLACE(TzvlCheckBox, TzvlWidget, "zvl_checkbox"),
            LMX_PLACE(TzvlRadioButton, TzvlWidget, "zvl_radiobutton"),
            LMX_PLACE(TzvlComboBox, TzvlWidget, "zvl_combobox"),
            LMX_PLACE(TzvlCalendarCombo, TzvlWidget, "zvl_popupcalendar"),
            LMX_PLACE(TzvlCalendarCheckCombo, TzvlCalendarCombo, "zvl_popupcalendar"),
            LMX_PLACE(TzvlListBox, TzvlWidget, "zvl_listbox"),
            LMX_PLACE(TzvlColorListBox, TzvlWidget, "zvl_listbox"),
            LMX_PLACE(TzvlStringGrid, TzvlWidget, "zvl_grid"),
            LMX_PLACE(TzvlPanel, TzvlWidget, "zvl_panel"),
            LMX_PLACE(TzvlBevel, TzvlWidget, "zvl_panel"),
            LMX_PLACE(TzvlGroupBox, TzvlWidget, "zvl_panel"),
            LMX_PLACE(TzvlProgressBar, TzvlWidget, "zvl_progressbar"),
            LMX_PLACE(TzvlTrackBar, TzvlWidget, "zvl_trackbar"),
            LMX_PLACE(TzvlListView, TzvlWidget, "zvl_listview"),
            LMX_PLACE(TzvlTreeView, TzvlWidget, "zvl_tree"),
            LMX_PLACE(TzvlPageControl, TzvlWidget, "zvl_tab"),
            LMX_PLACE(TzvlTabSheet, TzvlWidget, "zvl_tab"),
            LMX_PLACE(TzvlGauge, TzvlWidget, "zvl_gauge"),
            LMX_PLACE(TzvlSpinEdit, TzvlWidget, "zvl_spinedit"),
            LMX_PLACE(TzvlSpinEditFloat, TzvlWidget, "zvl_spinedit"),
            LMX_PLACE(TzvlFileNameEdit, TzvlWidget, "zvl_editbtn"),
            LMX_PLACE(TzvlDirectoryEdit, TzvlWidget, "zvl_editbtn"),
            LMX_PLACE(TzvlFontEdit, TzvlWidget, "zvl_editbtn"),
            LMX_PLACE(TzvlEditButton, TzvlWidget, "zvl_editbtn"),
            LMX_PLACE(TzvlColorWheel, TzvlWidget, "zvl_colorwheel"),
            LMX_PLACE(TzvlValueBar, TzvlWidget, "zvl_colorwheel"),
            LMX_PLACE(TzvlSplitter, TzvlWidget, "zvl_splitter"),
            LMX_PLACE(TzvlHyperlink, TzvlWidget, "zvl_hyperlink"),
            LMX_PLACE(TzvlToggle, TzvlCheckBox, "zvl_toggle"),
            LMX_PLACE(TzvlHexView, TzvlWidget, "zvl_hexview"),
            LMX_PLACE(TzvlHexPanel, TzvlWidget, "zvl_hexview"),
            // Not on the palette, but the automatic uses clause adds their unit.
            LMX_PLACE_BEYOND(TzvlMenuItem, TzvlComponent, "zvl_menu"),
            LMX_PLACE_BEYOND(TzvlMenuBar, TzvlWidget, "zvl_menu"),
            LMX_PLACE_BEYOND(TzvlPopupMenu, TzvlWidget, "zvl_menu"),
        };
        // Matches by the name string the macro made. If the class were renamed in the table but
        // not here, nothing would match and Implements would stay empty without any error.
        for (TClassPlace& P : V)
            if (P.Name == "TzvlHexView") P.Implements = {"IzvlHexView"};
        return V;
    }();
    return Places;
}

// An enumeration and the set built on it need an entry each, because the whole name is compared:
// "TzvlGridOption" and "TzvlGridOptions" both give "zvl_basegrid". Types that
// SupportDeclarations() writes out, such as TCloseAction, are not repeated here and give an empty
// string; their unit stands in their own entry there.
std::string TypeUnit(const std::string& AType)
{
    // Enumerations that several units' classes publish live in the base
    // unit, one family's beside it. The box layout (check box, radio button,
    // toggle) and the scroll-bar style count as shared although the C++
    // headers declare them with the check box and the base grid: the
    // designer writes their values with only the radio button's or the
    // string grid's unit in the uses clause.
    static const std::map<std::string, std::string> Units = {
        {"TAlign", "zvl_base"},
        {"TAnchor", "zvl_base"},
        {"TAnchors", "zvl_base"},
        {"TLayout", "zvl_base"},
        {"TOrientation", "zvl_base"},
        {"TzvlModalResult", "zvl_base"},
        {"TzvlEditBorderStyle", "zvl_base"},
        {"TzvlLineStyle", "zvl_base"},
        {"TzvlWindowState", "zvl_base"},
        {"TWindowPosition", "zvl_base"},
        {"TBoxLayout", "zvl_base"},
        {"TzvlScrollStyle", "zvl_base"},
        {"TImageLayout", "zvl_button"},
        {"TPanelStyle", "zvl_panel"},
        {"TPanelBorder", "zvl_panel"},
        {"TPanelShape", "zvl_panel"},
        {"TzvlColorPalette", "zvl_listbox"},
        {"TzvlComboOption", "zvl_combobox"},
        {"TzvlComboOptions", "zvl_combobox"},
        {"TzvlGridHeaderStyle", "zvl_basegrid"},
        {"TzvlGridOption", "zvl_basegrid"},
        {"TzvlGridOptions", "zvl_basegrid"},
        {"TzvlTabStyle", "zvl_tab"},
        {"TzvlTabPosition", "zvl_tab"},
        {"TzvlTabOption", "zvl_tab"},
        {"TzvlTabOptions", "zvl_tab"},
        {"TBorderStyle", "zvl_gauge"},
        {"TGaugeKind", "zvl_gauge"},
        {"TzvlMenuBarOption", "zvl_menu"},
        {"TzvlMenuBarOptions", "zvl_menu"},
        {"IzvlHexView", "zvl_hexview"},
    };
    // find is used because the map is constant and operator[] would have to insert a missing name.
    // No listed unit is empty, so an empty result can only mean that the name is unknown.
    auto It = Units.find(AType);
    return It == Units.end() ? std::string() : It->second;
}

// Returns null for a name that is not listed, so test the result before using it. TNotifyEvent is
// such a name: it is the target of the TPaintEvent alias but has no entry, and
// IsRuntimeLibraryType() is what recognises it. Check Params for a leading "=" before treating it
// as a parameter list. A list is stored without its parentheses, with semicolons between the
// groups.
const TEventType* FindEventType(const std::string& AType)
{
    static const std::vector<TEventType> Events = {
        {"TPaintEvent", "zvl_widget", "=TNotifyEvent"},
        {"TMouseButtonEvent", "zvl_widget",
         "Sender: TObject; AButton: TMouseButton; AShift: TShiftState; const AMousePos: TPoint"},
        {"TMouseMoveEvent", "zvl_widget", "Sender: TObject; AShift: TShiftState; const AMousePos: TPoint"},
        {"TMouseWheelEvent", "zvl_widget",
         "Sender: TObject; AShift: TShiftState; AWheelDelta: LongInt; const AMousePos: TPoint"},
        {"THintEvent", "zvl_widget", "Sender: TObject; var AHint: TzvlString"},
        {"TzvlKeyCharEvent", "zvl_widget", "Sender: TObject; AChar: TzvlChar; var Consumed: Boolean"},
        {"TKeyPressEvent", "zvl_main",
         "Sender: TObject; var KeyCode: TzvlKeyCode; var ShiftState: TShiftState; var Consumed: Boolean"},
        {"TFormCloseEvent", "zvl_form", "Sender: TObject; var CloseAction: TCloseAction"},
        {"TFormCloseQueryEvent", "zvl_form", "Sender: TObject; var CanClose: Boolean"},
        {"TzvlDragEnterEvent", "zvl_base",
         "Sender, Source: TObject; AMimeList: TStringList; var AMimeChoice: TzvlString; "
         "var ADropAction: TzvlDropAction; var Accept: Boolean"},
        {"TzvlDragDropEvent", "zvl_base", "Sender, Source: TObject; X, Y: LongInt; AData: Variant"},
        {"TTrackBarChange", "zvl_trackbar", "Sender: TObject; APosition: LongInt"},
        {"TFilenameSetEvent", "zvl_editbtn", "Sender: TObject; const AOldFileName, ANewFileName: TzvlString"},
        {"TzvlOnCheckboxChangedEvent", "zvl_popupcalendar", "Sender: TObject; AChecked: Boolean"},
        {"TzvlSnapEvent", "zvl_splitter", "Sender: TObject; AClosed: Boolean"},
        {"TzvlDrawCellEvent", "zvl_basegrid",
         "Sender: TObject; const ARow, ACol: LongInt; const ARect: TzvlRect; const AFlags: TzvlGridDrawState; "
         "var ADefaultDrawing: Boolean"},
        {"TzvlCanSelectCellEvent", "zvl_basegrid", "Sender: TObject; const ARow, ACol: LongInt; var ACanSelect: Boolean"},
        {"TzvlFocusChangeNotify", "zvl_basegrid", "Sender: TObject; ARow, ACol: LongInt"},
        {"TzvlRowChangeNotify", "zvl_basegrid", "Sender: TObject; ARow: LongInt"},
        {"TzvlHeaderClick", "zvl_basegrid", "Sender: TObject; ACol: LongInt"},
        {"TzvlLVItemActivateEvent", "zvl_listview", "ListView: TzvlListView; Item: TzvlLVItem"},
        {"TzvlLVPaintColumnEvent", "zvl_listview",
         "ListView: TzvlListView; Canvas: TzvlCanvas; Column: TzvlLVColumn; ColumnIndex: LongInt; "
         "Area: TzvlRect; var PaintPart: TzvlLVItemPaintPart"},
        {"TzvlLVPaintItemEvent", "zvl_listview",
         "ListView: TzvlListView; Canvas: TzvlCanvas; Item: TzvlLVItem; ItemIndex: LongInt; Area: TzvlRect; "
         "var PaintPart: TzvlLVItemPaintPart"},
        {"TzvlLVItemSelectEvent", "zvl_listview",
         "ListView: TzvlListView; Item: TzvlLVItem; ItemIndex: LongInt; Selected: Boolean"},
        {"TzvlLVColumnClickEvent", "zvl_listview", "ListView: TzvlListView; Column: TzvlLVColumn; Button: LongInt"},
        {"TzvlTreeExpandEvent", "zvl_tree", "Sender: TObject; ANode: TzvlTreeNode"},
        {"TzvlStateImageClickedEvent", "zvl_tree", "Sender: TObject; ANode: TzvlTreeNode"},
    };
    // The pointer leads into the static table, so the caller must not free it and may keep it.
    for (const TEventType& E : Events)
        if (E.Name == AType) return &E;
    return nullptr;
}

// Declaration is finished interface text with its own indentation: types and the routine end in
// one line break, classes in a blank line. Body is the matching implementation text and is empty
// where there is nothing to implement. A method added to a Declaration needs its implementation in
// Body too, or the Pascal unit will not compile.
const std::vector<TSupport>& SupportDeclarations()
{
    using K = TDeclKind;
    // Name need not cover everything an entry declares. "TzvlGridDrawStateItem" also declares the
    // set TzvlGridDrawState, and "TzvlLVItemPaintPartItem" the set TzvlLVItemPaintPart, so a
    // search by Name finds neither set. Each enumeration stands first in its text because the set
    // is built on it.
    static const std::vector<TSupport> Decls = {
        {"zvl_base", "TzvlColor", K::Type, "  TzvlColor = type LongWord;\n", ""},
        {"zvl_base", "TzvlString", K::Type, "  TzvlString = AnsiString;\n", ""},
        {"zvl_base", "TzvlChar", K::Type, "  TzvlChar = string[4];\n", ""},
        {"zvl_base", "TzvlKeyCode", K::Type, "  TzvlKeyCode = Word;\n", ""},
        {"zvl_base", "TzvlDropAction", K::Type, "  TzvlDropAction = (daIgnore, daCopy, daMove, daLink, daAsk);\n", ""},
        {"zvl_base", "TzvlRect", K::Type,
         "  TzvlRect = record\n    Top, Left, Width, Height: LongInt;\n  end;\n", ""},
        {"zvl_base", "TzvlComponent", K::Class, "  TzvlComponent = class(TComponent)\n  end;\n\n", ""},
        {"zvl_main", "TzvlCanvas", K::Class, "  TzvlCanvas = class(TObject)\n  end;\n\n", ""},
        {"zvl_main", "TzvlApplication", K::Class,
         "  TzvlApplication = class(TzvlComponent)\n  strict private\n    FMainForm: TComponent;\n  public\n"
         "    procedure Initialize;\n    procedure CreateForm(AFormClass: TComponentClass; out AForm);\n"
         "    procedure Run;\n    procedure Terminate;\n"
         "    property MainForm: TComponent read FMainForm write FMainForm;\n  end;\n\n",
         "procedure TzvlApplication.Initialize;\nbegin\nend;\n\n"
         "procedure TzvlApplication.CreateForm(AFormClass: TComponentClass; out AForm);\nbegin\n"
         "  TComponent(AForm) := AFormClass.Create(Self);\nend;\n\n"
         "procedure TzvlApplication.Run;\nbegin\nend;\n\n"
         "procedure TzvlApplication.Terminate;\nbegin\nend;\n\n"},
        {"zvl_main", "zvlApplication", K::Routine, "function zvlApplication: TzvlApplication;\n",
         "var\n  GApplication: TzvlApplication;\n\n"
         "function zvlApplication: TzvlApplication;\nbegin\n"
         "  if GApplication = nil then GApplication := TzvlApplication.Create(nil);\n  Result := GApplication;\nend;\n\n"},
        {"zvl_widget", "TMouseButton", K::Type, "  TMouseButton = (mbLeft, mbRight, mbMiddle);\n", ""},
        {"zvl_widget", "TzvlWidget", K::Class,
         "  TzvlWidget = class(TzvlComponent)\n  strict private\n"
         "    FAnchors: TAnchors;\n    FEnabled, FFocusable, FShowHint, FVisible: Boolean;\n    FHint: TzvlString;\n"
         "    FLeft, FTop, FWidth, FHeight: LongInt;\n    FParent: TzvlWidget;\n  public\n"
         "    procedure SetPosition(ALeft, ATop, AWidth, AHeight: LongInt); virtual;\n    procedure Focus;\n"
         "    property Anchors: TAnchors read FAnchors write FAnchors;\n"
         "    property Enabled: Boolean read FEnabled write FEnabled;\n"
         "    property Focusable: Boolean read FFocusable write FFocusable;\n"
         "    property Hint: TzvlString read FHint write FHint;\n"
         "    property ShowHint: Boolean read FShowHint write FShowHint;\n"
         "    property Visible: Boolean read FVisible write FVisible;\n"
         "    property Left: LongInt read FLeft write FLeft;\n    property Top: LongInt read FTop write FTop;\n"
         "    property Width: LongInt read FWidth write FWidth;\n"
         "    property Height: LongInt read FHeight write FHeight;\n"
         "    property Parent: TzvlWidget read FParent write FParent;\n  end;\n\n",
         "procedure TzvlWidget.SetPosition(ALeft, ATop, AWidth, AHeight: LongInt);\nbegin\nend;\n\n"
         "procedure TzvlWidget.Focus;\nbegin\nend;\n\n"},
        {"zvl_form", "TCloseAction", K::Type, "  TCloseAction = (caNone, caHide, caFree);\n", ""},
        {"zvl_scrollbar", "TzvlScrollBar", K::Class, "  TzvlScrollBar = class(TzvlWidget)\n  end;\n\n", ""},
        {"zvl_imagelist", "TzvlImageList", K::Class, "  TzvlImageList = class(TObject)\n  end;\n\n", ""},
        {"zvl_basegrid", "TzvlGridDrawStateItem", K::Type,
         "  TzvlGridDrawStateItem = (gdSelected, gdFocused, gdFixed);\n"
         "  TzvlGridDrawState = set of TzvlGridDrawStateItem;\n",
         ""},
        {"zvl_grid", "TzvlStringColumn", K::Class, "  TzvlStringColumn = class(TObject)\n  end;\n\n", ""},
        {"zvl_listview", "TzvlLVItemPaintPartItem", K::Type,
         "  TzvlLVItemPaintPartItem = (lvppBackground, lvppIcon, lvppText, lvppFocused);\n"
         "  TzvlLVItemPaintPart = set of TzvlLVItemPaintPartItem;\n",
         ""},
        {"zvl_listview", "TzvlLVItem", K::Class, "  TzvlLVItem = class(TObject)\n  end;\n\n", ""},
        {"zvl_listview", "TzvlLVItems", K::Class, "  TzvlLVItems = class(TObject)\n  end;\n\n", ""},
        {"zvl_listview", "TzvlLVColumn", K::Class, "  TzvlLVColumn = class(TComponent)\n  end;\n\n", ""},
        {"zvl_listview", "TzvlLVColumns", K::Class, "  TzvlLVColumns = class(TObject)\n  end;\n\n", ""},
        {"zvl_tree", "TzvlTreeNode", K::Class, "  TzvlTreeNode = class(TObject)\n  end;\n\n", ""},
    };
    return Decls;
}

// An entry gives no unit; that comes from the ClassPlaces() entry of the same class name, so Class
// must match a name there. The Declaration lines are indented to sit inside the class, and the
// Body qualifies each method with the class name.
const std::vector<TMember>& Members()
{
    // Functions need a result even in a stub, so ShowModal returns mrNone and AddColumn returns
    // nil. The default values of AddColumn stand in the declaration alone; the implementation
    // repeats the parameters without them, and the two lists must otherwise stay alike.
    static const std::vector<TMember> List = {
        {"TzvlForm",
         "    procedure AfterCreate; virtual;\n    procedure Show;\n    procedure Hide;\n    procedure Close;\n"
         "    function ShowModal: TzvlModalResult;\n",
         "procedure TzvlForm.AfterCreate;\nbegin\nend;\n\nprocedure TzvlForm.Show;\nbegin\nend;\n\n"
         "procedure TzvlForm.Hide;\nbegin\nend;\n\nprocedure TzvlForm.Close;\nbegin\nend;\n\n"
         "function TzvlForm.ShowModal: TzvlModalResult;\nbegin\n  Result := mrNone;\nend;\n\n"},
        // What the column kind writes; the colour $20000000 stands for the default.
        {"TzvlStringGrid",
         "    function AddColumn(const ATitle: TzvlString; AWidth: LongInt; AAlignment: TAlignment = taLeftJustify;\n"
         "      ABackgroundColor: TzvlColor = TzvlColor($20000000); ATextColor: TzvlColor = TzvlColor($20000000)): "
         "TzvlStringColumn;\n",
         "function TzvlStringGrid.AddColumn(const ATitle: TzvlString; AWidth: LongInt; AAlignment: TAlignment;\n"
         "  ABackgroundColor: TzvlColor; ATextColor: TzvlColor): TzvlStringColumn;\nbegin\n  Result := nil;\nend;\n\n"},
    };
    return List;
}

// Unlike the tables above, this list is built anew on each call and belongs to the caller, so keep
// the result rather than calling again in a loop.
std::vector<TColorConstant> ColorConstants()
{
    std::vector<TColorConstant> R;
    // The standard colours come first, then the system colours, each in the order its palette
    // gives. Nothing is filtered, so a name present in both palettes would appear twice.
    for (TzvlColorPalette P : {cpStandardColors, cpSystemColors})
        for (const zvl::TNamedColor& C : zvl::PaletteColors(P)) R.push_back({C.Name, C.Value});
    return R;
}

// Spelling and case must match the list: "TPoint" gives true, "tpoint" false. TObject is not here
// but in IsSystemType(); the two lists share no name, so at most one of the functions returns true
// for a given type.
bool IsRuntimeLibraryType(const std::string& AType)
{
    // Free Pascal's Classes declares these with the toolkit's names and values.
    static const std::set<std::string> Names = {"TComponent",  "TComponentName", "TComponentClass", "TStrings",
                                                "TStringList", "TList",          "TNotifyEvent",    "TPoint",
                                                "THelpContext", "THelpType",     "TAlignment",      "TShiftState",
                                                "TShiftStateEnum"};
    return Names.count(AType) > 0;
}

// "string" is listed in lower case, so "String" gives false. The toolkit's own aliases are not
// resolved either: TzvlString gives false although SupportDeclarations() declares it as
// AnsiString. False means no more than that the name is not in this list.
bool IsSystemType(const std::string& AType)
{
    static const std::set<std::string> Names = {"LongInt",  "Int64",    "Boolean",  "Word",       "Byte",
                                                "SmallInt", "Cardinal", "LongWord", "Integer",    "Extended",
                                                "Double",   "Single",   "Currency", "TDateTime",  "AnsiString",
                                                "string",   "TObject",  "Variant",  "ShortString"};
    return Names.count(AType) > 0;
}

} // namespace lmx::stubs
