// lmx_placement: finding sound places for new forms.
//
// The scanner keeps only words and directives. A place is offered only
// outside every conditional region; to tell whether the closing "end." ends
// the unit or a main block it walks back over balanced blocks, following
// every branch of each conditional region, and gives up when the branches
// disagree or an include file could hold the answer.
#include "lmx_placement.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace lmx {
namespace {

constexpr std::size_t npos = std::string::npos;

char UpCase(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

bool SameText(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (UpCase(A[I]) != UpCase(B[I])) return false;
    return true;
}

bool IsOneOf(std::string_view W, std::initializer_list<std::string_view> List)
{
    for (std::string_view L : List)
        if (SameText(W, L)) return true;
    return false;
}

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }
bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

// What the compiler's mode changes for us: whether comments of one kind
// nest, and which of three words are reserved (others may name variables).
struct TMode {
    bool Nested = true;
    bool ClassWord = false;
    bool PropertyWord = true;
    bool OperatorWord = true;
    // The unit names a mode without classes, in which no form can be
    // declared; empty when its mode has them or is left to the compiler.
    std::string_view NoClasses;
};

void SetMode(TMode& M, std::string_view Name)
{
    if (SameText(Name, "FPC")) M = {true, false, true, true, Name};
    else if (SameText(Name, "OBJFPC")) M = {true, true, true, true, {}};
    else if (SameText(Name, "DELPHI") || SameText(Name, "DELPHIUNICODE")) M = {false, true, true, false, {}};
    else if (IsOneOf(Name, {"TP", "MACPAS", "ISO", "EXTENDEDPASCAL"})) M = {false, false, false, false, Name};
}

// {$modeswitch class} brings classes into a mode that has none.
void SwitchClasses(TMode& M, std::string_view Value)
{
    const bool On = !(Value == "-" || SameText(Value, "OFF"));
    M.ClassWord = On;
    if (On) M.NoClasses = {};
}

enum class TKind : std::uint8_t { Word, Include, IfOpen, IfElse, IfClose };

struct TToken {
    TKind Kind;
    bool Plain;       // a word that is only an identifier in this mode
    bool PlainElse;   // an {$else} without a condition of its own
    std::size_t Pos;
    std::string_view Text;
    int Cond;         // conditional regions around it
};

struct TScan {
    std::vector<TToken> Tokens;
    std::size_t Implementation = npos; // token indexes
    std::size_t InitSection = npos;
    std::size_t FinalEnd = npos;
    bool Unbalanced = false;
    bool Includes = false;
    std::string_view NoClasses; // as TMode's, for the mode in force at the end
};

std::string_view Trim(std::string_view S)
{
    while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
    return S;
}

class TScanner {
public:
    explicit TScanner(const std::string& Text) : T(Text), N(Text.size()) {}

    TScan Run()
    {
        bool AfterEnd = false; // the last token was the word "end"
        // Whatever follows the closing "end." is not seen by the compiler.
        while (I < N && S.FinalEnd == npos) {
            const char C = T[I];
            const char Next = I + 1 < N ? T[I + 1] : '\0';
            if (IsBlank(C)) {
                ++I;
                continue;
            }
            if (C == '{' && Next == '$') {
                const std::size_t E = T.find('}', I + 2);
                Directive(I, std::string_view(T).substr(I + 2, (E == npos ? N : E) - I - 2));
                I = E == npos ? N : E + 1;
            } else if (C == '(' && Next == '*' && I + 2 < N && T[I + 2] == '$') {
                const std::size_t E = T.find("*)", I + 3);
                Directive(I, std::string_view(T).substr(I + 3, (E == npos ? N : E) - I - 3));
                I = E == npos ? N : E + 2;
            } else if (C == '{') {
                SkipComment("{", "}");
            } else if (C == '(' && Next == '*') {
                SkipComment("(*", "*)");
            } else if (C == '/' && Next == '/') {
                const std::size_t E = T.find_first_of("\r\n", I + 2);
                I = E == npos ? N : E;
            } else if (C == '\'') {
                // A string ends at its quote or at the end of its line; ''
                // inside simply reads as two adjacent strings.
                ++I;
                while (I < N && T[I] != '\'' && T[I] != '\n' && T[I] != '\r') ++I;
                if (I < N && T[I] == '\'') ++I;
                AfterEnd = false;
            } else if (IsIdentStart(C)) {
                const std::size_t B = I;
                while (I < N && IsIdentChar(T[I])) ++I;
                AfterEnd = Word(B, std::string_view(T).substr(B, I - B));
            } else if ((C >= '0' && C <= '9') || C == '$' || C == '%' || C == '#' ||
                       (C == '&' && IsIdentStart(Next))) {
                // Numbers, characters, and escaped identifiers (&end), which
                // are never keywords.
                ++I;
                while (I < N && IsIdentChar(T[I])) ++I;
                AfterEnd = false;
            } else {
                if (C == '.' && AfterEnd) S.FinalEnd = LastEnd;
                AfterEnd = false;
                ++I;
            }
        }
        if (Cond != 0) S.Unbalanced = true;
        S.NoClasses = Mode.NoClasses;
        return std::move(S);
    }

private:
    // Free Pascal nests a comment only inside one of its own kind.
    void SkipComment(std::string_view Open, std::string_view Close)
    {
        I += Open.size();
        int Level = 1;
        while (I < N) {
            if (T.compare(I, Close.size(), Close) == 0) {
                I += Close.size();
                if (--Level == 0) return;
            } else if (Mode.Nested && T.compare(I, Open.size(), Open) == 0) {
                I += Open.size();
                ++Level;
            } else {
                ++I;
            }
        }
    }

    void Directive(std::size_t At, std::string_view Body)
    {
        std::size_t E = 0;
        while (E < Body.size() && IsIdentChar(Body[E])) ++E;
        const std::string_view Name = Body.substr(0, E);
        const std::string_view Arg = Trim(Body.substr(E));
        if (IsOneOf(Name, {"IF", "IFDEF", "IFNDEF", "IFOPT", "IFC"})) {
            Push(TKind::IfOpen, At, Name);
            ++Cond;
        } else if (IsOneOf(Name, {"ELSE", "ELSEIF", "ELSEC", "ELIFC"})) {
            if (Cond == 0) S.Unbalanced = true;
            Push(TKind::IfElse, At, Name);
            S.Tokens.back().PlainElse = SameText(Name, "ELSE") || SameText(Name, "ELSEC");
            S.Tokens.back().Cond = Cond - 1;
        } else if (IsOneOf(Name, {"ENDIF", "IFEND", "ENDC"})) {
            if (Cond == 0) S.Unbalanced = true;
            else --Cond;
            Push(TKind::IfClose, At, Name);
        } else if (SameText(Name, "MODE")) {
            SetMode(Mode, Arg);
        } else if (SameText(Name, "MODESWITCH") && Arg.size() >= 14 &&
                   SameText(Arg.substr(0, 14), "NESTEDCOMMENTS")) {
            const std::string_view V = Trim(Arg.substr(14));
            Mode.Nested = !(V == "-" || SameText(V, "OFF"));
        } else if (SameText(Name, "MODESWITCH") && Arg.size() >= 5 && SameText(Arg.substr(0, 5), "CLASS") &&
                   (Arg.size() == 5 || !IsIdentChar(Arg[5]))) {
            SwitchClasses(Mode, Trim(Arg.substr(5)));
        } else if ((SameText(Name, "I") || SameText(Name, "INCLUDE")) && !Arg.empty() &&
                   Arg.front() != '+' && Arg.front() != '-' && Arg.front() != '%') {
            // {$I+} and {$I-} switch I/O checks and {$I %DATE%} inserts a
            // string; anything else brings in a file we do not read.
            Push(TKind::Include, At, Name);
            S.Includes = true;
        }
    }

    // Returns whether the word was "end".
    bool Word(std::size_t At, std::string_view W)
    {
        Push(TKind::Word, At, W);
        TToken& K = S.Tokens.back();
        K.Plain = (!Mode.ClassWord && SameText(W, "class")) ||
                  (!Mode.PropertyWord && SameText(W, "property")) ||
                  (!Mode.OperatorWord && SameText(W, "operator"));
        const std::size_t Index = S.Tokens.size() - 1;
        if (S.Implementation == npos && SameText(W, "implementation")) S.Implementation = Index;
        if (S.InitSection == npos && IsOneOf(W, {"initialization", "finalization"}))
            S.InitSection = Index;
        if (!SameText(W, "end")) return false;
        LastEnd = Index;
        return true;
    }

    void Push(TKind Kind, std::size_t At, std::string_view Text)
    {
        S.Tokens.push_back({Kind, false, false, At, Text, Cond});
    }

    const std::string& T;
    const std::size_t N;
    std::size_t I = 0;
    int Cond = 0;
    std::size_t LastEnd = npos;
    TMode Mode;
    TScan S;
};

// Every path through the conditional regions is a nesting depth; a path
// ends when it decides.
struct TWalk {
    std::vector<int> Depths;
    bool Unit = false;   // some path found that the "end." closes the unit
    bool Unsure = false; // some path cannot tell
    std::size_t Begin = npos; // some path found the main block's begin (a position)
};

constexpr std::size_t MaxPaths = 64;

class TWalker {
public:
    explicit TWalker(const std::vector<TToken>& Tokens) : Tok(Tokens)
    {
        // Pair every region's end with its start, and list its branches.
        OpenOf.assign(Tok.size(), npos);
        ElsesOf.resize(Tok.size());
        std::vector<std::size_t> Stack;
        for (std::size_t I = 0; I < Tok.size(); ++I) {
            if (Tok[I].Kind == TKind::IfOpen) {
                Stack.push_back(I);
            } else if (Tok[I].Kind == TKind::IfElse && !Stack.empty()) {
                ElsesOf[Stack.back()].push_back(I);
            } else if (Tok[I].Kind == TKind::IfClose && !Stack.empty()) {
                OpenOf[I] = Stack.back();
                Stack.pop_back();
            }
        }
    }

    // Walks the tokens [Lo, Hi) backwards.
    void Back(std::size_t Lo, std::size_t Hi, bool InBranch, TWalk& W) const
    {
        for (std::size_t I = Hi; I > Lo && !W.Depths.empty() && !W.Unsure;) {
            --I;
            const TToken& K = Tok[I];
            switch (K.Kind) {
            case TKind::IfClose:
                I = Region(I, Lo, W);
                break;
            case TKind::IfOpen:
            case TKind::IfElse:
                W.Unsure = true; // the walk started inside a region
                break;
            case TKind::Include:
                // Outside every routine body the file may hold the main
                // block, an initialization section, or the unit's end.
                if (std::find(W.Depths.begin(), W.Depths.end(), 1) != W.Depths.end()) W.Unsure = true;
                break;
            case TKind::Word:
                Step(K, InBranch, W);
                break;
            }
        }
    }

private:
    // Walks every branch of the region that ends at token Close; returns the
    // index of its start.
    std::size_t Region(std::size_t Close, std::size_t Lo, TWalk& W) const
    {
        const std::size_t Open = OpenOf[Close];
        if (Open == npos || Open < Lo) {
            W.Unsure = true;
            return Lo;
        }
        std::vector<std::size_t> Cuts{Open};
        bool HasElse = false;
        for (std::size_t E : ElsesOf[Open]) {
            Cuts.push_back(E);
            HasElse = HasElse || Tok[E].PlainElse;
        }
        Cuts.push_back(Close);
        std::vector<int> Out;
        if (!HasElse) Out = W.Depths; // no branch taken
        for (std::size_t B = 0; B + 1 < Cuts.size(); ++B) {
            TWalk Branch;
            Branch.Depths = W.Depths;
            Back(Cuts[B] + 1, Cuts[B + 1], true, Branch);
            Out.insert(Out.end(), Branch.Depths.begin(), Branch.Depths.end());
            W.Unit = W.Unit || Branch.Unit;
            // A main block that starts in a branch has no unconditional start.
            W.Unsure = W.Unsure || Branch.Unsure || Branch.Begin != npos;
        }
        std::sort(Out.begin(), Out.end());
        Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
        if (Out.size() > MaxPaths) W.Unsure = true;
        W.Depths = std::move(Out);
        return Open;
    }

    static void Step(const TToken& K, bool InBranch, TWalk& W)
    {
        if (K.Plain) return;
        const std::string_view Word = K.Text;
        std::vector<int> Next;
        for (int D : W.Depths) {
            if (SameText(Word, "end")) {
                Next.push_back(D + 1);
            } else if (IsOneOf(Word, {"begin", "case", "try", "asm"})) {
                if (D > 1) {
                    Next.push_back(D - 1);
                } else if (SameText(Word, "begin") && !InBranch &&
                           (W.Begin == npos || W.Begin == K.Pos)) {
                    W.Begin = K.Pos;
                } else {
                    W.Unsure = true;
                }
            } else if (IsOneOf(Word, {"implementation", "interface", "procedure", "function",
                                      "constructor", "destructor", "operator", "type", "record",
                                      "class", "object", "dispinterface", "uses", "program",
                                      "library", "unit", "exports", "property", "initialization",
                                      "finalization", "resourcestring", "threadvar", "label"})) {
                // A declaration: the "end." closes the unit itself.
                W.Unit = true;
            } else {
                Next.push_back(D);
            }
        }
        W.Depths = std::move(Next);
    }

    const std::vector<TToken>& Tok;
    std::vector<std::size_t> OpenOf;
    std::vector<std::vector<std::size_t>> ElsesOf;
};

const char* const NotSure = ", so no place for its ";
const char* const Compiled = " is sure to be compiled";

std::string Unsound(const std::string& Why, const char* What)
{
    return Why + NotSure + What + Compiled;
}

void PlaceImplementation(const TScan& S, TNewFormPlaces& P)
{
    const char* What = "AfterCreate implementation";
    if (S.FinalEnd == npos) {
        P.ImplWhy = S.Includes ? Unsound("its end may lie in an include file", What)
                               : "no final \"end.\" to put its AfterCreate implementation before";
        return;
    }
    if (S.Tokens[S.FinalEnd].Cond != 0) {
        P.ImplWhy = Unsound("its final \"end.\" lies in conditional code", What);
        return;
    }
    if (S.InitSection != npos) {
        if (S.Tokens[S.InitSection].Cond == 0) P.Impl = S.Tokens[S.InitSection].Pos;
        else P.ImplWhy = Unsound("its initialization section starts in conditional code", What);
        return;
    }
    TWalk W;
    W.Depths = {1};
    TWalker(S.Tokens).Back(0, S.FinalEnd, false, W);
    if (!W.Depths.empty()) W.Unit = true; // the walk reached the start of the text
    if (W.Unsure || (W.Unit && W.Begin != npos)) {
        P.ImplWhy = Unsound("conditional code or an include file hides where its main block starts",
                            What);
        return;
    }
    P.Impl = W.Begin != npos ? W.Begin : S.Tokens[S.FinalEnd].Pos;
}

} // namespace

TNewFormPlaces FindNewFormPlaces(const std::string& Text)
{
    const TScan S = TScanner(Text).Run();
    TNewFormPlaces P;
    if (!S.NoClasses.empty()) {
        // A form is a class: both halves of it would fail to compile.
        const std::string Why = "its mode " + std::string(S.NoClasses) + " has no classes to declare a form with";
        P.DeclWhy = Why;
        P.ImplWhy = Why;
        return P;
    }
    if (S.Unbalanced) {
        const std::string Why = "its conditional directives do not pair up";
        P.DeclWhy = Unsound(Why, "class declaration");
        P.ImplWhy = Unsound(Why, "AfterCreate implementation");
        return P;
    }
    if (S.Implementation == npos)
        P.DeclWhy = "no implementation section to put its class declaration before";
    else if (S.Tokens[S.Implementation].Cond != 0)
        P.DeclWhy = Unsound("its implementation keyword lies in conditional code", "class declaration");
    else
        P.Decl = S.Tokens[S.Implementation].Pos;
    PlaceImplementation(S, P);
    return P;
}

} // namespace lmx
