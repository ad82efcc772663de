/*
 * Converts a file's bytes into the text of a Pascal byte array and collects the results in the
 * converter window's memo. A click on Convert takes the file name from the edit, passes it to
 * ConvertImageFile and adds the returned text below what the memo already holds; Copy and Clear
 * then work on the whole memo. ConvertImageFile touches no control and reports trouble by
 * exception, so the click handler decides what the user sees. The bytes are copied as they are: no
 * image format is checked or decoded.
 */
#include "frm_imageconvert.h"

#include "app_toolnames.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "rtl_streams.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_clipboard.h"
#include "zvl_dialogs.h"
#include "zvl_editbtn.h"
#include "zvl_label.h"
#include "zvl_memo.h"

#include <cstdint>
#include <vector>

namespace {

const std::string DataIndent = "     ";

// "%3d" of one byte.
std::string ThreeWide(unsigned char B)
{
    // A byte has one to three digits, so the padding count never goes below zero: 7 gives two
    // blanks and "7", 255 gives no blank.
    std::string S = IntToStr(B);
    return std::string(3 - S.size(), ' ') + S;
}

TzvlButton* ToolButton(TComponent* AOwner, std::int32_t L, std::int32_t W, const std::string& AText,
                       const std::string& AHint, const std::string& AImage, TNotifyEvent AOnClick)
{
    auto* B = New<TzvlButton>(AOwner);
    B->SetPosition(L, 8, W, 24);
    B->SetAnchors({anRight, anTop});
    B->SetText(AText);
    B->SetHint(AHint);
    B->SetImageName(AImage);
    B->SetFontDesc("#Label1");
    B->SetAllowDown(true);
    // A grouped button stays down after its click; without this a second
    // Convert or Copy in a row would do nothing.
    B->SetAllowAllUp(true);
    B->OnClick = std::move(AOnClick);
    return B;
}

} // namespace

std::string ConvertImageFile(const std::string& FileName)
{
    // The stream closes itself on every way out.
    TFileStream Stream(FileName, fmOpenRead);
    // The folder and the extension are dropped: "/tmp/logo.bmp" becomes "newimg_logo".
    const std::string ConstName = "newimg_" + ChangeFileExt(ExtractFileName(FileName), "");
    std::string Text = "\nconst\n";
    Stream.Seek(0, soBeginning);
    const std::int64_t Size = Stream.Size();
    // The test comes before the array header is written, because the upper bound is Size - 1 and
    // an empty file would give "0..-1".
    if (Size <= 0) throw EZorvelUserFeedbackException("The file \"" + FileName + "\" is empty: there is nothing to convert.");
    Text += "  " + ConstName + ": array[0.." + IntToStr(Size - 1) + "] of byte = (\n";

    std::vector<unsigned char> Bytes(static_cast<std::size_t>(Size));
    Stream.ReadBuffer(Bytes.data(), Size);
    std::string Line = DataIndent;
    for (std::size_t I = 0; I < Bytes.size(); ++I) {
        Line += ThreeWide(Bytes[I]);
        if (I + 1 < Bytes.size()) Line += ',';
        // Five blanks and four characters a byte pass 71 at the 17th byte (5 + 17 * 4 = 73), so a
        // full line holds 17 bytes. The very last byte has no comma, yet as a 17th it still
        // reaches 72 and ends its line; the closing bracket then stands on a line of its own.
        if (Line.size() > 71) {
            Text += Line + "\n";
            Line = DataIndent;
        }
    }
    Text += Line + ");\n\n";
    return Text;
}

void TImageConvert::AfterCreate()
{
    // Every use opens a further window under the application.
    SetName(lmx::FreeComponentName(Owner(), this, "MainForm"));
    SetPosition(441, 156, 700, 378);
    SetWindowTitle("Bitmap Image Conversion into Pascal resource");
    SetHint("");
    SetShowHint(true);
    SetWindowPosition(wpScreenCenter);
    SetBackgroundColor(clWindowBackground);

    FilenameEdit1 = New<TzvlFileNameEdit>(this);
    FilenameEdit1->SetPosition(4, 8, 384, 24);
    FilenameEdit1->SetAnchors({anLeft, anRight, anTop});
    FilenameEdit1->SetExtraHint("");
    FilenameEdit1->SetFileName("");
    FilenameEdit1->SetFilter("");
    FilenameEdit1->SetInitialDir("");

    // The four buttons keep their distance to the right edge while the file name edit stretches,
    // so the row stays together when the window is resized.
    Button1 = ToolButton(this, 396, 64, "Convert", "Conver bitmap image into Pascal resource", "",
                         [this](TObject*) { ConvertClick(); });
    btnCopy = ToolButton(this, 464, 70, "Copy", "Copy to clipboard", "stdimg.copy", [this](TObject*) { CopyClick(); });
    btnClear = ToolButton(this, 540, 60, "Clear", "Clear text box", "", [this](TObject*) { ClearClick(); });
    Button2 = ToolButton(this, 636, 60, "Quit", "Close Image Convertor", "stdimg.close", [this](TObject*) { Close(); });

    Label1 = New<TzvlLabel>(this);
    Label1->SetPosition(4, 36, 315, 16);
    Label1->SetAnchors({anLeft, anTop});
    Label1->SetFontDesc("#Label1");
    Label1->SetText("Drop one or more images on the text area below:");

    memImages = New<TzvlMemo>(this);
    memImages->SetPosition(4, 56, 692, 318);
    memImages->SetAnchors({anLeft, anRight, anTop, anBottom});
    memImages->SetFontDesc("#Edit2");

    OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

void TImageConvert::ConvertClick()
{
    // The destructor ends the update on every way out: the normal end, the early return and an
    // exception that is not caught here, such as the one for a file that cannot be opened.
    struct TUpdate {
        TzvlMemo* M;
        explicit TUpdate(TzvlMemo* AMemo) : M(AMemo) { M->BeginUpdate(); }
        ~TUpdate() { M->EndUpdate(); }
    } Update(memImages);
    std::string Converted;
    try {
        Converted = ConvertImageFile(FilenameEdit1->FileName());
    } catch (const EZorvelUserFeedbackException& E) {
        // An ordinary refusal (an empty file), not an unexpected error.
        ShowInfoMessage(E.what());
        return;
    }
    // The memo's text is split into lines and read back joined: one more
    // line feed keeps the block's closing empty line.
    memImages->SetText(memImages->Text() + Converted + "\n");
}

void TImageConvert::CopyClick() { GetClipboard()->SetText(memImages->Text()); }

void TImageConvert::ClearClick() { memImages->SetText(""); }

TImageConvert* ShowImageConvert()
{
    TImageConvert* F = nullptr;
    // CreateForm fills F through the reference, so F is usable only after this call.
    zvlApplication()->CreateForm(F);
    F->Show();
    return F;
}
