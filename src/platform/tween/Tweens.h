#pragma once
// Tweens: a target handle, a duration, an ease and one apply function of the eased t.
// Start values are read when the tween first runs (after its delay). A tween whose target
// is destroyed ends silently, without its completion callback.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/tween/Ease.h"

namespace hl {

class SceneObject;

class Tween {
  public:
    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& onComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    /// Real time instead of game time: runs at time scale 0, stops while the game is paused.
    Tween& setUnscaled(bool unscaled = true) {
        unscaled_ = unscaled;
        return *this;
    }
    void kill() { killed_ = true; }
    bool isActive() const { return !killed_ && !finished_; }
    uint64_t id() const { return id_; }

  private:
    friend class Tweens;
    uint64_t id_ = 0;
    AnyHandle target_;
    float duration_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false, started_ = false, killed_ = false, finished_ = false;
    // Reads start values and returns the per-step apply function.
    std::function<std::function<void(float)>()> begin_;
    std::function<void(float)> apply_;
    std::function<void()> onComplete_;
};

class Tweens {
  public:
    /// General form: `begin` reads the start values when the tween starts and returns the
    /// function that applies an eased t in [0, 1] to the target.
    Tween& add(AnyHandle target, float duration, std::function<std::function<void(float)>()> begin);

    Tween& move(SceneObject& target, Vec3 to, float duration);
    Tween& localMove(SceneObject& target, Vec3 to, float duration);
    /// Moves to `to` while hopping `jumps` times `height` high.
    Tween& jump(SceneObject& target, Vec3 to, float height, int jumps, float duration);
    Tween& scale(SceneObject& target, Vec3 to, float duration);
    /// Local rotation to `toEuler` degrees, the shorter way round.
    Tween& localRotate(SceneObject& target, Vec3 toEuler, float duration);
    /// A float field of a live object (an image's fill amount, a group's alpha).
    Tween& value(AnyHandle target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);

    /// Kills every tween on the target (no completion callbacks).
    int kill(const AnyHandle& target);
    size_t activeCount() const;
    /// Advances every tween. Tweens added by a callback start with the next update.
    void update(float deltaTime, float unscaledDeltaTime);

  private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    uint64_t nextId_ = 1;
};

} // namespace hl
