#pragma once
// Where things stand in a level scene: the camera, the board of eight slots in two rows of
// four, the launch point where the path begins, and the stages along the path.
#include <vector>

#include "platform/math/Quat.h"

namespace hatchline::board_layout {

inline constexpr int kSlots = 8;
inline constexpr int kOpenAtStart = 2;

/// The main camera: behind and above the board, looking down the path (which runs along +z).
/// Low and wide, so one view holds the board, the stage's lane and its bosses on a 9:16
/// screen; the level-scene view test checks it from 3:4 to 9:21.
inline constexpr hl::Vec3 kCameraPosition{0, 17, -21};
inline constexpr float kCameraPitch = 33;
/// Vertical, on screens up to about 9:19 tall.
inline constexpr float kCameraFieldOfView = 69;
/// The horizontal angle that holds the board and the speed control: taller screens keep it
/// and see more above and below instead of losing the field's sides.
inline constexpr float kCameraFitWidth = 36;
/// The board's centre in the world at the first stage; it rides on the camera from there.
inline constexpr hl::Vec3 kBoardCentre{0, 0, -6.5f};
inline constexpr float kSlotSpacing = 2.5f;
inline constexpr float kRowSpacing = 2.5f;
inline constexpr float kPlatformSize = 2.2f;
inline constexpr float kPlatformHeight = 0.36f;
/// Where the launch point stands, beyond the board where the path begins: more than the
/// launch reach (10) from every platform's standing point, so that an egg let go on the board
/// stays on the board, and near enough that the carry brings an egg over it from every slot.
inline constexpr hl::Vec3 kLaunchPoint{0, 0, 6};
/// Length of one stage along the path: from one stage's launch point to its boss, where the
/// next stage's launch point will be. Short enough for one view to hold it, and more than
/// the 40 units within which an enemy greys the launch point, so it opens while they come.
inline constexpr float kStageLength = 60;

hl::Quat cameraRotation();
/// Local position on the board of slot holder `index` (0 to 7): the front row (nearest the
/// camera) first, from the centre outwards, so the first two open slots sit in the middle.
hl::Vec3 slotPosition(int index);
/// Holder positions when `open` platforms are open (2 to 7): the first `open` slot positions,
/// so a slot keeps its place when more open.
std::vector<hl::Vec3> openLayout(int open);

} // namespace hatchline::board_layout
