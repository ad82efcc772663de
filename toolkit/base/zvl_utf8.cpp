/*
 * Measures, slices and edits UTF-8 strings by character, and splits or unescapes them by byte.
 * Character work rests on a lenient length test that counts a malformed byte as one character, so
 * a walk over damaged text still moves forward. Slicing turns character counts into pointers, and
 * removal and insertion are built from slices. A separate strict test serves only the conversion
 * for display. String positions count from 1, and the searches return 0 for no match.
 */
#include "zvl_utf8.h"

#include "rtl_sysutils.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

bool IsContinuation(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }

// Bytes the lead byte asks for.
int WantedLength(char Lead)
{
    unsigned char B = static_cast<unsigned char>(Lead);
    // Stray continuation bytes land here, and 0xF8 upward falls through to 1 as well, so no byte
    // yields a zero step.
    if (B < 0xC0) return 1;
    if (B < 0xE0) return 2;
    if (B < 0xF0) return 3;
    if (B < 0xF8) return 4;
    return 1;
}

// Sums of user indexes can overflow int; character counts never exceed it.
int ClampToInt(std::int64_t V)
{
    return static_cast<int>(std::clamp<std::int64_t>(V, INT_MIN, INT_MAX));
}

} // namespace

// Needs zero-terminated text. The terminator itself has length 1, so a caller's loop must test for
// the end on its own.
int Utf8CharLength(const char* P)
{
    if (!P) return 0;
    int Want = WantedLength(*P);
    // The terminating zero is no continuation byte, so this stops at the end.
    for (int I = 1; I < Want; ++I)
        if (!IsContinuation(P[I])) return 1;
    return Want;
}

// Returns 0 only for null or at End. A sequence cut off by End falls apart into single bytes: E2
// 82 at the end counts as two characters.
int Utf8CharLength(const char* P, const char* End)
{
    if (!P || P >= End) return 0;
    int Want = WantedLength(*P);
    for (int I = 1; I < Want; ++I)
        if (P + I >= End || !IsContinuation(P[I])) return 1;
    return Want;
}

namespace {

// Length of the well-formed sequence at P (RFC 3629), 0 when there is none.
std::size_t WellFormedLength(const unsigned char* P, const unsigned char* End)
{
    const unsigned char B = *P;
    if (B < 0x80) return 1;
    std::size_t Len = 0;
    unsigned char Lo = 0x80, Hi = 0xBF; // the range of the second byte
    // C0 and C1 could only start overlong forms, and lead bytes above F4 only values past the
    // Unicode range, so both are rejected.
    if (B >= 0xC2 && B <= 0xDF) Len = 2;
    else if (B >= 0xE0 && B <= 0xEF) Len = 3;
    else if (B >= 0xF0 && B <= 0xF4) Len = 4;
    else return 0;
    if (B == 0xE0) Lo = 0xA0;      // overlong
    else if (B == 0xED) Hi = 0x9F; // surrogates
    else if (B == 0xF0) Lo = 0x90; // overlong
    else if (B == 0xF4) Hi = 0x8F; // past U+10FFFF
    // The length test comes first so that P[1] is read only when it lies before End.
    if (static_cast<std::size_t>(End - P) < Len || P[1] < Lo || P[1] > Hi) return 0;
    for (std::size_t I = 2; I < Len; ++I)
        if ((P[I] & 0xC0) != 0x80) return 0;
    return Len;
}

} // namespace

// Returns S itself when it is well formed, leaving Buffer untouched; otherwise the repaired text
// is in Buffer. The two must be different strings, because P still points into S while Buffer is
// rewritten.
const std::string& Utf8Displayable(const std::string& S, std::string& Buffer)
{
    const auto* Begin = reinterpret_cast<const unsigned char*>(S.data());
    const auto* End = Begin + S.size();
    const auto* P = Begin;
    while (P < End) {
        const std::size_t Len = WellFormedLength(P, End);
        if (Len == 0) break;
        P += Len;
    }
    if (P == End) return S;
    Buffer.assign(S, 0, static_cast<std::size_t>(P - Begin));
    while (P < End) {
        const std::size_t Len = WellFormedLength(P, End);
        if (Len == 0) {
            // Each bad byte gets its own substitute and the scan resumes at the next byte: E2 82
            // 41 gives two substitutes and then "A".
            Buffer += "\xEF\xBF\xBD";
            ++P;
        } else {
            Buffer.append(reinterpret_cast<const char*>(P), Len);
            P += Len;
        }
    }
    return Buffer;
}

namespace {

const char* ReadableEnd(const char* P, int ByteCount, const char* BufferEnd)
{
    const char* CountEnd = P + ByteCount;
    // A BufferEnd beyond the count lets a character that starts inside the count be read whole;
    // one before it is ignored.
    return (BufferEnd && BufferEnd > CountEnd) ? BufferEnd : CountEnd;
}

} // namespace

// Skips N characters and returns the position after them, which may be the end of the text. With N
// <= 0 it returns P unchanged, even when null.
const char* Utf8CharPointer(const char* P, int ByteCount, int N, const char* BufferEnd)
{
    if (N <= 0) return P;
    if (!P || ByteCount <= 0) return nullptr;
    const char* End = ReadableEnd(P, ByteCount, BufferEnd);
    int Remaining = ByteCount;
    while (N > 0 && Remaining > 0) {
        int Len = Utf8CharLength(P, End);
        P += Len;
        Remaining -= Len;
        --N;
    }
    // Remaining drops below zero when the last character runs past ByteCount, which needs a larger
    // BufferEnd; that counts as failure, like running out of characters.
    if (N > 0 || Remaining < 0) return nullptr;
    return P;
}

// For the first two bytes of a three-byte character, the result is 1 if BufferEnd takes in the
// third byte, and 2 without BufferEnd.
int Utf8CharCountOf(const char* P, int ByteCount, const char* BufferEnd)
{
    if (!P || ByteCount <= 0) return 0;
    const char* End = ReadableEnd(P, ByteCount, BufferEnd);
    int Count = 0;
    int Remaining = ByteCount;
    while (Remaining > 0) {
        int Len = Utf8CharLength(P, End);
        P += Len;
        Remaining -= Len;
        ++Count;
    }
    return Count;
}

int Utf8CharCount(const TzvlString& S)
{
    return Utf8CharCountOf(S.data(), static_cast<int>(S.size()));
}

TzvlString Utf8Substring(const TzvlString& S, int Start, int Count)
{
    if (S.empty() || Count <= 0) return {};
    const char* Base = S.data();
    const char* End = Base + S.size();
    // A Start below 1 means the first character. For "aéz" with Start 2, Count 1, First is at byte
    // offset 1 and Last at offset 3.
    const char* First = Utf8CharPointer(Base, static_cast<int>(S.size()), std::max(Start, 1) - 1);
    if (!First) return {};
    const char* Last = Utf8CharPointer(First, static_cast<int>(End - First), Count);
    // Fewer than Count characters remain, so the slice runs to the end.
    if (!Last) Last = End;
    return TzvlString(First, Last);
}

int Utf8IndexOf(const TzvlString& Sub, const TzvlString& S)
{
    if (Sub.empty()) return 0;
    std::size_t Pos = S.find(Sub);
    if (Pos == TzvlString::npos) return 0;
    // The byte offset becomes a character index: "a" in "éa" is found at offset 2, one character
    // precedes it, and the result is 2.
    return Utf8CharCountOf(S.data(), static_cast<int>(Pos), S.data() + S.size()) + 1;
}

void Utf8Remove(TzvlString& S, int Index, int Count)
{
    int Length = Utf8CharCount(S);
    if (Index < 1 || Index > Length || Count <= 0) return;
    // Index 2, Count 2 on five characters keeps character 1 and then two characters from 4. A huge
    // Count makes the second length negative, which yields an empty tail.
    std::int64_t After = std::int64_t(Index) + Count;
    S = Utf8Substring(S, 1, Index - 1) + Utf8Substring(S, ClampToInt(After), ClampToInt(Length - After + 1));
}

void Utf8InsertAt(const TzvlString& Sub, TzvlString& S, int Index)
{
    if (Sub.empty()) return;
    int Length = Utf8CharCount(S);
    // An Index of 1 or less empties the first slice and puts Sub in front; an Index past the end
    // empties the last slice and appends it.
    S = Utf8Substring(S, 1, ClampToInt(std::int64_t(Index) - 1)) + Sub +
        Utf8Substring(S, Index, ClampToInt(std::int64_t(Length) - Index + 1));
}

// Takes a byte position and returns the one after the character read: "éa" at 1 gives "é" and 3. A
// position of 0 or less returns 1, so a loop can start from 0; past the end the position keeps
// growing, so the loop must stop by itself.
int Utf8ReadChar(const TzvlString& S, int BytePos, TzvlString& Ch)
{
    if (BytePos <= 0) {
        Ch.clear();
        return 1;
    }
    if (static_cast<std::size_t>(BytePos) > S.size()) {
        // Just past the end sits the terminating zero: an empty character.
        Ch.clear();
        return ClampToInt(std::int64_t(BytePos) + 1);
    }
    const char* P = S.data() + BytePos - 1;
    int Len = Utf8CharLength(P, S.data() + S.size());
    Ch.assign(P, Len);
    return BytePos + Len;
}

// An Index below 1 gives the first character, as the slice raises it to 1; past the end gives an
// empty string.
TzvlChar Utf8CharAt(const TzvlString& S, int Index)
{
    return Utf8Substring(S, Index, 1);
}

TzvlString EnsureTrailingSlash(const TzvlString& S)
{
    if (S.empty() || S.back() == '/') return S;
    return S + '/';
}

TzvlString TextBeforeSubstring(const TzvlString& S, const TzvlString& Sub, bool CaseSensitive)
{
    // ASCII folding keeps every byte in place, so the index fits both forms.
    int Index = CaseSensitive ? Utf8IndexOf(Sub, S) : Utf8IndexOf(UpperCase(Sub), UpperCase(S));
    // An empty Sub also ends up here, so the whole text comes back.
    if (Index == 0) return S;
    return Utf8Substring(S, 1, Index - 1);
}

TzvlString RepeatString(const TzvlString& S, int Count)
{
    TzvlString Result;
    if (Count <= 0 || S.empty()) return Result;
    Result.reserve(S.size() * static_cast<std::size_t>(Count));
    for (int I = 0; I < Count; ++I) Result += S;
    return Result;
}

// Pos is a byte position, moved past the token and the whole run of delimiters after it: "a,,b"
// split at commas gives "a" with Pos 4, then "b" with Pos 5. A delimiter at Pos itself gives an
// empty token, so an empty result alone does not mean the end.
TzvlString NextToken(const TzvlString& S, int& Pos, const zvl::TByteSet& Delimiters)
{
    std::size_t Length = S.size();
    std::size_t I = Pos < 1 ? 0 : static_cast<std::size_t>(Pos) - 1;
    if (I >= Length) {
        Pos = static_cast<int>(Length) + 1;
        return {};
    }
    std::size_t Begin = I;
    while (I < Length && !Delimiters.Contains(S[I])) ++I;
    TzvlString Token = S.substr(Begin, I - Begin);
    while (I < Length && Delimiters.Contains(S[I])) ++I;
    Pos = static_cast<int>(I) + 1;
    return Token;
}

// The byte at Start is tested too, so a repeated search must pass the last result plus 1.
int FindDelimiter(const zvl::TByteSet& Delimiters, const TzvlString& S, int Start)
{
    if (S.empty()) return 0;
    std::size_t I = Start < 1 ? 0 : static_cast<std::size_t>(Start) - 1;
    for (; I < S.size(); ++I)
        if (Delimiters.Contains(S[I])) return static_cast<int>(I) + 1;
    return 0;
}

TzvlString UnescapeText(const char* Buffer, int ByteCount)
{
    TzvlString Result;
    if (!Buffer || ByteCount <= 0) return Result;
    Result.reserve(static_cast<std::size_t>(ByteCount));
    const char* P = Buffer;
    const char* End = Buffer + ByteCount;
    while (P < End) {
        if (*P != '\\') {
            int Len = Utf8CharLength(P, End);
            Result.append(P, Len);
            P += Len;
            continue;
        }
        ++P;  // the backslash itself is never copied
        // A lone backslash at the end is dropped.
        if (P == End) break;
        switch (*P) {
        case '"':  Result += '"'; ++P; break;
        case '\\': Result += '\\'; ++P; break;
        case 'n':  Result += '\n'; ++P; break;
        case 't':  Result += '\t'; ++P; break;
        // P stays on this byte, so the next round copies its whole character: a backslash before
        // "é" gives "é".
        default:   break;  // the next byte is read as ordinary text
        }
    }
    return Result;
}
