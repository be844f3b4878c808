#pragma once
// The named hint panels the template movers open on their first frame.
#include <string>

namespace hatchline {

namespace hints {
inline constexpr char Swerve[] = "Swerve";
inline constexpr char DragAndMove[] = "DragAndMove";
/// How long a mover's hint stays up, in game seconds.
inline constexpr float kShownSeconds = 4.f;
} // namespace hints

/// Shows the hint panel `name` of the scene's hint manager for `seconds`, at once. A scene
/// (or a build) without the hint manager shows nothing.
void openHint(const std::string& name, float seconds);

} // namespace hatchline
