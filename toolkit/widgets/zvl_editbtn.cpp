/*
 * Keeps the inner edit's text as the only store of the file name, directory or font description: a
 * dialog starts from that text, and a confirmed choice is written back to it. A click goes from
 * the inner button to the virtual ButtonClicked, where a descendant runs its dialog and then calls
 * the base version to fire OnButtonClick, whether or not something was chosen. The widget may be
 * destroyed while a dialog or handler runs, so the overrides hold a reference to themselves and
 * stop once it is empty. The published tables at the end share one helper that fixes the order of
 * the rows.
 */
#include "zvl_editbtn.h"

#include "zvl_constants.h"
#include "zvl_dialogsupport.h"
#include "zvl_dirdialogs.h"
#include "zvl_eventrows.h"
#include "zvl_filedialog.h"
#include "zvl_fontdialog.h"
#include "zvl_image.h"
#include "zvl_main_canvas.h"
#include "zvl_style.h"
#include "zvl_style_text.h"
#include "zvl_utils.h"
#include "zvl_widgetsupport.h"

// ---- TzvlBaseEditButton -------------------------------------------------------

TzvlBaseEditButton::TzvlBaseEditButton(TComponent* AOwner) : TzvlAbstractPanel(AOwner)
{
    InitSize(140, 24);
    FEdit = New<TzvlEdit>(this);
    FEdit->SetName("FEdit");
    FEdit->SetText("");
    FEdit->SetFontDesc("#Edit1");
    FEdit->SetTabOrder(0);
    FButton = New<TzvlButton>(this);
    FButton->SetName("FButton");
    FButton->SetText("");
    FButton->SetFontDesc("#Label1");
    FButton->SetImageMargin(-1);
    FButton->SetImageSpacing(0);
    FButton->SetTabOrder(1);
    // Calls the virtual method when the click comes, so a descendant's override runs although the
    // handler is wired here in the base constructor.
    FButton->OnClick = [this](TObject*) { ButtonClicked(); };
    // Needs the size set above: 140 by 24 gives an edit 116 wide and a 24 by 24 button at X 116.
    PlaceChildren(Width(), Height());
}

// Expects W to be at least H, because the edit gets what the square button leaves over. The new
// positions are pushed to both children at the end.
void TzvlBaseEditButton::PlaceChildren(std::int32_t W, std::int32_t H)
{
    FEdit->SetPosition(0, 0, W - H, H);
    FButton->SetPosition(W - H, 0, H, H);
    FEdit->ApplyGeometry();
    FButton->ApplyGeometry();
}

void TzvlBaseEditButton::SetButtonImage(const std::string& AName) { FButton->SetImageName(AName); }

void TzvlBaseEditButton::SetReadOnly(bool Value)
{
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    FEdit->SetReadOnly(Value);
    FButton->SetEnabled(!Value);
}

void TzvlBaseEditButton::ButtonClicked()
{
    if (OnButtonClick) OnButtonClick(this);
}

void TzvlBaseEditButton::ResizeTo(std::int32_t W, std::int32_t H)
{
    // Names TzvlWidget directly, so a ResizeTo in the panel base would not run.
    TzvlWidget::ResizeTo(W, H);
    if (IsLoading()) return;
    if (IsDesigning()) {
        FEdit->SetVisible(false);
        FButton->SetVisible(false);
        return;
    }
    // The button stays a square as high as the widget.
    PlaceChildren(W, H);
}

// Repeats the split of PlaceChildren in the drawing, since the hidden children are not placed
// while designing. They are hidden again here in case no resize has done it yet.
void TzvlBaseEditButton::Paint()
{
    Base::Paint();
    if (!IsDesigning()) return;
    FEdit->SetVisible(false);
    FButton->SetVisible(false);
    TzvlCanvas* C = PaintCanvas();
    TzvlStyle* S = CurrentStyle();
    if (!C || !S) return;
    const std::int32_t W = Width(), H = Height();
    C->FillWindow(clBoxColor);
    S->PaintSunkenFrame(C, MakeRect(0, 0, W - H, H));
    S->PaintButton(C, MakeRect(W - H, 0, H, H), TzvlButtonLook{blEmbedded});
    C->SelectFont(S->NormalFont());
    const std::string Text = DesignText();
    // The text starts 4 pixels from the left edge; the class name that stands in for an empty text
    // is centred over the edit part.
    if (!Text.empty()) {
        C->SetFontColor(clText3);
        C->PaintText(MakeRect(4, 0, W - H, H), Text, TzvlTextLayout{txoLeft, txoVCenter}, 2);
    } else {
        C->SetFontColor(clShadow1);
        C->PaintText(MakeRect(0, 0, W - H, H), ClassName(), TzvlTextLayout{txoHCenter, txoVCenter}, 2);
    }
    // Centres the image in the button square: with W 140, H 24 and a 16 by 16 image it lands at X
    // 116 + 4 = 120, Y 4. An unknown image name draws nothing.
    if (TzvlImage* I = ImageRegistry()->Find(FButton->ImageName()))
        C->PutImage(W - H + (H - I->Width()) / 2, (H - I->Height()) / 2, I);
}

// ---- The four edits -------------------------------------------------------------

TzvlEditButton::TzvlEditButton(TComponent* AOwner) : TzvlBaseEditButton(AOwner) { SetButtonImage("stdimg.ellipse"); }

TzvlFileNameEdit::TzvlFileNameEdit(TComponent* AOwner) : TzvlBaseEditButton(AOwner)
{
    SetButtonImage("stdimg.folderfile");
}

// The folder of the current name wins over InitialDir, which serves an empty name or one without a
// folder part. The result can be empty; ButtonClicked then leaves the dialog's own start folder
// alone.
std::string TzvlFileNameEdit::DialogDirectory() const
{
    if (FileName().empty()) return FInitialDir;
    const std::string Dir = PathDirWithSlash(FileName());
    return Dir.empty() ? FInitialDir : Dir;
}

// The filter is a run of description and mask pairs split by "|". With Filter "Text|*.txt" the
// dialog offers that pair first, and so preselects it, with the all-files pair last.
std::string TzvlFileNameEdit::DialogFilter() const
{
    const std::string All = rsAllFiles + " (*)|*";
    return FFilter.empty() ? All : FFilter + "|" + All;
}

void TzvlFileNameEdit::ButtonClicked()
{
    // A copy, because FileName() refers to the edit's live text, which SetFileName changes.
    const std::string Old = FileName();
    TComponentRef<TzvlFileNameEdit> Self(this);
    {
        // Made without an owner, so the dialog is not tied to the life of this widget. The block
        // ends D before the handlers below run.
        zvl::TOneUse<TzvlFileDialog> D(New<TzvlFileDialog>(nullptr));
        const std::string Dir = DialogDirectory();
        if (!Dir.empty()) D->SetInitialDir(Dir);
        // Setting the filter after the folder is enough: ExecuteOpen loads the folder again with
        // the mask then selected.
        D->SetFilter(DialogFilter());
        const bool Chosen = D->ExecuteOpen();
        if (!Self) return;
        if (Chosen) SetFileName(D->FileName());
    }
    Base::ButtonClicked();
    // Compared after OnButtonClick, so a name changed by that handler counts as well, even when
    // the dialog was cancelled. Choosing the same name again fires nothing. Self is tested first
    // because FileName() reads this object.
    if (Self && FileName() != Old && OnFilenameSet) OnFilenameSet(this, Old, FileName());
}

TzvlDirectoryEdit::TzvlDirectoryEdit(TComponent* AOwner) : TzvlBaseEditButton(AOwner)
{
    SetButtonImage("stdimg.folder");
}

void TzvlDirectoryEdit::ButtonClicked()
{
    TComponentRef<TzvlDirectoryEdit> Self(this);
    {
        zvl::TOneUse<TzvlSelectDirDialog> D(New<TzvlSelectDirDialog>(nullptr));
        if (!FRootDirectory.empty()) D->SetRootDirectory(FRootDirectory);
        D->SetSelectedDir(Directory());
        const bool Chosen = D->ShowModal() == mrOK;
        if (!Self) return;
        if (Chosen) SetDirectory(D->GetSelectedDir());
    }
    // Reached after a cancel too; a handler that needs to know about a change has to compare
    // Directory itself.
    Base::ButtonClicked();
}

TzvlFontEdit::TzvlFontEdit(TComponent* AOwner) : TzvlBaseEditButton(AOwner) { SetButtonImage("stdimg.font"); }

void TzvlFontEdit::ButtonClicked()
{
    TComponentRef<TzvlFontEdit> Self(this);
    // ChooseFont works on this local copy, so a cancelled dialog leaves the edit's text as it was.
    std::string Desc = GetFontDesc();
    const bool Chosen = ChooseFont(Desc);
    if (!Self) return;
    if (Chosen) SetFontDesc(Desc);
    Base::ButtonClicked();
}

// ---- Published tables -------------------------------------------------------------

namespace {

// Every edit of the family: Align to the extra properties (AExtra, in their
// place by name), then the events.
template <class T, class AddExtra>
void PublishEditButton(zvl::TPublisher<T>& P, AddExtra Extra, bool AMouseEvents)
{
    zvl::PublishHelpProperties(P);
    P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
    P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
    P.String("ExtraHint", "TzvlString", &T::ExtraHint, &T::SetExtraHint);
    // Extra is called at three points: step 0 before ReadOnly, step 1 after TabOrder and step 2
    // between OnButtonClick and the mouse events. A caller ignores the steps it has no rows for.
    Extra(P, 0);
    P.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
    P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
    Extra(P, 1);
    P.Event("OnButtonClick", "TNotifyEvent", &T::OnButtonClick);
    Extra(P, 2);
    if (AMouseEvents) zvl::PublishMouseEvents(P);
    P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
}

} // namespace

// The concrete classes carry their complete lists.
const zvl::TClassInfo& TzvlEditButton::StaticClassInfo()
{
    using T = TzvlEditButton;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlEditButton", [](auto& P) {
        PublishEditButton<T>(
            P,
            [](auto& Q, int Step) {
                if (Step == 1) Q.String("Text", "TzvlString", &T::Text, &T::SetText);
            },
            false);
    });
    return Info;
}

const zvl::TClassInfo& TzvlFileNameEdit::StaticClassInfo()
{
    using T = TzvlFileNameEdit;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlFileNameEdit", [](auto& P) {
        PublishEditButton<T>(
            P,
            [](auto& Q, int Step) {
                // The three strings belong before ReadOnly, while the event has to wait for step 2
                // to follow OnButtonClick.
                if (Step == 0) {
                    Q.String("FileName", "TzvlString", &T::FileName, &T::SetFileName);
                    Q.String("Filter", "TzvlString", &T::Filter, &T::SetFilter);
                    Q.String("InitialDir", "TzvlString", &T::InitialDir, &T::SetInitialDir);
                } else if (Step == 2) {
                    Q.Event("OnFilenameSet", "TFilenameSetEvent", &T::OnFilenameSet);
                }
            },
            true);
    });
    return Info;
}

const zvl::TClassInfo& TzvlDirectoryEdit::StaticClassInfo()
{
    using T = TzvlDirectoryEdit;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlDirectoryEdit", [](auto& P) {
        PublishEditButton<T>(
            P,
            [](auto& Q, int Step) {
                if (Step != 0) return;
                Q.String("Directory", "TzvlString", &T::Directory, &T::SetDirectory);
                Q.String("RootDirectory", "TzvlString", &T::RootDirectory, &T::SetRootDirectory);
            },
            true);
    });
    return Info;
}

const zvl::TClassInfo& TzvlFontEdit::StaticClassInfo()
{
    using T = TzvlFontEdit;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlFontEdit", [](auto& P) {
        PublishEditButton<T>(
            P,
            [](auto& Q, int Step) {
                // Both accessors are virtual, and a member pointer keeps that, so a descendant's
                // override also serves this row.
                if (Step == 0) Q.String("FontDesc", "TzvlString", &T::GetFontDesc, &T::SetFontDesc);
            },
            false);
    });
    return Info;
}
