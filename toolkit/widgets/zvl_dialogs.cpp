/*
 * Builds, lays out and runs the message box, the message dialog and the OK and Cancel frame, and
 * wraps the text of the first two by measured width. The functions that show a dialog create it
 * without an owner, hand it to a TOneUse, fill in its texts and call ShowModal. The message dialog
 * also needs PrepareLayout after the texts, because the button row is placed below them. A
 * button's ordinal serves as its modal result, so ShowCriticalError can cast the result back to a
 * button. InitDialogsUnit installs the critical-error dialog as the handler for unexpected
 * exceptions.
 */
#include "zvl_dialogs.h"

#include "rtl_classes.h"
#include "rtl_flagscope.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_clipboard.h"
#include "zvl_constants.h"
#include "zvl_dialogsupport.h"
#include "zvl_image.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_panel.h"
#include "zvl_utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace {

// Without a font every text measures 0, so with a limit of 0 or more no line is ever broken.
std::int32_t Measure(const TzvlFontBase* AFont, std::string_view AText)
{
    return AFont ? AFont->MeasureText(std::string(AText)) : 0;
}

// Bytes of the UTF-8 character at Pos; a broken sequence counts one byte.
std::size_t CharBytes(std::string_view S, std::size_t Pos)
{
    // Counting at least one byte keeps the wrapping loop moving forward over malformed text.
    const int N = Utf8CharLength(S.data() + Pos, S.data() + S.size());
    return N < 1 ? 1 : static_cast<std::size_t>(N);
}

// One line of the text, broken into pieces that fit AMaxWidth.
void AddWrappedLine(std::string_view ALine, TStrings* ALines, const TzvlFontBase* AFont, std::int32_t AMaxWidth,
                    std::int32_t& Widest)
{
    // An empty line still adds an empty entry, which preserves the blank lines between paragraphs.
    const std::int32_t Whole = Measure(AFont, ALine);
    if (Whole <= AMaxWidth) {
        Widest = std::max(Widest, Whole);
        ALines->Add(std::string(ALine));
        return;
    }
    std::string_view Rest = ALine;
    for (;;) {
        // The longest prefix of whole characters that fits; the search stops
        // at the first prefix that does not, so a fitting rest is found too.
        std::size_t Fit = 0;
        std::int32_t FitWidth = 0;
        while (Fit < Rest.size()) {
            // Steps by whole characters, so a cut never splits a valid multi-byte one.
            const std::size_t Next = Fit + CharBytes(Rest, Fit);
            const std::int32_t W = Measure(AFont, Rest.substr(0, Next));
            if (W > AMaxWidth) break;
            Fit = Next;
            FitWidth = W;
        }
        // This is the width of the fitting prefix before it is cut back to a space, so the result
        // can be larger than the widest line added.
        Widest = std::max(Widest, FitWidth);
        if (Fit == Rest.size()) {
            ALines->Add(std::string(Rest));
            return;
        }
        // Break after the last space of the fitting part. A word too long
        // for a line (a path, say) is cut where it stops fitting, and a
        // character wider than the line still makes a line of its own.
        std::size_t Cut = Fit;
        // For "hello big world" with room for "hello bi", Fit is 8, the space is found at 5 and
        // Cut becomes 6: the line is "hello " and "big world" remains. The space stays on the
        // line, so the pieces joined give the original text. With Fit at 0, Fit - 1 would wrap to
        // the largest value and search the whole rest, hence the test.
        const std::size_t Space = Fit > 0 ? Rest.rfind(' ', Fit - 1) : std::string_view::npos;
        if (Space != std::string_view::npos) Cut = Space + 1;
        else if (Fit == 0) {
            // Here the reported width can exceed AMaxWidth, since even a single character did not
            // fit.
            Cut = CharBytes(Rest, 0);
            Widest = std::max(Widest, Measure(AFont, Rest.substr(0, Cut)));
        }
        ALines->Add(std::string(Rest.substr(0, Cut)));
        Rest.remove_prefix(Cut);
        // Reached with nothing left only when the last character was itself too wide; a fitting
        // rest has already returned above.
        if (Rest.empty()) return;
    }
}

// The names are keys for the image registry. An About box needs none, because Paint draws the logo
// for it.
const char* KindImageName(TzvlMessageKind AKind)
{
    switch (AKind) {
    case mkWarning: return "stdimg.dlg.warning";
    case mkCritical: return "stdimg.dlg.critical";
    case mkInformation: return "stdimg.dlg.info";
    case mkQuestion: return "stdimg.dlg.help";
    case mkAbout: break;
    }
    return "";
}

// Writes the lowest byte first, the order BMP headers use: 0x1234 in 2 bytes becomes 0x34, 0x12.
// The caller must make sure that B already reaches At + Bytes.
void PutLE(std::vector<std::uint8_t>& B, std::size_t At, std::uint32_t V, int Bytes)
{
    for (int I = 0; I < Bytes; ++I) B[At + I] = static_cast<std::uint8_t>(V >> (8 * I));
}

// The About box's logo: an 85 x 71 BMP file of 24 bits per pixel, a white
// "Z" on a blue ground that lightens towards the bottom.
const std::vector<std::uint8_t>& LogoBMP()
{
    // Built on the first call and kept, so repaints reuse the same bytes.
    static const std::vector<std::uint8_t> Data = [] {
        // BMP rows are padded to a multiple of 4 bytes: 85 pixels take 255 bytes, so Row is 256
        // and the file has 54 + 256 * 71 = 18230 bytes.
        constexpr int W = 85, H = 71, Row = (W * 3 + 3) / 4 * 4, Offset = 54;
        std::vector<std::uint8_t> B(Offset + std::size_t(Row) * H, 0);
        B[0] = 'B';
        B[1] = 'M';
        // Header fields not written here keep the 0 of the vector's fill, which for the
        // compression field means plain pixels. The positive height means that the rows are stored
        // from the bottom up.
        PutLE(B, 2, static_cast<std::uint32_t>(B.size()), 4);
        PutLE(B, 10, Offset, 4);
        PutLE(B, 14, 40, 4);
        PutLE(B, 18, W, 4);
        PutLE(B, 22, H, 4);
        PutLE(B, 26, 1, 2);
        PutLE(B, 28, 24, 2);
        PutLE(B, 34, static_cast<std::uint32_t>(Row * H), 4);
        PutLE(B, 38, 2835, 4);
        PutLE(B, 42, 2835, 4);
        for (int Y = 0; Y < H; ++Y) {
            for (int X = 0; X < W; ++X) {
                const bool Bar = X >= 16 && X < 69 && ((Y >= 12 && Y < 20) || (Y >= 51 && Y < 59));
                // The diagonal from the top bar's right end to the bottom bar's left end.
                const int DiagX = 68 - (Y - 20) * 52 / 31;
                // The stroke is 9 pixels wide. At Y = 20 DiagX is 68 and covers 60 to 68, under
                // the top bar's right end; at Y = 50 it is 18 and covers 10 to 18.
                const bool Diagonal = Y >= 20 && Y < 51 && X > DiagX - 9 && X <= DiagX;
                // Y counts from the top but the file starts with the bottom row, so Y = 0 lands in
                // stored row 70.
                std::uint8_t* P = &B[Offset + std::size_t(H - 1 - Y) * Row + std::size_t(X) * 3];
                if (Bar || Diagonal) {
                    P[0] = P[1] = P[2] = 0xFF;
                } else {
                    // The largest values, at Y = 70, are 220, 130 and 55, so none overflows its
                    // byte.
                    P[0] = static_cast<std::uint8_t>(150 + Y);  // blue
                    P[1] = static_cast<std::uint8_t>(60 + Y);
                    P[2] = static_cast<std::uint8_t>(20 + Y / 2);
                }
            }
        }
        return B;
    }();
    return Data;
}

constexpr char ToolkitName[] = "Zorvel Toolkit";

} // namespace

std::string MsgDlgBtnText(TzvlMsgDlgBtn AButton)
{
    // Indexed by the button's ordinal, so the entries must stay in the order of TzvlMsgDlgBtn. The
    // table holds pointers and reads the text at each call, so a changed translation shows up at
    // once. A negative value becomes a huge index and gives the empty string like any other
    // outside the table.
    static const std::array<const TResourceString*, 13> Texts = {
        nullptr, &rsOK, &rsCancel, &rsYes, &rsNo, &rsAbort, &rsRetry, &rsIgnore, &rsAll, &rsNoToAll, &rsYesToAll,
        &rsHelp, &rsClose};
    const auto I = static_cast<std::size_t>(AButton);
    return I < Texts.size() && Texts[I] ? Texts[I]->Get() : std::string();
}

std::int32_t WrapTextLines(const std::string& AText, TStrings* ALines, const TzvlFontBase* AFont,
                           std::int32_t AMaxWidth)
{
    ALines->Clear();
    std::int32_t Widest = 0;
    const std::string_view T = AText;
    std::size_t Start = 0;
    for (std::size_t I = 0; I < T.size(); ++I) {
        if (T[I] != '\r' && T[I] != '\n') continue;
        AddWrappedLine(T.substr(Start, I - Start), ALines, AFont, AMaxWidth, Widest);
        // Skips the LF of a CR LF pair, which would otherwise count as a second break.
        // "a\r\n\r\nb" gives "a", "" and "b".
        if (T[I] == '\r' && I + 1 < T.size() && T[I + 1] == '\n') ++I;
        Start = I + 1;
    }
    // The part after the last break is always added, so an empty text gives one empty line and a
    // text ending in a break gets an empty last line.
    AddWrappedLine(T.substr(Start), ALines, AFont, AMaxWidth, Widest);
    return Widest;
}

// ---------------------------------------------------------------- message box

TzvlMessageBox::TzvlMessageBox(TComponent* AOwner) : TzvlForm(AOwner)
{
    FLines = New<TStringList>();
    FLineHeight = FFont.LineHeight() + 4;
}

TzvlMessageBox::~TzvlMessageBox() { Free(FLines); }

// Creates the button that SetMessage and ShowTree use without a test, so it has to run before
// either of them.
void TzvlMessageBox::AfterCreate()
{
    Base::AfterCreate();
    SetName("MessageBox");
    SetPosition(330, 199, 419, 138);
    SetWindowTitle("Message");
    SetHint("");
    SetWindowPosition(wpOneThirdDown);
    SetMinWidth(200);
    SetSizeable(false);

    FButton = New<TzvlButton>(this);
    FButton->SetName("FButton");
    FButton->SetPosition(8, 8, 75, 23);
    FButton->SetText("OK");
    FButton->SetFontDesc("#Label1");
    FButton->SetImageName("");
    FButton->SetModalResult(mrOK);
    FButton->SetTabOrder(1);
}

void TzvlMessageBox::SetMessage(const std::string& AMessage)
{
    // The order matters: the button is centred in the new width, and the height follows from the
    // button's place. Three lines of height 20 put the button at 3 * 20 + 2 * 10 = 80, and its 23
    // pixels plus the margin make the box 113 high. The extra 20 in the width leaves 10 on each
    // side, matching the left edge in Paint.
    const std::int32_t Widest = WrapTextLines(AMessage, FLines, FFont.Font(), FMaxLineWidth);
    SetWidth(std::max(Widest + 20, MinWidth()));
    FButton->SetTop(FLines->Count() * FLineHeight + 2 * FMargin);
    FButton->SetLeft(Width() / 2 - FButton->Width() / 2);
    SetHeight(FButton->Top() + FButton->Height() + FMargin);
}

void TzvlMessageBox::PrepareWindowAttributes()
{
    // Keep has to exist while the base call runs, so it is declared first and named.
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

void TzvlMessageBox::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->SelectFont(FFont.Font());
    std::int32_t Y = FMargin;
    for (int I = 0; I < FLines->Count(); ++I) {
        const std::string Line = FLines->Strings(I);
        // In a box 320 wide, a line of 100 starts at 160 - 50 = 110 when centred.
        const std::int32_t X = FCentreText ? Width() / 2 - FFont.TextWidth(Line) / 2 : 10;
        C->TextOut(X, Y, Line);
        Y += FLineHeight;
    }
}

void TzvlMessageBox::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (ClassifyClipboardKey(AKey, AShift) == cbaCopy) {
        Consumed = true;
        GetClipboard()->SetText(FLines->Text());
        return;
    }
    if (AKey == kcEsc) {
        Consumed = true;
        Close();
        return;
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TzvlMessageBox::ShowTree()
{
    FButton->SetText(MsgDlgBtnText(mbOK));
    Base::ShowTree();
}

// Publish runs on the first call; later calls return the same record.
const zvl::TClassInfo& TzvlMessageBox::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlMessageBox, TzvlForm>("TzvlMessageBox");
    return Info;
}

void ShowMessageWindow(const std::string& AMessage, const std::string& ATitle, bool ACentreText)
{
    zvl::TOneUse<TzvlMessageBox> Box(New<TzvlMessageBox>(nullptr));
    Box->SetWindowTitle(ATitle);
    Box->SetCentreText(ACentreText);
    Box->SetMessage(AMessage);
    Box->ShowModal();
}

void ShowInfoMessage(const std::string& AMessage, bool ACentreText)
{
    ShowMessageWindow(AMessage, rsMessage, ACentreText);
}

// ------------------------------------------------------------- message dialog

TzvlMessageDialog::TzvlMessageDialog(TComponent* AOwner) : TzvlForm(AOwner)
{
    FLineHeight = FFont.LineHeight() + 4;
}

TzvlMessageDialog::~TzvlMessageDialog()
{
    // Drops only the references; the buttons themselves were created with the dialog as their
    // owner.
    FButtonList.clear();
    Free(FInformativeLines);
}

void TzvlMessageDialog::AfterCreate()
{
    Base::AfterCreate();
    SetName("zvlMessageDialog");
    SetWindowTitle(rsMessage);
    SetSizeable(false);
    SetWidth(500);
    SetHeight(400);
    SetMinWidth(300);
    SetMinHeight(160);
    SetWindowPosition(wpOneThirdDown);

    lblName1 = New<TzvlLabel>(this);
    lblName1->SetName("lblName1");
    const std::int32_t LabelHeight = lblName1->Font() ? lblName1->Font()->GetLineHeight() : 0;
    lblName1->SetPosition(116, 20, 312, LabelHeight);
    lblName1->SetText("");
    lblName1->SetFontDesc("#Label2");

    pnlIcon = New<TzvlBevel>(this);
    pnlIcon->SetName("pnlIcon");
    pnlIcon->SetPosition(12, 12, 80, 80);
    pnlIcon->SetShape(bsSpacer);
    // The bevel hides itself at its first paint. The flag is set before SetVisible, so a repaint
    // caused by the hiding returns at once.
    pnlIcon->OnPaint = [this](TObject*) {
        if (FIconHidden) return;
        FIconHidden = true;
        pnlIcon->SetVisible(false);
    };
}

void TzvlMessageDialog::SetMessage(const std::string& AText)
{
    if (AText == FMessage) return;
    FMessage = AText;
    lblName1->SetText(AText);
}

void TzvlMessageDialog::SetInformativeText(const std::string& AText)
{
    // The list appears with the first call and stays. PrepareLayout and Paint take a null list to
    // mean that no informative text was set, which differs from a text with one empty line.
    if (!FInformativeLines) FInformativeLines = New<TStringList>();
    WrapTextLines(AText, FInformativeLines, FFont.Font(), FMaxLineWidth);
    const std::int32_t LabelBottom = lblName1->Top() + lblName1->Height() - 1;
    // PrepareLayout puts the buttons 65 below the text and this adds 95, which leaves 30 for the
    // button row. With the label ending at 35 and three lines of 18, the height is 184 and the row
    // starts at 154.
    SetHeight(LabelBottom + FInformativeLines->Count() * FLineHeight + 60 + 35);
}

std::string TzvlMessageDialog::GetInformativeText() const
{
    return FInformativeLines ? FInformativeLines->Text() : std::string();
}

TzvlButton* TzvlMessageDialog::DialogButton(int Index) const
{
    // An index outside the list throws std::out_of_range; a negative one becomes a huge value and
    // throws too.
    return FButtonList.at(static_cast<std::size_t>(Index)).Get();
}

void TzvlMessageDialog::PrepareLayout()
{
    std::vector<TzvlMsgDlgBtn> Order;
    int DefaultPos = -1;
    // This set gets its own order because the ordinals would put Cancel first, then Yes and No.
    // Other sets follow the ordinals.
    if (FButtons == TzvlMsgDlgButtons{mbYes, mbNo, mbCancel}) {
        Order = {mbYes, mbNo, mbCancel};
    } else {
        for (int B = mbNoButton; B <= mbClose; ++B)
            if (FButtons.Contains(static_cast<TzvlMsgDlgBtn>(B))) Order.push_back(static_cast<TzvlMsgDlgBtn>(B));
    }
    // A default button that is not in the set leaves DefaultPos at -1, and then only a lone button
    // becomes the default.
    for (std::size_t I = 0; I < Order.size(); ++I)
        if (Order[I] == FDefaultButton) DefaultPos = static_cast<int>(I);

    std::int32_t Total = 0;
    for (std::size_t I = 0; I < Order.size(); ++I) {
        auto* B = New<TzvlButton>(this);
        B->SetName("DlgButton" + std::to_string(I + 1));
        B->SetText(MsgDlgBtnText(Order[I]));
        // The ordinal is the result this button ends the dialog with, which ShowCriticalError
        // relies on when it casts back.
        B->SetModalResult(static_cast<TzvlModalResult>(Order[I]));
        if (static_cast<int>(I) == DefaultPos || Order.size() == 1) B->SetDefault(true);
        FButtonList.emplace_back(B);
        Total += B->Width();
    }

    const std::int32_t LabelBottom = lblName1->Top() + lblName1->Height() - 1;
    const std::int32_t RowTop = FInformativeLines
                                    ? LabelBottom + FInformativeLines->Count() * FLineHeight + 65
                                    : LabelBottom + 15;
    const auto Count = static_cast<std::int32_t>(FButtonList.size());
    // The row can be centred only once all widths are summed, hence the second loop. Two buttons
    // of 80 in a width of 500 take 164 with the gap, so they start at 168 and 252.
    std::int32_t X = (Width() - (Total + 4 * (Count - 1))) / 2;
    for (const TComponentRef<TzvlButton>& B : FButtonList) {
        B->SetPosition(X, RowTop, B->Width(), B->Height());
        X += B->Width() + 4;
    }
}

void TzvlMessageDialog::SetWindowTitle(const std::string& ATitle)
{
    if (!ATitle.empty()) {
        Base::SetWindowTitle(ATitle);
        return;
    }
    // The title depends on the kind, so SetKind must come before a call with an empty title.
    switch (FKind) {
    case mkAbout: Base::SetWindowTitle(Format(rsAbout, {ToolkitName})); break;
    case mkWarning: Base::SetWindowTitle(rsWarning); break;
    case mkCritical: Base::SetWindowTitle(rsError); break;
    case mkQuestion: Base::SetWindowTitle(rsConfirmation); break;
    case mkInformation: break;
    }
}

void TzvlMessageDialog::PrepareWindowAttributes()
{
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

void TzvlMessageDialog::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    if (FKind != mkAbout) {
        // A missing registry or an unknown name simply leaves the icon out.
        if (TzvlImage* Icon = ImageRegistry() ? ImageRegistry()->Find(KindImageName(FKind)) : nullptr)
            C->PutImage(12, 12, Icon);
    } else {
        C->FillWindow(BackgroundColor());
        const std::vector<std::uint8_t>& Data = LogoBMP();
        // The image is made for this paint and freed after it is drawn. The frame is 2 larger each
        // way and starts 1 earlier, which gives a border of one pixel around the logo.
        TzvlImage* Logo = ImageFromBMP(Data.data(), Data.size());
        C->SetDrawColor(0xFF000000);
        C->FrameRect(12, 12, Logo->Width() + 2, Logo->Height() + 2);
        C->PutImage(13, 13, Logo);
        Free(Logo);
    }
    if (!FInformativeLines) return;
    C->SelectFont(FFont.Font());
    std::int32_t Y = FTextTop;
    for (int I = 0; I < FInformativeLines->Count(); ++I) {
        const std::string Line = FInformativeLines->Strings(I);
        // Empty lines are not drawn but still move Y down, so blank lines keep their height.
        if (!Line.empty()) C->TextOut(70, Y, Line);
        Y += FLineHeight;
    }
}

void TzvlMessageDialog::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (ClassifyClipboardKey(AKey, AShift) == cbaCopy) {
        Consumed = true;
        GetClipboard()->SetText(FMessage + "\n\n" + GetInformativeText());
        return;
    }
    if (AKey == kcEsc) {
        SetModalResult(mrCancel);
        return;
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TzvlMessageDialog::ShowTree()
{
    // Showing can run code that frees the dialog. Self then reads as null, and returning at once
    // keeps the loop from using a dead object.
    TComponentRef<TzvlMessageDialog> Self(this);
    Base::ShowTree();
    if (!Self) return;
    for (TzvlWidget* W : ChildWidgets())
        if (auto* B = dynamic_cast<TzvlButton*>(W); B && B->Default()) B->Focus();
}

void TzvlMessageDialog::PerformClose()
{
    // A result already set by a button or Esc is kept; only a close without one turns into Cancel.
    if (ModalResult() == mrNone) SetModalResult(mrCancel);
    Base::PerformClose();
}

void TzvlMessageDialog::AboutToolkit(const std::string& ATitle)
{
    zvl::TOneUse<TzvlMessageDialog> D(New<TzvlMessageDialog>(nullptr));
    // The kind is set first so that an empty ATitle picks the About title. The message is then
    // read back from the window, so it shows the title really in use.
    D->SetKind(mkAbout);
    D->SetWindowTitle(ATitle);
    D->SetButtons({mbOK});
    D->SetDefaultButton(mbOK);
    D->SetMessage(D->WindowTitle());
    // The two leading breaks give two empty lines, so the first words are drawn two line heights
    // below FTextTop.
    D->SetInformativeText("\n\nThis program uses Zorvel Toolkit version 1.0.0.\n\n"
                          "Zorvel Toolkit is a toolkit for cross-platform application development: "
                          "one source code builds the same program for several operating systems.");
    D->PrepareLayout();
    D->ShowModal();
}

TzvlMsgDlgBtn TzvlMessageDialog::ShowCriticalError(const std::string& ATitle, const std::string& AText,
                                                   TzvlMsgDlgButtons AButtons, TzvlMsgDlgBtn ADefaultButton,
                                                   TzvlMsgDlgBtn ACancelResult)
{
    zvl::TOneUse<TzvlMessageDialog> D(New<TzvlMessageDialog>(nullptr));
    D->SetKind(mkCritical);
    D->SetButtons(AButtons);
    D->SetMessage(ATitle);
    D->SetInformativeText(AText);
    D->SetWindowTitle(ATitle);
    D->SetDefaultButton(ADefaultButton);
    D->PrepareLayout();
    const TzvlModalResult Result = D->ShowModal();
    // With only an OK button, Esc or closing the window still yields mrCancel, which is none of
    // the offered buttons; the caller's ACancelResult stands in for it.
    if (Result == mrCancel && !AButtons.Contains(mbCancel)) return ACancelResult;
    return static_cast<TzvlMsgDlgBtn>(Result);
}

const zvl::TClassInfo& TzvlMessageDialog::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlMessageDialog, TzvlForm>("TzvlMessageDialog");
    return Info;
}

// ---------------------------------------------------------------- base dialog

TzvlBaseDialog::TzvlBaseDialog(TComponent* AOwner) : TzvlForm(AOwner, wkModal)
{
    SetWidth(500);
    SetHeight(400);
    SetMinWidth(300);
    SetMinHeight(300);
    SetWindowPosition(wpOneThirdDown);

    // The handlers call the virtual operations, so a descendant's override runs.
    btnCancel = CreateButton(this, Width() - DefaultButtonWidth - Spacing, 370, DefaultButtonWidth, rsCancel,
                             [this](TObject*) { CancelButtonClicked(); }, "stdimg.cancel");
    btnCancel->SetName("btnCancel");
    btnCancel->SetShowImage(true);
    btnCancel->SetAnchors({anRight, anBottom});
    btnCancel->SetTabOrder(2);

    btnOK = CreateButton(this, btnCancel->Left() - DefaultButtonWidth - Spacing, 370, DefaultButtonWidth, rsOK,
                         [this](TObject*) { OKButtonClicked(); }, "stdimg.ok");
    btnOK->SetName("btnOK");
    btnOK->SetShowImage(true);
    // Anchored to the right and bottom, both buttons stay in their corner when the dialog is
    // resized.
    btnOK->SetAnchors({anRight, anBottom});
    btnOK->SetTabOrder(1);
}

void TzvlBaseDialog::AfterCreate()
{
    Base::AfterCreate();
    // The captions are applied here and not in the constructor, where a descendant's override of
    // ApplyCaptions would not be reached.
    ApplyCaptions();
}

void TzvlBaseDialog::OKButtonClicked() { SetModalResult(mrOK); }

void TzvlBaseDialog::CancelButtonClicked()
{
    SetModalResult(mrCancel);
    Close();
}

void TzvlBaseDialog::ApplyCaptions()
{
    btnCancel->SetText(rsCancel);
    btnOK->SetText(rsOK);
}

void TzvlBaseDialog::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (AKey == kcEsc) {
        CancelButtonClicked();
        return;
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TzvlBaseDialog::PerformClose()
{
    // Keeps the result OK or Cancel has set, so a caller never sees mrNone after a close.
    if (ModalResult() == mrNone) SetModalResult(mrCancel);
    Base::PerformClose();
}

void TzvlBaseDialog::PrepareWindowAttributes()
{
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

const zvl::TClassInfo& TzvlBaseDialog::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlBaseDialog, TzvlForm>("TzvlBaseDialog");
    return Info;
}

// ------------------------------------------------------------------ start-up

namespace {

// The main loop's exception dialog. An exception raised while it is open
// (a paint handler failing on every repaint) ends that dialog's loop and is
// written to standard error, instead of opening dialogs without end.
void ShowUnexpectedError(const std::string& ATitle, const std::string& AText)
{
    static bool Showing = false;
    if (Showing) {
        std::fprintf(stderr, "%s: %s\n", ATitle.c_str(), AText.c_str());
        return;
    }
    // Set for as long as the dialog is open and cleared when the scope ends, also by an exception,
    // so that the next error gets a dialog again.
    zvl::TFlagScope Reset(Showing, true, false);
    // mbNoButton names no default, but PrepareLayout makes a lone OK button the default anyway.
    TzvlMessageDialog::ShowCriticalError(ATitle, AText, {mbOK}, mbNoButton, mbCancel);
}

} // namespace

namespace zvl {

bool InitDialogsUnit()
{
    // Every source file that includes the header calls this during its own start-up. The local
    // static is initialised at the first of these calls, whatever their order, so the dialog is
    // installed once.
    static const bool Started = [] {
        SetExceptionDialog(&ShowUnexpectedError);
        return true;
    }();
    return Started;
}

} // namespace zvl
