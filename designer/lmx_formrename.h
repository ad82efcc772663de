// lmx_formrename: a designed form or one of its widgets renamed in its unit.
// A renamed form's head and body blocks take the new name, and so do the
// identifiers of the unit's code that name the form and its class: Form1 and
// TForm1 become Calc2 and TCalc2 in the class declaration, the form variable,
// AfterCreate and every other use, while strings, comments and the unit's own
// name stay as written. A renamed widget's identifier changes where the code
// certainly means that widget: in the form's class and methods, and where the
// form qualifies it (Form1.btnB); a use the code alone cannot tie to the
// widget or to something else is found, so the rename can be refused.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TFormDesigner;
class TLMXFile;

namespace lmx {

// Every identifier of the code (outside strings, comments and directives),
// upper-cased.
std::unordered_set<std::string> CodeIdentifiers(const std::string& AText);

// The form's blocks renamed in the model, and outside the blocks every
// identifier AOldName and "T" + AOldName (in any case) becomes ANewName and
// "T" + ANewName; false, and nothing changed, when the unit has no block of
// the form or already has one of the new name.
bool RenameFormInUnit(TLMXFile& AModel, const std::string& AOldName, const std::string& ANewName);

// Widget renames of one form: (name in the unit's code, name now).
using TNameChanges = std::vector<std::pair<std::string, std::string>>;
// Upper-cased class names with their upper-cased member names, for classes
// whose members the code outside the blocks does not declare (the fields of
// other designed forms live in their head blocks).
using TClassMembers = std::unordered_map<std::string, std::unordered_set<std::string>>;

// One identifier of the code naming one of the names asked about.
struct TWidgetUse {
    enum TKind {
        Widget,  // the form's widget: in its class or methods, or as Form1.Name, Self.Name
        Other,   // something else: a local or a parameter, a member of another class
        Unknown, // the code alone does not tell (a free routine, a global, a with)
    };
    std::size_t Begin, End; // in the text
    std::size_t Name;       // index into the names asked about
    TKind Kind;
    std::string Line;       // the line it stands on, trimmed
};

// The uses of ANames (any case, outside strings, comments and directives)
// in the code AText of a unit whose form AFormName holds the widgets of
// those names; ACuts are the places blocks were cut out, which end an
// identifier.
std::vector<TWidgetUse> WidgetUses(const std::string& AText, const std::vector<std::size_t>& ACuts,
                                   const std::string& AFormName, const std::vector<std::string>& ANames,
                                   const TClassMembers& AOtherMembers = {});
// The same for the model's text outside the blocks.
std::vector<TWidgetUse> WidgetUses(const TLMXFile& AModel, const std::string& AFormName,
                                   const std::vector<std::string>& ANames, const TClassMembers& AOtherMembers = {});

// Outside the blocks, every use of an old name that is the form's widget
// takes the new name, all at once (names may trade places); every other use
// stays as written.
void RenameWidgetsInUnit(TLMXFile& AModel, const std::string& AFormName, const TNameChanges& AChanges);

// The same for hand-written lines kept inside the form's blocks.
std::string RenameWidgetInCode(const std::string& AText, const std::string& AFormName, const std::string& AOld,
                               const std::string& ANew);

// The hand-written lines the form keeps inside its blocks (its own, its
// widgets', those after a widget's block and in the head), one text.
std::string KeptText(const TFormDesigner& ADesigner);
// A widget renamed: the form's kept lines name it anew, each line keeping
// its place.
void RenameWidgetInKeptLines(TFormDesigner& ADesigner, const std::string& AOld, const std::string& ANew);
// The form renamed: its kept lines name it and its class anew.
void RenameFormInKeptLines(TFormDesigner& ADesigner, const std::string& AOld, const std::string& ANew);

} // namespace lmx
