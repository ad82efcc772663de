/*
 * Compares a unit's text before and after rewriting. LostLines walks the old text once, sorting
 * lines into those that must return exactly and in order and those that must merely be present,
 * then checks both lists against the new text. UnitCheckReport turns its messages into one string.
 */
#include "zvl_unitcheck.h"

#include <set>
#include <string_view>

namespace zvltest {
namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f'; }

std::string_view Trim(std::string_view S)
{
    while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
    return S;
}

// substr stops at the end of S, so a text shorter than P compares unequal.
bool StartsWith(std::string_view S, std::string_view P) { return S.substr(0, P.size()) == P; }

char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

// The lines of a text, each with its own line end (LF, CR LF or a lone CR);
// a last line without one is a line too.
std::vector<std::string> LinesOf(const std::string& AText)
{
    // For example "a\r\nb\rc" gives "a\r\n", "b\r" and "c", so a changed line ending makes a line
    // differ.
    std::vector<std::string> R;
    std::size_t P = 0;
    while (P < AText.size()) {
        std::size_t E = AText.find_first_of("\r\n", P);
        if (E == std::string::npos) E = AText.size();
        else if (AText[E] == '\r' && E + 1 < AText.size() && AText[E + 1] == '\n') E += 2;
        else ++E;
        R.push_back(AText.substr(P, E - P));
        P = E;
    }
    return R;
}

bool IsBlockBegin(std::string_view T) { return StartsWith(T, "{@LMX_HEAD_BEGIN") || StartsWith(T, "{@LMX_BODY_BEGIN"); }
bool IsBlockEnd(std::string_view T) { return StartsWith(T, "{@LMX_HEAD_END") || StartsWith(T, "{@LMX_BODY_END"); }

bool IsComment(std::string_view T)
{
    return StartsWith(T, "//") || (StartsWith(T, "{") && !StartsWith(T, "{@")) || StartsWith(T, "(*");
}

// A line that opens a uses clause: the word alone or followed by a blank.
bool OpensUses(std::string_view T)
{
    if (T.size() < 4) return false;
    for (std::size_t I = 0; I < 4; ++I)
        if (Lower(T[I]) != "uses"[I]) return false;
    // "USES Foo;" and a bare "uses" match, "usesX" does not.
    return T.size() == 4 || IsBlank(T[4]);
}

} // namespace

std::vector<std::string> LostLines(const std::string& ABefore, const std::string& AAfter,
                                   const std::vector<std::string>& AMustKeep)
{
    std::vector<std::string> Outside, InsideKeep;
    for (const std::string& K : AMustKeep)
        if (!Trim(K).empty()) InsideKeep.emplace_back(Trim(K));
    bool InBlock = false, InUses = false;
    for (const std::string& L : LinesOf(ABefore)) {
        const std::string_view T = Trim(L);
        if (IsBlockBegin(T)) {
            InBlock = true;
            continue;
        }
        if (IsBlockEnd(T)) {
            InBlock = false;
            continue;
        }
        if (InBlock) {
            if (IsComment(T)) InsideKeep.emplace_back(T);
            continue;
        }
        if (OpensUses(T) || InUses) {
            // The clause stays open, across blank lines too, until a line ends in a semicolon;
            // "uses A, B;" closes on its own line.
            InUses = T.empty() || T.back() != ';';
            continue;
        }
        if (StartsWith(T, "{@LMX_")) continue;
        Outside.push_back(L);
    }

    const std::vector<std::string> Got = LinesOf(AAfter);
    std::vector<std::string> Lost;
    // From is the first new line not yet matched, so duplicates need as many copies as before. Old
    // A, B, C against new A, C, B matches A and B, then reports C. A lost line leaves From alone,
    // so later lines can still match.
    std::size_t From = 0;
    for (const std::string& L : Outside) {
        std::size_t J = From;
        while (J < Got.size() && Got[J] != L) ++J;
        if (J == Got.size()) Lost.push_back("lost or moved (outside the blocks): " + std::string(Trim(L)));
        else From = J + 1;
    }
    // Inside the blocks neither order nor number of copies counts, only presence after trimming.
    std::set<std::string> Present;
    for (const std::string& G : Got) Present.emplace(Trim(G));
    for (const std::string& K : InsideKeep)
        if (!Present.count(K)) Lost.push_back("lost or moved (inside a block): " + K);
    return Lost;
}

std::string UnitCheckReport(const std::string& ABefore, const std::string& AAfter,
                            const std::vector<std::string>& AMustKeep)
{
    std::string R;
    for (const std::string& M : LostLines(ABefore, AAfter, AMustKeep)) R += M + "\n";
    return R;
}

} // namespace zvltest
