// lmx_pascal: Pascal spellings of values, locale-free.
#include "lmx_pascal.h"

#include "lmx_formparser.h"
#include "rtl_sysutils.h"

#include <charconv>

namespace lmx {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

// The text TakeX removed from Before to leave After.
std::string Consumed(const std::string& Before, const std::string& After)
{
    return Before.substr(0, Before.size() - After.size());
}

} // namespace

std::string UpperCaseAscii(std::string_view S)
{
    std::string R(S);
    for (char& C : R)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return R;
}

bool SameTextAscii(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && UpperCaseAscii(A) == UpperCaseAscii(B);
}

std::string PascalQuoted(std::string_view S)
{
    std::string R;
    R.reserve(S.size() + 2);
    bool InQuotes = false;
    for (char C : S) {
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

bool TryReadInt32(std::string_view S, std::int32_t& Value)
{
    if (S.empty() || S.front() == '+') return false;
    for (std::size_t I = 0; I < S.size(); ++I)
        if (!IsDigit(S[I]) && !(I == 0 && S[I] == '-')) return false;
    std::int32_t V = 0;
    const auto [End, Ec] = std::from_chars(S.data(), S.data() + S.size(), V);
    if (Ec != std::errc() || End != S.data() + S.size()) return false;
    Value = V;
    return true;
}

bool TryReadFloat(std::string_view S, long double& Value)
{
    // Pascal's own spelling only: [-]digits[.digits][E[+|-]digits].
    std::size_t I = 0;
    if (I < S.size() && S[I] == '-') ++I;
    const std::size_t IntStart = I;
    while (I < S.size() && IsDigit(S[I])) ++I;
    bool Digits = I > IntStart;
    if (I < S.size() && S[I] == '.') {
        ++I;
        const std::size_t FracStart = I;
        while (I < S.size() && IsDigit(S[I])) ++I;
        Digits = Digits || I > FracStart;
    }
    if (!Digits) return false;
    if (I < S.size() && (S[I] == 'E' || S[I] == 'e')) {
        ++I;
        if (I < S.size() && (S[I] == '+' || S[I] == '-')) ++I;
        const std::size_t ExpStart = I;
        while (I < S.size() && IsDigit(S[I])) ++I;
        if (I == ExpStart) return false;
    }
    if (I != S.size()) return false;
    Extended V = 0;
    if (!::TryStrToFloat(std::string(S), V)) return false;
    Value = V;
    return true;
}

std::string PascalFloat(long double Value) { return ::FloatToStr(Value); }

std::string ColorDigits(TzvlColor AColor)
{
    return IntToHex(AColor, IsPaletteColor(AColor) ? 8 : 6);
}

std::string PascalColor(TzvlColor AColor) { return "TzvlColor($" + ColorDigits(AColor) + ")"; }

bool TakeWholeInteger(std::string& S, std::int32_t& Value)
{
    SkipBlanks(S);
    const std::string Before = S;
    TakeInteger(S);
    return TryReadInt32(Consumed(Before, S), Value);
}

bool TakeWholeFloat(std::string& S, long double& Value)
{
    SkipBlanks(S);
    const std::string Before = S;
    TakeFloat(S);
    // The exponent the writer puts after the digits.
    if (!S.empty() && (S[0] == 'E' || S[0] == 'e')) {
        std::size_t I = 1;
        if (I < S.size() && (S[I] == '+' || S[I] == '-')) ++I;
        while (I < S.size() && IsDigit(S[I])) ++I;
        S.erase(0, I);
    }
    return TryReadFloat(Consumed(Before, S), Value);
}

bool TakeColorValue(std::string& S, TzvlColor& Value)
{
    TakeIdentifier(S);
    TakeSymbol(S, "(");
    SkipBlanks(S);
    std::size_t N = 0;
    while (N < S.size() && (S[N] == '$' || IsHexDigit(S[N]))) ++N;
    const std::string Run = S.substr(0, N);
    S.erase(0, N);
    TakeSymbol(S, ")");
    std::uint64_t V = 0;
    const char* First = Run.data();
    const char* Last = Run.data() + Run.size();
    int Base = 10;
    if (!Run.empty() && Run[0] == '$') {
        ++First;
        Base = 16;
    }
    if (First == Last) return false;
    const auto [End, Ec] = std::from_chars(First, Last, V, Base);
    if (Ec != std::errc() || End != Last || V > 0xFFFFFFFFu) return false;
    Value = static_cast<TzvlColor>(V);
    return true;
}

bool IsPascalIdentifier(std::string_view S)
{
    if (S.empty() || IsDigit(S[0])) return false;
    for (char C : S)
        if (!IsLetter(C) && !IsDigit(C) && C != '_') return false;
    return true;
}

bool IsReservedWord(std::string_view S)
{
    static const char* const Words[] = {
        "absolute", "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor", "destructor",
        "dispinterface", "div", "do", "downto", "else", "end", "except", "exports", "file", "finalization",
        "finally", "for", "function", "goto", "if", "implementation", "in", "inherited", "initialization", "inline",
        "interface", "is", "label", "library", "mod", "nil", "not", "object", "of", "on", "operator", "or", "out",
        "packed", "procedure", "program", "property", "raise", "record", "reintroduce", "repeat", "resourcestring",
        "self", "set", "shl", "shr", "string", "then", "threadvar", "to", "try", "type", "unit", "until", "uses",
        "var", "while", "with", "xor"};
    for (const char* W : Words)
        if (SameTextAscii(S, W)) return true;
    return false;
}

} // namespace lmx
