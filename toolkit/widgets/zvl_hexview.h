// zvl_hexview: a read-only hex dump of a stream and the panel that reads the
// bytes at its cursor. The view shows offsets, hex cells and characters with
// a byte cursor moved by keys and mouse, and tells every listener the eight
// bytes at the cursor whenever the cursor or the stream changes. The panel is
// such a listener: it shows those bytes as twelve kinds of number.
#pragma once

#include "zvl_props.h"
#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TStream;
class TzvlEdit;
class TzvlFont;
class TzvlLabel;
class TzvlScrollBar;
class IzvlHexEventListener;

// The view as a listener sees it. No reference counting: whoever connects
// a listener disconnects it before either goes.
class IzvlHexView {
public:
    // Nothing when the listener is in the list already.
    virtual void AddListener(IzvlHexEventListener* AListener) = 0;
    virtual void RemoveListener(IzvlHexEventListener* AListener) = 0;
    virtual void SelectByte(std::int64_t APosition) = 0;

protected:
    ~IzvlHexView() = default;
};

class IzvlHexEventListener {
public:
    // AValue holds the eight bytes at the cursor in stream order, the first
    // one in the lowest bits; bytes past the end are 0.
    virtual void HexChanged(IzvlHexView* AHexView, std::uint64_t AValue) = 0;

protected:
    ~IzvlHexEventListener() = default;
};

const zvl::TInterfaceInfo& InterfaceTypeInfo(const IzvlHexView*);
const zvl::TInterfaceInfo& InterfaceTypeInfo(const IzvlHexEventListener*);

class TzvlHexView : public TzvlWidget, public IzvlHexView, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlHexView(TComponent* AOwner);
    // Forgets its listeners and lets go of the stream.
    ~TzvlHexView() override;

    std::int64_t CursorPos() const { return FCursorPos; }
    // With OwnsStream the view frees a stream it lets go of.
    bool OwnsStream() const { return FOwnsStream; }
    void SetOwnsStream(bool Value) { FOwnsStream = Value; }
    TStream* Stream() const { return FStream; }
    // The cursor goes to byte 0 and the listeners hear of it. The view reads
    // the stream and puts its position back; it never writes to it.
    void SetStream(TStream* AStream);
    // "Courier New-12", opened on first use.
    TzvlFont* Font();
    TzvlScrollBar* ScrollBar() const { return FScrollBar; }
    std::int32_t ListenerCount() const { return static_cast<std::int32_t>(FListeners.size()); }

    // Layout, all in pixels: the bevel edge, a row's height, a hex cell's
    // and a character's width, the offset column's digits and width.
    std::int32_t EdgeWidth() const;
    std::int32_t RowHeight();
    std::int32_t HexCellWidth();
    std::int32_t CharWidth();
    std::int32_t OffsetDigits() const;
    std::int32_t OffsetWidth();
    std::int32_t HexLeft() { return OffsetWidth() + EdgeWidth(); }
    // At least 1, however narrow the view.
    std::int32_t BytesPerLine();
    // Rows that fit whole.
    std::int32_t VisibleRows();
    std::int32_t CharLeft();
    // The first row shown.
    std::int64_t TopRow() const;

    void AddListener(IzvlHexEventListener* AListener) override;
    void RemoveListener(IzvlHexEventListener* AListener) override;
    // Clamped into the stream; the cursor comes into view, the view repaints
    // and the listeners hear of it.
    void SelectByte(std::int64_t APosition) override;

    void UpdateScrollBar();
    void EnsureCursorVisible();
    void NotifyListeners();

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    void PlaceScrollBar();
    std::int64_t StreamSize() const;
    // Up to ACount bytes from APosition; the stream's position is kept.
    std::vector<std::uint8_t> ReadAt(std::int64_t APosition, std::int64_t ACount) const;
    void PaintOffsets(std::int64_t AFirstRow);
    void PaintBytes(std::int64_t AFirstRow);

    std::int64_t FCursorPos = 0;
    bool FOwnsStream = false;
    TStream* FStream = nullptr;
    TzvlFont* FFont = nullptr;
    TzvlScrollBar* FScrollBar = nullptr;
    std::vector<IzvlHexEventListener*> FListeners;
};

class TzvlHexPanel : public TzvlWidget, public IzvlHexEventListener, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    static constexpr int RowCount = 12;

    explicit TzvlHexPanel(TComponent* AOwner);
    // Leaves the view it listens to.
    ~TzvlHexPanel() override;

    std::uint64_t Value() const { return FValue; }
    // Null also once the view it was given has gone.
    IzvlHexView* HexView() const;
    void SetHexView(IzvlHexView* AValue);
    bool ReverseEndian() const { return FReverseEndian; }
    void SetReverseEndian(bool Value);
    TzvlLabel* Label(int AIndex) const { return FLabels.at(AIndex); }
    TzvlEdit* Edit(int AIndex) const { return FEdits.at(AIndex); }

    void HexChanged(IzvlHexView* AHexView, std::uint64_t AValue) override;
    // The background between the fields.
    void Paint() override;

    // The text of row ARow for AValue: "Err" when it cannot be formatted.
    static std::string RowText(int ARow, std::uint64_t AValue, bool AReverseEndian);

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    void ShowValue();

    std::uint64_t FValue = 0;
    zvl::TWidgetFont FFont{"#Label1"};
    IzvlHexView* FHexView = nullptr;
    // Set when the view is a component: then its going is noticed.
    TComponentRef<TComponent> FHexViewComponent;
    bool FHexViewTracked = false;
    // Whether this panel is in FHexView's listener list.
    bool FListening = false;
    std::array<TzvlLabel*, RowCount> FLabels{};
    std::array<TzvlEdit*, RowCount> FEdits{};
    bool FReverseEndian = false;
};
