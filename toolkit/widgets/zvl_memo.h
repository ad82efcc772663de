// zvl_memo: the multi-line plain-text editor. The text is a list of lines
// that never wrap; the cursor and both selection ends are a line index and a
// character position in that line (never a byte offset). A vertical and a
// horizontal scroll bar appear when the text needs them, and each bar's
// visibility can make the other one necessary. Editing goes through the
// keyboard, the mouse, the clipboard keys and a default context menu.
//
// Line changes through the list run between the memo's BeginUpdate and
// EndUpdate, and so does every batch the list brackets itself (a whole-text
// assignment), so the memo measures its lines once per change or batch.
#pragma once

#include "zvl_enums.h"
#include "zvl_props.h"
#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include "rtl_classes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

class TzvlFont;
class TzvlMemo;
class TzvlPopupMenu;
class TzvlScrollBar;

// The memo's lines. Add, Insert, Delete and Clear (and the list's own
// update brackets) run inside the memo's update bracket; an indexed write
// replaces a line without one.
class TzvlMemoStrings : public TStringList {
    using Base = TStringList;

public:
    explicit TzvlMemoStrings(TzvlMemo* AMemo);

    // Nil once the memo's destruction has begun.
    TzvlMemo* Memo() const;

    int Add(const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

protected:
    void SetUpdateState(bool Updating) override;

private:
    TComponentRef<TzvlMemo> FMemo;
};

class TzvlMemo : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlMemo(TComponent* AOwner);
    ~TzvlMemo() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TzvlEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TzvlEditBorderStyle Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TzvlMemoStrings* Lines() const { return FLines; }
    TzvlFont* Font() const { return FFont.Font(); }
    std::string FontDesc() const { return FFont.Desc(); }
    // The row spacing follows the new font.
    void SetFontDesc(const std::string& Value);
    // The lines joined by LF, none after the last.
    std::string GetText() const;
    std::string Text() const { return GetText(); }
    // Splits at CR, LF and CR LF; the cursor goes to the start, no OnChange.
    void SetText(const std::string& Value);

    std::int32_t CursorPos() const { return FCursorPos; }
    std::int32_t CursorLine() const { return FCursorLine; }
    std::int32_t SideMargin() const { return FSideMargin; }
    // The anchor and the moving end; SelEndLine -1 means no selection.
    std::int32_t SelStartLine() const { return FSelStartLine; }
    std::int32_t SelStartPos() const { return FSelStartPos; }
    std::int32_t SelEndLine() const { return FSelEndLine; }
    std::int32_t SelEndPos() const { return FSelEndPos; }
    bool Selecting() const { return FSelecting; }
    bool MouseDragging() const { return FMouseDragging; }
    std::int32_t DrawOffset() const { return FDrawOffset; }
    std::int32_t LineHeight() const { return FLineHeight; }
    std::int32_t FirstLine() const { return FFirstLine; }
    std::int32_t LongestLineWidth() const { return FLongestLineWidth; }
    std::int32_t UpdateCount() const { return FUpdateCount; }
    TzvlScrollBar* VScrollBar() const { return FVScrollBar; }
    TzvlScrollBar* HScrollBar() const { return FHScrollBar; }
    // Nil until the context menu was first shown.
    TzvlPopupMenu* DefaultPopupMenu() const { return FDefaultPopupMenu; }

    TNotifyEvent OnChange;

    // Painting waits for the outermost EndUpdate, which repaints, measures
    // the lines and updates the scroll bars.
    void BeginUpdate();
    void EndUpdate();

    std::int32_t LineCount() const;
    // Line i, "" outside the lines; an empty list first gets one empty line.
    std::string GetLine(std::int32_t I);
    std::string CurrentLine() { return GetLine(FCursorLine); }
    std::int32_t VisibleLines() const;
    std::int32_t VisibleWidth() const;
    void RecalcLongestLine();
    void UpdateScrollBars();
    void PlaceScrollBars();
    // Scrolls the cursor into view.
    void AdjustCursor();
    // An empty selection at the cursor.
    void ResetSelection();
    std::string SelectionText();
    bool HasSelection();
    void DeleteSelection();
    // Only a selection that holds text replaces the clipboard.
    void CopyToClipboard();
    // At the cursor, over the selection; CR, LF and CR LF each break a line.
    void InsertText(const std::string& S);
    // Pixel width of the text before the cursor.
    std::int32_t CursorX();
    // The character boundary of the cursor line nearest to pixel X.
    void MoveCursorToX(std::int32_t X);

    virtual void ShowContextMenu(std::int32_t X, std::int32_t Y);

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;
    void ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed) override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessMouseEnter() override;
    void ProcessMouseExit() override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;
    void ShowTree() override;
    void HideTree() override;
    void Redraw() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    struct TSelEnds {
        std::int32_t FirstLine, FirstPos, LastLine, LastPos;
    };
    TSelEnds OrderedSelection() const;
    // Characters S .. S + N of line I that the selection covers.
    void SelectionPart(const TSelEnds& E, std::int32_t I, const std::string& Line, std::int32_t& S,
                       std::int32_t& N) const;
    std::int32_t TextWidth(const std::string& S) const;
    // Whole lines, remembered by their text: most lines stay as they were
    // between two measurings of all of them.
    std::int32_t LineWidth(const std::string& Line);
    std::int32_t PrefixWidth(const std::string& Line, std::int32_t Chars) const;
    // The boundary of Line whose width is nearest to X; ties keep the
    // earlier candidate, and AStart is the first one.
    std::int32_t NearestBoundary(const std::string& Line, std::int32_t X, std::int32_t AStart) const;
    // Replaces line I in place; nothing outside the lines.
    void SetLine(std::int32_t I, const std::string& S);
    // After outside changes to the lines: the cursor and the selection's
    // ends back inside them.
    void KeepCursorInText();
    void LineAndPosAt(std::int32_t X, std::int32_t Y, std::int32_t& ALine, std::int32_t& APos);
    // The clipboard text; false when the memo went away while it came.
    bool FetchClipboard(std::string& AText);
    bool ClipboardKey(TzvlKeyCode AKey, TShiftState AShift, bool& Changed);
    bool CursorKey(TzvlKeyCode AKey, TShiftState AShift);
    bool EditingKey(TzvlKeyCode AKey);
    void PaintLines(TzvlCanvasBase* C);
    void VScrollBarScroll(TObject* Sender, std::int32_t Position);
    void HScrollBarScroll(TObject* Sender, std::int32_t Position);
    void BuildContextMenu();
    // False when the memo went away while the clipboard was read.
    bool UpdateContextMenu();
    void MenuCut();
    void MenuClearAll();
    void MenuCharmap();

    TzvlEditBorderStyle FBorderStyle = ebsDefault;
    TzvlMemoStrings* FLines = nullptr;
    std::int32_t FCursorPos = 0;
    std::int32_t FCursorLine = 0;
    std::int32_t FSideMargin = 3;
    std::int32_t FSelStartLine = 0;
    std::int32_t FSelEndLine = -1;
    std::int32_t FSelStartPos = 0;
    std::int32_t FSelEndPos = 0;
    bool FSelecting = false;
    bool FMouseDragging = false;
    zvl::TWidgetFont FFont{"#Edit1"};
    std::int32_t FDrawOffset = 0;
    std::int32_t FLineHeight = 2;
    std::int32_t FFirstLine = 0;
    TzvlScrollBar* FVScrollBar = nullptr;
    TzvlScrollBar* FHScrollBar = nullptr;
    std::int32_t FLongestLineWidth = 0;
    TzvlPopupMenu* FDefaultPopupMenu = nullptr;
    bool FReadOnly = false;
    std::int32_t FUpdateCount = 0;
    // Nesting of UpdateScrollBars: a change of visibility re-enters it.
    int FScrollBarDepth = 0;
    std::unordered_map<std::string, std::int32_t> FLineWidths;
};
