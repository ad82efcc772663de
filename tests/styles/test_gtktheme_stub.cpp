// The desktop colours read through a stand-in GTK library whose every
// colour is known: which named colour takes which theme colour, the high
// byte of each channel, one start of GTK for many readings, and the
// program's arguments, locale and X error handlers left alone.
#include "../core/zvl_widgettest.h"
#include "zvl_gtktest.h"
#include "zvl_stubgtk.h"

#include <dlfcn.h>

ZVL_NO_DISPLAY();

using namespace stest;

namespace {

enum { Fg, Bg, Light, Dark, Mid, Text, Base, TextAA };
enum { Normal = 0, Active = 1, Selected = 3, Insensitive = 4 };

const struct {
    TzvlColor Name;
    int Array, State;
} Mapping[] = {
    {clWindowBackground, Bg, Normal},    {clButtonFace, Bg, Insensitive},      {clShadow1, Fg, Insensitive},
    {clShadow2, Dark, Insensitive},      {clSelection, Base, Selected},        {clSelectionText, Text, Selected},
    {clText1, Text, Normal},             {clGridSelection, Base, Selected},    {clGridSelectionText, Text, Selected},
    {clGridInactiveSel, TextAA, Selected}, {clGridInactiveSelText, Text, Normal}, {clInactiveSel, TextAA, Selected},
    {clInactiveSelText, Text, Normal},   {clBoxColor, Base, Normal},           {clListBox, Base, Normal},
    {clGridLines, Mid, Normal},          {clGrabBar, Bg, Active},              {clHilite2, Light, Normal},
    {clHilite1, Mid, Normal},            {clScrollBar, Bg, Active},            {clHintBackground, Dark, Normal},
    {clTextCursor, Text, Normal},
};

// The stand-in's red channel is (array * 16 + state) in its high byte,
// green $00FF and blue $FF00; the normal background is $ED12 $EC34 $EB56.
TPalette ThemePalette(const TPalette& Defaults)
{
    TPalette P = Defaults;
    for (const auto& M : Mapping)
        P[M.Name & 0xFF] = M.Array == Bg && M.State == Normal ? 0xFFEDECEB
                                                              : MakeOpaqueColor(M.Array * 16 + M.State, 0x00, 0xFF);
    return P;
}

const TStubGtkState& StubState()
{
    void* H = dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(H, nullptr);
    auto* S = H ? static_cast<TStubGtkState*>(dlsym(H, "zvl_stub_gtk_state")) : nullptr;
    if (H) dlclose(H);  // only the reference this lookup took
    static TStubGtkState Missing{};
    EXPECT_NE(S, nullptr) << "the stand-in library is the one loaded";
    return S ? *S : Missing;
}

} // namespace

TEST(DesktopColors, ReadFromTheStandInEachTimeALookIsCreated)
{
    zvl::RegisterExtendedStyles();
    std::setlocale(LC_ALL, "C");
    const TPalette Defaults = DefaultPalette();
    const TPalette Theme = ThemePalette(Defaults);
    const std::string Program = ParamStr(0);

    SelectKeepingProcessState("System Colors");
    EXPECT_EQ(ReadPalette(), Theme);
    const TStubGtkState& S = StubState();
    EXPECT_EQ(S.InitCalls, 1);
    EXPECT_EQ(S.ArgcSeen, ParamCount() + 1);
    EXPECT_EQ(ParamStr(0), Program) << "GTK works on a copy of the arguments";
    EXPECT_EQ(S.WindowsMade, 1);
    EXPECT_EQ(S.Resized, 1001);
    EXPECT_EQ(S.Realized, 1);
    EXPECT_EQ(S.Destroyed, 1);

    // In between a fixed look runs on the defaults with its own background.
    SelectKeepingProcessState("Chrome silver");
    TPalette Silver = Defaults;
    Silver[1] = 0xFFD3D3D3;
    EXPECT_EQ(ReadPalette(), Silver);

    for (const char* Name : {"System Colors", "Hoover System Flat", "Ellipse system", "Chrome system",
                             "System Colors Style1", "System Colors Style2"}) {
        for (std::uint32_t I = 1; I <= 0x21; ++I) AssignNamedColor(0x80000000u | I, 0xFF999999);
        SelectKeepingProcessState(Name);
        EXPECT_EQ(ReadPalette(), Theme) << Name;
    }
    EXPECT_EQ(S.InitCalls, 1) << "started once";
    EXPECT_EQ(S.WindowsMade, 7);
    EXPECT_EQ(S.Destroyed, 7);
    GetStyleManager()->FreeStyleInstance();
}
