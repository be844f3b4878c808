/*
 * Chooses a line of text for the state of the save and shows it as a band over the scene for nine
 * real seconds. An empty text means there is nothing to show, so callers pass the chosen text on
 * without checking it. The root object holds the canvas, the group that fades it and the component
 * that times it, and destroying the root ends the notice.
 */
#include "app/runner/SaveNotice.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hl {

std::string saveNoticeText(OpenStatus status) {
    switch (status) {
    case OpenStatus::Opened:
    case OpenStatus::Created:
        return {};
    case OpenStatus::SetAside:
        return "Your save was damaged: kept a copy, started anew";
    case OpenStatus::InUse:
        return "Save in use by another game: progress not saved";
    case OpenStatus::ReadOnly:
    case OpenStatus::Failed:
        return writeFailureNoticeText();
    }
    return {};
}

std::string writeFailureNoticeText() {
    return "Save cannot be written: progress not saved";
}

void SaveNotice::update() {
    // Unscaled time, so pausing or slowing the game does not keep the line up longer.
    shown_ += world().time().unscaledDeltaTime;
    // Full alpha up to 8 s, then linear over 1 s: at 8.25 s it is 1 - 0.25 / 1 = 0.75. The clamp
    // keeps a long frame from giving a negative alpha.
    if (auto* group = getComponent<CanvasGroup>())
        group->alpha =
            shown_ <= kShownSeconds ? 1.f : std::max(0.f, 1.f - (shown_ - kShownSeconds) / kFadeSeconds);
    if (shown_ >= kShownSeconds + kFadeSeconds) world().destroy(object());
}

void showSaveNotice(World& world, const std::string& text) {
    if (text.empty()) return;
    SceneObject& root = world.createObject("SaveNotice");
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = 1000; // over every panel of the game
    auto& group = root.addComponent<CanvasGroup>();
    // The canvas sorts above the game's panels, so it must let presses through to what lies
    // beneath.
    group.blocksRaycasts = false;
    group.interactable = false;
    root.addComponent<SaveNotice>();
    world.dontDestroyOnLoad(root);

    SceneObject& band = world.createObject("Band", &root);
    // In the gap between the bottom row of buttons and what stands over it (the board, the
    // upgrade lines), as the game's own notices: it covers nothing read or pressed.
    band.addComponent<RectTransform>().place({0.5f, 0.f}, {0.5f, 0.5f}, {0, 370}, {1000, 56});
    auto& back = band.addComponent<RoundedImage>();
    back.color = Color{0.08f, 0.08f, 0.12f, 0.82f};
    back.cornerRadius = 20;
    back.raycastTarget = false;

    SceneObject& line = world.createObject("Text", &band);
    line.addComponent<RectTransform>().stretch(16, 0, 16, 0);
    auto& label = line.addComponent<Text>();
    label.text = text;
    label.fontSize = 38;
    label.color = Color{1.f, 0.93f, 0.6f, 1.f};
}

} // namespace hl
