/*
 * Turns the first argument and two settings into a start decision, then acts on it. BeginStart
 * reads the settings, calls DecideStart, which touches no shared state, and offers the text to the
 * plugged-in hand-off if there is one. SingleInstanceActive and IDESetting hold their start values
 * until BeginStart has run.
 */
#include "app_startup.h"

#include "lmx_settings.h"
#include "rtl_sysutils.h"

namespace lmx {

bool SingleInstanceActive = true;
std::int32_t IDESetting = 3;
std::string LyritFolder;

IInstanceHandOff*& InstanceHandOff()
{
    // A function-local static is ready at first use, even if a unit plugs in its hand-off during
    // static initialisation.
    static IInstanceHandOff* HandOff = nullptr;
    return HandOff;
}

namespace {

TStartDecision HandOn(const std::string& AText, bool APostToSelf)
{
    TStartDecision D;
    D.CheckInstance = true;
    D.HandOnText = AText;
    D.PostToSelf = APostToSelf;
    return D;
}

} // namespace

TStartDecision DecideStart(const std::string& A, std::int32_t AIDE, bool ARunOnlyOnce, bool AFileExists)
{
    const std::string T = Trim(A);
    // These two words are handed on with or without an IDE, and blanks around them are dropped.
    if (ARunOnlyOnce && (T == "showit" || T == "hideit")) return HandOn(T, true);

    TStartDecision D;
    if (AIDE != 0) {
        const bool Known = AFileExists || A == "closeall" || T.empty() || A == "quit";
        // Text that is neither a file nor a known word is handed on empty: "foo" becomes "".
        if (ARunOnlyOnce) return HandOn(Known ? A : std::string(), true);
        if (AFileExists || T.empty()) {
            D.SingleInstanceActive = false;
            D.OpenDirectly = AFileExists;
        } else if (Known || T == "showit" || T == "hideit") {
            D.TerminateAfterFirstTurn = true;
        }
        return D;
    }

    // Stand-alone: a unit is opened here, or handed on by a second start.
    if (ARunOnlyOnce) {
        if (!AFileExists) return HandOn("clear", true);
        D = HandOn(A, false);
        D.OpenDirectly = true;
        return D;
    }
    D.SingleInstanceActive = false;
    D.OpenDirectly = AFileExists;
    return D;
}

int BeginStart(const std::string& A, bool AFileExists, TStartDecision& ADecision)
{
    SingleInstanceActive = true;
    IDESetting = ReadSettingInt(setting::IDE);
    ADecision = DecideStart(A, IDESetting, ReadSettingBool(setting::RunOnlyOnce), AFileExists);
    // With no hand-off plugged in, the decision stands as made and this process goes on.
    if (IInstanceHandOff* H = InstanceHandOff(); H && ADecision.CheckInstance) {
        switch (H->HandOn(ADecision.HandOnText, ADecision.PostToSelf)) {
        case THandOn::HandedOn: return 0;
        case THandOn::Refused: return 1;
        case THandOn::OwnStart:
            // Nothing will come through the hand-off: the argument is opened here.
            ADecision.OpenDirectly = AFileExists;
            break;
        case THandOn::First: break;
        }
    }
    SingleInstanceActive = ADecision.SingleInstanceActive;
    return -1;
}

} // namespace lmx
