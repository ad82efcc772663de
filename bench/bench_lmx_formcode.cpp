// A unit of 20 forms with 200 widgets each, read into live designs and
// written back, on a private X server.
#include "lmx_benchmain.h"
#include "lmx_bigunit.h"
#include "lmx_file.h"
#include "lmx_formcode.h"
#include "lmx_formparser.h"
#include "lmx_writer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lmxbench::MakeUnit;

void BM_ParseAndWriteUnit(benchmark::State& State)
{
    const std::string Unit = MakeUnit();
    std::size_t Bytes = 0;
    for (auto _ : State) {
        // A new file object for each pass, so its construction and release are timed too.
        TLMXFile F;
        F.FileText = Unit;
        F.Parse();
        // Declared after F, so the designs are destroyed before it. All of them stay alive
        // together until the unit is written.
        std::vector<std::unique_ptr<TSourceFormDesigner>> Forms;
        for (int I = 0; I < F.BlockCount(); ++I) {
            const TLMXFileBlock* Head = F.Block(I);
            // Each form is entered through its head block, and its body is looked up by the same
            // form name. Other blocks, and heads without a body, build no design.
            if (Head->MarkerId != "LMX_HEAD_BEGIN") continue;
            const TLMXFileBlock* Body = F.FindBlock("LMX_BODY_BEGIN", Head->FormName);
            if (!Body) continue;
            TLMXFormParser P(Head->FormName, Head->Content, Body->Content);
            Forms.push_back(P.BuildFormDesigner());
        }
        // The blocks are stored under the name the live form carries, which came from parsing.
        for (const auto& D : Forms) F.PutFormBlocks(D->Form->Name(), BuildHeadBlock(*D), BuildBodyBlock(*D));
        const std::string Out = F.JoinBlocks();
        Bytes = Out.size();
        benchmark::DoNotOptimize(Out.data());
    }
    // The size written by the last pass, a check that forms were really produced.
    State.counters["bytes"] = static_cast<double>(Bytes);
}
BENCHMARK(BM_ParseAndWriteUnit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return lmxbench::RunDesignerBenchmarks(argc, argv, "lmx_formcode"); }
