// Helpers shared by the block model tests.
#pragma once

#include "lmx_file.h"
#include "lmx_indent.h"

#include <string>

namespace lmxtest {

// "H:Form1 D I B:Form1": head and body blocks, the two new-form markers, and
// any other marker as its ID and name.
inline std::string Summary(const TLMXFile& F)
{
    std::string S;
    for (int I = 0; I < F.BlockCount(); ++I) {
        const TLMXFileBlock* B = F.Block(I);
        if (!S.empty()) S += ' ';
        if (B->MarkerId == "LMX_HEAD_BEGIN") S += "H:" + B->FormName;
        else if (B->MarkerId == "LMX_BODY_BEGIN") S += "B:" + B->FormName;
        else if (B->MarkerId == "LMX_NEWFORM_DECL") S += "D";
        else if (B->MarkerId == "LMX_NEWFORM_IMPL") S += "I";
        else S += B->MarkerId + ":" + B->FormName;
    }
    return S;
}

// The text as it was read, put together from ParsedText and the blocks as
// they were cut out (the model's own invariant).
inline std::string Reassemble(const TLMXFile& F)
{
    std::string Out;
    std::size_t From = 0;
    for (int I = 0; I < F.BlockCount(); ++I) {
        const TLMXFileBlock* B = F.Block(I);
        const std::size_t At = static_cast<std::size_t>(B->Position - 1);
        Out += F.ParsedText.substr(From, At - From);
        From = At;
        Out += B->MarkerText();
        if (B->MarkerId == "LMX_HEAD_BEGIN" || B->MarkerId == "LMX_BODY_BEGIN")
            Out += B->Content + B->EndMarkerText();
    }
    return Out + F.ParsedText.substr(From);
}

// Sets the code-shaping settings for one test and restores the defaults.
class TSettingsScope {
public:
    TSettingsScope(int IndentationType, bool UseCodeRegions)
    {
        lmx::SetIndentationType(IndentationType);
        lmx::SetUseCodeRegions(UseCodeRegions);
    }
    ~TSettingsScope()
    {
        lmx::SetIndentationType(0);
        lmx::SetUseCodeRegions(true);
    }
};

} // namespace lmxtest
