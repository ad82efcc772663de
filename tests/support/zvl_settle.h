// zvl_settle: lets the program under test catch up with the X server: its
// own requests carried out, the events that came back read, and the posted
// messages delivered. Header-only, for the tests and benchmarks that link
// the toolkit's core (the support library itself does not).
#pragma once

#include "zvl_main.h"
#include "zvl_messages.h"
#include "zvl_x11.h"
#include "zvl_xtest.h"

namespace zvltest {

// AClient, when given, is synced too, so that what a test sent on its own
// connection (a pointer event) has reached the server. Some events only
// come in answer to others, hence the rounds.
inline void SettleApplication(const XClient* AClient = nullptr, int ARounds = 3)
{
    TzvlApplication* A = zvlApplication();
    for (int Round = 0; Round < ARounds; ++Round) {
        A->Flush();
        zvl::x11::SyncDisplay();
        if (AClient) AClient->Sync();
        while (A->NativeEventsPending()) A->WaitWindowMessage(0);
        DeliverMessages();
    }
}

} // namespace zvltest
