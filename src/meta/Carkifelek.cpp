/*
 * Runs a six-sector wheel that multiplies the level's profit. While it turns, update reads the
 * anchor's z angle each frame and writes what that sector would pay on the claim button.
 * CarkifelekStop ends the rotation, draws a sector by weight, turns the anchor to its centre and
 * hands the multiplier to GameDesignManager.
 */
#include "meta/Carkifelek.h"

#include <cmath>
#include <string>

#include "flow/MoneyManager.h"
#include "platform/core/World.h"
#include "platform/math/Numbers.h"
#include "platform/misc/ContinuousRotation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "services/GameDesignManager.h"
#include "services/SoundManager.h"

namespace hatchline {
namespace {

constexpr int kSectors = 6;
constexpr float kSectorAngle = 60;
constexpr float kStopTurn = 0.1f;

int sectorAt(float z) {
    // At 90 degrees (90 - 30) / 60 gives sector 1. At 360 the quotient is 5.5, which can round up
    // to 6, so 6 wraps to sector 0.
    const int i = hl::roundToInt((z - kSectorAngle / 2) / kSectorAngle);
    return i == kSectors ? 0 : i;
}

} // namespace

void Carkifelek::start() {
    if (hl::SceneObject* claim = object().findChild("claimBut"))
        if (hl::SceneObject* label = claim->findChild("moneyText"))
            changeText = hl::Handle<hl::Text>(label->getComponent<hl::Text>());
    if (auto* money = world().findObjectOfType<MoneyManager>()) Profit = money->ProfitPerLevel;
}

void Carkifelek::onEnable() {
    SoundManager::Play(GameSound::WheelSpin);
}

void Carkifelek::update() {
    hl::Text* label = changeText.get();
    if (!label) return;
    const int v = GetCarkValue();
    if (v == 1) {
        label->text = "EGG";
        return;
    }
    label->text = "$" + hl::floatText(Profit * static_cast<float>(v));
}

int Carkifelek::multiplierOf(int sector) const {
    // A wheel set up with fewer sectors than it shows pays as the egg rather than failing.
    if (sector < 0 || sector >= static_cast<int>(X_Multiple.size())) return 1;
    const int m = X_Multiple[static_cast<std::size_t>(sector)];
    return m == -1 ? 1 : m;
}

int Carkifelek::GetCarkValue() const {
    const hl::SceneObject* anchor = object().findChild("anchor");
    return multiplierOf(anchor ? sectorAt(anchor->localEulerAngles().z) : 0);
}

float Carkifelek::GetAngleFromProbabilities() {
    std::vector<int> sectors;
    // Each sector is listed as often as its weight: weights {1, 0, 3} give {0, 2, 2, 2}, so sector
    // 2 wins three draws in four. Zero and negative weights add nothing.
    for (std::size_t i = 0; i < Probabilities.size(); ++i)
        for (int w = 0; w < Probabilities[i]; ++w)
            sectors.push_back(static_cast<int>(i));
    // Weights that are all zero leave no choice; the first sector keeps the wheel usable.
    if (sectors.empty()) return kSectorAngle / 2;
    const int picked =
        sectors[static_cast<std::size_t>(world().random().range(0, static_cast<int>(sectors.size())))];
    // Sector 2 gives 150 degrees, which sectorAt turns back into 2.
    return kSectorAngle * static_cast<float>(picked) + kSectorAngle / 2;
}

void Carkifelek::CarkifelekStop() {
    hl::SceneObject* anchor = object().findChild("anchor");
    if (!anchor) return;
    // Left on, the rotation would keep turning the anchor against the tween.
    if (auto* spin = anchor->getComponent<hl::ContinuousRotation>()) spin->setEnabled(false);
    const float angle = GetAngleFromProbabilities();
    world().tweens().localRotate(*anchor, {0, 0, angle}, kStopTurn);
    SoundManager::Play(GameSound::WheelStop);
    // Uses the target angle, since the anchor needs another 0.1 s to get there.
    if (auto* design = world().findObjectOfType<GameDesignManager>())
        design->Result_XMultiple = multiplierOf(sectorAt(angle));
}

} // namespace hatchline
