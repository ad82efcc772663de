// zvl_filelist: the entries of one directory for the file dialog and the
// file grid, filtered by kind, hidden rule and name masks, and the chain of
// parent directories. Loading a directory makes it the process's current
// directory; every path the program owns is absolute, so nothing else moves.
#pragma once

#include "rtl_fileutils.h"
#include "rtl_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TStringList;

enum TzvlFileEntryType { fetFile, fetDir };
enum TzvlFileListFilter { flfAll, flfFiles, flfDirectories };
enum TzvlFileOrder { fsoUnsorted, fsoName, fsoNameExact, fsoExtension, fsoSize, fsoModified };

struct TFileEntry {
    TzvlFileEntryType EntryType = fetFile;
    std::string Extension;  // with its ".", empty when none
    std::string Name;
    TDateTime ModTime = 0;
    std::int64_t Size = 0;
    // The rest is filled only by lists with file details.
    bool IsLink = false;
    std::string LinkTarget;
    bool IsExecutable = false;
    std::string Mode;  // "rwxr-xr-x"
    std::string Owner; // numeric user id
    std::string Group; // numeric group id
};

class TzvlFileListBase : public TObject {
public:
    TzvlFileListBase();
    ~TzvlFileListBase() override;

    // Reads the directory (the current one when empty) and makes it the
    // process's current directory. False, with nothing changed, when it
    // cannot be entered. Entries come in the order the system gives them.
    bool LoadDirectory(const std::string& ADirectory);
    // A stable sort: directories first, ".." before all, then by AOrder.
    void SortEntries(TzvlFileOrder AOrder);
    void ClearEntries();

    int EntryCount() const { return static_cast<int>(FEntries.size()); }
    // nullptr outside 0..EntryCount()-1.
    TFileEntry* EntryAt(int Index) const;

    // The directory read last, with a trailing "/".
    const std::string& Directory() const { return FDirectory; }
    void SetDirectory(const std::string& Value) { FDirectory = Value; }
    // ";"-separated wildcard masks for files; directories always show.
    const std::string& NameMask() const { return FNameMask; }
    void SetNameMask(const std::string& Value) { FNameMask = Value; }
    TzvlFileListFilter EntryFilter() const { return FEntryFilter; }
    void SetEntryFilter(TzvlFileListFilter Value) { FEntryFilter = Value; }
    bool IncludeHidden() const { return FIncludeHidden; }
    void SetIncludeHidden(bool Value) { FIncludeHidden = Value; }

    // The root and every directory down to Directory, for the path combo;
    // CurrentPathLevel is the index of Directory in it.
    TStringList* PathLevels() const { return FPathLevels; }
    int CurrentPathLevel() const { return FCurrentPathLevel; }
    // Whether Mode, Owner and Group mean anything.
    bool HasFileDetails() const { return FHasFileDetails; }

protected:
    // The entry for a search record, or nullptr when it is not shown.
    virtual std::unique_ptr<TFileEntry> MakeEntry(const TSearchRec& SR);
    virtual void BuildPathLevels(const std::string& APath);

    bool FHasFileDetails = false;

private:
    std::vector<std::unique_ptr<TFileEntry>> FEntries;
    std::string FDirectory;
    std::string FNameMask = "*";
    TzvlFileListFilter FEntryFilter = flfAll;
    bool FIncludeHidden = false;
    int FCurrentPathLevel = 0;
    TStringList* FPathLevels = nullptr;
};

// Adds the Unix details: link target, mode string, numeric owner and group.
class TzvlX11FileList : public TzvlFileListBase {
    using Base = TzvlFileListBase;

public:
    TzvlX11FileList();

protected:
    std::unique_ptr<TFileEntry> MakeEntry(const TSearchRec& SR) override;
    void BuildPathLevels(const std::string& APath) override;
};

using TzvlFileListImpl = TzvlX11FileList;
using TzvlFileList = TzvlFileListImpl;

// Whether the name matches one of the ";"-separated masks, ignoring ASCII
// case. The list ends at its first empty piece.
bool MatchesMaskList(const std::string& AName, const std::string& AMasks);
// "*" stands for any run of bytes, "?" for one byte; the whole text must match.
bool WildcardMatch(const std::string& AText, const std::string& AMask);
