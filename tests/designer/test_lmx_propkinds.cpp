// The property kinds on real widgets: each line a kind takes is written back
// exactly as read; each line it does not take leaves the widget untouched.
#include "../core/zvl_nullcanvas.h"
#include "../core/zvl_widgettest.h"
#include "lmx_propkinds.h"
#include "lmx_registry_util.h"
#include "zvl_ColorWheel.h"
#include "zvl_button.h"
#include "zvl_edit.h"
#include "zvl_edit_numeric.h"
#include "zvl_grid.h"
#include "zvl_hexview.h"
#include "zvl_label.h"
#include "zvl_memo.h"
#include "zvl_panel.h"
#include "zvl_popupcalendar.h"
#include "zvl_tree.h"

#include <algorithm>
#include <memory>

// Checks the property kinds as translators between a widget's property and a line of Pascal form
// source, in both directions. A kind is made from a property name; ApplySourceLine reads a line
// into the widget it is given, and SourceText writes the current value back as source. The tests
// compare these with values read straight from the widget's published properties. Later tests
// cover captions, references resolved by widget name, painting into a canvas that logs its calls,
// and dialogs replaced by canned answers. The widget lookup and the dialog procedures are global,
// so the tests that install them set them back to null.
ZVL_NO_DISPLAY();

namespace {

using lmxtest::PublishedValues;

using TClassGetter = const zvl::TClassInfo& (*)();

// A widget of the class, freed with the test.
struct TOwned {
    // Created without an owner, so the destructor is what frees it. The cast gives null for a
    // class that is not a widget.
    explicit TOwned(TClassGetter C) : W(dynamic_cast<TzvlWidget*>(C().Create(nullptr))) {}
    ~TOwned() { Free(W); }
    TzvlWidget* W;
};

// One line of source with the widget class and property kind that should read it. Kind is a
// factory: called with Name, it returns the property object. The same struct serves the taken and
// the refused lines.
struct TLineCase {
    TClassGetter Class;
    TLMXPropertyClass Kind;
    const char* Name;
    const char* Line; // as the writer writes it, without indent and line feed
};

// Each line read into a fresh widget and written back is the same line.
TEST(PropertyKinds, TakenLinesAreWrittenBackAsRead)
{
    // The lines must be in the writer's exact form, as they are compared character by character. A
    // value equal to a declared default would not do, since it is written as nothing: ImageMargin
    // at 3 would give an empty text. RowSelect has no declared default, so both of its values
    // appear. Control characters stand outside the quotes as #10 and #9, and a quote inside a
    // string is doubled.
    const TLineCase Cases[] = {
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text := 'It''s';"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text := '';"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text := 'a'#10'b'#9;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text := 'caf\xc3\xa9';"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyFontDesc>(), "FontDesc", "FontDesc := 'Liberation Sans-12';"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := 0;"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := -2147483648;"},
        {&TzvlButton::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "ImageMargin", "ImageMargin := -1;"},
        {&TzvlTreeView::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "DefaultColumnWidth",
         "DefaultColumnWidth := 65535;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MaxValue", "MaxValue := 12.5;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MaxValue", "MaxValue := 1E20;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MinValue", "MinValue := -1.5E-7;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MaxValue", "MaxValue := 0;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyEnum>(), "Align", "Align := alClient;"},
        {&TzvlButton::StaticClassInfo, PropertyClassOf<TPropertyEnum>(), "ModalResult", "ModalResult := mrCancel;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyBoolean>(), "Enabled", "Enabled := False;"},
        {&TzvlStringGrid::StaticClassInfo, PropertyClassOf<TPropertyBoolean>(), "RowSelect", "RowSelect := False;"},
        {&TzvlStringGrid::StaticClassInfo, PropertyClassOf<TPropertyBoolean>(), "RowSelect", "RowSelect := True;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "TextColor", "TextColor := TzvlColor($80000002);"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "TextColor", "TextColor := TzvlColor($123456);"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "TextColor", "TextColor := TzvlColor($FF123456);"},
        {&TzvlCalendarCombo::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "DayColor", "DayColor := TzvlColor($80000000);"},
        {&TzvlMemo::StaticClassInfo, PropertyClassOf<TPropertyStringList>(), "Lines", "Lines.Add('It''s');"},
    };
    for (const TLineCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        // A new widget for each case, because string list lines append: entries left from an
        // earlier case would be written back too.
        TOwned O(C.Class);
        std::unique_ptr<TLMXWidgetProperty> P = C.Kind(C.Name);
        // ASSERT leaves the whole test, so the cases after a refused line do not run.
        ASSERT_TRUE(P->ApplySourceLine(O.W, C.Line));
        EXPECT_EQ(P->SourceText(O.W, "    "), std::string("    ") + C.Line + "\n");
    }
}

// A line of another property, or one the kind cannot fully read, is not
// taken and changes nothing in the widget.
TEST(PropertyKinds, LinesNotTakenLeaveTheWidgetAlone)
{
    // Several lines begin like a valid one, so a reader that stops early would take them: Texts
    // starts with Text, 10-2 with a number, Falsehood with False. Others are well formed but out
    // of range: 99999999999 does not fit 32 bits, 1E5000 exceeds even an extended float, and 70000
    // and -1 lie outside what DefaultColumnWidth takes, while 65535 is taken above. Names and
    // expressions in place of literals are refused, as is a line without its semicolon.
    const TLineCase Cases[] = {
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Texts := 'x';"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text := SomeConstant;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text := ;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text := 'x'"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyString>(), "Text", "Text = 'x';"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := 10-2;"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := 1+2;"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := Width + 4;"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := 99999999999;"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := ;"},
        {&TzvlEdit::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "TabOrder", "TabOrder := $10;"},
        {&TzvlTreeView::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "DefaultColumnWidth",
         "DefaultColumnWidth := 70000;"},
        {&TzvlTreeView::StaticClassInfo, PropertyClassOf<TPropertyInteger>(), "DefaultColumnWidth",
         "DefaultColumnWidth := -1;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MaxValue", "MaxValue := 1.2.3;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MaxValue", "MaxValue := 1E5000;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MaxValue", "MaxValue := Pi;"},
        {&TzvlEditFloat::StaticClassInfo, PropertyClassOf<TPropertyFloat>(), "MaxValue", "MaxValue := 1E;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyEnum>(), "Align", "Align := alBogus;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyEnum>(), "Align", "Align := alClient"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyBoolean>(), "Enabled", "Enabled := yes;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyBoolean>(), "Enabled", "Enabled := FCanEdit;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyBoolean>(), "Enabled", "Enabled := Falsehood;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyBoolean>(), "Enabled", "Enabled := not True;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "TextColor", "TextColor := clRed;"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "TextColor", "TextColor := TzvlColor(clRed);"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "TextColor", "TextColor := TzvlColor($);"},
        {&TzvlLabel::StaticClassInfo, PropertyClassOf<TPropertyColor>(), "TextColor", "TextColor := TzvlColor($FF)"},
        {&TzvlMemo::StaticClassInfo, PropertyClassOf<TPropertyStringList>(), "Lines", "Lines.Add(Name);"},
        {&TzvlMemo::StaticClassInfo, PropertyClassOf<TPropertyStringList>(), "Lines", "Lines.Add();"},
        {&TzvlMemo::StaticClassInfo, PropertyClassOf<TPropertyStringList>(), "Lines", "Lines.Clear;"},
        {&TzvlMemo::StaticClassInfo, PropertyClassOf<TPropertyStringList>(), "Lines", "Lines.Add('a')"},
        {&TzvlMemo::StaticClassInfo, PropertyClassOf<TPropertyStringList>(), "Lines", "Lines := 'a';"},
    };
    for (const TLineCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        TOwned O(C.Class);
        // The snapshot is taken from the widget and not from the one property, so a refused line
        // that changed another listed value would be noticed too.
        const std::vector<std::string> Before = PublishedValues(O.W);
        std::unique_ptr<TLMXWidgetProperty> P = C.Kind(C.Name);
        EXPECT_FALSE(P->ApplySourceLine(O.W, C.Line));
        EXPECT_EQ(PublishedValues(O.W), Before);
    }
}

TEST(PropertyKinds, ReadingIgnoresCaseBlanksAndWhatFollowsTheSemicolon)
{
    TOwned O(&TzvlLabel::StaticClassInfo);
    TPropertyString Text("Text");
    // The joined literals give ab, and #33 is the character code of the exclamation mark. What
    // follows the semicolon is dropped.
    EXPECT_TRUE(Text.ApplySourceLine(O.W, "  tExT:='a' + 'b'#33 ;  // note"));
    EXPECT_EQ(zvl::GetStrProp(O.W, "Text"), "ab!");
    TPropertyEnum Align("Align");
    EXPECT_TRUE(Align.ApplySourceLine(O.W, "Align := ALCLIENT;"));
    // Written in the spelling of the enum's declaration, not as it was read.
    EXPECT_EQ(Align.SourceText(O.W, ""), "Align := alClient;\n");
}

// The panel's border style and the gauge's both name bsSingle and bsDouble;
// a unit sees the values of the unit it lists last, so a shared name is
// written with its type, read with or without it, and only for its own type.
using SharedValueNames = lmxtest::RegistryTest;

TEST_F(SharedValueNames, AreWrittenWithTheirTypeAndReadEitherWay)
{
    TOwned Panel(&TzvlPanel::StaticClassInfo);
    TPropertyEnum Border("BorderStyle"), Style("Style");
    // bsDouble is shared with the gauge's type and so gets its type in front; bsLowered, set next,
    // is not shared and is written bare.
    zvl::SetEnumProp(Panel.W, "BorderStyle", "bsDouble");
    zvl::SetEnumProp(Panel.W, "Style", "bsLowered");
    EXPECT_EQ(Border.SourceText(Panel.W, "  "), "  BorderStyle := TPanelBorder.bsDouble;\n");
    EXPECT_EQ(Style.SourceText(Panel.W, "  "), "  Style := bsLowered;\n");

    TOwned Fresh(&TzvlPanel::StaticClassInfo);
    // TPanelBorder has a bsDouble too, but the type in front is another one, so the line is
    // refused and the border keeps the bsSingle it started with.
    EXPECT_FALSE(Border.ApplySourceLine(Fresh.W, "BorderStyle := TBorderStyle.bsDouble;"));
    EXPECT_EQ(zvl::GetEnumProp(Fresh.W, "BorderStyle"), "bsSingle");
    // The type name is matched without regard to case, and blanks around the dot are allowed.
    EXPECT_TRUE(Border.ApplySourceLine(Fresh.W, "BorderStyle := tpanelborder . bsDouble ;"));
    EXPECT_EQ(zvl::GetEnumProp(Fresh.W, "BorderStyle"), "bsDouble");
    // A bare shared name is looked up in the property's own type.
    EXPECT_TRUE(Border.ApplySourceLine(Fresh.W, "BorderStyle := bsSingle;"));
    EXPECT_EQ(zvl::GetEnumProp(Fresh.W, "BorderStyle"), "bsSingle");
}

TEST(PropertyKinds, DefaultsDecideWhatIsWritten)
{
    TOwned Button(&TzvlButton::StaticClassInfo);
    TPropertyInteger Margin("ImageMargin");
    // Nothing is set on the button before these checks, so the values are those it was created
    // with; each equals its declared default and gives no source text.
    EXPECT_EQ(Margin.SourceText(Button.W, ""), ""); // the declared default 3
    TPropertyEnum Modal("ModalResult");
    EXPECT_EQ(Modal.SourceText(Button.W, ""), "");
    TPropertyBoolean Enabled("Enabled");
    EXPECT_EQ(Enabled.SourceText(Button.W, ""), "");
    TPropertyColor Background("BackgroundColor");
    EXPECT_EQ(Background.SourceText(Button.W, ""), "");
    // Strings and floats are always written, and a property without a
    // declared default is written whatever its value.
    TPropertyString Text("Text");
    zvl::SetStrProp(Button.W, "Text", "");
    EXPECT_EQ(Text.SourceText(Button.W, "  "), "  Text := '';\n");
    TOwned Edit(&TzvlEdit::StaticClassInfo);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied to it only afterwards.
    zvl::SetOrdProp(Edit.W, "TabOrder", -2147483647 - 1);
    EXPECT_EQ(TPropertyInteger("TabOrder").SourceText(Edit.W, ""), "TabOrder := -2147483648;\n");
    TOwned Grid(&TzvlStringGrid::StaticClassInfo);
    // Nothing was set on the grid either, yet the line appears, since RowSelect declares no
    // default to compare with.
    EXPECT_NE(TPropertyBoolean("RowSelect").SourceText(Grid.W, ""), "");
    TOwned Float(&TzvlEditFloat::StaticClassInfo);
    EXPECT_NE(TPropertyFloat("Value").SourceText(Float.W, ""), "");
}

TEST(PropertyKinds, StringListLinesAppendInOrder)
{
    TOwned O(&TzvlMemo::StaticClassInfo);
    TPropertyStringList Lines("Lines");
    EXPECT_EQ(Lines.SourceText(O.W, "  "), "");
    EXPECT_EQ(Lines.ValueCaption(O.W), "[0 lines]");
    // Each line adds one entry at the end, so the order of the source lines is the order of the
    // list. The middle line shows that case is ignored in Lines.Add.
    for (const char* L : {"Lines.Add('one');", "lines.add('tw''o');", "Lines.Add('three'#10);"})
        EXPECT_TRUE(Lines.ApplySourceLine(O.W, L)) << L;
    // The line feed in the third entry stays inside it and is written as #10; it does not split
    // the entry, so the caption counts three lines.
    EXPECT_EQ(Lines.SourceText(O.W, "  "), "  Lines.Add('one');\n  Lines.Add('tw''o');\n  Lines.Add('three'#10);\n");
    EXPECT_EQ(Lines.ValueCaption(O.W), "[3 lines]");

    // Text is a plain string property, so this kind does not fit it. That raises an exception,
    // unlike a line that merely cannot be read, which returns false.
    TPropertyStringList NotAList("Text");
    EXPECT_THROW(
        {
            try {
                NotAList.SourceText(O.W, "");
            } catch (const EZorvelException& E) {
                // EXPECT_THROW checks the type alone, so the text is compared here and the
                // exception is thrown on for the outer check.
                EXPECT_STREQ(E.what(), "Failed to find TStrings type property.");
                throw;
            }
        },
        EZorvelException);
    EXPECT_THROW(NotAList.ApplySourceLine(O.W, "Text.Add('x');"), EZorvelException);
}

TEST(PropertyKinds, ValueCaptions)
{
    TOwned Button(&TzvlButton::StaticClassInfo);
    zvl::SetStrProp(Button.W, "Text", "It's");
    EXPECT_EQ(TPropertyString("Text").ValueCaption(Button.W), "It's");
    // 3 is the declared default: the source leaves it out, but the caption still shows it.
    EXPECT_EQ(TPropertyInteger("ImageMargin").ValueCaption(Button.W), "3");
    EXPECT_EQ(TPropertyEnum("ImageLayout").ValueCaption(Button.W), "ilImageLeft");
    EXPECT_EQ(TPropertyBoolean("ShowImage").ValueCaption(Button.W), "True");
    // The base kind has no value to show and gives the property's name in brackets.
    EXPECT_EQ(TLMXWidgetProperty("Text").ValueCaption(Button.W), "[Text]");
    zvl::SetOrdProp(Button.W, "TextColor", 0x00123456);
    EXPECT_EQ(TPropertyColor("TextColor").ValueCaption(Button.W), "$123456");
    zvl::SetOrdProp(Button.W, "TextColor", clWindowBackground);
    // A palette colour is shown as the colour it resolves to, while the source line keeps the
    // palette value, as in TzvlColor($80000002).
    EXPECT_EQ(TPropertyColor("TextColor").ValueCaption(Button.W), "$" + IntToHex(ResolveColor(clWindowBackground), 6));
    TOwned Float(&TzvlEditFloat::StaticClassInfo);
    // The caption has a capital E and no plus sign: 2.5E21.
    zvl::SetFloatProp(Float.W, "MaxValue", 2.5e21L);
    EXPECT_EQ(TPropertyFloat("MaxValue").ValueCaption(Float.W), "2.5E21");
}

// The hex panel's view, found by name among the owner's widgets.
TzvlWidget* FindSibling(TzvlWidget* wg, const std::string& AName)
{
    // wg must have an owner. The result is null when no component has the name or when the one
    // found is not a widget.
    return dynamic_cast<TzvlWidget*>(wg->Owner()->FindComponent(AName));
}

TEST(PropertyKinds, InterfaceReferencesByName)
{
    // The kind finds widgets through this installed function and not by itself. It is global and
    // is removed near the end of the test.
    lmx::SetWidgetLookup(&FindSibling);
    TzvlForm* F = New<TzvlForm>(nullptr);
    auto* Panel = New<TzvlHexPanel>(F);
    auto* View = New<TzvlHexView>(F);
    TPropertyInterface P("HexView");
    // Starts as a non-null pointer so that the check below proves the call sets it to null.
    TComponent* Ref = F;
    EXPECT_EQ(P.SourceTextAndReference(Panel, "  ", Ref), "");
    EXPECT_EQ(Ref, nullptr);
    // With no reference set, the caption names the interface in brackets.
    EXPECT_EQ(P.ValueCaption(Panel), "[IzvlHexView]");

    struct Case {
        const char* ViewName;
        const char* Line;
    };
    // A view named exactly like the property is written with Self. in front; hexview, which
    // differs just in case, is written without it.
    for (const Case& C : {Case{"HexView", "HexView := Self.HexView;"}, Case{"hexview", "HexView := hexview;"}}) {
        SCOPED_TRACE(C.ViewName);
        View->SetName(C.ViewName);
        // Clears what the previous round stored, so the check below can pass only if this line was
        // read.
        zvl::SetObjectProp(Panel, "HexView", nullptr);
        ASSERT_TRUE(P.ApplySourceLine(Panel, C.Line));
        EXPECT_EQ(zvl::GetObjectProp(Panel, "HexView"), View);
        EXPECT_EQ(P.SourceTextAndReference(Panel, "  ", Ref), std::string("  ") + C.Line + "\n");
        EXPECT_EQ(Ref, View);
        EXPECT_EQ(P.ValueCaption(Panel), C.ViewName);
        EXPECT_EQ(P.SourceText(Panel, "  "), ""); // only the writer's call gives reference lines
    }
    // A name no widget has is taken and clears the reference.
    EXPECT_TRUE(P.ApplySourceLine(Panel, "HexView := Nobody;"));
    EXPECT_EQ(zvl::GetObjectProp(Panel, "HexView"), nullptr);
    // A widget that does not implement the interface is refused.
    New<TzvlLabel>(F)->SetName("Label1");
    // The label exists and is found by name, so the refusal comes from the missing interface and
    // not from the lookup. An unknown name, by contrast, is taken.
    EXPECT_FALSE(P.ApplySourceLine(Panel, "HexView := Label1;"));
    // A freed view is no reference any more: nothing is written for it.
    ASSERT_TRUE(P.ApplySourceLine(Panel, "HexView := hexview;"));
    // The panel still referred to this view, so freeing it has to clear the panel's reference. Ref
    // keeps the old address until the call below overwrites it, and must not be used before then.
    Free(View);
    EXPECT_EQ(P.ValueCaption(Panel), "[IzvlHexView]");
    EXPECT_EQ(P.SourceTextAndReference(Panel, "  ", Ref), "");
    EXPECT_EQ(Ref, nullptr);
    // Without a form designer to ask, nothing is taken.
    lmx::SetWidgetLookup(nullptr);
    EXPECT_FALSE(P.ApplySourceLine(Panel, "HexView := Label1;"));
    EXPECT_EQ(zvl::GetObjectProp(Panel, "HexView"), nullptr);
    // The form goes last, as the owner of the panel and the label.
    Free(F);
}

// Records text and rectangles, with a font of fixed metrics.
class TFixedFont : public TzvlFontBase {
public:
    class TRes : public TzvlFontResourceBase {
    public:
        std::int32_t GetAscender() override { return 10; }
        std::int32_t GetDescender() override { return 4; }
        std::int32_t GetLineHeight() override { return 14; }
        // Six pixels for each byte, not each character, so abc is 18 wide and a UTF-8 letter of
        // two bytes counts twice. With the ascender of 10 and the descender of 4 making a line of
        // 14, the positions expected below can be worked out by hand.
        std::int32_t MeasureText(const std::string& AText) override { return 6 * static_cast<std::int32_t>(AText.size()); }
    };
    TFixedFont() : TzvlFontBase("fixed", &Res) {}
    TRes Res;
};

// Turns the native drawing calls into lines of text in the order they arrive, so a test can check
// positions and also what was painted last.
class TRecordingCanvas : public ctest::TNullCanvas {
public:
    TRecordingCanvas() : TNullCanvas({0, 0, 400, 100}) {}
    std::vector<std::string> Log;

protected:
    void NativeTextOut(std::int32_t X, std::int32_t Y, const std::string& T) override
    {
        Log.push_back("text " + std::to_string(X) + "," + std::to_string(Y) + " " + T);
    }
    void NativeSetDrawColor(TzvlColor C) override { Log.push_back("colour " + IntToHex(C, 8)); }
    void NativeFillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Log.push_back("fill " + std::to_string(X) + "," + std::to_string(Y) + " " + std::to_string(W) + "x" + std::to_string(H));
    }
    void NativeFrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Log.push_back("frame " + std::to_string(X) + "," + std::to_string(Y) + " " + std::to_string(W) + "x" + std::to_string(H));
    }
};

std::vector<std::string> Painted(TLMXWidgetProperty& P, TzvlWidget* W, std::int32_t Left, std::int32_t Top,
                                 std::int32_t Width, std::int32_t Height)
{
    TzvlRect Cell;
    Cell.Init(Left, Top, Width, Height);
    // Inside the grid's own painting, as the property grid calls it.
    TFixedFont Font;
    // Declared after the font, so it is destroyed first and the selected font outlives it.
    TRecordingCanvas C;
    C.BeginPaint();
    // The font is selected after BeginPaint, so that the cell is measured and drawn with the fixed
    // metrics. The log is returned as a copy, since the canvas ends with the function.
    C.SelectFont(&Font);
    P.PaintValueCell(W, &C, Cell, {});
    C.EndPaint();
    return C.Log;
}

TEST(PropertyKinds, ValueCellsShowTheCaptionAndColoursASwatch)
{
    TOwned O(&TzvlLabel::StaticClassInfo);
    zvl::SetStrProp(O.W, "Text", "abc");
    {
        TPropertyString P("Text");
        const std::vector<std::string> Log = Painted(P, O.W, 20, 30, 100, 21);
        // x = Left + 1, y = Top + 21 div 2 - 14 div 2.
        EXPECT_NE(std::find(Log.begin(), Log.end(), "text 21,33 abc"), Log.end());
    }
    {
        zvl::SetOrdProp(O.W, "TextColor", 0x00123456);
        TPropertyColor P("TextColor");
        std::vector<std::string> Log = Painted(P, O.W, 20, 30, 100, 21);
        // The caption "$123456" is 7 characters of 6 pixels: the swatch
        // starts 10 pixels after its width from the cell's left, centred.
        const std::vector<std::string> Tail(Log.end() - 4, Log.end());
        // x = 20 + 7 * 6 + 10 = 72 and y = 30 + 10 - 5 = 35 for a square of 10. Taking the last
        // four entries also proves that the swatch comes after the text and that the black frame
        // is drawn over the fill.
        EXPECT_EQ(Tail, (std::vector<std::string>{"colour 00123456", "fill 72,35 10x10", "colour FF000000",
                                                  "frame 72,35 10x10"}));
        EXPECT_NE(std::find(Log.begin(), Log.end(), "text 21,33 $123456"), Log.end());
    }
    {
        // A caption that fails leaves the cell empty instead of raising.
        TPropertyStringList P("Text");
        std::vector<std::string> Log;
        EXPECT_NO_THROW(Log = Painted(P, O.W, 0, 0, 50, 20));
        // The text call is still made, with an empty string, which is why the entry ends in a
        // blank. Its y is 20 / 2 - 14 / 2 = 3.
        EXPECT_NE(std::find(Log.begin(), Log.end(), "text 1,3 "), Log.end());
    }
}

// The value 1 is reserved for Cancel here, so it cannot be used as a chosen colour.
TzvlColor GColorAnswer = 0;
// Keeps what the dialog was given, so the test can check the preset as well as the result.
TzvlColor GColorPreset = 0;
TzvlColor ChooseColorAnswer(TzvlColor APreset)
{
    GColorPreset = APreset;
    return GColorAnswer == 1 ? APreset : GColorAnswer; // 1: cancelled
}

// False stands for Cancel; the description is then left as it was passed in.
bool GFontOk = false;
bool ChooseFontAnswer(std::string& ADesc)
{
    if (!GFontOk) return false;
    ADesc = "Sans-20";
    return true;
}

TEST(PropertyKinds, DialogsStoreOnlyWhatWasConfirmed)
{
    lmx::SetChooseColorProc(&ChooseColorAnswer);
    lmx::SetChooseFontProc(&ChooseFontAnswer);
    TOwned O(&TzvlLabel::StaticClassInfo);
    TPropertyColor Colour("TextColor");
    zvl::SetOrdProp(O.W, "TextColor", clText1);
    GColorAnswer = 1;
    Colour.OnExternalEdit(O.W);
    // The dialog is given the resolved colour, not the palette value.
    EXPECT_EQ(GColorPreset, ResolveColor(clText1));
    // Cancel returns the resolved preset. Storing that would turn the palette colour into a fixed
    // one, so an answer equal to the preset must leave the property alone.
    EXPECT_EQ(static_cast<TzvlColor>(zvl::GetOrdProp(O.W, "TextColor")), clText1); // still the palette colour
    GColorAnswer = 0xFF00FF00;
    Colour.OnExternalEdit(O.W);
    // The top byte of the answer is stored as well; it is not cut to six digits as in a caption.
    EXPECT_EQ(static_cast<TzvlColor>(zvl::GetOrdProp(O.W, "TextColor")), 0xFF00FF00u);

    TPropertyFontDesc Font("FontDesc");
    zvl::SetStrProp(O.W, "FontDesc", "Serif-9");
    GFontOk = false;
    Font.OnExternalEdit(O.W);
    EXPECT_EQ(zvl::GetStrProp(O.W, "FontDesc"), "Serif-9");
    GFontOk = true;
    Font.OnExternalEdit(O.W);
    EXPECT_EQ(zvl::GetStrProp(O.W, "FontDesc"), "Sans-20");
    lmx::SetChooseColorProc(nullptr);
    lmx::SetChooseFontProc(nullptr);
}

} // namespace
