#include "content/looks/SlotLooks.h"

#include <algorithm>
#include <string>

#include "content/models/Parts.h"
#include "content/models/Shapes.h"
#include "content/scene/BoardLayout.h"
#include "core/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/ui/Graphic.h"

namespace hatchline {
namespace {

using namespace board_layout;
namespace pm = hl::procedural;

constexpr int kRowLength = 4;
constexpr float kRiseSeconds = 0.5f;

/// `count` positions centred on x in the row at `z`.
void row(std::vector<hl::Vec3>& out, int count, float z) {
    for (int i = 0; i < count; ++i)
        out.push_back({(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kSlotSpacing, 0, z});
}

} // namespace

std::vector<hl::Vec3> centredLayout(int open) {
    std::vector<hl::Vec3> out;
    const int front = std::min(open, kRowLength);
    row(out, front, -kRowSpacing / 2);
    row(out, open - front, kRowSpacing / 2);
    return out;
}

void buildSlotLooks(hl::World& world, const BoardObjects& board, hl::Quat facing) {
    for (hl::SceneObject* holder : board.holders) {
        auto& animator = holder->addComponent<hl::Animator>();
        animator.states = {{"rise", hl::Motion::Rise, kRiseSeconds, false, "", 0}};
        animator.motionFrame.size = 0.8f;
        animator.unscaledTime = true;
    }
    // The price icon turns into the video icon when a video pays; turned a quarter, the arrow
    // reads as "play" instead of the "open here" arrow above it, and the round coin is unchanged.
    for (hl::SceneObject* sign : board.signs)
        if (hl::SceneObject* icon =
                sign->findChild(std::string(children::Cost) + "/" + children::CoinIconCost))
            icon->setLocalRotation(hl::Quat::euler(0, 0, -90));
    hl::SceneObject* overlay = board.board->findChild(children::UpgradePanelOpen);
    if (!overlay) return;
    // A tinted floor under the spread-out holders and a title over them.
    parts::solid(world, *overlay, "Floor",
                 shapes::roundedBox({kSlotSpacing * kRowLength + 0.6f, 0.04f, kRowSpacing * 2 + 0.6f}, 0.3f),
                 hl::Color::bytes(60, 120, 200, 110), {0, -0.04f, 0});
    hl::SceneObject& title = worldTag(world, *overlay, "Title", "UPGRADE PLATFORMS, OPEN SLOTS",
                                      {0, 1.2f, kRowSpacing + 0.9f}, facing, 56, 900, 90);
    title.child(0)->getComponent<hl::Text>()->color = hl::Color::white();
}

} // namespace hatchline
