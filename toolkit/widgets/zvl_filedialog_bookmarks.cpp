// The bookmark configuration form of the file dialog, and the rules that
// keep a bookmark's title a key the bookmarks file can hold.
#include "zvl_filedialog.h"

#include "rtl_fileutils.h"
#include "rtl_inifiles.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_dialogsupport.h"
#include "zvl_grid.h"
#include "zvl_iniutils.h"
#include "zvl_inputquery.h"

namespace zvl {

// A bookmark is a line "title=folder/" of section "bookmarks". A key cannot
// hold "=" (the line would split there and read back as another title and
// folder), nor begin with ";" or "#" (a comment) or "[" (a section header):
// a typed title has those characters replaced by "-".
std::string BookmarkTitle(const std::string& AText)
{
    std::string T = Trim(AText);
    for (char& C : T)
        if (C == '=') C = '-';
    if (!T.empty() && (T[0] == ';' || T[0] == '#' || T[0] == '[')) T[0] = '-';
    return T;
}

// A folder added from the dialog is its own title. One holding "=" is
// titled with "-" for each "=" and without its closing "/", so its title is
// never the title of a folder without "=" (which always ends in "/"), and
// those keep their own path as title. The value is the folder itself,
// which reads back whole: only the first "=" of a line ends its key.
std::string FolderBookmarkTitle(const std::string& ADirectory)
{
    if (ADirectory.find('=') == std::string::npos) return ADirectory;
    return BookmarkTitle(ExcludeTrailingPathDelimiter(ADirectory));
}

std::string UniqueBookmarkTitle(TIniFile& ABookmarks, const std::string& ATitle, const std::string& ADirectory)
{
    std::string Title = ATitle;
    for (int N = 2; ABookmarks.ValueExists(BookmarkSection, Title) &&
                    ABookmarks.TIniFile::ReadString(BookmarkSection, Title, "") != ADirectory;
         ++N)
        Title = ATitle + " (" + IntToStr(N) + ")";
    return Title;
}

} // namespace zvl

TConfigureBookmarksForm::TConfigureBookmarksForm(TComponent* AOwner, TzvlINIFile* ABookmarks)
    : TzvlForm(AOwner), FBookmarks(ABookmarks)
{
}

void TConfigureBookmarksForm::AfterCreate()
{
    Base::AfterCreate();
    SetName("ConfigureBookmarksForm");
    SetPosition(331, 184, 596, 237);
    SetWindowTitle("Configure Bookmarks");
    SetHint("");
    SetShowHint(true);
    SetWindowPosition(wpOneThirdDown);

    grdBookmarks = New<TzvlStringGrid>(this);
    grdBookmarks->SetName("grdBookmarks");
    grdBookmarks->SetPosition(8, 8, 473, 218);
    grdBookmarks->SetAnchors({anLeft, anRight, anTop, anBottom});
    grdBookmarks->AddColumn("Title", 150, taLeftJustify, clGridDefaultColor, clGridDefaultColor);
    grdBookmarks->AddColumn("Directory", 300, taLeftJustify, clGridDefaultColor, clGridDefaultColor);
    grdBookmarks->SetFontDesc("#Grid");
    grdBookmarks->SetHeaderFontDesc("#GridHeader");
    grdBookmarks->SetRowCount(0);
    grdBookmarks->SetRowSelect(true);
    grdBookmarks->SetTabOrder(1);
    grdBookmarks->SetOptions({go_AlternativeColor, go_SmoothScroll});

    auto MakeButton = [this](const char* AName, std::int32_t ATop, TAnchors AAnchors, const char* AImage,
                             std::int32_t ATabOrder, TNotifyEvent AOnClick) {
        auto* B = New<TzvlButton>(this);
        B->SetName(AName);
        B->SetPosition(489, ATop, 100, 24);
        B->SetAnchors(AAnchors);
        B->SetFontDesc("#Label1");
        B->SetImageName(AImage);
        B->SetTabOrder(ATabOrder);
        B->OnClick = std::move(AOnClick);
        return B;
    };
    const TAnchors TopRight{anRight, anTop};
    btnChangeTitle = MakeButton("btnChangeTitle", 8, TopRight, "", 2, [this](TObject*) { ChangeTitle(); });
    btnDelete = MakeButton("btnDelete", 36, TopRight, "", 3, [this](TObject*) { DeleteBookmark(); });
    btnMoveUp = MakeButton("btnMoveUp", 80, TopRight, "sys.sb.up", 4, nullptr);
    btnMoveDown = MakeButton("btnMoveDown", 108, TopRight, "sys.sb.down", 5, nullptr);
    btnClose = MakeButton("btnClose", 204, {anRight, anBottom}, "stdimg.close", 6, nullptr);
    btnClose->SetModalResult(mrOK);

    ApplyCaptions();
    LoadBookmarks();
}

void TConfigureBookmarksForm::BeforeDestruction()
{
    zvl::ReportingErrors(this, [this] { SaveBookmarks(); });
    Base::BeforeDestruction();
}

void TConfigureBookmarksForm::ApplyCaptions()
{
    SetWindowTitle(rsConfigureBookmarks);
    btnClose->SetText(rsClose);
    btnMoveUp->SetText(rsMoveUp);
    btnMoveDown->SetText(rsMoveDown);
    btnChangeTitle->SetText(rsChangeTitle);
    btnDelete->SetText(rsDelete);
    grdBookmarks->SetColumnTitle(0, rsName);
    grdBookmarks->SetColumnTitle(1, rsDirectory);
}

void TConfigureBookmarksForm::LoadBookmarks()
{
    TStringList Titles;
    FBookmarks->ReadSection(zvl::BookmarkSection, Titles);
    grdBookmarks->BeginUpdate();
    grdBookmarks->SetRowCount(Titles.Count());
    for (int I = 0; I < Titles.Count(); ++I) {
        grdBookmarks->SetCell(0, I, Titles.Get(I));
        grdBookmarks->SetCell(1, I, FBookmarks->ReadString(zvl::BookmarkSection, Titles.Get(I), ""));
    }
    grdBookmarks->EndUpdate();
}

void TConfigureBookmarksForm::SaveBookmarks()
{
    // One save for the whole section: a failure leaves the old file whole.
    const bool WasCaching = FBookmarks->CacheUpdates();
    FBookmarks->SetCacheUpdates(true);
    FBookmarks->EraseSection(zvl::BookmarkSection);
    for (std::int32_t I = 0; I < grdBookmarks->RowCount(); ++I) {
        const std::string Directory = grdBookmarks->Cells(1, I);
        std::string Title = grdBookmarks->Cells(0, I);
        if (Title.empty()) Title = zvl::FolderBookmarkTitle(Directory);
        // Two rows of one title would leave only the last one in the file.
        FBookmarks->WriteString(zvl::BookmarkSection, zvl::UniqueBookmarkTitle(*FBookmarks, Title, Directory),
                                Directory);
    }
    FBookmarks->SetCacheUpdates(WasCaching);
    FBookmarks->UpdateFile();
}

std::int32_t TConfigureBookmarksForm::FocusedBookmark() const
{
    const std::int32_t Row = grdBookmarks->FocusRow();
    return Row >= 0 && Row < grdBookmarks->RowCount() ? Row : -1;
}

void TConfigureBookmarksForm::ChangeTitle()
{
    const std::int32_t Row = FocusedBookmark();
    if (Row < 0) return;
    std::string Title = grdBookmarks->Cells(0, Row);
    if (!InputQuery("Bookmark", "Enter new bookmark name", Title)) return;
    Title = zvl::BookmarkTitle(Title);
    // A title of blanks would be a key the file drops, and the bookmark with it.
    if (!Title.empty()) grdBookmarks->SetCell(0, Row, Title);
}

void TConfigureBookmarksForm::DeleteBookmark()
{
    const std::int32_t Row = FocusedBookmark();
    if (Row < 0) return;
    grdBookmarks->DeleteRow(Row);
    grdBookmarks->ScrollToFocusCell();
    grdBookmarks->Update();
}

void TConfigureBookmarksForm::PrepareWindowAttributes()
{
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

const zvl::TClassInfo& TConfigureBookmarksForm::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TConfigureBookmarksForm, TzvlForm>("TConfigureBookmarksForm");
    return Info;
}
