/*
 * Connects the toolkit's own styles to the style manager and to the paint passes. Start-up
 * installs the font callback and then registers the styles; shut-down takes the callback away
 * before it frees the manager.
 */
#include "zvl_style_builtin.h"

#include "rtl_sysutils.h"
#include "zvl_base_canvas.h"
#include "zvl_main_font.h"
#include "zvl_style_carbon.h"
#include "zvl_style_motif.h"
#include "zvl_style_plastic.h"
#include "zvl_style_win2k.h"
#include "zvl_stylemanager.h"

namespace zvl {

void RegisterBuiltinStyles()
{
    TzvlStyleManager* M = GetStyleManager();
    // Finding "auto", in any letter case, stands for the whole set and skips all eight
    // registrations.
    for (int I = 0; I < M->MappingCount(); ++I)
        if (SameText(M->Mappings(I)->StyleName, "auto")) return;
    M->RegisterStyle("auto", NewStyleOf<TzvlWin2000Style>);
    M->RegisterStyle("Win2000", NewStyleOf<TzvlWin2000Style>);
    M->RegisterStyle("Motif", NewStyleOf<TzvlMotifStyle>);
    M->RegisterStyle("Carbon", NewStyleOf<TzvlCarbonStyle>);
    M->RegisterStyle("Plastic Dark", NewStyleOf<TzvlPlasticDarkStyle>);
    M->RegisterStyle("Plastic Dark Gray", NewStyleOf<TzvlPlasticDarkGrayStyle>);
    M->RegisterStyle("Plastic Medium Gray", NewStyleOf<TzvlPlasticMediumGrayStyle>);
    M->RegisterStyle("Plastic Light Gray", NewStyleOf<TzvlPlasticLightGrayStyle>);
}

void InitStyleUnits()
{
    // PaintPassStarting must run before NormalFont is read, so that a style can restore its
    // palette first. Without a current style the callback returns null.
    SetPaintFontSource([]() -> TzvlFontBase* {
        TzvlStyle* S = CurrentStyle();
        if (!S) return nullptr;
        S->PaintPassStarting();
        return S->NormalFont();
    });
    RegisterBuiltinStyles();
}

void DoneStyleUnits()
{
    SetPaintFontSource(nullptr);
    FreeStyleManager();
}

} // namespace zvl
