// rtl_fileio: whole-file reads and atomic saves. Files users own (their
// Pascal units, the settings) are replaced only through SaveFileAtomic, so a
// failed save never leaves a truncated or half-written file behind.
#pragma once

#include <string>

namespace zvl {

// Writes Bytes to a fresh temporary file in the target's folder, flushes it
// to the disk, gives it the old file's permission bits (0644 for a new file)
// and renames it over Path. A symbolic link is kept: its target is replaced.
// On any failure the temporary file is removed, the old file is left as it
// was, and EInOutError says which file and why.
void SaveFileAtomic(const std::string& Path, const std::string& Bytes);

// The whole file; EInOutError when it cannot be read.
std::string ReadFileBytes(const std::string& Path);

} // namespace zvl
