// lmx_formrename: renaming a form in its unit.
#include "lmx_formrename.h"

#include "lmx_file.h"
#include "lmx_formcode.h"
#include "lmx_pascal.h"
#include "rtl_sysutils.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <string_view>
#include <vector>

namespace {

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }

// Reads Pascal code for its identifiers. Comments nest as Free Pascal nests
// them in its default and objfpc modes; a {$mode} directive naming another
// mode turns that off. A text cut at APieceEnds (the places blocks were cut
// out of) ends an identifier there, so two pieces never join into one.
class TIdentScanner {
public:
    TIdentScanner(const std::string& AText, std::vector<std::size_t> APieceEnds)
        : T(AText), FEnds(std::move(APieceEnds))
    {
    }

    // The next identifier as [Begin, End); false at the end of the text.
    bool Next(std::size_t& Begin, std::size_t& End)
    {
        while (P < T.size()) {
            const char C = T[P];
            if (C == '{') {
                SkipComment("{", "}", P + 1 < T.size() && T[P + 1] == '$');
            } else if (C == '(' && P + 1 < T.size() && T[P + 1] == '*') {
                SkipComment("(*", "*)", false);
            } else if (C == '/' && P + 1 < T.size() && T[P + 1] == '/') {
                while (P < T.size() && T[P] != '\n' && T[P] != '\r') ++P;
            } else if (C == '\'') {
                ++P;
                while (P < T.size() && T[P] != '\'' && T[P] != '\n' && T[P] != '\r') ++P;
                if (P < T.size() && T[P] == '\'') ++P;
            } else if (C == '$') {
                ++P;
                while (P < T.size() && IsHexDigit(T[P])) ++P;
            } else if (IsDigit(C) || C == '#' || C == '%') {
                // Numbers and character codes, exponents and all: never names.
                ++P;
                while (P < T.size() && IsIdentChar(T[P])) ++P;
            } else if (IsIdentStart(C)) {
                Begin = P;
                const std::size_t Limit = PieceEnd(P);
                while (P < T.size() && P < Limit && IsIdentChar(T[P])) ++P;
                End = P;
                return true;
            } else {
                ++P;
            }
        }
        return false;
    }

private:
    std::size_t PieceEnd(std::size_t At)
    {
        while (FNextEnd < FEnds.size() && FEnds[FNextEnd] <= At) ++FNextEnd;
        return FNextEnd < FEnds.size() ? FEnds[FNextEnd] : std::string::npos;
    }

    void SkipComment(std::string_view Open, std::string_view Close, bool ADirective)
    {
        const std::size_t Start = P;
        int Depth = 0;
        while (P < T.size()) {
            if (T.compare(P, Open.size(), Open) == 0) {
                if (Depth == 0 || FNested) ++Depth;
                P += Open.size();
            } else if (T.compare(P, Close.size(), Close) == 0) {
                P += Close.size();
                if (--Depth == 0) break;
            } else {
                ++P;
            }
        }
        if (ADirective) NoteMode(T.substr(Start, P - Start));
    }

    void NoteMode(const std::string& ADirective)
    {
        const std::string D = UpperCase(ADirective);
        if (D.rfind("{$MODE", 0) != 0) return;
        std::size_t I = 6;
        while (I < D.size() && (D[I] == ' ' || D[I] == '\t')) ++I;
        std::size_t J = I;
        while (J < D.size() && IsIdentChar(D[J])) ++J;
        const std::string M = D.substr(I, J - I);
        FNested = M == "FPC" || M == "OBJFPC";
    }

    const std::string& T;
    std::vector<std::size_t> FEnds;
    std::size_t FNextEnd = 0;
    std::size_t P = 0;
    bool FNested = true;
};

bool IsHeadingWord(std::string_view W)
{
    return SameText(W, "unit") || SameText(W, "program") || SameText(W, "library");
}

struct TSpan {
    std::size_t Begin, End;
    std::string Text;
};

// AText with each span (in text order, none overlapping) replaced; each cut
// keeps its distance to the end of the stretch it lies in, so a block's
// position moves with the text before it.
std::string ReplaceSpans(const std::string& AText, const std::vector<std::size_t>& ACuts,
                         const std::vector<TSpan>& ASpans, std::vector<std::size_t>& ANewCuts)
{
    std::string Out;
    Out.reserve(AText.size());
    std::size_t From = 0, Cut = 0;
    auto CopyTo = [&](std::size_t To) {
        for (; Cut < ACuts.size() && ACuts[Cut] <= To; ++Cut)
            ANewCuts.push_back(Out.size() + (ACuts[Cut] - From));
        Out.append(AText, From, To - From);
        From = To;
    };
    for (const TSpan& S : ASpans) {
        CopyTo(S.Begin);
        Out += S.Text;
        From = S.End;
    }
    CopyTo(AText.size());
    for (; Cut < ACuts.size(); ++Cut) ANewCuts.push_back(Out.size());
    return Out;
}

std::vector<std::size_t> CutsOf(const TLMXFile& AModel)
{
    std::vector<std::size_t> Cuts;
    for (int I = 0; I < AModel.BlockCount(); ++I) {
        const std::int32_t P = AModel.Block(I)->Position;
        Cuts.push_back(P > 0 ? static_cast<std::size_t>(P - 1) : 0);
    }
    return Cuts;
}

// The model's text outside the blocks with the spans replaced.
void ReplaceInModel(TLMXFile& AModel, const std::vector<TSpan>& ASpans)
{
    if (ASpans.empty()) return;
    const std::vector<std::size_t> Cuts = CutsOf(AModel);
    std::vector<std::size_t> NewCuts;
    AModel.ParsedText = ReplaceSpans(AModel.ParsedText, Cuts, ASpans, NewCuts);
    for (int I = 0; I < AModel.BlockCount(); ++I)
        AModel.Block(I)->Position = static_cast<std::int32_t>(NewCuts[static_cast<std::size_t>(I)] + 1);
}

// Every identifier AOld and "T" + AOld outside the unit heading.
std::vector<TSpan> FormSpans(const std::string& AText, const std::vector<std::size_t>& ACuts,
                             const std::string& AOld, const std::string& ANew)
{
    const std::string OldClass = "T" + AOld, NewClass = "T" + ANew;
    TIdentScanner S(AText, ACuts);
    std::vector<TSpan> R;
    std::size_t Begin = 0, End = 0;
    bool AfterHeading = false;
    while (S.Next(Begin, End)) {
        const std::string_view W = std::string_view(AText).substr(Begin, End - Begin);
        const bool Heading = AfterHeading;
        AfterHeading = IsHeadingWord(W);
        // The unit's own name belongs to its file, not to the form.
        if (Heading) continue;
        if (SameText(W, AOld)) R.push_back({Begin, End, ANew});
        else if (SameText(W, OldClass)) R.push_back({Begin, End, NewClass});
    }
    return R;
}

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

// Follows the unit's structure far enough to tell, for each identifier, in
// whose scope it stands: the declaration of a class or record, a routine's
// declarations, a routine's statements (and of which class the routine is
// a method), or none of these.
class TScopeScanner {
public:
    enum TWhere { Outside, InType, InRoutineHead, InRoutineBody };

    TScopeScanner(const std::string& AText, const std::vector<std::size_t>& ACuts) : T(AText), S(AText, ACuts) {}

    // The next identifier; its scope is in Where, Owner and the routine's
    // own declarations.
    bool Next(std::size_t& Begin, std::size_t& End)
    {
        if (!S.Next(Begin, End)) return false;
        const std::string U = UpperCase(std::string_view(T).substr(Begin, End - Begin));
        const char Before = CharBefore(Begin), After = CharAfter(End);
        Step(U, Before, After, End);
        FLastWord = U;
        return true;
    }

    TWhere Where = Outside;
    std::string Owner; // the class (upper-cased) whose declaration or method it is in
    bool InRoutineName = false;
    std::unordered_set<std::string> Declared; // by the routine itself
    // The members of each class or record declared in the text, upper-cased.
    std::unordered_map<std::string, std::unordered_set<std::string>> Members;

    char CharBefore(std::size_t At) const
    {
        while (At > 0 && IsBlank(T[At - 1])) --At;
        return At > 0 ? T[At - 1] : '\0';
    }
    char CharAfter(std::size_t At) const
    {
        while (At < T.size() && IsBlank(T[At])) ++At;
        return At < T.size() ? T[At] : '\0';
    }
    // The identifier before the '.' in front of At; empty when there is none.
    std::string Qualifier(std::size_t At) const
    {
        while (At > 0 && IsBlank(T[At - 1])) --At;
        if (At == 0 || T[At - 1] != '.') return {};
        --At;
        while (At > 0 && IsBlank(T[At - 1])) --At;
        std::size_t B = At;
        while (B > 0 && IsIdentChar(T[B - 1])) --B;
        // Qualified by an expression (a cast, a call): by nothing known.
        if (B == At) return "?";
        return UpperCase(std::string_view(T).substr(B, At - B));
    }

private:
    void Step(const std::string& U, char Before, char After, std::size_t End)
    {
        InRoutineName = false;
        if (FTypeDepth > 0) {
            if (U == "RECORD" || ((U == "CLASS" || U == "OBJECT" || U == "INTERFACE") && Before == '=' &&
                                  HasBody(End)))
                ++FTypeDepth;
            else if (U == "END" && --FTypeDepth == 0) LeaveType();
            else if (After == ':' || After == ',') Members[Owner].insert(U);
            return;
        }
        if (FRoutineName) {
            // Parts of a routine's name: Class.Method, the class last but one.
            FNameParts.push_back(U);
            InRoutineName = true;
            if (After != '.') {
                FRoutineName = false;
                Owner = FNameParts.size() >= 2 ? FNameParts[FNameParts.size() - 2] : std::string();
            }
            return;
        }
        const bool AfterEquals = Before == '=' || (FLastWord == "PACKED" && FBeforeLast == '=');
        FBeforeLast = Before;
        const std::string TypeName = Where == Outside && AfterEquals ? FLastIdent : std::string();
        if ((U == "CLASS" || U == "OBJECT" || U == "INTERFACE" || U == "DISPINTERFACE") && AfterEquals &&
            HasBody(End)) {
            EnterType(TypeName);
            return;
        }
        if (U == "RECORD" && Where != InRoutineBody) {
            EnterType(TypeName);
            return;
        }
        if (U == "IMPLEMENTATION") {
            FImplementation = true;
            EndRoutine();
            return;
        }
        if (U == "INITIALIZATION" || U == "FINALIZATION") {
            EndRoutine();
            FImplementation = false;
            return;
        }
        if (FImplementation && Where != InRoutineBody &&
            (U == "PROCEDURE" || U == "FUNCTION" || U == "CONSTRUCTOR" || U == "DESTRUCTOR" || U == "OPERATOR") &&
            Before != '=' && Before != ':' && Before != '(' && Before != ',') {
            // A routine, or one nested in the declarations of another: in
            // both cases its own scope from here.
            EndRoutine();
            Where = InRoutineHead;
            FRoutineName = true;
            FNameParts.clear();
            return;
        }
        if (Where == InRoutineHead) {
            if (U == "BEGIN" || U == "ASM") {
                Where = InRoutineBody;
                FDepth = 1;
            } else if (U == "FORWARD" || U == "EXTERNAL") {
                EndRoutine();
            }
            return;
        }
        if (Where == InRoutineBody) {
            if (U == "BEGIN" || U == "CASE" || U == "TRY" || U == "ASM") ++FDepth;
            else if (U == "END" && --FDepth == 0) EndRoutine();
            return;
        }
        if (U != "PACKED") FLastIdent = U;
    }

    // A class, object or interface type with members: not "class of", not a
    // forward "class;", not a bare "class(TParent);".
    bool HasBody(std::size_t At) const
    {
        if (NextWordIs(At, "OF")) return false;
        while (At < T.size() && IsBlank(T[At])) ++At;
        if (At < T.size() && T[At] == '(') {
            const std::size_t Close = T.find(')', At);
            if (Close == std::string::npos) return true;
            At = Close + 1;
            while (At < T.size() && IsBlank(T[At])) ++At;
        }
        return !(At < T.size() && T[At] == ';');
    }

    bool NextWordIs(std::size_t At, std::string_view AWord) const
    {
        while (At < T.size() && IsBlank(T[At])) ++At;
        std::size_t E = At;
        while (E < T.size() && IsIdentChar(T[E])) ++E;
        return SameText(std::string_view(T).substr(At, E - At), AWord);
    }
    void EnterType(const std::string& AOwner)
    {
        FOuter = {Where, Owner};
        Where = InType;
        Owner = AOwner;
        FTypeDepth = 1;
    }
    void LeaveType()
    {
        Where = FOuter.first;
        Owner = FOuter.second;
        if (Where == Outside) FLastIdent.clear();
    }
    void EndRoutine()
    {
        Where = Outside;
        Owner.clear();
        Declared.clear();
        FDepth = 0;
        FRoutineName = false;
    }

    const std::string& T;
    TIdentScanner S;
    int FTypeDepth = 0;
    int FDepth = 0;
    bool FImplementation = false;
    bool FRoutineName = false;
    std::vector<std::string> FNameParts;
    std::pair<TWhere, std::string> FOuter{Outside, {}};
    std::string FLastIdent, FLastWord;
    char FBeforeLast = '\0';
};

// The line around At, trimmed.
std::string LineAt(const std::string& AText, std::size_t At)
{
    std::size_t B = AText.find_last_of("\r\n", At == 0 ? 0 : At - 1);
    B = B == std::string::npos || At == 0 ? 0 : B + 1;
    std::size_t E = AText.find_first_of("\r\n", At);
    if (E == std::string::npos) E = AText.size();
    return Trim(AText.substr(B, E - B));
}

} // namespace

namespace lmx {

std::vector<TWidgetUse> WidgetUses(const std::string& AText, const std::vector<std::size_t>& ACuts,
                                   const std::string& AFormName, const std::vector<std::string>& ANames,
                                   const TClassMembers& AOtherMembers)
{
    std::vector<std::string> Names;
    for (const std::string& N : ANames) Names.push_back(UpperCase(N));
    const std::string Form = UpperCase(AFormName), Class = "T" + Form;
    TScopeScanner S(AText, ACuts);
    std::vector<TWidgetUse> R;
    std::size_t Begin = 0, End = 0;
    while (S.Next(Begin, End)) {
        const std::string U = UpperCase(std::string_view(AText).substr(Begin, End - Begin));
        const auto Named = std::find(Names.begin(), Names.end(), U);
        if (S.Where == TScopeScanner::InRoutineHead && !S.InRoutineName) S.Declared.insert(U);
        if (Named == Names.end()) continue;
        auto HasMember = [&](const std::string& AClass) {
            const auto M = S.Members.find(AClass);
            if (M != S.Members.end() && M->second.count(U)) return true;
            const auto O = AOtherMembers.find(AClass);
            return O != AOtherMembers.end() && O->second.count(U) > 0;
        };
        TWidgetUse Use{Begin, End, static_cast<std::size_t>(Named - Names.begin()), TWidgetUse::Unknown,
                       LineAt(AText, Begin)};
        const std::string Q = S.Qualifier(Begin);
        const bool Own = S.Owner == Class;
        if (S.InRoutineName) Use.Kind = TWidgetUse::Other;
        else if (!Q.empty()) {
            if (Q == Form || (Q == "SELF" && Own)) Use.Kind = TWidgetUse::Widget;
            else if (Q == "SELF" || AOtherMembers.count("T" + Q)) Use.Kind = TWidgetUse::Other;
        } else if (S.Where == TScopeScanner::InType) {
            if (Own) Use.Kind = TWidgetUse::Widget;
            else if (S.Members[S.Owner].count(U)) Use.Kind = TWidgetUse::Other;
        } else if (S.Where == TScopeScanner::InRoutineHead) {
            Use.Kind = TWidgetUse::Other;
        } else if (S.Where == TScopeScanner::InRoutineBody) {
            if (S.Declared.count(U)) Use.Kind = TWidgetUse::Other;
            else if (Own) Use.Kind = TWidgetUse::Widget;
            else if (!S.Owner.empty() && HasMember(S.Owner)) Use.Kind = TWidgetUse::Other;
        }
        R.push_back(std::move(Use));
    }
    return R;
}

std::vector<TWidgetUse> WidgetUses(const TLMXFile& AModel, const std::string& AFormName,
                                   const std::vector<std::string>& ANames, const TClassMembers& AOtherMembers)
{
    return WidgetUses(AModel.ParsedText, CutsOf(AModel), AFormName, ANames, AOtherMembers);
}

void RenameWidgetsInUnit(TLMXFile& AModel, const std::string& AFormName, const TNameChanges& AChanges)
{
    if (AChanges.empty()) return;
    std::vector<std::string> Old;
    for (const auto& C : AChanges) Old.push_back(C.first);
    std::vector<TSpan> Spans;
    for (const TWidgetUse& U : WidgetUses(AModel, AFormName, Old))
        if (U.Kind == TWidgetUse::Widget) Spans.push_back({U.Begin, U.End, AChanges[U.Name].second});
    ReplaceInModel(AModel, Spans);
}

std::string RenameWidgetInCode(const std::string& AText, const std::string& AFormName, const std::string& AOld,
                               const std::string& ANew)
{
    // Kept lines of the form's blocks stand in its class or its AfterCreate:
    // read as statements of one of its methods, nested deep enough that an
    // "end" of a hand-written structure they hold does not end it.
    const std::string Wrapped = "implementation procedure T" + AFormName + ".X; begin begin begin begin\n";
    const std::string Text = Wrapped + AText + "\nend end end end;";
    std::vector<TSpan> Spans;
    for (const TWidgetUse& U : WidgetUses(Text, {}, AFormName, {AOld}))
        if (U.Kind == TWidgetUse::Widget && U.Begin >= Wrapped.size() && U.End <= Wrapped.size() + AText.size())
            Spans.push_back({U.Begin - Wrapped.size(), U.End - Wrapped.size(), ANew});
    std::vector<std::size_t> None;
    return ReplaceSpans(AText, {}, Spans, None);
}

namespace {

std::vector<std::string> Lines(const std::string& AText)
{
    std::vector<std::string> R;
    std::size_t B = 0;
    for (std::size_t E; (E = AText.find('\n', B)) != std::string::npos; B = E + 1) R.push_back(AText.substr(B, E - B));
    R.push_back(AText.substr(B));
    return R;
}

std::string Joined(const std::vector<std::string>& ALines)
{
    std::string R;
    for (std::size_t I = 0; I < ALines.size(); ++I) R += (I ? "\n" : "") + ALines[I];
    return R;
}

// Renames the widget in one list of kept lines, read as one text so that a
// comment or string over several lines is seen whole; each line renamed is
// noted, so that the places recorded for the lines follow them.
using TRenamer = std::function<std::string(const std::string&)>;

void RenameLines(std::vector<std::string>& ALines, const TRenamer& ARename,
                 std::unordered_map<std::string, std::string>& ARenamed)
{
    if (ALines.empty()) return;
    std::vector<std::string> Now = Lines(ARename(Joined(ALines)));
    if (Now.size() != ALines.size()) return;
    for (std::size_t I = 0; I < Now.size(); ++I)
        if (Now[I] != ALines[I]) ARenamed[ALines[I]] = Now[I];
    ALines = std::move(Now);
}

void FollowPlaces(std::vector<TLinePlace>& APlaces, const std::unordered_map<std::string, std::string>& ARenamed)
{
    for (TLinePlace& P : APlaces)
        if (const auto It = ARenamed.find(P.Text); It != ARenamed.end()) P.Text = It->second;
}

} // namespace

std::string KeptText(const TFormDesigner& ADesigner)
{
    std::string R = ADesigner.FormUnknownLines + "\n";
    for (const auto& Rec : ADesigner.Widgets)
        for (int I = 0; I < Rec->UnknownLines.Count(); ++I) R += Rec->UnknownLines.Get(I) + "\n";
    if (const auto* S = dynamic_cast<const TSourceFormDesigner*>(&ADesigner))
        for (const auto* List : {&S->HeadLines, &S->TrailingLines})
            for (const TAnchoredLines& A : *List)
                for (const std::string& L : A.Lines) R += L + "\n";
    return R;
}

namespace {

// Every kept line of the form renamed by ARename, each keeping its place.
void RenameKeptLines(TFormDesigner& ADesigner, const TRenamer& ARename)
{
    std::unordered_map<std::string, std::string> Renamed;
    std::vector<std::string> FormLines = Lines(ADesigner.FormUnknownLines);
    RenameLines(FormLines, ARename, Renamed);
    ADesigner.FormUnknownLines = Joined(FormLines);
    FollowPlaces(ADesigner.FormUnknownPlaces, Renamed);
    for (const auto& Rec : ADesigner.Widgets) {
        if (Rec->UnknownLines.Count() == 0) continue;
        Renamed.clear();
        std::vector<std::string> L;
        for (int I = 0; I < Rec->UnknownLines.Count(); ++I) L.push_back(Rec->UnknownLines.Get(I));
        RenameLines(L, ARename, Renamed);
        if (Renamed.empty()) continue;
        Rec->UnknownLines.Clear();
        for (const std::string& Line : L) Rec->UnknownLines.Add(Line);
        FollowPlaces(Rec->UnknownPlaces, Renamed);
    }
    if (auto* S = dynamic_cast<TSourceFormDesigner*>(&ADesigner))
        for (auto* List : {&S->HeadLines, &S->TrailingLines})
            for (TAnchoredLines& A : *List) RenameLines(A.Lines, ARename, Renamed);
}

} // namespace

void RenameWidgetInKeptLines(TFormDesigner& ADesigner, const std::string& AOld, const std::string& ANew)
{
    if (!ADesigner.Form || AOld.empty()) return;
    const std::string Form = ADesigner.Form->Name();
    RenameKeptLines(ADesigner, [&](const std::string& AText) { return RenameWidgetInCode(AText, Form, AOld, ANew); });
}

void RenameFormInKeptLines(TFormDesigner& ADesigner, const std::string& AOld, const std::string& ANew)
{
    if (AOld.empty()) return;
    RenameKeptLines(ADesigner, [&](const std::string& AText) {
        std::vector<std::size_t> None;
        return ReplaceSpans(AText, {}, FormSpans(AText, {}, AOld, ANew), None);
    });
}

std::unordered_set<std::string> CodeIdentifiers(const std::string& AText)
{
    std::unordered_set<std::string> R;
    TIdentScanner S(AText, {});
    std::size_t Begin = 0, End = 0;
    while (S.Next(Begin, End)) R.insert(UpperCase(std::string_view(AText).substr(Begin, End - Begin)));
    return R;
}

bool RenameFormInUnit(TLMXFile& AModel, const std::string& AOldName, const std::string& ANewName)
{
    if (AOldName.empty() || ANewName.empty() || !AModel.RenameFormBlocks(AOldName, ANewName)) return false;
    ReplaceInModel(AModel, FormSpans(AModel.ParsedText, CutsOf(AModel), AOldName, ANewName));
    return true;
}

} // namespace lmx
