// zvl_netlayer_x11: the toolkit's thin interface to the window manager's
// EWMH ("_NET") hints: UTF-8 window names, the process id, the ping
// protocol, window types, and the full-screen and modal states. It reads
// once which hints the running manager lists in _NET_SUPPORTED and skips the
// requests that manager would ignore.
//
// No Xlib here: the display is a Display* passed as void*, windows and atoms
// are XIDs, and events are XEvent* passed as void*. Requests are buffered
// like any Xlib request; the main loop's flush sends them.
#pragma once

#include "rtl_object.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One bit per window state, in the order of the state atoms.
using TzvlNetWindowStates = std::uint32_t;
// Bit k selects the window-type atom naWmWindowTypeDesktop + k (bit 5 is
// the splash type, bit 9 the popup-menu type).
using TzvlNetWindowTypes = std::uint32_t;

namespace zvl {

// Indexes of the layer's atom table; the order is fixed.
enum TNetAtomIndex : int {
    naSupported, naClientList, naClientListStacking, naNumberOfDesktops, naDesktopGeometry,
    naDesktopViewport, naCurrentDesktop, naDesktopNames, naActiveWindow, naWorkarea,
    naSupportingWmCheck, naVirtualRoots, naDesktopLayout, naShowingDesktop, naCloseWindow,
    naMoveresizeWindow, naWmMoveresize, naRestackWindow, naRequestFrameExtents,
    naWmName, naWmVisibleName, naWmIconName, naWmVisibleIconName, naWmDesktop, naWmWindowType,
    naWmWindowTypeDesktop, naWmWindowTypeDock, naWmWindowTypeToolbar, naWmWindowTypeMenu,
    naWmWindowTypeUtility, naWmWindowTypeSplash, naWmWindowTypeDialog, naWmWindowTypeNormal,
    naWmWindowTypeDropdownMenu, naWmWindowTypePopupMenu, naWmWindowTypeTooltip,
    naWmWindowTypeNotification, naWmWindowTypeCombo, naWmWindowTypeDnd,
    naWmState, naWmStateModal, naWmStateSticky, naWmStateMaximizedVert, naWmStateMaximizedHorz,
    naWmStateShaded, naWmStateSkipTaskbar, naWmStateSkipPager, naWmStateHidden,
    naWmStateFullscreen, naWmStateAbove, naWmStateBelow, naWmStateDemandsAttention,
    naWmAllowedActions, naWmActionMove, naWmActionResize, naWmActionMinimize, naWmActionShade,
    naWmActionStick, naWmActionMaximizeHorz, naWmActionMaximizeVert, naWmActionFullscreen,
    naWmActionChangeDesktop, naWmActionClose,
    naWmStrut, naWmStrutPartial, naWmIconGeometry, naWmIcon, naWmPid, naWmHandledIcons,
    naWmUserTime, naFrameExtents, naWmPing, naWmSyncRequest,
    NetAtomCount
};

// Window-state bits, one per state atom from naWmStateModal on.
inline constexpr TzvlNetWindowStates nwsModal = 0x1;
inline constexpr TzvlNetWindowStates nwsSticky = 0x2;
inline constexpr TzvlNetWindowStates nwsMaximizedVert = 0x4;
inline constexpr TzvlNetWindowStates nwsMaximizedHorz = 0x8;
inline constexpr TzvlNetWindowStates nwsShaded = 0x10;
inline constexpr TzvlNetWindowStates nwsSkipTaskbar = 0x20;
inline constexpr TzvlNetWindowStates nwsSkipPager = 0x40;
inline constexpr TzvlNetWindowStates nwsHidden = 0x80;
inline constexpr TzvlNetWindowStates nwsFullScreen = 0x100;
inline constexpr TzvlNetWindowStates nwsAbove = 0x200;
inline constexpr TzvlNetWindowStates nwsBelow = 0x400;
inline constexpr TzvlNetWindowStates nwsDemandsAttention = 0x800;

} // namespace zvl

class TNETWindowLayer : public TObject {
public:
    // Interns the atoms and reads the root window's _NET_SUPPORTED list.
    explicit TNETWindowLayer(void* Display);

    void* GetDisplay() const { return FDisplay; }
    std::uintptr_t GetRootWindow() const { return FRootWindow; }
    // Every atom the layer writes or sends exists; one that is only compared
    // with the supported list is 0 while no client has created its name.
    unsigned long Atom(int Index) const;
    unsigned long UTF8StringAtom() const { return FUTF8StringAtom; }
    // True when the window manager lists the atom of that index.
    bool Supported(int Index) const;
    // Events sent through the layer so far.
    std::int32_t SentCount() const { return FSentCount; }

    // _NET_WM_NAME := the text's bytes (UTF8_STRING). False when skipped.
    bool SetWindowName(std::uintptr_t Window, std::string_view Text);
    void SetWindowPID(std::uintptr_t Window, std::uint32_t ProcessId);
    void EnablePing(std::uintptr_t Window);
    // Appends the atom to WM_PROTOCOLS unless it is there already.
    void AddWMProtocol(std::uintptr_t Window, unsigned long Protocol);
    // Asks the manager to add or remove the full-screen state; false when it
    // does not support that.
    bool SetFullScreen(std::uintptr_t Window, bool On);
    // Adds the modal state to a window not yet mapped; false when the
    // manager does not support it.
    bool SetModalState(std::uintptr_t Window);
    // The states the window carries; false when they cannot be known.
    bool GetWindowStates(std::uintptr_t Window, TzvlNetWindowStates& States);
    void SetWindowType(std::uintptr_t Window, TzvlNetWindowTypes Types);
    // Message is the received WM_PROTOCOLS ping (an XEvent): it goes back to
    // the root window with its window field set to the root.
    void ReplyPing(const void* Message);

    // The whole ATOM list of a property; false (and no atoms) unless the
    // property is of type ATOM and format 32.
    bool ReadAtomList(std::uintptr_t Window, unsigned long Property, std::vector<unsigned long>& Atoms);
    void WriteAtomList(std::uintptr_t Window, unsigned long Property, std::span<const unsigned long> Atoms);
    // Appends each given atom the property does not hold yet.
    void AddAtomsToList(std::uintptr_t Window, unsigned long Property, std::span<const unsigned long> Atoms);
    // Event is an XEvent; it gets the layer's display and goes to the root
    // window for the manager (substructure notify and redirect).
    void SendToRoot(void* Event);
    // Makes the XEvent a format-32 client message, then SendToRoot.
    void SendClientMessageToRoot(void* Event);

private:
    void InternAtoms();
    void ReadSupported();
    // No request goes out for a missing window, display or atom (AtomB: a
    // second atom, for requests that need two).
    bool CanSend(std::uintptr_t Window, unsigned long AtomA, unsigned long AtomB = ~0ul) const
    {
        return FDisplay && Window != 0 && AtomA != 0 && AtomB != 0;
    }

    void* FDisplay;
    std::uintptr_t FRootWindow = 0;
    std::array<unsigned long, zvl::NetAtomCount> FAtoms{};
    unsigned long FUTF8StringAtom = 0;
    std::array<bool, zvl::NetAtomCount> FSupported{};
    std::int32_t FSentCount = 0;
};
