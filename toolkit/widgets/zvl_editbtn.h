// zvl_editbtn: a text edit with a square button at its right end. The plain
// edit button only reports the click; the file name, directory and font
// edits run the open-file, select-directory and font dialogs. ReadOnly
// makes the edit read-only and disables the button. While designed, the
// children stay hidden and the widget paints a still picture of itself.
#pragma once

#include "zvl_button.h"
#include "zvl_edit.h"
#include "zvl_panel.h"

#include <functional>
#include <string>

using TFilenameSetEvent =
    std::function<void(TObject* Sender, const std::string& OldFileName, const std::string& NewFileName)>;

class TzvlBaseEditButton : public TzvlAbstractPanel {
    using Base = TzvlAbstractPanel;

public:
    explicit TzvlBaseEditButton(TComponent* AOwner);

    TNotifyEvent OnButtonClick;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    const std::string& ExtraHint() const { return FEdit->ExtraHint(); }
    void SetExtraHint(const std::string& Value) { FEdit->SetExtraHint(Value); }
    TzvlEdit* Edit() const { return FEdit; }
    TzvlButton* Button() const { return FButton; }

    // Fires OnButtonClick; the descendants run their dialog first.
    virtual void ButtonClicked();

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    THintEvent GetOnShowHint() const override { return FEdit->GetOnShowHint(); }
    void SetOnShowHint(THintEvent Value) override { FEdit->SetOnShowHint(std::move(Value)); }
    std::string GetHint() const override { return FEdit->GetHint(); }
    void SetHint(const std::string& Value) override { FEdit->SetHint(Value); }
    // The still picture while designed; otherwise the children draw.
    void Paint() override;

protected:
    void SetButtonImage(const std::string& AName);
    // The text the design picture shows; empty shows the class name.
    virtual std::string DesignText() const { return FEdit->Text(); }

private:
    void PlaceChildren(std::int32_t W, std::int32_t H);

    bool FReadOnly = false;
    TzvlEdit* FEdit = nullptr;
    TzvlButton* FButton = nullptr;
};

class TzvlEditButton : public TzvlBaseEditButton, public zvl::IPublished {
    using Base = TzvlBaseEditButton;

public:
    explicit TzvlEditButton(TComponent* AOwner);

    const std::string& Text() const { return Edit()->Text(); }
    void SetText(const std::string& Value) { Edit()->SetText(Value); }

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TzvlFileNameEdit : public TzvlBaseEditButton, public zvl::IPublished {
    using Base = TzvlBaseEditButton;

public:
    explicit TzvlFileNameEdit(TComponent* AOwner);

    TFilenameSetEvent OnFilenameSet;

    const std::string& FileName() const { return Edit()->Text(); }
    void SetFileName(const std::string& Value) { Edit()->SetText(Value); }
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& Value) { FFilter = Value; }
    const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& Value) { FInitialDir = Value; }

    // Where the open-file dialog starts and the filter it offers.
    std::string DialogDirectory() const;
    std::string DialogFilter() const;

    // The open-file dialog; OnButtonClick, then OnFilenameSet for a new name.
    void ButtonClicked() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    std::string FFilter;
    std::string FInitialDir;
};

class TzvlDirectoryEdit : public TzvlBaseEditButton, public zvl::IPublished {
    using Base = TzvlBaseEditButton;

public:
    explicit TzvlDirectoryEdit(TComponent* AOwner);

    const std::string& Directory() const { return Edit()->Text(); }
    void SetDirectory(const std::string& Value) { Edit()->SetText(Value); }
    const std::string& RootDirectory() const { return FRootDirectory; }
    void SetRootDirectory(const std::string& Value) { FRootDirectory = Value; }

    // The select-directory dialog, then OnButtonClick.
    void ButtonClicked() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    std::string FRootDirectory;
};

class TzvlFontEdit : public TzvlBaseEditButton, public zvl::IPublished {
    using Base = TzvlBaseEditButton;

public:
    explicit TzvlFontEdit(TComponent* AOwner);

    virtual std::string GetFontDesc() const { return Edit()->Text(); }
    virtual void SetFontDesc(const std::string& Value) { Edit()->SetText(Value); }

    // The font dialog, then OnButtonClick.
    void ButtonClicked() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

protected:
    std::string DesignText() const override { return ""; }
};
