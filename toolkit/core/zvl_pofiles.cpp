/*
 * Reads translation catalogues in PO format and answers lookups from them. The constructors and
 * MergeFile all end in ReadPOText, which scans the text line by line and passes each translated
 * entry to Add. Items collect across files and are indexed twice, by identifier and by source
 * text. Translate tries the identifier first, then the source text, and otherwise returns the
 * source text unchanged.
 */
#include "zvl_pofiles.h"

#include "rtl_exceptions.h"
#include "rtl_streams.h"
#include "zvl_utf8.h"
#include "zvl_utils.h"

#include <string_view>

namespace {

bool IsLineBreak(char C) { return C == '\n' || C == '\r' || C == '\0'; }

// The quoted text of `msgid "..."` or `msgstr "..."`: what follows the
// prefix, less the line's last byte (the closing quote).
std::string QuotedRest(std::string_view Line, std::size_t PrefixLen)
{
    // An empty text stops here: msgid "" has 8 bytes, the prefix 7 and the closing quote 1. For
    // msgid "Open", 12 - 7 - 1 leaves the 4 bytes of Open.
    if (Line.size() <= PrefixLen + 1) return std::string();
    std::string_view Body = Line.substr(PrefixLen, Line.size() - PrefixLen - 1);
    return UnescapeText(Body.data(), static_cast<int>(Body.size()));
}

} // namespace

TPOFile::TPOFile() = default;

TPOFile::TPOFile(const std::string& AFileName) { ReadFile(AFileName); }

TPOFile::TPOFile(TStream* AStream)
{
    if (AStream) ReadStream(*AStream);
}

TPOFile::~TPOFile() = default;

void TPOFile::ReadStream(TStream& AStream)
{
    // Reads from the stream's current position to its end, not from its start.
    std::int64_t Len = AStream.Size() - AStream.Position();
    if (Len <= 0) return;
    std::string Text(static_cast<std::size_t>(Len), '\0');
    AStream.ReadBuffer(Text.data(), Len);
    ReadPOText(Text);
}

void TPOFile::ReadPOText(const std::string& AText)
{
    static constexpr std::string_view RefPrefix = "#: ";
    static constexpr std::string_view IdPrefix = "msgid \"";
    static constexpr std::string_view StrPrefix = "msgstr \"";

    std::string Identifier, SourceText;
    std::size_t Pos = 0;
    // Skipping whole runs of break bytes handles CRLF and blank lines alike. Trailing breaks leave
    // an empty last line, which matches no prefix. Lines with any other start, such as translator
    // notes, are passed over.
    while (Pos < AText.size()) {
        while (Pos < AText.size() && IsLineBreak(AText[Pos])) ++Pos;
        std::size_t End = Pos;
        while (End < AText.size() && !IsLineBreak(AText[End])) ++End;
        std::string_view Line(AText.data() + Pos, End - Pos);
        Pos = End;
        // An entry's identifier carries over to the following entries until
        // the next reference line.
        if (Line.starts_with(RefPrefix)) {
            Identifier = std::string(Line.substr(RefPrefix.size()));
        } else if (Line.starts_with(IdPrefix)) {
            SourceText = QuotedRest(Line, IdPrefix.size());
        } else if (Line.starts_with(StrPrefix)) {
            std::string Translation = QuotedRest(Line, StrPrefix.size());
            // An untranslated entry is left out, so Translate falls back to the source text;
            // stored, it would make Translate throw.
            if (!Translation.empty()) Add(Identifier, SourceText, Translation);
        }
    }
}

void TPOFile::Add(const std::string& Identifier, const std::string& SourceText, const std::string& Translation)
{
    // Each item is allocated on its own because both hashes keep raw pointers to it, which must
    // stay valid as the list grows.
    FItems.push_back(std::make_unique<TPOFileItem>(TPOFileItem{Identifier, SourceText, Translation}));
    TPOFileItem* Item = FItems.back().get();
    // The first entry under a key wins: an entry without its own reference
    // line must not hide the entry that line belongs to, and the program's
    // catalogue, read first, goes before the toolkit's.
    if (FIdentifierHash.Find(Identifier) < 0) FIdentifierHash.Add(Identifier, Item);
    // Checked apart from the identifier: a second entry with the same source text can still be
    // found by its own identifier.
    if (FSourceHash.Find(SourceText) < 0) FSourceHash.Add(SourceText, Item);
}

std::string TPOFile::Translate(const std::string& AIdentifier, const std::string& ASourceText) const
{
    std::string Key = AIdentifier;
    // Reference lines separate unit and name with a colon, callers may use a dot. Only the first
    // dot changes: "main.rsOpen.a" becomes "main:rsOpen.a".
    if (std::size_t Dot = Key.find('.'); Dot != std::string::npos) Key[Dot] = ':';
    auto* Item = static_cast<TPOFileItem*>(FIdentifierHash.Data(Key));
    if (!Item) Item = static_cast<TPOFileItem*>(FSourceHash.Data(ASourceText));
    if (!Item) return ASourceText;
    if (Item->Translation.empty()) throw Exception("TPOFile.Translate Inconsistency");
    return Item->Translation;
}

void TPOFile::MergeFile(const std::string& AFileName)
{
    // A missing file adds nothing and is no error here; the file name constructor makes no such
    // check.
    if (PathIsFile(AFileName)) ReadFile(AFileName);
}

void TPOFile::ReadFile(const std::string& AFileName)
{
    TFileStream* F = New<TFileStream>(AFileName, static_cast<std::uint16_t>(fmOpenRead | fmShareDenyNone));
    try {
        ReadStream(*F);
    } catch (...) {
        // The stream is freed on this path too, while entries added before the failure stay.
        Free(F);
        throw;
    }
    Free(F);
}
