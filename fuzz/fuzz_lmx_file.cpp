// Random units through split and join: the text outside the blocks, and every
// block that was not replaced, must come back exactly; new forms may only be
// inserted, never change what is around them. The token readers run on
// every line of the input as well and may only take from its front.
#include "lmx_file.h"
#include "lmx_formparser.h"
#include "rtl_exceptions.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The input's bytes become one string, which goes through CheckBlocks and then CheckReaders; a
// broken rule ends in an abort, which the fuzzer reports. CheckBlocks joins one TLMXFile
// unchanged, then with its forms regenerated, then with a new form, and compares the results with
// text Assemble builds on its own from ParsedText and the block positions. The stages build on
// each other's state, so their order matters. CheckReaders keeps no state between lines.
void Check(bool Ok)
{
    if (!Ok) std::abort();
}

bool IsHeadOrBody(const TLMXFileBlock& B)
{
    return B.MarkerId == "LMX_HEAD_BEGIN" || B.MarkerId == "LMX_BODY_BEGIN";
}

// Anything but a head gets the body's end marker, so this is for head and body blocks only. A head
// of form Main gives "{@LMX_HEAD_END: Main}".
std::string EndOf(const TLMXFileBlock& B)
{
    return (B.MarkerId == "LMX_HEAD_BEGIN" ? "{@LMX_HEAD_END: " : "{@LMX_BODY_END: ") + B.FormName + "}";
}

// The marker in its standard spelling, which may differ from MarkerText(), the marker as it was
// read.
std::string Rebuilt(const TLMXFileBlock& B)
{
    return "{@" + B.MarkerId + (B.FormName.empty() ? "" : ": " + B.FormName) + "}";
}

// The text put together from ParsedText and what each block should turn
// into: Piece(I) for block I.
template <typename PieceFn>
std::string Assemble(const TLMXFile& F, PieceFn Piece)
{
    std::string Out;
    std::size_t From = 0;
    for (int I = 0; I < F.BlockCount(); ++I) {
        const std::size_t At = static_cast<std::size_t>(F.Block(I)->Position - 1);
        // Position counts from 1. The check comes before the append because a position that goes
        // backwards would make At - From wrap, and a Position of 0 wraps to a huge offset that the
        // upper bound catches. Equal positions are allowed, for blocks with nothing between them.
        Check(At >= From && At <= F.ParsedText.size());
        Out.append(F.ParsedText, From, At - From);
        From = At;
        Out += Piece(I);
    }
    return Out + F.ParsedText.substr(From);
}

// What must not be empty: an empty string is found everywhere and the loop would not end.
void RemoveAll(std::string& Text, const std::string& What)
{
    for (std::size_t P = Text.find(What); P != std::string::npos; P = Text.find(What, P)) Text.erase(P, What.size());
}

const std::string NewHead = "    Fz: TzvlButton;\n";
const std::string NewBody = "  Name := 'Fz';\n";
const std::string NewForm = "QzFuzzNew";

void CheckBlocks(const std::string& Text)
{
    TLMXFile* F = New<TLMXFile>();
    F->FileText = Text;
    F->Parse();

    // Cut out and put back as read gives the input.
    Check(Assemble(*F, [&](int I) {
              const TLMXFileBlock& B = *F->Block(I);
              return IsHeadOrBody(B) ? B.MarkerText() + B.Content + EndOf(B) : B.MarkerText();
          }) == Text);

    // Joined unchanged: head and body blocks as read, other markers rebuilt.
    const std::vector<std::string> Read = [&] {
        // Copied before PutFormBlocks changes any block. AsRead is used again after that, and a
        // block altered by mistake would otherwise be compared with itself.
        std::vector<std::string> V;
        for (int I = 0; I < F->BlockCount(); ++I) V.push_back(F->Block(I)->Content);
        return V;
    }();
    auto AsRead = [&](int I) {
        const TLMXFileBlock& B = *F->Block(I);
        return IsHeadOrBody(B) ? B.MarkerText() + Read[I] + EndOf(B) : Rebuilt(B);
    };
    const std::string Joined = F->JoinBlocks();
    Check(Joined == Assemble(*F, AsRead));

    // Regenerate every form that opening the unit builds.
    std::set<std::string> Forms;
    // A form counts only when a body follows a head of the same name; a body that stands only
    // before its head does not.
    for (int H = 0; H < F->BlockCount(); ++H)
        for (int B = H + 1; B < F->BlockCount(); ++B)
            if (F->Block(H)->MarkerId == "LMX_HEAD_BEGIN" && F->Block(B)->MarkerId == "LMX_BODY_BEGIN" &&
                F->Block(H)->FormName == F->Block(B)->FormName)
                Forms.insert(F->Block(H)->FormName);
    std::set<int> Replaced;
    for (const std::string& Name : Forms) {
        for (const char* Id : {"LMX_HEAD_BEGIN", "LMX_BODY_BEGIN"})
            for (int I = 0; I < F->BlockCount(); ++I)
                if (F->Block(I)->MarkerId == Id && F->Block(I)->FormName == Name) {
                    Replaced.insert(I);
                    // Only the first head and the first body of a name are expected to change;
                    // later duplicates must come back as read.
                    break;
                }
        F->PutFormBlocks(Name, NewHead, NewBody);
    }
    // Each of these forms had both blocks to fill, so nothing may be left waiting as a new form.
    Check(F->PendingDeclarations.empty() && F->PendingImplementations.empty());
    const std::string Saved = F->JoinBlocks();
    Check(Saved == Assemble(*F, [&](int I) {
              const TLMXFileBlock& B = *F->Block(I);
              if (!Replaced.count(I)) return AsRead(I);
              const bool Head = B.MarkerId == "LMX_HEAD_BEGIN";
              return Rebuilt(B) + "\n" + (Head ? NewHead + "    " : NewBody + "  ") + EndOf(B);
          }));

    // A new form is only inserted.
    if (Text.find(NewForm) == std::string::npos) {
        F->PutFormBlocks(NewForm, NewHead, NewBody);
        bool HasDecl = false, HasImpl = false;
        for (int I = 0; I < F->BlockCount(); ++I) {
            HasDecl = HasDecl || F->Block(I)->MarkerId == "LMX_NEWFORM_DECL";
            HasImpl = HasImpl || F->Block(I)->MarkerId == "LMX_NEWFORM_IMPL";
        }
        try {
            std::string WithNew = F->JoinBlocks();
            const std::size_t Impl = WithNew.rfind(F->PendingImplementations);
            Check(Impl != std::string::npos);
            // Never after the closing "end.": something always follows it.
            Check(HasImpl || Impl + F->PendingImplementations.size() < WithNew.size());
            // Without a declaration marker the new text is expected to bring its own "type" line,
            // which must be removed with it for the comparison with Saved to hold.
            const std::string Decl = HasDecl ? F->PendingDeclarations : "type\n" + F->PendingDeclarations;
            Check(WithNew.find(Decl) != std::string::npos);
            RemoveAll(WithNew, Decl);
            RemoveAll(WithNew, F->PendingImplementations);
            Check(WithNew == Saved);
        } catch (const EZorvelException&) {
            // A join may be refused only when a marker is missing, and the file text must then
            // still be the input. A failed Check in the try block aborts, so it cannot end up
            // here.
            Check(!HasDecl || !HasImpl);
            Check(F->FileText == Text);
        }
    }
    Free(F);
}

void CheckReaders(const std::string& Text)
{
    std::size_t From = 0;
    // The bound lets an empty last line through: "a\n" gives "a" and then an empty line.
    for (int Line = 0; Line < 64 && From <= Text.size(); ++Line) {
        std::size_t To = Text.find('\n', From);
        if (To == std::string::npos) To = Text.size();
        const std::string L = Text.substr(From, To - From);
        for (int Reader = 0; Reader < 8; ++Reader) {
            std::string S = L;
            try {
                switch (Reader) {
                case 0: SkipBlanks(S); break;
                case 1: TakeSymbol(S, ":="); break;
                case 2: TakeIdentifier(S); break;
                case 3: TakeInteger(S); break;
                case 4: TakeFloat(S); break;
                case 5: TakeBoolean(S); break;
                case 6: TakeString(S); break;
                case 7: TakeColor(S); break;
                }
            } catch (const EConvertError&) {
                // Only TakeBoolean may throw a conversion error. The check below still applies
                // after it.
                Check(Reader == 5);
            }
            // What is left must be the end of the line: "12 ab" may become " ab". Sizes are
            // compared first so that the subtraction cannot wrap.
            Check(S.size() <= L.size() && L.compare(L.size() - S.size(), S.size(), S) == 0);
        }
        From = To + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    CheckBlocks(Text);
    CheckReaders(Text);
    return 0;
}
