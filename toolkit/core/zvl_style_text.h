// zvl_style_text: the layout of aligned, word-wrapped text blocks that the
// canvas's PaintText draws line by line through the style's caption painter.
// The layout itself measures through a function, so it needs no font or
// display of its own.
#pragma once

#include "rtl_set.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Bit n of the set is value 1 << n: txoLeft $1 ... txoFitWidth $100.
// txoRight wins over txoHCenter, txoBottom over txoVCenter; txoLeft and
// txoTop are the defaults and change nothing.
enum TzvlTextLayoutItem {
    txoLeft, txoHCenter, txoRight, txoTop, txoVCenter, txoBottom, txoWrap, txoGrey, txoFitWidth
};
using TzvlTextLayout = TSet<TzvlTextLayoutItem>;

namespace zvl {

// Width in pixels of a piece of text in the font being laid out.
using TTextWidthFunc = std::function<std::int32_t(const std::string& AText)>;

struct TTextLinePlacement {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::string Text;
};

struct TTextBlockLayout {
    std::vector<TTextLinePlacement> Lines;
    // count x line height + (count - 1) x spacing; minus the spacing for no lines.
    std::int32_t Height = 0;
};

// Splits AText at its line breaks (CR, LF and CR LF each one break, as
// string lists split), wraps with txoWrap, and places every line in the box
// (X, Y, W, H). Alignment uses W even when txoFitWidth widens the wrap width.
TTextBlockLayout LayoutTextBlock(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                 const std::string& AText, TzvlTextLayout ALayout, std::int32_t ALineSpacing,
                                 std::int32_t ALineHeight, const TTextWidthFunc& AMeasure);

// Width of the widest word: words end at tab, LF, CR or space, and the walk
// stops at the first empty word, so a text starting with a separator has none.
std::int32_t WidestWordWidth(const std::string& AText, const TTextWidthFunc& AMeasure);

} // namespace zvl

// Breaks one line (no line breaks of its own) into lines of at most AWidth
// pixels, joined by LF. Words never break: one wider than AWidth stands alone
// on its line. Characters below 33 before an inserted break are dropped.
std::string WrapTextLine(const std::string& ALine, std::int32_t AWidth, const zvl::TTextWidthFunc& AMeasure);
