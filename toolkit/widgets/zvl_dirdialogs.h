// zvl_dirdialogs: the two directory dialogs. The new-directory dialog only
// asks for a name; whoever runs it creates the directory. The
// select-directory dialog shows a tree of folders below a root directory,
// read from the disk as the user opens it, and gives the chosen folder as a
// path ending in "/".
#pragma once

#include "zvl_dialogs.h"
#include "zvl_props.h"

#include <string>

class TzvlEdit;
class TzvlImageList;
class TzvlLabel;
class TzvlTreeNode;
class TzvlTreeView;

class TzvlNewDirDialog : public TzvlBaseDialog {
    using Base = TzvlBaseDialog;

public:
    explicit TzvlNewDirDialog(TComponent* AOwner);

    // The name as typed, unchecked.
    std::string GetDirectoryName() const;
    TzvlLabel* PromptLabel() const { return FLabel; }
    TzvlEdit* NameEdit() const { return FEdit; }

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    TzvlLabel* FLabel = nullptr;
    TzvlEdit* FEdit = nullptr;
};

class TzvlSelectDirDialog : public TzvlBaseDialog {
    using Base = TzvlBaseDialog;

public:
    explicit TzvlSelectDirDialog(TComponent* AOwner);
    ~TzvlSelectDirDialog() override;
    // Builds the tree on the root "/".
    void AfterCreate() override;

    const std::string& RootDirectory() const { return FRootDirectory; }
    // Rebuilds the tree on one top node holding the directory (an empty one
    // is "/", another loses its trailing slashes), which is then opened and
    // selected.
    void SetRootDirectory(const std::string& ADirectory);
    // The selected folder's full path, ending in "/". With nothing selected,
    // the path last given to SetSelectedDir, so that confirming without a
    // choice hands the caller its own path back.
    std::string GetSelectedDir() const;
    // Opens the tree along the path and selects the deepest folder found on
    // it. Under a root other than "/" the path is read from the root on; a
    // path outside the root selects nothing new.
    void SetSelectedDir(const std::string& APath);

    // The folder path of a node of the tree: "/" for a node "/", the text and
    // "/" for any other, from the top node down.
    std::string NodePath(const TzvlTreeNode* ANode) const;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlTreeView* tv = nullptr;

private:
    void InitTree();
    // One child per sub-directory of APath, sorted, hidden ones included;
    // a child shows an expander when it holds sub-directories itself.
    void ListSubdirectories(TzvlTreeNode* ANode, const std::string& APath);
    void NodeExpanding(TzvlTreeNode* ANode);

    std::string FRootDirectory;
    std::string FGivenPath;
    bool FHidden = false;
    TzvlImageList* FImageList = nullptr;
};
