// zvl_panel: containers and decoration. The abstract panel is a focusable
// container with a bevel style and border; the bevel draws one of eight
// line shapes, the panel a bevelled frame with aligned text, and the group
// box an etched frame with its caption in a tab cut into the top edge.
#pragma once

#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <string>

enum TPanelStyle { bsLowered, bsRaised, bsFlat };
// Scoped: the gauge's border style names bsSingle and bsDouble too (the two
// units kept their own names apart in the original).
enum class TPanelBorder { bsSingle, bsDouble };
enum TPanelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer, bsVerDivider };
const zvl::TEnumInfo& EnumTypeInfo(TPanelStyle);
const zvl::TEnumInfo& EnumTypeInfo(TPanelBorder);
const zvl::TEnumInfo& EnumTypeInfo(TPanelShape);

class TzvlCanvas;

class TzvlAbstractPanel : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlAbstractPanel(TComponent* AOwner);

    TPanelStyle Style() const { return FStyle; }
    void SetStyle(TPanelStyle Value);
    TPanelBorder BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TPanelBorder Value);
    bool ParentBackgroundColor() const { return FParentBackgroundColor; }
    void SetParentBackgroundColor(bool Value);

    TzvlRect GetClientArea() const override;
    // Fills the window with the own or the parent's background colour.
    void Paint() override;

protected:
    TzvlCanvas* PaintCanvas() const;
    bool Raised() const { return FStyle == bsRaised; }

private:
    TPanelStyle FStyle = bsRaised;
    TPanelBorder FBorderStyle = TPanelBorder::bsSingle;
    bool FParentBackgroundColor = false;
};

class TzvlBevel : public TzvlAbstractPanel, public zvl::IPublished {
    using Base = TzvlAbstractPanel;

public:
    explicit TzvlBevel(TComponent* AOwner) : TzvlAbstractPanel(AOwner) {}
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TPanelShape Shape() const { return FShape; }
    void SetShape(TPanelShape Value);

    void Paint() override;

private:
    void PaintDivider(TzvlCanvas* C, std::int32_t A);

    TPanelShape FShape = bsBox;
};

class TzvlPanel : public TzvlAbstractPanel, public zvl::IPublished {
    using Base = TzvlAbstractPanel;

public:
    explicit TzvlPanel(TComponent* AOwner);
    ~TzvlPanel() override;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TLayout Layout() const { return FLayout; }
    void SetLayout(TLayout Value);
    bool WrapText() const { return FWrapText; }
    void SetWrapText(bool Value);
    std::int32_t LineSpace() const { return FLineSpace; }
    void SetLineSpace(std::int32_t Value);
    std::int32_t Margin() const { return FMargin; }
    void SetMargin(std::int32_t Value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    virtual std::string GetFontDesc() const { return FFont.Desc(); }
    virtual void SetFontDesc(const std::string& Value);
    TzvlFont* Font() const { return FFont.Font(); }

    // The whole panel when flat, else inside the frame.
    TzvlRect GetClientArea() const override;
    void Paint() override;

private:
    TAlignment FAlignment = taCenter;
    TLayout FLayout = tlCenter;
    bool FWrapText = false;
    std::int32_t FLineSpace = 2;
    std::int32_t FMargin = 2;
    std::string FText = "Panel";
    zvl::TWidgetFont FFont{"#Label1"};
};

class TzvlGroupBox : public TzvlAbstractPanel, public zvl::IPublished {
    using Base = TzvlAbstractPanel;

public:
    explicit TzvlGroupBox(TComponent* AOwner);
    ~TzvlGroupBox() override;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    std::int32_t Margin() const { return FMargin; }
    void SetMargin(std::int32_t Value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    std::string FontDesc() const { return FFont.Desc(); }
    void SetFontDesc(const std::string& Value);
    TzvlFont* Font() const { return FFont.Font(); }

    // Below the caption tab and inside the frame.
    TzvlRect GetClientArea() const override;
    void Paint() override;

private:
    TAlignment FAlignment = taLeftJustify;
    std::int32_t FMargin = 2;
    std::string FText = "Group box";
    zvl::TWidgetFont FFont{"#Label1"};
};
