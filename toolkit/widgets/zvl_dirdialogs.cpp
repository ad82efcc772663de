#include "zvl_dirdialogs.h"

#include "rtl_classes.h"
#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_edit.h"
#include "zvl_image.h"
#include "zvl_imagelist.h"
#include "zvl_label.h"
#include "zvl_tree.h"
#include "zvl_utils.h"

#include <algorithm>
#include <vector>

namespace {

// The path cut at "/" ("/" is never part of a longer UTF-8 character); a
// leading "/" is a component of its own, empty components are dropped.
std::vector<std::string> PathComponents(const std::string& APath)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    if (!APath.empty() && APath[0] == '/') {
        Parts.emplace_back("/");
        Start = 1;
    }
    while (Start < APath.size()) {
        std::size_t End = APath.find('/', Start);
        if (End == std::string::npos) End = APath.size();
        if (End > Start) Parts.push_back(APath.substr(Start, End - Start));
        Start = End + 1;
    }
    return Parts;
}

} // namespace

// ------------------------------------------------------- new-directory dialog

TzvlNewDirDialog::TzvlNewDirDialog(TComponent* AOwner) : TzvlBaseDialog(AOwner)
{
    // The minimum first: the size is kept at least at it.
    SetMinWidth(286);
    SetMinHeight(97);
    SetWidth(286);
    SetHeight(97);
    FLabel = CreateLabel(this, 8, 8, rsEnterNewDirectory);
    FEdit = CreateEdit(this, 8, 28, 270, 0);
    FEdit->SetAnchors({anLeft, anRight, anTop});
    btnCancel->SetPosition(Width() - DefaultButtonWidth - Spacing, Height() - Spacing - btnCancel->Height(),
                           btnCancel->Width(), btnCancel->Height());
    btnOK->SetPosition(btnCancel->Left() - DefaultButtonWidth - Spacing, btnCancel->Top(), btnOK->Width(),
                       btnOK->Height());
    FEdit->SetTabOrder(1);
    btnOK->SetTabOrder(2);
    btnCancel->SetTabOrder(3);
}

std::string TzvlNewDirDialog::GetDirectoryName() const { return FEdit->Text(); }

const zvl::TClassInfo& TzvlNewDirDialog::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlNewDirDialog, TzvlBaseDialog>("TzvlNewDirDialog");
    return Info;
}

// ---------------------------------------------------- select-directory dialog

TzvlSelectDirDialog::TzvlSelectDirDialog(TComponent* AOwner) : TzvlBaseDialog(AOwner)
{
    FImageList = New<TzvlImageList>();
    if (TzvlImage* Folder = ImageRegistry() ? ImageRegistry()->Find("stdimg.folder") : nullptr)
        FImageList->AddImage(Folder->Duplicate(), 0);
}

TzvlSelectDirDialog::~TzvlSelectDirDialog()
{
    // The tree goes later, with the other owned components.
    if (tv) tv->SetImageList(nullptr);
    Free(FImageList);
}

void TzvlSelectDirDialog::AfterCreate()
{
    Base::AfterCreate();
    SetName("zvlSelectDirDialog");
    SetPosition(20, 20, 300, 370);
    SetWindowTitle(rsSelectADirectory);
    SetWindowPosition(wpOneThirdDown);

    tv = New<TzvlTreeView>(this);
    tv->SetName("tv");
    tv->SetPosition(6, 6, 288, 322);
    tv->SetAnchors({anLeft, anRight, anTop, anBottom});
    tv->SetImageList(FImageList);
    tv->SetShowImages(true);
    tv->OnExpand = [this](TObject*, TzvlTreeNode* ANode) { NodeExpanding(ANode); };

    btnCancel->SetPosition(Width() - DefaultButtonWidth - Spacing, Height() - Spacing - btnCancel->Height(),
                           btnCancel->Width(), btnCancel->Height());
    btnOK->SetPosition(btnCancel->Left() - 86, btnCancel->Top(), btnOK->Width(), btnOK->Height());
    tv->SetTabOrder(1);
    btnOK->SetTabOrder(2);
    btnCancel->SetTabOrder(3);
    InitTree();
}

void TzvlSelectDirDialog::InitTree()
{
    SetRootDirectory("/");
    tv->RootNode()->Expand();
}

void TzvlSelectDirDialog::SetRootDirectory(const std::string& ADirectory)
{
    tv->RootNode()->Clear();
    // Nothing but slashes, or nothing at all, is the root itself.
    const std::size_t End = ADirectory.find_last_not_of('/');
    FRootDirectory = End == std::string::npos ? std::string("/") : ADirectory.substr(0, End + 1);
    TzvlTreeNode* Top = tv->RootNode()->AppendText(FRootDirectory);
    Top->SetImageIndex(0);
    ListSubdirectories(Top, NodePath(Top));
    // Its folders show at once, below it.
    Top->Expand();
    tv->SetSelection(Top);
    tv->Redraw();
}

std::string TzvlSelectDirDialog::NodePath(const TzvlTreeNode* ANode) const
{
    std::vector<const TzvlTreeNode*> Chain;
    for (const TzvlTreeNode* N = ANode; N && N->Parent(); N = N->Parent()) Chain.push_back(N);
    std::string Path;
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
        const std::string& T = (*It)->Text();
        if (T == "/") Path += "/";
        else if (!T.empty()) Path += T + "/";
    }
    return Path;
}

std::string TzvlSelectDirDialog::GetSelectedDir() const
{
    return tv->Selection() ? NodePath(tv->Selection()) : FGivenPath;
}

void TzvlSelectDirDialog::SetSelectedDir(const std::string& APath)
{
    FGivenPath = APath;
    if (APath.empty()) return;
    const std::vector<std::string> Parts = PathComponents(APath);
    TzvlTreeNode* Current = tv->RootNode();
    std::size_t First = 0;
    if (FRootDirectory != "/") {
        // The top node holds the whole root path, so the root's own
        // components are matched against it at once.
        const std::vector<std::string> RootParts = PathComponents(FRootDirectory);
        if (Parts.size() < RootParts.size() || !std::equal(RootParts.begin(), RootParts.end(), Parts.begin())) return;
        Current = tv->RootNode()->FirstChild();
        if (!Current) return;
        First = RootParts.size();
    }
    for (std::size_t I = First; I < Parts.size(); ++I) {
        std::string Name = Parts[I];
        if (Current == tv->RootNode() && Name.find(':') != std::string::npos) Name += "/";
        // Only among the children: a deeper folder of the same name in an
        // open branch is not on this path.
        TzvlTreeNode* Found = Current->FindChild(Name, false);
        if (!Found) break;
        Found->Expand();
        if (!Found->FirstChild()) ListSubdirectories(Found, NodePath(Found));
        Current = Found;
    }
    if (Current != tv->RootNode()) tv->SetSelection(Current);
    tv->Redraw();
}

void TzvlSelectDirDialog::ListSubdirectories(TzvlTreeNode* ANode, const std::string& APath)
{
    if (APath.empty()) return;
    std::vector<std::string> Found;
    TSearchRec Rec;
    for (int R = FindFirstEntry(EnsureTrailingSlash(APath) + "*", faAnyFile, Rec); R == 0; R = FindNextEntry(Rec)) {
        if (!(Rec.Attr & faDirectory) || Rec.Name.empty() || Rec.Name == "." || Rec.Name == "..") continue;
        Found.push_back(Rec.Name);
    }
    FindClose(Rec);
    // The list's sort ignores case and keeps the order of equal names, so
    // names that differ only in case come in byte order, not in the
    // directory's own order.
    std::sort(Found.begin(), Found.end());
    TStringList Names;
    for (const std::string& N : Found) Names.Add(N);
    Names.Sort();
    for (int I = 0; I < Names.Count(); ++I) {
        TzvlTreeNode* Child = ANode->AppendText(Names.Get(I));
        Child->SetImageIndex(0);
        Child->SetHasChildren(HasSubdirectories(NodePath(Child), FHidden));
    }
}

void TzvlSelectDirDialog::NodeExpanding(TzvlTreeNode* ANode)
{
    if (ANode && !ANode->FirstChild()) ListSubdirectories(ANode, NodePath(ANode));
}

const zvl::TClassInfo& TzvlSelectDirDialog::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlSelectDirDialog, TzvlBaseDialog>("TzvlSelectDirDialog");
    return Info;
}
