// lmx_pascal: Pascal spellings of values, locale-free.
#include "lmx_pascal.h"

#include "rtl_sysutils.h"

namespace lmx {

// Control bytes leave the quotes as #n and a quote inside is doubled: it's plus a line feed
// becomes 'it''s'#10.
std::string PascalQuoted(std::string_view S)
{
    std::string R;
    R.reserve(S.size() + 2);
    bool InQuotes = false;
    for (char C : S) {
        // Where char is signed, bytes from 128 up would be negative and pass the U < 32 test.
        const auto U = static_cast<unsigned char>(C);
        if (U < 32 || U == 127) {
            if (InQuotes) R += '\'';
            InQuotes = false;
            R += '#';
            R += std::to_string(U);
            continue;
        }
        if (!InQuotes) R += '\'';
        InQuotes = true;
        R += C;
        if (C == '\'') R += '\'';
    }
    if (InQuotes) R += '\'';
    if (R.empty()) R = "''";
    return R;
}

std::string PascalFloat(long double Value) { return ::FloatToStr(Value); }

std::string ColorDigits(TzvlColor AColor)
{
    // Zero-padded to a fixed width: a non-palette 255 gives 0000FF.
    return IntToHex(AColor, IsPaletteColor(AColor) ? 8 : 6);
}

std::string PascalColor(TzvlColor AColor) { return "TzvlColor($" + ColorDigits(AColor) + ")"; }

} // namespace lmx
