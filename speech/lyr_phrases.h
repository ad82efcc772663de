// lyr_phrases: the texts the speech kit builds, as pure functions: the caret
// descriptions of a memo line, the names of keys, the espeak command line
// and its environment. Memo texts count characters, not bytes, so a word
// with accents is never cut inside a character.
#pragma once

#include "zvl_keys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lyr {

// The voice the next run speaks with; -1 leaves a number to espeak.
struct TVoice {
    std::string Language;
    std::string Variant;  // "", "m3" or "f2"
    std::int32_t Speed = -1;
    std::int32_t Pitch = -1;
    std::int32_t Volume = -1;
    bool operator==(const TVoice&) const = default;
};

// Gender -1 gives no variant, 1 "m3", anything else "f2".
std::string VariantOfGender(std::int8_t Gender);
// The gender code that maps back to the variant.
std::int8_t GenderOfVariant(const std::string& Variant);

// espeak's arguments, without the program: voice options, the data folder,
// then the text in double quotes.
std::vector<std::string> SpeechArguments(const TVoice& Voice, const std::string& DataDir, const std::string& Text);

// The variables a speech run gets on top of this program's environment:
// the library folders on LD_LIBRARY_PATH, or PortAudio preloaded alone.
std::vector<std::string> SpeechEnvironment(const std::string& LibEspeak, const std::string& LibPortAudio);

// One line of a memo as the caret sees it: Line is its text, Caret the
// number of characters before the caret, LineNo counted from 1.
struct TMemoCaret {
    std::string Line;
    std::int32_t Caret = 0;
    std::int32_t LineNo = 1;
};

std::string MemoWordText(const TMemoCaret& M);
std::string MemoLineText(const TMemoCaret& M);
std::string MemoDeletionText(const TMemoCaret& M);
std::string MemoCaretText(const TMemoCaret& M, bool WithoutLine);

// The fixed name of a key that every sender speaks alike ("tab",
// "f, 3", "control, left"); empty for keys whose phrase depends on the
// sender or that are spoken by their description.
std::string FixedKeyName(TzvlKeyCode Key);
// The word spoken at once for an arrow or page key in a memo or grid;
// empty for other keys.
std::string ImmediateKeyWord(TzvlKeyCode Key);
// "." "?" "!": the keys that end a sentence.
bool EndsSentence(TzvlKeyCode Key);

// The last character of a UTF-8 text removed.
std::string DropLastCharacter(const std::string& S);
std::int32_t CharacterCount(const std::string& S);

} // namespace lyr
