// lmx_writer: the form code writer.
#include "lmx_writer.h"

#include "lmx_extras.h"
#include "lmx_file.h"
#include "lmx_formcode.h"
#include "lmx_formparser.h"
#include "lmx_formrename.h"
#include "lmx_indent.h"
#include "lmx_pascal.h"
#include "lmx_widgetclass.h"
#include "lmx_widgets.h"
#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_props.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A widget of an unknown class lives in the designer as a TOtherWidget. Writing the real class of
// that object would replace the user's class in both the field declaration and the Create call, so
// the name it carries is used instead.
std::string ClassNameOf(const TzvlWidget& W)
{
    if (const auto* P = dynamic_cast<const TOtherWidget*>(&W)) return P->WidgetClassName;
    return W.ClassName();
}

std::string PositionLine(const std::string& AIndent, const TzvlWidget& W)
{
    // The arguments are left, top, width and height, not the right and bottom edges: a widget at
    // 16, 8 that is 120 wide and 24 high gives "SetPosition(16, 8, 120, 24);".
    return AIndent + "SetPosition(" + IntToStr(W.Left()) + ", " + IntToStr(W.Top()) + ", " + IntToStr(W.Width()) +
           ", " + IntToStr(W.Height()) + ");\n";
}

// Nothing for the default [anLeft, anTop].
std::string AnchorsLine(const std::string& AIndent, const TzvlWidget& W)
{
    // The names come out in the fixed order of the table below, whatever order they were set in,
    // so an unchanged set gives the same text at each save. Left, top and right give "Anchors :=
    // [anLeft,anRight,anTop];", and an empty set gives "Anchors := [];".
    const TAnchors A = W.Anchors();
    if (A == TAnchors{anLeft, anTop}) return {};
    std::string List;
    const std::pair<TAnchor, const char*> Names[] = {
        {anLeft, "anLeft"}, {anRight, "anRight"}, {anTop, "anTop"}, {anBottom, "anBottom"}};
    for (const auto& [Anchor, Name] : Names)
        if (A.Contains(Anchor)) List += (List.empty() ? "" : ",") + std::string(Name);
    return AIndent + "Anchors := [" + List + "];\n";
}

// Only a designer read from source has kept lines. For any other the result is null, which
// TAnchoredOut takes as an empty list.
const std::vector<TAnchoredLines>* Anchored(const TFormDesigner& D, bool AHead)
{
    const auto* S = dynamic_cast<const TSourceFormDesigner*>(&D);
    if (!S) return nullptr;
    return AHead ? &S->HeadLines : &S->TrailingLines;
}

// The kept lines of one list, found by the widget they follow (nil: those
// before every widget), each written once as APrefix + line.
class TAnchoredOut {
public:
    // Keeps a pointer to the list and indexes into it, so the list must outlive this object and
    // must not change meanwhile.
    explicit TAnchoredOut(const std::vector<TAnchoredLines>* AList) : FList(AList)
    {
        if (!AList) return;
        FWritten.assign(AList->size(), false);
        for (std::size_t I = 0; I < AList->size(); ++I) {
            const TAnchoredLines& A = (*AList)[I];
            // Lines after a widget freed since wait for the end.
            if (!A.Anchored || A.After) FAt[A.Anchored ? A.After.Get() : nullptr].push_back(I);
        }
    }
    void Append(std::string& Out, const TzvlWidget* AWidget, const std::string& APrefix)
    {
        const auto It = FAt.find(AWidget);
        if (It == FAt.end()) return;
        for (std::size_t I : It->second) Write(Out, I, APrefix);
    }
    // Lines whose widget is gone or no longer listed: at the end, never dropped.
    void AppendLeftOver(std::string& Out, const std::string& APrefix)
    {
        // Walks all entries in list order and relies on the written marks to skip those already
        // placed. With a null list FWritten is empty and FList is never touched.
        for (std::size_t I = 0; I < FWritten.size(); ++I) Write(Out, I, APrefix);
    }

private:
    void Write(std::string& Out, std::size_t I, const std::string& APrefix)
    {
        if (FWritten[I]) return;
        for (const std::string& L : (*FList)[I].Lines) Out += APrefix + L + "\n";
        FWritten[I] = true;
    }

    const std::vector<TAnchoredLines>* FList;
    std::vector<bool> FWritten;
    // Entry numbers by the widget they follow, with null as the key for lines before every widget.
    // An entry whose widget has been freed is left out, or it would appear under null at the top.
    std::unordered_map<const TzvlWidget*, std::vector<std::size_t>> FAt;
};

TLMXWidgetProperty* FormProperty(const std::string& AName)
{
    TLMXWidgetClass* C = FormWidgetClass();
    for (int I = 0; C && I < C->PropertyCount(); ++I)
        if (SameText(C->GetProperty(I)->Name, AName)) return C->GetProperty(I);
    return nullptr;
}

// A field or form without a name that compiles is never written: the save
// fails with the reason before anything reaches the file.
void CheckNames(const TFormDesigner& ADesigner)
{
    // Without a form only the widgets are checked, and the form's name in the message stays empty.
    const TDesignedForm* F = ADesigner.Form.Get();
    const std::string Form = F ? F->Name() : std::string();
    auto Refuse = [&](const std::string& AWhat, const std::string& AName) {
        throw EZorvelException(AWhat + " has no name Pascal accepts (\"" + AName + "\"): give it one in the "
                               "inspector, then save again. Nothing was written.");
    };
    if (F && !lmx::IsPascalIdentifier(Form)) Refuse("The form", Form);
    for (const auto& Rec : ADesigner.Widgets)
        if (const TzvlWidget* W = Rec->Widget.Get(); W && !lmx::IsPascalIdentifier(W->Name()))
            Refuse("A widget of the form " + Form, W->Name());
}

} // namespace

// Writes one field declaration per live widget in the order of Widgets, with the kept lines
// between them. Records whose widget is gone are skipped. MarkUnedited and PutFormDesign compare
// its result as text, so the same design must give the same string each time.
std::string BuildHeadBlock(const TFormDesigner& ADesigner)
{
    CheckNames(ADesigner);
    TAnchoredOut Kept(Anchored(ADesigner, true));
    const std::string Indent = IndentText(2);
    std::string R;
    // The kept head lines carry their own indentation and get no prefix here; those of the body
    // are written with one.
    Kept.Append(R, nullptr, "");
    for (const auto& Rec : ADesigner.Widgets) {
        const TzvlWidget* W = Rec->Widget.Get();
        if (!W) continue;
        R += Indent + W->Name() + ": " + ClassNameOf(*W) + ";\n";
        Kept.Append(R, W, "");
    }
    Kept.AppendLeftOver(R, "");
    return R;
}

std::string BuildFormExtras(const TDesignedForm& AForm, const std::string& AText)
{
    return AText + lmx::FormExtraLines(AForm.Extras, AForm.Name(), IndentText(1));
}

std::string BuildWidgetExtras(const TDesignedForm& AForm, const TzvlWidget& AWidget)
{
    return lmx::WidgetExtraLines(AForm.Extras, AForm.Name(), AWidget.Name());
}

namespace {

// The first word of a generated line, upper-cased: the slot it fills.
std::string SlotOf(const std::string& ALine)
{
    // Works on a copy because taking the word consumes it from the string. "SetPosition(8, 8, 75,
    // 25);" gives "SETPOSITION".
    std::string W = ALine;
    return UpperCase(TakeIdentifier(W));
}

// A final line break does not produce an empty last line: "a\nb\n" gives two lines, "a\n\nb" gives
// three with an empty one in the middle, and empty text gives none.
std::vector<std::string> SplitLines(const std::string& AText)
{
    std::vector<std::string> R;
    for (std::size_t B = 0; B < AText.size();) {
        const std::size_t E = AText.find('\n', B);
        if (E == std::string::npos) {
            R.push_back(AText.substr(B));
            break;
        }
        R.push_back(AText.substr(B, E - B));
        B = E + 1;
    }
    return R;
}

// A slot may have no lines. It then marks where its statement would stand, so that unknown lines
// placed next to it still find their position.
struct TSlot {
    std::string Name;
    std::vector<std::string> Lines; // without line breaks
};

// The extras a widget's block may hold, in the order they are written.
const char* const WidgetExtraSlots[] = {"VISIBLE", "SHOWHINT", "HINT", "FOCUSABLE", "TAG"};

// The form's extras, in the order they are written.
const char* const FormExtraSlots[] = {"SIZEABLE", "VISIBLE",  "SHOWHINT", "HINT",      "FOCUSABLE",      "FULLSCREEN", "ENABLED",
                                      "MINWIDTH", "MAXWIDTH", "MINHEIGHT", "MAXHEIGHT", "WINDOWPOSITION", "TAG"};

// Adds the slots of a block of extras, and their lines, to ASlots.
template <std::size_t N>
void AddExtraSlots(std::vector<TSlot>& ASlots, const char* const (&ANames)[N], const std::string& AText)
{
    // The search below starts here, so an extra never joins a slot of the same name that was added
    // earlier for a property.
    const std::size_t First = ASlots.size();
    for (const char* E : ANames) ASlots.push_back(TSlot{E, {}});
    for (const std::string& L : SplitLines(AText)) {
        const std::string Slot = SlotOf(L);
        auto It = std::find_if(ASlots.begin() + static_cast<std::ptrdiff_t>(First), ASlots.end(),
                               [&](const TSlot& S) { return S.Name == Slot; });
        // A word not in ANames gets a slot of its own at the end instead of being dropped. The
        // iterator is taken from insert because growing the vector invalidates the old one.
        if (It == ASlots.end()) It = ASlots.insert(ASlots.end(), TSlot{Slot, {}});
        It->Lines.push_back(L);
    }
}

// The slots' lines with each unknown line at its place; blank unknown lines
// are written only with AKeepBlank.
std::string MergePlaced(const std::vector<TSlot>& ASlots, const std::vector<TLinePlace>& APlaced,
                        const std::string& AIndent, bool AKeepBlank = false)
{
    // Marks the placed lines already written. Several of the passes below can match the same line,
    // and this keeps it from appearing twice.
    std::vector<bool> Done(APlaced.size(), false);
    std::string R;
    auto Own = [&](const TLinePlace& P) {
        if (AKeepBlank || !Trim(P.Text).empty()) R += AIndent + P.Text + "\n";
    };
    // With AAny the index and side are ignored and everything still open for the slot is written;
    // that is the pass for statements that have disappeared.
    auto Emit = [&](const std::string& ASlot, int AIndex, TLinePlace::TWhere AWhere, bool AAny) {
        for (std::size_t I = 0; I < APlaced.size(); ++I) {
            const TLinePlace& P = APlaced[I];
            if (Done[I] || P.Slot != ASlot || (!AAny && (P.Index != AIndex || P.Where != AWhere))) continue;
            Done[I] = true;
            Own(P);
        }
    };
    for (const TSlot& S : ASlots) {
        for (std::size_t K = 0; K < S.Lines.size(); ++K) {
            // Counts the lines within one slot. A line read after the second statement of a slot
            // has Index 1 and follows S.Lines[1]; if only one is written now, the catch-all after
            // this loop puts it behind that one.
            const int Index = static_cast<int>(K);
            Emit(S.Name, Index, TLinePlace::Before, false);
            std::string Line = S.Lines[K];
            for (std::size_t I = 0; I < APlaced.size(); ++I) {
                const TLinePlace& P = APlaced[I];
                if (Done[I] || P.Slot != S.Name || P.Index != Index || P.Where != TLinePlace::SameLine) continue;
                Done[I] = true;
                // "Tag := 3;" with the kept text "// note" becomes "Tag := 3; // note". It has to
                // be joined before the line break is added.
                if (!Trim(P.Text).empty()) Line += " " + P.Text;
            }
            R += Line + "\n";
            Emit(S.Name, Index, TLinePlace::After, false);
        }
        // A statement no longer written keeps its neighbours where it stood.
        Emit(S.Name, 0, TLinePlace::Before, true);
    }
    // What is left has an empty slot or names a slot that is not in ASlots. It goes to the end in
    // its original order.
    for (std::size_t I = 0; I < APlaced.size(); ++I)
        if (!Done[I]) Own(APlaced[I]);
    return R;
}

} // namespace

std::string BuildWidgetText(const TFormDesigner& ADesigner, const TWidgetDesigner& ARecord,
                            const std::string& AIndent, std::vector<const TComponent*>& ACreated,
                            std::vector<TDeferredLine>& ADeferred)
{
    TzvlWidget* W = ARecord.Widget.Get();
    if (!W) return {};
    std::vector<TSlot> Slots;
    auto Add = [&](const std::string& AName, const std::string& AText) {
        Slots.push_back(TSlot{AName, SplitLines(AText)});
    };
    Add("NAME", AIndent + "Name := " + lmx::PascalQuoted(W->Name()) + ";\n");
    Add("SETPOSITION", PositionLine(AIndent, *W));
    Add("ANCHORS", AnchorsLine(AIndent, *W));
    if (TLMXWidgetClass* C = ARecord.WidgetClass)
        for (int I = 0; I < C->PropertyCount(); ++I) {
            TLMXWidgetProperty* P = C->GetProperty(I);
            TComponent* Ref = nullptr;
            // Ref is set when the property's value is another component, and stays null for plain
            // values.
            const std::string Text = P->SourceTextAndReference(W, AIndent, Ref);
            // The generated code runs from top to bottom, so an assignment may name only a widget
            // whose Create call has already been written.
            const bool Now = !Ref || std::find(ACreated.begin(), ACreated.end(), Ref) != ACreated.end();
            // The line will stand outside this widget's with block, so it needs the widget's name
            // in front: "HexView := HexView1;" becomes "HexPanel1.HexView := HexView1;".
            if (!Now) ADeferred.push_back({Ref, W->Name() + "." + Trim(Text)});
            // A deferred property still gets its slot, without lines, to keep the place of its
            // unknown neighbours.
            Add(UpperCase(P->Name), Now ? Text : std::string());
        }
    AddExtraSlots(Slots, WidgetExtraSlots, ADesigner.Form ? BuildWidgetExtras(*ADesigner.Form, *W) : std::string());
    std::vector<std::string> Unknown;
    for (int I = 0; I < ARecord.UnknownLines.Count(); ++I) Unknown.push_back(ARecord.UnknownLines.Get(I));
    // The text comes from UnknownLines, which may have been edited, and the position from
    // UnknownPlaces; PlaceLines brings the two together.
    return MergePlaced(Slots, lmx::PlaceLines(Unknown, ARecord.UnknownPlaces), AIndent);
}

// Writes the form's own statements, then one Create call and with block per live widget in the
// order of Widgets. A container must stand before its children in that list, since their Create
// calls name it as parent.
std::string BuildBodyBlock(const TFormDesigner& ADesigner)
{
    const TDesignedForm* F = ADesigner.Form.Get();
    if (!F) return {};
    CheckNames(ADesigner);
    const std::string I1 = IndentText(1);
    std::vector<TSlot> Slots;
    auto Add = [&](const std::string& AName, const std::string& AText) {
        Slots.push_back(TSlot{AName, SplitLines(AText)});
    };
    Add("NAME", I1 + "Name := " + lmx::PascalQuoted(F->Name()) + ";\n");
    Add("SETPOSITION", PositionLine(I1, *F));
    Add("WINDOWTITLE", I1 + "WindowTitle := " + lmx::PascalQuoted(F->WindowTitle()) + ";\n");
    Add("ICONNAME",
        zvl::IsStoredProp(F, "IconName") ? I1 + "IconName := " + lmx::PascalQuoted(F->IconName()) + ";\n" : "");
    // The unsigned cast keeps a color with its top bit set as eight digits, so 0x80000002 is
    // written as $80000002.
    Add("BACKGROUNDCOLOR",
        zvl::IsStoredProp(F, "BackgroundColor")
            ? I1 + "BackGroundColor := $" + IntToHex(static_cast<std::uint32_t>(F->BackgroundColor()), 1) + ";\n"
            : "");
    // Lines the reader takes for the form come back, or an edit would be lost.
    TLMXWidgetProperty* TextColor = FormProperty("TextColor");
    Add("TEXTCOLOR", TextColor && F->TextColor() != clText1 ? TextColor->SourceText(const_cast<TDesignedForm*>(F), I1)
                                                             : std::string());
    Add("ANCHORS", AnchorsLine(I1, *F));
    AddExtraSlots(Slots, FormExtraSlots, BuildFormExtras(*F, ""));
    TStringList Lines;
    Lines.SetText(ADesigner.FormUnknownLines);
    std::vector<std::string> Unknown;
    for (int I = 0; I < Lines.Count(); ++I) Unknown.push_back(Lines.Get(I));
    // Blank lines are kept for the form, while the blocks of the widgets drop them.
    std::string R = MergePlaced(Slots, lmx::PlaceLines(Unknown, ADesigner.FormUnknownPlaces), I1, true);
    R += "\n";

    TAnchoredOut Trailing(Anchored(ADesigner, false));
    std::vector<const TComponent*> Created;
    std::vector<TDeferredLine> Deferred;
    const std::string I2 = IndentText(2);
    for (const auto& Rec : ADesigner.Widgets) {
        const TzvlWidget* W = Rec->Widget.Get();
        if (!W) continue;
        const std::string Parent = W->GetParent() == F || !W->GetParent() ? "self" : W->GetParent()->Name();
        R += I1 + W->Name() + " := " + ClassNameOf(*W) + ".Create(" + Parent + ");\n";
        R += I1 + "with " + W->Name() + " do\n";
        R += I1 + "begin\n";
        R += BuildWidgetText(ADesigner, *Rec, I2, Created, Deferred);
        R += I1 + "end;\n";
        // Added after the block's text is built, so a widget that refers to itself is deferred too
        // and gets its line right after its own end.
        Created.push_back(W);
        // Writes the lines that were waiting for this widget. With HexPanel1 listed before
        // HexView1, the panel's assignment comes out here, after the block of HexView1. Since
        // erase returns the next element, the loop advances only when nothing was removed.
        for (auto It = Deferred.begin(); It != Deferred.end();) {
            if (It->Reference == W) {
                R += I1 + Trim(It->Text) + "\n";
                It = Deferred.erase(It);
            } else {
                ++It;
            }
        }
        Trailing.Append(R, W, I1);
        R += "\n";
    }
    // A reference to a widget written nowhere still keeps its line.
    for (const TDeferredLine& L : Deferred) R += I1 + Trim(L.Text) + "\n";
    Trailing.AppendLeftOver(R, I1);
    return R;
}

// Records what the writer makes of the design as it was read; PutFormDesign later takes equal text
// to mean that nothing was edited. It must therefore run before the first edit. Known is set last,
// so a name refused by CheckNames does not set it.
void MarkUnedited(TSourceFormDesigner& ADesigner)
{
    ADesigner.AsRead.WrittenHead = BuildHeadBlock(ADesigner);
    ADesigner.AsRead.WrittenBody = BuildBodyBlock(ADesigner);
    ADesigner.AsRead.Known = true;
}

namespace {

// A block's contents as read, laid out as the text of a new form's block:
// without the line break after the begin marker and the indentation before
// the end marker, in the new file's line feeds. False when the contents are
// not laid out on lines of their own.
bool AsNewBlockText(const std::string& AContent, std::string& AText)
{
    std::size_t From = 0;
    if (AContent.compare(0, 2, "\r\n") == 0) From = 2;
    else if (AContent.compare(0, 1, "\n") == 0) From = 1;
    else return false;
    // Cuts the indentation of the end marker. For "\r\n    A: B;\r\n  " From is 2 and To lands
    // just behind the last line feed, giving "    A: B;\n". For "\n  " To would fall before From
    // or on it, and the text is empty.
    std::size_t To = AContent.find_last_not_of(" \t");
    To = To == std::string::npos || To < From ? From : To + 1;
    if (To > From && AContent[To - 1] != '\n') return false;
    AText.clear();
    // Drops the carriage return of each CR LF pair; one standing alone is kept.
    for (std::size_t I = From; I < To; ++I)
        if (!(AContent[I] == '\r' && I + 1 < To && AContent[I + 1] == '\n')) AText += AContent[I];
    return true;
}

} // namespace

void PutFormDesign(TLMXFile& AModel, const TFormDesigner& ADesigner, const std::string& ABlockName,
                   const lmx::TNameChanges& AWidgets)
{
    if (!ADesigner.Form) return;
    const std::string Name = ADesigner.Form->Name();
    // The renames come before PutFormBlocks, which looks for the blocks under the form's present
    // name.
    if (!ABlockName.empty() && ABlockName != Name) lmx::RenameFormInUnit(AModel, ABlockName, Name);
    lmx::RenameWidgetsInUnit(AModel, Name, AWidgets);
    std::string Head = BuildHeadBlock(ADesigner);
    std::string Body = BuildBodyBlock(ADesigner);
    const auto* S = dynamic_cast<const TSourceFormDesigner*>(&ADesigner);
    const bool Known = S && S->AsRead.Known;
    // Generated text is compared with generated text, not with the file, so a layout of the user's
    // own does not count as an edit. Head and body are judged separately: moving a widget changes
    // the body and leaves the head as it was read.
    const bool HeadAsRead = Known && Head == S->AsRead.WrittenHead;
    const bool BodyAsRead = Known && Body == S->AsRead.WrittenBody;
    // A file without blocks of this form (a new file) gets an unedited half
    // as it was read too.
    std::string Text;
    if (HeadAsRead && AsNewBlockText(S->AsRead.Head, Text)) Head = Text;
    if (BodyAsRead && AsNewBlockText(S->AsRead.Body, Text)) Body = Text;
    AModel.PutFormBlocks(Name, Head, Body);
    // Puts the contents back exactly as read, over the text just stored. The flag is false for the
    // head and true for the body.
    if (HeadAsRead) AModel.RestoreFormBlock(Name, false, S->AsRead.Head);
    if (BodyAsRead) AModel.RestoreFormBlock(Name, true, S->AsRead.Body);
}

// Brings the kept contents into the layout of a new file: a line feed after the begin marker and
// the indentation of the end marker, two levels for the head and one for the body. The Written
// texts stay as they are, so an unedited design is still recognized. Contents not on lines of
// their own are left unchanged.
void MoveToNewFile(TSourceFormDesigner& ADesigner)
{
    std::string Text;
    if (AsNewBlockText(ADesigner.AsRead.Head, Text)) ADesigner.AsRead.Head = "\n" + Text + IndentText(2);
    if (AsNewBlockText(ADesigner.AsRead.Body, Text)) ADesigner.AsRead.Body = "\n" + Text + IndentText(1);
}
