// lmx_propertygrid: the inspector's two-column property list. TPropertyList
// holds the listed properties and the inspected object; TwgPropertyList draws
// one row per property (name, divider, the kind's value cell), lets the user
// drag the divider, and keeps one inline editor over the focused row.
//
// The inspected object is held weakly: a widget freed while listed is never
// painted, loaded or stored into, and an editor whose target is gone closes
// without storing.
#pragma once

#include "lmx_widgetclass.h"
#include "zvl_listbox.h"

#include <cstdint>
#include <vector>

class TPropertyList : public TObject {
public:
    TPropertyList() = default;
    ~TPropertyList() override { Clear(); }

    void AddItem(TLMXWidgetProperty* AProperty) { FList.push_back(AProperty); }
    // Empties the list; Widget becomes nil.
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    // Nil outside 0..Count()-1.
    TLMXWidgetProperty* GetItem(int Index) const;

    // Nil when cleared or when the object has been freed.
    TzvlWidget* Widget() const { return FWidget.Get(); }
    void SetWidget(TzvlWidget* AWidget) { FWidget = AWidget; }

private:
    std::vector<TLMXWidgetProperty*> FList; // not owned: the descriptor's
    TComponentRef<TzvlWidget> FWidget;
};

// The program's list; nil before start-up and after shut-down.
TPropertyList* PropertyList();
void SetPropertyList(TPropertyList* AList);

class TwgPropertyList : public TzvlListBox {
    using Base = TzvlListBox;

public:
    explicit TwgPropertyList(TComponent* AOwner);

    TPropertyList* ListedProperties = nullptr; // not owned
    std::int32_t NameColumnWidth = 80;
    bool DividerDrag = false;

    TLMXPropertyEditor* Editor() const { return FEditor.Get(); }
    // The row the editor belongs to; -1 without an editor.
    std::int32_t EditorRow() const { return FEditor ? FEditorRow : -1; }

    void OpenRowEditor();
    void CloseRowEditor();
    void PlaceRowEditor();
    void OnRowEditorStored(TObject* Sender);

    void GainFocus() override;
    void LoseFocus() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;
    void PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t AFlags) override;
    std::int32_t GetItemCount() const override;
    std::int32_t GetRowHeight() const override { return 23; }
    void Paint() override;

private:
    // The top of a row's cell for the current first row.
    std::int32_t RowTop(std::int32_t ARow) const;
    // Keeps the editor over its own row; closes it when the row is gone or
    // its object was freed.
    void FollowEditorRow();
    // Frees the editor; ACommit lets a pending edit store first.
    void ReleaseEditor(bool ACommit);

    TComponentRef<TLMXPropertyEditor> FEditor;
    std::int32_t FEditorRow = -1;
    // The object the editor was loaded with.
    TComponentRef<TzvlWidget> FEditorTarget;
};
