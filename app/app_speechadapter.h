// app_speechadapter: the speech kit as the design surface and the controller
// see it, and the two ways the program starts it: with the program when the
// settings ask for it, and from the main window's Assist button.
#pragma once

#include "lmx_context.h"

#include <cstdint>
#include <string>

namespace lmx {

// Forwards to the kit's operations. Those that give no result answer 0,
// or -1 while no kit is loaded.
class TSpeechAdapter final : public ISpeechKit {
public:
    bool IsLoaded() const override;
    int HookAll() override;
    int UnhookAll() override;
    int Pause() override;
    int Resume() override;
    int Stop() override;
    int Say(const std::string& AText) override;
};

// The kit's folder "lyrit" exists below ALyritFolder.
bool SpeechKitPresent(const std::string& ALyritFolder);

// At start-up: loads the kit from ALyritFolder when AEnabled and the kit is
// present, silently otherwise. 0 when the kit was loaded.
int StartSpeechKit(const std::string& ALyritFolder, bool AEnabled);

// The Assist button: nothing while the kit is absent; with ATag 1 the kit is
// unloaded, otherwise loaded. Gives the button's new tag (1 while the
// button started the kit).
std::intptr_t AssistClick(const std::string& ALyritFolder, std::intptr_t ATag);

} // namespace lmx
