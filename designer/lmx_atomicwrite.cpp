// lmx_atomicwrite: the designer's writer over the runtime's atomic save.
#include "lmx_atomicwrite.h"

#include "rtl_fileio.h"

#include <utility>

namespace lmx {

namespace {

// Keeps one process-wide writer that scopes swap in and out; while it is empty, writes go to the
// runtime's atomic save.
TFileWriter& CurrentWriter()
{
    static TFileWriter W;
    return W;
}

} // namespace

void WriteDesignerFile(const std::string& APath, const std::string& ABytes)
{
    if (const TFileWriter& W = CurrentWriter()) W(APath, ABytes);
    else zvl::SaveFileAtomic(APath, ABytes);
}

TFileWriterScope::TFileWriterScope(TFileWriter AWriter) : FSaved(std::move(CurrentWriter()))
{
    CurrentWriter() = std::move(AWriter);
}

// Nested scopes must end innermost first, or a stale writer comes back.
TFileWriterScope::~TFileWriterScope() { CurrentWriter() = std::move(FSaved); }

} // namespace lmx
