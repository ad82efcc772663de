/*
 * Stands between the program and the speech library: operations without a result run through
 * IfLoaded, which turns a library that is not loaded into -1, while the free functions look for
 * the kit's folder before they load or unload anything.
 */
#include "app_speechadapter.h"

#include "lyr_zvl.h"
#include "rtl_fileutils.h"

namespace lmx {

namespace {

template <class F>
int IfLoaded(F&& AOperation)
{
    if (!lyrIsLoaded()) return -1;
    AOperation();
    return 0;
}

} // namespace

bool TSpeechAdapter::IsLoaded() const { return lyrIsLoaded(); }
int TSpeechAdapter::HookAll() { return IfLoaded(lyrHookAll); }
int TSpeechAdapter::UnhookAll() { return IfLoaded(lyrUnhookAll); }
int TSpeechAdapter::Pause() { return IfLoaded(lyrPause); }
int TSpeechAdapter::Resume() { return IfLoaded(lyrResume); }
// Stop and Say give back the library's own result, with no check here whether it is loaded.
int TSpeechAdapter::Stop() { return lyrStop(); }
int TSpeechAdapter::Say(const std::string& AText) { return lyrSay(AText); }

bool SpeechKitPresent(const std::string& ALyritFolder) { return DirectoryExists(ALyritFolder + "/lyrit"); }

int StartSpeechKit(const std::string& ALyritFolder, bool AEnabled)
{
    if (!AEnabled || !SpeechKitPresent(ALyritFolder)) return -1;
    return lyrLoad(ALyritFolder);
}

std::intptr_t AssistClick(const std::string& ALyritFolder, std::intptr_t ATag)
{
    if (!SpeechKitPresent(ALyritFolder)) return ATag;
    if (ATag == 1) {
        lyrUnload();
        return 0;
    }
    lyrLoad(ALyritFolder);
    return 1;
}

} // namespace lmx
