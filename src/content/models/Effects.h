#pragma once
// Short-lived effects made of small spheres and quads: they play once from their first frame
// and then hold still, invisible; the game destroys them after its own delay.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace hatchline {

/// Throws its children outwards from the object's origin, along the directions they start
/// at, shrinking and fading them over `lifetime` seconds of game time.
class Burst : public hl::ComponentBase<Burst> {
  public:
    float lifetime = 0.8f;
    /// Distance a particle travels over the lifetime, in units.
    float reach = 1.5f;
    /// Extra upward travel (confetti rises, sparks do not).
    float lift = 0;
    void start() override;
    void update() override;

  private:
    double begin_ = 0;
    std::vector<hl::Vec3> from_, scale_;
};

struct EffectTemplates {
    hl::Handle<hl::SceneObject> CreateDinoVFX, MergeVFX, successVFX, stageSucc, baseVFX, failVFX, SlotOpenVFX;
    /// Floating money label: a world label tagged "MoneyCnv" whose child 0 holds the text.
    hl::Handle<hl::SceneObject> moneyTx;
    /// Marker left where the launch point stood.
    hl::Handle<hl::SceneObject> fakeMesh;
};

/// The effect templates (built once per world).
const EffectTemplates& effectTemplates(hl::World& world);

/// A burst of `count` particles of `colors` (cycled) as a template.
hl::SceneObject& buildBurst(hl::World& world, std::string name, int count,
                            const std::vector<hl::Color>& colors, float particleSize, float reach,
                            float lifetime, float lift);

} // namespace hatchline
