// zvl_fontdialog: the font dialog. It edits a font description: a family,
// a size and the attributes bold, italic, underline and anti-aliasing
// ("Arial-10:bold:antialias=true"), or the name of a font alias ("#Label1").
// Collections on the left choose between all installed families and the
// aliases; a memo shows a sample in the chosen font.
#pragma once

#include "rtl_resstr.h"
#include "zvl_dialogs.h"

#include <cstdint>
#include <string>

class TzvlCheckBox;
class TzvlLabel;
class TzvlListBox;
class TzvlMemo;

extern TResourceString rsSelectAFont, rsCollection, rsTypeface, rsExampleText;
extern TResourceString rsBold, rsItalic, rsUnderScore, rsAntiAliasing;
extern TResourceString rsCollectionAllFonts, rsCollectionRecentlyUsed, rsCollectionFavourites,
    rsCollectionFixedWidth, rsCollectionSans, rsCollectionSerif, rsCollectionFontAliases;

class TzvlFontSelectDialog : public TzvlBaseDialog {
    using Base = TzvlBaseDialog;

public:
    enum TMode : std::uint8_t { fmFont = 1, fmAlias = 2 };

    explicit TzvlFontSelectDialog(TComponent* AOwner);

    // Nothing for an empty text. A leading "#" chooses the alias; otherwise
    // the family, the size after "-" and the ":"-attributes are read.
    void SetFontDesc(const std::string& ADesc);
    // The selected alias, or family-size then :bold, :italic,
    // :antialias=true or false, and :underline, in that order.
    std::string GetFontDesc() const;
    TMode Mode() const { return FMode; }
    const std::string& SampleText() const { return FSampleText; }

    void ApplyCaptions() override;

    TzvlLabel* lblCollection = nullptr;
    TzvlLabel* lblName = nullptr;
    TzvlLabel* lblTypeface = nullptr;
    TzvlLabel* lblSize = nullptr;
    TzvlLabel* lblExample = nullptr;
    TzvlListBox* lbCollection = nullptr;
    TzvlListBox* lbFaces = nullptr;
    TzvlListBox* lbSize = nullptr;
    TzvlCheckBox* cbBold = nullptr;
    TzvlCheckBox* cbItalic = nullptr;
    TzvlCheckBox* cbUnderline = nullptr;
    TzvlCheckBox* cbAntiAlias = nullptr;
    TzvlMemo* MemoSample = nullptr;

private:
    void CollectionChanged();
    void SetMode(TMode AMode);
    void UpdateSample();
    void FillFamilies();
    void FillAliases();

    std::string FSampleText = "The quick brown fox jumps over the lazy dog. 0123456789 [oO0,ilLI]";
    TMode FMode = fmFont;
    bool FShowingSample = false;
};

// Runs the dialog on ADesc; on OK ADesc becomes the chosen description and
// the result is true. The dialog is freed in every case.
bool ChooseFont(std::string& ADesc);
