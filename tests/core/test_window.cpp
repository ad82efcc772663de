// Window state without a native window: geometry limits, change marks,
// the kind a new window takes, and the help attributes of components.
#include "zvl_main.h"

#include <gtest/gtest.h>

namespace {

// One row of the limits table. Both axes get the same minimum, maximum and request, so a single
// Expected serves width and height. Name becomes the last part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct TLimitCase {
    const char* Name;
    // A MaxW of 0 means no maximum, and one below MinW is ignored: with 150 and 100, a request of
    // 300 stays 300 while 120 is raised to 150.
    std::int32_t MinW, MaxW, Request, Expected;
};

class WindowLimits : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(WindowLimits, WidthIsLimitedAndHeightLikewise)
{
    const TLimitCase& C = GetParam();
    auto* W = New<TzvlWindow>(nullptr);
    W->SetMinWidth(C.MinW);
    W->SetMaxWidth(C.MaxW);
    W->SetMinHeight(C.MinW);
    W->SetMaxHeight(C.MaxW);
    W->ResizeTo(C.Request, C.Request);
    EXPECT_EQ(W->Width(), C.Expected);
    EXPECT_EQ(W->Height(), C.Expected);
    Free(W);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowLimits,
                         ::testing::Values(TLimitCase{"ZeroTakesTheDefaultMinimum", 2, 0, 0, 2},
                                           TLimitCase{"NoMaximum", 2, 0, 5000, 5000},
                                           TLimitCase{"AboveMaximum", 10, 200, 300, 200},
                                           TLimitCase{"MaximumBelowMinimumIsIgnored", 150, 100, 300, 300},
                                           TLimitCase{"BelowMinimumWhenMaximumIgnored", 150, 100, 120, 150}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(Window, NewWindowIs16By16WithUnpushedChanges)
{
    auto* W = New<TzvlWindow>(nullptr);
    EXPECT_EQ(W->Width(), 16);
    EXPECT_EQ(W->Height(), 16);
    EXPECT_EQ(W->PrevWidth(), 16);
    // Both marks start set though nothing was moved or resized, so a test that looks for a change
    // must clear them first.
    EXPECT_TRUE(W->SizeChanged());
    EXPECT_TRUE(W->PosChanged());
    EXPECT_FALSE(W->HasNativeWindow());
    // Its canvas draws on it and goes with it.
    ASSERT_NE(dynamic_cast<TzvlCanvas*>(W->GetCanvas()), nullptr);
    EXPECT_EQ(W->GetCanvas()->GetWindow(), W);
    Free(W);
}

TEST(Window, MovesAndResizesKeepThePreviousValuesAndMarkTheChange)
{
    auto* W = New<TzvlWindow>(nullptr);
    W->SetSizeChanged(false);
    W->SetPosChanged(false);
    W->SetLeft(30);
    W->SetTop(40);
    EXPECT_TRUE(W->PosChanged());
    EXPECT_FALSE(W->SizeChanged());
    // Setting Top did not touch PrevLeft: it still holds the 0 from before SetLeft(30), and
    // becomes 30 only with the next SetLeft.
    EXPECT_EQ(W->PrevLeft(), 0);
    W->SetLeft(35);
    EXPECT_EQ(W->PrevLeft(), 30);
    EXPECT_EQ(W->Left(), 35);
    EXPECT_EQ(W->Top(), 40);

    W->SetWidth(100);
    W->SetHeight(50);
    EXPECT_TRUE(W->SizeChanged());
    EXPECT_EQ(W->PrevHeight(), 16);
    // An edge is the last pixel inside the window: 35 + 100 - 1 = 134 and 40 + 50 - 1 = 89.
    EXPECT_EQ(W->GetRightEdge(), 134);
    EXPECT_EQ(W->GetBottomEdge(), 89);
    TzvlRect Outer = W->GetOuterBounds();
    EXPECT_EQ(Outer.Left, 35);
    // The outer bounds are one larger than the size each way, 100 + 1 and 50 + 1, while the client
    // area keeps 100.
    EXPECT_EQ(Outer.Width, 101);
    EXPECT_EQ(Outer.Height, 51);
    TzvlRect Client = W->GetClientArea();
    EXPECT_EQ(Client.Left, 0);
    EXPECT_EQ(Client.Width, 100);
    Free(W);
}

TEST(Window, WhileLoadingOnlyALimitedValueMarksAChange)
{
    auto* W = New<TzvlWindow>(nullptr);
    W->SetSizeChanged(false);
    W->SetPosChanged(false);
    W->SetLoading(true);
    W->MoveTo(10, 20);
    W->ResizeTo(300, 200);
    EXPECT_FALSE(W->PosChanged());
    EXPECT_FALSE(W->SizeChanged());
    EXPECT_EQ(W->Left(), 10);
    EXPECT_EQ(W->Width(), 300);
    W->ResizeTo(0, 200);  // limited to the minimum: stored differs from asked
    EXPECT_TRUE(W->SizeChanged());
    // No minimum was set in this test, so the 0 is raised to the default of 2.
    EXPECT_EQ(W->Width(), 2);
    W->SetLoading(false);
    Free(W);
}

TEST(Window, KindFollowsTheOwnerUnlessModalOrPopup)
{
    auto* Top = New<TzvlWindow>(nullptr);
    auto* Child = New<TzvlWindow>(Top);
    auto* Popup = New<TzvlWindow>(Top, wkPopup);
    auto* Modal = New<TzvlWindow>(Top, wkModal);
    // A plain component as owner is no window to be a child of, so the window made under it comes
    // out top level.
    auto* Owned = New<TComponent>(nullptr);
    auto* NotUnderWindow = New<TzvlWindow>(Owned);
    EXPECT_EQ(Top->WindowKind(), wkTopLevel);
    EXPECT_EQ(Child->WindowKind(), wkChild);
    EXPECT_EQ(Popup->WindowKind(), wkPopup);
    EXPECT_EQ(Modal->WindowKind(), wkModal);
    EXPECT_EQ(NotUnderWindow->WindowKind(), wkTopLevel);
    Free(Top);
    Free(Owned);
}

TEST(Window, ParentLinkForgetsAFreedParent)
{
    auto* P = New<TzvlWindow>(nullptr);
    // Neither window owns the other; SetParent alone links them, so C outlives P and is freed on
    // its own.
    auto* C = New<TzvlWindow>(nullptr);
    C->SetParent(P);
    EXPECT_TRUE(C->HasParent());
    Free(P);
    EXPECT_FALSE(C->HasParent());
    EXPECT_EQ(C->GetParent(), nullptr);
    Free(C);
}

TEST(Component, SettingHelpContextOrKeywordChoosesTheHelpTypeExceptWhileLoading)
{
    auto* C = New<TzvlComponent>(nullptr);
    EXPECT_EQ(C->HelpType(), htKeyword);
    C->SetHelpContext(12);
    EXPECT_EQ(C->HelpType(), htContext);
    C->SetHelpKeyword("abc");
    EXPECT_EQ(C->HelpType(), htKeyword);
    C->SetLoading(true);
    C->SetHelpContext(7);
    // The last setter before loading was SetHelpKeyword, so the type stays htKeyword although the
    // 7 is stored.
    EXPECT_EQ(C->HelpType(), htKeyword);
    EXPECT_EQ(C->HelpContext(), 7);
    Free(C);
}

} // namespace
