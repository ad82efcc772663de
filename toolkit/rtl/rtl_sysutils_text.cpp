// The text half of rtl_sysutils.h: Format and the string helpers.
#include "rtl_sysutils.h"

#include "rtl_exceptions.h"

#include <algorithm>
#include <cstdint>

namespace {

// Tests the ASCII range directly, so the answer does not depend on the locale and a byte of a
// multi-byte UTF-8 letter does not count as a digit.
bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

} // namespace

// ------------------------------------------------------------------- Format

namespace {

class TFormatter {
public:
    TFormatter(const std::string& Fmt, const TVarRec* Args, std::size_t N, const TFormatSettings& FS)
        : F(Fmt), A(Args), Count(N), S(FS)
    {
    }
    std::string Run();

private:
    [[noreturn]] void BadArg() const { throw EConvertError("Invalid argument index in format \"" + F + "\""); }
    [[noreturn]] void BadSpec(std::size_t Start) const
    {
        throw EConvertError("Invalid format specifier : \"" + F.substr(Start, I - Start + 1) + "\"");
    }
    // Throws once the arguments run out, so a format with more specifiers than arguments fails
    // instead of reading past the array. An explicit index gets the same check, because Run merely
    // stores it in Arg.
    const TVarRec& Next()
    {
        if (Arg < 0 || static_cast<std::size_t>(Arg) >= Count) BadArg();
        return A[Arg++];
    }
    bool IsInt(const TVarRec& V) const
    {
        return V.Kind() == TVarRec::vtInteger || V.Kind() == TVarRec::vtInt64 || V.Kind() == TVarRec::vtQWord;
    }
    // A number or "*"; false when neither is there.
    bool Number(int& Out)
    {
        // A star takes its number from the argument list, ahead of the value it applies to: "%*d"
        // with 6 and 42 prints 42 in a width of 6.
        if (I < F.size() && F[I] == '*') {
            ++I;
            const TVarRec& V = Next();
            if (!IsInt(V)) BadArg();
            Out = static_cast<int>(V.AsInt());
            return true;
        }
        if (I >= F.size() || !IsDigit(F[I])) return false;
        // Capping after each digit keeps Out * 10 + 9 within an int, however long the run of
        // digits is.
        Out = 0;
        while (I < F.size() && IsDigit(F[I])) Out = std::min(Out * 10 + (F[I++] - '0'), 1 << 20);
        return true;
    }
    std::string Convert(char Type, int Prec);

    const std::string& F;
    const TVarRec* A;
    std::size_t Count;
    const TFormatSettings& S;
    std::size_t I = 0;
    int Arg = 0;
};

// Expects the upper-case letter that Run has already checked. A negative Prec means none was
// given, and each conversion then picks its own default. Kinds are matched strictly: an integer
// passed to a float conversion throws.
std::string TFormatter::Convert(char Type, int Prec)
{
    const TVarRec& V = Next();
    bool Float = V.Kind() == TVarRec::vtExtended;
    switch (Type) {
    case 'D': {
        if (!IsInt(V)) BadArg();
        // A vtQWord is unsigned, so one with its top bit set must not be given a minus sign.
        bool Neg = V.Kind() != TVarRec::vtQWord && V.AsInt() < 0;
        std::uint64_t Mag = static_cast<std::uint64_t>(V.AsInt());
        // Negating in unsigned arithmetic also covers the lowest 64-bit value, whose magnitude
        // 9223372036854775808 does not fit a signed one.
        if (Neg) Mag = 0ULL - Mag;
        std::string D = std::to_string(Mag);
        // Precision is a minimum number of digits and leaves out the sign: -42 with precision 5
        // gives "-00042".
        if (Prec > static_cast<int>(D.size())) D.insert(0, Prec - D.size(), '0');
        return (Neg ? "-" : "") + D;
    }
    case 'U':
    case 'X': {
        if (!IsInt(V)) BadArg();
        // A vtInteger is first cut to 32 bits; otherwise sign extension would print -1 as
        // 18446744073709551615 instead of 4294967295.
        std::uint64_t Bits = V.Kind() == TVarRec::vtInteger ? static_cast<std::uint32_t>(V.AsInt())
                                                            : static_cast<std::uint64_t>(V.AsInt());
        if (Type == 'X') return IntToHexBits(Bits, Prec);
        std::string D = std::to_string(Bits);
        if (Prec > static_cast<int>(D.size())) D.insert(0, Prec - D.size(), '0');
        return D;
    }
    case 'E':
        if (!Float) BadArg();
        return FloatToStrF(V.AsFloat(), ffExponent, Prec < 0 ? 17 : Prec, 3, S);
    case 'F':
        if (!Float) BadArg();
        return FloatToStrF(V.AsFloat(), ffFixed, 18, Prec < 0 ? 2 : Prec, S);
    case 'G':
        if (!Float) BadArg();
        return FloatToStrF(V.AsFloat(), ffGeneral, Prec < 0 ? 15 : Prec, 3, S);
    case 'N':
        if (!Float) BadArg();
        return FloatToStrF(V.AsFloat(), ffNumber, 18, Prec < 0 ? 2 : Prec, S);
    case 'M':
        if (!Float) BadArg();
        return FloatToStrF(V.AsFloat(), ffCurrency, 18, Prec < 0 ? S.CurrencyDecimals : Prec, S);
    case 'P':
        if (V.Kind() != TVarRec::vtPointer) BadArg();
        return IntToHexBits(reinterpret_cast<std::uintptr_t>(V.AsPointer()), 16);
    case 'S': {
        if (V.Kind() != TVarRec::vtString) BadArg();
        const std::string& T = V.AsString();
        // For strings the precision is a maximum, counted in bytes: 3 turns "abcdef" into "abc".
        return Prec >= 0 && Prec < static_cast<int>(T.size()) ? T.substr(0, Prec) : T;
    }
    }
    return {};
}

// Copies plain text and reads each specifier in a fixed order: index and colon, minus, width, dot
// and precision, letter. A doubled percent sign gives one, and a single one at the very end adds
// nothing.
std::string TFormatter::Run()
{
    std::string R;
    while (I < F.size()) {
        if (F[I] != '%') {
            R += F[I++];
            continue;
        }
        std::size_t Start = I++;
        if (I >= F.size()) break;
        if (F[I] == '%') {
            R += '%';
            ++I;
            continue;
        }
        int Num = 0, Width = -1, Prec = -1;
        bool Left = false;
        // What the first number means depends on the character after it: an index in "%2:d", a
        // width in "%8d". After an index Has is cleared, so that a minus and a width can still
        // follow, as in "%0:-8s".
        bool Has = Number(Num);
        if (Has && I < F.size() && F[I] == ':') {
            // The index counts from zero and also moves the running position: after "%0:d" the
            // next plain specifier takes argument 1.
            Arg = Num;
            ++I;
            Has = false;
        }
        if (!Has && I < F.size() && F[I] == '-') {
            Left = true;
            ++I;
        }
        if (!Has) Has = Number(Num);
        if (Has) Width = Num;
        if (I < F.size() && F[I] == '.') {
            ++I;
            if (!Number(Prec)) Prec = 0;
        }
        if (I >= F.size()) {
            --I;
            BadSpec(Start);
        }
        char Type = UpCase(F[I]);
        if (std::string("DUXEFGNMPS").find(Type) == std::string::npos) BadSpec(Start);
        ++I;
        std::string T = Convert(Type, Prec);
        // Width is a minimum in bytes, and longer text is not cut. With width 5, "42" gets three
        // spaces in front, or behind when a minus was given.
        if (Width > static_cast<int>(T.size())) {
            std::string Pad(Width - T.size(), ' ');
            T = Left ? T + Pad : Pad + T;
        }
        R += T;
    }
    return R;
}

} // namespace

std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args)
{
    return TFormatter(Fmt, Args.begin(), Args.size(), FormatSettings).Run();
}

std::string Format(const std::string& Fmt, const std::vector<TVarRec>& Args)
{
    // An empty vector may give a null pointer here; with a count of zero Next throws before
    // reading it.
    return TFormatter(Fmt, Args.data(), Args.size(), FormatSettings).Run();
}

std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& FS)
{
    return TFormatter(Fmt, Args.begin(), Args.size(), FS).Run();
}

// ------------------------------------------------------------------ strings

std::string TrimLeft(const std::string& S)
{
    // Control characters count as blanks too. The unsigned comparison keeps UTF-8 bytes from 0x80
    // up, which a signed char would make negative and so trim.
    std::size_t I = 0;
    while (I < S.size() && static_cast<unsigned char>(S[I]) <= ' ') ++I;
    return S.substr(I);
}

std::string TrimRight(const std::string& S)
{
    std::size_t N = S.size();
    while (N > 0 && static_cast<unsigned char>(S[N - 1]) <= ' ') --N;
    return S.substr(0, N);
}

std::string Trim(const std::string& S)
{
    // B and E close in on each other and stop when they meet, so an all-blank string gives an
    // empty result.
    std::size_t B = 0, E = S.size();
    while (B < E && static_cast<unsigned char>(S[B]) <= ' ') ++B;
    while (E > B && static_cast<unsigned char>(S[E - 1]) <= ' ') --E;
    return S.substr(B, E - B);
}

char UpCase(char C)
{
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C;
}

char LowerCase(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C;
}

std::string UpperCase(std::string_view S)
{
    std::string R(S);
    for (char& C : R) C = UpCase(C);
    return R;
}

std::string LowerCase(std::string_view S)
{
    std::string R(S);
    for (char& C : R) C = LowerCase(C);
    return R;
}

namespace {

// Works by ranges of code points. In the paired ranges capital and small letter are neighbours:
// where the capital is even, clearing the lowest bit gives it; from 0x139 and 0x179 the capital is
// odd, so an even code steps back by one. The excluded codes lie inside a range but do not follow
// its rule.
char32_t MapUpper(char32_t C)
{
    if (C < 0x80) return static_cast<char32_t>(UpCase(static_cast<char>(C)));
    if ((C >= 0xE0 && C <= 0xFE && C != 0xF7)) return C - 0x20;
    if (C == 0xFF) return 0x178;
    if (C >= 0x100 && C <= 0x137 && C != 0x131) return C & ~1u;
    if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) return (C & 1) ? C : C - 1;
    if (C >= 0x14A && C <= 0x177) return C & ~1u;
    if (C >= 0x3B1 && C <= 0x3C9 && C != 0x3C2) return C - 0x20;
    if (C >= 0x430 && C <= 0x44F) return C - 0x20;
    if (C >= 0x450 && C <= 0x45F) return C - 0x50;
    return C;
}

char32_t MapLower(char32_t C)
{
    if (C < 0x80) return static_cast<char32_t>(LowerCase(static_cast<char>(C)));
    if ((C >= 0xC0 && C <= 0xDE && C != 0xD7)) return C + 0x20;
    if (C == 0x178) return 0xFF;
    // Leaves out 0x130, whose neighbour 0x131 is not its small letter.
    if (C >= 0x100 && C <= 0x137 && C != 0x130) return C | 1u;
    if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) return (C & 1) ? C + 1 : C;
    if (C >= 0x14A && C <= 0x177) return C | 1u;
    if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return C + 0x20;
    if (C >= 0x410 && C <= 0x42F) return C + 0x20;
    if (C >= 0x400 && C <= 0x40F) return C + 0x50;
    return C;
}

// Maps the two-byte UTF-8 letters; every mapping above stays two bytes, so
// byte offsets are kept. Other bytes pass through unchanged.
std::string MapUtf8(const std::string& S, char32_t (*Map)(char32_t))
{
    std::string R = S;
    for (std::size_t I = 0; I < R.size(); ++I) {
        unsigned char B = static_cast<unsigned char>(R[I]);
        if (B < 0x80) {
            R[I] = static_cast<char>(Map(B));
        } else if ((B & 0xE0) == 0xC0 && I + 1 < R.size() && (static_cast<unsigned char>(R[I + 1]) & 0xC0) == 0x80) {
            // Joins five bits of the lead byte and six of the next: D0 B6 gives 0x436, which
            // MapUpper turns into 0x416, written back as D0 96.
            char32_t C = ((B & 0x1Fu) << 6) | (static_cast<unsigned char>(R[I + 1]) & 0x3Fu);
            char32_t M = Map(C);
            // A result outside the two-byte range would not fit the two bytes in place, so the
            // pair is left as it was.
            if (M >= 0x80 && M < 0x800) {
                R[I] = static_cast<char>(0xC0 | (M >> 6));
                R[I + 1] = static_cast<char>(0x80 | (M & 0x3F));
            }
            ++I;
        }
    }
    return R;
}

} // namespace

std::string AnsiUpperCase(const std::string& S)
{
    return MapUtf8(S, MapUpper);
}

std::string AnsiLowerCase(const std::string& S)
{
    return MapUtf8(S, MapLower);
}

// Folds ASCII letters alone. The sign of the result is what counts, since a mismatch returns the
// byte difference; when one text begins with the other, the shorter sorts first.
int CompareText(std::string_view S1, std::string_view S2)
{
    std::size_t N = std::min(S1.size(), S2.size());
    for (std::size_t I = 0; I < N; ++I) {
        int D = static_cast<unsigned char>(UpCase(S1[I])) - static_cast<unsigned char>(UpCase(S2[I]));
        if (D != 0) return D;
    }
    return static_cast<int>(S1.size() > S2.size()) - static_cast<int>(S1.size() < S2.size());
}

int CompareStr(const std::string& S1, const std::string& S2)
{
    int R = S1.compare(S2);
    return (R > 0) - (R < 0);
}

bool SameText(std::string_view S1, std::string_view S2)
{
    return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

int AnsiCompareText(const std::string& S1, const std::string& S2)
{
    return CompareStr(AnsiUpperCase(S1), AnsiUpperCase(S2));
}

bool AnsiSameText(const std::string& S1, const std::string& S2)
{
    return AnsiCompareText(S1, S2) == 0;
}

int Pos(const std::string& Sub, const std::string& S, int Offset)
{
    // Positions count from 1 and 0 means not found, so Pos("lo", "hello", 1) gives 4.
    if (Sub.empty() || Offset < 1 || Offset > static_cast<int>(S.size())) return 0;
    auto P = S.find(Sub, static_cast<std::size_t>(Offset - 1));
    return P == std::string::npos ? 0 : static_cast<int>(P) + 1;
}

std::string Copy(const std::string& S, int Index, int Count)
{
    // Raising Index leaves Count alone: Copy("hello", -1, 2) gives "he". A start past the end must
    // be caught below, as substr would throw.
    if (Index < 1) Index = 1;
    if (Count <= 0 || Index > static_cast<int>(S.size())) return {};
    return S.substr(static_cast<std::size_t>(Index - 1), static_cast<std::size_t>(Count));
}

std::string StringReplace(const std::string& S, const std::string& OldPattern, const std::string& NewPattern,
                          TReplaceFlags Flags)
{
    // An empty pattern would match without moving From on, and replacing all would not end.
    if (OldPattern.empty()) return S;
    bool NoCase = Flags.Contains(rfIgnoreCase);
    // The case mapping keeps byte lengths, so positions found in the mapped
    // copies are positions in S.
    const std::string Hay = NoCase ? AnsiUpperCase(S) : S;
    const std::string Needle = NoCase ? AnsiUpperCase(OldPattern) : OldPattern;
    std::string R;
    std::size_t From = 0;
    while (true) {
        std::size_t P = Hay.find(Needle, From);
        if (P == std::string::npos) break;
        // Copies from S rather than Hay, so text outside the matches keeps its case. From then
        // skips the match, and inserted text is not searched again.
        R.append(S, From, P - From);
        R += NewPattern;
        From = P + Needle.size();
        if (!Flags.Contains(rfReplaceAll)) break;
    }
    R.append(S, From, std::string::npos);
    return R;
}

std::string AnsiQuotedStr(const std::string& S, char Quote)
{
    // A quote inside the text is doubled, so it's becomes 'it''s' with single quotes; an empty
    // text gives just the two outer quotes.
    std::string R(1, Quote);
    for (char C : S) {
        R += C;
        if (C == Quote) R += Quote;
    }
    return R + Quote;
}

std::string QuotedStr(const std::string& S)
{
    return AnsiQuotedStr(S, '\'');
}

std::string StringOfChar(char C, int Count)
{
    // A negative count must not reach the cast, which would make it a huge size.
    return Count > 0 ? std::string(static_cast<std::size_t>(Count), C) : std::string();
}
