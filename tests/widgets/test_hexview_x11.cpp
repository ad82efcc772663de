// The hex view and its value panel on the private X server: a 1 MB file
// browsed with real keys, clicks and the wheel down to its last byte, the
// panel reading the bytes at the cursor after every move, and the cursor's
// red frame and the column backgrounds on the screen.
#include "rtl_streams.h"
#include "zvl_edit.h"
#include "zvl_form.h"
#include "zvl_hexview.h"
#include "zvl_scrollbar.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <X11/keysym.h>

#include <functional>
#include <string>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

void Pump() { zvlApplication()->WaitWindowMessage(20); }

constexpr std::int64_t FileSize = 1 << 20;

std::uint8_t ByteAt(std::int64_t I) { return static_cast<std::uint8_t>(I * 131 + (I >> 8)); }

class HexViewX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string Content(FileSize, '\0');
        for (std::int64_t I = 0; I < FileSize; ++I) Content[std::size_t(I)] = char(ByteAt(I));
        Dir.Write("data.bin", Content);
        Form = New<TzvlForm>(nullptr);
        Form->SetWindowPosition(wpUser);
        Form->SetPosition(100, 100, 620, 450);
        View = New<TzvlHexView>(Form);
        View->SetPosition(10, 10, 400, 300);
        Panel = New<TzvlHexPanel>(Form);
        Panel->SetPosition(10, 320, 600, 100);
        // The panel hears of the stream when it listens before it comes.
        Panel->SetHexView(View);
        View->SetOwnsStream(true);
        View->SetStream(New<TFileStream>(Dir.File("data.bin"), fmOpenRead));
    }
    void TearDown() override
    {
        Free(Form);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }

    void Show()
    {
        Form->Show();
        ASSERT_TRUE(Until([&] {
            return zvltest::Mapped(Client.Dpy(), View->WinHandle());
        }));
        XSetInputFocus(Client.Dpy(), Form->WinHandle(), RevertToParent, CurrentTime);
        XSync(Client.Dpy(), False);
        ASSERT_TRUE(Until([&] { return zvl::KeyboardFocusRoot() == Form; }));
        Form->SetFocusedChild(View);
        ASSERT_EQ(DeepestActiveWidget(), View);
    }
    void ClickAt(std::int32_t X, std::int32_t Y)
    {
        const TPoint P = View->TranslateToScreen(View, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
        zvltest::ClickButton(Client.Dpy(), 1);
    }
    static bool Until(const std::function<bool()>& Condition) { return zvltest::WaitFor(Condition, Pump); }
    void Settle()
    {
        for (int I = 0; I < 10; ++I) {
            XSync(Client.Dpy(), False);
            Pump();
        }
    }
    std::uint32_t PixelAt(std::int32_t X, std::int32_t Y) const
    {
        XSync(apptest::Dpy(), False);
        return zvltest::ReadPixel(Client.Dpy(), View->WinHandle(), X, Y);
    }
    // What the panel should read at a position: the bytes that follow, up to eight.
    static std::uint64_t ValueAt(std::int64_t Pos)
    {
        std::uint64_t V = 0;
        for (std::int64_t K = 0; K < 8 && Pos + K < FileSize; ++K) V |= std::uint64_t(ByteAt(Pos + K)) << (8 * K);
        return V;
    }
    // The cursor is at Pos and the panel reads the bytes there.
    bool At(std::int64_t Pos) const
    {
        return View->CursorPos() == Pos && Panel->Edit(7)->Text() == std::to_string(ValueAt(Pos)) &&
               Panel->Edit(1)->Text() == std::to_string(ByteAt(Pos));
    }
    // The top edge of the byte's hex and character cells; the byte is in view.
    std::uint32_t HexFramePixel(std::int64_t Pos)
    {
        const std::int64_t N = View->BytesPerLine(), Row = Pos / N - View->TopRow();
        const std::int32_t X = View->HexLeft() + std::int32_t(Pos % N) * (View->HexCellWidth() + 5);
        return PixelAt(X + View->HexCellWidth() / 2, View->EdgeWidth() + std::int32_t(Row) * View->RowHeight());
    }
    std::uint32_t CharFramePixel(std::int64_t Pos)
    {
        const std::int64_t N = View->BytesPerLine(), Row = Pos / N - View->TopRow();
        const std::int32_t X = View->CharLeft() + std::int32_t(Pos % N) * View->CharWidth();
        return PixelAt(X + View->CharWidth() / 2, View->EdgeWidth() + std::int32_t(Row) * View->RowHeight());
    }

    zvltest::TempDir Dir;
    zvltest::XClient Client;
    TzvlForm* Form = nullptr;
    TzvlHexView* View = nullptr;
    TzvlHexPanel* Panel = nullptr;
};

TEST_F(HexViewX11, BrowsingAMegabyteToItsEndWithThePanelFollowing)
{
    Show();
    const std::int64_t N = View->BytesPerLine(), R = View->VisibleRows();
    ASSERT_GT(N, 4);
    ASSERT_GT(R, 4);
    EXPECT_EQ(View->OffsetDigits(), 6);
    EXPECT_TRUE(At(0));

    // A click on the fourth hex cell of the second row.
    const std::int32_t E = View->EdgeWidth(), H = View->RowHeight();
    ClickAt(View->HexLeft() + 3 * (View->HexCellWidth() + 5) + 2, E + H + H / 2);
    ASSERT_TRUE(Until([&] { return At(N + 3); }));
    Settle();
    EXPECT_EQ(HexFramePixel(N + 3), 0xFF0000u);
    EXPECT_EQ(CharFramePixel(N + 3), 0xFF0000u);
    EXPECT_EQ(HexFramePixel(N + 4), 0xD3D3D3u);

    // Paging keeps the rows whole and the panel in step.
    std::int64_t Pos = N + 3;
    for (int I = 0; I < 3; ++I) {
        zvltest::TapKey(Client.Dpy(), XK_Next);
        Pos += N * (R - 1);
        ASSERT_TRUE(Until([&] { return At(Pos); })) << I;
        EXPECT_LE(View->TopRow() * N, Pos);
        EXPECT_LE(Pos, (View->TopRow() + R) * N);
    }
    zvltest::TapKey(Client.Dpy(), XK_Right, zvltest::kmControl);
    ASSERT_TRUE(Until([&] { return At(Pos + 4); }));

    // Ctrl+End: the last byte, the last rows in view.
    zvltest::TapKey(Client.Dpy(), XK_End, zvltest::kmControl);
    ASSERT_TRUE(Until([&] { return At(FileSize - 1); }));
    EXPECT_EQ(View->TopRow(), (FileSize - 1) / N - R + 1);
    EXPECT_EQ(Panel->Edit(7)->Text(), std::to_string(ByteAt(FileSize - 1)));
    Settle();
    EXPECT_EQ(HexFramePixel(FileSize - 1), 0xFF0000u);
    zvltest::TapKey(Client.Dpy(), XK_Right);
    zvltest::TapKey(Client.Dpy(), XK_Down);
    Settle();
    EXPECT_TRUE(At(FileSize - 1));

    // Up and Home move within the rows; the wheel scrolls without moving the cursor.
    zvltest::TapKey(Client.Dpy(), XK_Up);
    ASSERT_TRUE(Until([&] { return At(FileSize - 1 - N); }));
    zvltest::TapKey(Client.Dpy(), XK_Home);
    const std::int64_t RowStart = (FileSize - 1 - N) / N * N;
    ASSERT_TRUE(Until([&] { return At(RowStart); }));
    const std::int64_t Top = View->TopRow();
    zvltest::ClickButton(Client.Dpy(), 4);
    ASSERT_TRUE(Until([&] { return View->TopRow() < Top; }));
    EXPECT_TRUE(At(RowStart));

    // Ctrl+Home: back to the first byte, scrolled to the top.
    zvltest::TapKey(Client.Dpy(), XK_Home, zvltest::kmControl);
    ASSERT_TRUE(Until([&] { return At(0); }));
    EXPECT_EQ(View->TopRow(), 0);
    Settle();
    EXPECT_EQ(HexFramePixel(0), 0xFF0000u);
}

TEST_F(HexViewX11, TheLastRowEndsWithTheOffsetAfterTheData)
{
    Show();
    // A view shorter than the data still paints a partial row, and a stream
    // that ends a row draws the offset of the empty row after it.
    View->SetStream(New<TMemoryStream>());
    auto* S = static_cast<TMemoryStream*>(View->Stream());
    const std::int64_t N = View->BytesPerLine();
    std::string Data(std::size_t(2 * N), 'x');
    S->Write(Data.data(), std::int64_t(Data.size()));
    View->Redraw();
    Settle();
    const std::int32_t E = View->EdgeWidth(), H = View->RowHeight();
    // Offsets 0, N and 2N: text pixels in three rows of the offset column, none in the fourth.
    auto RowHasText = [&](int Row) {
        XSync(apptest::Dpy(), False);
        const auto Pixels = zvltest::ReadPixels(Client.Dpy(), View->WinHandle(), E, E + Row * H, View->OffsetWidth(), H);
        EXPECT_FALSE(Pixels.empty());
        for (std::uint32_t P : Pixels)
            if (P != 0xA9A9A9u) return true;
        return false;
    };
    EXPECT_TRUE(RowHasText(0));
    EXPECT_TRUE(RowHasText(1));
    EXPECT_TRUE(RowHasText(2));
    EXPECT_FALSE(RowHasText(3));
    // The empty view of no stream shows only the backgrounds.
    View->SetStream(nullptr);
    Settle();
    EXPECT_FALSE(RowHasText(0));
    EXPECT_EQ(Panel->Edit(7)->Text(), "0");
    // Too small for a byte or a row, with and without data, it still paints.
    View->SetStream(New<TStringStream>("0123456789"));
    for (std::int32_t W : {2, 30}) {
        View->SetPosition(10, 10, W, 12);
        View->Redraw();
        zvltest::TapKey(Client.Dpy(), XK_End, zvltest::kmControl);
        Settle();
        EXPECT_EQ(View->CursorPos(), 9);
        EXPECT_EQ(View->BytesPerLine(), 1);
        zvltest::TapKey(Client.Dpy(), XK_Home, zvltest::kmControl);
        Settle();
        EXPECT_EQ(View->CursorPos(), 0);
    }
}

} // namespace
