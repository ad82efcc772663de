// lmx_formparser: reading Pascal text back, in one unit: the token readers,
// the readers of whole Pascal values, the scanners that tell where a
// statement ends and what hand-written structure a line belongs to, and the
// form code parser built on them.
//
// The token readers and value readers work on a plain text variable: each
// removes what it read from the front of the text and leaves the rest for
// the next one. None of them reads past the end of the text, and only
// TakeBoolean ever raises.
#pragma once

#include "rtl_object.h"
#include "zvl_colors.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- token readers (lmx_formparser_tokens.cpp) -----------------------------

// Removes leading tabs, line feeds, carriage returns and spaces.
void SkipBlanks(std::string& S);

// After the blanks: removes Symbol and gives true when the text starts with
// it (exact, case-sensitive); otherwise gives false.
bool TakeSymbol(std::string& S, std::string_view Symbol);

// After the blanks: the longest run of letters, digits and underscores (may
// be empty, may start with a digit).
std::string TakeIdentifier(std::string& S);

// After the blanks: the longest run of '-' and digits as a 32-bit integer;
// 0 when the run is not one (empty, "-", "1-2", out of range). The run is
// removed either way.
std::int32_t TakeInteger(std::string& S);

// After the blanks: the longest run of '-', '.' and digits as a number with
// '.' as the decimal separator; 0 when the run is not one.
double TakeFloat(std::string& S);

// After the blanks: "TRUE" or "FALSE" in any case. Raises EConvertError
// "Failed to parse Boolean value <rest>" for anything else.
bool TakeBoolean(std::string& S);

// A Pascal string expression: quoted parts ('' stands for one quote), #n
// character codes (byte n; '?' when n is missing or above 255), joined by
// blanks and '+'. Stops at the first other character outside quotes, then
// skips the blanks after it. Anything else reads as empty text.
std::string TakeString(std::string& S);

// A colour: an optional type name and '(' , a run of '$', digits and hex
// letters ('$' for hexadecimal, the lower 32 bits kept), an optional ')'.
// $80000001 when the run is not a number.
std::uint32_t TakeColor(std::string& S);

namespace lmx {

// ---- whole Pascal values (lmx_formparser_tokens.cpp) -----------------------
// Unlike the token readers, these say whether what they read was a whole
// value, so a line whose value is no literal (a constant's name, an
// expression) is not taken. Nothing here looks at the C locale: the decimal
// separator is always '.'.

// A whole decimal integer: an optional '-', then digits, in 32-bit range.
bool TryReadInt32(std::string_view S, std::int32_t& Value);
// A whole decimal number with '.' as separator and an optional exponent
// (E, an optional sign, digits), as the writer spells it.
bool TryReadFloat(std::string_view S, long double& Value);

// Token readers (blanks first, the value's run removed from S) that also
// say whether the run was a whole value. TakeWholeInteger: '-' and digits.
// TakeWholeFloat: '-', '.', digits and an exponent. TakeColorValue: a type
// name, '(', a run of '$', digits and hex letters, ')'; true only when the
// run is a number, so a colour constant's name (clRed) is not read.
bool TakeWholeInteger(std::string& S, std::int32_t& Value);
bool TakeWholeFloat(std::string& S, long double& Value);
bool TakeColorValue(std::string& S, TzvlColor& Value);

// A Pascal string constant, which starts with a quote or a character code;
// anything else (a constant's name, nothing at all) is no string and leaves
// S as it was after its blanks.
bool TakeStringConstant(std::string& S, std::string& Value);

// A set of names, "[a, b]": the identifiers between the brackets as written
// (none for "[]"). False when a bracket is missing.
bool TakeNameSet(std::string& S, std::vector<std::string>& Names);

// What the statement "Name := value;" assigns, read as text.
enum class TLiteral {
    Boolean, // True or False in any case, given as "True" or "False"
    String,  // a string constant, given unquoted
    Int32,   // a whole decimal number, given in decimal
    Int64,
    Choice,  // one of the choices (any case), given as spelled there
};
// ARest is what follows the name: ":=", a literal of the kind, ";". False
// when any of them is missing or the value is no such literal.
bool ReadAssignedLiteral(std::string ARest, TLiteral AKind, std::string& AValue,
                         std::span<const char* const> AChoices = {});

// A Pascal identifier: a letter or '_', then letters, digits and '_'.
bool IsPascalIdentifier(std::string_view S);
// A word Free Pascal reserves in its default and objfpc modes, in any case
// ("begin", "Class", "self").
bool IsReservedWord(std::string_view S);

// ---- statements (lmx_formparser.cpp) ---------------------------------------

// The text after the first ';' outside strings and comments; false when the
// line has none.
bool StatementTail(const std::string& ALine, std::string& ATail);
// Only blanks and complete comments ({...}, (*...*), //...); a compiler
// directive {$...} is code.
bool IsBlankOrComment(const std::string& AText);
// True when the line is one statement ending at its ';', followed by nothing
// or by comments only; the comments are given in AComment (trimmed).
bool SingleStatement(const std::string& ALine, std::string& AComment);

// The lines of AText (trimmed) whose code names one of ANames, compared
// as Pascal identifiers; names in comments and strings do not count. A
// comment open at the end of AText's first line goes on in the next.
std::vector<std::string> LinesNaming(const std::string& AText, const std::vector<std::string>& ANames);

// Follows hand-written structure line by line: begin/case/try/asm ... end
// nesting, comments and conditional sections spanning lines, and statements
// continued on the next line.
class TLineScanner {
public:
    // Whether the line about to be scanned starts outside any structure.
    bool AtTop() const { return OutsideStructure() && !FOpen; }
    // The same, but a statement left without its ';' counts as ended, as it
    // does before an end.
    bool OutsideStructure() const { return FDepth == 0 && FDirectives == 0 && !FInBrace && !FInParen; }
    // Takes the line into account.
    void Scan(const std::string& ALine);
    void Reset() { *this = TLineScanner(); }

private:
    int FDepth = 0;
    int FDirectives = 0;
    bool FInBrace = false;
    bool FInParen = false;
    bool FOpen = false; // the last statement has not ended yet
};

} // namespace lmx

// ---- the form code parser (lmx_formparser.cpp) -----------------------------

class TLMXWidgetClass;
class TSourceFormDesigner;
class TzvlWidget;
struct TLinePlace;

// Reads the head and body blocks of one form back into a live design: a
// form designer whose form and widgets carry the values read, one widget
// record per created widget. A line the designer does not understand is
// kept as text at its place: in the form's lines, in a widget's with-block,
// or after the widget whose block it followed. Hand-written structure (a
// nested begin/end, a statement over several lines, a commented-out or
// conditional section) is kept whole.
class TLMXFormParser : public TObject {
public:
    TLMXFormParser(const std::string& AFormName, const std::string& AHeadText, const std::string& ABodyText);

    // The whole parse. When it fails part-way the partly built designer is
    // freed whole (its form with it, so the name is free again) and the
    // error passes on.
    std::unique_ptr<TSourceFormDesigner> BuildFormDesigner();

    bool EndOfText = false;
    // The current line trimmed; empty at the end.
    std::string CurrentLine;

    // To the next line that is not blank.
    void AdvanceLine();
    void ReadFormSection();
    void ReadWidgetSection();
    // True when the line was one understood statement and went into wg.
    bool ReadPropertyLine(const std::string& ALine, TzvlWidget* wg, TLMXWidgetClass* AClass);
    // The extras (Visible, Hint, Tag, ...): ARest follows the identifier.
    bool ReadExtraProperty(const std::string& ARest, const std::string& AUpperLine, const std::string& AIdent,
                           TzvlWidget* wg);

private:
    // Reads a creation line with its with-block; false when the current line is none.
    bool ReadCreation();
    // A "Widget.Property := value;" line outside a with-block.
    bool ReadPrefixedLine();
    // A statement of the form's own lines written after a widget.
    bool ReadLateFormLine();
    void ReadWithBlock(TzvlWidget* wg, TLMXWidgetClass* AClass, std::vector<TLinePlace>& AUnknown);
    void ReadHead();
    bool NamesFormWidget(const std::string& ALine, const std::string& AProperty) const;
    void KeepUnknown(const std::string& ALine);

    TSourceFormDesigner* FDesigner = nullptr;
    std::string FFormName;
    std::string FHeadText;
    std::string FBodyText;
    std::vector<std::string> FLines;
    int FLineIndex = -1;
    lmx::TLineScanner FScanner;
    TzvlWidget* FLastWidget = nullptr; // the widget whose block came last
    std::string FComment;              // the comment after the last statement taken
    std::string FSlot;                 // what it set: its property, upper-cased
};
