/*
 * Finds scene objects by path and works out where on the screen a pointer must go to hit them. A
 * screen point comes from the first registered resolver that claims the object, with projection
 * through the main camera as the fallback. Failures come back as null or nullopt, and the reason
 * goes through setWhy, which accepts a null target.
 */
#include "platform/input/TargetResolvers.h"

#include "platform/camera/Camera.h"
#include "platform/console/Quoted.h"
#include "platform/core/World.h"

namespace hl {

namespace {
void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

} // namespace

void TargetResolvers::addRect(RectQuery rectOf) {
    add([rectOf = std::move(rectOf)](const SceneObject& object, Vec2& point) {
        float x = 0, y = 0, w = 0, h = 0;
        if (!rectOf(object, x, y, w, h)) return false;
        // A rectangle at x = 100 with width 40 gives a point at x = 120.
        point = {x + w * 0.5f, y + h * 0.5f};
        return true;
    });
}

SceneObject* findObjectPath(World& world, std::string_view path, std::string* why) {
    const size_t slash = path.find('/');
    // With no slash the count is npos, so the whole path is the root name.
    const std::string_view rootName = path.substr(0, slash);
    SceneObject* at = world.find(rootName);
    if (!at) {
        setWhy(why, "no active object named " + quoted(rootName));
        return nullptr;
    }
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (!rest.empty()) {
        const size_t next = rest.find('/');
        const std::string_view childName = rest.substr(0, next);
        SceneObject* child = at->findChild(childName);
        if (!child) {
            setWhy(why, quoted(at->path()) + " has no child " + quoted(childName));
            return nullptr;
        }
        at = child;
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    // The loop does not test activity at each step; this one check covers the object finally
    // reached.
    if (!at->activeInHierarchy()) {
        setWhy(why, quoted(at->path()) + " is inactive");
        return nullptr;
    }
    return at;
}

std::optional<Vec2> screenPointOfWorld(World& world, Vec3 position, std::string* why) {
    Camera* camera = Camera::mainOf(world);
    if (!camera) {
        setWhy(why, "no main camera (an active object tagged MainCamera with a Camera)");
        return std::nullopt;
    }
    const Vec3 screen = camera->worldToScreenPoint(position);
    // A depth of zero or less has no usable screen position, so x and y are not handed out.
    if (screen.z <= 0) {
        setWhy(why, "behind the main camera");
        return std::nullopt;
    }
    return Vec2{screen.x, screen.y};
}

std::optional<Vec2> screenPointOf(const SceneObject& object, std::string* why) {
    World& world = object.world();
    // A world with no registered resolvers goes straight to the camera.
    if (auto* list = world.staticsIfAny<TargetResolvers>()) {
        Vec2 point;
        for (const auto& resolve : list->resolvers)
            if (resolve && resolve(object, point)) return point;
    }
    return screenPointOfWorld(world, object.position(), why);
}

} // namespace hl
