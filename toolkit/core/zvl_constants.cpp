/*
 * Defines the key-name texts that the header declares, each as a resource string of the
 * zvl_constants group with its built-in English value. The four modifier texts end in "+", so they
 * can be put straight before a key name: "Ctrl+" followed by "Del" reads "Ctrl+Del".
 */
#include "zvl_constants.h"

ZVL_RESOURCESTRING(zvl_constants, rsKeyCtrl, "Ctrl+");
ZVL_RESOURCESTRING(zvl_constants, rsKeyAlt, "Alt+");
ZVL_RESOURCESTRING(zvl_constants, rsKeyShift, "Shift+");
ZVL_RESOURCESTRING(zvl_constants, rsKeyMeta, "Meta+");
ZVL_RESOURCESTRING(zvl_constants, rsKeyBksp, "BkSp");
ZVL_RESOURCESTRING(zvl_constants, rsKeyTab, "Tab");
ZVL_RESOURCESTRING(zvl_constants, rsKeyEnter, "Enter");
ZVL_RESOURCESTRING(zvl_constants, rsKeyEsc, "Esc");
ZVL_RESOURCESTRING(zvl_constants, rsKeySpace, "Space");
ZVL_RESOURCESTRING(zvl_constants, rsKeyDel, "Del");
ZVL_RESOURCESTRING(zvl_constants, rsKeyIns, "Ins");
ZVL_RESOURCESTRING(zvl_constants, rsKeyUp, "Up");
ZVL_RESOURCESTRING(zvl_constants, rsKeyDown, "Down");
ZVL_RESOURCESTRING(zvl_constants, rsKeyLeft, "Left");
ZVL_RESOURCESTRING(zvl_constants, rsKeyRight, "Right");
ZVL_RESOURCESTRING(zvl_constants, rsKeyPgUp, "PgUp");
ZVL_RESOURCESTRING(zvl_constants, rsKeyPgDn, "PgDn");
ZVL_RESOURCESTRING(zvl_constants, rsKeyHome, "Home");
ZVL_RESOURCESTRING(zvl_constants, rsKeyEnd, "End");
