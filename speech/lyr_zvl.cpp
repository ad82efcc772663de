/*
 * Offers the speech kit as plain functions around one shared engine. lyrLoad looks for a program
 * and its libraries, checks them and opens the program file; LoadPaths then hands the paths and
 * the open descriptor to the engine and starts it. Most other calls take their own reference to
 * the engine and do nothing, or return -1, when there is none. lyrUnload gives the handlers back,
 * waits briefly for the runs, and shuts the engine down before dropping it.
 */
#include "lyr_zvl.h"

#include "lyr_config.h"
#include "lyr_engine.h"
#include "rtl_fileutils.h"
#include "zvl_timers.h"

#include <chrono>
#include <climits>
#include <unistd.h>

using lyr::LyrEngine;
using lyr::LyrLoaded;

namespace {

std::string ProgramFolder()
{
    char Buf[PATH_MAX];
    // readlink writes no closing zero, so the string is built from the returned length. If the
    // link cannot be read, the program's first argument is used.
    const ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
    const std::string Exe = N > 0 ? std::string(Buf, static_cast<std::size_t>(N)) : ExpandFileName(ParamStr(0));
    return ExtractFilePath(Exe);
}

// The runs had a signal to stop; give them a moment to end and be reaped.
void AwaitRuns(lyr::TSpeechRuns& Runs)
{
    // Waits at most 100 ms, looking about every 2 ms; a run still going after that is left in the
    // list.
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (Runs.Count() > 0 && std::chrono::steady_clock::now() < Until) {
        Runs.Reap();
        if (Runs.Count() > 0) usleep(2000);
    }
}

// Takes AProgramFd over, whatever the result.
int LoadPaths(const std::string& Program, int AProgramFd, const std::string& EspeakLib, const std::string& PortAudio,
              const std::string& Data)
{
    if (LyrLoaded()) {
        if (AProgramFd >= 0) close(AProgramFd);
        return -1;
    }
    auto& E = LyrEngine();
    if (!E) E = std::make_shared<lyr::TLYR>();
    // A data folder that does not exist leaves the engine's DataDir as it was, while an empty one
    // clears it.
    if (Data.empty() || DirectoryExists(Data)) E->DataDir = Data;
    E->EspeakPath = Program;
    // An engine left from an earlier load may still hold a descriptor, which is closed before the
    // new one takes its place.
    if (E->ProgramFd >= 0) close(E->ProgramFd);
    E->ProgramFd = AProgramFd;
    E->LibEspeakPath = EspeakLib;
    E->LibPortAudioPath = PortAudio;
    return E->Start();
}

} // namespace

int lyrLoad(const std::string& Folder)
{
    const std::string D = Folder.empty() ? ProgramFolder() : Folder;
    lyr::TKitPaths P;
    const bool Kit = lyr::KitAt(D, false, P) || lyr::KitAt(D, true, P);
    if (!Kit) {
        // The system's espeak is tried only when neither kit lookup succeeds; the data folder and
        // PortAudio path are then cleared so that none from a kit are passed on.
        P.Program = lyr::SystemEspeak([](const std::string& F) { return FileExists(F); });
        if (P.Program.empty()) return -1;
        P.Data.clear();
        P.PortAudio.clear();
        P.FromKit = false;
    }
    if (const std::string Why = lyr::UntrustedReason(P); !Why.empty()) {
        lyr::Report("not loaded: " + Why);
        return -1;
    }
    if (Kit && lyr::CheckExecutable(P.Program, true) != 0) return -1;
    std::string Why;
    const int Fd = lyr::OpenTrustedProgram(P.Program, Kit, Why);
    if (Fd < 0) {
        lyr::Report("not loaded: " + Why);
        return -1;
    }
    return LoadPaths(P.Program, Fd, P.EspeakLib, P.PortAudio, P.Data);
}

int lyrLoadPaths(const std::string& Program, const std::string& EspeakLib, const std::string& PortAudio,
                 const std::string& Data)
{
    // Tested before OpenProgram, so a second load opens no file.
    if (LyrLoaded()) return -1;
    return LoadPaths(Program, lyr::OpenProgram(Program), EspeakLib, PortAudio, Data);
}

int lyrUnload()
{
    LyrLoaded() = false;
    // This reference keeps the engine alive through the steps below, even after the shared one is
    // reset.
    std::shared_ptr<lyr::TLYR> E = LyrEngine();
    if (!E) return -1;
    E->RestoreHandlers();
    AwaitRuns(E->Runs);
    E->Shutdown();
    LyrEngine().reset();
    return 0;
}

void lyrUnhookAll()
{
    if (auto E = LyrEngine()) E->RestoreHandlers();
}

void lyrHookAll()
{
    auto E = LyrEngine();
    if (!E) return;
    E->HookAll();
    // HookAll may have led to the engine being unloaded or replaced, so it is compared again
    // before its timer is used.
    if (LyrEngine() != E || !E->WatcherTimer) return;
    E->ComponentCount = 0;
    E->CountComponents(zvlApplication());
    // The present count becomes the recorded one before the watcher timer starts.
    E->RecordedCount = E->ComponentCount;
    E->WatcherTimer->SetEnabled(true);
}

void lyrPause()
{
    if (auto E = LyrEngine()) {
        if (E->WatcherTimer) E->WatcherTimer->SetEnabled(false);
        // KeyPress and KeyPhrase both leave early while this is set.
        E->Paused = true;
    }
}

void lyrResume()
{
    if (auto E = LyrEngine()) E->Paused = false;
}

int lyrSetVoice(std::int8_t Gender, const std::string& Language, std::int32_t Speed, std::int32_t Pitch,
                std::int32_t Volume)
{
    auto E = LyrEngine();
    if (!E) return -1;
    // Replaces all five settings at once, so a -1 resets a number set earlier. Read uses its own
    // voice in place of this one.
    E->Voice = lyr::TVoice{Language, lyr::VariantOfGender(Gender), Speed, Pitch, Volume};
    return 0;
}

int lyrSay(const std::string& Text)
{
    auto E = LyrEngine();
    if (!E) return -1;
    // Stops the phrase timer first, so that a waiting key phrase does not follow and cut into this
    // text.
    if (E->PhraseTimer) E->PhraseTimer->SetEnabled(false);
    E->Speak(Text);
    return 0;
}

int lyrStop()
{
    auto E = LyrEngine();
    if (!E) return -1;
    if (E->PhraseTimer) E->PhraseTimer->SetEnabled(false);
    E->StopSpeech();
    return 0;
}

bool lyrIsLoaded()
{
    return LyrLoaded();
}
