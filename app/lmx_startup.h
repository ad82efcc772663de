// lmx_startup: what the program does with its first argument before any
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

// The single-instance hand-off, plugged in by the program when it exists.
class IInstanceHandOff {
public:
    virtual ~IInstanceHandOff() = default;
    // True when another designer runs and received AText; this process then
    // ends with exit code 0 before opening the display.
    virtual bool HandOn(const std::string& AText, bool APostToSelf) = 0;
};

// Nil until the hand-off unit plugs one in.
IInstanceHandOff*& InstanceHandOff();

// The entry block's first step: reads the settings IDE and RunOnlyOnce,
// decides how to start with the argument A, and offers it to a running
// instance when the decision says so. False when it was handed on: this
// process then ends with exit code 0.
bool BeginStart(const std::string& A, bool AFileExists, TStartDecision& ADecision);

// The program-wide values the entry block sets.
extern bool SingleInstanceActive;
extern std::int32_t IDESetting;
extern std::string LyritFolder;

} // namespace lmx
