// lmx_unitcheck: the source promise checked on a unit the designer wrote,
// for run_random_input.sh. Prints each line of ORIGINAL that did not come
// back in CHANGED; exits with 1 when any is missing.
//   lmx_unitcheck ORIGINAL CHANGED
#include "zvl_testutil.h"
#include "zvl_unitcheck.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: lmx_unitcheck ORIGINAL CHANGED\n");
        return 2;
    }
    const std::string Report = zvltest::UnitCheckReport(zvltest::ReadFile(argv[1]), zvltest::ReadFile(argv[2]));
    if (Report.empty()) return 0;
    std::printf("%s\n", Report.c_str());
    return 1;
}
