// zvl_example: a small form to try the toolkit by hand. It has a custom
// widget that changes colour when clicked (or on Space), a button that opens
// a popup list (a click anywhere else closes it), a button that opens a
// modal dialog (the main form takes no clicks while it is open), and a
// button whose click raises an exception (the main loop shows it in the
// error dialog and the program goes on). Tab and Shift+Tab move the focus;
// hints appear after resting on a control; what happens is printed on
// standard output. Closing the main window ends it. Beside it, a window
// shows every drawing of the style chosen with -style, another a string
// grid and a file grid of the current folder, one the everyday controls
// with a menu bar and a popup menu, one the program's own executable: a
// list view of its 4 KB blocks (Enter or a double click shows the block)
// beside a hex view with its value panel, and one a page control whose
// sheets hold the colour widgets and bars, and one the numeric edits, spin
// edits and the edits with a button.
#include "rtl_streams.h"
#include "rtl_sysutils.h"
#include "zvl_base_canvas.h"
#include "zvl_colors.h"
#include "zvl_dialogs.h"
#include "zvl_example_controls.h"
#include "zvl_example_pages.h"
#include "zvl_example_numbers.h"
#include "zvl_example_styles.h"
#include "zvl_form.h"
#include "zvl_grid.h"
#include "zvl_hexview.h"
#include "zvl_listview.h"
#include "zvl_main_font.h"
#include "zvl_popupwindow.h"
#include "zvl_startup.h"
#include "zvl_style_ext.h"
#include "rtl_fileutils.h"

#include <cstdio>
#include <string>

namespace {

using example::Print;

// One font for every caption, opened on first use.
TzvlFont* CaptionFont()
{
    static TzvlFont* F = zvl::AcquireFont("#Label1");
    return F;
}

// A frame, two pixels wide when the control has the focus.
void PaintFrame(TzvlWidget* W)
{
    TzvlCanvasBase* C = W->GetCanvas();
    C->SetDrawColor(clWidgetFrame);
    C->FrameRect(0, 0, W->Width(), W->Height());
    if (W->Focused()) C->FrameRect(1, 1, W->Width() - 2, W->Height() - 2);
}

// A push button of the simplest kind: Space or Enter press it too.
class TExampleButton : public TzvlWidget {
    using Base = TzvlWidget;

public:
    TExampleButton(TComponent* AOwner, std::string ACaption) : TzvlWidget(AOwner), FCaption(std::move(ACaption))
    {
        SetFocusable(true);
        SetIgnoreDoubleClick(true);
    }
    const std::string& Caption() const { return FCaption; }

    void Paint() override
    {
        TzvlCanvasBase* C = GetCanvas();
        C->SetDrawColor(Enabled() ? clButtonFace : clInactiveWgFrame);
        C->FillRect(0, 0, Width(), Height());
        PaintFrame(this);
        if (TzvlFont* F = CaptionFont()) {
            C->SelectFont(F);
            C->SetFontColor(clText1);
            C->TextOut((Width() - F->MeasureText(FCaption)) / 2, (Height() - F->GetLineHeight()) / 2, FCaption);
        }
    }

    void ProcessKeyPress(TzvlKeyCode& Key, TShiftState& Shift, bool& Consumed) override
    {
        if ((Key == kcSpace || Key == kcEnter) && Shift.Empty() && OnClick) {
            Consumed = true;
            const TNotifyEvent Handler = OnClick;
            Handler(this);
            return;
        }
        Base::ProcessKeyPress(Key, Shift, Consumed);
    }
    void GainFocus() override
    {
        const bool Was = Focused();
        Base::GainFocus();
        if (!Was && Focused()) Print("focus: " + FCaption);
    }

private:
    std::string FCaption;
};

// The painted custom widget: one colour out of a few, changed by a click.
class TSwatch : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TSwatch(TComponent* AOwner) : TzvlWidget(AOwner)
    {
        SetFocusable(true);
        SetBackgroundColor(0xFFE04040);
        SetHint("Click to change the colour");
        SetShowHint(true);
        OnClick = [this](TObject*) { Next(); };
    }
    void ProcessKeyPress(TzvlKeyCode& Key, TShiftState& Shift, bool& Consumed) override
    {
        if (Key == kcSpace && Shift.Empty()) {
            Consumed = true;
            Next();
            return;
        }
        Base::ProcessKeyPress(Key, Shift, Consumed);
    }
    void Paint() override
    {
        GetCanvas()->SetDrawColor(BackgroundColor());
        GetCanvas()->FillRect(0, 0, Width(), Height());
        PaintFrame(this);
    }

private:
    void Next()
    {
        static constexpr TzvlColor Colours[] = {0xFFE04040, 0xFF40A040, 0xFF4060E0, 0xFFE0C020};
        FIndex = (FIndex + 1) % 4;
        SetBackgroundColor(Colours[FIndex]);
        char Buf[32];
        std::snprintf(Buf, sizeof Buf, "colour: #%06X", static_cast<unsigned>(BackgroundColor() & 0xFFFFFF));
        Print(Buf);
    }
    int FIndex = 0;
};

class TDialog : public TzvlForm {
public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override
    {
        SetWindowTitle("Choose");
        SetWindowPosition(wpScreenCenter);
        SetPosition(0, 0, 240, 100);
        auto* Ok = New<TExampleButton>(this, "OK");
        Ok->SetPosition(20, 50, 90, 30);
        Ok->SetAnchors({anLeft, anBottom});
        Ok->OnClick = [this](TObject*) { SetModalResult(mrOK); };
        auto* Cancel = New<TExampleButton>(this, "Cancel");
        Cancel->SetPosition(130, 50, 90, 30);
        Cancel->SetAnchors({anRight, anBottom});
        Cancel->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
        OnKeyPress = [this](TObject*, TzvlKeyCode& Key, TShiftState&, bool& Consumed) {
            if (Key != kcEsc) return;
            Consumed = true;
            SetModalResult(mrCancel);
        };
    }
};

class TMainForm : public TzvlForm {
public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override
    {
        SetWindowTitle("Formwright \xE2\x80\x93 Zorvel toolkit");
        SetWindowPosition(wpScreenCenter);
        SetPosition(0, 0, 420, 260);
        SetShowHint(true);

        auto* Swatch = New<TSwatch>(this);
        Swatch->SetPosition(20, 20, 120, 120);

        auto* Opener = New<TExampleButton>(this, "Pick...");
        Opener->SetPosition(170, 20, 120, 30);
        Opener->SetHint("Opens a list below the button");
        FList = New<TzvlPopupWindow>(this);
        FList->SetPosition(0, 0, 120, 3 * 24);
        FList->SetOpener(Opener);
        for (int I = 0; I < 3; ++I) {
            const std::string Name = std::string("Item ") + char('A' + I);
            auto* Item = New<TExampleButton>(FList, Name);
            Item->SetPosition(0, I * 24, 120, 24);
            Item->OnClick = [this, Name](TObject*) {
                Print("picked: " + Name);
                FList->Close();
            };
        }
        FList->SetHasBorder(true);
        FList->OnClose = [](TObject*) { Print("list closed"); };
        Opener->OnClick = [this, Opener](TObject*) {
            if (FirstOpenPopup() == FList) FList->Close();
            else FList->PopupAt(Opener, 0, Opener->Height());
        };

        auto* Ask = New<TExampleButton>(this, "Dialog...");
        Ask->SetPosition(170, 70, 120, 30);
        Ask->SetHint("Opens a modal dialog");
        Ask->OnClick = [](TObject*) {
            auto* D = New<TDialog>(nullptr);
            const TzvlModalResult R = D->ShowModal();
            Free(D);
            Print(R == mrOK ? "dialog: OK" : R == mrCancel ? "dialog: Cancel" : "dialog: closed");
        };

        auto* Fail = New<TExampleButton>(this, "Fail");
        Fail->SetPosition(170, 120, 120, 30);
        Fail->SetHint("Raises an exception");
        Fail->OnClick = [](TObject*) { throw EZorvelException("The click handler gave up on purpose."); };

        auto* Quit = New<TExampleButton>(this, "Quit");
        Quit->SetPosition(300, 210, 100, 30);
        Quit->SetAnchors({anRight, anBottom});
        Quit->OnClick = [this](TObject*) { Close(); };
    }

private:
    TzvlPopupWindow* FList = nullptr;
};

// A string grid of numbers above a file grid of the current folder.
class TGridsForm : public TzvlForm {
public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override
    {
        SetWindowTitle("Grids");
        SetWindowPosition(wpUser);
        SetPosition(600, 30, 640, 520);
        SetSizeable(true);

        auto* Numbers = New<TzvlStringGrid>(this);
        Numbers->SetPosition(8, 8, 624, 220);
        Numbers->SetAnchors({anLeft, anTop, anRight});
        Numbers->BeginUpdate();
        for (const char* Title : {"n", "n\xC2\xB2", "n\xC2\xB3", "1/n"})
            Numbers->AddColumn(Title, 120, taRightJustify, clGridDefaultColor, clGridDefaultColor);
        Numbers->SetRowCount(500);
        for (int N = 1; N <= 500; ++N) {
            Numbers->SetCell(0, N - 1, std::to_string(N));
            Numbers->SetCell(1, N - 1, std::to_string(N * N));
            Numbers->SetCell(2, N - 1, std::to_string(std::int64_t(N) * N * N));
            Numbers->SetCell(3, N - 1, FloatToStr(1.0 / N));
        }
        Numbers->SetOptions({go_AlternativeColor});
        Numbers->EndUpdate();
        Numbers->OnFocusChange = [](TObject*, std::int32_t Row, std::int32_t Col) {
            Print("grid cell " + std::to_string(Col) + "," + std::to_string(Row));
        };

        auto* Files = New<TzvlFileGrid>(this);
        Files->SetPosition(8, 236, 624, 276);
        Files->SetAnchors({anLeft, anTop, anRight, anBottom});
        Files->FileList()->LoadDirectory("");
        Files->FileList()->SortEntries(fsoName);
        Files->Update();
        Files->OnRowChange = [Files](TObject*, std::int32_t) {
            if (const TFileEntry* E = Files->CurrentEntry()) Print("file: " + E->Name);
        };
    }
};

// The executable in 4 KB blocks: a list view of the blocks, and a hex view
// that shows the block activated in the list.
class TViewsForm : public TzvlForm {
public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override
    {
        SetWindowTitle("List view and hex view");
        SetWindowPosition(wpUser);
        SetPosition(60, 420, 900, 440);

        auto* Blocks = New<TzvlListView>(this);
        Blocks->SetPosition(8, 8, 330, 424);
        Blocks->SetAnchors({anLeft, anTop, anBottom});
        Blocks->SetMultiSelect(true);
        const struct {
            const char* Title;
            std::int32_t Width;
            TAlignment Align;
        } Cols[] = {{"Offset", 80, taRightJustify}, {"First bytes", 150, taLeftJustify}, {"Text", 80, taLeftJustify}};
        for (const auto& C : Cols) {
            TzvlLVColumn* Col = Blocks->Columns()->Add();
            Col->SetCaption(C.Title);
            Col->SetWidth(C.Width);
            Col->SetAlignment(C.Align);
        }
        Blocks->Columns()->Column(2)->SetAutoExpand(true);

        auto* Hex = New<TzvlHexView>(this);
        Hex->SetPosition(346, 8, 546, 316);
        Hex->SetAnchors({anLeft, anTop, anRight, anBottom});
        auto* Panel = New<TzvlHexPanel>(this);
        Panel->SetPosition(346, 332, 546, 100);
        Panel->SetAnchors({anLeft, anRight, anBottom});
        Panel->SetHexView(Hex);

        TStream* Exe = OpenExecutable();
        if (!Exe) return;
        Hex->SetOwnsStream(true);
        Hex->SetStream(Exe);
        FillBlocks(Blocks, *Exe);
        Blocks->OnItemActivate = [Hex](TzvlListView* L, TzvlLVItem*) {
            Hex->SelectByte(std::int64_t(L->ItemIndex()) * 4096);
        };
        Blocks->OnSelectionChanged = [](TzvlListView* L, TzvlLVItem* Item, std::int32_t, bool Selected) {
            Print((Selected ? "selected " : "deselected ") + Item->Caption() + " (" +
                std::to_string(L->SelectionCount()) + " in all)");
        };
    }

private:
    // Linux names it in /proc/self, FreeBSD (with procfs mounted) in /proc/curproc.
    static TStream* OpenExecutable()
    {
        std::string Error;
        for (const char* Path : {"/proc/self/exe", "/proc/curproc/file"}) {
            try {
                return New<TFileStream>(Path, fmOpenRead);
            } catch (const std::exception& E) {
                Error = E.what();
            }
        }
        Print("no executable to show: " + Error);
        return nullptr;
    }
    static void FillBlocks(TzvlListView* AList, TStream& AStream)
    {
        const std::int64_t Size = AStream.Size();
        for (std::int64_t Offset = 0; Offset < Size; Offset += 4096) {
            unsigned char B[8] = {};
            AStream.SetPosition(Offset);
            const std::int64_t N = AStream.Read(B, sizeof B);
            std::string HexText, Text;
            for (std::int64_t K = 0; K < N; ++K) {
                HexText += IntToHex(B[K], 2) + " ";
                Text += B[K] >= 32 && B[K] < 127 ? char(B[K]) : '.';
            }
            TzvlLVItem* Item = AList->Items()->Add();
            Item->SetCaption(IntToHex(Offset, 8));
            Item->SubItems()->Add(HexText);
            Item->SubItems()->Add(Text);
        }
        AStream.SetPosition(0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    zvl::SetProgramArguments(argc, argv);
    zvl::Startup();
    // After the toolkit's own styles, so that -style finds the extended ones.
    zvl::RegisterExtendedStyles();
    int Result = 0;
    try {
        TzvlApplication* App = zvlApplication();
        App->Initialize();
        TMainForm* Main = nullptr;
        App->CreateForm(Main);
        Main->Show();
        TGridsForm* Grids = nullptr;
        App->CreateForm(Grids);
        Grids->Show();
        example::TControlsForm* Controls = nullptr;
        App->CreateForm(Controls);
        Controls->Show();
        TViewsForm* Views = nullptr;
        App->CreateForm(Views);
        Views->Show();
        example::TPagesForm* PagesForm = nullptr;
        App->CreateForm(PagesForm);
        PagesForm->Show();
        example::TNumbersForm* Numbers = nullptr;
        App->CreateForm(Numbers);
        Numbers->Show();
        auto* Styles = New<example::TStyleDemoWindow>(nullptr);
        Styles->SetWindowFlags({wfSizeable});
        Styles->ResizeTo(580, 340);
        Styles->SetNativeVisible(true);
        App->Run();
        Free(Styles);
        Free(CaptionFont());
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        Result = 1;
    }
    zvl::Shutdown();
    return Result;
}
