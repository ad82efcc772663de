// zvl_unitcheck: the source promise, checked on a unit the designer wrote
// against the unit it read. Every line of the old unit outside the head and
// body blocks and outside a uses clause (which the designer may maintain)
// must come back in the new one in the same order with the same line ending;
// inside the blocks every comment line and every given must-keep line
// (compared without leading and trailing blanks) must still be there.
#pragma once

#include <string>
#include <vector>

namespace zvltest {

// One message per line lost, "lost or moved (outside the blocks): ..." or
// "lost or moved (inside a block): ...", in the order they were found;
// empty when the promise holds.
std::vector<std::string> LostLines(const std::string& ABefore, const std::string& AAfter,
                                   const std::vector<std::string>& AMustKeep = {});

// The messages of LostLines joined by line feeds: empty when the promise
// holds, else a report to print.
std::string UnitCheckReport(const std::string& ABefore, const std::string& AAfter,
                            const std::vector<std::string>& AMustKeep = {});

} // namespace zvltest
