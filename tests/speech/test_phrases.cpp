// The texts of the speech kit as pure functions: memo caret descriptions,
// key names, espeak's command line and environment.
#include "lyr_phrases.h"

#include <gtest/gtest.h>

namespace {

using lyr::TMemoCaret;

// Checks the text functions of the speech kit by plain calls, with no widget, timer or speech
// process. A table of memo carets is run through the word, deletion and caret phrases. The other
// tests compare key names, command-line arguments, environment entries and character handling with
// fixed results. Expected texts are exact, down to doubled spaces and trailing commas.
struct MemoCase {
    const char* Line;
    // Caret is the number of characters before it, and LineNo counts from one. In "h\xC3\xA9llo w"
    // caret 2 lies after the accented letter, though three bytes precede it.
    int Caret, LineNo;
    const char* Word;
    const char* Deletion;
    const char* CaretWithLine;
    const char* CaretWithoutLine;
};

// "the cat" with the caret after "th"; between two spaces; an empty line;
// accents count as one character each.
const MemoCase MemoCases[] = {
    {"the cat", 2, 2, "the", "deleted, position, 3, line, 2, in, the", "e , position, 3, line, 2, in, the",
     "e , position, 3, in, the"},
    {"a  b", 2, 1, "a", "deleted, space, after, empty,  in line 1", "space, after, empty, , in line, 1",
     "space, after, empty, "},
    {"", 0, 4, "empty, ", "deleted, position, 8, line, 4, in, empty, ", " , position, 8, line, 4, in, empty, ",
     " , position, 8, in, empty, "},
    {"h\xC3\xA9llo w", 2, 3, "h\xC3\xA9llo", "deleted, position, 3, line, 3, in, h\xC3\xA9llo",
     "l , position, 3, line, 3, in, h\xC3\xA9llo", "l , position, 3, in, h\xC3\xA9llo"},
    {"end ", 4, 1, "end", "deleted, position, 8, line, 1, in, empty, ", " , position, 8, line, 1, in, empty, ",
     " , position, 8, in, empty, "},
};

// For "the cat" with caret 2 the character is "e" and the position 2 + 1 = 3. Between two spaces
// the phrases give no position at all. At the end of "end " the word function still finds "end",
// while the deletion and caret phrases call the word empty.
TEST(MemoPhrases, DescribeTheCaretsPlaceInItsLine)
{
    for (const MemoCase& C : MemoCases) {
        SCOPED_TRACE(C.Line);
        const TMemoCaret M{C.Line, C.Caret, C.LineNo};
        EXPECT_EQ(lyr::MemoWordText(M), C.Word);
        EXPECT_EQ(lyr::MemoDeletionText(M), C.Deletion);
        EXPECT_EQ(lyr::MemoCaretText(M, false), C.CaretWithLine);
        // True leaves the line number out, hence the field without the line.
        EXPECT_EQ(lyr::MemoCaretText(M, true), C.CaretWithoutLine);
    }
    EXPECT_EQ(lyr::MemoLineText(TMemoCaret{"the cat", 2, 2}), "line, 2, the cat");
}

TEST(KeyNames, FixedNamesAndImmediateWords)
{
    // An empty name means that the key has no fixed one: arrows get theirs from the immediate
    // words below, and a letter has none in either place.
    const std::pair<TzvlKeyCode, const char*> Fixed[] = {
        {kcTab, "tab"},        {kcEnter, "enter"},        {18, "alt"},
        {kcEsc, "escape"},     {kcIns, "insert"},         {kcHome, "home"},
        {kcEnd, "end"},        {kcF1, "f, 1"},            {kcF9, "f, 9"},
        {kcShiftL, "shift, left"}, {kcShiftR, "shift, right"}, {kcCtrlL, "control, left"},
        {kcCtrlR, "control, right"}, {kcCapsLock, "caps, lock"}, {kcUnknown, "alt, gr"},
        {kcF10, ""},           {kcUp, ""},                {'A', ""},
    };
    for (auto [Key, Name] : Fixed) EXPECT_EQ(lyr::FixedKeyName(Key), Name) << Key;
    EXPECT_EQ(lyr::ImmediateKeyWord(kcPgDn), "page down");
    EXPECT_EQ(lyr::ImmediateKeyWord(kcLeft), "left");
    EXPECT_EQ(lyr::ImmediateKeyWord(kcHome), "");
}

TEST(SpeechCommandLine, VoiceOptionsThenDataThenQuotedText)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(lyr::SpeechArguments({}, "", "hi"), V{"\"hi\""});
    // A negative number leaves its option out, while the zero in the next case is passed on as
    // -s0.
    EXPECT_EQ(lyr::SpeechArguments({"en", "f2", 150, -1, -1}, "/x/", "hi"), (V{"-ven+f2", "-s150", "--path=/x/", "\"hi\""}));
    EXPECT_EQ(lyr::SpeechArguments({"", "m3", 0, 40, 90}, "", "a"), (V{"-vm3", "-s0", "-p40", "-a90", "\"a\""}));
    EXPECT_EQ(lyr::SpeechArguments({"de", "", -1, -1, -1}, "", "a"), (V{"-vde", "\"a\""}));
    // Gender codes and back.
    EXPECT_EQ(lyr::VariantOfGender(-1), "");
    EXPECT_EQ(lyr::VariantOfGender(1), "m3");
    EXPECT_EQ(lyr::VariantOfGender(0), "f2");
    EXPECT_EQ(lyr::VariantOfGender(2), "f2");
    // Code 0 is left out because it cannot come back: it gives "f2", which reads as 2.
    for (std::int8_t G : {-1, 1, 2}) EXPECT_EQ(lyr::GenderOfVariant(lyr::VariantOfGender(G)), G);
}

TEST(SpeechCommandLine, LibraryFoldersOrPreloadedPortAudio)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(lyr::SpeechEnvironment("/k/a/libe.so", "/k/b/libpa.so"), V{"LD_LIBRARY_PATH=/k/a/:/k/b/"});
    // A blank path counts as none, so no second folder is added.
    EXPECT_EQ(lyr::SpeechEnvironment("/k/a/libe.so", " "), V{"LD_LIBRARY_PATH=/k/a/"});
    // With only the second library given, the file itself is preloaded instead of its folder being
    // searched.
    EXPECT_EQ(lyr::SpeechEnvironment("", "/k/b/libpa.so"), V{"LD_PRELOAD=/k/b/libpa.so"});
    EXPECT_EQ(lyr::SpeechEnvironment("", ""), V{});
}

TEST(Characters, BackspaceTakesAWholeCharacter)
{
    EXPECT_EQ(lyr::DropLastCharacter("ab"), "a");
    EXPECT_EQ(lyr::DropLastCharacter("a\xC3\xA9"), "a");
    // Three bytes that form one UTF-8 character, so nothing is left.
    EXPECT_EQ(lyr::DropLastCharacter("\xE2\x82\xAC"), "");
    EXPECT_EQ(lyr::CharacterCount("a\xC3\xA9"), 2);
}

} // namespace
