// zvl_menucaption: menu captions mark their accelerator with "&"; a text
// taken from outside (a file or folder name) shows its own "&" only doubled.
#pragma once

#include <string>

namespace zvl {

// AText with every "&" doubled.
inline std::string LiteralMenuCaption(const std::string& AText)
{
    std::string R;
    R.reserve(AText.size());
    for (char Ch : AText) {
        R += Ch;
        if (Ch == '&') R += '&';
    }
    return R;
}

} // namespace zvl
