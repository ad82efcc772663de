// zvl_x11_dnd: this program as an XDND drop target (version 4; sources of a
// later version are spoken to as version 4). Forms with DNDEnabled carry
// XdndAware; event translation hands the Xdnd client messages and the
// answer to our request for the dropped data in here. The widget under the
// pointer decides through AcceptDrops and its OnDragEnter, and gets
// OnDragLeave and OnDragDrop. A source that offers nothing, names atoms that
// do not exist or goes away mid-drag is refused quietly, with a debug line.
#pragma once

#include "zvl_dnd.h"
#include "zvl_x11.h"

#include <cstdint>
#include <string>
#include <vector>

// One type the drag source offers.
class TDNDSrcType : public TObject {
public:
    TDNDSrcType(const std::string& AName, std::uintptr_t AAtom) : Name(AName), Atom(AAtom) {}
    std::string Name;
    std::uintptr_t Atom;
};

namespace zvl::x11 {

// The state of the drag over our windows; one drag at a time.
struct TDropState {
    std::vector<TDNDSrcType*> OfferedTypes;  // owned, in the source's order
    std::uintptr_t DropAction = 0;           // asked for by the source, then chosen
    TNativeWindow SourceWindow = 0;
    int SourceVersion = 0;
    std::uintptr_t ChosenType = 0;  // 0: nothing will be asked for on drop
    unsigned long PositionTime = 0;
    TNativeWindow TargetWindow = 0;  // the toolkit window under the pointer
    std::int32_t DropX = 0, DropY = 0;
};
const TDropState& DropState();

// Made when the display opens: interns the XDND atoms (XdndAware ...
// XdndActionPrivate, in that order) and takes the drag-and-drop events.
void InitDragAndDrop(TAppData& X);
void DoneDragAndDrop(TAppData& X);

// XdndActionMove and XdndActionLink map to their actions; any other atom
// is a copy, and every other action asks for XdndActionCopy.
TzvlDropAction ActionFromAtom(std::uintptr_t AAtom);
std::uintptr_t AtomFromAction(TzvlDropAction AAction);

// Forgets the drag; the toolkit window under the pointer gets ZVL_MSG_DRAGLEAVE.
void ResetDropState();

} // namespace zvl::x11
