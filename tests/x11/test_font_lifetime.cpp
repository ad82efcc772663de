// Fonts and canvases that outlive the application: the display is gone,
// so they draw and measure nothing, and freeing them later is harmless.
#include <gtest/gtest.h>

#include "zvl_main.h"
#include "zvl_xvfb.h"

ZVL_USE_XVFB();

TEST(FontLifetime, FontsAndCanvasesOutlivingTheApplicationAreHarmless)
{
    TzvlApplication* A = zvlApplication();
    ASSERT_TRUE(A->IsInitialized());
    A->Initialize();
    TzvlFont* F = A->AcquireFont("Liberation Sans-10");
    ASSERT_NE(F, nullptr);
    ASSERT_GT(F->MeasureText("abc"), 0);
    auto* W = New<TzvlWindow>(nullptr);  // not owned by the application
    W->ResizeTo(50, 20);
    W->SetNativeVisible(true);
    TzvlCanvasBase* C = W->GetCanvas();
    C->BeginPaint();
    C->SelectFont(F);
    C->FillRect(0, 0, 10, 10);
    C->EndPaint();
    ASSERT_NE(static_cast<TzvlX11Canvas*>(C)->BackBuffer(), 0u);

    zvl::DoneMainUnit();  // the application and its display go

    EXPECT_EQ(F->MeasureText("abc"), 0);
    EXPECT_EQ(F->GetLineHeight(), 0);
    EXPECT_EQ(static_cast<TzvlX11Canvas*>(C)->BackBuffer(), 0u);
    C->BeginPaint();  // no display: a pass that draws nothing
    C->SelectFont(F);
    C->TextOut(0, 0, "abc");
    C->FillRect(0, 0, 10, 10);
    C->EndPaint();
    Free(F);

    // A new application opens fonts of its own.
    TzvlApplication* B = zvlApplication();
    ASSERT_TRUE(B->IsInitialized());
    B->Initialize();
    TzvlFont* G = B->AcquireFont("Liberation Sans-10");
    ASSERT_NE(G, nullptr);
    EXPECT_GT(G->MeasureText("abc"), 0);
    Free(G);
    Free(W);
    zvl::DoneMainUnit();
}
