#pragma once

namespace hl {

// Slack for comparing accumulated game time with due times.
inline constexpr double kTimeEpsilon = 1e-6;

} // namespace hl
