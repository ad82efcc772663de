/*
 * Splits a text into lines, wraps them to a width on request, and gives each resulting line a
 * position in a box. LayoutTextBlock drives the work: SplitLines cuts at the line breaks,
 * WrapTextLine breaks the pieces again, AppendWrappedLines flattens the result, and a last loop
 * turns line numbers into coordinates. Widths come from the caller's measuring function, and
 * nothing is kept between calls.
 */
#include "zvl_style_text.h"

#include "rtl_classes.h"

#include <algorithm>

namespace {

bool IsSeparator(char C) { return C == '\t' || C == '\n' || C == '\r' || C == ' '; }

// The same splitting as every string list of the toolkit.
std::vector<std::string> SplitLines(const std::string& AText)
{
    TStringList L;
    L.SetText(AText);
    std::vector<std::string> Lines;
    Lines.reserve(static_cast<std::size_t>(L.Count()));
    for (int I = 0; I < L.Count(); ++I) Lines.push_back(L.Get(I));
    return Lines;
}

// Wrapping inserts bare LFs only; an empty line stays one empty line.
void AppendWrappedLines(const std::string& AWrapped, std::vector<std::string>& ALines)
{
    std::size_t Start = 0;
    for (;;) {
        const std::size_t Break = AWrapped.find('\n', Start);
        // Without a further LF, Break is npos, and npos - Start is still at least the remaining
        // length, so substr takes the whole tail.
        ALines.push_back(AWrapped.substr(Start, Break - Start));
        if (Break == std::string::npos) return;
        Start = Break + 1;
    }
}

} // namespace

std::string WrapTextLine(const std::string& ALine, std::int32_t AWidth, const zvl::TTextWidthFunc& AMeasure)
{
    std::string Out;
    Out.reserve(ALine.size() + 8);
    std::int64_t LineWidth = 0;
    std::size_t I = 0;
    while (I < ALine.size()) {
        // A separator is a token of its own; anything else runs to the next one.
        std::size_t End = I + 1;
        if (!IsSeparator(ALine[I]))
            while (End < ALine.size() && !IsSeparator(ALine[End])) ++End;
        const std::string Token = ALine.substr(I, End - I);
        const std::int32_t TokenWidth = AMeasure(Token);
        // The LineWidth test keeps a break from preceding the first token. At 10 pixels a
        // character, "aaa bbb" in 50 pixels reaches 40 after the space and would reach 70, giving
        // "aaa", LF, "bbb". In 30 pixels the space overflows first and opens a line of its own;
        // the loop below then removes that space and its LF before the break for "bbb", so no
        // blank line remains.
        if (LineWidth > 0 && LineWidth + TokenWidth > AWidth) {
            while (!Out.empty() && static_cast<unsigned char>(Out.back()) < 33) Out.pop_back();
            Out += '\n';
            LineWidth = TokenWidth;
        } else {
            LineWidth += TokenWidth;
        }
        Out += Token;
        I = End;
    }
    return Out;
}

namespace zvl {

std::int32_t WidestWordWidth(const std::string& AText, const TTextWidthFunc& AMeasure)
{
    std::int32_t Widest = 0;
    std::size_t I = 0;
    while (I < AText.size()) {
        std::size_t End = I;
        while (End < AText.size() && !IsSeparator(AText[End])) ++End;
        if (End == I) break;
        Widest = std::max(Widest, AMeasure(AText.substr(I, End - I)));
        I = End;
        while (I < AText.size() && IsSeparator(AText[I])) ++I;
    }
    return Widest;
}

TTextBlockLayout LayoutTextBlock(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                 const std::string& AText, TzvlTextLayout ALayout, std::int32_t ALineSpacing,
                                 std::int32_t ALineHeight, const TTextWidthFunc& AMeasure)
{
    std::vector<std::string> Lines = SplitLines(AText);
    if (ALayout.Contains(txoWrap)) {
        const bool FitWidth = ALayout.Contains(txoFitWidth) || W == 0;
        // With W 40 and a widest word of 60, txoFitWidth wraps at 60. A W of 0 has no width to
        // wrap to and is treated the same way.
        const std::int32_t WrapWidth = std::max(W, FitWidth ? WidestWordWidth(AText, AMeasure) : 0);
        std::vector<std::string> Wrapped;
        for (const std::string& L : Lines) AppendWrappedLines(WrapTextLine(L, WrapWidth, AMeasure), Wrapped);
        Lines = std::move(Wrapped);
    }

    TTextBlockLayout Block;
    const std::int32_t Count = static_cast<std::int32_t>(Lines.size());
    Block.Height = Count * ALineHeight + (Count - 1) * ALineSpacing;
    std::int32_t Top = Y;
    // A block taller than the box makes the difference negative and starts above Y.
    if (ALayout.Contains(txoBottom)) Top += H - Block.Height;
    else if (ALayout.Contains(txoVCenter)) Top += (H - Block.Height) / 2;

    Block.Lines.reserve(Lines.size());
    // Left-aligned lines start at X whatever their width: only the others are measured.
    for (std::int32_t I = 0; I < Count; ++I) {
        TTextLinePlacement P;
        P.Text = std::move(Lines[static_cast<std::size_t>(I)]);
        if (ALayout.Contains(txoRight)) P.X = X + W - AMeasure(P.Text);
        else if (ALayout.Contains(txoHCenter)) P.X = X + (W - AMeasure(P.Text)) / 2;
        else P.X = X;
        P.Y = Top + I * (ALineHeight + ALineSpacing);
        Block.Lines.push_back(std::move(P));
    }
    return Block;
}

} // namespace zvl
