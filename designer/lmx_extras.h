// lmx_extras: the settings a designed form keeps only as text (Sizeable,
// Visible, Hint, Tag, WindowPosition, ...), never applied to the design-time
// objects. Each entry of the list is owner path + "." + key + "=" + value,
// where the owner path is "Form" or "Form.Widget". Entries are matched by the
// exact owner path and key, never by containment, so a widget XForm1 never
// hands its entries to the form Form1. The parser, the writer and the
// inspector all go through these functions.
#pragma once

#include "rtl_classes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TComponent;
class TFormDesigner;
class TzvlWidget;

namespace lmx {

struct TExtrasIndex;

// The designed form's list. The entries grouped by owner are made once
// after each change and read by reference, so writing a form costs the
// same for each of its widgets however many entries the form holds.
class TExtrasList : public TStringList {
public:
    TExtrasList();
    ~TExtrasList() override;
    const TExtrasIndex& Index() const;

protected:
    void Changing() override;

private:
    mutable std::unique_ptr<TExtrasIndex> FIndex;
};

struct TExtraEntry {
    std::string Owner; // "Form" or "Form.Widget"
    std::string Key;   // "vis", "hin", ...
    std::string Value; // as stored, unquoted
};

// False for a text that is no entry (no "=", no "." before it).
bool SplitExtra(const std::string& AEntry, TExtraEntry& AResult);
std::string ExtraOwnerPath(const std::string& AFormName, const std::string& AWidgetName = "");

void AddExtra(TStrings& AList, const std::string& AOwner, const std::string& AKey, const std::string& AValue);
// Every value stored under exactly this owner and key, in list order.
std::vector<std::string> ExtraValues(const TStrings& AList, const std::string& AOwner, const std::string& AKey);
// Replaces every entry of owner and key by one entry with AValue (at the
// place of the first, else at the end).
void SetExtra(TStrings& AList, const std::string& AOwner, const std::string& AKey, const std::string& AValue);
// A widget renamed: its entries follow it. A form renamed (AOldOwner without
// a dot): its own entries and those of all its widgets follow it.
void RenameExtraOwner(TStrings& AList, const std::string& AOldOwner, const std::string& ANewOwner);
// Drops the owner's entries (a widget deleted), so a later widget that takes
// the name starts without them.
void RemoveExtraOwner(TStrings& AList, const std::string& AOwner);

// The lines the writer produces for one owner, in the writer's key order,
// each AIndent + statement + line feed. Raises EConvertError for a size or
// tag value that is not an integer.
std::string FormExtraLines(const TStrings& AList, const std::string& AFormName, const std::string& AIndent);
std::string WidgetExtraLines(const TStrings& AList, const std::string& AFormName, const std::string& AWidgetName);

// Reads one extra statement (AIdent upper-cased, ARest what follows it up
// to the end of the line) for the form (AWidgetName empty) or one of its
// widgets and adds its entry. False, and nothing added, when the line is no
// extra for that owner or its value is not a literal of the right kind.
bool ReadExtraLine(TStrings& AList, const std::string& AFormName, const std::string& AWidgetName,
                   const std::string& AIdent, const std::string& ARest);
// AIdent (upper-cased) begins an extra statement of a form (AOnForm) or of
// a widget.
bool IsExtraStatement(const std::string& AIdent, bool AOnForm);

// Why ANewName cannot name ATarget (the designed form or one of its
// widgets); empty when it can. A name must be an identifier that is no
// reserved word, no member of the form's class and no other widget's or
// the form's name; a form's name must also be free among the other forms
// and in the unit, which the controller answers.
std::string NameRefusal(const TFormDesigner& ADesigner, const TComponent* ATarget, const std::string& ANewName);

// Renames the designed form or one of its widgets, and its extras with it,
// so they are written for it and never pass to a later owner of the old
// name. A refused name raises EComponentError and changes nothing.
void RenameWithExtras(TFormDesigner& ADesigner, TComponent* ATarget, const std::string& ANewName);
// A widget leaving the form takes its extras along.
void DropWidgetExtras(TFormDesigner& ADesigner, const TzvlWidget* AWidget);

} // namespace lmx
