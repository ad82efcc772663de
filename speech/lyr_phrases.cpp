/*
 * Turns voices, memo carets and key codes into the texts, arguments and environment strings of the
 * speech kit, keeping no state between calls. The memo functions split a line into UTF-8
 * characters counted from 1 and gather the runs of non-space characters around the caret.
 * MemoWordText starts from the character before the caret, while MemoDeletionText and
 * MemoCaretText share WordAtCaret, which starts from the one after it. A plain space is the sole
 * word break, so punctuation and tabs belong to the word.
 */
#include "lyr_phrases.h"

#include "zvl_utf8.h"

namespace lyr {

namespace {

// The characters of a line, S[1] to S[n] in the memo terms.
class TChars {
public:
    explicit TChars(const std::string& S)
    {
        std::string Ch;
        for (int Pos = 1; Pos <= static_cast<int>(S.size());) {
            int Next = Utf8ReadChar(S, Pos, Ch);
            // A read that does not advance ends the split; without this the loop would never
            // finish.
            if (Next <= Pos) break;
            FChars.push_back(Ch);
            Pos = Next;
        }
    }
    // Empty outside 1..n.
    std::string At(std::int32_t I) const
    {
        return I >= 1 && I <= Count() ? FChars[static_cast<std::size_t>(I - 1)] : std::string();
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(FChars.size()); }
    bool Word(std::int32_t I) const { return I >= 1 && I <= Count() && FChars[static_cast<std::size_t>(I - 1)] != " "; }

    // Goes left from From to the nearest space and returns what lies between, From included. In
    // "the big cat" LeftRun(6) is "bi"; a space at From, or a From outside the line, gives "".
    std::string LeftRun(std::int32_t From) const
    {
        std::int32_t I = From;
        while (Word(I)) --I;
        return Join(I + 1, From);
    }
    // The mirror of LeftRun: in "the big cat" RightRun(6) is "ig".
    std::string RightRun(std::int32_t From) const
    {
        std::int32_t I = From;
        while (Word(I)) ++I;
        return Join(From, I - 1);
    }

private:
    std::string Join(std::int32_t First, std::int32_t Last) const
    {
        std::string R;
        for (std::int32_t I = First; I <= Last; ++I) R += At(I);
        return R;
    }
    std::vector<std::string> FChars;
};

struct TWordAtCaret {
    std::string W1, W2, After;
};

// The word around the character after the caret, with "empty, " for none.
TWordAtCaret WordAtCaret(const TMemoCaret& M)
{
    TChars S(M.Line);
    // The two runs meet at the caret without overlapping. In "the big cat" with Caret 5, W1 is
    // "b", W2 is "ig" and After is "i"; at the end of the line After is empty.
    TWordAtCaret R{S.LeftRun(M.Caret), S.RightRun(M.Caret + 1), S.At(M.Caret + 1)};
    if (R.W1.empty() && R.W2.empty()) R.W1 = "empty, ";
    return R;
}

} // namespace

std::string VariantOfGender(std::int8_t Gender)
{
    if (Gender == -1) return {};
    return Gender == 1 ? "m3" : "f2";
}

// Codes other than -1 and 1 come back as 2: 0 gives "f2", and "f2" gives 2.
std::int8_t GenderOfVariant(const std::string& Variant)
{
    if (Variant.empty()) return -1;
    return Variant == "m3" ? 1 : 2;
}

std::vector<std::string> SpeechArguments(const TVoice& V, const std::string& DataDir, const std::string& Text)
{
    std::vector<std::string> A;
    // Language "en" with variant "f2" gives "-ven+f2"; the plus is needed only between the two, so
    // "f2" alone gives "-vf2".
    if (!V.Language.empty() && !V.Variant.empty())
        A.push_back("-v" + V.Language + "+" + V.Variant);
    else if (!V.Language.empty() || !V.Variant.empty())
        A.push_back("-v" + V.Language + V.Variant);
    if (V.Speed != -1) A.push_back("-s" + std::to_string(V.Speed));
    if (V.Pitch != -1) A.push_back("-p" + std::to_string(V.Pitch));
    if (V.Volume != -1) A.push_back("-a" + std::to_string(V.Volume));
    if (!DataDir.empty()) A.push_back("--path=" + DataDir);
    // No shell strips these quotes, so they reach espeak as part of the argument, and a text that
    // begins with a dash does not look like an option.
    A.push_back("\"" + Text + "\"");
    return A;
}

std::vector<std::string> SpeechEnvironment(const std::string& LibEspeak, const std::string& LibPortAudio)
{
    // Keeps the closing slash: "/opt/es/lib.so" gives "/opt/es/". Without a slash, npos + 1 wraps
    // to 0 and the folder is empty.
    auto Folder = [](const std::string& P) { return P.substr(0, P.rfind('/') + 1); };
    auto Blank = [](const std::string& S) { return S.find_first_not_of(" \t\r\n") == std::string::npos; };
    if (!Blank(LibEspeak)) {
        std::string E = "LD_LIBRARY_PATH=" + Folder(LibEspeak);
        if (!Blank(LibPortAudio)) E += ":" + Folder(LibPortAudio);
        return {E};
    }
    if (!Blank(LibPortAudio)) return {"LD_PRELOAD=" + LibPortAudio};
    return {};
}

std::string MemoWordText(const TMemoCaret& M)
{
    TChars S(M.Line);
    // Starting one character back finds the word whether or not the space after it is already in
    // the line: in "the big cat", Caret 7 and Caret 8 both give "big".
    std::string W = S.LeftRun(M.Caret - 1) + S.RightRun(M.Caret);
    return W.empty() ? "empty, " : W;
}

std::string MemoLineText(const TMemoCaret& M)
{
    return "line, " + std::to_string(M.LineNo) + ", " + M.Line;
}

std::string MemoDeletionText(const TMemoCaret& M)
{
    TWordAtCaret W = WordAtCaret(M);
    const std::string L = std::to_string(M.LineNo);
    if (W.After != " ")
        return "deleted, position, " + std::to_string(CharacterCount(W.W1) + 1) + ", line, " + L + ", in, " + W.W1 +
               W.W2;
    return "deleted, space, after, " + W.W1 + W.W2 + " in line " + L;
}

std::string MemoCaretText(const TMemoCaret& M, bool WithoutLine)
{
    TWordAtCaret W = WordAtCaret(M);
    const std::string L = std::to_string(M.LineNo);
    if (W.After != " ") {
        // The position is counted within the word, not the line: "the big cat" with Caret 5 gives
        // "i , position, 2, line, 1, in, big".
        std::string R = W.After + " , position, " + std::to_string(CharacterCount(W.W1) + 1);
        if (!WithoutLine) R += ", line, " + L;
        return R + ", in, " + W.W1 + W.W2;
    }
    // With Caret 7 in "the big cat" the next character is a space, which gives "space, after, big,
    // in line, 1".
    std::string R = "space, after, " + W.W1 + W.W2;
    if (!WithoutLine) R += ", in line, " + L;
    return R;
}

// F10 to F12 have no name here because SpeakKeyTable hands them to SpeakReadingKey.
std::string FixedKeyName(TzvlKeyCode Key)
{
    if (Key >= kcF1 && Key <= kcF9) return "f, " + std::to_string(Key - kcF0);
    switch (Key) {
    case kcTab: return "tab";
    case kcEnter: return "enter";
    case 18: return "alt";
    case kcEsc: return "escape";
    case kcIns: return "insert";
    case kcHome: return "home";
    case kcEnd: return "end";
    case kcShiftL: return "shift, left";
    case kcShiftR: return "shift, right";
    case kcCtrlL: return "control, left";
    case kcCtrlR: return "control, right";
    case kcCapsLock: return "caps, lock";
    case kcUnknown: return "alt, gr";
    default: return {};
    }
}

std::string ImmediateKeyWord(TzvlKeyCode Key)
{
    switch (Key) {
    case kcUp: return "up";
    case kcDown: return "down";
    case kcLeft: return "left";
    case kcRight: return "right";
    case kcPgUp: return "page up";
    case kcPgDn: return "page down";
    default: return {};
    }
}

bool EndsSentence(TzvlKeyCode Key)
{
    return Key == '.' || Key == '?' || Key == '!';
}

// An "é" of two bytes is removed whole: the loop passes its second byte and stops at the first. An
// empty text comes back unchanged.
std::string DropLastCharacter(const std::string& S)
{
    std::size_t End = S.size();
    if (End == 0) return S;
    // Step back over continuation bytes to the lead byte.
    do --End;
    while (End > 0 && (static_cast<unsigned char>(S[End]) & 0xC0) == 0x80);
    return S.substr(0, End);
}

std::int32_t CharacterCount(const std::string& S)
{
    return Utf8CharCount(S);
}

} // namespace lyr
