#include "zvl_main.h"

#include "rtl_process.h"
#include "rtl_sysutils.h"
#include "zvl_caret.h"
#include "zvl_cmdlineparams.h"
#include "zvl_constants.h"
#include "zvl_help.h"
#include "zvl_image.h"
#include "zvl_messages.h"
#include "zvl_stdimages.h"
#include "zvl_style.h"
#include "zvl_stylemanager.h"
#include "zvl_timers.h"
#include "zvl_translations.h"
#include "zvl_utils.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// The registered application when it is the public one.
TzvlApplication* CurrentPublicApplication() { return dynamic_cast<TzvlApplication*>(zvl::CurrentApplication()); }

// Held in a function so that a unit's start-up may install the dialog
// before this file's own objects are initialised.
zvl::TExceptionDialog& ExceptionDialog()
{
    static zvl::TExceptionDialog Dialog;
    return Dialog;
}

// "EZorvelException" for a thrown EZorvelException; namespaces dropped.
std::string ClassNameOf(const std::type_info& T)
{
    int Status = 0;
    std::unique_ptr<char, void (*)(void*)> Plain(abi::__cxa_demangle(T.name(), nullptr, nullptr, &Status), std::free);
    std::string Name = Status == 0 && Plain ? Plain.get() : T.name();
    const auto Colon = Name.rfind("::");
    return Colon == std::string::npos ? Name : Name.substr(Colon + 2);
}

void PrintLine(std::FILE* F, const std::string& Line)
{
    std::fputs((Line + "\n").c_str(), F);
    std::fflush(F);
}

} // namespace

TzvlWindow::TzvlWindow(TComponent* AOwner, TzvlWindowKind AKind) : TzvlWindowImpl(AOwner, AKind)
{
    InitSize(16, 16);
    SetMinWidth(2);
    SetMinHeight(2);
    if (AKind != wkModal && AKind != wkPopup)
        SetWindowKind(dynamic_cast<TzvlWindow*>(AOwner) ? wkChild : wkTopLevel);
}

TzvlWindow::~TzvlWindow() { FreeAndNil(FCanvas); }

void TzvlWindow::AfterConstruction()
{
    Base::AfterConstruction();
    FCanvas = NewCanvas();
}

TzvlCanvasBase* TzvlWindow::NewCanvas() { return New<TzvlCanvas>(this); }

TzvlApplication::TzvlApplication(const std::string& AParams) : FParams(AParams)
{
    try {
        TzvlCommandLineParams* P = GetCommandLineParams();
        OpenDisplay(P->HasParam("display") ? P->GetParam("display") : std::string());
    } catch (const std::exception& E) {
        // The runtime's exception printer: one line on standard output.
        PrintLine(stdout, ClassNameOf(typeid(E)) + ": " + E.what());
    }
    if (IsInitialized()) {
        FDisplayWidth = QueryScreenWidth();
        FDisplayHeight = QueryScreenHeight();
    }
}

TzvlApplication::~TzvlApplication()
{
    zvl::DoneHints();
    BeginClosing();
    DestroyComponents();
    zvl::FreeFontAliasList();
    zvl::FreeImageRegistry();
    GetStyleManager()->FreeStyleInstance();
    SetCurrentStyle(nullptr);
    zvl::FreeCaret();
    zvl::DoneTimers();
    zvl::FreeFontCache();
    DoneMessageQueue();
    // The X11 part closes the display after this.
}

void TzvlApplication::Initialize()
{
    if (!IsInitialized()) throw EZorvelException("Failed to initialize the Application object!");
    // The timer list exists from the first timer on.
    zvl::CreateFontAliasList();
    TzvlCommandLineParams* P = GetCommandLineParams();
    if (P->HasParam("style")) GetStyleManager()->SelectStyle(P->GetParam("style"));
    SetCurrentStyle(GetStyleManager()->ActiveStyle());
    zvl::Caret();
    zvl::CreateImageRegistry();
    zvl::RegisterStandardImages(ImageRegistry());
    LoadTranslations(ApplicationNameText(), ExecutableDirectory(), "");
    ApplyTranslatedTexts();
    zvl::InitHints();
}

void TzvlApplication::ApplyTranslatedTexts()
{
    // The runtime keeps these as plain texts; the message dialog's button
    // captions are translatable texts read at each use and need no copy.
    const TResourceString* Short[12] = {&rsShortJan, &rsShortFeb, &rsShortMar, &rsShortApr, &rsShortMay, &rsShortJun,
                                        &rsShortJul, &rsShortAug, &rsShortSep, &rsShortOct, &rsShortNov, &rsShortDec};
    const TResourceString* Long[12] = {&rsLongJan, &rsLongFeb, &rsLongMar, &rsLongApr, &rsLongMay, &rsLongJun,
                                       &rsLongJul, &rsLongAug, &rsLongSep, &rsLongOct, &rsLongNov, &rsLongDec};
    const TResourceString* ShortDay[7] = {&rsShortSun, &rsShortMon, &rsShortTue, &rsShortWed,
                                          &rsShortThu, &rsShortFri, &rsShortSat};
    const TResourceString* LongDay[7] = {&rsLongSun, &rsLongMon, &rsLongTue, &rsLongWed,
                                         &rsLongThu, &rsLongFri, &rsLongSat};
    for (int I = 0; I < 12; ++I) {
        FormatSettings.ShortMonthNames[I] = Short[I]->Get();
        FormatSettings.LongMonthNames[I] = Long[I]->Get();
    }
    for (int I = 0; I < 7; ++I) {
        FormatSettings.ShortDayNames[I] = ShortDay[I]->Get();
        FormatSettings.LongDayNames[I] = LongDay[I]->Get();
    }
    TrueBoolStrs = {rsTrue.Get()};
    FalseBoolStrs = {rsFalse.Get()};
}

void TzvlApplication::Terminate()
{
    // Weak links: a close handler may free other components or make new ones.
    std::vector<TComponentRef<TComponent>> Owned;
    Owned.reserve(ComponentList().size());
    for (TComponent* C : ComponentList()) Owned.emplace_back(C);
    TComponent* Main = MainForm();
    for (std::size_t I = Owned.size(); I-- > 0;) {
        TComponent* C = Owned[I].Get();
        if (C && C != Main) SendMessage(this, C, ZVL_MSG_CLOSE);
    }
    FTerminated = true;
}

TzvlApplication* zvlApplication()
{
    if (auto* A = CurrentPublicApplication()) return A;
    zvl::InitMainUnit();
    return New<TzvlApplication>(std::string());
}

void TzvlApplication::WaitWindowMessage(std::int32_t ATimeout)
{
    // No other thread queues calls for the main thread in this toolkit.
    // The wait ends at the next event or the earliest due timer.
    NativeWaitEvent(ATimeout);
    DeliverMessages();
    CheckTimers();
    // Help viewers and browsers run detached; collect the finished ones.
    zvl::ReapChildren();
}

void TzvlApplication::Run()
{
    do {
        try {
            // Idle, the loop sleeps until an event comes or a timer is due.
            WaitWindowMessage(-1);
        } catch (...) {
            HandleException(this);
        }
    } while (!FTerminated);
}

void TzvlApplication::ProcessMessages()
{
    for (;;) {
        Flush();
        if (!NativeEventsPending()) return;
        WaitWindowMessage(250);
    }
}

void TzvlApplication::HandleException(TObject* Sender)
{
    std::exception_ptr P = std::current_exception();
    if (!P) return;
    try {
        std::rethrow_exception(P);
    } catch (const EAbort&) {
        return;  // silent, and never ends the program
    } catch (const std::exception& E) {
        // An exception from the handler or the dialog is not caught again.
        if (OnException) OnException(Sender, E);
        else ShowException(E);
    } catch (...) {
        const std::type_info* T = abi::__cxa_current_exception_type();
        PrintLine(stdout, "Exception object " + (T ? ClassNameOf(*T) : std::string("?")) + " is not of class Exception.");
    }
    if (StopOnException) FTerminated = true;
}

void TzvlApplication::ShowException(const std::exception& E)
{
    if (ExceptionDialog()) ExceptionDialog()(rsErrUnexpected, E.what());
    else PrintLine(stderr, ClassNameOf(typeid(E)) + ": " + E.what());
}

void WaitOneTurn() { zvlApplication()->WaitWindowMessage(500); }

void DumpExceptionReport()
{
    void* Frames[64];
    const int N = backtrace(Frames, 64);
    char Addr[32];
    std::snprintf(Addr, sizeof Addr, "%016llX", static_cast<unsigned long long>(
                                                     reinterpret_cast<std::uintptr_t>(N > 0 ? Frames[0] : nullptr)));
    std::string Report = " Stack trace:\nAn unhandled exception occurred at $" + std::string(Addr) + " :\n";
    try {
        if (std::exception_ptr P = std::current_exception()) std::rethrow_exception(P);
    } catch (const std::exception& E) {
        Report += ClassNameOf(typeid(E)) + " : " + E.what() + "\n";
    } catch (...) {
        const std::type_info* T = abi::__cxa_current_exception_type();
        Report += "Exception object " + (T ? ClassNameOf(*T) : std::string("?")) + " is not of class Exception.\n";
    }
    if (char** Symbols = backtrace_symbols(Frames, N)) {
        for (int I = 0; I < N; ++I) Report += std::string("  ") + Symbols[I] + "\n";
        std::free(Symbols);
    }
    Report += "\n";
    std::fputs(Report.c_str(), stdout);
    std::fflush(stdout);
}

namespace zvl {

void SetExceptionDialog(TExceptionDialog ADialog) { ExceptionDialog() = std::move(ADialog); }

void FreeApplication()
{
    TzvlApplication* A = CurrentPublicApplication();
    Free(A);
}

void ReportException(TObject* Sender)
{
    if (TzvlApplication* A = CurrentPublicApplication()) {
        A->HandleException(Sender);
        return;
    }
    try {
        if (std::exception_ptr P = std::current_exception()) std::rethrow_exception(P);
    } catch (const std::exception& E) {
        PrintLine(stderr, ClassNameOf(typeid(E)) + ": " + E.what());
    } catch (...) {
    }
}

} // namespace zvl
