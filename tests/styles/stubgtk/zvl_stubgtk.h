// zvl_stubgtk: what the stand-in GTK library saw, for the tests that load it.
#pragma once

extern "C" {
struct TStubGtkState {
    int InitCalls;
    int ArgcSeen;
    int WindowsMade;
    int Resized;  // width * 1000 + height of the last resize
    int Realized;
    int Destroyed;
};
}
