/*
 * Reads one directory into a list of owned entries and keeps the chain of its parent directories.
 * LoadDirectory enters the directory, rebuilds the path levels and passes each record of a wanted
 * kind to the virtual MakeEntry, which returns null for what must not show. The X11 class extends
 * both virtual steps: it lets the base filter first and then adds link, mode and owner details.
 * Filters act only while loading, so a changed mask or hidden rule needs another LoadDirectory;
 * sorting is a separate call after it.
 */
#include "zvl_filelist.h"

#include "zvl_x11.h"

#include "rtl_classes.h"
#include "rtl_fileutils.h"
#include "rtl_sysutils.h"
#include "zvl_utf8.h"
#include "zvl_utils.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsHiddenName(const std::string& Name)
{
    // ".." and names that begin with it are not hidden.
    return Name.size() >= 1 && Name[0] == '.' && (Name.size() < 2 || Name[1] != '.');
}

std::string ModeString(unsigned M)
{
    static constexpr char Letters[] = "rwx";
    std::string S(9, '-');
    // The shifted bit runs from owner read to others' execute, so 0754 gives "rwxr-xr--". Bits
    // above these nine are not shown.
    for (int I = 0; I < 9; ++I)
        if (M & (0400 >> I)) S[static_cast<std::size_t>(I)] = Letters[I % 3];
    return S;
}

bool Precedes(const TFileEntry& A, const TFileEntry& B, TzvlFileOrder Order)
{
    if (A.EntryType != B.EntryType) return A.EntryType == fetDir;
    bool AUp = A.EntryType == fetDir && A.Name == "..";
    bool BUp = B.EntryType == fetDir && B.Name == "..";
    // Two ".." entries compare as equal; a sort needs an order in which no entry precedes itself.
    if (AUp || BUp) return AUp && !BUp;
    switch (Order) {
    case fsoName:      return UpperCase(A.Name) < UpperCase(B.Name);
    case fsoNameExact: return A.Name < B.Name;
    // The space sorts below letters and digits, so ".C" entries come before ".CPP" ones. Within
    // one extension the name decides, with its case kept.
    case fsoExtension: return UpperCase(A.Extension) + " " + A.Name < UpperCase(B.Extension) + " " + B.Name;
    case fsoSize:      return A.Size < B.Size;
    case fsoModified:  return A.ModTime < B.ModTime;
    // Even unsorted lists get directories first and ".." on top; only the order within each kind
    // stays as loaded.
    case fsoUnsorted:  return false;
    }
    return false;
}

} // namespace

// --- masks

bool WildcardMatch(const std::string& AText, const std::string& AMask) { return MaskMatches(AText, AMask); }

bool MatchesMaskList(const std::string& AName, const std::string& AMasks)
{
    std::string Name = UpperCase(AName);
    std::size_t Pos = 0;
    // With "*.c; *.h" the name "Main.H" fails "*.C", then matches the trimmed "*.H". The "<="
    // gives an empty list one turn, whose empty piece ends the search with no match.
    while (Pos <= AMasks.size()) {
        std::size_t End = AMasks.find(';', Pos);
        if (End == std::string::npos) End = AMasks.size();
        std::string Piece = UpperCase(Trim(AMasks.substr(Pos, End - Pos)));
        if (Piece.empty()) return false;
        if (WildcardMatch(Name, Piece)) return true;
        Pos = End + 1;
    }
    return false;
}

// --- TzvlFileListBase

TzvlFileListBase::TzvlFileListBase() : FPathLevels(New<TStringList>()) {}

TzvlFileListBase::~TzvlFileListBase() { Free(FPathLevels); }

TFileEntry* TzvlFileListBase::EntryAt(int Index) const
{
    if (Index < 0 || Index >= EntryCount()) return nullptr;
    return FEntries[static_cast<std::size_t>(Index)].get();
}

void TzvlFileListBase::ClearEntries() { FEntries.clear(); }

bool TzvlFileListBase::LoadDirectory(const std::string& ADirectory)
{
    std::string Target = ADirectory.empty() ? CurrentDirectory() : ExpandPath(ADirectory);
    // Deliberately left there: "." in the file dialog means the directory shown.
    if (!SetCurrentDirectory(Target)) return false;

    // Must be set before the loop, because MakeEntry reads it to recognise the root and to build
    // full paths.
    FDirectory = EnsureTrailingSlash(Target);
    BuildPathLevels(FDirectory);
    // Pointers handed out earlier by EntryAt become invalid here.
    ClearEntries();

    TSearchRec SR;
    if (FindFirstEntry(FDirectory + "*", faAnyFile, SR) == 0) {
        do {
            bool IsDir = (SR.Attr & faDirectory) != 0;
            // In a do-while loop continue goes to the condition, so a skipped record still
            // advances the search.
            if ((FEntryFilter == flfFiles && IsDir) || (FEntryFilter == flfDirectories && !IsDir)) continue;
            if (auto E = MakeEntry(SR)) FEntries.push_back(std::move(E));
        } while (FindNextEntry(SR) == 0);
    }
    FindClose(SR);
    return true;
}

std::unique_ptr<TFileEntry> TzvlFileListBase::MakeEntry(const TSearchRec& SR)
{
    auto E = std::make_unique<TFileEntry>();
    E->EntryType = (SR.Attr & faDirectory) ? fetDir : fetFile;
    E->Name = SR.Name;
    E->Extension = PathExtPart(SR.Name);
    E->ModTime = FileDateToDateTime(SR.Time);
    E->Size = SR.Size;

    if (E->Name == "." || (E->Name == ".." && FDirectory == "/")) return nullptr;
    if (!FIncludeHidden && IsHiddenName(E->Name)) return nullptr;
    if (E->EntryType == fetFile && !MatchesMaskList(E->Name, FNameMask)) return nullptr;
    return E;
}

void TzvlFileListBase::BuildPathLevels(const std::string& APath)
{
    if (APath.empty()) return;
    TStringList& Levels = *FPathLevels;
    // The root this path lies under; without one, the levels go at the end.
    int I = Levels.Count() - 1;
    for (int L = 0; L < Levels.Count(); ++L) {
        const std::string Level = Levels.Get(L);
        if (!Level.empty() && CompareText(Level.substr(0, 1), APath.substr(0, 1)) >= 0) {
            I = L;
            break;
        }
    }
    // For "/usr/lib/" this inserts "/usr", and the block below adds "/usr/lib" without its slash.
    // After a lone "/" the levels are "/", "/usr", "/usr/lib" and the current index is 2.
    for (std::size_t P = 1; P + 1 < APath.size(); ++P)
        if (APath[P] == '/') Levels.Insert(++I, APath.substr(0, P));
    std::size_t FirstSlash = APath.find('/');
    if (FirstSlash != std::string::npos && APath.size() - FirstSlash - 1 > 1) {
        std::string Whole = APath;
        if (Whole.back() == '/') Whole.pop_back();
        Levels.Insert(++I, Whole);
    }
    FCurrentPathLevel = I;
}

void TzvlFileListBase::SortEntries(TzvlFileOrder AOrder)
{
    // Same result as inserting each entry before the first one it precedes:
    // Precedes is a strict weak order, and equal entries keep their order.
    std::stable_sort(FEntries.begin(), FEntries.end(),
                     [AOrder](const auto& A, const auto& B) { return Precedes(*A, *B, AOrder); });
}

// --- TzvlX11FileList

TzvlX11FileList::TzvlX11FileList() { FHasFileDetails = true; }

std::unique_ptr<TFileEntry> TzvlX11FileList::MakeEntry(const TSearchRec& SR)
{
    auto E = Base::MakeEntry(SR);
    // Filtered records leave here, before the link and stat calls are spent on them.
    if (!E) return E;
    std::string P = ToSystemEncoding(Directory() + E->Name);
    E->LinkTarget = FromSystemEncoding(ReadLinkTarget(P));
    E->IsLink = !E->LinkTarget.empty();
    E->IsExecutable = (SR.Mode & S_IXUSR) != 0;
    E->Mode = ModeString(SR.Mode);
    // Links are followed; a dangling one shows the link's own owner.
    struct stat St;
    // If both calls fail, Owner and Group stay empty and the entry is still listed.
    if (stat(P.c_str(), &St) == 0 || lstat(P.c_str(), &St) == 0) {
        E->Owner = std::to_string(St.st_uid);
        E->Group = std::to_string(St.st_gid);
    }
    return E;
}

void TzvlX11FileList::BuildPathLevels(const std::string& APath)
{
    // The base only inserts levels, so the old chain is cleared first, and "/" must be present for
    // it to insert after.
    PathLevels()->Clear();
    PathLevels()->Add("/");
    Base::BuildPathLevels(APath.starts_with("/") ? APath : "/" + APath);
}
