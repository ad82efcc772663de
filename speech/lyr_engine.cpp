#include "lyr_engine.h"

#include "zvl_edit.h"
#include "zvl_timers.h"

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace lyr {

namespace {

TReporter& Reporter()
{
    static TReporter R;
    return R;
}

std::uint16_t ReadFPUControlWord()
{
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t W = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(W));
    return W;
#else
    return 0;
#endif
}

void WriteFPUControlWord(std::uint16_t W)
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ __volatile__("fldcw %0" : : "m"(W));
#else
    (void)W;
#endif
}

// All six exceptions masked on both units, whatever a library set.
void MaskFloatingPointExceptions()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_setcsr(_mm_getcsr() | 0x1F80);
    WriteFPUControlWord(0x133F);
#endif
}

} // namespace

void SetReporter(TReporter R)
{
    Reporter() = std::move(R);
}

void Report(const std::string& Text)
{
    if (Reporter())
        Reporter()(Text);
    else
        zvlApplication()->WriteDebugLine("Speech: " + Text);
}

std::shared_ptr<TLYR>& LyrEngine()
{
    static auto* E = new std::shared_ptr<TLYR>;
    return *E;
}

bool& LyrLoaded()
{
    static bool Loaded = false;
    return Loaded;
}

bool IsSecret(TObject* O)
{
    auto* E = dynamic_cast<TzvlBaseEdit*>(O);
    return E && E->PasswordMode();
}

TLYR::~TLYR()
{
    // Timers are freed by Shutdown; at program end the application has
    // already freed whatever timers remain.
    Runs.Reap();
    if (ProgramFd >= 0) close(ProgramFd);
}

int TLYR::Start()
{
    if (LyrLoaded()) return -1;
    SavedFPUControlWord = ReadFPUControlWord();
    LyrLoaded() = false;
    MaskFloatingPointExceptions();

    std::weak_ptr<TLYR> Self = weak_from_this();
    if (!PhraseTimer) PhraseTimer = New<TzvlTimer>(50000);
    if (!WatcherTimer) WatcherTimer = New<TzvlTimer>(50000);
    PhraseTimer->SetEnabled(false);
    WatcherTimer->SetEnabled(false);
    PhraseTimer->OnTimer = [Self](TObject*) {
        if (auto E = Self.lock()) E->RunPhrase();
    };
    Paused = false;
    StartFailureReported = false;
    WordBuffer.clear();
    SentenceBuffer.clear();
    Voice = TVoice{};
    Speak("lyr is working...");

    ComponentCount = 0;
    CountComponents(zvlApplication());
    RecordedCount = ComponentCount;
    HookAll();

    PhraseTimer->SetEnabled(false);
    PhraseTimer->SetInterval(600);
    WatcherTimer->SetEnabled(false);
    WatcherTimer->SetInterval(700);
    WatcherTimer->OnTimer = [Self](TObject*) {
        if (auto E = Self.lock()) E->WatcherTick();
    };
    WatcherTimer->SetEnabled(true);
    LyrLoaded() = true;
    return 0;
}

void TLYR::Shutdown()
{
    Runs.Reap();
    if (ProgramFd >= 0) close(ProgramFd);
    ProgramFd = -1;
    FreeAndNil(PhraseTimer);
    FreeAndNil(WatcherTimer);
    WriteFPUControlWord(SavedFPUControlWord);
}

void TLYR::Speak(const std::string& Text)
{
    std::vector<std::string> Argv{EspeakPath};
    for (std::string& A : SpeechArguments(Voice, DataDir, Text)) Argv.push_back(std::move(A));
    if (ProgramFd >= 0 && Runs.Start(Argv, SpeechEnvironment(LibEspeakPath, LibPortAudioPath), ProgramFd) > 0) return;
    // Once, then quiet: every mouse move would report it again.
    if (StartFailureReported) return;
    StartFailureReported = true;
    Report("cannot start " + EspeakPath);
}

void TLYR::StopSpeech()
{
    Runs.StopAll();
}

void TLYR::CountComponents(TComponent* C)
{
    if (!C) return;
    ComponentCount += C->ComponentCount();
    for (TComponent* Child : C->ComponentList())
        if (Child->ComponentCount() > 0) CountComponents(Child);
}

void TLYR::WatcherTick()
{
    if (!WatcherTimer) return;
    WatcherTimer->SetEnabled(false);
    if (!LyrLoaded()) return;
    ComponentCount = 0;
    CountComponents(zvlApplication());
    if (ComponentCount != RecordedCount) {
        const std::int32_t Count = ComponentCount;
        RestoreHandlers();
        HookAll();
        // Hooking lets events through, and one of them may have unloaded us.
        if (!LyrLoaded() || !WatcherTimer) return;
        RecordedCount = Count;
    }
    WatcherTimer->SetEnabled(true);
}

} // namespace lyr
