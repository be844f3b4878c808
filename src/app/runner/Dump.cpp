/*
 * Describes a running world as one JSON document and writes it to a file. dumpJson walks the tree
 * below each root and objectJson turns one object into a flat entry, with floats passed through
 * shortest. The ordered JSON type keeps keys in the order they are added, so dumps stay easy to
 * compare line by line. writeDump only opens the file, prints the document indented by two spaces
 * and reports failure.
 */
#include "app/runner/Dump.h"

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/StoreBridge.h"
#include "platform/core/World.h"
#include "platform/input/TargetResolvers.h"
#include "platform/math/Numbers.h"
#include "platform/render/Portrait.h"
#include "platform/ui/Graphic.h"

namespace hl {

namespace {

// Floats as their shortest decimal text, so 0.1f dumps as 0.1 rather than 0.10000000149011612.
double shortest(float value) {
    // Widening a float keeps its exact binary value; reading the short text back gives the double
    // nearest to 0.1, which the JSON writer prints briefly.
    return std::stod(floatText(value));
}

nlohmann::ordered_json objectJson(World& world, const SceneObject& o) {
    const Vec3 p = o.position();
    const std::string& layerName = world.layers().layerToName(o.layer());
    // Stays null when the object has no screen point, so the key is present either way.
    nlohmann::ordered_json screen = nullptr;
    if (auto point = screenPointOf(o)) screen = {shortest(point->x), shortest(point->y)};
    nlohmann::ordered_json out = {
        {"path", o.path()},
        {"name", o.name},
        {"active", o.activeSelf()},
        {"activeInHierarchy", o.activeInHierarchy()},
        {"tag", o.tag},
        {"layer", layerName.empty() ? std::to_string(o.layer()) : layerName},
        {"position", {shortest(p.x), shortest(p.y), shortest(p.z)}},
        {"screen", screen},
    };
    // What a label reads now, so a scripted check reads the screen as a player does.
    if (const Text* label = o.getComponent<Text>()) out["text"] = label->text;
    // Whose picture an image shows, so the same check can tell which dino a card shows.
    if (const Image* image = o.getComponent<Image>(); image && image->portrait) {
        out["picture"] = image->portrait->name();
        // Written only when true; a reader has to take a missing key as false.
        if (image->silhouette) out["silhouette"] = true;
    }
    return out;
}

} // namespace

nlohmann::ordered_json dumpJson(World& world, std::uint64_t frames) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    // A std::function, because the walk calls itself by name. A parent is pushed before its
    // children, and the list is flat: nesting shows only in each entry's path.
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        objects.push_back(objectJson(world, o));
        for (const SceneObject* child : o.children())
            walk(*child);
    };
    for (const SceneObject* root : world.roots())
        walk(*root);

    return {
        {"scene", world.activeSceneIndex()},
        {"frames", frames},
        {"gameTime", shortest(static_cast<float>(world.time().time))},
        {"timeScale", shortest(world.time().timeScale)},
        {"store", storeJson(world)},
        {"objects", std::move(objects)},
    };
}

bool writeDump(World& world, std::uint64_t frames, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << dumpJson(world, frames).dump(2) << '\n';
    // One check covers a file that did not open, for which no JSON is built, and a write error the
    // stream has noticed by now.
    if (!out) {
        error = "cannot write the dump '" + path + "'";
        return false;
    }
    return true;
}

} // namespace hl
