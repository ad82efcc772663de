// zvl_hyperlink: an underlined, link-coloured label. Under the pointer it
// takes its hot-track font and colour and a hand pointer; a click opens its
// address in a web browser unless the program handles OnClick itself.
#pragma once

#include "zvl_label.h"

#include <string>

class TzvlHyperlink : public TzvlCustomLabel, public zvl::IPublished {
    using Base = TzvlCustomLabel;

public:
    explicit TzvlHyperlink(TComponent* AOwner);
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(TzvlColor Value) { FHotTrackColor = Value; }
    const std::string& HotTrackFont() const { return FHotTrackFont; }
    void SetHotTrackFont(const std::string& Value) { FHotTrackFont = Value; }
    const std::string& URL() const { return FURL; }
    void SetURL(const std::string& Value) { FURL = Value; }

    // Starts the browser in the background on URL. An empty address, or one
    // the browser would take for an option ("-..."), starts nothing.
    void OpenURL();

    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseEnter() override;
    void ProcessMouseExit() override;

private:
    TzvlColor FHotTrackColor = clLinkText;
    // Saved on entry, put back on exit.
    TzvlColor FSavedTextColor = clLinkText;
    std::string FSavedFontDesc;
    std::string FHotTrackFont;
    std::string FURL = "https://zorvel.example.org/";
};
