/*
 * Pins down the UTF-8 and text helpers with tables of input and expected output, so a changed rule
 * shows up as a failing row. Positions and start indexes are 1-based, in characters for substring,
 * search and edit calls and in bytes for reading, tokens and delimiters. The character walkers are
 * lenient: they look at lead and continuation bytes and let overlong forms and surrogates through.
 * The display conversion is strict and replaces such bytes. Most failures print the input of the
 * row that broke.
 */
#include "zvl_utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

// The characters are spelled as bytes, two, three and four of them, so the expected offsets below
// don't depend on how the compiler reads the source file.
const std::string E_ACUTE = "\xC3\xA9";          // é
const std::string EURO = "\xE2\x82\xAC";         // €
const std::string GRIN = "\xF0\x9F\x98\x80";     // a four-byte emoji

} // namespace

// A sequence counts as one character when all the continuation bytes its lead byte promises are
// present. Otherwise the lead stands alone and the walk resumes at the next byte: E2 82 promises
// three bytes, has two, and so gives first length 1 and count 2.
TEST(Utf8Length, LeadByteDecidesAndMalformedBytesStandAlone)
{
    struct Case {
        std::string Text;
        int FirstLength;
        int Count;
    } Cases[] = {
        {"a" + E_ACUTE + EURO + GRIN, 1, 4},
        {"\xC3\x41", 1, 2},                 // lead without continuation
        {"\xE2", 1, 1},                     // cut short by the end
        {"\xE2\x82", 1, 2},                 // cut short: both bytes stand alone
        {"\xF0\x9F\x98", 1, 3},
        {"\xA9\xA9", 1, 2},                 // stray continuation bytes
        {"\xC0\xAF", 2, 1},                 // overlong form is not rejected
        {"\xED\xA0\x80", 3, 1},             // nor is a surrogate
        {"\xF8\x80\x80\x80", 1, 4},         // $F8-$FF are single bytes
        {"\xFF", 1, 1},
        {"", 1, 0},                         // the terminating zero is one byte long
    };
    for (const Case& C : Cases) {
        // This form gets no end pointer and relies on the terminating zero. Zero is not a
        // continuation byte, so a cut sequence such as a lone E2 stops there with length 1.
        EXPECT_EQ(Utf8CharLength(C.Text.c_str()), C.FirstLength) << C.Text;
        EXPECT_EQ(Utf8CharCount(C.Text), C.Count) << C.Text;
    }
    // Null gives 0, while an empty string gives 1 for its terminating zero; a caller that steps by
    // the length must test for the end itself.
    EXPECT_EQ(Utf8CharLength(nullptr), 0);
}

TEST(Utf8Length, BoundedReadsNeverLookPastTheEnd)
{
    // A buffer without a terminating zero: the sequence is cut by End.
    std::vector<char> Buf = {'\xE2', '\x82'};
    // End is one past the last byte and must not be read; the vector has no zero there to stop a
    // walk.
    const char* End = Buf.data() + Buf.size();
    EXPECT_EQ(Utf8CharLength(Buf.data(), End), 1);
    // With a bound, standing at the end gives 0, not the 1 that a terminating zero gives in the
    // unbounded form.
    EXPECT_EQ(Utf8CharLength(End, End), 0);
    EXPECT_EQ(Utf8CharCountOf(Buf.data(), 2), 2);
    // Both bytes stand alone, so two steps of one byte land exactly on End, which is still a valid
    // result and not an overrun.
    EXPECT_EQ(Utf8CharPointer(Buf.data(), 2, 2), End);
}

TEST(Utf8CharPointer, StepsOverCharactersWithinTheCount)
{
    // The characters start at byte offsets 0, 1 and 3, and the text ends at 6; these are the
    // pointers expected for N from 0 to 3.
    const std::string T = "a" + E_ACUTE + EURO;  // 1 + 2 + 3 bytes
    const char* P = T.data();
    const int Size = static_cast<int>(T.size());
    // N is the number of characters to step over. Zero or a negative N returns the start, and null
    // means that the bytes ran out before N steps were made.
    struct Case {
        int ByteCount;
        int N;
        const char* Want;
    } Cases[] = {
        {Size, 0, P},
        {Size, -3, P},
        {Size, 1, P + 1},
        {Size, 2, P + 3},
        {Size, 3, P + 6},        // just past the end
        {Size, 4, nullptr},      // fewer characters than asked for
        {0, 1, nullptr},
    };
    // The expected pointers point into T, so T must not be changed or reallocated while the table
    // is in use.
    for (const Case& C : Cases)
        EXPECT_EQ(Utf8CharPointer(P, C.ByteCount, C.N), C.Want) << C.ByteCount << "/" << C.N;
}

TEST(Utf8CharPointer, CountEndingInsideACharacterOverrunsWhenTheBufferGoesOn)
{
    const std::string T = "a" + E_ACUTE;
    // The byte count says how far to walk, while End says how far bytes may be read. They differ
    // here: the count is 2 but three bytes are readable.
    const char* End = T.data() + T.size();
    // The count stops after the lead byte of é; the real buffer shows its
    // continuation, so the second step overruns.
    EXPECT_EQ(Utf8CharPointer(T.data(), 2, 2, End), nullptr);
    EXPECT_EQ(Utf8CharCountOf(T.data(), 2, End), 2);  // the overrunning one still counts
    EXPECT_EQ(Utf8CharCountOf(T.data(), 3, End), 2);
}

// Start is a 1-based character index. A start below 1 becomes 1 without shortening the count, so
// -5 with count 2 still gives two characters; a start past the last character or a count below 1
// gives an empty string.
TEST(Utf8Substring, ClampsStartAndCount)
{
    const std::string T = "a" + E_ACUTE + EURO;
    // The INT_MAX rows guard the arithmetic: computing start plus count for 2 and INT_MAX would
    // overflow a signed int.
    struct Case {
        int Start;
        int Count;
        std::string Want;
    } Cases[] = {
        {2, 1, E_ACUTE},
        {1, 3, T},
        {0, 1, "a"},
        {-5, 2, "a" + E_ACUTE},
        {4, 1, ""},
        {5, 1, ""},
        {2, 99, E_ACUTE + EURO},
        {2, INT_MAX, E_ACUTE + EURO},
        {2, 0, ""},
        {2, -1, ""},
        {INT_MAX, 1, ""},
    };
    for (const Case& C : Cases) EXPECT_EQ(Utf8Substring(T, C.Start, C.Count), C.Want) << C.Start << "/" << C.Count;
    EXPECT_EQ(Utf8Substring("", 1, 1), "");
    EXPECT_EQ(Utf8CharAt(T, 3), EURO);
    // The lone lead byte counts as character 1, which makes the letter after it character 2.
    EXPECT_EQ(Utf8CharAt("\xC3\x41", 2), "A");
}

// The result is a character index, not a byte offset: the euro sign starts at byte 4 but is
// character 3. Zero means not found, and an empty search text is never found.
TEST(Utf8IndexOf, CountsCharactersBeforeTheMatch)
{
    const std::string U = "a" + E_ACUTE + EURO + "b";
    EXPECT_EQ(Utf8IndexOf(EURO, U), 3);
    EXPECT_EQ(Utf8IndexOf("b", U), 4);
    EXPECT_EQ(Utf8IndexOf("a", U), 1);
    EXPECT_EQ(Utf8IndexOf("x", U), 0);
    EXPECT_EQ(Utf8IndexOf("", U), 0);
    EXPECT_EQ(Utf8IndexOf("a", ""), 0);
}

TEST(Utf8Edit, RemoveAndInsertWorkOnCharacters)
{
    const std::string U = "a" + E_ACUTE + EURO + "b";
    // An index outside the text, 0 or 5 for these four characters, leaves it unchanged, while a
    // count running past the end is cut to what is left.
    struct RemoveCase {
        int Index;
        int Count;
        std::string Want;
    } Removes[] = {
        {2, 2, "ab"},
        {1, 1, E_ACUTE + EURO + "b"},
        {4, 9, "a" + E_ACUTE + EURO},
        {4, INT_MAX, "a" + E_ACUTE + EURO},
        {5, 1, U},
        {0, 1, U},
        {2, 0, U},
        {2, -1, U},
    };
    for (const RemoveCase& C : Removes) {
        // The edit happens in place, so each row needs a new copy of U.
        std::string S = U;
        Utf8Remove(S, C.Index, C.Count);
        EXPECT_EQ(S, C.Want) << C.Index << "/" << C.Count;
    }

    // Unlike removal, insertion clamps its index at both ends: below 1 it goes in front and past
    // the end it appends. INT_MIN is there because subtracting 1 from it would overflow.
    struct InsertCase {
        std::string Sub;
        std::string Into;
        int Index;
        std::string Want;
    } Inserts[] = {
        {"x", "ab", 1, "xab"},
        {"x", "ab", 0, "xab"},
        {"x", "ab", INT_MIN, "xab"},
        {"x", "ab", 2, "axb"},
        {"x", "ab", 3, "abx"},
        {"x", "ab", 10, "abx"},
        {EURO, "a" + E_ACUTE, 2, "a" + EURO + E_ACUTE},
        {"x", "", 1, "x"},
        {"", "ab", 1, "ab"},
    };
    for (const InsertCase& C : Inserts) {
        std::string S = C.Into;
        Utf8InsertAt(C.Sub, S, C.Index);
        EXPECT_EQ(S, C.Want) << C.Sub << " into " << C.Into << " at " << C.Index;
    }
}

TEST(Utf8ReadChar, ReturnsTheCharacterAndTheNextBytePosition)
{
    const std::string T = "a" + E_ACUTE;
    // Next is Pos plus the length of the character read, so 2 plus two bytes gives 4. A position
    // below 1 yields no character and returns 1, the first valid position.
    struct Case {
        int Pos;
        int Next;
        std::string Char;
    } Cases[] = {
        {1, 2, "a"},
        {2, 4, E_ACUTE},
        {3, 4, "\xA9"},   // inside a character: the stray byte alone
        {4, 5, ""},       // just past the end
        {0, 1, ""},
        {-2, 1, ""},
    };
    for (const Case& C : Cases) {
        // The old content shows that the output is overwritten even when there is no character to
        // return.
        std::string Ch = "junk";
        EXPECT_EQ(Utf8ReadChar(T, C.Pos, Ch), C.Next) << C.Pos;
        EXPECT_EQ(Ch, C.Char) << C.Pos;
    }
}

TEST(TextHelpers, SlashesPrefixesAndRepeats)
{
    EXPECT_EQ(EnsureTrailingSlash("/tmp"), "/tmp/");
    EXPECT_EQ(EnsureTrailingSlash("/tmp/"), "/tmp/");
    // An empty path stays empty; adding a slash would turn it into the root directory.
    EXPECT_EQ(EnsureTrailingSlash(""), "");

    // The text comes back whole when the substring is empty or not found, so an empty result means
    // that the match was at the very start.
    struct Case {
        std::string Text, Sub;
        bool CaseSensitive;
        std::string Want;
    } Cases[] = {
        {"/home/u/.config/app/", "app/", true, "/home/u/.config/"},
        {"/home/u/.config/App/", "app/", true, "/home/u/.config/App/"},
        {"/home/u/.config/App/", "app/", false, "/home/u/.config/"},
        {E_ACUTE + "x" + EURO, "x", true, E_ACUTE},
        {"abc", "", true, "abc"},
        {"abc", "a", true, ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(TextBeforeSubstring(C.Text, C.Sub, C.CaseSensitive), C.Want) << C.Text << " / " << C.Sub;

    EXPECT_EQ(RepeatString("ab", 3), "ababab");
    EXPECT_EQ(RepeatString("ab", 0), "");
    EXPECT_EQ(RepeatString("ab", -2), "");
}

TEST(TextHelpers, NextTokenWalksDelimitedText)
{
    const zvl::TByteSet Delims(" ,");
    const std::string S = "one, two,,three";
    int Pos = 1;
    // Pos is both input and output, and the loop ends because a call also skips the delimiters
    // behind its token. It goes 1, 6, 11, 16: the double comma gives no empty token, and 16 is one
    // past the 15 bytes.
    std::vector<std::string> Tokens;
    while (Pos <= static_cast<int>(S.size())) Tokens.push_back(NextToken(S, Pos, Delims));
    EXPECT_EQ(Tokens, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Pos, static_cast<int>(S.size()) + 1);

    Pos = 4;  // on a delimiter: an empty token, then past every delimiter
    EXPECT_EQ(NextToken(S, Pos, Delims), "");
    EXPECT_EQ(Pos, 6);

    // Delimiters at the end are skipped as well, so Pos becomes 4, past the text, and no empty
    // last token follows.
    Pos = 1;
    EXPECT_EQ(NextToken("a, ", Pos, Delims), "a");
    EXPECT_EQ(Pos, 4);
}

TEST(TextHelpers, FindDelimiterGivesTheBytePosition)
{
    // The search includes the start byte itself, so start 2 finds the semicolon at 2. A start of 0
    // acts like 1, and 0 as a result means none found.
    const zvl::TByteSet Delims(";:");
    struct Case {
        std::string Text;
        int Start;
        int Want;
    } Cases[] = {
        {"a;b:c", 1, 2},
        {"a;b:c", 2, 2},
        {"a;b:c", 3, 4},
        {"a;b:c", 5, 0},
        {"a;b:c", 6, 0},
        {"a;b:c", 0, 2},
        {"", 1, 0},
        {"abc", 1, 0},
    };
    for (const Case& C : Cases) EXPECT_EQ(FindDelimiter(Delims, C.Text, C.Start), C.Want) << C.Text << "@" << C.Start;
}

// Quote, n, t and backslash are the escapes. Text is consumed in pairs from the left, so two
// backslashes followed by n give a backslash and a plain n, not a line break.
TEST(UnescapeText, ResolvesTheFourEscapesAndDropsOtherBackslashes)
{
    struct Case {
        std::string In;
        std::string Want;
    } Cases[] = {
        {"a\\\"b\\n", "a\"b\n"},
        {"\\q", "q"},
        {"\\\\n", "\\n"},
        {"x\\ty", "x\ty"},
        {"end\\", "end"},
        {"\\" + E_ACUTE, E_ACUTE},
        {EURO + "\\\"", EURO + "\""},
        {"", ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(UnescapeText(C.In.data(), static_cast<int>(C.In.size())), C.Want) << C.In;

    // Only the given bytes are read.
    const char Buf[] = {'a', '\\', 'n', 'z'};
    // The length ends on the backslash, which is dropped as an unfinished escape even though an n
    // follows it in memory.
    EXPECT_EQ(UnescapeText(Buf, 2), "a");
    EXPECT_EQ(UnescapeText(Buf, 0), "");
}

TEST(Utf8Displayable, EveryMalformedByteBecomesOneReplacementCharacter)
{
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string R = "\xEF\xBF\xBD";
    // Some literals are split in two because a hex escape takes as many hex digits as follow:
    // unsplit, the letter b after FF would become part of the escape.
    const std::pair<std::string, std::string> Cases[] = {
        {"", ""},
        {"plain \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "plain \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + R + "b"},
        {"\xFE\xFF", R + R},
        {"\xE2\x82", R + R},                 // cut at the end
        {"\xE2\x82x", R + R + "x"},          // cut before a letter
        {"\xC0\x80", R + R},                 // overlong NUL
        {"\xE0\x80\xAF", R + R + R},         // overlong '/'
        {"\xED\xA0\x80", R + R + R},         // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R}, // past U+10FFFF
        {"\x80" "a\xBF", R + "a" + R},       // stray continuation bytes
        {"\xF0\x9F\x98", R + R + R},
    };
    for (const auto& [In, Want] : Cases) {
        std::string Buffer;
        EXPECT_EQ(Utf8Displayable(In, Buffer), Want) << In;
    }
    std::string Buffer;
    const std::string Valid = "ok";
    // The result is a reference that may be the argument itself, so it must not outlive the text
    // passed in.
    EXPECT_EQ(&Utf8Displayable(Valid, Buffer), &Valid) << "valid text is not copied";
}
