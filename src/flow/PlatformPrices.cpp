#include "flow/PlatformPrices.h"

namespace hatchline {

// The price lists, the lowering of the board and the layout come with the slot code; until
// then the board stays where the scene put it and PlatformsUP keeps it there.
void PlatformPrices::awake() {
    firstPosOfBoard = object().localPosition();
}

void PlatformPrices::PlatformsUP() {
    object().setLocalPosition(firstPosOfBoard);
}

} // namespace hatchline
