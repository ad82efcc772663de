// lmx_formparser: the token readers and the readers of whole Pascal values.
#include "lmx_formparser.h"

#include "rtl_exceptions.h"
#include "rtl_sysutils.h"

#include <charconv>
#include <system_error>

namespace {

// Reads Pascal source values from the front of a string that the Take functions shorten in place,
// so a caller parses a line by chaining calls on the same S. The global token readers skip leading
// blanks, cut off a run of fitting characters and convert it; for a bad number they fall back to 0
// or InvalidColor, while TakeBoolean throws. The lmx functions report failure as a bool instead:
// the whole-number and float readers let a token reader cut, then recheck exactly the characters
// that went. ReadAssignedLiteral sits on top and combines these steps for one assignment.
constexpr std::uint32_t InvalidColor = 0x80000001u;

bool IsBlank(char C) { return C == '\t' || C == '\n' || C == '\r' || C == ' '; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsIdentChar(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || IsDigit(C) || C == '_';
}
bool IsIntegerChar(char C) { return C == '-' || IsDigit(C); }
bool IsHexRunChar(char C)
{
    return C == '$' || IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

// Cuts only from the front, so what is left of S is a suffix of the old text; Consumed relies on
// that. An S that starts with no fitting character gives an empty run and stays as it is.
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
    // The text "12-3" converts to 12 and stops at the second '-', so R.ptr is short of End and the
    // result is false. Value may hold 12 by then; callers must go by the result.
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
    // A failed match costs S only its leading blanks, so a caller can try another symbol next, as
    // TakeNameSet does with "]".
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
    const std::string Run = TakeRun(S, IsIntegerChar);
    std::int32_t Value = 0;
    // A run such as "12-3" is gone from S yet yields 0, the same as a real 0; TakeWholeInteger
    // tells the two apart.
    return Convert(Run, Value) ? Value : 0;
}

double TakeFloat(std::string& S)
{
    SkipBlanks(S);
    // No exponent here: of "1.5E3" this takes "1.5" and leaves "E3" in S, which TakeWholeFloat
    // picks up.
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
    // Unlike the number readers this throws, with the remaining text in the message; S has lost
    // only its leading blanks by then.
    throw EConvertError("Failed to parse Boolean value <" + S + ">");
}

std::string TakeString(std::string& S)
{
    SkipBlanks(S);
    std::string Result;
    bool Quoted = false;
    // Prev is the last character handled and tells a doubled quote from two joined literals:
    // 'a''b' gives a'b, while 'a'+'b' gives ab because the '+' came between.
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
            // #65 adds "A"; #300 does not fit one byte and a '#' with no digits does not convert,
            // so both add '?'.
            const bool Ok = Convert(std::string_view(S).substr(I + 1, E - I - 1), Code, 10) && Code <= 255;
            Result += Ok ? static_cast<char>(Code) : '?';
            // This is a digit or '#', not a quote, so a literal that follows directly, as in
            // #65'b', opens without adding a quote character and the result is Ab.
            Prev = E > I + 1 ? S[E - 1] : C;
            I = E;
            continue;
        } else {
            // The first other character outside quotes, such as ';' or ')', ends the constant and
            // stays in S. A literal with no closing quote runs to the end of S instead.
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
    // For "TColor($FF)" the run is "$FF": the '$' picks base 16 and is cut off, giving 255.
    // Without it the run is read as decimal, so "1F" fails on the F.
    const bool Ok = !Run.empty() && Run[0] == '$' ? Convert(std::string_view(Run).substr(1), Value, 16)
                                                   : Convert(Run, Value, 10);
    SkipBlanks(S);
    TakeSymbol(S, ")");
    return Ok ? static_cast<std::uint32_t>(Value) : InvalidColor;
}

namespace lmx {

namespace {

// The text TakeX removed from Before to leave After.
std::string Consumed(const std::string& Before, const std::string& After)
{
    // Before must be taken after SkipBlanks, or the blanks count as consumed and the strict
    // readers reject them. "42;" less ";" is 3 - 1 = 2 characters, "42".
    return Before.substr(0, Before.size() - After.size());
}

// A 64-bit decimal: '-' and digits, the whole run a number.
bool TakeWholeInt64(std::string& S, std::int64_t& Value)
{
    SkipBlanks(S);
    const std::string Run = TakeRun(S, IsIntegerChar);
    return !Run.empty() && TryStrToInt64(Run, Value);
}

// The literal alone, as text; false when it is none of the kind.
bool TakeLiteral(std::string& S, TLiteral AKind, std::string& AValue, std::span<const char* const> AChoices)
{
    switch (AKind) {
    case TLiteral::Boolean: {
        const std::string Word = UpperCase(TakeIdentifier(S));
        if (Word != "TRUE" && Word != "FALSE") return false;
        AValue = Word == "TRUE" ? "True" : "False";
        return true;
    }
    case TLiteral::String: return TakeStringConstant(S, AValue);
    case TLiteral::Int32: {
        std::int32_t N = 0;
        if (!TakeWholeInteger(S, N)) return false;
        // Goes through the number and back to text, so "007" becomes "7".
        AValue = IntToStr(N);
        return true;
    }
    case TLiteral::Int64: {
        std::int64_t N = 0;
        if (!TakeWholeInt64(S, N)) return false;
        AValue = IntToStr(N);
        return true;
    }
    case TLiteral::Choice: {
        const std::string Word = TakeIdentifier(S);
        // AValue gets the spelling from AChoices, not the one in the source, so callers can
        // compare it exactly.
        for (const char* C : AChoices)
            if (SameText(Word, C)) {
                AValue = C;
                return true;
            }
        return false;
    }
    }
    return false;
}

} // namespace

bool TryReadInt32(std::string_view S, std::int32_t& Value)
{
    if (S.empty() || S.front() == '+') return false;
    for (std::size_t I = 0; I < S.size(); ++I)
        if (!IsDigit(S[I]) && !(I == 0 && S[I] == '-')) return false;
    std::int32_t V = 0;
    const auto [End, Ec] = std::from_chars(S.data(), S.data() + S.size(), V);
    // A lone "-" passes the loop above but has no digits for from_chars, and 2147483648 is one
    // over the range; both end here with Value untouched.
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
        // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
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
        // The exponent is only cut here, not checked: Consumed gives back "1.5E+3" in one piece,
        // and a bare "1.5E" is then refused by TryReadFloat.
        S.erase(0, I);
    }
    return TryReadFloat(Consumed(Before, S), Value);
}

bool TakeColorValue(std::string& S, TzvlColor& Value)
{
    TakeIdentifier(S);
    TakeSymbol(S, "(");
    SkipBlanks(S);
    const std::string Run = TakeRun(S, IsHexRunChar);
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

bool TakeStringConstant(std::string& S, std::string& Value)
{
    SkipBlanks(S);
    if (S.empty() || (S[0] != '\'' && S[0] != '#')) return false;
    Value = TakeString(S);
    return true;
}

bool TakeNameSet(std::string& S, std::vector<std::string>& Names)
{
    if (!TakeSymbol(S, "[")) return false;
    Names.clear();
    // Tested first so that "[]" gives no names; the loop below would add one empty name.
    if (TakeSymbol(S, "]")) return true;
    do Names.push_back(TakeIdentifier(S));
    while (TakeSymbol(S, ","));
    return TakeSymbol(S, "]");
}

bool ReadAssignedLiteral(std::string ARest, TLiteral AKind, std::string& AValue,
                         std::span<const char* const> AChoices)
{
    return TakeSymbol(ARest, ":=") && TakeLiteral(ARest, AKind, AValue, AChoices) && TakeSymbol(ARest, ";");
}

bool IsPascalIdentifier(std::string_view S)
{
    if (S.empty() || IsDigit(S[0])) return false;
    for (char C : S)
        if (!IsIdentChar(C)) return false;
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
        if (SameText(S, W)) return true;
    return false;
}

} // namespace lmx
