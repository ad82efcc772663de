// The hex view and its value panel with real font metrics but no window:
// the panel's twelve readings, its layout and its link to a view, the
// view's cursor keys and clicks clamped into the stream, empty, missing and
// short streams, views too narrow for a byte, the stream's position and
// ownership, and the published lists.
#include "rtl_streams.h"
#include "zvl_edit.h"
#include "zvl_hexview.h"
#include "zvl_label.h"
#include "zvl_props.h"
#include "zvl_scrollbar.h"
#include "../x11/zvl_apptest.h"

#include <algorithm>
#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

// Memory stream that bumps the caller's counter when it is destroyed, which lets a test tell when
// the view frees its stream. It keeps a reference, so the counter must outlive the stream.
class TCountedStream : public TMemoryStream {
public:
    explicit TCountedStream(int& AFreed) : FFreed(AFreed) {}
    ~TCountedStream() override { ++FFreed; }

private:
    int& FFreed;
};

// Builds a stream that holds these bytes and rewinds it to the start after writing. The caller
// gets it unowned: the tests pass it to a view with SetStream and then call SetOwnsStream(true),
// so that the view frees it.
TMemoryStream* StreamOf(const std::vector<std::uint8_t>& Bytes)
{
    auto* S = New<TMemoryStream>();
    S->Write(Bytes.data(), std::int64_t(Bytes.size()));
    S->SetPosition(0);
    return S;
}

// Packs bytes the way the view reports them, first byte lowest: {1, 2} gives 0x0201, which is 513.
// Places left out stay zero. Pass at most eight bytes, since a ninth would shift a 64-bit value by
// 64, which is undefined.
std::uint64_t Bytes(std::initializer_list<std::uint8_t> B)
{
    std::uint64_t V = 0;
    int Shift = 0;
    for (std::uint8_t X : B) {
        V |= std::uint64_t(X) << Shift;
        Shift += 8;
    }
    return V;
}

// Keeps each reported value in order, so a test can check how many notifications came as well as
// what they carried.
struct TListener : IzvlHexEventListener {
    std::vector<std::uint64_t> Values;
    void HexChanged(IzvlHexView*, std::uint64_t AValue) override { Values.push_back(AValue); }
};

TEST(HexPanel, RowsReadTheBytesTwelveWays)
{
    // The low byte is the one at the cursor: 0x48 reads as 72, binary 01001000 and octal 110,
    // whatever bytes follow it.
    const std::uint64_t Hello = Bytes({0x48, 0x65, 0x6C, 0x6C, 0x6F});
    const std::uint64_t Ones = ~std::uint64_t(0);
    // Rows 0 to 7 go through 8, 16, 32 and 64 bits, signed on even rows and unsigned on odd ones.
    // Rows 8 and 9 show the low byte in binary and octal, rows 10 and 11 the low 32 and 64 bits as
    // floating point. Reverse swaps the two halves of the reading's own width and leaves the order
    // inside each half: 0x04030201 becomes 0x02010403, or 33620995. One-byte readings stay as they
    // are. The same swap turns the float 0x3F800000 into 0x00003F80, a tiny denormal.
    const struct {
        std::uint64_t Value;
        bool Reverse;
        int Row;
        const char* Text;
    } Cases[] = {
        {Hello, false, 0, "72"},
        {Hello, false, 1, "72"},
        {Hello, false, 8, "01001000"},
        {Hello, false, 9, "110"},
        {Hello, true, 1, "72"},
        {Hello, true, 8, "01001000"},
        {Bytes({1, 2}), false, 3, "513"},
        {Bytes({1, 2}), true, 3, "258"},
        {Bytes({1, 2, 3, 4}), false, 5, "67305985"},
        {Bytes({1, 2, 3, 4}), true, 5, "33620995"},
        {Bytes({1, 2, 3, 4}), true, 4, "33620995"},
        {Bytes({1, 2, 3, 4, 5, 6, 7, 8}), false, 7, "578437695752307201"},
        {Bytes({1, 2, 3, 4, 5, 6, 7, 8}), true, 7, "289077004534744581"},
        {Ones, false, 0, "-1"},
        {Ones, false, 1, "255"},
        {Ones, false, 2, "-1"},
        {Ones, false, 5, "4294967295"},
        {Ones, false, 6, "-1"},
        {Ones, false, 7, "18446744073709551615"},
        {Ones, false, 9, "377"},
        {0x80, false, 0, "-128"},
        {0x3F800000, false, 10, "1"},
        {0x3F800000, true, 10, "2.27795078360642E-41"},
        {0x3FF8000000000000, false, 11, "1.5"},
        {0x7FF8000000000000, false, 11, "Nan"},
        {0, false, 8, "00000000"},
        {0, false, 9, "000"},
        {0, false, 11, "0"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Row) + (C.Reverse ? " reversed" : ""));
        EXPECT_EQ(TzvlHexPanel::RowText(C.Row, C.Value, C.Reverse), C.Text);
    }
}

TEST(HexPanel, LaysOutTwelveCaptionedReadOnlyFieldsInThreeColumns)
{
    auto* P = New<TzvlHexPanel>(nullptr);
    EXPECT_EQ(P->Width(), 300);
    EXPECT_EQ(P->Height(), 100);
    const char* Captions[] = {"Signed 8 bit:",   "Unsigned 8 bit:", "Signed 16 bit:", "Unsigned 16 bit:",
                              "Signed 32 bit:",  "Unsigned 32 bit:", "Signed 64 bit:", "Unsigned 64 bit:",
                              "Binary:",         "Octal:",          "Float 32:",      "Float 64:"};
    // Measured with the panel's own font, so the expected width holds for whatever font is
    // installed. The first two columns share this width, and the third uses a fixed 60.
    const std::int32_t LabelWidth = P->Label(7)->Font()->MeasureText("Unsigned 64 bit:");
    ASSERT_GT(LabelWidth, 0);
    for (int I = 0; I < 12; ++I) {
        SCOPED_TRACE(I);
        TzvlLabel* L = P->Label(I);
        TzvlEdit* E = P->Edit(I);
        EXPECT_EQ(L->Text(), Captions[I]);
        EXPECT_EQ(L->Alignment(), taRightJustify);
        EXPECT_EQ(L->Width(), I < 8 ? LabelWidth : 60);
        EXPECT_EQ(E->Left(), L->Left() + L->Width());
        EXPECT_EQ(E->Width(), I < 4 ? 50 : 150);
        // Fields fill column by column, four to a column: field 6 is the third one down in the
        // second column, so its top is two field heights.
        EXPECT_EQ(E->Top(), (I % 4) * E->Height());
        EXPECT_EQ(L->Top(), E->Top() + 5);
        EXPECT_TRUE(E->ReadOnly());
        if (I % 4 == 0) {
            // A new column starts at the right edge of the field before it, so field 4 is placed
            // against field 3.
            EXPECT_EQ(L->Left(), I == 0 ? 0 : P->Edit(I - 1)->Left() + P->Edit(I - 1)->Width());
        }
    }
    // Without a view the panel reads the value zero, and binary still shows all eight digits.
    EXPECT_EQ(P->Edit(8)->Text(), "00000000");
    EXPECT_EQ(P->Edit(11)->Text(), "0");
    Free(P);
}

// Each test gets its own view and log, because gtest builds a new fixture object per test.
// TearDown frees the view while Log still exists, so the view does not outlive its listener.
class HexView : public ::testing::Test {
protected:
    void SetUp() override { V->AddListener(&Log); }
    void TearDown() override { Free(V); }

    // Hands the key straight to the view, with no window or focus involved. It also requires
    // Consumed to stay false, even for keys that move the cursor.
    void Press(TzvlKeyCode K, TShiftState Shift = {})
    {
        TzvlKeyCode Key = K;
        TShiftState S = Shift;
        bool Consumed = false;
        V->ProcessKeyPress(Key, S, Consumed);
        EXPECT_FALSE(Consumed);
    }
    void ClickAt(std::int32_t X, std::int32_t Y) { V->ProcessLeftMouseDown(X, Y, {}); }

    TzvlHexView* V = New<TzvlHexView>(nullptr);
    TListener Log;
};

TEST_F(HexView, MetricsFollowTheFontAndTheStream)
{
    EXPECT_EQ(V->Width(), 400);
    EXPECT_EQ(V->Height(), 300);
    EXPECT_EQ(V->OffsetDigits(), 1);
    const std::int32_t N = V->BytesPerLine();
    EXPECT_GT(N, 4);
    // The bytes and their characters fit between the offsets and the bar.
    EXPECT_LE(V->HexLeft() + N * (V->HexCellWidth() + 5), V->CharLeft());
    // The character column ends exactly at the scroll bar. Any width left over from whole bytes
    // therefore lies to the left of the characters, which is why the check before this one allows
    // a gap.
    EXPECT_EQ(V->CharLeft() + N * V->CharWidth(), 400 - V->EdgeWidth() - V->ScrollBar()->Width());
    EXPECT_EQ(V->ScrollBar()->Left(), 400 - V->ScrollBar()->Width() - V->EdgeWidth());
    EXPECT_EQ(V->ScrollBar()->Height(), 300 - 2 * V->EdgeWidth());
    // The digits must fit the offset just past the data, not only that of the last byte. With 16
    // bytes the last byte is at F, but the end offset 10 needs two digits; 256 bytes end at 100
    // and need three.
    const struct {
        std::int64_t Size;
        std::int32_t Digits;
    } Sizes[] = {{0, 1}, {15, 1}, {16, 2}, {20, 2}, {255, 2}, {256, 3}, {1 << 20, 6}};
    for (const auto& S : Sizes) {
        V->SetStream(StreamOf(std::vector<std::uint8_t>(S.Size)));
        V->SetOwnsStream(true);
        EXPECT_EQ(V->OffsetDigits(), S.Digits) << S.Size;
    }
    // Ten full rows and a few spare pixels: VisibleRows counts whole rows, so the leftover strip
    // does not make it eleven.
    V->SetPosition(0, 0, 400, 2 + 10 * V->RowHeight() + 3);
    EXPECT_EQ(V->VisibleRows(), 10);
}

TEST_F(HexView, KeysMoveTheCursorWithinTheStream)
{
    V->SetStream(StreamOf(std::vector<std::uint8_t>(20)));
    V->SetOwnsStream(true);
    // The expected positions are built from the row length, as it depends on the font. The table
    // needs N + 2 to be a valid offset in the 20 bytes, so N may be at most 17.
    const std::int64_t N = V->BytesPerLine();
    const TShiftState Plain, Ctrl{ssCtrl};
    // Moves past either end are clamped rather than refused: Up from 2 goes to 0, and Ctrl+Right
    // from 17 aims at 21 and stops at 19. Ctrl with Left or Right steps four bytes. Plain Home and
    // End stay within the row, while Ctrl takes them to the ends of the stream.
    const struct {
        std::int64_t From;
        TzvlKeyCode Key;
        TShiftState Shift;
        std::int64_t To;
    } Cases[] = {{0, kcEnd, Ctrl, 19},      {19, kcRight, Plain, 19},       {0, kcLeft, Plain, 0},
                 {0, kcDown, Plain, N},      {N + 2, kcUp, Plain, 2},        {2, kcUp, Plain, 0},
                 {N + 2, kcHome, Plain, N},  {N + 2, kcEnd, Plain, std::min<std::int64_t>(2 * N - 1, 19)}, {19, kcHome, Ctrl, 0},
                 {3, kcRight, Ctrl, 7},     {7, kcLeft, Ctrl, 3},           {2, kcLeft, Ctrl, 0},
                 {1, kcPgDn, Plain, 19},     {19, kcPgUp, Plain, 0},          {17, kcRight, Ctrl, 19}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.From) + " key " + std::to_string(C.Key));
        V->SelectByte(C.From);
        // Stops the test if the start itself was clamped, since the key's result would then mean
        // nothing.
        ASSERT_EQ(V->CursorPos(), C.From);
        Press(C.Key, C.Shift);
        EXPECT_EQ(V->CursorPos(), C.To);
    }
}

TEST_F(HexView, AnEmptyOrMissingStreamKeepsTheCursorAtZero)
{
    // The pass without a stream has to come first, because the view starts with none and the
    // second pass installs an empty one.
    for (bool Empty : {false, true}) {
        SCOPED_TRACE(Empty ? "empty" : "none");
        if (Empty) {
            V->SetStream(StreamOf({}));
            V->SetOwnsStream(true);
        }
        // Drops whatever installing the stream reported, so that the check below covers just the
        // keys, clicks and SelectByte.
        Log.Values.clear();
        for (TzvlKeyCode K : {kcEnd, kcRight, kcDown, kcPgDn, kcLeft}) {
            Press(K, {ssCtrl});
            Press(K);
        }
        ClickAt(V->CharLeft() + 1, 20);
        ClickAt(V->HexLeft() + 40, 40);
        V->SelectByte(100);
        EXPECT_EQ(V->CursorPos(), 0);
        // The cursor had nowhere to go, so none of these calls counts as a change and listeners
        // stay silent.
        EXPECT_TRUE(Log.Values.empty());
        V->UpdateScrollBar();
        EXPECT_EQ(V->ScrollBar()->Max(), 0);
        EXPECT_EQ(V->ScrollBar()->Position(), 0);
    }
}

TEST_F(HexView, ListenersHearOnlyTheBytesThatExist)
{
    V->SetStream(StreamOf({'A', 'B', 'C'}));
    V->SetOwnsStream(true);
    V->SelectByte(1);
    V->SelectByte(2);
    V->SelectByte(2);
    V->SetStream(nullptr);
    // Setting the stream reports the value at offset 0, and each real move reports again. Places
    // past the end read as zero, so the last byte comes alone as 'C'. The second SelectByte(2)
    // changes nothing and adds no entry, and removing the stream reports 0.
    const std::vector<std::uint64_t> Want = {'A' | 'B' << 8 | 'C' << 16, 'B' | 'C' << 8, 'C', 0};
    EXPECT_EQ(Log.Values, Want);
}

TEST_F(HexView, ClicksSelectTheByteUnderThePointer)
{
    V->SetStream(StreamOf(std::vector<std::uint8_t>(300)));
    V->SetOwnsStream(true);
    const std::int32_t E = V->EdgeWidth(), H = V->RowHeight(), N = V->BytesPerLine();
    // One pixel inside the third row, whose bytes run from 2 * N to 3 * N - 1. With 16 bytes a
    // line, the fourth hex cell there is byte 35 and the row's last byte is 47.
    const std::int32_t Row2 = E + 2 * H + 1;
    const struct {
        std::int32_t X, Y;
        std::int64_t Byte;
    } Cases[] = {
        {V->CharLeft() + 5 * V->CharWidth() + 1, E + 1, 5},
        {V->HexLeft() + 3 * (V->HexCellWidth() + 5) + 1, Row2, 2 * N + 3},
        // Between the last hex cell and the separator: the row's last byte.
        {V->CharLeft() - 1, Row2, 3 * N - 1},
        {V->CharLeft() + (N - 1) * V->CharWidth(), Row2, 3 * N - 1},
        // Offsets, the bar and the edges select nothing.
        {E + 2, Row2, 3 * N - 1},
        {V->ScrollBar()->Left(), E + 1, 3 * N - 1},
        {V->HexLeft() + 1, E, 3 * N - 1},
    };
    // The order of the cases matters: clicks that select nothing are expected to leave the cursor
    // at 3 * N - 1, where the case before them put it.
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.X) + "," + std::to_string(C.Y));
        ClickAt(C.X, C.Y);
        EXPECT_EQ(V->CursorPos(), C.Byte);
    }
    // The first row shown counts.
    V->ScrollBar()->SetPosition(4);
    // The clicked row is added to the scroll bar's position, so the first cell on screen is now
    // the start of row 4.
    ClickAt(V->CharLeft() + 1, E + 1);
    EXPECT_EQ(V->CursorPos(), 4 * N);
}

TEST_F(HexView, TheCursorScrollsIntoViewByWholeRows)
{
    V->SetStream(StreamOf(std::vector<std::uint8_t>(10000)));
    V->SetOwnsStream(true);
    const std::int64_t N = V->BytesPerLine(), R = V->VisibleRows();
    // The range has room for the row that shows the offset after the data. With N = 16 and R = 18,
    // 10000 / 16 + 1 gives 626 rows and a maximum of 608, one more than the last byte needs.
    EXPECT_EQ(V->ScrollBar()->Max(), 10000 / N + 1 - R);
    V->SelectByte(R * N);
    EXPECT_EQ(V->TopRow(), 0);  // the partial row below still counts as shown
    // Row R + 1 is beyond the partial row, so the view scrolls until it is the last whole row: R +
    // 1 - R + 1 = 2.
    V->SelectByte((R + 1) * N);
    EXPECT_EQ(V->TopRow(), 2);
    // Up to the last row, the one that holds the last byte.
    V->SelectByte(9999);
    EXPECT_EQ(V->TopRow(), 9999 / N - R + 1);
    // Going up, the target row becomes the top row, and byte N + 1 is on row 1.
    V->SelectByte(N + 1);
    EXPECT_EQ(V->TopRow(), 1);
}

// The row length has a floor of one byte, which keeps row arithmetic from dividing by zero at
// widths that hold no cell. Inside the loop the moves just have to complete; their results are not
// compared.
TEST_F(HexView, AViewTooNarrowForAByteShowsOneALine)
{
    V->SetStream(StreamOf(std::vector<std::uint8_t>(50)));
    V->SetOwnsStream(true);
    for (std::int32_t W : {0, 1, 20, 60}) {
        SCOPED_TRACE(W);
        V->SetPosition(0, 0, W, 20);
        EXPECT_EQ(V->BytesPerLine(), 1);
        V->SelectByte(3);
        Press(kcDown);
        Press(kcEnd);
        Press(kcPgDn);
        ClickAt(V->HexLeft(), 5);
        V->UpdateScrollBar();
        V->SelectByte(0);
    }
    // Too low for a row: a page is still one row.
    V->SetPosition(0, 0, 400, 0);
    Press(kcPgDn);
    // The loop left the cursor at 0, so one page down lands on the start of the second row. A page
    // taken as visible rows less one would not have moved forward here.
    EXPECT_EQ(V->CursorPos(), V->BytesPerLine());
}

TEST_F(HexView, TheStreamKeepsItsPositionAndGoesOnlyWhenOwned)
{
    int Freed = 0;
    auto* S = New<TCountedStream>(Freed);
    S->Write("0123456789", 10);
    S->SetPosition(6);
    V->SetStream(S);
    V->SelectByte(2);
    // The view reads at its cursor and then puts the stream back where the caller had it.
    EXPECT_EQ(S->Position(), 6);
    EXPECT_EQ(Log.Values.back(), Bytes({'2', '3', '4', '5', '6', '7', '8', '9'}));
    V->SetStream(nullptr);
    EXPECT_EQ(Freed, 0);
    V->SetStream(S);
    V->SetOwnsStream(true);
    // Setting the stream the view already owns must not free it, or the view would be left with a
    // dangling pointer.
    V->SetStream(S);
    EXPECT_EQ(Freed, 0);
    Free(V);
    // Keeps TearDown from freeing the same view again.
    V = nullptr;
    EXPECT_EQ(Freed, 1);
}

TEST(HexPanelLink, PanelFollowsItsViewAndLeavesItWhenEitherGoes)
{
    auto* V = New<TzvlHexView>(nullptr);
    auto* P = New<TzvlHexPanel>(nullptr);
    // Attached before there is a stream, so the panel's first reading has to come from the
    // notification that SetStream sends.
    P->SetHexView(V);
    EXPECT_EQ(V->ListenerCount(), 1);
    V->SetStream(StreamOf({0x48, 0x65, 0x6C, 0x6C, 0x6F}));
    V->SetOwnsStream(true);
    EXPECT_EQ(P->Edit(1)->Text(), "72");
    V->SelectByte(1);
    EXPECT_EQ(P->Edit(1)->Text(), "101");
    EXPECT_EQ(P->Edit(3)->Text(), std::to_string(0x6C65));
    P->SetReverseEndian(true);
    // The panel redraws its fields from the value it has as soon as the byte order changes; the
    // cursor has not moved.
    EXPECT_EQ(P->Edit(3)->Text(), std::to_string(0x656C));
    // Through its published property, as the designer sets it.
    auto* Other = New<TzvlHexView>(nullptr);
    zvl::SetObjectProp(P, "HexView", Other);
    EXPECT_EQ(zvl::GetObjectProp(P, "HexView"), Other);
    // Changing views takes the panel off the old view's list as well as adding it to the new one.
    EXPECT_EQ(V->ListenerCount(), 0);
    EXPECT_EQ(Other->ListenerCount(), 1);
    // A panel freed while attached leaves first.
    Free(P);
    EXPECT_EQ(Other->ListenerCount(), 0);
    Other->SelectByte(0);
    // A view freed under a panel leaves the panel without a view.
    P = New<TzvlHexPanel>(nullptr);
    P->SetHexView(V);
    Free(V);
    // The dying view must clear the panel's pointer, because the next SetHexView would otherwise
    // try to leave a view that is gone.
    EXPECT_EQ(P->HexView(), nullptr);
    P->SetHexView(Other);
    EXPECT_EQ(Other->ListenerCount(), 1);
    Free(P);
    Free(Other);
}

TEST(HexPublished, ViewAndPanelLists)
{
    // Lists properties as name and type in published order, so a reordered, renamed or retyped
    // property fails as surely as a missing one.
    auto Names = [](const zvl::TClassInfo& C) {
        std::vector<std::string> L;
        for (const zvl::TPropInfo* P : C.Properties()) L.push_back(P->Name() + ":" + P->TypeName());
        return L;
    };
    const std::vector<std::string> Head = {"Name:TComponentName", "Tag:Int64", "HelpContext:THelpContext",
                                           "HelpKeyword:TzvlString", "HelpType:THelpType"};
    std::vector<std::string> View = Head, Panel = Head;
    View.insert(View.end(), {"Align:TAlign", "TabOrder:LongInt", "OwnsStream:Boolean"});
    Panel.insert(Panel.end(), {"Align:TAlign", "TabOrder:LongInt", "ReverseEndian:Boolean", "HexView:IzvlHexView"});
    EXPECT_EQ(Names(TzvlHexView::StaticClassInfo()), View);
    EXPECT_EQ(Names(TzvlHexPanel::StaticClassInfo()), Panel);
    // The lower-case name is deliberate: lookup ignores case.
    const zvl::TPropInfo* H = TzvlHexPanel::StaticClassInfo().FindProperty("hexview");
    EXPECT_EQ(H->InterfaceType()->Guid, "{DB19EE55-080F-450D-A596-65F528C04A70}");
    EXPECT_EQ(TzvlHexView::StaticClassInfo().FindProperty("OwnsStream")->DefaultValue(), 0);
    EXPECT_EQ(TzvlHexPanel::StaticClassInfo().FindProperty("ReverseEndian")->DefaultValue(), 0);
}

} // namespace
