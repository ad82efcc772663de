// app_idedock: the designer's life beside an IDE. The bar is placed along
// the IDE's main window as that IDE's environment-options file records it,
// closing the bar only hides the designer while an IDE runs, and the texts
// other starts hand over are acted on here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TfrmMainDesigner;

namespace lmx {

// Set by the hand-off word "quit": the close query then lets the bar close.
extern bool QuitRequested;

struct TDockPlace {
    std::int32_t Left = 0, Top = 0, Width = 0;
    bool operator==(const TDockPlace&) const = default;
};

// The text between the first line holding "<MainIDE>" and the first
// holding "</MainIDE>" (both included), joined without separators; a
// file that ends first gives what was read.
std::string MainIDEBlock(std::string_view AFileText);

// Where the bar goes beside IDE AIDE (1 Lazarus, 2 Typhon) whose options
// file holds AFileText, from its current place ACurrent. Values are kept on
// the screen; a value that does not convert leaves ACurrent as it is.
TDockPlace DockPlace(std::string_view AFileText, std::int32_t AIDE, std::int32_t AScreenWidth,
                     std::int32_t AScreenHeight, bool AAlwaysToFront, const TDockPlace& ACurrent);

// The options file of IDE 1 or 2 below the home folder ("" for others).
std::string IDEOptionsFile(std::int32_t AIDE);
// HOME with a trailing "/", the temporary folder when HOME is empty.
std::string HomeFolder();

// The bar's layout for IDE mode and, for IDE 1 and 2, its place beside it.
void DockBesideIDE(TfrmMainDesigner& AWindow, std::int32_t AIDE);
// Once the bar is shown at start-up: in IDE mode beside IDE 1 or 2 it
// docks; a stand-alone bar keeps its own layout and place.
void DockAtStart(TfrmMainDesigner& AWindow);

// The bar's close query: with an IDE, single instance on, the hand-off
// poll running, no "quit" handed over and an IDE process of this user
// running, every window is hidden instead and ACanClose is false.
void MainCloseQuery(TfrmMainDesigner& AWindow, bool& ACanClose);

// The hand-off poll's handler: acts on ReceivedText.
void PostReceived(TfrmMainDesigner& AWindow);

} // namespace lmx
