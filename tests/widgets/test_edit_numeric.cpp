// The number edits without a display: grouping while unfocused, plain
// digits while focused, the typed-character filter, bounds on typing and on
// writing, colour by sign, reading that normalises the text once, the
// conversion-failure path, currency completion and the published tables.
#include "zvl_edit_numeric.h"
#include "zvl_props.h"

#include "../core/zvl_widgettest.h"

#include <cstdio>
#include <string>
#include <vector>

// Each test drives an edit in memory: it writes a value or text, moves the focus, or feeds
// characters and keys straight to the edit's handlers, then compares text, value and the count of
// change notices. A small wrapper owns the edit and counts the notices; the tests that mix classes
// in one table create and free their edits by hand. Order matters throughout, because reading a
// value can rewrite the text. The last test turns each class's property list into strings and
// compares them in order.
ZVL_NO_DISPLAY();

namespace {

// Owns one edit without a parent and frees it at the end of the test. E->X reaches the edit
// itself, while E.Type, E.Key and E.Changes belong to the wrapper.
template <class E>
class NumberEdit {
public:
    // The member initialisers below run before this body, so E_ already exists when the handler is
    // attached.
    NumberEdit() { E_->OnChange = [this](TObject*) { ++Changes; }; }
    ~NumberEdit() { Free(E_); }

    // True when the character was taken.
    bool Type(const std::string& Chars)
    {
        // One refusal makes the result false for good, but the characters after it are still sent.
        // Each byte is sent as a character of its own, so Chars must be ASCII.
        bool All = true;
        for (char Ch : Chars) {
            std::string C(1, Ch);
            TShiftState S;
            bool Consumed = false;
            E_->ProcessKeyChar(C, S, Consumed);
            All = All && Consumed;
        }
        return All;
    }
    // Returns whether the edit used up the key; most callers look only at the text afterwards.
    bool Key(TzvlKeyCode K)
    {
        TShiftState S;
        bool Consumed = false;
        E_->ProcessKeyPress(K, S, Consumed);
        return Consumed;
    }
    E* operator->() const { return E_; }

    E* E_ = New<E>(nullptr);
    int Changes = 0;
};

TEST(NumberEdit, GroupsDigitsWhileUnfocusedAndShowsThemPlainWhileFocused)
{
    NumberEdit<TzvlEditInteger> E;
    E->SetValue(1234567);
    EXPECT_EQ(E->Text(), "1,234,567");
    E->GainFocus();
    EXPECT_EQ(E->Text(), "1234567");
    EXPECT_EQ(E->SelLength(), 7);  // AutoSelect selects the plain digits
    E->LoseFocus();
    EXPECT_EQ(E->Text(), "1,234,567");

    E->SetValue(-1234);
    EXPECT_EQ(E->Text(), "-1,234");
    // Zero is shown as empty text while focused, and leaving the edit empty brings the "0" back.
    E->SetValue(0);
    E->GainFocus();
    EXPECT_EQ(E->Text(), "");
    E->LoseFocus();
    EXPECT_EQ(E->Text(), "0");

    E->SetShowThousand(false);
    E->SetValue(98765);
    EXPECT_EQ(E->Text(), "98765");
}

TEST(NumberEdit, ReadingAnUnfocusedValueLeavesThePlainDigits)
{
    NumberEdit<TzvlEditInteger> E;
    E->SetValue(1234567);
    E.Changes = 0;
    // Reading has a side effect: it strips the separators from the text, and does so without
    // OnChange. That is why the text is checked after the value and not before.
    EXPECT_EQ(E->Value(), 1234567);
    EXPECT_EQ(E->Text(), "1234567");
    EXPECT_EQ(E.Changes, 0);
}

TEST(NumberEdit, FilterAdmitsDigitsOneLeadingSignAndOneSeparator)
{
    struct TCase {
        const char* Name;
        bool Float;
        std::string Start;
        std::int32_t Cursor;
        std::string Char;
        bool Taken;
        std::string After;
    };
    // Cursor counts the characters left of the insertion point. The rows show that place and
    // content both matter: "-" is taken at 0 in "12", refused at 2 in "12", and refused at 0 in
    // "-12".
    const TCase Cases[] = {
        {"digit", false, "12", 2, "3", true, "123"},
        {"letter", false, "12", 2, "a", false, "12"},
        {"sign in front", false, "12", 0, "-", true, "-12"},
        {"second sign", false, "-12", 0, "-", false, "-12"},
        {"sign behind digits", false, "12", 2, "-", false, "12"},
        {"separator in an integer", false, "12", 2, ".", false, "12"},
        {"separator in a float", true, "12", 1, ".", true, "1.2"},
        {"second separator", true, "1.2", 3, ".", false, "1.2"},
        {"blank", true, "1", 1, " ", false, "1"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Both arms are cast to the shared base because a conditional expression needs one common
        // type.
        TzvlBaseEdit* E = C.Float ? static_cast<TzvlBaseEdit*>(New<TzvlEditFloat>(nullptr))
                                  : static_cast<TzvlBaseEdit*>(New<TzvlEditInteger>(nullptr));
        int KeyChars = 0;
        E->OnKeyChar = [&](TObject*, const std::string&, bool&) { ++KeyChars; };
        E->SetText(C.Start);
        E->GainFocus();
        E->SetAutoSelect(false);
        TShiftState S;
        bool Consumed = false;
        auto Press = [&](TzvlKeyCode K) {
            Consumed = false;
            E->ProcessKeyPress(K, S, Consumed);
        };
        // Home and then Cursor presses of Right give a known position and drop what focusing
        // selected. A selection still standing would be replaced by the character instead of
        // receiving it at the cursor.
        Press(kcHome);
        for (int I = 0; I < C.Cursor; ++I) Press(kcRight);
        std::string Ch = C.Char;
        // The key presses above may have left this set, which would make a refused character look
        // taken.
        Consumed = false;
        E->ProcessKeyChar(Ch, S, Consumed);
        EXPECT_EQ(Consumed, C.Taken);
        // A refused character never reaches the OnKeyChar handler.
        EXPECT_EQ(KeyChars, C.Taken ? 1 : 0);
        EXPECT_EQ(E->Text(), C.After);
        Free(E);
    }
}

TEST(NumberEdit, TypingPastAnEnabledBoundGivesTheBound)
{
    NumberEdit<TzvlEditInteger> E;
    E->SetMaxValue(100);
    E->GainFocus();
    EXPECT_TRUE(E.Type("15"));
    EXPECT_EQ(E->Text(), "15");
    // The "0" would make 150, above 100, so the text becomes the bound itself. The character still
    // counts as taken.
    EXPECT_TRUE(E.Type("0"));
    EXPECT_EQ(E->Text(), "100");
    EXPECT_EQ(E->Value(), 100);
}

TEST(NumberEdit, BoundsOrderAndWritesOutsideThem)
{
    NumberEdit<TzvlEditInteger> E;
    // A bound that was never set reads 0 but does not limit, as the writes of 1234567 and -1234 in
    // the first test show.
    E->SetMinValue(5);  // both bounds start at 0: a lower bound above it becomes 0
    EXPECT_EQ(E->MinValue(), 0);
    // The upper bound has to be raised first; only then does the lower bound of 5 stick.
    E->SetMaxValue(10);
    E->SetMinValue(5);
    EXPECT_EQ(E->MinValue(), 5);
    EXPECT_EQ(E->MaxValue(), 10);
    E->SetMaxValue(2);  // never below the lower bound
    EXPECT_EQ(E->MaxValue(), 5);

    NumberEdit<TzvlEditInteger> R;
    R->SetMaxValue(100);
    R->SetMinValue(0);
    R->SetValue(50);
    // A write outside the bounds is dropped, not clamped: 150 and -5 both leave the 50 in place.
    // Text set from outside behaves differently, as the 300 below shows.
    R->SetValue(150);
    R->SetValue(-5);
    EXPECT_EQ(R->Value(), 50);
    R->SetText("300");  // pasted past the bound: reading clamps
    EXPECT_EQ(R->Value(), 100);
    EXPECT_EQ(R->Text(), "100");
}

TEST(NumberEdit, NegativeTextTakesItsColourBeforeOnChange)
{
    NumberEdit<TzvlEditInteger> E;
    E->SetTextColor(0xFF00FF00);
    std::vector<TzvlColor> Seen;
    // Replaces the wrapper's counter, so Changes stays 0 in this test. Each notice records the
    // colour the handler sees at that moment.
    E->OnChange = [&](TObject*) { Seen.push_back(E->TextColor()); };
    E->GainFocus();
    E.Type("-7");
    EXPECT_EQ(E->TextColor(), E->NegativeColor());
    E.Key(kcHome);
    E.Key(kcDel);
    EXPECT_EQ(E->Text(), "7");
    // The three notices come from "-", "-7" and the deletion that leaves "7". The first is already
    // in the negative colour, so a lone minus sign counts as negative.
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_EQ(Seen[0], 0xFFFF0000u);
    EXPECT_EQ(Seen[2], 0xFF00FF00u);
    EXPECT_EQ(E->TextColor(), 0xFF00FF00u);

    E->SetNegativeColor(0xFF0000FF);  // recolours at once
    E->SetValue(-3);
    EXPECT_EQ(E->TextColor(), 0xFF0000FFu);
}

TEST(NumberEdit, FloatReadingCutsExcessDecimalsOnce)
{
    struct TCase {
        std::int32_t Decimals, Fixed;
        std::string Text;
        Extended Value;
        std::string After;
    };
    // A -1 means that the setting is off. Digits are cut, not rounded: "2.55" with one decimal
    // gives 2.5. With 0 decimals the separator goes too, and a lone "-" reads as 0 but stays in
    // the text.
    const TCase Cases[] = {
        {2, -1, "1.2345", 1.23L, "1.23"},
        {0, -1, "12.5", 12, "12"},
        {-1, 1, "2.55", 2.5L, "2.5"},
        {-1, -1, "-0.125", -0.125L, "-0.125"},
        {2, -1, "-", 0, "-"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        NumberEdit<TzvlEditFloat> E;
        E->SetShowThousand(false);
        // Only one of the two setters is called, because each switches the other off.
        if (C.Fixed >= 0) E->SetFixedDecimals(C.Fixed);
        else E->SetDecimals(C.Decimals);
        E->InsertText(C.Text);
        EXPECT_DOUBLE_EQ(double(E->Value()), double(C.Value));
        // The second read starts from the text the first one has already cut, and must give the
        // same number.
        EXPECT_DOUBLE_EQ(double(E->Value()), double(C.Value));
        EXPECT_EQ(E->Text(), C.After);
    }
}

TEST(NumberEdit, FixedDecimalsCompleteTheWrittenAndTheLeftText)
{
    NumberEdit<TzvlEditFloat> E;
    E->SetFixedDecimals(2);
    E->SetValue(5);
    EXPECT_EQ(E->Text(), "5.00");
    E->SetValue(1234.5L);
    EXPECT_EQ(E->Text(), "1,234.50");
    E->GainFocus();
    EXPECT_EQ(E->Text(), "1234.50");
    E->SetAutoSelect(false);
    // Text set while focused is left as it is; the decimals are filled in when the focus leaves.
    E->SetText("7");
    E.Changes = 0;
    E->LoseFocus();
    EXPECT_EQ(E->Text(), "7.00");
    EXPECT_EQ(E.Changes, 0);  // the float edit rewrites without OnChange
}

TEST(NumberEdit, CustomDecimalSeparatorIsTypedReadAndWritten)
{
    NumberEdit<TzvlEditFloat> E;
    E->SetCustomDecimalSeparator(",");
    E->SetCustomThousandSeparator(".");
    E->SetValue(1234.5L);
    EXPECT_EQ(E->Text(), "1.234,5");
    EXPECT_DOUBLE_EQ(double(E->Value()), 1234.5);
    E->GainFocus();
    E->SetText("");
    EXPECT_TRUE(E.Type("2,25"));
    // The point is now the thousands separator, and that one cannot be typed, only written by the
    // edit.
    EXPECT_FALSE(E.Type("."));
    EXPECT_DOUBLE_EQ(double(E->Value()), 2.25);
}

TEST(NumberEdit, TextThatDoesNotConvertReadsAsZeroAndIsEmptied)
{
    struct TCase {
        const char* Name;
        int Kind;  // 0 integer, 1 float, 2 currency
        std::string Text;
    };
    // Each number lies just or far beyond its type. -2147483649 is one below the 32-bit minimum, 1
    // with 5000 zeros exceeds the roughly 1e4932 of an 80-bit float, and 10^15 currency units need
    // 10^19 at four implied decimals, above the 64-bit maximum of about 9.2 * 10^18.
    const TCase Cases[] = {
        {"integer beyond 32 bits", 0, "99999999999"},
        {"integer below 32 bits", 0, "-2147483649"},
        {"pasted letters", 0, "12ab"},
        {"float out of range", 1, "1" + std::string(5000, '0')},
        {"currency out of range", 2, "1000000000000000"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TzvlBaseNumericEdit* E = C.Kind == 0   ? static_cast<TzvlBaseNumericEdit*>(New<TzvlEditInteger>(nullptr))
                                 : C.Kind == 1 ? static_cast<TzvlBaseNumericEdit*>(New<TzvlEditFloat>(nullptr))
                                               : static_cast<TzvlBaseNumericEdit*>(New<TzvlEditCurrency>(nullptr));
        E->SetShowThousand(false);
        E->SetText(C.Text);
        int Changes = 0;
        // Attached after SetText, so that only the emptying caused by the failed read is counted.
        E->OnChange = [&](TObject*) { ++Changes; };
        // Starts at -1 so that a zero can only come from a read that really took place.
        long double V = -1;
        if (auto* I = dynamic_cast<TzvlEditInteger*>(E)) V = I->Value();
        if (auto* F = dynamic_cast<TzvlEditFloat*>(E)) V = F->Value();
        if (auto* Cu = dynamic_cast<TzvlEditCurrency*>(E)) V = static_cast<long double>(Cu->Value());
        EXPECT_EQ(V, 0);
        EXPECT_EQ(E->Text(), "");
        // Unlike the silent removal of separators, emptying text that does not convert is
        // announced.
        EXPECT_EQ(Changes, 1);
        Free(E);
    }
    // The extremes themselves convert.
    NumberEdit<TzvlEditInteger> E;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int either.
    E->SetValue(-2147483647 - 1);
    EXPECT_EQ(E->Value(), -2147483647 - 1);
    E->SetValue(2147483647);
    EXPECT_EQ(E->Value(), 2147483647);
}

TEST(NumberEdit, CurrencyCompletesItsDecimalsOnTabAndEnter)
{
    for (TzvlKeyCode K : {kcTab, kcEnter, kcPadEnter}) {
        NumberEdit<TzvlEditCurrency> E;
        E->GainFocus();
        E.Type("12");
        E.Key(K);
        EXPECT_EQ(E->Text(), "12.00");
        EXPECT_EQ(E->CursorPos(), 5);
        // A currency value is a whole number of ten-thousandths: 12 is 120000.
        EXPECT_EQ(E->Value(), 120000);
    }
    NumberEdit<TzvlEditCurrency> E;
    E->GainFocus();
    E.Type("3.5");
    E.Key(kcEnter);
    EXPECT_EQ(E->Text(), "3.50");
    E->SetDecimals(7);  // only 0 to 4
    EXPECT_EQ(E->Decimals(), 2);
    // This stands for 1234.5678. Writing rounds it to 1234.57, where reading a float edit cuts,
    // and groups the digits although the edit still has the focus.
    E->SetValue(12345678);
    EXPECT_EQ(E->Text(), "1,234.57");
    E->LoseFocus();
    EXPECT_EQ(E->Text(), "1,234.57");
}

TEST(NumberEdit, DecimalsAndFixedDecimalsExcludeEachOther)
{
    NumberEdit<TzvlEditFloat> E;
    E->SetFixedDecimals(3);
    // Setting either property puts the other back to -1, its "off" value.
    E->SetDecimals(2);
    EXPECT_EQ(E->FixedDecimals(), -1);
    E->SetFixedDecimals(1);
    EXPECT_EQ(E->Decimals(), -1);
    E->SetFixedDecimals(-2);  // below -1: ignored
    EXPECT_EQ(E->FixedDecimals(), 1);
}

// "Name:Type=Default", the default as the designer compares it.
std::string Describe(const zvl::TPropInfo& P)
{
    std::string S = P.Name() + ":" + P.TypeName();
    // A property without a default ends here, without "=", which keeps it distinct from one whose
    // default is 0 or False.
    if (!P.HasDefault()) return S;
    const std::int32_t D = P.DefaultValue();
    if (P.EnumType()) return S + "=" + zvl::GetEnumName(*P.EnumType(), D);
    if (P.Kind() == zvl::TPropKind::Boolean) return S + (D ? "=True" : "=False");
    // The cast to unsigned prints the bits of a negative default as they are, giving $FFFF0000 for
    // opaque red. The result takes 11 bytes with its terminator, so 16 are enough.
    if (P.TypeName() == "TzvlColor") {
        char Buf[16];
        std::snprintf(Buf, sizeof Buf, "=$%08X", static_cast<unsigned>(D));
        return S + Buf;
    }
    return S + "=" + std::to_string(D);
}

std::vector<std::string> Describe(const zvl::TClassInfo& C)
{
    std::vector<std::string> L;
    // The order of the list is kept, so a property that moves within the table fails the
    // comparison too.
    for (const zvl::TPropInfo* P : C.Properties()) L.push_back(Describe(*P));
    return L;
}

TEST(NumberEdit, PublishedTables)
{
    // Head, Middle and Events are shared by the three classes; what differs is spelled out in each
    // expectation, between the shared parts or behind them.
    const std::vector<std::string> Head = {"Name:TComponentName", "Tag:Int64=0", "HelpContext:THelpContext=0",
                                           "HelpKeyword:TzvlString", "HelpType:THelpType=htKeyword",
                                           "Align:TAlign=alNone"};
    const std::vector<std::string> Middle = {"NegativeColor:TzvlColor=$FFFF0000", "ParentShowHint:Boolean=True",
                                             "ReadOnly:Boolean=False", "ShowHint:Boolean", "ShowThousand:Boolean=True",
                                             "TabOrder:LongInt", "TextColor:TzvlColor=$80000008"};
    const std::vector<std::string> Events = {"OnChange:TNotifyEvent", "OnEnter:TNotifyEvent", "OnExit:TNotifyEvent",
                                             "OnKeyChar:TzvlKeyCharEvent", "OnKeyPress:TKeyPressEvent",
                                             "OnMouseEnter:TNotifyEvent", "OnMouseExit:TNotifyEvent"};
    auto Join = [](std::initializer_list<std::vector<std::string>> Parts) {
        std::vector<std::string> L;
        for (const auto& P : Parts) L.insert(L.end(), P.begin(), P.end());
        return L;
    };
    EXPECT_EQ(Describe(TzvlEditInteger::StaticClassInfo()),
              Join({Head,
                    {"CustomThousandSeparator:TzvlChar", "Enabled:Boolean=True", "FontDesc:TzvlString",
                     "Hint:TzvlString", "MaxValue:LongInt", "MinValue:LongInt"},
                    Middle, {"Value:LongInt"}, Events, {"OnMouseMove:TMouseMoveEvent", "OnShowHint:THintEvent"}}));
    EXPECT_EQ(Describe(TzvlEditFloat::StaticClassInfo()),
              Join({Head,
                    {"CustomDecimalSeparator:TzvlChar", "CustomThousandSeparator:TzvlChar", "Decimals:LongInt=-1",
                     "Enabled:Boolean=True", "FixedDecimals:LongInt=-1", "FontDesc:TzvlString", "Hint:TzvlString",
                     "MaxValue:Extended", "MinValue:Extended"},
                    Middle, {"Value:Extended"}, Events, {"OnMouseMove:TMouseMoveEvent", "OnShowHint:THintEvent"}}));
    // Currency differs from the float edit in more than its value type: Decimals starts at 2, and
    // it lists neither FixedDecimals nor OnMouseMove.
    EXPECT_EQ(Describe(TzvlEditCurrency::StaticClassInfo()),
              Join({Head,
                    {"CustomDecimalSeparator:TzvlChar", "CustomThousandSeparator:TzvlChar", "Decimals:LongInt=2",
                     "Enabled:Boolean=True", "FontDesc:TzvlString", "Hint:TzvlString", "MaxValue:Currency",
                     "MinValue:Currency"},
                    Middle, {"Value:Currency"}, Events, {"OnShowHint:THintEvent"}}));

    // Writing by name goes through the setters, reading through the reader.
    auto* C = New<TzvlEditCurrency>(nullptr);
    zvl::SetFloatProp(C, "Value", 12.5L);
    EXPECT_EQ(C->Text(), "12.50");
    // The lower-case name finds the property as well. 12.5 is exact in binary, so a plain
    // comparison holds.
    EXPECT_EQ(zvl::GetFloatProp(C, "value"), 12.5L);
    // The setter's range check applies here too: 9 is outside 0 to 4, so Decimals keeps its 2.
    zvl::SetOrdProp(C, "Decimals", 9);
    EXPECT_EQ(C->Decimals(), 2);
    Free(C);
}

} // namespace
