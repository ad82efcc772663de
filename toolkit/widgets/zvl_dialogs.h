// zvl_dialogs: the toolkit's standard dialogs. The message box shows a
// wrapped text and one OK button; the message dialog shows an icon for its
// kind, a bold main message, a wrapped informative text and a centred row of
// buttons taken from a set, and it is what the main loop shows for an
// exception nobody handled. The base dialog is the OK and Cancel frame the
// other dialogs build on. Each is made for one use, shown modally and freed.
//
// Including this header is using the unit: its start-up installs the
// message dialog as the main loop's exception dialog.
#pragma once

#include "rtl_set.h"
#include "zvl_form.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <string>
#include <vector>

class TStringList;
class TStrings;
class TzvlBevel;
class TzvlButton;
class TzvlFontBase;
class TzvlLabel;

// Ordinals 1 to 11 are the modal results mrOK to mrHelp; mbClose yields 12.
enum TzvlMsgDlgBtn {
    mbNoButton, mbOK, mbCancel, mbYes, mbNo, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TzvlMsgDlgButtons = TSet<TzvlMsgDlgBtn>;

enum TzvlMessageKind : std::int32_t { mkAbout, mkWarning, mkCritical, mkInformation, mkQuestion };

// The caption of a message button in the current translation; empty for mbNoButton.
std::string MsgDlgBtnText(TzvlMsgDlgBtn AButton);

// Splits AText at its line breaks (CR, LF, or CR LF) into ALines and breaks
// every line wider than AMaxWidth in AFont after its last fitting space, or,
// with no space to break at, after its last fitting character (at least one
// character a line, so it always ends). A text always gives at least one
// line. Returns the widest width measured. A null font measures 0.
std::int32_t WrapTextLines(const std::string& AText, TStrings* ALines, const TzvlFontBase* AFont,
                           std::int32_t AMaxWidth);

class TzvlMessageBox : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TzvlMessageBox(TComponent* AOwner);
    ~TzvlMessageBox() override;
    void AfterCreate() override;

    // Wraps the text and sizes the box and its button to it.
    void SetMessage(const std::string& AMessage);
    bool CentreText() const { return FCentreText; }
    void SetCentreText(bool Value) { FCentreText = Value; }
    const TStringList* Lines() const { return FLines; }
    TzvlButton* Button() const { return FButton; }
    std::int32_t LineHeight() const { return FLineHeight; }

    // Never becomes the main form, which would end the program on closing.
    void PrepareWindowAttributes() override;
    void Paint() override;
    // The copy key puts the text on the clipboard and Esc closes the box,
    // both consumed; they reach the box from the focused button too.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    // Takes the button's caption from the current translation first.
    void ShowTree() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    TzvlButton* FButton = nullptr;
    TStringList* FLines = nullptr;
    zvl::TWidgetFont FFont{"#Label1"};
    std::int32_t FMargin = 10;
    std::int32_t FLineHeight = 0;
    std::int32_t FMaxLineWidth = 500;
    bool FCentreText = false;
};

class TzvlMessageDialog : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TzvlMessageDialog(TComponent* AOwner);
    ~TzvlMessageDialog() override;
    void AfterCreate() override;

    const std::string& Message() const { return FMessage; }
    // Also the caption of lblName1.
    void SetMessage(const std::string& AText);
    // Wraps the text and makes the dialog high enough for it.
    void SetInformativeText(const std::string& AText);
    // The informative lines, each followed by a line feed; empty when none were set.
    std::string GetInformativeText() const;
    const TStringList* InformativeLines() const { return FInformativeLines; }
    TzvlMsgDlgButtons Buttons() const { return FButtons; }
    void SetButtons(TzvlMsgDlgButtons Value) { FButtons = Value; }
    TzvlMsgDlgBtn DefaultButton() const { return FDefaultButton; }
    void SetDefaultButton(TzvlMsgDlgBtn Value) { FDefaultButton = Value; }
    TzvlMessageKind Kind() const { return FKind; }
    void SetKind(TzvlMessageKind Value) { FKind = Value; }
    std::int32_t LineHeight() const { return FLineHeight; }

    // Makes and places the buttons; call it once, after the texts and the
    // button set, before showing.
    void PrepareLayout();
    // The buttons PrepareLayout made, left to right.
    int DialogButtonCount() const { return static_cast<int>(FButtonList.size()); }
    TzvlButton* DialogButton(int Index) const;

    // An empty title becomes the kind's title (an information dialog keeps
    // the title it had).
    void SetWindowTitle(const std::string& ATitle) override;
    void PrepareWindowAttributes() override;
    void Paint() override;
    // The copy key puts message and informative text on the clipboard
    // (consumed); Esc means Cancel and still travels on.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    // Then gives the default button the focus.
    void ShowTree() override;
    // A close without a result counts as Cancel.
    void PerformClose() override;

    // The toolkit's About box, shown modally.
    static void AboutToolkit(const std::string& ATitle);
    // A critical-error dialog, shown modally. A Cancel result when AButtons
    // has no Cancel button (the window was closed) gives ACancelResult.
    static TzvlMsgDlgBtn ShowCriticalError(const std::string& ATitle, const std::string& AText,
                                           TzvlMsgDlgButtons AButtons, TzvlMsgDlgBtn ADefaultButton,
                                           TzvlMsgDlgBtn ACancelResult);

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlLabel* lblName1 = nullptr;
    TzvlBevel* pnlIcon = nullptr;

private:
    TStringList* FInformativeLines = nullptr;
    std::string FMessage;
    TzvlMsgDlgButtons FButtons;
    TzvlMsgDlgBtn FDefaultButton = mbNoButton;
    TzvlMessageKind FKind = mkAbout;
    std::vector<TComponentRef<TzvlButton>> FButtonList;
    std::int32_t FMaxLineWidth = 400;
    zvl::TWidgetFont FFont{"#Label1"};
    std::int32_t FTextTop = 60;
    std::int32_t FLineHeight = 0;
    bool FIconHidden = false;
};

// A message box without owner, titled ATitle, shown modally and freed.
void ShowMessageWindow(const std::string& AMessage, const std::string& ATitle, bool ACentreText = false);
// ShowMessageWindow titled "Message".
void ShowInfoMessage(const std::string& AMessage, bool ACentreText = false);

class TzvlBaseDialog : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TzvlBaseDialog(TComponent* AOwner);
    // Runs ApplyCaptions.
    void AfterCreate() override;

    // The buttons' click handlers. OK only sets the result, which ends the
    // modal loop; descendants validate first. Cancel also closes.
    virtual void OKButtonClicked();
    virtual void CancelButtonClicked();
    // The button captions from the current translation; descendants add
    // their own texts.
    virtual void ApplyCaptions();

    // Esc runs CancelButtonClicked and travels on; other keys go the usual way.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    // A close without a result counts as Cancel.
    void PerformClose() override;
    void PrepareWindowAttributes() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    std::int32_t Spacing = 6;
    std::int32_t DefaultButtonWidth = 80;
    TzvlButton* btnOK = nullptr;
    TzvlButton* btnCancel = nullptr;
};

namespace zvl {

// The unit's start-up; running it again does nothing.
bool InitDialogsUnit();

namespace {
[[maybe_unused]] const bool DialogsUnitStarted = InitDialogsUnit();
} // namespace

} // namespace zvl
