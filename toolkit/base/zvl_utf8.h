// zvl_utf8: character-level access to UTF-8 text held in byte strings.
// Indexes count characters, both they and byte positions start at 1, and
// malformed input never fails: a byte that does not start a complete
// sequence is read as a character of its own. Nothing here reads past the
// end of the text it is given.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

// Toolkit text: UTF-8 bytes, possibly malformed.
using TzvlString = std::string;
// One character: at most 4 bytes.
using TzvlChar = std::string;

namespace zvl {

// A set of byte values, for delimiter lists.
class TByteSet {
public:
    TByteSet() = default;
    TByteSet(std::string_view Bytes)
    {
        for (char C : Bytes) FBits.set(static_cast<unsigned char>(C));
    }
    bool Contains(char C) const { return FBits.test(static_cast<unsigned char>(C)); }
    void Include(char C) { FBits.set(static_cast<unsigned char>(C)); }

private:
    std::bitset<256> FBits;
};

} // namespace zvl

// Length of the character starting at P (0..4), reading a NUL-terminated
// buffer; a null pointer gives 0.
int Utf8CharLength(const char* P);
// The same, for a buffer ending at End: bytes from End on read as the
// terminating zero, so a sequence cut by End is one byte long. P >= End gives 0.
int Utf8CharLength(const char* P, const char* End);

// S itself when it is well-formed UTF-8; otherwise Buffer, filled with S
// where every byte that is not part of a well-formed sequence (overlong
// forms, surrogates and cut sequences included) became U+FFFD. Text is drawn
// and measured through this, so a malformed name shows each bad byte.
const std::string& Utf8Displayable(const std::string& S, std::string& Buffer);

// Steps over N characters from P within ByteCount bytes. N <= 0 gives P; N
// characters exactly give P + ByteCount; fewer characters, or a last
// character reaching beyond ByteCount, give nullptr. BufferEnd is where the
// readable bytes end (default P + ByteCount); pass the real end when the
// count covers only a prefix, so that a character cut by the count is seen.
const char* Utf8CharPointer(const char* P, int ByteCount, int N, const char* BufferEnd = nullptr);
// Number of characters in ByteCount bytes from P; a last character that
// reaches beyond the count still counts. BufferEnd as above.
int Utf8CharCountOf(const char* P, int ByteCount, const char* BufferEnd = nullptr);
int Utf8CharCount(const TzvlString& S);

// Count characters from character Start (below 1 means 1); the rest of the
// text when it ends first; empty for a count <= 0 or a start past the end.
TzvlString Utf8Substring(const TzvlString& S, int Start, int Count);
// Character index of the first occurrence of Sub in S; 0 when absent or empty.
int Utf8IndexOf(const TzvlString& Sub, const TzvlString& S);
// Removes Count characters from Index; nothing unless 1 <= Index <= length and Count > 0.
void Utf8Remove(TzvlString& S, int Index, int Count);
// Inserts Sub before character Index; below 1 prepends, past the end appends.
void Utf8InsertAt(const TzvlString& Sub, TzvlString& S, int Index);
// Reads the character at byte position BytePos into Ch and returns the byte
// position after it. BytePos <= 0 or past the end gives an empty character.
int Utf8ReadChar(const TzvlString& S, int BytePos, TzvlString& Ch);
TzvlChar Utf8CharAt(const TzvlString& S, int Index);

// "/" appended unless S is empty or already ends with one.
TzvlString EnsureTrailingSlash(const TzvlString& S);
// The part of S before the first occurrence of Sub (ASCII case folded
// unless CaseSensitive); all of S when Sub does not occur.
TzvlString TextBeforeSubstring(const TzvlString& S, const TzvlString& Sub, bool CaseSensitive);
TzvlString RepeatString(const TzvlString& S, int Count);
// The bytes from byte position Pos up to the next delimiter; Pos is left on
// the first byte after the delimiters that follow (length + 1 at the end).
TzvlString NextToken(const TzvlString& S, int& Pos, const zvl::TByteSet& Delimiters);
// Byte position of the first delimiter at or after Start; 0 when none.
int FindDelimiter(const zvl::TByteSet& Delimiters, const TzvlString& S, int Start);
// Resolves the backslash escapes \" \\ \n \t of a quoted catalogue string;
// a backslash before anything else is dropped.
TzvlString UnescapeText(const char* Buffer, int ByteCount);
