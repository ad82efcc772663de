// lmx_file: splitting a unit into marked blocks and merging it back.
//
// Parse and JoinBlocks copy the text once, front to back, instead of cutting
// and inserting in place, so a large unit with many forms stays linear.
#include "lmx_file.h"

#include "lmx_indent.h"
#include "lmx_formparser.h"
#include "lmx_placement.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "rtl_fileio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

constexpr std::string_view MarkerStart = "{@LMX_";
constexpr std::string_view HeadBegin = "LMX_HEAD_BEGIN";
constexpr std::string_view HeadEnd = "LMX_HEAD_END";
constexpr std::string_view BodyBegin = "LMX_BODY_BEGIN";
constexpr std::string_view BodyEnd = "LMX_BODY_END";
constexpr std::string_view NewFormDecl = "LMX_NEWFORM_DECL";
constexpr std::string_view NewFormImpl = "LMX_NEWFORM_IMPL";
constexpr char LF = '\n';

std::string_view EndIdFor(std::string_view BeginId)
{
    if (BeginId == HeadBegin) return HeadEnd;
    if (BeginId == BodyBegin) return BodyEnd;
    return {};
}

// Longer names are not form names: a begin marker with one is left as text.
constexpr std::size_t MaxBlockName = 1024;

// A head or body marker names its form; any other name is no form's, and
// such a marker is plain text.
bool IsFormName(const std::string& AName)
{
    return AName.size() <= MaxBlockName && lmx::IsPascalIdentifier(AName);
}

// Where an end marker stands and how long it is as written.
struct TEndAt {
    std::size_t At = std::string::npos;
    std::size_t Length = 0;
};

// Every head and body end marker in the text, by its ID and name as read
// (with or without the blank after the colon), so that finding the end of a
// block is a lookup and not a scan to the end of the file (which many
// unmatched begin markers would make quadratic).
class TEndMarkerIndex {
public:
    explicit TEndMarkerIndex(const std::string& Text) : FText(Text) {}

    // The first end marker of this ID and name at or after From.
    TEndAt Find(std::string_view EndId, const std::string& Name, std::size_t From)
    {
        if (!FBuilt) Build();
        auto It = FPlaces.find(Key(EndId, Name));
        if (It == FPlaces.end()) return {};
        TPlaces& P = It->second;
        // Searches come with growing From, so a cursor per marker suffices.
        while (P.Next < P.At.size() && P.At[P.Next].At < From) ++P.Next;
        return P.Next < P.At.size() ? P.At[P.Next] : TEndAt{};
    }

private:
    struct TPlaces {
        std::vector<TEndAt> At;
        std::size_t Next = 0;
    };

    static std::string Key(std::string_view Id, std::string_view Name)
    {
        std::string K(Id);
        K += '\0';
        K += Name;
        return K;
    }

    void Build()
    {
        FBuilt = true;
        for (std::string_view Id : {HeadEnd, BodyEnd}) {
            const std::string Prefix = "{@" + std::string(Id) + ":";
            for (std::size_t P = FText.find(Prefix); P != std::string::npos;
                 P = FText.find(Prefix, P + 1)) {
                std::size_t NameAt = P + Prefix.size();
                if (NameAt < FText.size() && FText[NameAt] == ' ') ++NameAt;
                const std::size_t Span = std::min(MaxBlockName + 1, FText.size() - NameAt);
                const void* Close = std::memchr(FText.data() + NameAt, '}', Span);
                if (!Close) continue;
                const std::size_t End = static_cast<const char*>(Close) - FText.data() + 1;
                FPlaces[Key(Id, std::string_view(FText).substr(NameAt, End - 1 - NameAt))].At.push_back(
                    TEndAt{P, End - P});
            }
        }
    }

    const std::string& FText;
    std::unordered_map<std::string, TPlaces> FPlaces;
    bool FBuilt = false;
};

// One marker as read at B: its ID, its name and the position just after its '}'.
struct TMarker {
    std::string Id;
    std::string Name;
    std::size_t End = 0;
};

// False for a marker without a closing '}': that is plain text.
bool ReadMarker(const std::string& T, std::size_t B, TMarker& M)
{
    std::size_t I = B + 2;
    while (I < T.size() && ((T[I] >= 'A' && T[I] <= 'Z') || T[I] == '_')) ++I;
    M.Id.assign(T, B + 2, I - (B + 2));
    // Files the designer writes have ": " before the name; a hand-typed
    // marker without the blank keeps its first character.
    if (I < T.size() && T[I] == ':') {
        ++I;
        if (I < T.size() && T[I] == ' ') ++I;
    }
    const std::size_t Close = T.find('}', I);
    if (Close == std::string::npos) return false;
    M.Name.assign(T, I, Close - I);
    M.End = Close + 1;
    return true;
}

std::string RebuiltMarker(const TLMXFileBlock& B)
{
    return B.FormName.empty() ? lmx::MarkerText(B.MarkerId) : lmx::MarkerText(B.MarkerId, B.FormName);
}

// Generated text (LF only) in the unit's line ending.
void AppendGenerated(std::string& Out, std::string_view Text, bool ACrLf)
{
    if (!ACrLf) {
        Out += Text;
        return;
    }
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == LF && (I == 0 || Text[I - 1] != '\r')) Out += '\r';
        Out += Text[I];
    }
}

std::string Generated(std::string_view Text, bool ACrLf)
{
    std::string R;
    AppendGenerated(R, Text, ACrLf);
    return R;
}

// IDs hold only 'A'-'Z' and '_', so the NUL keeps any ID and name apart.
std::string NameKey(const std::string& MarkerId, const std::string& FormName)
{
    return MarkerId + '\0' + FormName;
}

std::string JoinNames(const std::vector<std::string>& Names)
{
    std::string S;
    for (const std::string& N : Names) {
        if (!S.empty()) S += ", ";
        S += N;
    }
    return S;
}

} // namespace

namespace lmx {

std::string MarkerText(std::string_view AId)
{
    std::string M = "{@";
    M += AId;
    M += '}';
    return M;
}

std::string MarkerText(std::string_view AId, std::string_view AName)
{
    std::string M = "{@";
    M += AId;
    M += ": ";
    M += AName;
    M += '}';
    return M;
}

std::string MarkedFormBlock(TFormBlock ABlock, std::string_view AFormName, std::string_view AText)
{
    const bool Head = ABlock == TFormBlock::Head;
    const std::string Indent = IndentText(Head ? 2 : 1);
    std::string R = Indent + MarkerText(Head ? HeadBegin : BodyBegin, AFormName) + LF;
    R += AText;
    R += Indent + MarkerText(Head ? HeadEnd : BodyEnd, AFormName) + LF;
    return R;
}

} // namespace lmx

TLMXFile::~TLMXFile() { ClearBlocks(); }

bool TLMXFile::LoadFile(const std::string& FileName)
{
    if (FileName.empty()) return false;
    // Never waits on a FIFO or reads a device without end.
    FileText = zvl::ReadRegularFile(FileName, MaxUnitBytes);
    return true;
}

int TLMXFile::Parse()
{
    ClearBlocks();
    const std::string& T = FileText;
    if (T.size() >= INT32_MAX) throw EStreamError("Unit text too large");
    ParsedText.clear();
    ParsedText.reserve(T.size());
    TEndMarkerIndex Ends(T);
    std::size_t Copied = 0; // T before this is in ParsedText or in a block
    std::size_t Scan = 0;
    TMarker M;
    for (std::size_t B = T.find(MarkerStart); B != std::string::npos; B = T.find(MarkerStart, Scan)) {
        // Without a closing '}' the marker is plain text, and so is every
        // later one: none of them can have a '}' either.
        if (!ReadMarker(T, B, M)) break;
        std::size_t Cut = M.End;
        std::string Data;
        const std::string_view EndId = EndIdFor(M.Id);
        const bool Begin = !EndId.empty(), End = M.Id == HeadEnd || M.Id == BodyEnd;
        TEndAt E;
        if (Begin && IsFormName(M.Name)) E = Ends.Find(EndId, M.Name, M.End);
        if ((Begin && E.At == std::string::npos) || (End && !IsFormName(M.Name))) {
            // A begin marker without its end, or a marker naming no form,
            // stays where it is, as text, so that nothing of the form is lost
            // and no form is made of it.
            Scan = M.End;
            continue;
        }
        if (E.At != std::string::npos) {
            Data.assign(T, M.End, E.At - M.End);
            Cut = E.At + E.Length;
        }
        ParsedText.append(T, Copied, B - Copied);
        TLMXFileBlock* Blk = AppendBlock(static_cast<std::int32_t>(ParsedText.size() + 1), M.Id,
                                         M.Name, Data);
        Blk->FMarkerText.assign(T, B, M.End - B);
        if (E.At != std::string::npos) Blk->FEndText.assign(T, E.At, E.Length);
        Copied = Scan = Cut;
    }
    ParsedText.append(T, Copied, std::string::npos);
    return BlockCount();
}

TLMXFileBlock* TLMXFile::Block(int Index) const
{
    if (Index < 0 || Index >= BlockCount()) return nullptr;
    return FBlocks[static_cast<std::size_t>(Index)];
}

TLMXFileBlock* TLMXFile::AppendBlock(std::int32_t Position, const std::string& MarkerId,
                                     const std::string& FormName, const std::string& Data)
{
    TLMXFileBlock* B = New<TLMXFileBlock>();
    B->MarkerId = MarkerId;
    B->FormName = FormName;
    B->Position = Position;
    B->Content = Data;
    FBlocks.push_back(B);
    FByName.emplace(NameKey(MarkerId, FormName), B);
    return B;
}

TLMXFileBlock* TLMXFile::FindBlock(const std::string& MarkerId, const std::string& FormName) const
{
    for (TLMXFileBlock* B : FBlocks)
        if (B->MarkerId == MarkerId && SameText(B->FormName, FormName)) return B;
    return nullptr;
}

// A head block is paired when a later body block has exactly its name, and
// a body block when an earlier head block has: those are the forms that
// opening the unit builds.
bool TLMXFile::IsPaired(const TLMXFileBlock* B) const
{
    const bool Head = B->MarkerId == HeadBegin;
    bool Seen = false;
    for (const TLMXFileBlock* O : FBlocks) {
        if (O == B) {
            Seen = true;
            continue;
        }
        if (O->FormName != B->FormName) continue;
        if (Head && Seen && O->MarkerId == BodyBegin) return true;
        if (!Head && !Seen && O->MarkerId == HeadBegin) return true;
    }
    return false;
}

// The block a form's generated text goes into: one of exactly its name, else
// one that differs only in letter case and belongs to a form that was opened.
// An unpaired block of another spelling is someone else's and stays as it is.
TLMXFileBlock* TLMXFile::FormBlock(const std::string& MarkerId, const std::string& FormName) const
{
    const auto It = FByName.find(NameKey(MarkerId, FormName));
    if (It != FByName.end()) return It->second;
    for (TLMXFileBlock* B : FBlocks)
        if (B->MarkerId == MarkerId && SameText(B->FormName, FormName) && IsPaired(B)) return B;
    return nullptr;
}

void TLMXFile::PutFormBlocks(const std::string& FormName, const std::string& HeadText,
                             const std::string& BodyText)
{
    if (TLMXFileBlock* H = FormBlock(std::string(HeadBegin), FormName)) {
        H->Content = HeadText;
        H->FReplaced = true;
    } else {
        QueueDeclaration(FormName, HeadText);
    }
    if (TLMXFileBlock* B = FormBlock(std::string(BodyBegin), FormName)) {
        B->Content = BodyText;
        B->FReplaced = true;
    } else {
        QueueImplementation(FormName, BodyText);
    }
}

bool TLMXFile::RestoreFormBlock(const std::string& FormName, bool ABody, const std::string& Content)
{
    TLMXFileBlock* B = FormBlock(std::string(ABody ? BodyBegin : HeadBegin), FormName);
    if (!B) return false;
    B->Content = Content;
    B->FReplaced = false;
    return true;
}

bool TLMXFile::RenameFormBlocks(const std::string& AOldName, const std::string& ANewName)
{
    TLMXFileBlock* Own[] = {FormBlock(std::string(HeadBegin), AOldName), FormBlock(std::string(BodyBegin), AOldName)};
    if (!Own[0] && !Own[1]) return false;
    for (const TLMXFileBlock* B : FBlocks)
        if (B != Own[0] && B != Own[1] && SameText(B->FormName, ANewName) && EndIdFor(B->MarkerId).size() > 0)
            return false;
    for (TLMXFileBlock* B : Own) {
        if (!B) continue;
        const auto It = FByName.find(NameKey(B->MarkerId, B->FormName));
        if (It != FByName.end() && It->second == B) FByName.erase(It);
        B->FormName = ANewName;
        // Both markers follow the form: an end marker kept as typed names it too.
        B->FMarkerText = RebuiltMarker(*B);
        if (!B->FEndText.empty()) B->FEndText = lmx::MarkerText(EndIdFor(B->MarkerId), ANewName);
        FByName.emplace(NameKey(B->MarkerId, B->FormName), B);
    }
    return true;
}

void TLMXFile::QueueDeclaration(const std::string& FormName, const std::string& HeadText)
{
    std::string& D = PendingDeclarations;
    D += IndentText(1) + "T" + FormName + " = class(TzvlForm)" + LF;
    D += IndentText(1) + "private" + LF;
    D += lmx::MarkedFormBlock(lmx::TFormBlock::Head, FormName, HeadText);
    D += IndentText(1) + "public" + LF;
    D += IndentText(2) + "procedure AfterCreate; override;" + LF;
    D += IndentText(1) + "end;" + LF + LF;
    FPendingDeclNames.push_back(FormName);
}

void TLMXFile::QueueImplementation(const std::string& FormName, const std::string& BodyText)
{
    std::string RegionStart, RegionEnd;
    if (lmx::UseCodeRegions()) {
        RegionStart = IndentText(1) + "{%region 'Auto-generated GUI code' -fold}" + LF;
        RegionEnd = IndentText(1) + "{%endregion}" + LF;
    }
    std::string& I = PendingImplementations;
    I += std::string(2, LF) + "procedure T" + FormName + ".AfterCreate;" + LF;
    I += std::string("begin") + LF;
    I += RegionStart;
    I += lmx::MarkedFormBlock(lmx::TFormBlock::Body, FormName, BodyText);
    I += RegionEnd;
    I += std::string("end;") + LF;
    FPendingImplNames.push_back(FormName);
}

void TLMXFile::AppendJoined(std::string& Out, const TLMXFileBlock& B, bool ACrLf) const
{
    const std::string_view EndId = EndIdFor(B.MarkerId);
    if (EndId.empty()) {
        if (B.MarkerId == NewFormDecl) AppendGenerated(Out, PendingDeclarations, ACrLf);
        // An end marker without its begin marker is someone else's text.
        const bool Stray = (B.MarkerId == HeadEnd || B.MarkerId == BodyEnd) && !B.FMarkerText.empty();
        Out += Stray ? B.FMarkerText : RebuiltMarker(B);
        if (B.MarkerId == NewFormImpl) AppendGenerated(Out, PendingImplementations, ACrLf);
        return;
    }
    const std::string End = lmx::MarkerText(EndId, B.FormName);
    if (!B.FReplaced) {
        // As read: the data already holds its line breaks and indentation,
        // and both markers keep their spelling.
        Out += B.FMarkerText.empty() ? RebuiltMarker(B) : B.FMarkerText;
        Out += B.Content;
        Out += B.FEndText.empty() ? End : B.FEndText;
        return;
    }
    Out += RebuiltMarker(B);
    Out += ACrLf ? "\r\n" : "\n";
    AppendGenerated(Out, B.Content, ACrLf);
    Out += IndentText(EndId == HeadEnd ? 2 : 1);
    Out += End;
}

std::string TLMXFile::LineEnding() const
{
    std::size_t CrLf = 0, Lf = 0;
    for (std::size_t P = FileText.find(LF); P != std::string::npos; P = FileText.find(LF, P + 1))
        ++(P > 0 && FileText[P - 1] == '\r' ? CrLf : Lf);
    return CrLf > Lf ? "\r\n" : "\n";
}

std::string TLMXFile::JoinBlocks() const
{
    std::string Out;
    Out.reserve(ParsedText.size() + FileText.size() / 8 + PendingDeclarations.size() +
                PendingImplementations.size());
    bool DeclPlaced = false, ImplPlaced = false;
    const bool CrLf = LineEnding() != "\n";
    std::size_t From = 0;
    for (const TLMXFileBlock* B : FBlocks) {
        // Positions out of order or past the end (only AppendBlock by hand can
        // make them) are held to the text already copied.
        std::size_t At = B->Position > 0 ? static_cast<std::size_t>(B->Position - 1) : 0;
        if (At < From) At = From;
        if (At > ParsedText.size()) At = ParsedText.size();
        Out.append(ParsedText, From, At - From);
        From = At;
        AppendJoined(Out, *B, CrLf);
        DeclPlaced = DeclPlaced || B->MarkerId == NewFormDecl;
        ImplPlaced = ImplPlaced || B->MarkerId == NewFormImpl;
    }
    Out.append(ParsedText, From, std::string::npos);
    PlaceNewForms(Out, DeclPlaced || PendingDeclarations.empty(),
                  ImplPlaced || PendingImplementations.empty(), CrLf);
    return Out;
}

// Without the markers a new form's class goes before the implementation
// keyword as a type section of its own, and its AfterCreate before the
// initialization section, the main block or the closing "end." (never after
// it, where the compiler would not see it), and only where every choice of
// defines compiles it.
void TLMXFile::PlaceNewForms(std::string& Text, bool DeclPlaced, bool ImplPlaced, bool ACrLf) const
{
    if (DeclPlaced && ImplPlaced) return;
    const lmx::TNewFormPlaces P = lmx::FindNewFormPlaces(Text);
    std::size_t DeclAt = std::string::npos, ImplAt = std::string::npos;
    if (!DeclPlaced) {
        DeclAt = P.Decl;
        if (DeclAt == std::string::npos)
            throw EZorvelException("Cannot add the form " + JoinNames(FPendingDeclNames) +
                                   ": the unit has no " + lmx::MarkerText(NewFormDecl) + " marker and " +
                                   P.DeclWhy + ".");
    }
    if (!ImplPlaced) {
        ImplAt = P.Impl;
        if (ImplAt == std::string::npos)
            throw EZorvelException("Cannot add the form " + JoinNames(FPendingImplNames) +
                                   ": the unit has no " + lmx::MarkerText(NewFormImpl) + " marker and " +
                                   P.ImplWhy + ".");
    }
    const std::string Decl =
        DeclPlaced ? std::string() : Generated("type" + std::string(1, LF) + PendingDeclarations, ACrLf);
    // Insert the later one first so that the earlier position still holds.
    if (DeclAt != std::string::npos && (ImplAt == std::string::npos || DeclAt > ImplAt)) {
        Text.insert(DeclAt, Decl);
        DeclAt = std::string::npos;
    }
    if (ImplAt != std::string::npos) Text.insert(ImplAt, Generated(PendingImplementations, ACrLf));
    if (DeclAt != std::string::npos) Text.insert(DeclAt, Decl);
}

void TLMXFile::ClearBlocks()
{
    for (TLMXFileBlock* B : FBlocks) Free(B);
    FBlocks.clear();
    FByName.clear();
    PendingDeclarations.clear();
    PendingImplementations.clear();
    FPendingDeclNames.clear();
    FPendingImplNames.clear();
}
