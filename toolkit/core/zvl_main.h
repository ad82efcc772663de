// zvl_main: the public application and window classes, the main loop and
// the debug log. Programs reach the one application through zvlApplication,
// call Initialize, make their forms with CreateForm and enter Run.
#pragma once

#include "rtl_exceptions.h"
#include "rtl_resstr.h"
#include "zvl_interface.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TKeyPressEvent = std::function<void(TObject* Sender, TzvlKeyCode& KeyCode, TShiftState& ShiftState, bool& Consumed)>;

class TzvlWindow : public TzvlWindowImpl {
    using Base = TzvlWindowImpl;

public:
    // A window owned by another window is its child unless it asks to be a
    // modal or popup window.
    explicit TzvlWindow(TComponent* AOwner, TzvlWindowKind AKind = wkTopLevel);
    ~TzvlWindow() override;

    void AfterConstruction() override;
    // The window's canvas, a TzvlCanvas; the window frees it.
    virtual TzvlCanvasBase* NewCanvas();

    TzvlWindowBase* GetParent() const { return GetParentWindow(); }
    void SetParent(TzvlWindowBase* AParent) { SetParentWindow(AParent); }
};

class TzvlApplication : public TzvlApplicationImpl {
    using Base = TzvlApplicationImpl;

public:
    // Never raises because of the display: a failure leaves IsInitialized false.
    explicit TzvlApplication(const std::string& AParams);
    ~TzvlApplication() override;

    // Raises "Failed to initialize the Application object!" when the display,
    // input method or input context did not open.
    void Initialize();

    // Makes a component owned by the application; AReference is set before
    // AfterConstruction runs, so code run there can already use it. The
    // first form made becomes MainForm when there is none.
    template <class T>
    void CreateForm(T*& AReference);

    // Closes every owned component except MainForm, newest first, then ends Run.
    void Terminate();
    int GetFormCount() const { return ComponentCount(); }
    TComponent* GetForm(int Index) const { return Components(Index); }
    TStringList* FontFamilies() { return NativeFontFamilies(); }
    // A new font for a description or "#" and an alias name; null when it
    // cannot be opened. The caller owns it.
    TzvlFont* AcquireFont(const std::string& AFontDesc);
    const std::string& Params() const { return FParams; }

    // Turns until Terminated; an exception escaping a turn goes to
    // HandleException and the loop goes on.
    void Run();
    // One turn: wait for and translate at most one event, deliver every
    // queued message, fire the due timers. The wait ends with the first
    // event, at the earliest due timer, or after ATimeout ms (negative: no
    // limit); queued messages end it at once.
    void WaitWindowMessage(std::int32_t ATimeout);
    // Handles the window-system events that are pending, then returns.
    void ProcessMessages();
    // For the exception being handled (call it inside a catch block).
    void HandleException(TObject* Sender);

    // Copies the translated month and day names and Boolean texts into the
    // runtime's format settings (Initialize does it after the catalogues).
    void ApplyTranslatedTexts();
    void WriteDebugLine(const std::string& AText) override;
    void NestedTurn() override { WaitWindowMessage(500); }
    void WriteDebugPair(const std::string& AText, const std::string& AValue);

    // Hints and help (zvl_help): the hint delay restarts from now.
    void SetHintPause(std::int32_t AValue);
    void SetShowHint(bool AValue) { ShowHint = AValue; }
    // Places and shows the hint window at a screen point, sized to the text.
    void ActivateHint(const TPoint& APoint, const std::string& AText);
    // Stops a pending hint and hides a shown one.
    void HideHint();
    // The "nemora" viewer beside the executable, else found on the search path.
    std::string HelpViewerPath() const;
    // Each starts the viewer (true) or raises "Failed to find the help viewer.".
    bool ShowContextHelp(std::int32_t AContext);
    bool ShowKeywordHelp(const std::string& AKeyword);
    bool ShowApplicationHelp();
    // ZVL_MSG_HINT (hint timing) and ZVL_MSG_RELEASE (deferred freeing).
    void Dispatch(TzvlMessage& Msg) override;

    std::int32_t HintPause = 500;
    bool ShowHint = true;
    TExceptionEvent OnException;
    bool StopOnException = false;
    TKeyPressEvent OnKeyPress;
    std::int32_t DragThreshold = 5;

private:
    void ShowException(const std::exception& E);

    std::string FParams;
};

template <class T>
void TzvlApplication::CreateForm(T*& AReference)
{
    AReference = nullptr;
    // Like New<T>, but the reference is set between construction and AfterConstruction.
    T* Obj = new T(this);
    AReference = Obj;
    try {
        Obj->AfterConstruction();
    } catch (...) {
        AReference = nullptr;
        Free(Obj);
        throw;
    }
    if constexpr (std::is_base_of_v<TzvlWindowBase, T>)
        if (Obj->IsForm() && !MainForm()) SetMainForm(Obj);
}

// The application, made on first use.
TzvlApplication* zvlApplication();
// One main-loop turn for nested loops (modal forms, clipboard waits).
void WaitOneTurn();
// Writes a report of the exception being handled to standard output.
void DumpExceptionReport();

namespace zvl {

// Shows an exception the main loop caught. The message dialog installs
// itself here (also during static initialisation); until then the
// exception's class and text go to standard error.
using TExceptionDialog = std::function<void(const std::string& Title, const std::string& Text)>;
void SetExceptionDialog(TExceptionDialog ADialog);

// Reports the exception being handled where no caller can take it (work
// done while a component is freed) as a main-loop turn would: through the
// application's HandleException; while there is no application (the
// program's end), its class and text go to standard error.
void ReportException(TObject* Sender);

// Start-up of the unit: chooses the debug output once and makes the queue
// entries. zvlApplication runs it when the program has not.
void InitMainUnit();
// Shut-down: frees the application, then closes a debug file it opened.
void DoneMainUnit();

} // namespace zvl
