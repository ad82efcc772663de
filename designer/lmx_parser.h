// lmx_parser: reads the head and body blocks of one form back into a live
// design: a form designer whose form and widgets carry the values read, one
// widget record per created widget. A line the designer does not understand
// is kept as text at its place: in the form's lines, in a widget's with-block,
// or after the widget whose block it followed. Hand-written structure (a
// nested begin/end, a statement over several lines, a commented-out or
// conditional section) is kept whole.
#pragma once

#include "lmx_formcode.h"

#include <memory>
#include <string>
#include <vector>

class TLMXWidgetClass;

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
