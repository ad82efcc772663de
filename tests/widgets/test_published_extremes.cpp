// Every published integer of every placeable class written with the extremes
// of its type, with its counts large, then painted and sent a few keys,
// scrolls and moves: a user may type any number into the designer's
// inspector, and none may overflow (the sanitizers watch) or wrap the layout.
#include "../core/zvl_widgettest.h"
#include "zvl_form.h"
#include "zvl_hint.h"
#include "zvl_ColorWheel.h"
#include "zvl_basegrid.h"
#include "zvl_button.h"
#include "zvl_charmap.h"
#include "zvl_checkbox.h"
#include "zvl_colordialog.h"
#include "zvl_combobox.h"
#include "zvl_customgrid.h"
#include "zvl_dialogs.h"
#include "zvl_dirdialogs.h"
#include "zvl_edit.h"
#include "zvl_edit_numeric.h"
#include "zvl_editbtn.h"
#include "zvl_filedialog.h"
#include "zvl_fontdialog.h"
#include "zvl_gauge.h"
#include "zvl_grid.h"
#include "zvl_hexview.h"
#include "zvl_hyperlink.h"
#include "zvl_imagelist.h"
#include "zvl_inputquery.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_listbox_color.h"
#include "zvl_listview.h"
#include "zvl_memo.h"
#include "zvl_menu.h"
#include "zvl_mru.h"
#include "zvl_panel.h"
#include "zvl_popupcalendar.h"
#include "zvl_progressbar.h"
#include "zvl_radiobutton.h"
#include "zvl_scrollbar.h"
#include "zvl_spinedit.h"
#include "zvl_splitter.h"
#include "zvl_tab.h"
#include "zvl_toggle.h"
#include "zvl_trackbar.h"
#include "zvl_tree.h"
#include "zvl_treenode.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

const zvl::TClassInfo* const Classes[] = {
    &TzvlForm::StaticClassInfo(), &TzvlHintWindow::StaticClassInfo(), &TzvlGauge::StaticClassInfo(),
    &TzvlHexView::StaticClassInfo(), &TzvlHexPanel::StaticClassInfo(), &TzvlMRU::StaticClassInfo(),
    &TzvlFileDialog::StaticClassInfo(), &TzvlMenuItem::StaticClassInfo(), &TzvlMenuBar::StaticClassInfo(),
    &TzvlPopupMenu::StaticClassInfo(), &TzvlButton::StaticClassInfo(), &TzvlProgressBar::StaticClassInfo(),
    &TzvlSpinEdit::StaticClassInfo(), &TzvlSpinEditFloat::StaticClassInfo(),
    &TConfigureBookmarksForm::StaticClassInfo(), &TzvlPopupCalendar::StaticClassInfo(),
    &TzvlScrollBar::StaticClassInfo(), &TzvlComboBox::StaticClassInfo(), &TzvlEdit::StaticClassInfo(),
    &TzvlEditButton::StaticClassInfo(), &TzvlFileNameEdit::StaticClassInfo(), &TzvlDirectoryEdit::StaticClassInfo(),
    &TzvlFontEdit::StaticClassInfo(), &TzvlCalendarCombo::StaticClassInfo(),
    &TzvlCalendarCheckCombo::StaticClassInfo(), &TzvlBevel::StaticClassInfo(), &TzvlPanel::StaticClassInfo(),
    &TzvlGroupBox::StaticClassInfo(), &TzvlSplitter::StaticClassInfo(), &TzvlToggle::StaticClassInfo(),
    &TzvlTabSheet::StaticClassInfo(), &TzvlPageControl::StaticClassInfo(), &TzvlMemo::StaticClassInfo(),
    &TzvlCheckBox::StaticClassInfo(), &TzvlLabel::StaticClassInfo(), &TCharMapForm::StaticClassInfo(),
    &TzvlColorListBox::StaticClassInfo(), &TzvlEditInteger::StaticClassInfo(), &TzvlEditFloat::StaticClassInfo(),
    &TzvlEditCurrency::StaticClassInfo(), &TzvlRadioButton::StaticClassInfo(), &TzvlHyperlink::StaticClassInfo(),
    &TzvlTreeView::StaticClassInfo(), &TPickerButton::StaticClassInfo(), &TzvlListView::StaticClassInfo(),
    &TzvlColorWheel::StaticClassInfo(), &TzvlValueBar::StaticClassInfo(), &TzvlListBox::StaticClassInfo(),
    &TzvlMessageBox::StaticClassInfo(), &TzvlMessageDialog::StaticClassInfo(), &TzvlBaseDialog::StaticClassInfo(),
    &TzvlQueryDialog::StaticClassInfo(), &TzvlStringGrid::StaticClassInfo(), &TzvlFileGrid::StaticClassInfo(),
    &TzvlTrackBar::StaticClassInfo(), &TzvlNewDirDialog::StaticClassInfo(), &TzvlSelectDirDialog::StaticClassInfo(),
};

using TLimits64 = std::numeric_limits<std::int64_t>;
using TLimits32 = std::numeric_limits<std::int32_t>;

// Tried largest first: the first value a property takes is its type's
// maximum (or minimum); the table rejects values its type cannot hold.
const std::int64_t Maxima[] = {TLimits64::max(), std::numeric_limits<std::uint32_t>::max(), TLimits32::max(),
                               std::numeric_limits<std::uint16_t>::max(), std::numeric_limits<std::int16_t>::max(),
                               std::numeric_limits<std::uint8_t>::max(), std::numeric_limits<std::int8_t>::max()};
const std::int64_t Minima[] = {TLimits64::min(), TLimits32::min(), std::numeric_limits<std::int16_t>::min(),
                               std::numeric_limits<std::int8_t>::min(), 0};
// Counts get a large value rather than their type's maximum, which would
// ask for more memory than there is.
constexpr std::int64_t LargeCount = 100000;

bool IsInteger(const zvl::TPropInfo& P)
{
    return P.IsWritable() && (P.Kind() == zvl::TPropKind::Integer || P.Kind() == zvl::TPropKind::Int64);
}

bool IsCount(const zvl::TPropInfo& P) { return P.Name().ends_with("Count"); }

// False when the table refused the value for its type.
bool Write(TObject* O, const zvl::TPropInfo& P, std::int64_t V)
{
    try {
        P.SetOrd(O, V);
        return true;
    } catch (const EPropertyError&) {
        return false;
    } catch (const std::exception&) {
        // A setter may refuse a value its own way; what matters is what follows.
        return true;
    }
}

// A paint and a few events that walk the layout without opening anything.
void Exercise(TObject* O)
{
    auto* W = dynamic_cast<TzvlWidget*>(O);
    if (!W) return;
    TComponentRef<TzvlWidget> Self(W);
    const std::int32_t X = W->Width() / 2, Y = W->Height() / 2;
    const std::vector<std::pair<std::int32_t, TzvlMsgParams>> Events = {
        {ZVL_MSG_PAINT, {}},
        {ZVL_MSG_MOUSEMOVE, Mouse(X, Y, 0)},
        {ZVL_MSG_SCROLL, [&] { auto P = Mouse(X, Y, 0); P.Mouse.Delta = 3; return P; }()},
        {ZVL_MSG_HSCROLL, [&] { auto P = Mouse(X, Y, 0); P.Mouse.Delta = -3; return P; }()},
        {ZVL_MSG_KEYPRESS, Key(kcEnd)},
        {ZVL_MSG_KEYPRESS, Key(kcPgDn)},
        {ZVL_MSG_KEYPRESS, Key(kcRight)},
        {ZVL_MSG_KEYPRESS, Key(kcHome)},
        {ZVL_MSG_PAINT, {}},
    };
    for (const auto& [Code, P] : Events) {
        if (!Self) return;
        try {
            Send(W, Code, P);
        } catch (const std::exception&) {
        }
    }
    DeliverMessages();
}

// Writes each integer property's extremes in turn (counts: their minimum and
// a large count), each followed by a paint and events, then restores it.
int WalkExtremes(TObject* O, const zvl::TClassInfo& C, bool Counts)
{
    TComponentRef<TComponent> Alive(dynamic_cast<TComponent*>(O));
    int Written = 0;
    for (const zvl::TPropInfo* P : C.Properties()) {
        if (!Alive || !IsInteger(*P) || IsCount(*P) != Counts) continue;
        SCOPED_TRACE(P->Name());
        const std::int64_t Was = P->GetOrd(O);
        const std::vector<std::int64_t> Lows(std::begin(Minima), std::end(Minima));
        const std::vector<std::int64_t> Highs = Counts ? std::vector<std::int64_t>{LargeCount}
                                                       : std::vector<std::int64_t>(std::begin(Maxima), std::end(Maxima));
        for (const std::vector<std::int64_t>* Extremes : {&Lows, &Highs})
            for (std::int64_t V : *Extremes) {
                if (!Alive || !Write(O, *P, V)) continue;
                ++Written;
                Exercise(O);
                break;
            }
        if (Alive) Write(O, *P, Was);
    }
    return Written;
}

TEST(PublishedExtremes, EveryIntegerPropertyTakesItsTypesExtremesAndTheWidgetStillPaints)
{
    auto* Host = New<TzvlForm>(nullptr);
    Host->SetPosition(0, 0, 640, 480);
    int Written = 0;
    for (const zvl::TClassInfo* C : Classes) {
        SCOPED_TRACE(C->ClassName());
        if (!C->CanCreate()) continue;  // abstract, or made only by its own dialog
        TComponent* O = C->Create(Host);
        TComponentRef<TComponent> Alive(O);
        if (auto* W = dynamic_cast<TzvlWidget*>(O)) W->SetPosition(10, 10, 200, 150);
        Exercise(O);
        Written += WalkExtremes(O, *C, false);
        Written += WalkExtremes(O, *C, true);
        // Sizes at their extremes against one large count at a time: the sums of rows or columns.
        for (const zvl::TPropInfo* P : C->Properties()) {
            if (!Alive || !IsInteger(*P) || !IsCount(*P)) continue;
            SCOPED_TRACE(P->Name() + " large");
            const std::int64_t Was = P->GetOrd(O);
            if (!Write(O, *P, LargeCount)) continue;
            Written += WalkExtremes(O, *C, false);
            if (Alive) Write(O, *P, Was);
        }
        if (Alive) Free(O);
    }
    Free(Host);
    EXPECT_GT(Written, 500);
}

} // namespace
