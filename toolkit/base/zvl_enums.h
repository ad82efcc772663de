// zvl_enums: the enumerations and sets that several widget families
// publish, each with the description that names its values. An enumeration
// published by one family alone lives with that family and declares its
// EnumTypeInfo the same way.
#pragma once

#include "rtl_set.h"

namespace zvl {
class TEnumInfo;
class TSetInfo;
} // namespace zvl

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchor { anLeft, anRight, anTop, anBottom };
using TAnchors = TSet<TAnchor>;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TLayout { tlTop, tlCenter, tlBottom };
enum TOrientation { orVertical, orHorizontal };
enum THelpType { htKeyword, htContext };
enum TzvlModalResult { mrNone, mrOK, mrCancel, mrYes, mrNo, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp };
enum TzvlEditBorderStyle { ebsNone, ebsDefault, ebsSingle };
enum TzvlLineStyle { lsSolid, lsDash, lsDot, lsDashDot, lsDashDotDot };
enum TzvlWindowState { wsNormal, wsMinimized, wsMaximized };
enum TWindowPosition { wpUser, wpAuto, wpScreenCenter, wpOneThirdDown };

// Found by argument-dependent lookup when a property of the type is published.
const zvl::TEnumInfo& EnumTypeInfo(TAlign);
const zvl::TEnumInfo& EnumTypeInfo(TAnchor);
const zvl::TSetInfo& SetTypeInfo(TAnchors);
const zvl::TEnumInfo& EnumTypeInfo(TAlignment);
const zvl::TEnumInfo& EnumTypeInfo(TLayout);
const zvl::TEnumInfo& EnumTypeInfo(TOrientation);
const zvl::TEnumInfo& EnumTypeInfo(THelpType);
const zvl::TEnumInfo& EnumTypeInfo(TzvlModalResult);
const zvl::TEnumInfo& EnumTypeInfo(TzvlEditBorderStyle);
const zvl::TEnumInfo& EnumTypeInfo(TzvlLineStyle);
const zvl::TEnumInfo& EnumTypeInfo(TzvlWindowState);
const zvl::TEnumInfo& EnumTypeInfo(TWindowPosition);
