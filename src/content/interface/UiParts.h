#pragma once
// Small builders for interface elements in the canvas's reference pixels (1080 x 1920).
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace hl {
class Button;
}

namespace hatchline::ui {

/// An element placed at `position` from `anchor` (fractions of the parent), pivot at its centre.
hl::SceneObject& element(hl::World& world, hl::SceneObject& parent, std::string name, hl::Vec2 anchor,
                         hl::Vec2 position, hl::Vec2 size);
/// An element filling its parent.
hl::SceneObject& filling(hl::World& world, hl::SceneObject& parent, std::string name);

hl::Image& image(hl::SceneObject& object, hl::Color color, hl::SpriteShape shape = hl::SpriteShape::Rect);
hl::Text& text(hl::SceneObject& object, std::string value, float fontSize,
               hl::Color color = hl::Color::white(), bool bold = true,
               hl::TextAlign align = hl::TextAlign::Center);
/// A rounded button with a label as its child 0 ("Text").
hl::Button& button(hl::World& world, hl::SceneObject& object, hl::Color color, std::string label,
                   float fontSize);

// The screen's fixed places, in reference pixels.
/// The strip along the bottom edge kept for the banner ad: nothing of the game's is drawn or
/// pressed in it, at any aspect (the canvas scales it with the rest).
inline constexpr float kBannerStrip = 150;
/// The centre height of the bottom row of buttons (buy, cards, upgrade scene), above the strip.
inline constexpr float kBottomRowY = kBannerStrip + 110;
/// A passing notice's centre height and height: the gap between the bottom row and what
/// stands over it (the board, the start screen's upgrade lines, the results' button), so it
/// covers nothing the player reads or presses, at any aspect.
inline constexpr float kNoticeY = kBottomRowY + 110;
inline constexpr float kNoticeHeight = 56;
/// Heights at the top edge: the money and the base's bar, then the level label and the stage
/// markers under them; the corner button (pause, settings) goes below those, at the right.
inline constexpr float kTopRowY = -85;
inline constexpr float kSecondRowY = -180;

// The game's palette for the interface.
inline constexpr hl::Color kPanel = hl::Color::bytes(28, 36, 48, 200);
inline constexpr hl::Color kGold = hl::Color::bytes(241, 198, 13);
inline constexpr hl::Color kGreen = hl::Color::bytes(72, 186, 84);
inline constexpr hl::Color kOrange = hl::Color::bytes(240, 140, 40);

} // namespace hatchline::ui
