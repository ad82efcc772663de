// lmx_formcode: what the form code reader and writer share. A form designer
// built from source also keeps the hand-written lines that stand between the
// generated ones: head lines that are no widget field, and lines after a
// widget's block. Each such line is tied to the widget it followed, so it is
// written back at the same place relative to the generated lines. Reading
// those lines (which are free statements, which belong to hand-written
// structure) is the reader's, in lmx_formparser.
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

// Adds a line after all of the form's statements and lines.
void AddFormLine(TFormDesigner& ADesigner, const std::string& ALine);

// A place for each line of ALines: that of the same line in AAsRead (taken
// in order); a line not there (typed into the memo) goes right after the
// line before it, or before the first line that kept its place.
std::vector<TLinePlace> PlaceLines(const std::vector<std::string>& ALines, const std::vector<TLinePlace>& AAsRead);

} // namespace lmx
