// zvl_cmdlineparams: the program's arguments as a table of upper-case names
// with values, so the toolkit can ask for `style`, `display` and `debuglog`.
// The arguments are joined with spaces and split at every run of "-", also
// one inside a value or a file name: "-style Chrome-silver" gives the lines
// STYLE=Chrome and SILVER=.
#pragma once

#include "rtl_classes.h"
#include "rtl_object.h"

#include <string>
#include <vector>

class TzvlCommandLineParams : public TObject {
public:
    // Reads the program's arguments (ParamStr 1 and on).
    TzvlCommandLineParams();
    // Takes the arguments after the program name from the caller.
    explicit TzvlCommandLineParams(std::vector<std::string> Arguments);

    // The arguments joined with single spaces.
    std::string CommandLine;
    // One line per parameter: NAME=value, the value trimmed.
    TStringList Params;

    // True when some line's name is AName upper-cased.
    bool HasParam(const std::string& AName) const;
    // The value of the first such line; empty when there is none (and for a
    // parameter given without a value: ask HasParam first).
    std::string GetParam(const std::string& AName) const;
    // Fills CommandLine and Params from the arguments; the constructor runs it.
    void ParseCommandLine();

private:
    // Byte helpers; Delims is a text whose bytes are the delimiters, and
    // positions and word numbers start at 1.
    static char CharAtOrSpace(const std::string& S, int Pos);
    static std::string TrimLeftChars(const std::string& S, const std::string& Delims);
    static std::string TrimRightChars(const std::string& S, const std::string& Delims);
    static int WordCount(const std::string& S, const std::string& Delims);
    static int WordPosition(int N, const std::string& S, const std::string& Delims);
    static std::string ExtractWord(int N, const std::string& S, const std::string& Delims);
    static int PartCount(const std::string& S, const std::string& Separator);
    static std::string ExtractPart(int N, const std::string& S, const std::string& Separator);
    static std::string ReplaceText(const std::string& S, const std::string& Old, const std::string& New);

    std::vector<std::string> FArguments;
};

// The parameters of this run, parsed on the first call.
TzvlCommandLineParams* GetCommandLineParams();

namespace zvl {
// Shut-down: frees the parameters; a later GetCommandLineParams parses anew.
void FreeCommandLineParams();
} // namespace zvl
