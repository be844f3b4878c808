#pragma once
// Where a pointer has to go to hit an object. Interface systems register an answer for their
// elements (the centre of the element's screen rectangle); any other object is aimed at
// through its world position and the main camera. Input scripts and the test driver use this,
// so a scripted tap lands where a player's finger would.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Vec.h"

namespace hl {

class SceneObject;
class World;

/// Per-world list of screen-point answers, asked in the order added (`world.statics<TargetResolvers>()`).
struct TargetResolvers {
    /// Sets `screenPoint` and returns true for objects it knows; false passes the object on.
    using Resolver = std::function<bool(const SceneObject&, Vec2& screenPoint)>;
    /// A screen-rectangle query: x, y of the bottom-left corner, width, height, in pixels.
    using RectQuery = std::function<bool(const SceneObject&, float& x, float& y, float& w, float& h)>;

    std::vector<Resolver> resolvers;

    void add(Resolver resolver) { resolvers.push_back(std::move(resolver)); }
    /// Registers a rectangle query; the point it answers is the rectangle's centre.
    void addRect(RectQuery rectOf);
};

/// The object at "Name/child/grandchild": the first object active in the hierarchy named
/// `Name` (as World::find), then direct children by exact name. The object must be active
/// in the hierarchy; otherwise nullptr, with the reason in `why`.
SceneObject* findObjectPath(World& world, std::string_view path, std::string* why = nullptr);

/// The screen point that aims at `object`: the first resolver's answer, else its world position
/// through its world's main camera. nullopt (reason in `why`) without a main camera or behind it.
std::optional<Vec2> screenPointOf(const SceneObject& object, std::string* why = nullptr);

/// The screen point of a world position through the world's main camera; nullopt without one or behind it.
std::optional<Vec2> screenPointOfWorld(World& world, Vec3 position, std::string* why = nullptr);

} // namespace hl
