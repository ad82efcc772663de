// lmx_file: the block model of one Pascal unit. The designer owns only the
// text between its marker comments; Parse cuts those blocks out, the
// controller replaces the contents of each designed form's blocks, and
// JoinBlocks puts everything back. Every byte outside the blocks comes back as
// it was read, and so does every block the controller did not replace.
#pragma once

#include "rtl_object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lmx {

// A marker as the designer writes it: "{@LMX_NEWFORM_DECL}" without a name,
// "{@LMX_HEAD_BEGIN: Form1}" with one. Every marker text is spelled here.
std::string MarkerText(std::string_view AId);
std::string MarkerText(std::string_view AId, std::string_view AName);

enum class TFormBlock { Head, Body };
// One form's head or body block as a new one is written: the begin marker,
// a line break, AText (whole lines), the end marker on a line of its own;
// both markers indented two units for a head, one for a body.
std::string MarkedFormBlock(TFormBlock ABlock, std::string_view AFormName, std::string_view AText);

} // namespace lmx

// One marked block, owned by its TLMXFile. Parse sets the ID, name and
// position; only Content is meant to change afterwards.
class TLMXFileBlock : public TObject {
public:
    std::string MarkerId;   // "LMX_HEAD_BEGIN", "LMX_NEWFORM_DECL", ...
    std::string FormName;   // as written, not trimmed; empty for markers without one
    std::int32_t Position = 0; // 1-based place in ParsedText where the block was cut out
    // Head and body blocks: the text between the begin marker's '}' and the
    // end marker's '{'. Empty for every other marker.
    std::string Content;

    // The begin marker exactly as it stood in the text (empty for a block
    // added by hand through AppendBlock).
    const std::string& MarkerText() const { return FMarkerText; }
    // A head or body block's end marker exactly as it stood in the text.
    const std::string& EndMarkerText() const { return FEndText; }
    // True once PutFormBlocks stored generated text into the block; only
    // such blocks are rebuilt (fresh begin marker, line break, Content,
    // indented end marker). Every other one is written back with its markers
    // as read around its Content.
    bool Replaced() const { return FReplaced; }

private:
    friend class TLMXFile;
    std::string FMarkerText;
    std::string FEndText;
    bool FReplaced = false;
};

class TLMXFile : public TObject {
public:
    TLMXFile() = default;
    ~TLMXFile() override;

    std::string FileText;   // the whole unit, bytes as read
    std::string ParsedText; // FileText with every block cut out
    std::string PendingDeclarations;   // class declarations of forms without a head block
    std::string PendingImplementations; // AfterCreate bodies of forms without a body block

    // Larger units are refused; block positions are 32-bit in any case.
    static constexpr std::size_t MaxUnitBytes = 64u << 20;

    // Reads the whole file into FileText; false for an empty name. Raises
    // EInOutError, leaving FileText as it was, when the file cannot be read,
    // is not a regular file (a FIFO, a device) or is larger than MaxUnitBytes.
    bool LoadFile(const std::string& FileName);
    // Rebuilds ParsedText and the blocks from FileText; returns the block count.
    int Parse();

    int BlockCount() const { return static_cast<int>(FBlocks.size()); }
    // nullptr outside 0..BlockCount()-1.
    TLMXFileBlock* Block(int Index) const;
    // Blocks must be appended in text order (non-decreasing positions).
    TLMXFileBlock* AppendBlock(std::int32_t Position, const std::string& MarkerId,
                               const std::string& FormName, const std::string& Data);
    // The first block with exactly this ID whose name matches ignoring case.
    TLMXFileBlock* FindBlock(const std::string& MarkerId, const std::string& FormName) const;

    // Stores one form's generated head and body texts (each starts at the
    // beginning of a line and ends with a line break). A half without a block
    // of its own is queued as a new declaration or implementation.
    void PutFormBlocks(const std::string& FormName, const std::string& HeadText,
                       const std::string& BodyText);
    // Puts back, into the form's own head or body block (ABody), the content
    // it had when the form was read, with the block's markers as they stand:
    // false, and nothing changed, when the form has no such block here.
    bool RestoreFormBlock(const std::string& FormName, bool ABody, const std::string& Content);
    // The form's head and body blocks, begin markers and all, take ANewName:
    // false, and nothing changed, when the unit has no block of the form or
    // already has one of the new name.
    bool RenameFormBlocks(const std::string& AOldName, const std::string& ANewName);
    void QueueDeclaration(const std::string& FormName, const std::string& HeadText);
    void QueueImplementation(const std::string& FormName, const std::string& BodyText);

    // The unit text with every block put back and the new forms placed.
    // What the designer generates is written with the unit's line ending.
    // Raises EZorvelException, and changes nothing, when a new form has no
    // place in the text.
    std::string JoinBlocks() const;
    // "\r\n" when most line breaks of FileText are CR LF, else "\n".
    std::string LineEnding() const;
    // Frees the blocks and forgets the queued new forms.
    void ClearBlocks();

private:
    TLMXFileBlock* FormBlock(const std::string& MarkerId, const std::string& FormName) const;
    bool IsPaired(const TLMXFileBlock* B) const;
    void AppendJoined(std::string& Out, const TLMXFileBlock& B, bool ACrLf) const;
    void PlaceNewForms(std::string& Text, bool DeclPlaced, bool ImplPlaced, bool ACrLf) const;

    std::vector<TLMXFileBlock*> FBlocks;
    // The first block of each ID and exact name, so that saving many forms
    // does not search the block list once per form.
    std::unordered_map<std::string, TLMXFileBlock*> FByName;
    std::vector<std::string> FPendingDeclNames;
    std::vector<std::string> FPendingImplNames;
};
