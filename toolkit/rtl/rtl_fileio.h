// rtl_fileio: whole-file reads and atomic saves. Files users own (their
// Pascal units, the settings) are replaced only through SaveFileAtomic, so a
// failed save never leaves a truncated or half-written file behind.
#pragma once

#include <cstddef>
#include <string>

namespace zvl {

// Writes Bytes to a fresh temporary file in the target's folder, flushes it
// to the disk, gives it the old file's permission bits (0644 for a new file)
// and renames it over Path. A symbolic link is kept: its target is replaced.
// On any failure the temporary file is removed, the old file is left as it
// was, and EInOutError says which file and why. A target that is not a
// regular file, or that is read-only, is never replaced. Temporary files of
// an earlier save of the same file that was killed part-way (ours, and old
// enough that no save can still be writing them) are removed.
void SaveFileAtomic(const std::string& Path, const std::string& Bytes);

// True when Path exists and may not be written by us, or has no write
// permission bit at all (so that it stays read-only for root too).
bool FileIsReadOnly(const std::string& Path);

// The whole file, when it is a regular file of at most MaxBytes. It is
// opened without blocking, so a FIFO or a device is refused, never waited
// on or read without end; EInOutError says why.
std::string ReadRegularFile(const std::string& Path, std::size_t MaxBytes);

// The whole file; EInOutError when it cannot be read.
std::string ReadFileBytes(const std::string& Path);

} // namespace zvl
