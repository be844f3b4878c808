#pragma once
// The template of one dino level, built from primitives with the child layout the game
// reaches into (core/DinoLayout.h): the model with its level tag, rig and hidden body, the
// health bar, the two lane triggers and the egg shell.
#include "content/data/LevelData.h"
#include "platform/core/World.h"
#include <memory>

#include "platform/render/Mesh.h"

namespace hatchline {

/// The layout only: objects, names, tags, layers, colliders, bodies, renderers. The game's
/// components are put on by attachDinoComponents (content/wiring/Wiring.h).
hl::SceneObject& buildDinoTemplate(hl::World& world, const DinoStats& stats);

/// The body as one mesh: trunk, head, tail, legs, and back plates and horns that come with
/// higher levels, at size 1 facing +z.
hl::MeshData dinoBodyMesh(int level);
/// dinoBodyMesh(level) as one mesh for the whole run, made when first drawn (or warmed).
std::shared_ptr<const hl::Mesh> sharedDinoBody(int level);

} // namespace hatchline
