// lmx_formrename: renaming a form in its unit.
#include "lmx_formrename.h"

#include "lmx_file.h"
#include "lmx_pascal.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace {

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }

// Reads Pascal code for its identifiers. Comments nest as Free Pascal nests
// them in its default and objfpc modes; a {$mode} directive naming another
// mode turns that off. A text cut at APieceEnds (the places blocks were cut
// out of) ends an identifier there, so two pieces never join into one.
class TIdentScanner {
public:
    TIdentScanner(const std::string& AText, std::vector<std::size_t> APieceEnds)
        : T(AText), FEnds(std::move(APieceEnds))
    {
    }

    // The next identifier as [Begin, End); false at the end of the text.
    bool Next(std::size_t& Begin, std::size_t& End)
    {
        while (P < T.size()) {
            const char C = T[P];
            if (C == '{') {
                SkipComment("{", "}", P + 1 < T.size() && T[P + 1] == '$');
            } else if (C == '(' && P + 1 < T.size() && T[P + 1] == '*') {
                SkipComment("(*", "*)", false);
            } else if (C == '/' && P + 1 < T.size() && T[P + 1] == '/') {
                while (P < T.size() && T[P] != '\n' && T[P] != '\r') ++P;
            } else if (C == '\'') {
                ++P;
                while (P < T.size() && T[P] != '\'' && T[P] != '\n' && T[P] != '\r') ++P;
                if (P < T.size() && T[P] == '\'') ++P;
            } else if (C == '$') {
                ++P;
                while (P < T.size() && IsHexDigit(T[P])) ++P;
            } else if (IsDigit(C) || C == '#' || C == '%') {
                // Numbers and character codes, exponents and all: never names.
                ++P;
                while (P < T.size() && IsIdentChar(T[P])) ++P;
            } else if (IsIdentStart(C)) {
                Begin = P;
                const std::size_t Limit = PieceEnd(P);
                while (P < T.size() && P < Limit && IsIdentChar(T[P])) ++P;
                End = P;
                return true;
            } else {
                ++P;
            }
        }
        return false;
    }

private:
    std::size_t PieceEnd(std::size_t At)
    {
        while (FNextEnd < FEnds.size() && FEnds[FNextEnd] <= At) ++FNextEnd;
        return FNextEnd < FEnds.size() ? FEnds[FNextEnd] : std::string::npos;
    }

    void SkipComment(std::string_view Open, std::string_view Close, bool ADirective)
    {
        const std::size_t Start = P;
        int Depth = 0;
        while (P < T.size()) {
            if (T.compare(P, Open.size(), Open) == 0) {
                if (Depth == 0 || FNested) ++Depth;
                P += Open.size();
            } else if (T.compare(P, Close.size(), Close) == 0) {
                P += Close.size();
                if (--Depth == 0) break;
            } else {
                ++P;
            }
        }
        if (ADirective) NoteMode(T.substr(Start, P - Start));
    }

    void NoteMode(const std::string& ADirective)
    {
        const std::string D = lmx::UpperCaseAscii(ADirective);
        if (D.rfind("{$MODE", 0) != 0) return;
        std::size_t I = 6;
        while (I < D.size() && (D[I] == ' ' || D[I] == '\t')) ++I;
        std::size_t J = I;
        while (J < D.size() && IsIdentChar(D[J])) ++J;
        const std::string M = D.substr(I, J - I);
        FNested = M == "FPC" || M == "OBJFPC";
    }

    const std::string& T;
    std::vector<std::size_t> FEnds;
    std::size_t FNextEnd = 0;
    std::size_t P = 0;
    bool FNested = true;
};

bool IsHeadingWord(std::string_view W)
{
    return lmx::SameTextAscii(W, "unit") || lmx::SameTextAscii(W, "program") || lmx::SameTextAscii(W, "library");
}

// ParsedText renamed; each block's position moves with the text before it.
std::string RenamePieces(const std::string& AText, const std::vector<std::size_t>& ACuts, const std::string& AOld,
                         const std::string& ANew, std::vector<std::size_t>& ANewCuts)
{
    const std::string OldClass = "T" + AOld, NewClass = "T" + ANew;
    TIdentScanner S(AText, ACuts);
    std::string Out;
    Out.reserve(AText.size());
    std::size_t From = 0, Begin = 0, End = 0, Cut = 0;
    bool AfterHeading = false;
    auto CopyTo = [&](std::size_t To) {
        // Cuts inside the copied stretch keep their distance to its end.
        for (; Cut < ACuts.size() && ACuts[Cut] <= To; ++Cut)
            ANewCuts.push_back(Out.size() + (ACuts[Cut] - From));
        Out.append(AText, From, To - From);
        From = To;
    };
    while (S.Next(Begin, End)) {
        const std::string_view W = std::string_view(AText).substr(Begin, End - Begin);
        const bool Heading = AfterHeading;
        AfterHeading = IsHeadingWord(W);
        const std::string* To = nullptr;
        if (lmx::SameTextAscii(W, AOld)) To = &ANew;
        else if (lmx::SameTextAscii(W, OldClass)) To = &NewClass;
        // The unit's own name belongs to its file, not to the form.
        if (!To || Heading) continue;
        CopyTo(Begin);
        Out += *To;
        From = End;
    }
    CopyTo(AText.size());
    for (; Cut < ACuts.size(); ++Cut) ANewCuts.push_back(Out.size());
    return Out;
}

} // namespace

namespace lmx {

std::unordered_set<std::string> CodeIdentifiers(const std::string& AText)
{
    std::unordered_set<std::string> R;
    TIdentScanner S(AText, {});
    std::size_t Begin = 0, End = 0;
    while (S.Next(Begin, End)) R.insert(UpperCaseAscii(std::string_view(AText).substr(Begin, End - Begin)));
    return R;
}

bool RenameFormInUnit(TLMXFile& AModel, const std::string& AOldName, const std::string& ANewName)
{
    if (AOldName.empty() || ANewName.empty() || !AModel.RenameFormBlocks(AOldName, ANewName)) return false;
    std::vector<std::size_t> Cuts, NewCuts;
    for (int I = 0; I < AModel.BlockCount(); ++I) {
        const std::int32_t P = AModel.Block(I)->Position;
        Cuts.push_back(P > 0 ? static_cast<std::size_t>(P - 1) : 0);
    }
    AModel.ParsedText = RenamePieces(AModel.ParsedText, Cuts, AOldName, ANewName, NewCuts);
    for (int I = 0; I < AModel.BlockCount(); ++I)
        AModel.Block(I)->Position = static_cast<std::int32_t>(NewCuts[static_cast<std::size_t>(I)] + 1);
    return true;
}

} // namespace lmx
