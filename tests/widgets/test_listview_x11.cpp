// The list view on the private X server with real input through XTEST: a
// list of 10,000 items selected by clicks, Shift and Ctrl with the mouse
// and the keys, a column border dragged in the header, and what rows,
// images and header cells look like on the screen.
#include "zvl_colors.h"
#include "zvl_form.h"
#include "zvl_image.h"
#include "zvl_imagelist.h"
#include "zvl_listview.h"
#include "zvl_scrollbar.h"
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

std::uint32_t RGB(TzvlColor C) { return ResolveColor(C) & 0xFFFFFF; }

class ListViewX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        Form->SetWindowPosition(wpUser);
        Form->SetPosition(100, 100, 600, 400);
        LV = New<TzvlListView>(Form);
        LV->SetPosition(10, 10, 420, 300);
        LV->SetMultiSelect(true);
        const char* Titles[] = {"Name", "Size", "Kind"};
        for (const char* T : Titles) {
            TzvlLVColumn* C = LV->Columns()->Add();
            C->SetCaption(T);
            C->SetWidth(120);
        }
        LV->OnSelectionChanged = [this](TzvlListView*, TzvlLVItem*, std::int32_t, bool S) { ++(S ? Added : Removed); };
    }
    void TearDown() override
    {
        Free(Form);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }

    void Fill(int N)
    {
        for (int I = 0; I < N; ++I) {
            TzvlLVItem* Item = LV->Items()->Add();
            Item->SetCaption("Item " + std::to_string(I));
            Item->SubItems()->Add(std::to_string(I * 3));
            Item->SubItems()->Add(I % 2 ? "odd" : "even");
        }
    }
    bool Viewable() const
    {
        return zvltest::Mapped(Client.Dpy(), LV->WinHandle());
    }
    void Show()
    {
        Form->Show();
        ASSERT_TRUE(Until([&] { return Viewable(); }));
        XSetInputFocus(Client.Dpy(), Form->WinHandle(), RevertToParent, CurrentTime);
        XSync(Client.Dpy(), False);
        ASSERT_TRUE(Until([&] { return zvl::KeyboardFocusRoot() == Form; }));
        Form->SetFocusedChild(LV);
        ASSERT_EQ(DeepestActiveWidget(), LV);
    }
    void PointAt(std::int32_t X, std::int32_t Y)
    {
        const TPoint P = LV->TranslateToScreen(LV, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
    }
    // A real click in a row that is in view, with the modifiers held.
    void ClickRow(int Row, unsigned Modifiers = 0)
    {
        PointAt(40, LV->ItemRect(Row).Top + 2);
        if (Modifiers & zvltest::kmShift) zvltest::PressKey(Client.Dpy(), XK_Shift_L);
        if (Modifiers & zvltest::kmControl) zvltest::PressKey(Client.Dpy(), XK_Control_L);
        zvltest::ClickButton(Client.Dpy(), 1);
        if (Modifiers & zvltest::kmControl) zvltest::ReleaseKey(Client.Dpy(), XK_Control_L);
        if (Modifiers & zvltest::kmShift) zvltest::ReleaseKey(Client.Dpy(), XK_Shift_L);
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
        return zvltest::ReadPixel(Client.Dpy(), LV->WinHandle(), X, Y);
    }
    bool Sel(int Row) const { return LV->Selected(LV->Items()->Item(Row)); }
    // The last row lies wholly above the horizontal bar.
    bool LastRowInView() const
    {
        const TzvlRect R = LV->ItemRect(LV->Items()->Count() - 1);
        return R.Top >= 2 + LV->HeaderHeight() && R.BottomEdge() < LV->HScrollBar()->Top();
    }

    zvltest::XClient Client;
    TzvlForm* Form = nullptr;
    TzvlListView* LV = nullptr;
    int Added = 0, Removed = 0;
};

TEST_F(ListViewX11, TenThousandItemsTakeRangesByShiftAndSingleRowsByCtrl)
{
    Fill(10000);
    Show();
    ClickRow(2);
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 2 && Sel(2); }));
    EXPECT_EQ(RGB(clSelection), PixelAt(300, LV->ItemRect(2).Top + 1));

    // Shift+End: the range from the focus to the end, scrolled into view.
    zvltest::TapKey(Client.Dpy(), XK_End, zvltest::kmShift);
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 9999; }));
    EXPECT_EQ(LV->SelectionCount(), 9998);
    EXPECT_FALSE(Sel(1));
    EXPECT_EQ(Added, 9998);
    EXPECT_TRUE(LastRowInView());

    // Ctrl+click takes one row out and puts it back.
    ClickRow(9995, zvltest::kmControl);
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 9995; }));
    EXPECT_FALSE(Sel(9995));
    EXPECT_EQ(LV->SelectionCount(), 9997);
    EXPECT_EQ(RGB(clListBox), PixelAt(300, LV->ItemRect(9995).Top + 1));
    EXPECT_EQ(RGB(clSelection), PixelAt(300, LV->ItemRect(9996).Top + 1));
    ClickRow(9995, zvltest::kmControl);
    ASSERT_TRUE(Until([&] { return Sel(9995); }));
    EXPECT_EQ(LV->SelectionCount(), 9998);

    // Home without modifiers: the focus alone is selected, at the top.
    zvltest::TapKey(Client.Dpy(), XK_Home);
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 0; }));
    EXPECT_EQ(LV->SelectionCount(), 1);
    EXPECT_TRUE(Sel(0));
    EXPECT_EQ(Removed, 1 + 9998);
    EXPECT_EQ(LV->VScrollBar()->Position(), 0);

    // Ctrl moves only the focus; the next Shift range starts there and
    // leaves the anchor row as it was.
    for (int I = 0; I < 3; ++I) zvltest::TapKey(Client.Dpy(), XK_Down, zvltest::kmControl);
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 3; }));
    EXPECT_EQ(LV->SelectionCount(), 1);
    ClickRow(6, zvltest::kmShift);
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 6; }));
    EXPECT_EQ(LV->SelectionCount(), 4);
    EXPECT_TRUE(Sel(0) && Sel(4) && Sel(5) && Sel(6));
    EXPECT_FALSE(Sel(3));

    // Paging down from row 6 keeps the focus row in view.
    zvltest::TapKey(Client.Dpy(), XK_Next);
    const std::int32_t Page = LV->VisibleHeight() / LV->ItemHeight();
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 6 + Page; }));
    EXPECT_EQ(LV->SelectionCount(), 1);
    const TzvlRect R = LV->ItemRect(6 + Page);
    EXPECT_GE(R.Top, 2 + LV->HeaderHeight());
    EXPECT_LT(R.BottomEdge(), LV->HScrollBar()->Top());
}

TEST_F(ListViewX11, DraggingAHeaderBorderResizesTheColumn)
{
    Fill(50);
    Show();
    TzvlLVColumn* First = LV->Columns()->Column(0);
    const std::int32_t HeaderMid = 2 + LV->HeaderHeight() / 2;
    const std::int32_t NewRight = 2 + 120 + 60 - 1;
    EXPECT_EQ(RGB(clButtonFace), PixelAt(NewRight, HeaderMid));
    // Two pixels left of the border, where the pointer takes the resize shape.
    PointAt(2 + 120 - 2, HeaderMid);
    ASSERT_TRUE(Until([&] { return LV->Cursor() == curSizeWE; }));
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(Until([&] { return LV->ResizingColumn() == First; }));
    PointAt(2 + 120 - 2 + 30, HeaderMid + 50);
    PointAt(2 + 120 - 2 + 60, HeaderMid + 50);
    ASSERT_TRUE(Until([&] { return First->Width() == 120 - 2 + 60 + 2; }));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    ASSERT_TRUE(Until([&] { return LV->ResizingColumn() == nullptr; }));
    Settle();
    EXPECT_EQ(First->Width(), 180);
    // The first header cell's shadow edge is where the border went.
    EXPECT_EQ(RGB(clShadow2), PixelAt(NewRight, HeaderMid));
    EXPECT_EQ(LV->TotalColumnWidth(), 420);
    EXPECT_EQ(LV->HScrollBar()->Max(), 420 + LV->VScrollBar()->Width() - (420 - 4));
    // The header did not take the press for a click.
    EXPECT_FALSE(First->Down());
}

TEST_F(ListViewX11, RowsShowTheirStateImageOrTheOneNumberedLikeTheRow)
{
    auto Solid = [](std::uint32_t Colour) {
        auto* I = New<TzvlImage>();
        I->AllocatePixels(32, 8, 8);
        for (int K = 0; K < 64; ++K) I->SetPixelValue(K % 8, K / 8, Colour);
        I->UploadToNative();
        return I;
    };
    auto* Normal = New<TzvlImageList>();
    Normal->AddImage(Solid(0xFFFF0000), -1);
    Normal->AddImage(Solid(0xFF00FF00), -1);
    Normal->AddImage(Solid(0xFF0000FF), -1);
    auto* Focus = New<TzvlImageList>();
    Focus->AddImage(Solid(0xFFFFFF00), 5);
    LV->SetImages(Normal);
    LV->SetImagesFocused(Focus);
    Fill(4);
    LV->Items()->Item(0)->SetImageIndex(2);
    LV->Items()->Item(3)->SetImageIndex(5);
    Show();
    auto ImagePixel = [&](int Row) { return PixelAt(2 + 3, LV->ItemRect(Row).Top + 3); };
    EXPECT_EQ(ImagePixel(0), 0x0000FFu);
    EXPECT_EQ(ImagePixel(1), 0x00FF00u);
    // Row 3 has no image 5 and there is no image 3: none.
    EXPECT_EQ(ImagePixel(3), RGB(clListBox));
    // Focused, the row takes the focused list, where image 5 exists.
    ClickRow(3);
    ASSERT_TRUE(Until([&] { return ImagePixel(3) == 0xFFFF00u; }));
    // Focused row 1 finds neither image 1 nor 3 in the focused list.
    ClickRow(1);
    ASSERT_TRUE(Until([&] { return LV->ItemIndex() == 1; }));
    Settle();
    EXPECT_EQ(ImagePixel(1), RGB(clSelection));
    EXPECT_EQ(ImagePixel(3), RGB(clListBox));
    LV->SetImages(nullptr);
    LV->SetImagesFocused(nullptr);
    Free(Normal);
    Free(Focus);
}

} // namespace
