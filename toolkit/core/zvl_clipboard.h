// zvl_clipboard: the program's one clipboard. Edits, the memo and the
// message dialogs read and write its Text.
#pragma once

#include "zvl_x11_clipboard.h"

class TzvlClipboard : public TzvlClipboardImpl {
public:
    using TzvlClipboardImpl::TzvlClipboardImpl;
};

// Made on first use; freed at shut-down, before the application, so the
// hand-over to a clipboard manager still has the display and the main loop.
TzvlClipboard* GetClipboard();

namespace zvl {
void FreeClipboard();
} // namespace zvl
