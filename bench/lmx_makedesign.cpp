// lmx_makedesign: writes the generated benchmark design as DIR/bench.pas
// (for Formwright) and DIR/bench.fl (for FLUID).
//   lmx_makedesign WIDGETS FORMS DIR
#include "lmx_benchdesign.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: lmx_makedesign WIDGETS FORMS DIR\n");
        return 2;
    }
    const lmxbench::TBenchDesign D{std::atoi(argv[1]), std::atoi(argv[2])};
    if (D.Forms < 1 || D.PerForm() < 2) {
        std::fprintf(stderr, "lmx_makedesign: at least two widgets a form\n");
        return 2;
    }
    const std::string Dir = argv[3];
    std::ofstream(Dir + "/bench.pas", std::ios::binary) << lmxbench::MakeDesignUnit(D);
    std::ofstream(Dir + "/bench.fl", std::ios::binary) << lmxbench::MakeFluidDesign(D);
    return 0;
}
