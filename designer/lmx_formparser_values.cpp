// lmx_formparser: the readers of whole Pascal values, locale-free.
#include "lmx_formparser.h"

#include "rtl_sysutils.h"

#include <charconv>

namespace lmx {

namespace {

// Turns Pascal literals into typed values or normalised text and reports as a bool whether they
// were well formed. The Take functions cut their token off the front of S and leave the rest for
// the next call; what they cut stays cut on failure, so a caller that wants to try another reading
// needs its own copy. The TryRead functions judge a complete string and write Value only on
// success. ReadAssignedLiteral is the top of the chain, with TakeLiteral choosing the reader by
// kind. IsPascalIdentifier and IsReservedWord are separate checks on a name.
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

// The text TakeX removed from Before to leave After.
std::string Consumed(const std::string& Before, const std::string& After)
{
    return Before.substr(0, Before.size() - After.size());
}

// A 64-bit decimal: '-' and digits, the whole run a number.
bool TakeWholeInt64(std::string& S, std::int64_t& Value)
{
    SkipBlanks(S);
    std::size_t N = 0;
    while (N < S.size() && (S[N] == '-' || IsDigit(S[N]))) ++N;
    const std::string Run = S.substr(0, N);
    S.erase(0, N);
    // S has lost the run by now, whatever TryStrToInt64 answers.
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
    // '-' is let through only at index 0, so "1-2" stops here.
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
    // The shape must cover the whole of S before TryStrToFloat sees it, so blanks, "+1" or "1.5x"
    // never reach the conversion.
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
    // Rereads the cut text, since TakeInteger answers 0 both for "0" and for a bad run.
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
    // TakeFloat's own result is dropped, as it is a double without the exponent. For "2.5E-1" the
    // text cut in both steps gives 0.25.
    return TryReadFloat(Consumed(Before, S), Value);
}

bool TakeColorValue(std::string& S, TzvlColor& Value)
{
    TakeIdentifier(S);
    TakeSymbol(S, "(");
    // The digit loop below skips no blanks itself, so those after "(" must go first.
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
    // Catches an empty run and a lone "$" alike.
    if (First == Last) return false;
    const auto [End, Ec] = std::from_chars(First, Last, V, Base);
    // V is 64 bits wide so that a larger value is seen and refused, not truncated: "$FFFFFFFF"
    // passes, "$100000000" fails.
    if (Ec != std::errc() || End != Last || V > 0xFFFFFFFFu) return false;
    Value = static_cast<TzvlColor>(V);
    return true;
}

bool TakeStringConstant(std::string& S, std::string& Value)
{
    SkipBlanks(S);
    // Without this check TakeString would return an empty text for input that is no string, which
    // looks the same as a real ''.
    if (S.empty() || (S[0] != '\'' && S[0] != '#')) return false;
    Value = TakeString(S);
    return true;
}

bool TakeNameSet(std::string& S, std::vector<std::string>& Names)
{
    if (!TakeSymbol(S, "[")) return false;
    // Names is cleared only once "[" is found. With the closing "]" missing the result is false,
    // but Names holds what was read.
    Names.clear();
    if (TakeSymbol(S, "]")) return true;
    do Names.push_back(TakeIdentifier(S));
    while (TakeSymbol(S, ","));
    return TakeSymbol(S, "]");
}

bool ReadAssignedLiteral(std::string ARest, TLiteral AKind, std::string& AValue,
                         std::span<const char* const> AChoices)
{
    // ARest is a copy, so the caller's text stays whole. A step runs only if the one before it
    // succeeded: ":= 5;" gives "5", and with no ";" the result is false although AValue is already
    // set.
    return TakeSymbol(ARest, ":=") && TakeLiteral(ARest, AKind, AValue, AChoices) && TakeSymbol(ARest, ";");
}

bool IsPascalIdentifier(std::string_view S)
{
    // Reserved words are not looked at: "begin" passes here, and IsReservedWord is the check for
    // that.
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
        if (SameText(S, W)) return true;
    return false;
}

} // namespace lmx
