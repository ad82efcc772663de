#include "zvl_clipboard.h"

#include "zvl_main.h"

namespace {
TzvlClipboard* GClipboard = nullptr;
}

TzvlClipboard* GetClipboard()
{
    // The clipboard needs the display when there is one.
    if (!GClipboard) {
        zvlApplication();
        GClipboard = New<TzvlClipboard>();
    }
    return GClipboard;
}

namespace zvl {

void FreeClipboard() { FreeAndNil(GClipboard); }

} // namespace zvl
