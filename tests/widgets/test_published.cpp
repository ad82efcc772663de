// The published properties of the button, label, hyperlink, panel, bevel,
// group box, check box, toggle and radio button, compared one by one (name,
// type, default) with their lists, plus the stored rules and a write that
// goes through the real setter.
#include "../core/zvl_widgettest.h"
#include "zvl_button.h"
#include "zvl_grid.h"
#include "zvl_hint.h"
#include "zvl_hyperlink.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
#include "zvl_radiobutton.h"
#include "zvl_scrollbar.h"
#include "zvl_toggle.h"

#include <cstdio>
#include <string>
#include <vector>

// Turns each class's property table into text and compares it with a handwritten list, so a
// changed name, type, default or position shows up as a readable difference. The lists are
// namespace-level constants put together from shared pieces, and a piece has to be defined above
// the lists that use it. The remaining tests work on live objects: they check which properties
// count as stored, then write by name and look for the side effects that only a setter would
// produce. No test needs a display.
ZVL_NO_DISPLAY();

namespace {

using TList = std::vector<std::string>;

// "Name:Type" or "Name:Type=Default", defaults by their value names.
std::string Describe(const zvl::TPropInfo& P)
{
    std::string S = P.Name() + ":" + P.TypeName();
    // A property without a declared default ends here, so a list entry with no "=" also asserts
    // that none is declared.
    if (!P.HasDefault()) return S;
    const std::int32_t D = P.DefaultValue();
    if (P.Kind() == zvl::TPropKind::Enumeration) return S + "=" + zvl::GetEnumName(*P.EnumType(), D);
    if (P.Kind() == zvl::TPropKind::Boolean) return S + (D ? "=True" : "=False");
    // Colours have no kind of their own, so they are told apart by type name before the decimal
    // fallback. The cast prints the bit pattern: a default stored as a negative number comes out
    // as $80000003, for instance. The text takes ten characters and a terminator, which fits Buf.
    if (P.TypeName() == "TzvlColor") {
        char Buf[16];
        std::snprintf(Buf, sizeof Buf, "=$%08X", static_cast<unsigned>(D));
        return S + Buf;
    }
    // Other defaults are printed in decimal, sign included, as in "ImageSpacing:LongInt=-1".
    return S + "=" + std::to_string(D);
}

// Keeps the order of the table, which makes a plain vector comparison check the order as well as
// the content.
TList Describe(const zvl::TClassInfo& C)
{
    TList L;
    for (const zvl::TPropInfo* P : C.Properties()) L.push_back(Describe(*P));
    return L;
}

TList Concat(std::initializer_list<TList> Parts)
{
    TList L;
    for (const TList& P : Parts) L.insert(L.end(), P.begin(), P.end());
    return L;
}

// These five entries open the lists below and are also compared on their own in the last test.
// Concat copies them while the globals initialise, which happens from top to bottom within a file,
// so Head has to stay above its users.
const TList Head = {"Name:TComponentName", "Tag:Int64=0", "HelpContext:THelpContext=0", "HelpKeyword:TzvlString",
                    "HelpType:THelpType=htKeyword"};

// AllowDown, MinHeight and MinWidth carry no default here, while AllowUp's counterpart AllowAllUp,
// MaxHeight and MaxWidth do.
const TList ButtonList = Concat({Head,
    {"Align:TAlign=alNone", "AllowAllUp:Boolean=False", "AllowDown:Boolean", "AllowMultiLineText:Boolean=False",
     "BackgroundColor:TzvlColor=$80000003", "Default:Boolean=False", "Down:Boolean=False", "Embedded:Boolean=False",
     "Enabled:Boolean=True", "Flat:Boolean=False", "FontDesc:AnsiString", "GroupIndex:LongInt=0", "Height:LongInt",
     "Hint:TzvlString", "ImageLayout:TImageLayout=ilImageLeft", "ImageMargin:LongInt=3", "ImageName:AnsiString",
     "ImageSpacing:LongInt=-1", "Left:LongInt", "MaxHeight:LongInt=0", "MaxWidth:LongInt=0", "MinHeight:LongInt",
     "MinWidth:LongInt", "ModalResult:TzvlModalResult=mrNone", "ParentShowHint:Boolean=True", "ShowHint:Boolean",
     "ShowImage:Boolean=True", "TabOrder:LongInt", "Text:TzvlString", "TextColor:TzvlColor=$80000008", "Top:LongInt",
     "Width:LongInt", "OnClick:TNotifyEvent", "OnDragEnter:TzvlDragEnterEvent", "OnDragLeave:TNotifyEvent",
     "OnDragDrop:TzvlDragDropEvent", "OnDragStartDetected:TNotifyEvent", "OnEnter:TNotifyEvent", "OnExit:TNotifyEvent",
     "OnKeyPress:TKeyPressEvent", "OnMouseDown:TMouseButtonEvent", "OnMouseExit:TNotifyEvent",
     "OnMouseEnter:TNotifyEvent", "OnMouseMove:TMouseMoveEvent", "OnMouseUp:TMouseButtonEvent",
     "OnShowHint:THintEvent"}});

const TList LabelList = Concat({Head,
    {"AcceptDrops:Boolean=False", "Align:TAlign=alNone", "Alignment:TAlignment=taLeftJustify", "AutoSize:Boolean=False",
     "BackgroundColor:TzvlColor=$80000001", "Enabled:Boolean=True", "FontDesc:AnsiString", "Height:LongInt",
     "Hint:TzvlString", "Layout:TLayout=tlTop", "Left:LongInt", "LineSpace:LongInt=2", "MaxHeight:LongInt=0",
     "MaxWidth:LongInt=0", "MinHeight:LongInt", "MinWidth:LongInt", "Parent:TzvlWidget", "ParentShowHint:Boolean=True",
     "ShowHint:Boolean", "Text:TzvlString", "TextColor:TzvlColor=$80000008", "Top:LongInt", "Width:LongInt",
     "WrapText:Boolean=False", "OnClick:TNotifyEvent", "OnDragEnter:TzvlDragEnterEvent", "OnDragLeave:TNotifyEvent",
     "OnDragDrop:TzvlDragDropEvent", "OnDragStartDetected:TNotifyEvent", "OnDoubleClick:TMouseButtonEvent",
     "OnMouseDown:TMouseButtonEvent", "OnMouseEnter:TNotifyEvent", "OnMouseExit:TNotifyEvent",
     "OnMouseMove:TMouseMoveEvent", "OnMouseUp:TMouseButtonEvent", "OnShowHint:THintEvent"}});

// Names are compared exactly, so "Autosize" here must keep its lower-case s although the label
// publishes "AutoSize". The order is not alphabetical either: URL stands between TextColor and
// Top.
const TList HyperlinkList = Concat({Head,
    {"Align:TAlign=alNone", "Alignment:TAlignment=taLeftJustify", "Autosize:Boolean=False",
     "BackgroundColor:TzvlColor=$80000001", "Enabled:Boolean=True", "FontDesc:AnsiString", "Height:LongInt",
     "Hint:TzvlString", "HotTrackColor:TzvlColor=$80000021", "HotTrackFont:AnsiString", "Layout:TLayout=tlTop",
     "Left:LongInt", "Parent:TzvlWidget", "ParentShowHint:Boolean=True", "ShowHint:Boolean", "Text:TzvlString",
     "TextColor:TzvlColor=$80000021", "URL:AnsiString", "Top:LongInt", "Width:LongInt", "WrapText:Boolean=False",
     "OnClick:TNotifyEvent", "OnShowHint:THintEvent"}});

// Shared by the bevel, panel and group box lists. OnShowHint is left out because the panel has
// OnResize between OnPaint and OnShowHint, so each list adds its own ending.
const TList BevelEvents = {"OnClick:TNotifyEvent", "OnDoubleClick:TMouseButtonEvent", "OnDragDrop:TzvlDragDropEvent",
                           "OnDragEnter:TzvlDragEnterEvent", "OnDragLeave:TNotifyEvent",
                           "OnDragStartDetected:TNotifyEvent", "OnMouseDown:TMouseButtonEvent",
                           "OnMouseMove:TMouseMoveEvent", "OnMouseScroll:TMouseWheelEvent",
                           "OnMouseUp:TMouseButtonEvent", "OnPaint:TPaintEvent"};

const TList BevelList = Concat({Head,
    {"AcceptDrops:Boolean=False", "Align:TAlign=alNone", "BackgroundColor:TzvlColor=$80000001",
     "BorderStyle:TPanelBorder=bsSingle", "Enabled:Boolean=True", "Height:LongInt", "Hint:TzvlString", "Left:LongInt",
     "MaxHeight:LongInt=0", "MaxWidth:LongInt=0", "MinHeight:LongInt", "MinWidth:LongInt",
     "ParentBackgroundColor:Boolean=False", "ParentShowHint:Boolean=True", "Shape:TPanelShape=bsBox",
     "ShowHint:Boolean", "Style:TPanelStyle=bsRaised", "Top:LongInt", "Width:LongInt"},
    BevelEvents, {"OnShowHint:THintEvent"}});

const TList PanelList = Concat({Head,
    {"AcceptDrops:Boolean=False", "Align:TAlign=alNone", "Alignment:TAlignment=taCenter",
     "BackgroundColor:TzvlColor=$80000001", "BorderStyle:TPanelBorder=bsSingle", "Enabled:Boolean=True",
     "FontDesc:AnsiString", "Height:LongInt", "Hint:TzvlString", "Layout:TLayout=tlCenter", "Left:LongInt",
     "LineSpace:LongInt=2", "Margin:LongInt=2", "MaxHeight:LongInt=0", "MaxWidth:LongInt=0", "MinHeight:LongInt",
     "MinWidth:LongInt", "ParentBackgroundColor:Boolean=False", "ParentShowHint:Boolean=True", "ShowHint:Boolean",
     "Style:TPanelStyle=bsRaised", "Text:TzvlString", "TextColor:TzvlColor=$80000008", "Top:LongInt", "Width:LongInt",
     "WrapText:Boolean=False"},
    BevelEvents, {"OnResize:TNotifyEvent", "OnShowHint:THintEvent"}});

// Unlike the panel, the group box publishes no Layout, LineSpace, WrapText or
// ParentBackgroundColor, and its Alignment defaults to taLeftJustify instead of taCenter.
const TList GroupBoxList = Concat({Head,
    {"AcceptDrops:Boolean=False", "Align:TAlign=alNone", "Alignment:TAlignment=taLeftJustify",
     "BackgroundColor:TzvlColor=$80000001", "BorderStyle:TPanelBorder=bsSingle", "Enabled:Boolean=True",
     "FontDesc:AnsiString", "Height:LongInt", "Hint:TzvlString", "Left:LongInt", "Margin:LongInt=2",
     "MaxHeight:LongInt=0", "MaxWidth:LongInt=0", "MinHeight:LongInt", "MinWidth:LongInt",
     "ParentShowHint:Boolean=True", "ShowHint:Boolean", "Style:TPanelStyle=bsRaised", "Text:TzvlString",
     "TextColor:TzvlColor=$80000008", "Top:LongInt", "Width:LongInt"},
    BevelEvents, {"OnShowHint:THintEvent"}});

const TList CheckBoxList = Concat({Head,
    {"Align:TAlign=alNone", "BackgroundColor:TzvlColor=$80000001", "BoxLayout:TBoxLayout=tbLeftBox",
     "Checked:Boolean=False", "Enabled:Boolean=True", "FontDesc:AnsiString", "Height:LongInt", "Hint:TzvlString",
     "Left:LongInt", "MaxHeight:LongInt=0", "MaxWidth:LongInt=0", "MinHeight:LongInt", "MinWidth:LongInt",
     "ParentShowHint:Boolean=True", "ReadOnly:Boolean=False", "ShowHint:Boolean", "TabOrder:LongInt",
     "Text:TzvlString", "TextColor:TzvlColor=$80000008", "Top:LongInt", "Width:LongInt", "OnChange:TNotifyEvent",
     "OnEnter:TNotifyEvent", "OnExit:TNotifyEvent", "OnMouseDown:TMouseButtonEvent", "OnMouseExit:TNotifyEvent",
     "OnMouseEnter:TNotifyEvent", "OnMouseMove:TMouseMoveEvent", "OnMouseUp:TMouseButtonEvent",
     "OnShowHint:THintEvent"}});

// The toggle repeats the whole check box list and adds its own properties after it, so they come
// after OnShowHint. A property added to CheckBoxList is therefore expected of the toggle too.
const TList ToggleList = Concat({CheckBoxList,
    {"UseAnimation:Boolean", "ToggleWidth:LongInt=45", "CheckedCaption:AnsiString", "CheckedColor:TzvlColor=$FF00FF00",
     "CheckedTextColor:TzvlColor=$80000007", "UnCheckedCaption:AnsiString", "UnCheckedColor:TzvlColor=$80000001",
     "UnCheckedTextColor:TzvlColor=$80000008"}});

// The radio button publishes none of Left, Top, Width and Height, and its GroupIndex has no
// declared default, whereas the button's is 0.
const TList RadioList = Concat({Head,
    {"Align:TAlign=alNone", "AutoSize:Boolean=False", "BackgroundColor:TzvlColor=$80000001", "Checked:Boolean=False",
     "Enabled:Boolean=True", "FontDesc:AnsiString", "Hint:TzvlString", "BoxLayout:TBoxLayout=tbLeftBox",
     "GroupIndex:LongInt", "ParentShowHint:Boolean=True", "ShowHint:Boolean", "TabOrder:LongInt", "Text:TzvlString",
     "TextColor:TzvlColor=$80000008", "OnChange:TNotifyEvent", "OnDragEnter:TzvlDragEnterEvent",
     "OnDragLeave:TNotifyEvent", "OnDragDrop:TzvlDragDropEvent", "OnDragStartDetected:TNotifyEvent",
     "OnEnter:TNotifyEvent", "OnExit:TNotifyEvent", "OnMouseDown:TMouseButtonEvent", "OnMouseExit:TNotifyEvent",
     "OnMouseEnter:TNotifyEvent", "OnMouseMove:TMouseMoveEvent", "OnMouseUp:TMouseButtonEvent",
     "OnShowHint:THintEvent"}});

// Holds references only. Both sides have static lifetime, the class tables and the lists above, so
// a TFamily copied into a vector stays valid.
struct TFamily {
    const zvl::TClassInfo& Info;
    const TList& Expected;
};

TEST(Published, EveryFamilyPublishesItsListInOrder)
{
    const std::vector<TFamily> Families = {
        {TzvlButton::StaticClassInfo(), ButtonList},       {TzvlLabel::StaticClassInfo(), LabelList},
        {TzvlHyperlink::StaticClassInfo(), HyperlinkList}, {TzvlBevel::StaticClassInfo(), BevelList},
        {TzvlPanel::StaticClassInfo(), PanelList},         {TzvlGroupBox::StaticClassInfo(), GroupBoxList},
        {TzvlCheckBox::StaticClassInfo(), CheckBoxList},   {TzvlToggle::StaticClassInfo(), ToggleList},
        {TzvlRadioButton::StaticClassInfo(), RadioList},
    };
    for (const TFamily& F : Families) {
        // Names the class in a failure message, since the loop compares all nine families on the
        // same line.
        SCOPED_TRACE(F.Info.ClassName());
        EXPECT_EQ(Describe(F.Info), F.Expected);
    }
}

TEST(Published, StoredRulesAndDefaultsOfFreshInstances)
{
    auto* Form = New<TzvlForm>(nullptr);
    // The form owns all nine widgets, so the single Free at the end releases them.
    std::vector<TComponent*> All = {New<TzvlButton>(Form), New<TzvlLabel>(Form),    New<TzvlHyperlink>(Form),
                                    New<TzvlBevel>(Form),  New<TzvlPanel>(Form),    New<TzvlGroupBox>(Form),
                                    New<TzvlCheckBox>(Form), New<TzvlToggle>(Form), New<TzvlRadioButton>(Form)};
    for (TComponent* C : All) {
        const zvl::TClassInfo* Info = zvl::ClassInfoOf(C);
        // Stops the test before Info is dereferenced in the next statements.
        ASSERT_NE(Info, nullptr);
        SCOPED_TRACE(Info->ClassName());
        EXPECT_EQ(zvl::ClassInfoOf(C)->ClassName(), C->ClassName());
        for (const zvl::TPropInfo* P : Info->Properties()) {
            SCOPED_TRACE(P->Name());
            // On a fresh widget only Name and ShowHint are not stored. This has to be checked
            // before the ShowHint write further down, which changes the answer for that property.
            const bool Expected = P->Name() != "Name" && P->Name() != "ShowHint";
            EXPECT_EQ(P->IsStored(C), Expected);
        }
        // Writing ShowHint takes the widget off its parent's choice, so it is kept.
        zvl::SetOrdProp(C, "ShowHint", 1);
        EXPECT_TRUE(zvl::IsStoredProp(C, "ShowHint"));
        // Writing ShowHint also cleared ParentShowHint, whose declared default is True; this is
        // the side effect that makes ShowHint stored.
        EXPECT_EQ(zvl::GetOrdProp(C, "ParentShowHint"), 0);
        // A fresh widget holds the defaults its list declares, where it has no
        // reason to differ (TabOrder, inherited colours).
        for (const char* Name : {"Enabled", "Align"})
            EXPECT_TRUE(zvl::GetPropInfo(C, Name)->IsDefaultValue(C)) << Name;
    }
    Free(Form);
}

TEST(Published, WritesGoThroughTheSetters)
{
    auto* Form = New<TzvlForm>(nullptr);
    auto* B = New<TzvlButton>(Form);
    zvl::SetOrdProp(B, "GroupIndex", 4);
    // Turning AllowDown off resets the group, so the 4 written just before reads back as 0. A
    // write that bypassed the setter would leave it at 4.
    zvl::SetOrdProp(B, "AllowDown", 0);
    EXPECT_EQ(B->GroupIndex(), 0);
    auto* Other = New<TzvlButton>(Form);
    zvl::SetOrdProp(B, "Default", 1);
    // Both buttons sit on the same form, and making the second one the default takes the role away
    // from the first.
    zvl::SetOrdProp(Other, "Default", 1);
    EXPECT_FALSE(B->Default());
    // Enumeration values are found by name regardless of case: "ilimagebottom" selects
    // ilImageBottom.
    zvl::SetEnumProp(B, "ImageLayout", "ilimagebottom");
    EXPECT_EQ(B->ImageLayout(), ilImageBottom);

    auto* L = New<TzvlHyperlink>(Form);
    // Property names ignore case as well: "autosize" reaches the property published as "Autosize".
    zvl::SetOrdProp(L, "autosize", 1);
    EXPECT_TRUE(L->AutoSize());
    auto* T = New<TzvlToggle>(Form);
    // The value read back is KnobWidth, not ToggleWidth, and the two differ: 60 written gives 50.
    zvl::SetOrdProp(T, "ToggleWidth", 60);
    EXPECT_EQ(T->KnobWidth(), 50);
    Free(Form);
}

// Forms, the hint window and the other classes that publish straight from
// the component level open their lists with the help properties too, and
// writing them goes through the setters.
TEST(Published, ComponentLevelClassesPublishTheHelpProperties)
{
    for (const zvl::TClassInfo* C :
         {&TzvlForm::StaticClassInfo(), &TzvlHintWindow::StaticClassInfo(), &TzvlStringGrid::StaticClassInfo(),
          &TzvlFileGrid::StaticClassInfo(), &TzvlScrollBar::StaticClassInfo(), &TzvlMenuItem::StaticClassInfo(),
          &TzvlMenuBar::StaticClassInfo(), &TzvlPopupMenu::StaticClassInfo()}) {
        SCOPED_TRACE(C->ClassName());
        const TList L = Describe(*C);
        // Guards the next line, where an iterator moved Head.size() places would run past the end
        // of a shorter list.
        ASSERT_GE(L.size(), Head.size());
        EXPECT_EQ(TList(L.begin(), L.begin() + static_cast<std::ptrdiff_t>(Head.size())), Head);
        // Created through the class table and without an owner, so each object has to be freed at
        // the end of its round.
        TComponent* Made = C->Create(nullptr);
        // Each help write switches HelpType to match. The context goes first because htKeyword is
        // the declared default: starting with the keyword would leave nothing to see. The final
        // check shows that the keyword write changed the type but kept the context at 12.
        zvl::SetOrdProp(Made, "HelpContext", 12);
        EXPECT_EQ(zvl::GetEnumProp(Made, "HelpType"), "htContext");
        zvl::SetStrProp(Made, "HelpKeyword", "topic");
        EXPECT_EQ(zvl::GetEnumProp(Made, "HelpType"), "htKeyword");
        EXPECT_EQ(dynamic_cast<TzvlComponent*>(Made)->HelpContext(), 12);
        Free(Made);
    }
}

} // namespace
