// zvl_pofiles: the catalogue reader. It understands one-line "#: ",
// msgid and msgstr entries of gettext .po files and nothing else; lookups go
// by identifier first, then by the English source text.
#pragma once

#include "rtl_object.h"
#include "zvl_stringhashlist.h"

#include <memory>
#include <string>
#include <vector>

class TStream;

struct TPOFileItem {
    std::string Identifier;
    std::string SourceText;
    std::string Translation;
};

class TPOFile : public TObject {
public:
    // An empty catalogue.
    TPOFile();
    // Reads the whole file; raises EFOpenError when it cannot be opened.
    explicit TPOFile(const std::string& AFileName);
    // Reads from the stream's position to its end; nullptr gives an empty catalogue.
    explicit TPOFile(TStream* AStream);
    ~TPOFile() override;

    void ReadPOText(const std::string& AText);
    void Add(const std::string& Identifier, const std::string& SourceText, const std::string& Translation);
    // The translation of a text named "unit.ident" whose default is
    // ASourceText; ASourceText itself when the catalogue has none.
    std::string Translate(const std::string& AIdentifier, const std::string& ASourceText) const;
    // Reads the entries of another catalogue file into this one, when it
    // exists and is not empty.
    void MergeFile(const std::string& AFileName);

    int Count() const { return static_cast<int>(FItems.size()); }
    const TPOFileItem& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }

private:
    void ReadStream(TStream& AStream);
    void ReadFile(const std::string& AFileName);

    std::vector<std::unique_ptr<TPOFileItem>> FItems;
    TStringHashList FIdentifierHash{false};
    TStringHashList FSourceHash{true};
};
