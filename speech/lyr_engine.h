// lyr_engine: the one speech engine. It speaks through espeak runs and
// learns what the user does by taking over event handlers of the
// application, its forms and their widgets. Every hook it installs holds
// its own record (the replaced handler and a weak link to the object), so
// events always reach the program's handler, and a freed object is never
// touched. Phrases wait on one shared timer: the last event wins.
#pragma once

#include "lyr_phrases.h"
#include "lyr_runs.h"
#include "rtl_object.h"
#include "zvl_main.h"
#include "zvl_widget.h"
#include "zvl_basegrid.h"
#include "zvl_trackbar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TzvlTimer;

namespace lyr {

// One hooked object: the handlers it had before, and how to give them back.
struct THookRecord {
    TComponentRef<TComponent> Target;
    std::string Kind;
    TKeyPressEvent SavedOnKeyPress;
    TNotifyEvent SavedOnClick;
    TNotifyEvent SavedOnEnter;
    TMouseButtonEvent SavedOnMouseDown;
    TNotifyEvent SavedOnChange;
    TNotifyEvent SavedOnDestroy;
    TzvlKeyCharEvent SavedOnKeyChar;
    TzvlFocusChangeNotify SavedOnFocusChange;
    TTrackBarChange SavedOnTrackBarChange;
    TMouseMoveEvent SavedOnMouseMove;
    bool KeysTaken = false;
    std::vector<std::function<void()>> Restores;
};
using TRecordPtr = std::shared_ptr<THookRecord>;

enum TPhrase { phNone, phClick, phChange, phTrackBar, phGridCell, phMouseMove, phEnter, phKey };

// Failures the kit reports (a run that cannot start, an untrusted kit).
using TReporter = std::function<void(const std::string& Text)>;
void SetReporter(TReporter Reporter);
void Report(const std::string& Text);

class TLYR : public std::enable_shared_from_this<TLYR> {
public:
    TLYR() = default;
    ~TLYR();
    TLYR(const TLYR&) = delete;
    TLYR& operator=(const TLYR&) = delete;

    int Start();
    // Frees the runs' tracking and the timers (unloading).
    void Shutdown();
    void Speak(const std::string& Text);
    void StopSpeech();
    void CountComponents(TComponent* C);

    void HookAll();
    void HookComponents(TComponent* Owner);
    void RestoreHandlers();
    static std::string SpokenName(TObject* O);

    void WatcherTick();

    // The engine's state, in the order the kit keeps it.
    std::uint16_t SavedFPUControlWord = 0;
    std::int32_t ComponentCount = 0;
    bool Clicked = false;
    std::string LastMouseName;
    TSpeechRuns Runs;
    std::string WordBuffer;
    std::string SentenceBuffer;
    std::string EspeakPath;
    // The program open since the load, which every run starts from; -1
    // when it could not be opened (every run then fails).
    int ProgramFd = -1;
    std::string DataDir;
    std::string LibEspeakPath;
    std::string LibPortAudioPath;
    TVoice Voice;
    bool Paused = false;
    std::int32_t RecordedCount = 0;
    TComponentRef<TComponent> PendingSender;
    TzvlKeyCode PendingKey = 0;
    TPoint PendingMousePos{};
    TShiftState PendingShift;
    std::vector<TRecordPtr> Hooks;
    std::string PendingChar;
    std::int32_t PendingRow = 0, PendingCol = 0;
    std::int32_t PendingPosition = 0;
    TzvlTimer* WatcherTimer = nullptr;
    TzvlTimer* PhraseTimer = nullptr;
    TPhrase Pending = phNone;
    bool StartFailureReported = false;

private:
    friend struct THooks;
    TRecordPtr NewRecord(TComponent* Target, const std::string& Kind);
    void HookOwned(TComponent* C, bool FormOwned);
    // The first record of an object, or null.
    THookRecord* RecordOf(TObject* O) const;

    // The shared start of the mouse and value hooks: false when paused.
    bool Schedule(TObject* Sender, TPhrase Phrase, std::int32_t Delay, bool StopFirst);
    void DisablePhrase();
    void RunPhrase();
    void ClickPhrase();
    void ChangePhrase();
    void TrackBarPhrase();
    void GridCellPhrase();
    void MouseMovePhrase();
    void EnterPhrase();
    void KeyPhrase();

    void KeyPress(const TRecordPtr& R, TObject* Sender, TzvlKeyCode Key, TShiftState Shift);
    void KeyChar(TObject* Sender, const std::string& Char);
    // By value: giving the handlers back frees the hook that holds the record.
    void FormDestroy(TRecordPtr R, TObject* Sender);
    // Speaks in the reading voice at the speed, then puts the voice back.
    void Read(const std::string& Text, std::int32_t Speed);
    // Speaks the table phrase of a key; false for keys the table lacks.
    bool SpeakKeyTable(TObject* Sender, TzvlKeyCode Key);
    void SpeakTrackBarStep(TObject* Sender, std::int32_t Direction);
    void SpeakArrowKey(TObject* Sender, TzvlKeyCode Key);
    void SpeakReadingKey(TObject* Sender, TzvlKeyCode Key);

    std::unordered_map<const TObject*, THookRecord*> FIndex;
};

// The one engine (null when the kit is not loaded) and the loaded flag.
std::shared_ptr<TLYR>& LyrEngine();
bool& LyrLoaded();

// A password edit: nothing typed into it is ever collected or spoken.
bool IsSecret(TObject* O);

} // namespace lyr
