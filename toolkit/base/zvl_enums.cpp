/*
 * Supplies the run-time descriptions that tie the shared enumerations to their value names. Each
 * function's argument is unnamed and serves only to select the overload; the description is built
 * on the first call and the same object is returned by reference from then on. The names are
 * passed without numbers, so their order alone links them to the enumerators and has to match the
 * declarations in the header.
 */
#include "zvl_enums.h"

#include "zvl_props.h"

using zvl::TEnumInfo;

const TEnumInfo& EnumTypeInfo(TAlign)
{
    static const TEnumInfo Info("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TAnchor)
{
    static const TEnumInfo Info("TAnchor", {"anLeft", "anRight", "anTop", "anBottom"});
    return Info;
}

// Built on the element type's description, so a new anchor is named there only. The TAnchor{}
// value is just a tag for the overload.
const zvl::TSetInfo& SetTypeInfo(TAnchors)
{
    static const zvl::TSetInfo Info("TAnchors", EnumTypeInfo(TAnchor{}));
    return Info;
}

const TEnumInfo& EnumTypeInfo(TAlignment)
{
    static const TEnumInfo Info("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TLayout)
{
    static const TEnumInfo Info("TLayout", {"tlTop", "tlCenter", "tlBottom"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TOrientation)
{
    static const TEnumInfo Info("TOrientation", {"orVertical", "orHorizontal"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(THelpType)
{
    static const TEnumInfo Info("THelpType", {"htKeyword", "htContext"});
    return Info;
}

// A result inserted in the middle must go to the same place in both lists: mrHelp is 11 and its
// name is the twelfth.
const TEnumInfo& EnumTypeInfo(TzvlModalResult)
{
    static const TEnumInfo Info("TzvlModalResult", {"mrNone", "mrOK", "mrCancel", "mrYes", "mrNo", "mrAbort", "mrRetry",
                                                    "mrIgnore", "mrAll", "mrNoToAll", "mrYesToAll", "mrHelp"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TzvlEditBorderStyle)
{
    static const TEnumInfo Info("TzvlEditBorderStyle", {"ebsNone", "ebsDefault", "ebsSingle"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TzvlLineStyle)
{
    static const TEnumInfo Info("TzvlLineStyle", {"lsSolid", "lsDash", "lsDot", "lsDashDot", "lsDashDotDot"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TzvlWindowState)
{
    static const TEnumInfo Info("TzvlWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TWindowPosition)
{
    static const TEnumInfo Info("TWindowPosition", {"wpUser", "wpAuto", "wpScreenCenter", "wpOneThirdDown"});
    return Info;
}
