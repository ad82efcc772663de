// lmx_formparser: the token readers.
#include "lmx_formparser.h"

#include "rtl_exceptions.h"
#include "rtl_sysutils.h"

#include <charconv>
#include <system_error>

namespace {

constexpr std::uint32_t InvalidColor = 0x80000001u;

bool IsBlank(char C) { return C == '\t' || C == '\n' || C == '\r' || C == ' '; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsIdentChar(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || IsDigit(C) || C == '_';
}
bool IsHexRunChar(char C)
{
    return C == '$' || IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

template <typename Pred>
std::string TakeRun(std::string& S, Pred InRun)
{
    std::size_t N = 0;
    while (N < S.size() && InRun(S[N])) ++N;
    std::string Run = S.substr(0, N);
    S.erase(0, N);
    return Run;
}

// True when the whole of Text converts; from_chars never looks at the locale.
bool Convert(std::string_view Text, std::int32_t& Value)
{
    const char* End = Text.data() + Text.size();
    const auto R = std::from_chars(Text.data(), End, Value);
    return !Text.empty() && R.ec == std::errc() && R.ptr == End;
}

bool Convert(std::string_view Text, std::uint64_t& Value, int Base)
{
    const char* End = Text.data() + Text.size();
    const auto R = std::from_chars(Text.data(), End, Value, Base);
    return !Text.empty() && R.ec == std::errc() && R.ptr == End;
}

bool Convert(std::string_view Text, double& Value)
{
    const char* End = Text.data() + Text.size();
    const auto R = std::from_chars(Text.data(), End, Value);
    return !Text.empty() && R.ec == std::errc() && R.ptr == End;
}

bool StartsWithNoCase(std::string_view S, std::string_view Word)
{
    return SameText(S.substr(0, Word.size()), Word);
}

} // namespace

void SkipBlanks(std::string& S)
{
    std::size_t N = 0;
    while (N < S.size() && IsBlank(S[N])) ++N;
    S.erase(0, N);
}

bool TakeSymbol(std::string& S, std::string_view Symbol)
{
    SkipBlanks(S);
    if (S.compare(0, Symbol.size(), Symbol) != 0) return false;
    S.erase(0, Symbol.size());
    return true;
}

std::string TakeIdentifier(std::string& S)
{
    SkipBlanks(S);
    return TakeRun(S, IsIdentChar);
}

std::int32_t TakeInteger(std::string& S)
{
    SkipBlanks(S);
    const std::string Run = TakeRun(S, [](char C) { return C == '-' || IsDigit(C); });
    std::int32_t Value = 0;
    return Convert(Run, Value) ? Value : 0;
}

double TakeFloat(std::string& S)
{
    SkipBlanks(S);
    const std::string Run = TakeRun(S, [](char C) { return C == '-' || C == '.' || IsDigit(C); });
    // from_chars would also take "-" alone or "1.2.3"'s prefix; the whole run
    // must be one number with at least one digit.
    bool Digit = false;
    for (char C : Run) Digit = Digit || IsDigit(C);
    double Value = 0;
    return Digit && Convert(Run, Value) ? Value : 0;
}

bool TakeBoolean(std::string& S)
{
    SkipBlanks(S);
    if (StartsWithNoCase(S, "TRUE")) {
        S.erase(0, 4);
        return true;
    }
    if (StartsWithNoCase(S, "FALSE")) {
        S.erase(0, 5);
        return false;
    }
    throw EConvertError("Failed to parse Boolean value <" + S + ">");
}

std::string TakeString(std::string& S)
{
    SkipBlanks(S);
    std::string Result;
    bool Quoted = false;
    char Prev = '\0';
    std::size_t I = 0;
    while (I < S.size()) {
        const char C = S[I];
        if (C == '\'') {
            // Reopening right after a closing quote: '' inside a literal.
            if (!Quoted && Prev == '\'') Result += '\'';
            Quoted = !Quoted;
        } else if (Quoted) {
            Result += C;
        } else if (IsBlank(C) || C == '+') {
            // joins the parts
        } else if (C == '#') {
            std::size_t E = I + 1;
            while (E < S.size() && IsDigit(S[E])) ++E;
            std::uint64_t Code = 0;
            const bool Ok = Convert(std::string_view(S).substr(I + 1, E - I - 1), Code, 10) && Code <= 255;
            Result += Ok ? static_cast<char>(Code) : '?';
            Prev = E > I + 1 ? S[E - 1] : C;
            I = E;
            continue;
        } else {
            break;
        }
        Prev = C;
        ++I;
    }
    S.erase(0, I);
    SkipBlanks(S);
    return Result;
}

std::uint32_t TakeColor(std::string& S)
{
    SkipBlanks(S);
    TakeIdentifier(S);
    TakeSymbol(S, "(");
    SkipBlanks(S);
    const std::string Run = TakeRun(S, IsHexRunChar);
    std::uint64_t Value = 0;
    const bool Ok = !Run.empty() && Run[0] == '$' ? Convert(std::string_view(Run).substr(1), Value, 16)
                                                   : Convert(Run, Value, 10);
    SkipBlanks(S);
    TakeSymbol(S, ")");
    return Ok ? static_cast<std::uint32_t>(Value) : InvalidColor;
}
