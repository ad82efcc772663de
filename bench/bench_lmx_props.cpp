// Property lines of mixed kinds (strings, integers, enumerations, Booleans,
// colours, font descriptions, list items): 10,000 lines read into widgets as
// the parser offers them (each line to the class's properties in order), and
// the same 10,000 written back from the widgets: 900 buttons of ten lines
// and 100 memos of ten list items.
#include "lmx_propkinds.h"
#include "lmx_widgetclass.h"
#include "zvl_button.h"
#include "zvl_form.h"
#include "zvl_memo.h"
#include "zvl_startup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both benchmarks share one fixture, which registers editable properties on two widget classes and
// creates the widgets on a single form. Reading offers each line to a class's properties until one
// accepts it; writing asks the properties for their source text and adds up the lengths. The
// fixture is built on first use, so zvl::Startup has to run before that, and main deletes it
// before zvl::Shutdown.
constexpr int LineCount = 10000;
constexpr int LinesPerWidget = 10;
constexpr int MemoCount = 100;
constexpr int ButtonCount = LineCount / LinesPerWidget - MemoCount;

struct TFixture {
    TLMXWidgetClass Button{TzvlButton::StaticClassInfo()};
    TLMXWidgetClass Memo{TzvlMemo::StaticClassInfo()};
    TzvlForm* Form = nullptr;
    std::vector<TzvlWidget*> Buttons;
    std::vector<TzvlWidget*> Memos;
    std::vector<std::string> ButtonLines; // one widget's lines
    std::vector<std::string> MemoLines;

    TFixture()
    {
        // Registration order is also search order in Offer: Align is tried before Text, and
        // TextColor after the others added here.
        Button.AddEditableProperty("Align", PropertyClassOf<TPropertyEnum>());
        Button.AddEditableProperty("Text", PropertyClassOf<TPropertyString>());
        Button.AddEditableProperty("BackgroundColor", PropertyClassOf<TPropertyColor>());
        Button.AddEditableProperty("Down", PropertyClassOf<TPropertyBoolean>());
        Button.AddEditableProperty("Enabled", PropertyClassOf<TPropertyBoolean>());
        Button.AddEditableProperty("Flat", PropertyClassOf<TPropertyBoolean>());
        Button.AddEditableProperty("FontDesc", PropertyClassOf<TPropertyFontDesc>());
        Button.AddEditableProperty("GroupIndex", PropertyClassOf<TPropertyInteger>());
        Button.AddEditableProperty("ImageMargin", PropertyClassOf<TPropertyInteger>());
        Button.AddEditableProperty("ModalResult", PropertyClassOf<TPropertyEnum>());
        Button.AddEditableProperty("TabOrder", PropertyClassOf<TPropertyInteger>());
        Button.AddEditableProperty("TextColor", PropertyClassOf<TPropertyColor>());
        Memo.AddEditableProperty("Lines", PropertyClassOf<TPropertyStringList>());
        // Keep this at LinesPerWidget entries, since the reported item count rests on that
        // constant. Flat and ImageMargin have no line here, yet WriteAll asks for their text too.
        // The Text value is a Pascal literal: the doubled quote is one quote and #10 a line feed,
        // so it reads It's a button, a line break, two.
        ButtonLines = {"Align := alTop;",         "Text := 'It''s a button'#10'two';",
                       "BackgroundColor := TzvlColor($FF123456);", "Down := True;",
                       "Enabled := False;",       "FontDesc := 'Liberation Sans-12:bold';",
                       "GroupIndex := 3;",        "ModalResult := mrCancel;",
                       "TabOrder := 12;",         "TextColor := TzvlColor($80000002);"};
        Form = New<TzvlForm>(nullptr);
        for (int I = 0; I < ButtonCount; ++I) Buttons.push_back(Button.CreateWidget(Form));
        for (int I = 0; I < MemoCount; ++I) Memos.push_back(Memo.CreateWidget(Form));
        for (int I = 0; I < LinesPerWidget; ++I) MemoLines.push_back("Lines.Add('line " + std::to_string(I) + "');");
    }
    ~TFixture() { Free(Form); }

    // The first property whose ApplySourceLine returns true ends the search; a line that none
    // accepts is dropped without a report.
    static void Offer(const TLMXWidgetClass& C, TzvlWidget* W, const std::string& Line)
    {
        for (int I = 0; I < C.PropertyCount(); ++I)
            if (C.GetProperty(I)->ApplySourceLine(W, Line)) return;
    }

    void ReadAll()
    {
        for (TzvlWidget* W : Buttons)
            for (const std::string& L : ButtonLines) Offer(Button, W, L);
        for (TzvlWidget* W : Memos) {
            // The memo lines add items rather than replace them, so without this each pass would
            // leave ten more in every memo.
            dynamic_cast<TzvlMemo*>(W)->Lines()->Clear();
            for (const std::string& L : MemoLines) Offer(Memo, W, L);
        }
    }

    std::size_t WriteAll() const
    {
        // The total depends on every text produced, which gives the caller one value to keep the
        // work from being optimised away.
        std::size_t Size = 0;
        for (TzvlWidget* W : Buttons)
            for (int I = 0; I < Button.PropertyCount(); ++I) Size += Button.GetProperty(I)->SourceText(W, "    ").size();
        for (TzvlWidget* W : Memos) Size += Memo.GetProperty(0)->SourceText(W, "    ").size();
        return Size;
    }
};

TFixture& Fixture()
{
    static TFixture* F = new TFixture;
    return *F;
}

void BM_ReadPropertyLines(benchmark::State& State)
{
    TFixture& F = Fixture();
    for (auto _ : State) F.ReadAll();
    State.SetItemsProcessed(State.iterations() * LineCount);
}
BENCHMARK(BM_ReadPropertyLines)->Unit(benchmark::kMillisecond);

void BM_WritePropertyLines(benchmark::State& State)
{
    TFixture& F = Fixture();
    // Gives the widgets their values before timing starts, even when a filter has left out the
    // read benchmark.
    F.ReadAll();
    for (auto _ : State) benchmark::DoNotOptimize(F.WriteAll());
    State.SetItemsProcessed(State.iterations() * LineCount);
}
BENCHMARK(BM_WritePropertyLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets without a window: nothing here needs the display.
    unsetenv("DISPLAY");
    zvl::Startup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If neither benchmark ran, this call builds the fixture only to delete it.
    delete &Fixture();
    zvl::Shutdown();
    return 0;
}
