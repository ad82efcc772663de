/*
 * Passes measuring to the shared font resource, answering 0 without one, and reads traits such as
 * fixed pitch from the description text.
 */
#include "zvl_base_font.h"

#include "rtl_sysutils.h"

// Every paint pass selects a font or two: the description is read once.
TzvlFontBase::TzvlFontBase(const std::string& AFontDesc, TzvlFontResourceBase* AFontRes)
    : FFontDesc(AFontDesc), FFontRes(AFontRes), FUnderlined(UpperCase(AFontDesc).find("UNDERLINE") != std::string::npos)
{
}

bool TzvlFontBase::IsMonospaced() const
{
    const std::string D = LowerCase(FFontDesc);
    // Substring matches: "Courier New-10" is found through "courier" once lowered.
    return D.find("mono") != std::string::npos || D.find("courier") != std::string::npos
           || D.find("fixed") != std::string::npos;
}

std::int32_t TzvlFontBase::MeasureText(const std::string& AText) const
{
    if (AText.empty() || !FFontRes) return 0;
    return FFontRes->MeasureText(AText);
}

std::int32_t TzvlFontBase::GetDescender() const { return FFontRes ? FFontRes->GetDescender() : 0; }

std::int32_t TzvlFontBase::GetLineHeight() const { return FFontRes ? FFontRes->GetLineHeight() : 0; }
