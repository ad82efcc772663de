/*
 * Turns the program's arguments into NAME=value lines and answers lookups on them. Both
 * constructors fill FArguments and run ParseCommandLine, which joins the arguments, cuts the text
 * into words at dashes and splits each word into name and value at its first space. HasParam and
 * GetParam then search Params with an upper-cased name. The static helpers come in two kinds: the
 * word functions treat a run of delimiters as one, while the part functions count every separator.
 * GetCommandLineParams keeps one shared instance until FreeCommandLineParams.
 */
#include "zvl_cmdlineparams.h"

#include "rtl_fileutils.h"
#include "rtl_sysutils.h"

#include <utility>

namespace {

bool IsDelim(char C, const std::string& Delims) { return Delims.find(C) != std::string::npos; }

TzvlCommandLineParams* GParams = nullptr;

} // namespace

TzvlCommandLineParams::TzvlCommandLineParams()
{
    for (int I = 1; I <= ParamCount(); ++I) FArguments.push_back(ParamStr(I));
    ParseCommandLine();
}

TzvlCommandLineParams::TzvlCommandLineParams(std::vector<std::string> Arguments)
    : FArguments(std::move(Arguments))
{
    ParseCommandLine();
}

bool TzvlCommandLineParams::HasParam(const std::string& AName) const
{
    return Params.IndexOfName(UpperCase(AName)) >= 0;
}

std::string TzvlCommandLineParams::GetParam(const std::string& AName) const
{
    int I = Params.IndexOfName(UpperCase(AName));
    return I < 0 ? std::string() : Params.ValueFromIndex(I);
}

void TzvlCommandLineParams::ParseCommandLine()
{
    // Both results are rebuilt from FArguments, so a second run replaces the lines instead of
    // adding to them.
    CommandLine.clear();
    for (std::size_t I = 0; I < FArguments.size(); ++I) {
        if (I > 0) CommandLine += ' ';
        CommandLine += FArguments[I];
    }
    const std::string Dash = "-";
    Params.BeginUpdate();
    Params.Clear();
    int Words = WordCount(CommandLine, Dash);
    for (int N = 1; N <= Words; ++N) {
        // Text before the first dash is a word too: "a.txt -x 5" gives the lines A.TXT= and X=5.
        std::string Word = ExtractWord(N, CommandLine, Dash);
        std::string Name = ExtractPart(1, Word, " ");
        // Name is still the unchanged start of Word here, so its length marks where the value
        // begins. This has to happen before Name is rewritten below.
        std::string Value = Trim(Word.substr(Name.size()));
        Name = UpperCase(ReplaceText(Name, Dash, ""));
        Params.Add(Name + "=" + Value);
    }
    Params.EndUpdate();
}

char TzvlCommandLineParams::CharAtOrSpace(const std::string& S, int Pos)
{
    // A position outside S reads as a space, so callers need no bounds check of their own.
    if (Pos < 1 || static_cast<std::size_t>(Pos) > S.size()) return ' ';
    return S[static_cast<std::size_t>(Pos) - 1];
}

std::string TzvlCommandLineParams::TrimLeftChars(const std::string& S, const std::string& Delims)
{
    std::size_t B = 0;
    while (B < S.size() && IsDelim(S[B], Delims)) ++B;
    return S.substr(B);
}

std::string TzvlCommandLineParams::TrimRightChars(const std::string& S, const std::string& Delims)
{
    std::size_t E = S.size();
    while (E > 0 && IsDelim(S[E - 1], Delims)) --E;
    return S.substr(0, E);
}

int TzvlCommandLineParams::WordCount(const std::string& S, const std::string& Delims)
{
    std::string T = TrimRightChars(TrimLeftChars(S, Delims), Delims);
    if (T.empty()) return 0;
    int Count = 1;
    // A word ends where a delimiter follows a non-delimiter. With both ends trimmed, another word
    // must follow each such place: "a--b-c" counts at positions 2 and 5, giving 3.
    for (int Pos = 2; Pos <= static_cast<int>(T.size()); ++Pos)
        if (IsDelim(CharAtOrSpace(T, Pos), Delims) && !IsDelim(CharAtOrSpace(T, Pos - 1), Delims)) ++Count;
    return Count;
}

int TzvlCommandLineParams::WordPosition(int N, const std::string& S, const std::string& Delims)
{
    int Seen = 0;
    for (int Pos = 1; Pos <= static_cast<int>(S.size()); ++Pos) {
        bool Starts = !IsDelim(CharAtOrSpace(S, Pos), Delims) && (Pos == 1 || IsDelim(CharAtOrSpace(S, Pos - 1), Delims));
        // Seen is compared after it is raised, so an N below 1 matches nothing and gives 0.
        if (Starts && ++Seen == N) return Pos;
    }
    return 0;
}

std::string TzvlCommandLineParams::ExtractWord(int N, const std::string& S, const std::string& Delims)
{
    int Pos = WordPosition(N, S, Delims);
    if (Pos == 0) return {};
    int End = Pos;
    while (End <= static_cast<int>(S.size()) && !IsDelim(CharAtOrSpace(S, End), Delims)) ++End;
    // End is one past the word. For word 1 of "-ab-c", Pos is 2 and End is 4, so two bytes are
    // taken from offset 1.
    return S.substr(static_cast<std::size_t>(Pos) - 1, static_cast<std::size_t>(End - Pos));
}

int TzvlCommandLineParams::PartCount(const std::string& S, const std::string& Separator)
{
    if (S.empty()) return 0;
    if (Separator.empty()) return 1;
    int Count = 1;
    // Neighbouring separators enclose an empty part: "a  b" with two spaces has three parts.
    for (std::size_t P = S.find(Separator); P != std::string::npos; P = S.find(Separator, P + Separator.size()))
        ++Count;
    return Count;
}

std::string TzvlCommandLineParams::ExtractPart(int N, const std::string& S, const std::string& Separator)
{
    // The range check also guarantees that each find in the loop below succeeds; a miss would wrap
    // Begin round to a wrong offset.
    if (N < 1 || N > PartCount(S, Separator)) return {};
    if (Separator.empty()) return S;
    std::size_t Begin = 0;
    for (int I = 1; I < N; ++I) Begin = S.find(Separator, Begin) + Separator.size();
    std::size_t End = S.find(Separator, Begin);
    return S.substr(Begin, End == std::string::npos ? std::string::npos : End - Begin);
}

std::string TzvlCommandLineParams::ReplaceText(const std::string& S, const std::string& Old, const std::string& New)
{
    // An empty Old would be found at every position without moving From, and the loop would never
    // end.
    if (Old.empty()) return S;
    std::string Result;
    std::size_t From = 0;
    // The search runs over S, not Result, so inserted text is not searched again.
    for (std::size_t P = S.find(Old); P != std::string::npos; P = S.find(Old, From)) {
        Result.append(S, From, P - From);
        Result += New;
        From = P + Old.size();
    }
    Result.append(S, From, std::string::npos);
    return Result;
}

TzvlCommandLineParams* GetCommandLineParams()
{
    if (!GParams) GParams = New<TzvlCommandLineParams>();
    return GParams;
}

namespace zvl {

void FreeCommandLineParams()
{
    // Pointers obtained earlier from GetCommandLineParams are invalid after this.
    FreeAndNil(GParams);
}

} // namespace zvl
