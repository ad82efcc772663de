// lmx_constants: the designer's translatable texts.
#include "lmx_constants.h"

// Defines the header's resource strings with their English text; the keys named in the help lines
// are wording only and bind nothing here.
ZVL_RESOURCESTRING(lmx_constants, rsDlgNewForm, "New Form");
ZVL_RESOURCESTRING(lmx_constants, rsDesignerHelp1, "F11: switch to Properties");
ZVL_RESOURCESTRING(lmx_constants, rsDesignerHelp2, "TAB, SHIFT+TAB: select next widget");
ZVL_RESOURCESTRING(lmx_constants, rsDesignerHelp3, "F2: edit widget order");
ZVL_RESOURCESTRING(lmx_constants, rsDesignerQuickHelp, "Quick Help");
