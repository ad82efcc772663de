// zvl_example_pages: a page control to try by hand. One sheet holds the
// colour widgets (a wheel with its value bar and a list of the web colours),
// another a track bar that drives a progress bar. Click the
// tabs or press Ctrl+Tab and Ctrl+Shift+Tab; a right click on a tab offers
// to close it. What happens is printed on standard output.
#pragma once

#include "zvl_ColorWheel.h"
#include "zvl_example_controls.h"
#include "zvl_form.h"
#include "zvl_gauge.h"
#include "zvl_listbox_color.h"
#include "zvl_progressbar.h"
#include "zvl_tab.h"
#include "zvl_trackbar.h"

#include <cstdio>
#include <string>
#include <vector>

namespace example {

class TPagesForm : public TzvlForm {
public:
    using TzvlForm::TzvlForm;

    void AfterCreate() override
    {
        SetWindowTitle("Pages");
        SetWindowPosition(wpUser);
        SetPosition(360, 420, 420, 330);

        auto* Pages = New<TzvlPageControl>(this);
        Pages->SetPosition(8, 8, 404, 314);
        Pages->SetAnchors({anLeft, anTop, anRight, anBottom});
        Pages->SetOptions({to_PMenuClose});
        Pages->OnChange = [](TObject*, TzvlTabSheet* Sheet) { Print("page: " + (Sheet ? Sheet->Text() : "none")); };
        Pages->OnClosingTabSheet = [](TObject*, TzvlTabSheet* Sheet) { Print("closing page " + Sheet->Text()); };

        TzvlTabSheet* Colours = TzvlTabSheet::CreateWithTitle(Pages, "Colours");
        auto* Wheel = New<TzvlColorWheel>(Colours);
        Wheel->SetPosition(8, 8, 150, 150);
        auto* Bar = New<TzvlValueBar>(Colours);
        Bar->SetPosition(164, 8, 30, 150);
        Wheel->SetValueBar(Bar);
        Bar->OnChange = [Bar](TObject*) { Print("wheel colour: " + Hex(Bar->SelectedColor())); };
        auto* Names = New<TzvlColorListBox>(Colours);
        Names->SetPosition(204, 8, 186, 266);
        Names->SetAnchors({anLeft, anTop, anRight, anBottom});
        Names->SetColorPalette(cpWebColors);
        Names->OnChange = [Names, Wheel](TObject*) {
            if (Names->FocusItem() >= 0) Print("named colour: " + Names->Items()->Items(Names->FocusItem())->ColorName);
            Wheel->SetSelectedColor(Names->Color());
        };

        TzvlTabSheet* Bars = TzvlTabSheet::CreateWithTitle(Pages, "Bars");
        auto* Track = New<TzvlTrackBar>(Bars);
        Track->TzvlWidget::SetPosition(8, 8, 380, 30);
        Track->SetShowPosition(true);
        auto* Progress = New<TzvlProgressBar>(Bars);
        Progress->TzvlWidget::SetPosition(8, 48, 380, 22);
        Progress->SetShowCaption(true);
        std::vector<TzvlGauge*> Gauges;
        const TGaugeKind Kinds[] = {gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle, gkDial};
        for (int I = 0; I < 6; ++I) {
            auto* G = New<TzvlGauge>(Bars);
            G->TzvlWidget::SetPosition(8 + I * 64, 80, 60, 60);
            G->SetKind(Kinds[I]);
            Gauges.push_back(G);
        }
        Track->OnChange = [Progress, Gauges](TObject*, std::int32_t Position) {
            Progress->SetPosition(Position);
            for (TzvlGauge* G : Gauges) G->SetProgress(Position);
        };
        for (TzvlGauge* G : Gauges) G->SetProgress(30);
        Track->SetPosition(30);
        Progress->SetPosition(30);

        // Enough tabs to scroll the strip.
        for (const char* Empty : {"Third", "Fourth", "Fifth", "Sixth"}) TzvlTabSheet::CreateWithTitle(Pages, Empty);
    }

private:
    static std::string Hex(TzvlColor C)
    {
        char Buf[16];
        std::snprintf(Buf, sizeof Buf, "$%06X", static_cast<unsigned>(C & 0xFFFFFF));
        return Buf;
    }
};

} // namespace example
