/*
 * Lets the user choose a font and translates between the dialog's controls and a one-line
 * description such as "Sans-10:bold:antialias=true". SetFontDesc parses a description into the
 * controls, GetFontDesc builds one back from them, and changes to the controls lead to
 * UpdateSample, which shows the current description on a sample text. FMode decides how the
 * controls are read: as family, size and styles, or as the bare name of an alias, which starts
 * with "#". ChooseFont runs the whole round trip for a caller.
 */
#include "zvl_fontdialog.h"

#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_constants.h"
#include "zvl_dialogsupport.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_main.h"
#include "zvl_main_font.h"
#include "zvl_memo.h"

#include <memory>

ZVL_RESOURCESTRING(zvl_constants, rsSelectAFont, "Select a font");
ZVL_RESOURCESTRING(zvl_constants, rsCollection, "Collection");
ZVL_RESOURCESTRING(zvl_constants, rsTypeface, "Typeface");
ZVL_RESOURCESTRING(zvl_constants, rsExampleText, "Example text");
ZVL_RESOURCESTRING(zvl_constants, rsBold, "Bold");
ZVL_RESOURCESTRING(zvl_constants, rsItalic, "Italic");
ZVL_RESOURCESTRING(zvl_constants, rsUnderScore, "UnderScore");
ZVL_RESOURCESTRING(zvl_constants, rsAntiAliasing, "Anti aliasing");
ZVL_RESOURCESTRING(zvl_constants, rsCollectionAllFonts, "All Fonts");
ZVL_RESOURCESTRING(zvl_constants, rsCollectionRecentlyUsed, "Recently Used");
ZVL_RESOURCESTRING(zvl_constants, rsCollectionFavourites, "Favourites");
ZVL_RESOURCESTRING(zvl_constants, rsCollectionFixedWidth, "Fixed Width");
ZVL_RESOURCESTRING(zvl_constants, rsCollectionSans, "Sans");
ZVL_RESOURCESTRING(zvl_constants, rsCollectionSerif, "Serif");
ZVL_RESOURCESTRING(zvl_constants, rsCollectionFontAliases, "Font Aliases");

namespace {

const char* const Sizes[] = {"6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                             "16", "18", "20", "24", "28", "32", "48", "64", "72"};
// Counts from 0, so the dialog starts at "10"; inserting smaller sizes into the list shifts it.
constexpr int DefaultSizeIndex = 4;

bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// Walks a description with a current character that is NUL past the end.
class TDescScanner {
public:
    explicit TDescScanner(const std::string& S) : FText(S) {}

    char Current() const { return At(FPos); }
    void Advance() { ++FPos; }
    // Blanks, "_", digits, "@", letters, and a "-" that a blank, "_" or a
    // letter follows; anything else ends the token.
    std::string Token()
    {
        std::string T;
        for (;;) {
            const char C = Current();
            const bool Word = C == ' ' || C == '_' || (C >= '0' && C <= '9') || (C >= '@' && C <= 'Z') ||
                              (C >= 'a' && C <= 'z');
            const char N = At(FPos + 1);
            // A hyphen before a digit separates the size, while one before a letter belongs to the
            // name: "Sans-Serif-12" gives "Sans-Serif" and stops at the second hyphen. The NUL
            // past the end is no word character, so it ends the loop too.
            if (!Word && !(C == '-' && (N == ' ' || N == '_' || IsLetter(N)))) return T;
            T += C;
            Advance();
        }
    }

private:
    char At(std::size_t I) const { return I < FText.size() ? FText[I] : '\0'; }

    // A reference, not a copy: the scanned string must outlive the scanner.
    const std::string& FText;
    std::size_t FPos = 0;
};

} // namespace

TzvlFontSelectDialog::TzvlFontSelectDialog(TComponent* AOwner) : TzvlBaseDialog(AOwner)
{
    SetWindowTitle(rsSelectAFont);
    SetWidth(600);
    SetMinWidth(Width());
    SetMinHeight(Height());
    btnCancel->SetLeft(Width() - DefaultButtonWidth - Spacing);
    btnOK->SetLeft(btnCancel->Left() - DefaultButtonWidth - Spacing);

    auto Label = [this](std::int32_t X, std::int32_t Y, std::int32_t W, const std::string& Text) {
        TzvlLabel* L = CreateLabel(this, X, Y, Text + ":", W, 16);
        L->SetAutoSize(true);
        return L;
    };
    auto Box = [this](std::int32_t X, std::int32_t Y, const std::string& Text, bool AChecked) {
        auto* C = New<TzvlCheckBox>(this);
        C->SetPosition(X, Y, 110, 20);
        C->SetText(Text);
        C->SetChecked(AChecked);
        // Assigned after SetChecked, so that setting the initial state cannot reach UpdateSample,
        // which needs MemoSample, created further down.
        C->OnChange = [this](TObject*) { UpdateSample(); };
        return C;
    };

    lblCollection = Label(8, 8, 73, rsCollection);
    lbCollection = CreateListBox(this, 8, 28, 145, 236);
    // The aliases must stay the last item, because SetFontDesc finds their row as the item count
    // minus one.
    for (const TResourceString* S : {&rsCollectionAllFonts, &rsCollectionRecentlyUsed, &rsCollectionFavourites,
                                     &rsCollectionFixedWidth, &rsCollectionSans, &rsCollectionSerif,
                                     &rsCollectionFontAliases})
        lbCollection->Items()->Add(*S);
    lbCollection->SetFocusItem(0);
    lbCollection->OnChange = [this](TObject*) { CollectionChanged(); };

    lblName = Label(161, 8, 73, rsName);
    lbFaces = CreateListBox(this, 161, 28, 232, 236);
    lbFaces->Items()->Add(" ");
    lbFaces->OnChange = [this](TObject*) { UpdateSample(); };

    lblSize = Label(401, 8, 54, rsSize);
    lbSize = CreateListBox(this, 401, 28, 52, 236);
    for (const char* S : Sizes) lbSize->Items()->Add(S);
    lbSize->SetFocusItem(DefaultSizeIndex);
    lbSize->OnChange = [this](TObject*) { UpdateSample(); };

    lblTypeface = Label(461, 8, 54, rsTypeface);
    cbBold = Box(461, 32, rsBold, false);
    cbItalic = Box(461, 56, rsItalic, false);
    cbUnderline = Box(461, 80, rsUnderScore, false);
    cbAntiAlias = Box(461, 124, rsAntiAliasing, true);

    lblExample = Label(8, 268, 584, rsExampleText);
    MemoSample = New<TzvlMemo>(this);
    MemoSample->SetPosition(8, 288, 584, 65);
    MemoSample->SetAnchors({anLeft, anRight, anTop, anBottom});
    MemoSample->SetText(FSampleText);
    MemoSample->OnChange = [this](TObject*) {
        // Keeps only what the user types. Text that UpdateSample puts in the memo must not come
        // back as the sample text.
        if (!FShowingSample) FSampleText = MemoSample->Text();
    };

    // Comes last because focusing a family can call UpdateSample, which reads the size list and
    // check boxes and writes to the memo.
    FillFamilies();
}

void TzvlFontSelectDialog::ApplyCaptions() { Base::ApplyCaptions(); }

void TzvlFontSelectDialog::FillFamilies()
{
    lbFaces->BeginUpdate();
    // The returned list is owned here, and the deleter frees it even when an exception leaves the
    // function.
    std::unique_ptr<TStringList, void (*)(TStringList*)> Families(zvlApplication()->FontFamilies(),
                                                                  [](TStringList* L) { Free(L); });
    lbFaces->Items()->Assign(*Families);
    lbFaces->SetFocusItem(0);
    lbFaces->EndUpdate();
}

void TzvlFontSelectDialog::FillAliases()
{
    lbFaces->BeginUpdate();
    TStringList Names;
    if (TStringList* Aliases = ListFontAliases()) {
        for (int I = 0; I < Aliases->Count(); ++I) {
            const std::string Line = Aliases->Strings(I);
            // Keeps the part before the first "=", so "A=B=C" gives "A". Without an "=", find
            // returns npos and the whole line is taken.
            Names.Add(Line.substr(0, Line.find('=')));
        }
        Free(Aliases);
    }
    lbFaces->Items()->Assign(Names);
    lbFaces->SetFocusItem(0);
    lbFaces->EndUpdate();
}

void TzvlFontSelectDialog::CollectionChanged()
{
    if (lbCollection->Text() == rsCollectionFontAliases.Get()) {
        FillAliases();
        SetMode(fmAlias);
    } else {
        FillFamilies();
        SetMode(fmFont);
    }
    // Follows SetMode because GetFontDesc depends on FMode; an update fired while the list was
    // being refilled still used the old mode.
    UpdateSample();
}

// An alias stands for a complete font, so size and styles are disabled for it. Their values are
// kept and count again on the return to fmFont.
void TzvlFontSelectDialog::SetMode(TMode AMode)
{
    FMode = AMode;
    const bool Font = AMode == fmFont;
    for (TzvlWidget* W : std::initializer_list<TzvlWidget*>{lblSize, lblTypeface, lbSize, cbBold, cbItalic,
                                                            cbUnderline, cbAntiAlias})
        W->SetEnabled(Font);
}

void TzvlFontSelectDialog::UpdateSample()
{
    const std::string Desc = GetFontDesc();
    // Without this flag the alias line added below could be stored in FSampleText through
    // OnChange, and the sample would grow with each update.
    FShowingSample = true;
    MemoSample->SetFontDesc(Desc);
    MemoSample->SetText(FSampleText);
    // Shows what the alias stands for. The leading "#" is cut off for the lookup, "#Grid" becoming
    // "Grid"; an empty description is passed as it is, since substr(1) on it would throw.
    if (FMode == fmAlias) MemoSample->Lines()->Add(LookupFontAlias(Desc.empty() ? Desc : Desc.substr(1)));
    FShowingSample = false;
}

std::string TzvlFontSelectDialog::GetFontDesc() const
{
    if (FMode == fmAlias) return lbFaces->Text();
    std::string S = lbFaces->Text() + "-" + lbSize->Text();
    if (cbBold->Checked()) S += ":bold";
    if (cbItalic->Checked()) S += ":italic";
    // Written in both states, unlike the other styles, which appear only when checked.
    S += cbAntiAlias->Checked() ? ":antialias=true" : ":antialias=false";
    if (cbUnderline->Checked()) S += ":underline";
    return S;
}

void TzvlFontSelectDialog::SetFontDesc(const std::string& ADesc)
{
    // An empty description leaves the current choice alone, which in a new dialog is the
    // constructor's defaults.
    if (ADesc.empty()) return;
    const int AliasRow = lbCollection->Items()->Count() - 1;
    if (ADesc[0] == '#') {
        SetMode(fmAlias);
        // Has to come before the name is set: CollectionChanged refills lbFaces and focuses its
        // first row, which would undo the choice.
        lbCollection->SetFocusItem(AliasRow);
        lbFaces->SetText(ADesc);
        UpdateSample();
        return;
    }
    SetMode(fmFont);
    // A family is looked for among the families, not among the aliases.
    if (lbCollection->FocusItem() == AliasRow) lbCollection->SetFocusItem(0);
    // A description names only what differs from plain, so styles left from an earlier one are
    // cleared first and anti-aliasing is on unless switched off.
    cbBold->SetChecked(false);
    cbItalic->SetChecked(false);
    cbUnderline->SetChecked(false);
    cbAntiAlias->SetChecked(true);
    TDescScanner Scan(ADesc);
    lbFaces->SetText(Scan.Token());
    // Without a size part, as in "Sans:bold", the size list keeps its current choice.
    if (Scan.Current() == '-') {
        Scan.Advance();
        lbSize->SetText(Scan.Token());
    }
    // For "Sans-12:bold:antialias=false" the first round reads BOLD with no value, the second
    // ANTIALIAS with FALSE. Names and values match in any case, unknown attributes are skipped
    // along with their value, and the first character other than ":" after an attribute ends the
    // parsing.
    while (Scan.Current() == ':') {
        Scan.Advance();
        const std::string Name = UpperCase(Scan.Token());
        std::string Value;
        if (Scan.Current() == '=') {
            Scan.Advance();
            Value = UpperCase(Scan.Token());
        }
        if (Name == "BOLD") cbBold->SetChecked(true);
        else if (Name == "ITALIC") cbItalic->SetChecked(true);
        else if (Name == "ANTIALIAS" && Value == "FALSE") cbAntiAlias->SetChecked(false);
        else if (Name == "UNDERLINE") cbUnderline->SetChecked(true);
    }
    UpdateSample();
}

// ADesc is both the starting choice and the result. It changes only when the dialog ends with OK;
// otherwise the caller's value stays and false is returned.
bool ChooseFont(std::string& ADesc)
{
    zvl::TOneUse<TzvlFontSelectDialog> D(New<TzvlFontSelectDialog>(nullptr));
    D->SetFontDesc(ADesc);
    if (D->ShowModal() != mrOK) return false;
    ADesc = D->GetFontDesc();
    return true;
}
