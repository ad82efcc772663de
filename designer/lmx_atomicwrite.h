// lmx_atomicwrite: the one way the designer writes a file (the unit, a Save
// As target, a new-file skeleton, the Java class, undo snapshots). It goes
// through the runtime's atomic save, so a failure leaves the old file whole;
// tests may put another writer in its place to make a write fail part-way.
#pragma once

#include <functional>
#include <string>

namespace lmx {

using TFileWriter = std::function<void(const std::string& APath, const std::string& ABytes)>;

// Replaces APath by ABytes atomically, the file's mode kept, a symbolic link
// written through; raises EInOutError and changes nothing on failure.
void WriteDesignerFile(const std::string& APath, const std::string& ABytes);

// The writer in use for a scope; the runtime's atomic save by default.
class TFileWriterScope {
public:
    explicit TFileWriterScope(TFileWriter AWriter);
    ~TFileWriterScope();
    TFileWriterScope(const TFileWriterScope&) = delete;
    TFileWriterScope& operator=(const TFileWriterScope&) = delete;

private:
    TFileWriter FSaved;
};

} // namespace lmx
