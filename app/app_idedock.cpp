/*
 * Places the designer's bar beside an IDE and decides what closing the bar and handed-over texts
 * do. At start DockAtStart leads to DockBesideIDE, which rearranges the bar, reads the IDE's
 * options file and lets DockPlace work out the position from its text. Later the hand-off poll
 * calls PostReceived, and a close of the bar goes through MainCloseQuery. These two share
 * QuitRequested, which makes a handed-over "quit" end the program instead of hiding it.
 */
#include "app_idedock.h"

#include "app_handoff.h"
#include "app_startup.h"
#include "frm_main_designer.h"
#include "lmx_context.h"
#include "lmx_designedform.h"
#include "lmx_formdesigner.h"
#include "lmx_maindesigner.h"
#include "lmx_settings.h"
#include "rtl_fileio.h"
#include "rtl_fileutils.h"
#include "rtl_sysutils.h"
#include "zvl_main.h"
#include "zvl_menu.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace lmx {

// PostReceived sets it once the user has agreed to quit; nothing here clears it again.
bool QuitRequested = false;

namespace {

// The six characters after the attribute's first opening, up to a quote.
// Absent: nullopt in AValue and true; present but not a number: false.
bool Attribute(std::string_view ABlock, std::string_view AName, std::optional<std::int32_t>& AValue)
{
    AValue.reset();
    const std::string Opening = std::string(AName) + "=\"";
    const std::size_t At = ABlock.find(Opening);
    if (At == std::string_view::npos) return true;
    // Six characters are enough for values up to 999999 and are cut at the quote: from Left="120"
    // the part 120 is converted. The first match in the block counts.
    std::string_view Six = ABlock.substr(At + Opening.size(), 6);
    Six = Six.substr(0, Six.find('"'));
    std::int32_t V = 0;
    if (!TryStrToInt(std::string(Six), V)) return false;
    AValue = V;
    return true;
}

std::int32_t Clamp(std::int32_t AValue, std::int32_t ALow, std::int32_t AHigh)
{
    // std::clamp is undefined when the upper bound is below the lower one, as with a screen width
    // of 0, where Left would get the range 0 to -1.
    return AHigh < ALow ? AValue : std::clamp(AValue, ALow, AHigh);
}

} // namespace

std::string MainIDEBlock(std::string_view AFileText)
{
    std::string Block;
    bool In = false;
    std::size_t At = 0;
    while (At < AFileText.size()) {
        std::size_t End = AFileText.find('\n', At);
        if (End == std::string_view::npos) End = AFileText.size();
        std::string_view Line = AFileText.substr(At, End - At);
        At = End + 1;
        if (!In && Line.find("<MainIDE>") != std::string_view::npos) In = true;
        // Lines are joined without their line feed, so an attribute is found only when name, sign
        // and quote stand together in one line. A block opened and closed on one line is kept, as
        // the end is tested after adding.
        if (In) Block += Line;
        if (Line.find("</MainIDE>") != std::string_view::npos) break;
    }
    return Block;
}

// Works on numbers and text alone, without touching a window. For IDE 1 a normal window at Left
// 100, Top 20, Width 1200 gives 290, 68 and 1010; for IDE 2 it gives 100, 89 and 1200.
// AAlwaysToFront then adds 1 or 2 to Left.
TDockPlace DockPlace(std::string_view AFileText, std::int32_t AIDE, std::int32_t AScreenWidth,
                     std::int32_t AScreenHeight, bool AAlwaysToFront, const TDockPlace& ACurrent)
{
    if (AIDE != 1 && AIDE != 2) return ACurrent;
    const std::string Block = MainIDEBlock(AFileText);
    const bool Maximized = Block.find("WindowState Value=\"Maximized\"") != std::string::npos;
    const bool Normal = !Maximized && Block.find("WindowState Value=\"Normal\"") != std::string::npos;
    std::optional<std::int32_t> L, T, W;
    // All three values are converted before anything is computed, so a bad one never leaves a
    // half-changed place. A missing one is no error: Left and Top then count as 0 and Width as the
    // screen's.
    if (Normal && !(Attribute(Block, "Left", L) && Attribute(Block, "Top", T) && Attribute(Block, "Width", W)))
        return ACurrent;

    TDockPlace P = ACurrent;
    // 64 bits: values from the file may be near the 32-bit limits.
    std::int64_t Left = P.Left, Top = P.Top, Width = P.Width;
    if (AIDE == 1) {
        // On a screen 1920 wide this gives Left 190 and Width 1730, which together reach the right
        // edge.
        if (Maximized) {
            Width = std::int64_t(AScreenWidth) - 190;
            Left = 190;
            Top = 43;
        } else if (Normal) {
            Left = std::int64_t(L.value_or(0)) + 190;
            Top = std::int64_t(T.value_or(0)) + 48;
            Width = W ? std::int64_t(*W) - 190 : std::int64_t(AScreenWidth) - 190;
        }
        if (AAlwaysToFront) Left += 1;
    } else if (Maximized) {
        Width = AScreenWidth;
        Left = 0;
        Top = 72;
    } else if (Normal) {
        Left = L.value_or(0);
        Top = std::int64_t(T.value_or(0)) + 69;
        Width = W.value_or(AScreenWidth);
        if (AAlwaysToFront) Left += 2;
    } else {
        return ACurrent;
    }
    // Narrows in two steps, first to 32 bits, then to the screen. A Left of 2147483837 becomes
    // 2147483647 and then 1919 on a screen 1920 wide; a Width of -90 becomes 1.
    auto Fit = [](std::int64_t V, std::int32_t Low, std::int32_t High) {
        return Clamp(static_cast<std::int32_t>(std::clamp<std::int64_t>(V, INT32_MIN, INT32_MAX)), Low, High);
    };
    P.Left = Fit(Left, 0, AScreenWidth - 1);
    P.Top = Fit(Top, 0, AScreenHeight - 1);
    P.Width = Fit(Width, 1, AScreenWidth);
    return P;
}

std::string HomeFolder()
{
    const char* H = std::getenv("HOME");
    // TempFolder already ends in "/", so IDEOptionsFile can append its part directly in both
    // cases.
    if (!H || !*H) return TempFolder();
    std::string Home = H;
    if (Home.back() != '/') Home += '/';
    return Home;
}

std::string IDEOptionsFile(std::int32_t AIDE)
{
    if (AIDE == 1) return HomeFolder() + ".lazarus/environmentoptions.xml";
    if (AIDE == 2) return HomeFolder() + ".typhon64/environmentoptions.xml";
    return {};
}

// The menu and button changes come first and stay even when the options file is missing or cannot
// be read; only the move of the bar depends on it.
void DockBesideIDE(TfrmMainDesigner& AWindow, std::int32_t AIDE)
{
    zvlApplication()->ProcessMessages();
    AWindow.Open->SetVisible(false);
    // Save takes the place of the hidden Open button.
    AWindow.Save->SetLeft(AWindow.Open->Left());
    AWindow.SetMenuItemVisible(TDesignerMenu::File, mainmenu::miNew, true);
    AWindow.SetMenuItemVisible(TDesignerMenu::File, mainmenu::miOpen, false);
    AWindow.SetMenuItemVisible(TDesignerMenu::File, mainmenu::miOpenRecent, false);
    AWindow.Save->ApplyGeometry();
    const std::string File = IDEOptionsFile(AIDE);
    if (File.empty() || !FileExists(File)) return;
    std::string Text;
    try {
        // An options file is a few tens of kilobytes; a huge or odd one is not read.
        Text = zvl::ReadRegularFile(File, 4 << 20);
    } catch (const std::exception&) {
        return;
    }
    const TDockPlace Now{AWindow.Left(), AWindow.Top(), AWindow.Width()};
    const TDockPlace P = DockPlace(Text, AIDE, zvlApplication()->DisplayWidth(), zvlApplication()->DisplayHeight(),
                                   ReadSettingBool(setting::AlwaysToFront), Now);
    // Without a change the window is not moved; otherwise its height is kept.
    if (P == Now) return;
    AWindow.SetPosition(P.Left, P.Top, P.Width, AWindow.Height());
    AWindow.ApplyGeometry();
}

void DockAtStart(TfrmMainDesigner& AWindow)
{
    if (AWindow.IDEMode && (IDESetting == 1 || IDESetting == 2)) DockBesideIDE(AWindow, IDESetting);
}

namespace {

// Whether closing the bar only hides the designer, for an IDE that runs.
bool CloseOnlyHides()
{
    // Hidden without a running poll, nothing could show the designer again.
    if (ReadSettingInt(setting::IDE) == 0 || QuitRequested || !ReadSettingBool(setting::RunOnlyOnce) ||
        !PostListenerRunning())
        return false;
    return IsInstanceRunning("typhon") || IsInstanceRunning("lazarus") || IsInstanceRunning("orbix");
}

} // namespace

// Either asks about unsaved edits and passes the answer on, or refuses the close and hides the
// windows. In the second case the program goes on running and its poll can bring it back.
void MainCloseQuery(TfrmMainDesigner& AWindow, bool& ACanClose)
{
    ACanClose = true;
    if (!CloseOnlyHides()) {
        // The bar's close ends the program; "quit" has asked already.
        if (TMainDesigner* D = MainDesigner(); D && !QuitRequested) ACanClose = D->QueryUnsavedEdits();
        return;
    }
    ACanClose = false;
    if (IInspectorWindow* I = Context().Inspector) I->SetWindowVisible(false);
    AWindow.Hide();
    if (IMultiSelector* M = Context().MultiSelector) M->Hide();
    if (TMainDesigner* D = MainDesigner()) {
        // A copy, so the loop stays valid should closing a form change the designer's list.
        const std::vector<TFormDesigner*> Forms = D->WindowMenuForms;
        for (TFormDesigner* F : Forms)
            if (F && F->Form) F->Form->Close();
    }
}

// Runs inside a poll tick. "close" has no branch of its own; like any text that is no known word
// and no existing file, it just raises the window.
void PostReceived(TfrmMainDesigner& AWindow)
{
    const std::string Text = ReceivedText();
    if (Text == "quit") {
        // When the user declines, the request is dropped and the poll goes on, so a later "quit"
        // asks again.
        if (TMainDesigner* D = MainDesigner(); D && !D->QueryUnsavedEdits()) {
            AWindow.RaiseWindow();
            return;
        }
        // Set before Terminate so that a close query then neither hides the bar nor asks a second
        // time.
        QuitRequested = true;
        StopPostListener();
        zvlApplication()->Terminate();
    } else if (Text == "closeall" || Text == "showit" || Text == "hideit" || FileExists(Text)) {
        if (TMainDesigner* D = MainDesigner()) {
            // The window words travel the same way as a file name: the open command finds the text
            // in the unit file name.
            D->SetUnitFileName(Text);
            D->OnOpenCommand(D);
        }
    }
    AWindow.RaiseWindow();
}

} // namespace lmx
