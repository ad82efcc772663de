// lmx_formcode: what the form code reader and writer share. A form designer
// built from source also keeps the hand-written lines that stand between the
// generated ones: head lines that are no widget field, and lines after a
// widget's block. Each such line is tied to the widget it followed, so it is
// written back at the same place relative to the generated lines. The line
// scanner tells which lines are free statements the designer may take, and
// which belong to hand-written structure (a nested begin/end, an open
// statement, a comment or a conditional section over several lines).
#pragma once

#include "lmx_formdesigner.h"

#include <string>
#include <vector>

struct TAnchoredLines {
    TComponentRef<TzvlWidget> After; // nil once that widget is freed
    bool Anchored = false;           // false: before the first widget
    std::vector<std::string> Lines;
};

class TSourceFormDesigner : public TFormDesigner {
public:
    // Head lines, as written (not trimmed).
    std::vector<TAnchoredLines> HeadLines;
    // Body lines after a widget's block, trimmed.
    std::vector<TAnchoredLines> TrailingLines;

    // The blocks' contents as read, and what the writer made of the design
    // once it stood as opened (MarkUnedited). A half the writer still writes
    // the same way has not been edited and goes back as it was read, byte
    // for byte.
    struct TAsRead {
        bool Known = false;
        std::string Head, Body;
        std::string WrittenHead, WrittenBody;
    } AsRead;

    // The list for lines after AWidget (nil: before every widget), made on demand.
    static std::vector<std::string>& LinesAfter(std::vector<TAnchoredLines>& AList, TzvlWidget* AWidget);
};

namespace lmx {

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

// Adds a line after all of the form's statements and lines.
void AddFormLine(TFormDesigner& ADesigner, const std::string& ALine);

// A place for each line of ALines: that of the same line in AAsRead (taken
// in order); a line not there (typed into the memo) goes right after the
// line before it, or before the first line that kept its place.
std::vector<TLinePlace> PlaceLines(const std::vector<std::string>& ALines, const std::vector<TLinePlace>& AAsRead);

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
