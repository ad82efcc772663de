// app_startup: what the program does with its first argument before any
// window exists. The choice is a pure function of the argument, two
// settings and whether the argument names an existing file, so it is
// tested as one table; the single-instance hand-off itself is reached
// through IInstanceHandOff, which the hand-off unit implements.
#pragma once

#include <cstdint>
#include <string>

namespace lmx {

struct TStartDecision {
    // The instance check runs with HandOnText: a second instance hands the
    // text on and ends.
    bool CheckInstance = false;
    std::string HandOnText;
    // The first instance receives its own argument through the hand-off
    // file; false where it opens the argument itself.
    bool PostToSelf = false;
    // The hand-off is in charge of the argument (the main window then
    // starts the poll when the hand-off exists).
    bool SingleInstanceActive = true;
    // The argument is an existing unit opened before the main loop.
    bool OpenDirectly = false;
    // The program shows its windows and leaves the main loop after one turn.
    bool TerminateAfterFirstTurn = false;

    bool operator==(const TStartDecision&) const = default;
};

// A is the first argument as typed; AIDE and ARunOnlyOnce are the settings
// IDE and RunOnlyOnce; AFileExists tells whether A names an existing file.
// Single-instance mode always checks for a running instance, so no argument
// can leave an unreachable designer behind.
TStartDecision DecideStart(const std::string& A, std::int32_t AIDE, bool ARunOnlyOnce, bool AFileExists);

enum class THandOn {
    First,    // no other designer of this user: this one goes on
    HandedOn, // a running designer took the text: this process ends with 0
    OwnStart, // nobody took it: this process becomes a designer of its own
              // and opens its argument itself
    Refused,  // nobody took a word that only a running designer can obey:
              // this process ends with a non-zero code
};

// The IDE mode: an IDE chosen (AIDE not 0) and single instance on. The
// designer then keeps to the IDE's layout (no Open, no Exit), docks beside
// IDE 1 or 2 and hides instead of ending while an IDE runs; otherwise it
// runs stand-alone.
constexpr bool IsIDEMode(std::int32_t AIDE, bool ARunOnlyOnce) { return AIDE != 0 && ARunOnlyOnce; }

// The single-instance hand-off, plugged in by the program when it exists.
class IInstanceHandOff {
public:
    virtual ~IInstanceHandOff() = default;
    // Offers AText to another designer of this user; with HandedOn and
    // Refused this process ends before opening the display.
    virtual THandOn HandOn(const std::string& AText, bool APostToSelf) = 0;
};

// Nil until the hand-off unit plugs one in.
IInstanceHandOff*& InstanceHandOff();

// The entry block's first step: reads the settings IDE and RunOnlyOnce,
// decides how to start with the argument A, and offers it to a running
// instance when the decision says so. -1 when this process goes on as the
// designer (ADecision says how); otherwise the exit code it ends with:
// 0 when the argument was handed on, 1 when it could not be.
int BeginStart(const std::string& A, bool AFileExists, TStartDecision& ADecision);

// The program-wide values the entry block sets.
extern bool SingleInstanceActive;
extern std::int32_t IDESetting;
extern std::string LyritFolder;

} // namespace lmx
