// lmx_formparser: where statements end and what structure a line is in.
#include "lmx_formparser.h"

#include "rtl_sysutils.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The cast keeps bytes above 127 from reaching isalnum as negative values, which would be
// undefined behaviour.
bool IsWordChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }

// Index after the string that starts at I (a quote); the end of the text
// for a string left open.
std::size_t SkipString(const std::string& S, std::size_t I)
{
    // A doubled quote needs no case of its own: in 'it''s' the skip ends after the first part, and
    // the caller, standing on the next quote, starts a second skip.
    ++I;
    while (I < S.size() && S[I] != '\'') ++I;
    return I < S.size() ? I + 1 : S.size();
}

// Index after the comment that starts at I, or npos when it runs past the
// end of the text.
std::size_t SkipComment(const std::string& S, std::size_t I)
{
    if (S[I] == '{') {
        const std::size_t E = S.find('}', I);
        return E == std::string::npos ? E : E + 1;
    }
    if (S.compare(I, 2, "//") == 0) return S.size();
    // The search starts behind the opening mark, so the star of "(*)" cannot also serve as the
    // start of the closing mark.
    const std::size_t E = S.find("*)", I + 2);
    return E == std::string::npos ? E : E + 2;
}

bool CommentStart(const std::string& S, std::size_t I)
{
    return (S[I] == '{' && (I + 1 >= S.size() || S[I + 1] != '$')) || S.compare(I, 2, "//") == 0 ||
           S.compare(I, 2, "(*") == 0;
}

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

} // namespace

namespace lmx {

// Strings and comments are jumped over whole, so a ';' inside them is not seen: "A := 'x;y'; // z"
// gives " // z". ATail is left unchanged when the result is false.
bool StatementTail(const std::string& ALine, std::string& ATail)
{
    for (std::size_t I = 0; I < ALine.size();) {
        const char C = ALine[I];
        if (C == '\'') {
            I = SkipString(ALine, I);
        } else if (CommentStart(ALine, I)) {
            I = SkipComment(ALine, I);
            if (I == std::string::npos) return false;
        } else if (C == ';') {
            ATail = ALine.substr(I + 1);
            return true;
        } else {
            ++I;
        }
    }
    return false;
}

bool IsBlankOrComment(const std::string& AText)
{
    for (std::size_t I = 0; I < AText.size();) {
        if (IsBlank(AText[I])) {
            ++I;
        } else if (CommentStart(AText, I)) {
            I = SkipComment(AText, I);
            if (I == std::string::npos) return false;
        } else {
            return false;
        }
    }
    return true;
}

// A second statement fails the test on the tail: "X := 1; Y := 2;" leaves " Y := 2;", which is
// code. AComment is written only on success.
bool SingleStatement(const std::string& ALine, std::string& AComment)
{
    std::string Tail;
    if (!StatementTail(ALine, Tail) || !IsBlankOrComment(Tail)) return false;
    std::size_t B = 0, E = Tail.size();
    while (B < E && IsBlank(Tail[B])) ++B;
    while (E > B && IsBlank(Tail[E - 1])) --E;
    AComment = Tail.substr(B, E - B);
    return true;
}

std::vector<std::string> LinesNaming(const std::string& AText, const std::vector<std::string>& ANames)
{
    std::vector<std::string> Upper;
    for (const std::string& N : ANames) Upper.push_back(UpperCase(N));
    std::vector<std::string> R;
    // Set while a { } or (* *) comment runs on past the end of a line.
    const char* Closing = nullptr;
    for (std::size_t B = 0; B < AText.size();) {
        std::size_t E = AText.find('\n', B);
        if (E == std::string::npos) E = AText.size();
        const std::string Line = AText.substr(B, E - B);
        B = E + 1;
        bool Names = false;
        for (std::size_t I = 0; I < Line.size();) {
            // An open comment is dealt with before anything else, so quotes and names inside it
            // are ignored until its own closing mark is found, possibly lines later.
            if (Closing) {
                const std::size_t C = Line.find(Closing, I);
                I = C == std::string::npos ? Line.size() : C + std::strlen(Closing);
                if (C != std::string::npos) Closing = nullptr;
            } else if (Line[I] == '{') {
                Closing = "}";
                ++I;
            } else if (Line.compare(I, 2, "(*") == 0) {
                Closing = "*)";
                I += 2;
            } else if (Line.compare(I, 2, "//") == 0) {
                I = Line.size();
            } else if (Line[I] == '\'') {
                I = SkipString(Line, I);
            } else if (IsWordChar(Line[I])) {
                std::size_t N = I;
                while (N < Line.size() && IsWordChar(Line[N])) ++N;
                const std::string Word = UpperCase(Line.substr(I, N - I));
                // The scan goes on after a match, because the rest of the line may still open a
                // comment that the next line depends on. Whole words are compared, so Edit1 does
                // not match Edit10.
                Names = Names || std::find(Upper.begin(), Upper.end(), Word) != Upper.end();
                I = N;
            } else {
                ++I;
            }
        }
        if (Names) R.push_back(Trim(Line));
    }
    return R;
}

// Comment state, nesting and open conditionals carry over from earlier calls, so lines must be
// passed in order, each once. "begin" leaves the depth at 1 and the statement open; a following
// "end;" brings both back.
void TLineScanner::Scan(const std::string& ALine)
{
    const std::string& S = ALine;
    bool Code = false;
    char Last = 0;
    std::size_t I = 0;
    while (I < S.size()) {
        if (FInBrace) {
            const std::size_t E = S.find('}', I);
            FInBrace = E == std::string::npos;
            I = FInBrace ? S.size() : E + 1;
            continue;
        }
        if (FInParen) {
            const std::size_t E = S.find("*)", I);
            FInParen = E == std::string::npos;
            I = FInParen ? S.size() : E + 2;
            continue;
        }
        const char C = S[I];
        if (IsBlank(C)) {
            ++I;
        } else if (C == '{' && I + 1 < S.size() && S[I + 1] == '$') {
            // Only the word right after "{$" is counted, so "{$IFDEF X}" adds one level, while an
            // ELSE branch stays on the level of its IF.
            std::size_t N = I + 2;
            while (N < S.size() && IsWordChar(S[N])) ++N;
            const std::string Word = UpperCase(S.substr(I + 2, N - I - 2));
            if (Word == "IF" || Word == "IFDEF" || Word == "IFNDEF" || Word == "IFOPT")
                ++FDirectives;
            else if ((Word == "ENDIF" || Word == "IFEND") && FDirectives > 0)
                --FDirectives;
            const std::size_t E = S.find('}', I);
            FInBrace = E == std::string::npos;
            I = FInBrace ? S.size() : E + 1;
        } else if (C == '{') {
            FInBrace = true;
            ++I;
        } else if (S.compare(I, 2, "(*") == 0) {
            FInParen = true;
            I += 2;
        } else if (S.compare(I, 2, "//") == 0) {
            I = S.size();
        } else if (C == '\'') {
            I = SkipString(S, I);
            Code = true;
            // The quote is recorded as the last character, so a string whose text ends in ';' does
            // not end the statement.
            Last = C;
        } else if (IsWordChar(C)) {
            std::size_t N = I;
            while (N < S.size() && IsWordChar(S[N])) ++N;
            const std::string Word = UpperCase(S.substr(I, N - I));
            if (Word == "BEGIN" || Word == "CASE" || Word == "TRY" || Word == "ASM" || Word == "REPEAT")
                ++FDepth;
            else if ((Word == "END" || Word == "UNTIL") && FDepth > 0)
                --FDepth;
            I = N;
            Code = true;
            Last = 'a';
        } else {
            Code = true;
            Last = C;
            ++I;
        }
    }
    // A line with only blanks, comments or directives keeps the previous state, so a statement can
    // continue across it. "Caption := 'a' +" ends in '+' and stays open.
    if (Code) FOpen = Last != ';';
}

} // namespace lmx
