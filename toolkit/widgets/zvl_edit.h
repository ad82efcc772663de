// zvl_edit: the single-line text editors. TzvlBaseEdit is the engine: a
// UTF-8 text with a cursor and a signed selection counted in characters,
// horizontal scrolling that keeps the caret just inside the margins, the
// editing and clipboard keys, mouse selection, a default context menu, a
// password mode and a length limit. Every user action that changes the
// text fires OnChange once. A password edit shows and measures one "●"
// per character and never hands its text to the clipboard.
#pragma once

#include "zvl_enums.h"
#include "zvl_menu.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TzvlFont;

class TzvlBaseEdit : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseEdit(TComponent* AOwner);
    ~TzvlBaseEdit() override;
    void BeforeDestruction() override;

    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value) { FHideSelection = Value; }
    // Shown on a right click instead of the default menu; not owned.
    TzvlPopupMenu* PopupMenu() const { return FPopupMenu.Get(); }
    void SetPopupMenu(TzvlPopupMenu* Value) { FPopupMenu = Value; }
    // The default context menu once it has been shown; nil before.
    TzvlPopupMenu* DefaultMenu() const { return FDefaultMenu; }
    const std::string& Text() const { return FText; }
    // Cut to MaxLength characters; the cursor and the selection go to 0.
    void SetText(const std::string& Value);
    bool PasswordMode() const { return FPasswordMode; }
    void SetPasswordMode(bool Value);
    TzvlEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TzvlEditBorderStyle Value);
    // 0 or less: no limit.
    std::int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(std::int32_t Value) { FMaxLength = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool IgnoreMouseCursor() const { return FIgnoreMouseCursor; }
    void SetIgnoreMouseCursor(bool Value) { FIgnoreMouseCursor = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TzvlFont* Font() const { return FFont; }
    std::string FontDesc() const;
    void SetFontDesc(const std::string& Value);
    std::int32_t SideMargin() const { return FSideMargin; }
    void SetSideMargin(std::int32_t Value);
    std::int32_t HeightMargin() const { return FHeightMargin; }
    void SetHeightMargin(std::int32_t Value);

    // Character indexes; SelLength is negative when the selection lies left
    // of the anchor SelStart.
    std::int32_t SelStart() const { return FSelStart; }
    std::int32_t SelLength() const { return FSelLength; }
    std::int32_t CursorPos() const { return FCursorPos; }
    // The derived layout: caret x, scrolled-out pixels and the drawn slice.
    std::int32_t CursorPx() const { return FCursorPx; }
    std::int32_t DrawOffset() const { return FDrawOffset; }
    std::int32_t VisibleTextOffset() const { return FVisibleTextOffset; }
    const std::string& VisibleText() const { return FVisibleText; }
    std::int32_t SelStartPx() const { return FSelStartPx; }
    std::int32_t SelEndPx() const { return FSelEndPx; }
    // What is measured and drawn: Text, or one "●" per character of it.
    std::string DisplayText() const;
    // The selected characters of Text.
    std::string SelText() const;

    TNotifyEvent OnChange;

    void SelectAll();
    void Clear() { SetText(""); }
    // Nothing with an empty selection or in password mode.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();
    void InsertText(const std::string& S);

    virtual void UpdateTextLayout();
    // Places the cursor (from CursorPx when AFromPixel) and scrolls to it.
    virtual void AdjustCursor(bool AFromPixel);
    virtual void UpdateVisibleText();
    virtual std::int32_t GetTextOrigin() const { return FSideMargin; }
    // Where boundary 0 of the text stands before scrolling, given the
    // boundaries.
    virtual std::int32_t TextShift(const std::vector<std::int32_t>& TW) const;
    virtual void PaintSelection();
    virtual void FireOnChange();
    virtual void ShowContextMenu(std::int32_t X, std::int32_t Y);

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    TzvlRect GetClientArea() const override;
    void Paint() override;
    void ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed) override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void GainFocus() override;
    void LoseFocus() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift) override;
    void ProcessMouseEnter() override;
    void ProcessMouseExit() override;
    void HideTree() override;

protected:
    // The font's line height, 0 without a font.
    std::int32_t FontHeight() const;
    // Height for the border style and margins around the font.
    std::int32_t FittedHeight(bool AFrameForNone) const;

private:
    // The editing steps without OnChange; true when the text changed.
    bool RemoveSelection();
    bool InsertAtCursor(const std::string& S);
    // AdjustCursor and UpdateVisibleText on boundaries measured once.
    void PlaceCursor(const std::vector<std::int32_t>& TW, bool AFromPixel);
    void SliceVisibleText(const std::vector<std::int32_t>& TW);
    // The clipboard text, or false when the edit went away while it came.
    bool FetchClipboard(std::string& AText);
    void BuildDefaultMenu();

protected:
    // Pixel widths of the first i characters of the display text, i = 0..count.
    std::vector<std::int32_t> Boundaries() const;

    // Open to descendants: the number edits lay the text out right-aligned
    // and rewrite it in place, without OnChange.
    bool FAutoSelect = true;
    bool FHideSelection = true;
    TComponentRef<TzvlPopupMenu> FPopupMenu;
    TzvlPopupMenu* FDefaultMenu = nullptr;
    std::string FText;
    bool FPasswordMode = false;
    TzvlEditBorderStyle FBorderStyle = ebsDefault;
    std::int32_t FMaxLength = 0;
    bool FReadOnly = false;
    bool FIgnoreMouseCursor = false;
    bool FAutoSize = false;
    TzvlFont* FFont = nullptr;
    std::string FFontDesc;
    std::int32_t FSideMargin = 3;
    std::int32_t FHeightMargin = 2;
    std::int32_t FSelStart = 0;
    std::int32_t FSelLength = 0;
    std::int32_t FCursorPos = 0;
    std::int32_t FCursorPx = 0;
    std::int32_t FDrawOffset = 0;
    std::int32_t FVisibleTextOffset = 0;
    std::string FVisibleText;
    std::int32_t FSelStartPx = 0;
    std::int32_t FSelEndPx = 0;
};

class TzvlBaseTextEdit : public TzvlBaseEdit {
    using Base = TzvlBaseEdit;

public:
    using TzvlBaseEdit::TzvlBaseEdit;

    // Shown in grey while the edit is empty, enabled and unfocused.
    const std::string& ExtraHint() const { return FExtraHint; }
    void SetExtraHint(const std::string& Value);

    void Paint() override;

private:
    std::string FExtraHint;
};

class TzvlEdit : public TzvlBaseTextEdit, public zvl::IPublished {
public:
    using TzvlBaseTextEdit::TzvlBaseTextEdit;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Width only when W > 0; at least as high as the font with its margins.
TzvlEdit* CreateEdit(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H);
