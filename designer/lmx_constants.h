// lmx_constants: the designer's translatable texts.
#pragma once

#include "rtl_resstr.h"

// Declares the shared text objects; each needs its one definition in lmx_constants.cpp to link.
extern TResourceString rsDlgNewForm;
extern TResourceString rsDesignerHelp1;
extern TResourceString rsDesignerHelp2;
extern TResourceString rsDesignerHelp3;
extern TResourceString rsDesignerQuickHelp;
