#pragma once
// Number rules the game depends on: rounding halves to even, the float text rule.
#include <string>

namespace hl {

/// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Beyond the
/// int range it holds at the nearer end; a NaN gives 0.
int roundToInt(float v);
/// a + b, held at the int range instead of wrapping (a saved counter at its top stays there).
int addSaturated(int a, int b);
/// Shortest decimal text that reads back to the same single-precision value, without an
/// exponent for ordinary magnitudes ("57.5", "172.5", "100").
std::string floatText(float v);
float clamp01(float v);
float lerpf(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxStep);

} // namespace hl
