/*
 * Turns the layout constants into the camera's rotation and the slots' positions relative to the
 * board's centre.
 */
#include "content/scene/BoardLayout.h"

namespace hatchline::board_layout {

hl::Quat cameraRotation() {
    return hl::Quat::euler(kCameraPitch, 0, 0);
}

hl::Vec3 slotPosition(int index) {
    const float columns[] = {-0.5f, 0.5f, -1.5f, 1.5f}; // centre first
    // Index 5 takes column 0.5 in the back row: x = 1.25, z = 1.25.
    const float z = index < 4 ? -kRowSpacing / 2 : kRowSpacing / 2;
    return {columns[index % 4] * kSlotSpacing, 0, z};
}

std::vector<hl::Vec3> openLayout(int open) {
    std::vector<hl::Vec3> out;
    for (int i = 0; i < open; ++i)
        out.push_back(slotPosition(i));
    return out;
}

} // namespace hatchline::board_layout
