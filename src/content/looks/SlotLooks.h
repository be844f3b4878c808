#pragma once
// How the board's slots look when they open and while the upgrade scene is shown, and where
// the open platforms stand when only some are open.
#include <vector>

#include "content/models/Board.h"

namespace hatchline {

/// Holder positions for `open` platforms (2 to 7): centred rows of at most four, the front row
/// (nearest the camera) filled first, inside the area of the full board.
std::vector<hl::Vec3> centredLayout(int open);

/// The holders' "rise" (played in real time, so a slot bought in the paused upgrade scene
/// rises at once) and the upgrade scene's overlay under "UpgradePanelOpen".
void buildSlotLooks(hl::World& world, const BoardObjects& board, hl::Quat facing);

} // namespace hatchline
