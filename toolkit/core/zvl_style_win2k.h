// zvl_style_win2k: the default look, registered as "auto" and "Win2000". It
// changes nothing of TzvlStyle.
#pragma once

#include "zvl_style.h"

class TzvlWin2000Style : public TzvlStyle {
public:
    TzvlWin2000Style() = default;
};
