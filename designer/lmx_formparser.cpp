// lmx_formparser: statement scanning and the form code parser.
#include "lmx_formparser.h"

#include "lmx_extras.h"
#include "lmx_formcode.h"
#include "lmx_propkinds.h"
#include "lmx_widgetclass.h"
#include "lmx_widgets.h"
#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "rtl_exceptions.h"
#include "zvl_form.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

namespace {

// The cast matters: isalnum is undefined for negative values, which bytes above 127 become where
// char is signed.
bool IsWordChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }

// Index after the string that starts at I (a quote); the end of the text
// for a string left open.
std::size_t SkipString(const std::string& S, std::size_t I)
{
    // A doubled quote needs no case of its own: in 'it''s' the skip ends after the second quote,
    // and the caller's loop meets the third as the start of a new string, so the text after it
    // still counts as quoted.
    ++I;
    while (I < S.size() && S[I] != '\'') ++I;
    return I < S.size() ? I + 1 : S.size();
}

// Index after the comment that starts at I, or npos when it runs past the
// end of the text.
std::size_t SkipComment(const std::string& S, std::size_t I)
{
    if (S[I] == '{') {
        const std::size_t E = S.find('}', I);
        return E == std::string::npos ? E : E + 1;
    }
    // A line comment reaches to the end of the text, so callers pass one line at a time; with more
    // lines in S the later ones would be swallowed too.
    if (S.compare(I, 2, "//") == 0) return S.size();
    // The search starts behind the opening pair, so that the star in "(*)" is not taken for the
    // start of the closing pair.
    const std::size_t E = S.find("*)", I + 2);
    return E == std::string::npos ? E : E + 2;
}

// A brace followed by a dollar sign is a compiler directive and counts as code, so a line that
// holds one is never taken for a mere comment. A brace that ends the text does start a comment.
bool CommentStart(const std::string& S, std::size_t I)
{
    return (S[I] == '{' && (I + 1 >= S.size() || S[I + 1] != '$')) || S.compare(I, 2, "//") == 0 ||
           S.compare(I, 2, "(*") == 0;
}

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

} // namespace

namespace lmx {

// Finds the first semicolon outside strings and comments. "Caption := 'a;b'; // x" gives the tail
// " // x", because the semicolon in the literal is jumped over. ATail is untouched when the result
// is false, which is also the answer for a comment left open before the semicolon.
bool StatementTail(const std::string& ALine, std::string& ATail)
{
    for (std::size_t I = 0; I < ALine.size();) {
        const char C = ALine[I];
        if (C == '\'') {
            I = SkipString(ALine, I);
        } else if (CommentStart(ALine, I)) {
            I = SkipComment(ALine, I);
            if (I == std::string::npos) return false;
        } else if (C == ';') {
            ATail = ALine.substr(I + 1);
            return true;
        } else {
            ++I;
        }
    }
    return false;
}

// True for empty text as well. A comment left open gives false, because it would run on into the
// next line and the text cannot be judged alone.
bool IsBlankOrComment(const std::string& AText)
{
    for (std::size_t I = 0; I < AText.size();) {
        if (IsBlank(AText[I])) {
            ++I;
        } else if (CommentStart(AText, I)) {
            I = SkipComment(AText, I);
            if (I == std::string::npos) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Accepts a line only when nothing but a comment follows its first semicolon. "Left := 5; Top :=
// 6;" is refused, since a caller that understood just the first half would lose the second.
// AComment is the trimmed tail, empty when there is none, and is set only on success.
bool SingleStatement(const std::string& ALine, std::string& AComment)
{
    std::string Tail;
    if (!StatementTail(ALine, Tail) || !IsBlankOrComment(Tail)) return false;
    std::size_t B = 0, E = Tail.size();
    while (B < E && IsBlank(Tail[B])) ++B;
    while (E > B && IsBlank(Tail[E - 1])) --E;
    AComment = Tail.substr(B, E - B);
    return true;
}

// Compares whole words without case, so Button1 is not found in Button10, and ignores names inside
// strings and comments. A line that names several of ANames is returned once, trimmed.
std::vector<std::string> LinesNaming(const std::string& AText, const std::vector<std::string>& ANames)
{
    std::vector<std::string> Upper;
    for (const std::string& N : ANames) Upper.push_back(UpperCase(N));
    std::vector<std::string> R;
    // Set while a { } or (* *) comment runs on past the end of a line.
    const char* Closing = nullptr;
    for (std::size_t B = 0; B < AText.size();) {
        std::size_t E = AText.find('\n', B);
        if (E == std::string::npos) E = AText.size();
        const std::string Line = AText.substr(B, E - B);
        B = E + 1;
        bool Names = false;
        for (std::size_t I = 0; I < Line.size();) {
            if (Closing) {
                // Closing outlives the line loop, so a comment opened on one line hides the
                // following lines until its end mark; code after the mark on the same line is
                // searched again.
                const std::size_t C = Line.find(Closing, I);
                I = C == std::string::npos ? Line.size() : C + std::strlen(Closing);
                if (C != std::string::npos) Closing = nullptr;
            } else if (Line[I] == '{') {
                Closing = "}";
                ++I;
            } else if (Line.compare(I, 2, "(*") == 0) {
                Closing = "*)";
                I += 2;
            } else if (Line.compare(I, 2, "//") == 0) {
                I = Line.size();
            } else if (Line[I] == '\'') {
                I = SkipString(Line, I);
            } else if (IsWordChar(Line[I])) {
                std::size_t N = I;
                while (N < Line.size() && IsWordChar(Line[N])) ++N;
                const std::string Word = UpperCase(Line.substr(I, N - I));
                Names = Names || std::find(Upper.begin(), Upper.end(), Word) != Upper.end();
                I = N;
            } else {
                ++I;
            }
        }
        if (Names) R.push_back(Trim(Line));
    }
    return R;
}

// Feeds one line into state that lasts from call to call: open comments, conditional directives,
// block depth and whether a statement is unfinished. Lines must therefore come in source order and
// once each, and callers ask about a line's position before scanning it, while the state still
// describes the lines above.
void TLineScanner::Scan(const std::string& ALine)
{
    const std::string& S = ALine;
    bool Code = false;
    char Last = 0;
    std::size_t I = 0;
    while (I < S.size()) {
        if (FInBrace) {
            const std::size_t E = S.find('}', I);
            FInBrace = E == std::string::npos;
            I = FInBrace ? S.size() : E + 1;
            continue;
        }
        if (FInParen) {
            const std::size_t E = S.find("*)", I);
            FInParen = E == std::string::npos;
            I = FInParen ? S.size() : E + 2;
            continue;
        }
        const char C = S[I];
        if (IsBlank(C)) {
            ++I;
        } else if (C == '{' && I + 1 < S.size() && S[I + 1] == '$') {
            std::size_t N = I + 2;
            while (N < S.size() && IsWordChar(S[N])) ++N;
            const std::string Word = UpperCase(S.substr(I + 2, N - I - 2));
            // Directives that open a conditional are balanced by ENDIF or IFEND; others change no
            // count. A closing one without an opening is ignored, so the count stays at zero or
            // above. Since Code is not set here, a directive between two halves of a statement
            // leaves that statement open.
            if (Word == "IF" || Word == "IFDEF" || Word == "IFNDEF" || Word == "IFOPT")
                ++FDirectives;
            else if ((Word == "ENDIF" || Word == "IFEND") && FDirectives > 0)
                --FDirectives;
            const std::size_t E = S.find('}', I);
            FInBrace = E == std::string::npos;
            I = FInBrace ? S.size() : E + 1;
        } else if (C == '{') {
            FInBrace = true;
            ++I;
        } else if (S.compare(I, 2, "(*") == 0) {
            FInParen = true;
            I += 2;
        } else if (S.compare(I, 2, "//") == 0) {
            I = S.size();
        } else if (C == '\'') {
            I = SkipString(S, I);
            Code = true;
            Last = C;
        } else if (IsWordChar(C)) {
            std::size_t N = I;
            while (N < S.size() && IsWordChar(S[N])) ++N;
            const std::string Word = UpperCase(S.substr(I, N - I));
            // Words that need their own closing word raise the depth, and END or UNTIL lowers it,
            // never below zero. Strings and comments were passed over before this point, so an
            // "end" inside a literal does not count.
            if (Word == "BEGIN" || Word == "CASE" || Word == "TRY" || Word == "ASM" || Word == "REPEAT")
                ++FDepth;
            else if ((Word == "END" || Word == "UNTIL") && FDepth > 0)
                --FDepth;
            I = N;
            Code = true;
            // Only the question whether the last code character is a semicolon matters later, so
            // one letter serves for all words.
            Last = 'a';
        } else {
            Code = true;
            Last = C;
            ++I;
        }
    }
    // Blank and comment-only lines leave the flag alone. After "Caption :=" it is true, stays true
    // over a comment line, and turns false at the line ending in "'OK';".
    if (Code) FOpen = Last != ';';
}

} // namespace lmx

namespace {

std::vector<std::string> SplitLines(const std::string& AText)
{
    TStringList L;
    L.SetText(AText);
    std::vector<std::string> R;
    R.reserve(L.Count());
    for (int I = 0; I < L.Count(); ++I) R.push_back(L.Get(I));
    return R;
}

std::string FirstWordUpper(const std::string& ALine)
{
    // Works on a copy, because TakeIdentifier removes what it reads from its argument.
    std::string W = ALine;
    return UpperCase(TakeIdentifier(W));
}

// "[anLeft, anTop];" after the ":=": anchor names in any case, others skipped.
bool ReadAnchors(std::string& S, TAnchors& Value)
{
    std::vector<std::string> Names;
    if (!TakeSymbol(S, ":=") || !lmx::TakeNameSet(S, Names) || !TakeSymbol(S, ";")) return false;
    // The value is replaced only after the whole statement has matched, so a refused line leaves
    // it as it was. An empty set is valid and clears all anchors.
    Value = TAnchors{};
    for (const std::string& N : Names) {
        const std::string A = UpperCase(N);
        if (A == "ANLEFT") Value.Include(anLeft);
        else if (A == "ANTOP") Value.Include(anTop);
        else if (A == "ANRIGHT") Value.Include(anRight);
        else if (A == "ANBOTTOM") Value.Include(anBottom);
    }
    return true;
}

// Each number goes in as it is read, so a short line still moves the widget.
bool ReadPosition(std::string& S, TzvlWidget* wg)
{
    bool Ok = TakeSymbol(S, "(");
    std::int32_t V = 0;
    for (int I = 0; Ok && I < 4; ++I) {
        // For "SetPosition(10, 20);" the left and top are set, the comma before the third number
        // is missing and the loop ends; the geometry is applied and the result is false, so the
        // caller still treats the statement as not understood here.
        Ok = (I == 0 || TakeSymbol(S, ",")) && lmx::TakeWholeInteger(S, V);
        if (!Ok) break;
        switch (I) {
        case 0: wg->SetLeft(V); break;
        case 1: wg->SetTop(V); break;
        case 2: wg->SetWidth(V); break;
        default: wg->SetHeight(V); break;
        }
    }
    wg->ApplyGeometry();
    return Ok && TakeSymbol(S, ")") && TakeSymbol(S, ";");
}

// Gives each line not understood its place: lines wait for the next
// statement that is understood and stand before it; a comment ending that
// statement's line stays on it; lines still waiting at the end stand after
// everything.
class TPlacer {
public:
    // Entries already in the list count as placed: only lines added through this object wait for a
    // statement. The list is held by reference and must outlive the placer.
    explicit TPlacer(std::vector<TLinePlace>& AList) : FList(AList), FWaiting(AList.size()) {}
    void Unknown(const std::string& ALine) { FList.push_back(TLinePlace{ALine, "", 0, TLinePlace::Before}); }
    void Understood(const std::string& ASlot, const std::string& AComment)
    {
        // The index tells repeated statements of one slot apart, counting from 0: a second ANCHORS
        // line gets 1. With an unknown line, then "Left := 1; // x", the unknown line is placed
        // before LEFT 0 and "// x" on the same line as LEFT 0.
        const int Index = FSeen[ASlot]++;
        for (; FWaiting < FList.size(); ++FWaiting) {
            FList[FWaiting].Slot = ASlot;
            FList[FWaiting].Index = Index;
        }
        if (AComment.empty()) return;
        FList.push_back(TLinePlace{AComment, ASlot, Index, TLinePlace::SameLine});
        // The comment has its final place; without this step the next understood statement would
        // move it to its own slot.
        FWaiting = FList.size();
    }

private:
    std::vector<TLinePlace>& FList;
    std::size_t FWaiting;
    std::unordered_map<std::string, int> FSeen;
};

} // namespace

TLMXFormParser::TLMXFormParser(const std::string& AFormName, const std::string& AHeadText,
                               const std::string& ABodyText)
    : FFormName(AFormName), FHeadText(AHeadText), FBodyText(ABodyText), FLines(SplitLines(ABodyText))
{
}

// Builds the designer from the two texts and hands it to the caller. The order is fixed: the name
// comes first because Name lines and extras are matched against it, and the head comes last
// because its fields are looked up among the widgets the body created. FDesigner only borrows the
// object during the run and is cleared on both ways out; an exception destroys the half-built
// design.
std::unique_ptr<TSourceFormDesigner> TLMXFormParser::BuildFormDesigner()
{
    auto D = std::make_unique<TSourceFormDesigner>();
    FDesigner = D.get();
    FLastWidget = nullptr;
    FScanner.Reset();
    try {
        D->Form->SetName(FFormName);
        FLineIndex = -1;
        EndOfText = false;
        AdvanceLine();
        ReadFormSection();
        ReadWidgetSection();
        ReadHead();
        D->AsRead.Head = FHeadText;
        D->AsRead.Body = FBodyText;
    } catch (...) {
        FDesigner = nullptr;
        throw;
    }
    FDesigner = nullptr;
    return D;
}

// Blank lines are skipped and the rest trimmed, so CurrentLine is empty only at the end of the
// text, where EndOfText is set too.
void TLMXFormParser::AdvanceLine()
{
    do {
        ++FLineIndex;
        if (FLineIndex >= static_cast<int>(FLines.size())) {
            EndOfText = true;
            CurrentLine.clear();
        } else {
            CurrentLine = Trim(FLines[FLineIndex]);
        }
    } while (!EndOfText && CurrentLine.empty());
}

void TLMXFormParser::ReadFormSection()
{
    TDesignedForm* F = FDesigner->Form.Get();
    TPlacer Places(FDesigner->FormUnknownPlaces);
    while (!EndOfText) {
        // The first creation call ends the form's own part. The line is left current and
        // unscanned, for ReadWidgetSection to read.
        if (UpperCase(CurrentLine).find(".CREATE(") != std::string::npos) return;
        if (FScanner.AtTop() && ReadPropertyLine(CurrentLine, F, FormWidgetClass())) {
            if (!FComment.empty()) FDesigner->FormUnknownLines += FComment + "\n";
            Places.Understood(FSlot, FComment);
        } else {
            // Kept lines go into both the joined text and the list with places; the two have to
            // stay in step, as they do for the comment above.
            FDesigner->FormUnknownLines += CurrentLine + "\n";
            Places.Unknown(CurrentLine);
        }
        FScanner.Scan(CurrentLine);
        AdvanceLine();
    }
}

void TLMXFormParser::ReadWidgetSection()
{
    while (!EndOfText) {
        // Both readers advance by themselves on success and leave CurrentLine in place on failure,
        // so the next attempt sees the same line. What they consume bypasses FScanner, which is
        // sound because it is made of whole statements and leaves no block open for the lines
        // after it.
        if (FScanner.AtTop() && (ReadCreation() || ReadPrefixedLine())) continue;
        if (FScanner.AtTop() && ReadLateFormLine()) {
            FScanner.Scan(CurrentLine);
            AdvanceLine();
            continue;
        }
        KeepUnknown(CurrentLine);
        FScanner.Scan(CurrentLine);
        AdvanceLine();
    }
}

bool TLMXFormParser::ReadLateFormLine()
{
    // The form lines always write these; kept where they stood, they would
    // come back twice. Lines that change the layout (SetPosition) stay where
    // they are, after the widgets they move.
    const std::string Ident = FirstWordUpper(CurrentLine);
    if (Ident != "ICONNAME" && Ident != "WINDOWTITLE" && Ident != "BACKGROUNDCOLOR") return false;
    if (!ReadPropertyLine(CurrentLine, FDesigner->Form.Get(), FormWidgetClass())) return false;
    // The statement itself will be written anew from the form's value, so just its comment has to
    // be kept.
    if (!FComment.empty()) KeepUnknown(FComment);
    return true;
}

// Before the first widget exists a kept line belongs to the form; afterwards it is anchored to the
// widget created last, which keeps it behind that widget's block.
void TLMXFormParser::KeepUnknown(const std::string& ALine)
{
    if (FLastWidget)
        TSourceFormDesigner::LinesAfter(FDesigner->TrailingLines, FLastWidget).push_back(ALine);
    else
        lmx::AddFormLine(*FDesigner, ALine);
}

// Reads "Button1.Left := 10;" by cutting it down to "Left := 10;" and passing that to
// ReadPropertyLine. The name must belong to a widget that already has a record with a class; a
// plain assignment such as "X := 1;" is refused at once.
bool TLMXFormParser::ReadPrefixedLine()
{
    std::string W = CurrentLine;
    const std::string Name = TakeIdentifier(W);
    if (Name.empty() || TakeSymbol(W, ":=")) return false;
    TzvlWidget* wg = FDesigner->WidgetNamed(Name);
    TWidgetDesigner* R = FDesigner->FindWidgetDesigner(wg);
    if (!R || !R->WidgetClass) return false;
    // The property name and the assignment are tested on a copy, so that W still begins with the
    // dot and the full statement remains for ReadPropertyLine.
    std::string Check = W;
    if (!TakeSymbol(Check, ".")) return false;
    const std::string Prop = TakeIdentifier(Check);
    if (!R->WidgetClass->HasProperty(Prop) || !TakeSymbol(Check, ":=")) return false;
    TakeSymbol(W, ".");
    if (!ReadPropertyLine(W, wg, R->WidgetClass)) return false;
    if (!FComment.empty()) KeepUnknown(FComment);
    AdvanceLine();
    return true;
}

// Reads "Name := TClass.Create(Parent);" and the with block that may follow. Until the widget is
// created a refusal changes nothing, so the caller can keep the line as written. A duplicate name
// is not a refusal but an exception, which ends the whole build.
bool TLMXFormParser::ReadCreation()
{
    std::string W = CurrentLine;
    const std::string Name = TakeIdentifier(W);
    if (!TakeSymbol(W, ":=")) return false;
    const std::string ClassName = TakeIdentifier(W);
    if (!TakeSymbol(W, ".") || UpperCase(TakeIdentifier(W)) != "CREATE" || !TakeSymbol(W, "("))
        return false;
    const std::string ParentName = TakeIdentifier(W);
    if (!TakeSymbol(W, ")") || !TakeSymbol(W, ";") || !lmx::IsBlankOrComment(W)) return false;
    if (!lmx::IsPascalIdentifier(Name) || !lmx::IsPascalIdentifier(ClassName)) return false;

    TzvlWidget* Parent = FDesigner->Form.Get();
    // Self stands for the form; another parent must have been created earlier in the text, so
    // parents precede their children.
    if (UpperCase(ParentName) != "SELF") {
        Parent = FDesigner->WidgetNamed(ParentName);
        if (!Parent) {
            // Not owned by the form (nil, a number, an outside object): the
            // programmer's own object, kept as written.
            lmx::WriteDebugLine("Warning! Parent object \"" + ParentName + "\" not found for \"" + Name + "\"");
            return false;
        }
    }

    TLMXWidgetClass* Class = lmx::FindWidgetClass(ClassName);
    const bool Placeholder = !Class;
    // A class without a registered descriptor is shown by a placeholder that remembers the class
    // name as written.
    if (Placeholder) Class = CustomWidgetClass();
    if (!Class) return false;

    if (FDesigner->WidgetNamed(Name))
        throw EComponentError("Duplicate name: A component named \"" + Name + "\" already exists");
    TzvlWidget* wg = Class->CreateWidget(Parent);
    // From here the parent owns the widget; a failure frees it with the form.
    if (Placeholder)
        if (auto* P = dynamic_cast<TOtherWidget*>(wg)) P->WidgetClassName = ClassName;
    wg->SetName(Name);
    wg->SetDesignHook(FDesigner);

    std::vector<TLinePlace> Unknown;
    AdvanceLine();
    // The with line is skipped unread beyond its first word. "begin" may stand on that line or on
    // the next, hence the optional second step; a widget without a with block goes straight to its
    // record.
    if (!EndOfText && FirstWordUpper(CurrentLine) == "WITH") {
        AdvanceLine();
        if (!EndOfText && FirstWordUpper(CurrentLine) == "BEGIN") AdvanceLine();
        ReadWithBlock(wg, Class, Unknown);
    }
    TWidgetDesigner* R = FDesigner->AttachWidget(wg, Class);
    // The texts are copied before the list is moved into the record, since the move leaves Unknown
    // without its entries.
    for (const TLinePlace& U : Unknown) R->UnknownLines.Add(U.Text);
    R->UnknownPlaces = std::move(Unknown);
    FLastWidget = wg;
    return true;
}

// Reads statements up to the "end;" that closes the block, or to the end of the text if there is
// none. Lines not understood are collected in AUnknown because the widget's record is made only
// after this returns.
void TLMXFormParser::ReadWithBlock(TzvlWidget* wg, TLMXWidgetClass* AClass, std::vector<TLinePlace>& AUnknown)
{
    // A scanner of its own starts inside the block, the outer begin not counted, so an "end;" of a
    // nested begin or case is told from the one that closes the with.
    lmx::TLineScanner Inner;
    TPlacer Places(AUnknown);
    while (!EndOfText) {
        if (Inner.OutsideStructure()) {
            std::string W = CurrentLine;
            if (UpperCase(TakeIdentifier(W)) == "END" && TakeSymbol(W, ";")) {
                // Whatever follows the end stays, right after the block.
                W = Trim(W);
                if (!W.empty()) TSourceFormDesigner::LinesAfter(FDesigner->TrailingLines, wg).push_back(W);
                AdvanceLine();
                return;
            }
        }
        if (Inner.AtTop() && ReadPropertyLine(CurrentLine, wg, AClass))
            Places.Understood(FSlot, FComment);
        else
            Places.Unknown(CurrentLine);
        Inner.Scan(CurrentLine);
        AdvanceLine();
    }
}

// Applies one statement to the widget. The cases handled here come first, then the extras, then
// the class's properties in order, until one accepts the line. On success FSlot holds the key for
// placing and FComment the line's comment, so callers must use both before reading another line;
// on failure FComment is empty.
bool TLMXFormParser::ReadPropertyLine(const std::string& ALine, TzvlWidget* wg, TLMXWidgetClass* AClass)
{
    FComment.clear();
    std::string Comment;
    if (!lmx::SingleStatement(ALine, Comment)) {
        lmx::WriteDebugPair("unknown: ", CurrentLine);
        return false;
    }
    std::string W = ALine;
    const std::string Ident = UpperCase(TakeIdentifier(W));
    const bool IsForm = wg == FDesigner->Form.Get();
    bool Done = false;
    if (Ident == "NAME") {
        // One name per form and widget, decided when its block is read (the
        // form's by its markers, a widget's by its creation line), so its
        // extras and the code naming it stay its own: a Name line that names
        // it otherwise is kept as written.
        std::string Value;
        // The comparison is exact: for a widget Button1, "Name := 'button1';" is kept as an
        // unknown line.
        if (!lmx::ReadAssignedLiteral(W, lmx::TLiteral::String, Value) || Value != wg->Name()) {
            lmx::WriteDebugPair("unknown: ", CurrentLine);
            return false;
        }
        Done = true;
    } else if (Ident == "ANCHORS") {
        TAnchors A;
        if (ReadAnchors(W, A)) {
            wg->SetAnchors(A);
            Done = true;
        }
    } else if (Ident == "WINDOWTITLE" && IsForm) {
        std::string Value;
        if (lmx::ReadAssignedLiteral(W, lmx::TLiteral::String, Value)) {
            FDesigner->Form->SetWindowTitle(Value);
            Done = true;
        }
    } else if (Ident == "SETPOSITION") {
        Done = ReadPosition(W, wg);
    } else if (Ident == "BACKGROUNDCOLOR" && IsForm) {
        TzvlColor C = 0;
        if (TakeSymbol(W, ":=") && lmx::TakeColorValue(W, C) && TakeSymbol(W, ";")) {
            FDesigner->Form->SetBackgroundColor(C);
            Done = true;
        }
    } else if (Comment.find("//") != std::string::npos && lmx::IsExtraStatement(Ident, IsForm)) {
        // An extra followed by a line comment is no extra: the line stays
        // one line, as written.
        lmx::WriteDebugPair("unknown: ", CurrentLine);
        return false;
    } else {
        Done = ReadExtraProperty(W, UpperCase(CurrentLine), Ident, wg);
    }
    FSlot = Ident;
    for (int I = 0; !Done && AClass && I < AClass->PropertyCount(); ++I) {
        TLMXWidgetProperty* P = AClass->GetProperty(I);
        if (dynamic_cast<TPropertyObject*>(P) && !NamesFormWidget(ALine, P->Name)) continue;
        Done = P->ApplySourceLine(wg, ALine);
        // The slot follows the property that accepted the line, which need not be spelled like the
        // identifier at its start.
        if (Done) FSlot = UpperCase(P->Name);
    }
    if (!Done) {
        lmx::WriteDebugPair("unknown: ", CurrentLine);
        return false;
    }
    FComment = Comment;
    return true;
}

bool TLMXFormParser::NamesFormWidget(const std::string& ALine, const std::string& AProperty) const
{
    // A reference to a widget not created yet (or not on the form) would be
    // read as nil and its line lost: it stays as written instead.
    std::string W = ALine;
    // A line that does not assign this property is passed on with true, which leaves the decision
    // to the property itself.
    if (!SameText(TakeIdentifier(W), AProperty) || !TakeSymbol(W, ":=")) return true;
    std::string Target = TakeIdentifier(W);
    // "Self.Menu1" is looked up as Menu1. A bare Self or nil gets no special treatment and is
    // searched like other names.
    if (UpperCase(Target) == "SELF" && TakeSymbol(W, ".")) Target = TakeIdentifier(W);
    return FDesigner->WidgetNamed(Target) != nullptr;
}

bool TLMXFormParser::ReadExtraProperty(const std::string& ARest, const std::string& /*AUpperLine*/,
                                       const std::string& AIdent, TzvlWidget* wg)
{
    // The writer gives ShowHint back only when it is False, the default
    // being False: a hand-written True would be lost, so it stays as written.
    if (AIdent == "SHOWHINT") {
        std::string V = ARest;
        if (TakeSymbol(V, ":=") && UpperCase(TakeIdentifier(V)) == "TRUE") return false;
    }
    TDesignedForm* F = FDesigner->Form.Get();
    // Extras of the form and of its widgets share one store on the form. The form's own go under
    // an empty widget name, a widget's under its parent form's name, or the designed form's if it
    // has no parent form.
    if (wg == F) return lmx::ReadExtraLine(F->Extras, F->Name(), "", AIdent, ARest);
    const TzvlForm* Owner = FindParentForm(wg);
    return lmx::ReadExtraLine(F->Extras, Owner ? Owner->Name() : F->Name(), wg->Name(), AIdent, ARest);
}

// Sorts the declarations into fields of known widgets, which are dropped because they are written
// anew, and other lines, which are kept with their indentation behind the last such field. Blank
// lines are dropped.
void TLMXFormParser::ReadHead()
{
    TzvlWidget* After = nullptr;
    for (const std::string& Line : SplitLines(FHeadText)) {
        const std::string T = Trim(Line);
        if (T.empty()) continue;
        std::string W = T;
        const std::string Name = TakeIdentifier(W);
        TzvlWidget* Field = nullptr;
        // Only a single-name field matches: in "A, B: TButton;" a comma follows the first name, so
        // the line is kept whole.
        if (TakeSymbol(W, ":") && !TakeIdentifier(W).empty() && TakeSymbol(W, ";") && lmx::IsBlankOrComment(W))
            Field = FDesigner->WidgetNamed(Name);
        if (!Field) {
            TSourceFormDesigner::LinesAfter(FDesigner->HeadLines, After).push_back(Line);
            continue;
        }
        // The field is written anew; a comment after it stays behind it.
        After = Field;
        W = Trim(W);
        // "  Button1: TButton; // main" leaves "  // main" anchored to Button1, with the
        // indentation of the original line.
        if (!W.empty())
            TSourceFormDesigner::LinesAfter(FDesigner->HeadLines, After)
                .push_back(Line.substr(0, Line.find_first_not_of(" \t")) + W);
    }
}
