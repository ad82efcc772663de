// rtl_inifiles: INI files of [Section] headers and Key=Value lines. Names
// compare without ASCII case; lines keep their order, and comments, blank
// lines and lines that are not keys are written back untouched. Every
// change is saved at once (atomically) unless CacheUpdates is on; a failed
// save raises EInOutError and leaves the file as it was.
#pragma once

#include "rtl_dateutils.h"
#include "rtl_object.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TStrings;

class TIniFile : public TObject {
public:
    // Reads the file; a missing file is an empty INI file, any other read
    // failure raises EInOutError (so an unreadable file is never replaced).
    // An empty name keeps everything in memory.
    explicit TIniFile(const std::string& AFileName) : TIniFile(AFileName, false) {}
    // With AStartEmpty a file that cannot be read (not a regular file, too
    // large, unreadable) gives an empty INI file instead, and LoadFailure
    // says why; such a file is left alone, never written.
    TIniFile(const std::string& AFileName, bool AStartEmpty);
    // Saves cached changes; a failure there is lost, so callers that cache
    // call UpdateFile themselves.
    ~TIniFile() override;

    const std::string& FileName() const { return FFileName; }

    // Values are read without surrounding blanks. A key cannot contain "=";
    // an empty key is not written.
    virtual std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    virtual void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    // Decimal or "$" hex; a malformed value gives the default.
    virtual std::int32_t ReadInteger(const std::string& Section, const std::string& Ident, std::int32_t Default);
    virtual void WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value);
    virtual std::int64_t ReadInt64(const std::string& Section, const std::string& Ident, std::int64_t Default);
    virtual void WriteInt64(const std::string& Section, const std::string& Ident, std::int64_t Value);
    // "0" and "false" are false, a missing or empty value the default, any
    // other value true. Written as "1" or "0".
    virtual bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
    virtual void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
    // FloatToStr text with ".".
    virtual double ReadFloat(const std::string& Section, const std::string& Ident, double Default);
    virtual void WriteFloat(const std::string& Section, const std::string& Ident, double Value);
    // DateToStr, DateTimeToStr and TimeToStr texts.
    virtual TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default);
    virtual void WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value);
    virtual TDateTime ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default);
    virtual void WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value);
    virtual TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default);
    virtual void WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value);

    // Replace the contents of Strings: the keys of a section, every section
    // name, or the section's "Key=Value" lines.
    void ReadSection(const std::string& Section, TStrings& Strings) const;
    void ReadSections(TStrings& Strings) const;
    void ReadSectionValues(const std::string& Section, TStrings& Strings) const;
    bool SectionExists(const std::string& Section) const;
    bool ValueExists(const std::string& Section, const std::string& Ident) const;
    void EraseSection(const std::string& Section);
    void DeleteKey(const std::string& Section, const std::string& Ident);

    // Saves pending changes.
    void UpdateFile();
    // Uses another file from now on; with Reload its contents replace ours.
    void Rename(const std::string& AFileName, bool Reload);
    bool CacheUpdates() const { return FCacheUpdates; }
    // Turning caching off saves what is pending.
    void SetCacheUpdates(bool Value);
    bool Dirty() const { return FDirty; }
    // Why the file could not be read; empty when it was (or was missing).
    const std::string& LoadFailure() const { return FLoadFailure; }
    // Changes stay in memory from now on: the file is never written.
    void LeaveFileAlone() { FLeaveAlone = true; }
    bool FileLeftAlone() const { return FLeaveAlone; }

private:
    struct TLine {
        std::string Raw;   // as read; empty Key means not a key line
        std::string Key;
        std::string Value;
        bool Changed = false;
        bool Deleted = false; // dropped from the text; compacted away later
    };
    // Keys are found through an index, and deleted lines are only marked,
    // so that a section of many keys (a long recent-files list) is read,
    // emptied and refilled in linear time.
    struct TSection {
        std::string Header;
        std::string Name;
        std::vector<TLine> Lines;
        // Case-folded key -> indexes of its lines; built on first use.
        mutable std::unordered_multimap<std::string, std::size_t> Keys;
        mutable bool Indexed = false;
        std::size_t DeletedLines = 0;
    };
    static TSection NewSection(const std::string& Header, const std::string& Name);
    static void IndexKeys(const TSection& S);
    static std::size_t KeyLine(const TSection& S, const std::string& Ident);
    static void Compact(TSection& S);
    void Load();
    void Changed();
    TSection* Find(const std::string& Section);
    const TSection* Find(const std::string& Section) const;
    const TLine* FindKey(const std::string& Section, const std::string& Ident) const;
    std::string Text() const;

    std::string FFileName;
    std::string FLoadFailure;
    std::vector<TLine> FPreamble;
    std::vector<TSection> FSections;
    bool FCacheUpdates = false;
    bool FDirty = false;
    bool FStartEmpty = false;
    bool FLeaveAlone = false;
};
