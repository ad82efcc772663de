// zvl_styletest: a look chosen by name, and widgets of the classes the
// looks tell apart, for drawing on a recording canvas without a display.
#pragma once

#include "../core/zvl_widgettest.h"
#include "zvl_ColorWheel.h"
#include "zvl_button.h"
#include "zvl_label.h"
#include "zvl_reccanvas.h"
#include "zvl_style.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"

#include <functional>
#include <string>

namespace stest {

// Derived from the button, so not "TzvlButton" by name.
class TMyButton : public TzvlButton {
public:
    using TzvlButton::TzvlButton;
};

enum TWindowKind { wkButton, wkValueBar, wkLabel, wkMyButton };

using TExpect = std::function<void(TzvlCanvasBase& E)>;

class StyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvl::RegisterExtendedStyles();
        Button = New<TzvlButton>(nullptr);
        ValueBar = New<TzvlValueBar>(nullptr);
        Label = New<TzvlLabel>(nullptr);
        MyButton = New<TMyButton>(nullptr);
    }
    void TearDown() override
    {
        GetStyleManager()->FreeStyleInstance();
        Free(MyButton);
        Free(Label);
        Free(ValueBar);
        Free(Button);
    }
    TzvlStyle* Use(const std::string& AName)
    {
        EXPECT_TRUE(GetStyleManager()->SelectStyle(AName)) << AName;
        SetCurrentStyle(GetStyleManager()->ActiveStyle());
        return CurrentStyle();
    }
    TzvlWidget* Window(TWindowKind K)
    {
        switch (K) {
        case wkButton:   return Button;
        case wkValueBar: return ValueBar;
        case wkLabel:    return Label;
        case wkMyButton: return MyButton;
        }
        return nullptr;
    }
    // What the look draws, against what the expectation draws on the same
    // kind of canvas.
    void Check(TWindowKind K, const std::function<void(TzvlCanvasBase& C)>& ADraw, const TExpect& AExpect,
               const std::string& What)
    {
        TRecCanvas C(Window(K)), E(Window(K));
        ADraw(C);
        AExpect(E);
        EXPECT_EQ(C.Log, E.Log) << What;
    }

    TzvlButton* Button = nullptr;
    TzvlValueBar* ValueBar = nullptr;
    TzvlLabel* Label = nullptr;
    TMyButton* MyButton = nullptr;
};

} // namespace stest
