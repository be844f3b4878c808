/*
 * Computes the camera tilt and the slot positions of a two-row board whose rows are each centred
 * on x = 0.
 */
#include "content/BoardLayout.h"

#include <algorithm>

namespace hatchline::board_layout {

hl::Quat cameraRotation() {
    return hl::Quat::euler(kCameraPitch, 0, 0);
}

namespace {
hl::Vec3 at(int row, int column, int inRow) {
    // Four in a row stand at -1.5, -0.5, 0.5 and 1.5 spacings.
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * kSlotSpacing;
    return {x, 0, row == 0 ? -kRowSpacing / 2 : kRowSpacing / 2};
}
} // namespace

hl::Vec3 slotPosition(int index) {
    return at(index / 4, index % 4, 4);
}

std::vector<hl::Vec3> openLayout(int open) {
    std::vector<hl::Vec3> out;
    // Six open slots make a front row of four and a back row of two.
    const int front = std::min(open, 4), back = open - front;
    for (int i = 0; i < front; ++i)
        out.push_back(at(0, i, front));
    for (int i = 0; i < back; ++i)
        out.push_back(at(1, i, back));
    return out;
}

} // namespace hatchline::board_layout
