// Splitting and joining a large unit: a generated unit of 1 and 10 MB with
// 50 forms per MB. Throughput must stay the same from 1 to 10 MB.
#include "lmx_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Both sizes use this density, so a form takes about 20,971 bytes in either unit and only the
// number of forms grows.
constexpr int FormsPerMB = 50;

// The field names must match those in BodyText, which creates the same 20 buttons. MakeUnit and
// the Put calls both use these two functions, so a regenerated block equals the one it replaces.
std::string HeadText(int Form)
{
    std::string H;
    for (int W = 0; W < 20; ++W)
        H += "    btn" + std::to_string(Form) + "_" + std::to_string(W) + ": TzvlButton;\n";
    return H;
}

std::string BodyText(int Form)
{
    std::string B = "  Name := 'Form" + std::to_string(Form) + "';\n  SetPosition(10, 10, 640, 480);\n\n";
    for (int W = 0; W < 20; ++W) {
        const std::string N = "btn" + std::to_string(Form) + "_" + std::to_string(W);
        // The caption puts braces inside a string, as in 'Go {3}', where they must not be read as
        // a Pascal comment.
        B += "  " + N + " := TzvlButton.Create(self);\n  with " + N + " do\n  begin\n    Name := '" + N +
             "';\n    SetPosition(8, " + std::to_string(8 + 32 * W) + ", 96, 24);\n    Text := 'Go {" +
             std::to_string(W) + "}';\n  end;\n\n";
    }
    return B;
}

// A unit of about Size bytes: each form's class and AfterCreate in blocks,
// the rest of the bytes hand-written code with comments and strings.
std::string MakeUnit(std::size_t Size, int Forms)
{
    std::string Decl, Impl;
    const std::size_t PerForm = Size / static_cast<std::size_t>(Forms);
    for (int F = 0; F < Forms; ++F) {
        const std::string Name = "Form" + std::to_string(F);
        Decl += "  T" + Name + " = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: " + Name + "}\n" +
                HeadText(F) + "    {@LMX_HEAD_END: " + Name + "}\n  public\n" +
                "    procedure AfterCreate; override;\n  end;\n\n";
        std::string Own = "procedure T" + Name + ".Helper;\nbegin\n";
        // Taken after the class declaration was added, so PerForm covers only the implementation
        // part and the unit ends somewhat larger than Size.
        const std::size_t Start = Decl.size() + Impl.size();
        Impl += "procedure T" + Name + ".AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: " + Name + "}\n" +
                BodyText(F) + "  {@LMX_BODY_END: " + Name + "}\nend;\n\n";
        // Own counts towards the total although it is not yet in Impl. The filler has braces,
        // doubled quotes and an unfinished marker in it, so the splitter meets text that resembles
        // its blocks.
        while (Decl.size() + Impl.size() + Own.size() - Start < PerForm)
            Own += "  // keeps { braces } and 'quotes' and {@LMX look-alikes\n  S := S + 'x''y';\n";
        Impl += Own + "end;\n\n";
    }
    return "unit big;\n\ninterface\n\ntype\n\n" + Decl + "{@LMX_NEWFORM_DECL}\n\nimplementation\n\n"
           "{@LMX_NEWFORM_IMPL}\n\n" + Impl + "end.\n";
}

// The form count travels with the text so that the benchmarks can rebuild each form's name without
// parsing.
struct TUnit {
    std::string Text;
    int Forms;
};

// The first call builds both units, whichever is asked for, and the callers make it before their
// timed loops. Any value other than 1 gets the 10 MB unit.
const TUnit& Unit(int MB)
{
    static TUnit Small{MakeUnit(1u << 20, FormsPerMB), FormsPerMB};
    static TUnit Large{MakeUnit(10u << 20, 10 * FormsPerMB), 10 * FormsPerMB};
    return MB == 1 ? Small : Large;
}

void BM_Split(benchmark::State& State)
{
    const TUnit& U = Unit(static_cast<int>(State.range(0)));
    TLMXFile* F = New<TLMXFile>();
    // Assigned once, so the copy of the text is not timed here, unlike in BM_SplitPutJoin.
    F->FileText = U.Text;
    for (auto _ : State) benchmark::DoNotOptimize(F->Parse());
    // A splitter whose cost grew with the square of the size would show about a tenth of the
    // throughput at 10 MB.
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * U.Text.size()));
    State.counters["blocks"] = F->BlockCount();
    Free(F);
}

void BM_Join(benchmark::State& State)
{
    const TUnit& U = Unit(static_cast<int>(State.range(0)));
    TLMXFile* F = New<TLMXFile>();
    F->FileText = U.Text;
    F->Parse();
    // The names run from Form0 as in MakeUnit, so each call addresses a form that the parsed text
    // contains. This happens once, before the loop, and only the joining is timed.
    for (int I = 0; I < U.Forms; ++I) F->PutFormBlocks("Form" + std::to_string(I), HeadText(I), BodyText(I));
    for (auto _ : State) benchmark::DoNotOptimize(F->JoinBlocks());
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * U.Text.size()));
    Free(F);
}

// A whole save: split, regenerate every form, join.
void BM_SplitPutJoin(benchmark::State& State)
{
    const TUnit& U = Unit(static_cast<int>(State.range(0)));
    // The block texts are made beforehand, so the loop measures placing them and not generating
    // them.
    std::vector<std::string> Heads, Bodies;
    for (int I = 0; I < U.Forms; ++I) {
        Heads.push_back(HeadText(I));
        Bodies.push_back(BodyText(I));
    }
    TLMXFile* F = New<TLMXFile>();
    for (auto _ : State) {
        // Each pass starts again from the unedited unit, and this copy is part of the measured
        // time.
        F->FileText = U.Text;
        F->Parse();
        for (int I = 0; I < U.Forms; ++I) F->PutFormBlocks("Form" + std::to_string(I), Heads[I], Bodies[I]);
        benchmark::DoNotOptimize(F->JoinBlocks());
    }
    // The input size is counted once per pass, although the text is both split and joined.
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * U.Text.size()));
    Free(F);
}

// The argument is the size in MB that Unit expects.
BENCHMARK(BM_Split)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Join)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitPutJoin)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
