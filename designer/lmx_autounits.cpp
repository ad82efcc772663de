// lmx_autounits: rewriting the designer's block of the uses clause.
//
// A small scanner finds the clause the way the compiler reads it (comments,
// strings and directives are never words), then only the block and the comma
// that joins it to the programmer's units are rewritten, so that saving twice
// gives the same text and the programmer's own layout stays.
#include "lmx_autounits.h"

#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "lmx_designedform.h"
#include "lmx_maindesigner.h"
#include "lmx_pascal.h"
#include "rtl_sysutils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lmx {
namespace {

constexpr std::size_t npos = std::string::npos;

struct TUnitEntry {
    std::initializer_list<const char*> Classes;
    const char* Unit;
};

// Upper-case class names; the order is the order entries are offered in
// when one widget could match several (it never can).
const TUnitEntry UnitTable[] = {
    {{"TZVLLABEL"}, "zvl_label"},
    {{"TZVLBUTTON"}, "zvl_button"},
    {{"TZVLRADIOBUTTON"}, "zvl_radiobutton"},
    {{"TZVLCOMBOBOX"}, "zvl_combobox"},
    {{"TZVLEDIT", "TZVLEDITINTEGER", "TZVLEDITFLOAT", "TZVLEDITCURRENCY"}, "zvl_edit"},
    {{"TZVLFILENAMEEDIT", "TZVLDIRECTORYEDIT", "TZVLFONTEDIT", "TZVLEDITBUTTON"}, "zvl_editbtn"},
    {{"TZVLCHECKBOX"}, "zvl_checkbox"},
    {{"TZVLCOLORWHEEL", "TZVLVALUEBAR"}, "zvl_colorwheel"},
    {{"TZVLGAUGE"}, "zvl_gauge"},
    {{"TZVLLISTBOX", "TZVLCOLORLISTBOX"}, "zvl_listbox"},
    {{"TZVLPANEL", "TZVLBEVEL", "TZVLGROUPBOX"}, "zvl_panel"},
    {{"TZVLHEXPANEL", "TZVLHEXVIEW"}, "zvl_hexview"},
    {{"TZVLSPINEDIT", "TZVLSPINEDITFLOAT"}, "zvl_spinedit"},
    {{"TZVLMEMO"}, "zvl_memo"},
    {{"TZVLSTRINGGRID"}, "zvl_grid"},
    {{"TZVLLISTVIEW"}, "zvl_listview"},
    {{"TZVLTREEVIEW"}, "zvl_tree"},
    {{"TZVLPROGRESSBAR"}, "zvl_progressbar"},
    {{"TZVLTRACKBAR"}, "zvl_trackbar"},
    // A tab sheet may stand on a form alone; its unit must still be used.
    {{"TZVLPAGECONTROL", "TZVLTABSHEET"}, "zvl_tab"},
    {{"TZVLSPLITTER"}, "zvl_splitter"},
    {{"TZVLNICEGRID"}, "zvl_nicegrid"},
    {{"TZVLEDITGRID"}, "u_editgrid"},
    {{"TZVLHYPERLINK"}, "zvl_hyperlink"},
    {{"TZVLTOGGLE"}, "zvl_toggle"},
    {{"TZVLMENUITEM", "TZVLMENUBAR", "TZVLPOPUPMENU"}, "zvl_menu"},
    {{"TZVLCALENDARCOMBO", "TZVLCALENDARCHECKCOMBO"}, "zvl_popupcalendar"},
};

enum class TKind : std::uint8_t { Ident, String, Comma, Semi, Directive, Comment, Other };

struct TToken {
    TKind Kind = TKind::Other;
    std::size_t Begin = 0, End = 0;
};

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }
bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f'; }

class TScanner {
public:
    explicit TScanner(const std::string& AText) : T(AText) {}

    // False at the end of the text (or inside an unclosed comment).
    bool Next(TToken& Tok)
    {
        while (P < T.size() && IsBlank(T[P])) ++P;
        if (P >= T.size()) return false;
        Tok.Begin = P;
        const char C = T[P];
        if (C == '{') {
            const bool Dir = P + 1 < T.size() && T[P + 1] == '$';
            if (!SkipComment("{", "}")) return false;
            Tok.Kind = Dir ? TKind::Directive : TKind::Comment;
            if (Dir) NoteMode(Tok.Begin);
        } else if (C == '(' && P + 1 < T.size() && T[P + 1] == '*') {
            const bool Dir = P + 2 < T.size() && T[P + 2] == '$';
            if (!SkipComment("(*", "*)")) return false;
            Tok.Kind = Dir ? TKind::Directive : TKind::Comment;
        } else if (C == '/' && P + 1 < T.size() && T[P + 1] == '/') {
            while (P < T.size() && T[P] != '\n' && T[P] != '\r') ++P;
            Tok.Kind = TKind::Comment;
        } else if (C == '\'') {
            ++P;
            while (P < T.size()) {
                if (T[P] == '\'') {
                    if (P + 1 < T.size() && T[P + 1] == '\'') { P += 2; continue; }
                    ++P;
                    break;
                }
                if (T[P] == '\n' || T[P] == '\r') break; // unterminated: the line ends it
                ++P;
            }
            Tok.Kind = TKind::String;
        } else if (IsIdentStart(C) || C == '&') {
            ++P;
            for (;;) {
                while (P < T.size() && IsIdentChar(T[P])) ++P;
                // Dotted unit names are one name.
                if (P + 1 < T.size() && T[P] == '.' && IsIdentStart(T[P + 1])) { ++P; continue; }
                break;
            }
            Tok.Kind = TKind::Ident;
        } else {
            ++P;
            Tok.Kind = C == ',' ? TKind::Comma : C == ';' ? TKind::Semi : TKind::Other;
        }
        Tok.End = P;
        return true;
    }

    std::string_view Text(const TToken& Tok) const
    {
        return std::string_view(T).substr(Tok.Begin, Tok.End - Tok.Begin);
    }

private:
    // The compiler nests comments of one kind in its fpc and objfpc modes.
    bool SkipComment(std::string_view Open, std::string_view Close)
    {
        int Depth = 0;
        while (P < T.size()) {
            if (T.compare(P, Open.size(), Open) == 0) {
                if (Depth == 0 || Nested) ++Depth;
                P += Open.size();
            } else if (T.compare(P, Close.size(), Close) == 0) {
                P += Close.size();
                if (--Depth == 0) return true;
            } else {
                ++P;
            }
        }
        return false;
    }

    void NoteMode(std::size_t Begin)
    {
        const std::string D = UpperCase(std::string_view(T).substr(Begin, P - Begin));
        if (D.rfind("{$MODE", 0) != 0) return;
        std::size_t I = 6;
        while (I < D.size() && IsBlank(D[I])) ++I;
        std::size_t J = I;
        while (J < D.size() && IsIdentChar(D[J])) ++J;
        const std::string M = D.substr(I, J - I);
        Nested = M == "FPC" || M == "OBJFPC";
    }

    const std::string& T;
    std::size_t P = 0;
    bool Nested = true;
};

bool IsReal(TKind K) { return K != TKind::Comment && K != TKind::Directive; }

bool SameWord(const TScanner& S, const TToken& Tok, std::string_view W)
{
    return Tok.Kind == TKind::Ident && SameText(S.Text(Tok), W);
}

bool NextReal(TScanner& S, TToken& Tok)
{
    while (S.Next(Tok))
        if (IsReal(Tok.Kind)) return true;
    return false;
}

// The tokens after the clause's "uses" up to its ';' (that one included);
// empty when the unit has no clause where the compiler would look for one.
std::vector<TToken> FindClause(TScanner& S)
{
    TToken Tok;
    if (!NextReal(S, Tok)) return {};
    if (SameWord(S, Tok, "unit")) {
        do {
            if (!NextReal(S, Tok)) return {};
        } while (!SameWord(S, Tok, "interface"));
        if (!NextReal(S, Tok)) return {};
    } else if (SameWord(S, Tok, "program") || SameWord(S, Tok, "library")) {
        do {
            if (!NextReal(S, Tok)) return {};
        } while (Tok.Kind != TKind::Semi);
        if (!NextReal(S, Tok)) return {};
    }
    if (!SameWord(S, Tok, "uses")) return {};
    std::vector<TToken> Clause;
    Clause.push_back(Tok);
    while (S.Next(Tok)) {
        Clause.push_back(Tok);
        if (Tok.Kind == TKind::Semi) return Clause;
    }
    return {};
}

bool IsMarker(const TScanner& S, const TToken& Tok, std::string_view Marker)
{
    return Tok.Kind == TKind::Comment && SameText(S.Text(Tok), Marker);
}

std::string LineBreakOf(const std::string& T)
{
    const std::size_t Lf = T.find('\n');
    if (Lf != npos && Lf > 0 && T[Lf - 1] == '\r') return "\r\n";
    if (Lf == npos && T.find('\r') != npos) return "\r";
    return "\n";
}

// The programmer's tokens in [From, To): whether any unit is listed, and the
// last token that is not a comment (where a joining comma goes after).
struct TPart {
    bool HasUnits = false;
    std::size_t LastSolid = npos; // token index
    std::size_t FirstReal = npos; // token index
};

TPart ReadPart(const std::vector<TToken>& C, std::size_t From, std::size_t To, const TScanner& S,
               std::vector<std::string>& Listed)
{
    TPart R;
    for (std::size_t I = From; I < To; ++I) {
        const TToken& Tok = C[I];
        if (Tok.Kind == TKind::Comment) continue;
        R.LastSolid = I;
        if (Tok.Kind == TKind::Directive) continue;
        if (R.FirstReal == npos) R.FirstReal = I;
        if (Tok.Kind == TKind::Ident && !SameWord(S, Tok, "in")) {
            R.HasUnits = true;
            std::string_view W = S.Text(Tok);
            if (!W.empty() && W[0] == '&') W.remove_prefix(1);
            Listed.push_back(UpperCase(W));
        }
    }
    return R;
}

} // namespace

std::string AutoUnitOf(std::string_view AClassName)
{
    const std::string Up = UpperCase(AClassName);
    for (const TUnitEntry& E : UnitTable)
        for (const char* C : E.Classes)
            if (Up == C) return E.Unit;
    return {};
}

std::string UpdateAutoUnits(const std::string& AText, const std::vector<std::string>& AClassNames)
{
    TScanner S(AText);
    const std::vector<TToken> C = FindClause(S);
    if (C.empty()) return AText;
    const std::size_t SemiIx = C.size() - 1;

    std::size_t BeginIx = npos, EndIx = npos;
    for (std::size_t I = 1; I < SemiIx; ++I) {
        if (BeginIx == npos && IsMarker(S, C[I], AutoUnitsBegin)) BeginIx = I;
        else if (BeginIx != npos && IsMarker(S, C[I], AutoUnitsEnd)) { EndIx = I; break; }
    }
    if (BeginIx != npos && EndIx == npos) return AText;
    const bool HasBlock = BeginIx != npos;

    std::vector<std::string> Listed;
    const TPart Before = ReadPart(C, 1, HasBlock ? BeginIx : SemiIx, S, Listed);
    const TPart After = HasBlock ? ReadPart(C, EndIx + 1, SemiIx, S, Listed) : TPart{};
    auto IsListed = [&](const std::string& Unit) {
        return std::find(Listed.begin(), Listed.end(), UpperCase(Unit)) != Listed.end();
    };

    std::vector<std::string> Entries;
    auto Add = [&](const std::string& Unit) {
        if (Unit.empty() || IsListed(Unit)) return;
        if (std::find(Entries.begin(), Entries.end(), Unit) == Entries.end()) Entries.push_back(Unit);
    };
    Add("zvl_form");
    for (const std::string& Class : AClassNames) Add(AutoUnitOf(Class));

    const std::string NL = LineBreakOf(AText);
    // Whether the programmer's units before the block already end in a comma.
    const bool BeforeEndsInComma = Before.LastSolid != npos && C[Before.LastSolid].Kind == TKind::Comma;
    std::string Out;
    std::size_t Copied = 0;
    auto CopyTo = [&](std::size_t Pos) {
        Out.append(AText, Copied, Pos - Copied);
        Copied = Pos;
    };

    if (Entries.empty()) {
        if (!HasBlock) return AText;
        // The block goes, and with it the comma that joined it.
        if (BeforeEndsInComma && !After.HasUnits) {
            CopyTo(C[Before.LastSolid].Begin);
            Copied = C[Before.LastSolid].End;
        }
        const std::size_t Cut = Before.LastSolid != npos ? C[Before.LastSolid].End : C[0].End;
        CopyTo(std::max(Cut, Copied));
        Copied = C[EndIx].End;
        // One comma stays between the units on both sides, none before the first.
        if (After.FirstReal != npos && C[After.FirstReal].Kind == TKind::Comma &&
            (!Before.HasUnits || BeforeEndsInComma)) {
            CopyTo(C[After.FirstReal].Begin);
            Copied = C[After.FirstReal].End;
        }
        CopyTo(AText.size());
        return Out;
    }

    std::string List;
    for (const std::string& E : Entries) List += (List.empty() ? "" : ", ") + E;
    std::string Block = std::string(AutoUnitsBegin) + NL + "  " + List;
    if (After.HasUnits) Block += ",";
    Block += NL + "  " + AutoUnitsEnd;

    if (Before.HasUnits && !BeforeEndsInComma) {
        CopyTo(C[Before.LastSolid].End);
        Out += ",";
    }
    if (HasBlock) {
        CopyTo(C[BeginIx].Begin);
        Out += Block;
        Copied = C[EndIx].End;
        // Units after the block follow its own comma.
        if (After.FirstReal != npos && C[After.FirstReal].Kind == TKind::Comma) {
            CopyTo(C[After.FirstReal].Begin);
            Copied = C[After.FirstReal].End;
        }
    } else {
        const std::size_t At = Before.LastSolid != npos ? C[Before.LastSolid].End : C[0].End;
        CopyTo(std::max(At, Copied));
        Out += NL + "  " + Block + NL + "  ";
        // Blanks before the ';' give way to the block's own layout; comments stay.
        std::size_t Keep = C[SemiIx].Begin;
        for (std::size_t I = SemiIx; I-- > 1 && C[I].Kind == TKind::Comment;) Keep = C[I].Begin;
        if (Keep == C[SemiIx].Begin) Copied = Keep;
    }
    CopyTo(AText.size());
    return Out;
}

std::vector<std::string> DesignedWidgetClasses()
{
    std::vector<std::string> Classes;
    TMainDesigner* MD = MainDesigner();
    if (!MD) return Classes;
    // The designed widgets only: a compound widget's own parts (a spin
    // edit's edit and buttons) are no widgets of the form.
    for (int I = 0; I < MD->FormDesignerCount(); ++I) {
        const TFormDesigner* FD = MD->GetFormDesigner(I);
        if (!FD) continue;
        for (const auto& W : FD->Widgets)
            if (W && W->Widget) Classes.push_back(W->Widget->ClassName());
    }
    return Classes;
}

void InstallAutoUnits()
{
    Context().UpdateAutoUnits = [](const std::string& AText) {
        return UpdateAutoUnits(AText, DesignedWidgetClasses());
    };
}

} // namespace lmx
