// lmx_designedform: the live form a form designer edits, which can paint an
// alignment grid and keeps the extra settings the designer never applies to
// design-time objects, and the placeholder that stands for a widget of a
// class the designer does not know.
#pragma once

#include "lmx_extras.h"
#include "rtl_classes.h"
#include "zvl_form.h"
#include "zvl_props.h"

#include <string>

class TzvlFontBase;

class TDesignedForm : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TDesignedForm(TComponent* AOwner);

    bool ShowGrid = false;
    // "Form.key=value" and "Form.Widget.key=value" lines.
    lmx::TExtrasList Extras;

    void SetShowGrid(bool AValue);
    // The grid is always 10 pixels apart, whatever the snapping grid is.
    void Paint() override;
    void AfterCreate() override;
};

class TOtherWidget : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TOtherWidget(TComponent* AOwner);

    // The class written to the source for this widget.
    std::string WidgetClassName = "TzvlWidget";

    // The current style's normal font, read at each use: a style change
    // frees the fonts of the style before it.
    TzvlFontBase* Font() const;
    void Paint() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

namespace lmx {

constexpr TzvlColor clPlaceholder = 0xFFC0E0C0;
constexpr TzvlColor clGridMajor = 0xFFFFFFFF;
constexpr TzvlColor clGridMinor = 0xFFA9A9A9;

} // namespace lmx
