// The style manager and the built-in styles without a display: styles are
// made without fonts, which is enough for registration, selection, the
// palette each style writes and the metrics it answers.
#include "rtl_classes.h"
#include "zvl_colors.h"
#include "zvl_style.h"
#include "zvl_style_builtin.h"
#include "zvl_stylemanager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts the probes made since SetUp, which is how a test tells a fresh style from a reused one.
int GProbesMade = 0;
std::string GStyleSeenByProbe;

// Looks at the current style while it is being made, as a style that draws
// through CurrentStyle from its constructor would.
class TProbeStyle : public TzvlStyle {
public:
    TProbeStyle()
    {
        ++GProbesMade;
        // Asking for the metric as well as the class name makes the previous style answer as a
        // live object, not merely as a pointer that is not null. With no current style the record
        // is "none".
        GStyleSeenByProbe = CurrentStyle() ? CurrentStyle()->ClassName() + ":" + std::to_string(CurrentStyle()->CheckMarkSize()) : "none";
    }
};

// Its name can be registered and found like any other, so a selection fails only at the point
// where the instance is made.
class TFailingStyle : public TzvlStyle {
public:
    TFailingStyle() { throw std::runtime_error("no style today"); }
};

class StyleManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing before registering leaves just what InitStyleUnits registers. A "Probe" or
        // "Failing" from an earlier test would otherwise upset the exact list of names and the
        // selected style.
        zvl::DoneStyleUnits();
        zvl::InitStyleUnits();
        GProbesMade = 0;
        GStyleSeenByProbe.clear();
    }
    void TearDown() override { zvl::DoneStyleUnits(); }

    static std::vector<std::string> Names()
    {
        TStringList L;
        // ListStyleNames has to empty the list it is given: if it only appended, "stale" would
        // show up in front of "auto" and the comparisons would fail.
        L.Add("stale");
        GetStyleManager()->ListStyleNames(&L);
        std::vector<std::string> V;
        for (int I = 0; I < L.Count(); ++I) V.push_back(L.Get(I));
        return V;
    }
};

} // namespace

TEST_F(StyleManager, BuiltinStylesRegisterOnceInTheirOrder)
{
    const std::vector<std::string> Want = {"auto", "Win2000", "Motif", "Carbon", "Plastic Dark", "Plastic Dark Gray",
                                           "Plastic Medium Gray", "Plastic Light Gray"};
    EXPECT_EQ(Names(), Want);
    // A second registration must neither add duplicates nor change the order.
    zvl::RegisterBuiltinStyles();
    EXPECT_EQ(Names(), Want);
    GetStyleManager()->RegisterStyle("Probe", NewStyleOf<TProbeStyle>);
    EXPECT_EQ(Names().back(), "Probe") << "later styles follow the built-in ones";
}

// Lookup folds case, but the manager remembers the name as the caller typed it: "plastic dark"
// finds "Plastic Dark" and is reported back in lower case.
TEST_F(StyleManager, SelectionIgnoresCaseKeepsTheSpellingAndMakesTheCurrentStyle)
{
    TzvlStyleManager* M = GetStyleManager();
    EXPECT_EQ(M->CurrentStyleName(), "auto");
    ASSERT_TRUE(M->SelectStyle("plastic dark"));
    EXPECT_EQ(M->CurrentStyleName(), "plastic dark");
    ASSERT_NE(M->ActiveStyle(), nullptr);
    EXPECT_EQ(M->ActiveStyle()->ClassName(), "TzvlPlasticDarkStyle");
    EXPECT_EQ(CurrentStyle(), M->ActiveStyle());
    EXPECT_EQ(ResolveColor(clWindowBackground), 0xFF343434u);

    TzvlStyle* Before = M->ActiveStyle();
    // A marker colour that no style writes. If the failed selection reset or rewrote the palette
    // before looking up the name, the marker would be gone.
    AssignNamedColor(clText1, 0xFF123456);
    EXPECT_FALSE(M->SelectStyle("No Such Style"));
    EXPECT_EQ(M->ActiveStyle(), Before);
    EXPECT_EQ(M->CurrentStyleName(), "plastic dark");
    EXPECT_EQ(ResolveColor(clText1), 0xFF123456u) << "an unknown name leaves the palette alone";
}

TEST_F(StyleManager, AutoAndWin2000AreTheSameLook)
{
    TzvlStyleManager* M = GetStyleManager();
    ASSERT_NE(M->ActiveStyle(), nullptr);
    // The name is copied out because the next selection replaces the instance it came from.
    const std::string Auto = M->ActiveStyle()->ClassName();
    ASSERT_TRUE(M->SelectStyle("WIN2000"));
    EXPECT_EQ(M->ActiveStyle()->ClassName(), Auto);
    EXPECT_EQ(Auto, "TzvlWin2000Style");
}

// Selecting the active style is not a no-op. Callers can rely on it to undo colours changed by
// hand, here button face green back to 0xFFD5D2CD. The probe sets no colours itself, so that value
// has to come from the defaults.
TEST_F(StyleManager, SelectingTheSameStyleAgainMakesAFreshOneThatRestoresItsColours)
{
    TzvlStyleManager* M = GetStyleManager();
    M->RegisterStyle("Probe", NewStyleOf<TProbeStyle>);
    ASSERT_TRUE(M->SelectStyle("Probe"));
    AssignNamedColor(clButtonFace, 0xFF00FF00);
    ASSERT_TRUE(M->SelectStyle("probe"));
    // Two selections give two constructor runs, although the names differ only in case.
    EXPECT_EQ(GProbesMade, 2);
    EXPECT_EQ(ResolveColor(clButtonFace), 0xFFD5D2CDu);
}

TEST_F(StyleManager, CurrentStyleNeverNamesAFreedStyle)
{
    TzvlStyleManager* M = GetStyleManager();
    M->RegisterStyle("Probe", NewStyleOf<TProbeStyle>);
    M->RegisterStyle("Failing", NewStyleOf<TFailingStyle>);
    ASSERT_TRUE(M->SelectStyle("Motif"));

    // While the new style is made, the old one is still there to draw with.
    ASSERT_TRUE(M->SelectStyle("Probe"));
    // The probe's constructor ran while Motif was still current and could answer 13 for its check
    // mark. Freeing the old style before making the new one would break a constructor that draws
    // through CurrentStyle.
    EXPECT_EQ(GStyleSeenByProbe, "TzvlMotifStyle:13");
    EXPECT_EQ(CurrentStyle(), M->ActiveStyle());

    // A style that cannot be made changes nothing.
    TzvlStyle* Kept = M->ActiveStyle();
    // The exception passes through SelectStyle to the caller. Instance, current style and name
    // must all be as before, so none of them may be left changed when the constructor throws.
    EXPECT_THROW(M->SelectStyle("Failing"), std::runtime_error);
    EXPECT_EQ(M->ActiveStyle(), Kept);
    EXPECT_EQ(CurrentStyle(), Kept);
    EXPECT_EQ(M->CurrentStyleName(), "Probe");

    // Freeing the instance also clears CurrentStyle, so nobody is left with a dangling pointer.
    // The selected name survives, and ActiveStyle uses it to build the style again on demand.
    M->FreeStyleInstance();
    EXPECT_EQ(CurrentStyle(), nullptr);
    // The next use makes one again from the current name.
    ASSERT_NE(M->ActiveStyle(), nullptr);
    EXPECT_EQ(M->ActiveStyle()->ClassName(), "TProbeStyle");
}

TEST_F(StyleManager, WithoutRegistrationsThereIsNoStyle)
{
    // TearDown calls DoneStyleUnits once more after this, so a second call in a row has to be
    // harmless. Without registrations the manager answers with null or false and does not throw.
    zvl::DoneStyleUnits();
    EXPECT_EQ(GetStyleManager()->ActiveStyle(), nullptr);
    EXPECT_EQ(GetStyleManager()->CreateStyleInstance("auto"), nullptr);
    EXPECT_FALSE(GetStyleManager()->SelectStyle("auto"));
}

TEST_F(StyleManager, EachStyleWritesItsPaletteOverTheDefaults)
{
    // One palette name and the colour it must resolve to once the style is selected.
    struct TEntry {
        TzvlColor Name;
        TzvlColor Value;
    };
    struct {
        const char* Style;
        std::vector<TEntry> Want;
    } Cases[] = {
        {"Win2000", {{clWindowBackground, 0xFFD5D2CD}, {clShadow2, 0xFF424142}, {clLinkText, 0xFF0000FF}}},
        {"Motif",
         {{clWindowBackground, 0x00999999}, {clButtonFace, 0x00999999}, {clBoxColor, 0x00999999},
          {clListBox, 0x00999999}, {clText1, 0xFF000000}, {clShadow1, 0xFF848284}}},
        {"Carbon",
         {{clWindowBackground, 0xFF333333}, {clText1, 0xFFC0C0C0}, {clUnset, 0xFF24617A}, {clMenuDisabled, 0xFF333333},
          {clGrabBar, 0xFF3399FF}, {clText2, 0xFF000040}, {clLinkText, 0xFF0000FF}}},
        // The last palette entry of each scheme group shows the mapping.
        {"Plastic Dark",
         {{clGridHeader, 0xFF343434}, {clHintBackground, 0xFF222222}, {clInactiveWgFrame, 0xFF141414},
          {clWidgetFrame, 0xFF454545}, {clGridInactiveSelText, 0xFFDDDDDD}, {clGridInactiveSel, 0xFF4B5367},
          {clScrollBar, 0xFF464646}, {clGridLines, 0xFF101010}, {clGrabBar, 0xFF4A669B}, {clText2, 0xFF000040}}},
        {"Plastic Dark Gray",
         {{clGridHeader, 0xFF535353}, {clHintBackground, 0xFF3A3A3A}, {clInactiveWgFrame, 0xFF282828},
          {clWidgetFrame, 0xFF6A6A6A}, {clGridInactiveSelText, 0xFFE5E5E5}, {clGridInactiveSel, 0xFF596678},
          {clScrollBar, 0xFF6A6A6A}, {clGridLines, 0xFF303030}, {clGrabBar, 0xFF506FAC}}},
        {"Plastic Medium Gray",
         {{clGridHeader, 0xFFB8B8B8}, {clHintBackground, 0xFFFFFFFF}, {clInactiveWgFrame, 0xFF707070},
          {clWidgetFrame, 0xFFCDCDCD}, {clGridInactiveSelText, 0xFF373737}, {clGridInactiveSel, 0xFFB7CDF9},
          {clScrollBar, 0xFFC8C8C8}, {clGridLines, 0xFF686868}, {clGrabBar, 0xFF74AAF3}}},
        {"Plastic Light Gray",
         {{clGridHeader, 0xFFD6D6D6}, {clHintBackground, 0xFFFFFFFF}, {clInactiveWgFrame, 0xFF737373},
          {clWidgetFrame, 0xFFEBEBEB}, {clText1, 0xFF373737}, {clGridInactiveSel, 0xFFB7CDF9},
          {clScrollBar, 0xFFE8E8E8}, {clGridLines, 0xFF7C7C7C}, {clGrabBar, 0xFF9BCAFA}}},
    };
    // Carbon first, so that every later style shows the defaults come back.
    ASSERT_TRUE(GetStyleManager()->SelectStyle("Carbon"));
    // The cases share one palette and run in order, so a colour left over from the previous style
    // shows up as a mismatch. Carbon leaves the window background at 0xFF333333, for example, and
    // Win2000 must bring it to 0xFFD5D2CD.
    for (const auto& C : Cases) {
        ASSERT_TRUE(GetStyleManager()->SelectStyle(C.Style)) << C.Style;
        for (const TEntry& E : C.Want) EXPECT_EQ(ResolveColor(E.Name), E.Value) << C.Style << " entry " << std::hex << E.Name;
    }
}

TEST_F(StyleManager, EachStyleAnswersItsMetrics)
{
    struct {
        const char* Style;
        // Both rectangles hold one amount per side, not two corners: {3, 3, 3, 3} means three on
        // every edge.
        TRect Sunken, Insets;
        TPoint Offset;
        bool Hover;
    } Cases[] = {
        {"auto", {2, 2, 2, 2}, {3, 3, 3, 3}, {1, 1}, false},
        {"Motif", {2, 2, 2, 2}, {4, 4, 4, 4}, {1, 1}, false},
        {"Carbon", {1, 1, 1, 1}, {2, 2, 2, 2}, {0, 0}, true},
        {"Plastic Medium Gray", {2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0}, true},
    };
    for (const auto& C : Cases) {
        ASSERT_TRUE(GetStyleManager()->SelectStyle(C.Style));
        TzvlStyle* S = CurrentStyle();
        EXPECT_EQ(S->SunkenFrameWidths(), C.Sunken) << C.Style;
        EXPECT_EQ(S->ButtonFaceInsets(), C.Insets) << C.Style;
        EXPECT_EQ(S->PressedOffset(), C.Offset) << C.Style;
        EXPECT_EQ(S->ButtonsTrackHover(), C.Hover) << C.Style;
        // These three metrics are the same for all four styles in the table, so they are checked
        // as constants and have no column.
        EXPECT_EQ(S->BevelEdgeWidth(), 1) << C.Style;
        EXPECT_EQ(S->CheckMarkSize(), 13) << C.Style;
        EXPECT_EQ(S->MenuDividerHeight(), 2) << C.Style;
    }
}
