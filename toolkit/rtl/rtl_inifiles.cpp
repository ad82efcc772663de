/*
 * Keeps an INI file in memory as a preamble and a list of sections, each line holding its raw text
 * and, for a key line, the parsed key and value. Load fills this; a lookup finds the section, then
 * the line through a key index built on demand, and the typed readers and writers convert text
 * around ReadString and WriteString. WriteString, EraseSection and DeleteKey end in Changed, which
 * marks the contents dirty and, without caching, saves the result of Text through UpdateFile.
 * Deleted lines stay in place, only marked, so that indexed positions hold until Compact removes
 * them.
 */
#include "rtl_inifiles.h"

#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_fileio.h"
#include "rtl_sysutils.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// A value, key or section name holding CR or LF would split into lines of
// their own when the file is read again; each break becomes a blank.
std::string OneLine(const std::string& S)
{
    std::string R = S;
    for (char& C : R)
        if (C == '\r' || C == '\n') C = ' ';
    return R;
}

bool IsBlankLine(const std::string& Raw, const std::string& Key)
{
    // Key has to be tested too: a line added by WriteString has an empty Raw although it holds a
    // key.
    return Key.empty() && Trim(Raw).empty();
}

// Far more than any settings or bookmarks file holds; a larger one is not
// one of ours.
constexpr std::size_t MaxFileBytes = 64u << 20;

// The largest size_t, so KeyLine can also use it as the start value of its minimum.
constexpr std::size_t NoLine = static_cast<std::size_t>(-1);

bool FileMissing(const std::string& Path)
{
    // Only ENOENT counts as missing. A file that is there but out of reach goes on to the read and
    // fails there, instead of passing for an empty one.
    struct stat St {};
    return stat(Path.c_str(), &St) != 0 && errno == ENOENT;
}

} // namespace

TIniFile::TSection TIniFile::NewSection(const std::string& Header, const std::string& Name)
{
    TSection S;
    S.Header = Header;
    S.Name = Name;
    return S;
}

TIniFile::TIniFile(const std::string& AFileName, bool AStartEmpty) : FFileName(AFileName), FStartEmpty(AStartEmpty)
{
    Load();
}

TIniFile::~TIniFile()
{
    // There is something to save only when changes were cached or an earlier save failed;
    // otherwise FDirty is already off.
    try {
        UpdateFile();
    } catch (const EInOutError&) {
        // Nowhere to report it from a destructor.
    }
}

// Clears the contents and FDirty before reading, so unsaved changes are dropped, and a read that
// throws leaves an empty object with nothing to save.
void TIniFile::Load()
{
    FPreamble.clear();
    FSections.clear();
    FDirty = false;
    FLoadFailure.clear();
    if (FFileName.empty() || FileMissing(FFileName)) return;
    std::string Bytes;
    try {
        Bytes = zvl::ReadRegularFile(FFileName, MaxFileBytes);
    } catch (const EInOutError& E) {
        if (!FStartEmpty) throw;
        FLoadFailure = E.what();
        // Without this mark the next change would replace the unreadable file with the few lines
        // held here.
        FLeaveAlone = true;
        return;
    }
    TStringList Lines;
    Lines.SetText(Bytes);
    for (int I = 0; I < Lines.Count(); ++I) {
        const std::string Raw = Lines.Get(I);
        const std::string T = Trim(Raw);
        if (!T.empty() && T[0] == '[' && T.find(']') != std::string::npos) {
            // The name ends at the last "]": "[ Main ] ; x" gives "Main", while the raw line is
            // kept as the header to write back.
            FSections.push_back(NewSection(Raw, Trim(T.substr(1, T.rfind(']') - 1))));
            continue;
        }
        TLine L{Raw, "", "", false};
        auto Eq = T.find('=');
        bool Comment = !T.empty() && (T[0] == ';' || T[0] == '#');
        // The first "=" splits the line, so "a = b=c" has key "a" and value "b=c". Lines such as
        // "=x", and all lines before the first section, stay plain text that no lookup finds.
        if (!Comment && Eq != std::string::npos && Eq > 0 && !FSections.empty()) {
            L.Key = Trim(T.substr(0, Eq));
            L.Value = Trim(T.substr(Eq + 1));
        }
        (FSections.empty() ? FPreamble : FSections.back().Lines).push_back(L);
    }
}

std::string TIniFile::Text() const
{
    std::string R;
    // A changed line loses its original spacing: "Width = 80" set to 90 is written as "Width=90".
    // Deleted is tested first because a deleted line may also be marked as changed.
    auto Put = [&R](const TLine& L) {
        if (!L.Deleted) R += (L.Changed ? L.Key + "=" + L.Value : L.Raw) + "\n";
    };
    for (const auto& L : FPreamble) Put(L);
    for (const auto& S : FSections) {
        R += S.Header + "\n";
        for (const auto& L : S.Lines) Put(L);
    }
    return R;
}

void TIniFile::Changed()
{
    // Set before saving: if the save throws, the change stays in memory and is tried again with
    // the next save.
    FDirty = true;
    if (!FCacheUpdates) UpdateFile();
}

void TIniFile::UpdateFile()
{
    if (!FDirty || FFileName.empty() || FLeaveAlone) return;
    zvl::SaveFileAtomic(FFileName, Text());
    // Reached only when the save did not throw, so a failed save stays pending.
    FDirty = false;
}

void TIniFile::Rename(const std::string& AFileName, bool Reload)
{
    FFileName = AFileName;
    // Cleared before Load, which may set it again for the new file. Without Reload nothing is
    // written here; the contents reach the new name with the next save of a pending or later
    // change.
    FLeaveAlone = false;
    if (Reload) Load();
}

void TIniFile::SetCacheUpdates(bool Value)
{
    if (FCacheUpdates == Value) return;
    FCacheUpdates = Value;
    if (!Value) UpdateFile();
}

// The first section of a name wins; later ones of the same name are not reachable. The pointer is
// into FSections and ends with the next insertion or removal there.
TIniFile::TSection* TIniFile::Find(const std::string& Section)
{
    for (auto& S : FSections)
        if (SameText(S.Name, Section)) return &S;
    return nullptr;
}

const TIniFile::TSection* TIniFile::Find(const std::string& Section) const
{
    return const_cast<TIniFile*>(this)->Find(Section);
}

// Takes a const section and fills its mutable index, so even const lookups may build it. Repeated
// keys all get an entry.
void TIniFile::IndexKeys(const TSection& S)
{
    if (S.Indexed) return;
    S.Keys.clear();
    for (std::size_t I = 0; I < S.Lines.size(); ++I)
        if (!S.Lines[I].Deleted && !S.Lines[I].Key.empty()) S.Keys.emplace(UpperCase(S.Lines[I].Key), I);
    S.Indexed = true;
}

// The first line of the key, or NoLine.
std::size_t TIniFile::KeyLine(const TSection& S, const std::string& Ident)
{
    IndexKeys(S);
    std::size_t First = NoLine;
    const auto [From, To] = S.Keys.equal_range(UpperCase(Ident));
    for (auto It = From; It != To; ++It) First = std::min(First, It->second);
    return First;
}

void TIniFile::Compact(TSection& S)
{
    if (S.DeletedLines == 0) return;
    std::erase_if(S.Lines, [](const TLine& L) { return L.Deleted; });
    S.DeletedLines = 0;
    // The remaining lines have moved up, so the stored positions are void; the next lookup builds
    // them anew.
    S.Indexed = false;
}

const TIniFile::TLine* TIniFile::FindKey(const std::string& Section, const std::string& Ident) const
{
    const TSection* S = Find(Section);
    if (!S) return nullptr;
    const std::size_t I = KeyLine(*S, Ident);
    return I == NoLine ? nullptr : &S->Lines[I];
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default)
{
    const TLine* L = FindKey(Section, Ident);
    return L ? L->Value : Default;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    // Trimmed as Load trims, so a value reads the same now and after a reload.
    const std::string Sec = Trim(OneLine(Section)), Key = Trim(OneLine(Ident)), Val = Trim(OneLine(Value));
    // An empty key would be written as a line that never reads back as one.
    if (Key.empty()) return;
    TSection* S = Find(Sec);
    if (!S) {
        // A deleted line that WriteString had added has an empty Raw and Key and would pass for a
        // blank line below, though Text leaves it out.
        if (!FSections.empty()) Compact(FSections.back());
        // A blank line before a new section, as the file's other sections have.
        auto& Last = FSections.empty() ? FPreamble : FSections.back().Lines;
        bool Empty = FSections.empty() && FPreamble.empty();
        if (!Empty && (Last.empty() || !IsBlankLine(Last.back().Raw, Last.back().Key))) Last.push_back({"", "", "", false});
        FSections.push_back(NewSection("[" + Sec + "]", Sec));
        S = &FSections.back();
    }
    // Changes the same line that ReadString finds; later repeats of the key stay as they are.
    if (const std::size_t I = KeyLine(*S, Key); I != NoLine) {
        S->Lines[I].Value = Val;
        S->Lines[I].Changed = true;
        Changed();
        return;
    }
    // Costs a pass only after deletions, so refilling an emptied section compacts once and then
    // appends. It may drop the index, hence the test of Indexed after the insertion.
    Compact(*S);
    // New keys go after the section's last non-blank line; only blank lines
    // follow it, so the index of every key stays right.
    std::size_t At = S->Lines.size();
    while (At > 0 && IsBlankLine(S->Lines[At - 1].Raw, S->Lines[At - 1].Key)) --At;
    S->Lines.insert(S->Lines.begin() + static_cast<std::ptrdiff_t>(At), TLine{"", Key, Val, true});
    if (S->Indexed) S->Keys.emplace(UpperCase(Key), At);
    Changed();
}

// Like the other typed readers, it goes through the virtual ReadString, so an override of that
// serves them all. A missing key arrives as "" and ends in the default.
std::int32_t TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, std::int32_t Default)
{
    return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

std::int64_t TIniFile::ReadInt64(const std::string& Section, const std::string& Ident, std::int64_t Default)
{
    return StrToInt64Def(ReadString(Section, Ident, ""), Default);
}

void TIniFile::WriteInt64(const std::string& Section, const std::string& Ident, std::int64_t Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default)
{
    std::string V = ReadString(Section, Ident, "");
    if (V.empty()) return Default;
    // Only these two spellings are false: "no" and "00" both read as true.
    return !(V == "0" || SameText(V, "false"));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

double TIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default)
{
    double V = 0;
    return TryStrToFloat(ReadString(Section, Ident, ""), V) ? V : Default;
}

void TIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value)
{
    WriteString(Section, Ident, FloatToStr(Value));
}

TDateTime TIniFile::ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default)
{
    TDateTime V = 0;
    return TryStrToDate(ReadString(Section, Ident, ""), V) ? V : Default;
}

void TIniFile::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, DateToStr(Value));
}

TDateTime TIniFile::ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default)
{
    TDateTime V = 0;
    return TryStrToDateTime(ReadString(Section, Ident, ""), V) ? V : Default;
}

void TIniFile::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, DateTimeToStr(Value));
}

TDateTime TIniFile::ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default)
{
    TDateTime V = 0;
    return TryStrToTime(ReadString(Section, Ident, ""), V) ? V : Default;
}

void TIniFile::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, TimeToStr(Value));
}

void TIniFile::ReadSection(const std::string& Section, TStrings& Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    // Deleted lines are skipped because DeleteKey clears their Key; a repeated key is listed each
    // time it occurs.
    if (const TSection* S = Find(Section))
        for (const auto& L : S->Lines)
            if (!L.Key.empty()) Strings.Add(L.Key);
    Strings.EndUpdate();
}

void TIniFile::ReadSections(TStrings& Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    for (const auto& S : FSections)
        if (Find(S.Name) == &S) Strings.Add(S.Name);
    Strings.EndUpdate();
}

void TIniFile::ReadSectionValues(const std::string& Section, TStrings& Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    if (const TSection* S = Find(Section))
        for (const auto& L : S->Lines)
            if (!L.Key.empty()) Strings.Add(L.Key + "=" + L.Value);
    Strings.EndUpdate();
}

bool TIniFile::SectionExists(const std::string& Section) const
{
    return Find(Section) != nullptr;
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident) const
{
    return FindKey(Section, Ident) != nullptr;
}

void TIniFile::EraseSection(const std::string& Section)
{
    bool Any = false;
    // Removes every section of that name, or a later one would come into view. Going backwards
    // keeps the positions still to be visited valid.
    for (std::size_t I = FSections.size(); I-- > 0;)
        if (SameText(FSections[I].Name, Section)) {
            FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(I));
            Any = true;
        }
    if (Any) Changed();
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    TSection* S = Find(Section);
    if (!S) return;
    IndexKeys(*S);
    const auto [From, To] = S->Keys.equal_range(UpperCase(Ident));
    if (From == To) return;
    // All repeats go, or the next one would supply the value. No line moves, so the other index
    // entries stay right.
    for (auto It = From; It != To; ++It) {
        TLine& L = S->Lines[It->second];
        L.Deleted = true;
        L.Key.clear();
        ++S->DeletedLines;
    }
    S->Keys.erase(From, To);
    Changed();
}
