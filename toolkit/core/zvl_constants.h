// zvl_constants: the toolkit's translatable texts. Read them at each use:
// catalogues replace their values at start-up.
#pragma once

#include "rtl_resstr.h"

// Key names
extern TResourceString rsKeyCtrl, rsKeyAlt, rsKeyShift, rsKeyMeta;
extern TResourceString rsKeyBksp, rsKeyTab, rsKeyEnter, rsKeyEsc, rsKeySpace, rsKeyDel, rsKeyIns;
extern TResourceString rsKeyUp, rsKeyDown, rsKeyLeft, rsKeyRight, rsKeyPgUp, rsKeyPgDn, rsKeyHome, rsKeyEnd;
