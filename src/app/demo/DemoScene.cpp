#include "app/demo/DemoScene.h"

#include <cmath>

#include "platform/camera/Camera.h"

namespace hl {

void Orbit::update() {
    const double turns = world().time().time / period;
    const float angle = static_cast<float>((turns - std::floor(turns)) * 2.0 * 3.14159265358979323846);
    object().setPosition(centre + Vec3{std::cos(angle), 0, std::sin(angle)} * radius);
}

void PointerMarker::update() {
    const Input& input = world().input();
    Camera* camera = Camera::main();
    if (!camera || !input.getMouseButton()) return;
    const auto [origin, direction] = camera->screenPointToRay(input.mousePosition());
    if (direction.y >= -1e-4f) return; // the ray never comes down to the ground
    const float distance = -origin.y / direction.y;
    object().setPosition(origin + direction * distance);
}

void buildDemoScene(World& world) {
    SceneObject& camera = world.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<Camera>();
    camera.setPosition({0, 9, -9});
    camera.lookAt({0, 0, 0.5f});

    world.createObject("Ground").setLocalScale({8, 0.1f, 12});

    SceneObject& board = world.createObject("Board");
    board.setPosition({0, 0, 2});
    for (int i = 0; i < 3; ++i) {
        SceneObject& slot = world.createObject("Slot" + std::to_string(i + 1), &board);
        slot.setLocalPosition({-2.f + 2.f * static_cast<float>(i), 0, 0});
        world.createObject("Platform", &slot).setLocalScale({1.5f, 0.2f, 1.5f});
    }

    world.createObject("Box").setPosition({-2, 0.5f, -1.5f});

    SceneObject& sphere = world.createObject("Sphere");
    auto& orbit = sphere.addComponent<Orbit>();
    orbit.centre = {1.5f, 0.5f, -1.5f};
    sphere.setPosition(orbit.centre + Vec3{orbit.radius, 0, 0});

    world.createObject("Marker").addComponent<PointerMarker>();
}

std::vector<SceneFactory> demoBuildList() {
    return {buildDemoScene};
}

} // namespace hl
