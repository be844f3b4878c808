#pragma once
// Eases: pure functions of t in [0, 1].

namespace hl {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

float applyEase(Ease ease, float t);

} // namespace hl
