/*
 * Builds a track on which a player object runs along +z into loose trigger pieces, and lets tests
 * read and steer that run. The factory from stackScene() sets up the scene; runUntilChainHas()
 * then steps frames and reads the chain through chainNames() until it has the wanted length. The
 * helpers find "Player" and "PlayerRoot" by name, so such a scene must be loaded first.
 */
#include "StackScene.h"

#include <gtest/gtest.h>

#include "core/SceneNames.h"
#include "flow/MoneyManager.h"
#include "platform/physics/Collider.h"
#include "template/MainPlatformManager.h"
#include "template/PlatformManager.h"

namespace hatchline::testing {

hl::SceneObject& addPiece(hl::World& world, const std::string& name, hl::Vec3 position) {
    hl::SceneObject& piece = world.createObject(name);
    piece.tag = tags::Platform;
    piece.setPosition(position);
    piece.addComponent<hl::BoxCollider>().isTrigger = true;
    // A loose piece starts with this and its constraint disabled, whereas the player's own
    // PlatformManager stays enabled.
    piece.addComponent<PlatformManager>().setEnabled(false);
    // The constraint places the piece ahead of its predecessor; the sway owns x.
    auto& constraint = piece.addComponent<hl::ParentConstraint>();
    constraint.translationAxis = hl::kAxisY | hl::kAxisZ;
    constraint.rotationAxis = hl::kAxisNone;
    constraint.setEnabled(false);
    return piece;
}

hl::SceneFactory stackScene(std::vector<float> pieceZ) {
    // The list is captured by value because the factory runs after stackScene() has returned.
    return [pieceZ](hl::World& world) {
        addCamera(world);
        auto& money = world.createObject("MoneyManager").addComponent<MoneyManager>();
        money.moneyPoolCount = 0;
        hl::SceneObject& root = world.createObject("PlayerRoot");
        root.addComponent<Runner>().speed = kRunSpeed;
        // Runner moves the root, which carries the player along as its child.
        hl::SceneObject& player = world.createObject("Player", &root);
        player.tag = tags::Player;
        player.addComponent<hl::SphereCollider>().isTrigger = true;
        player.addComponent<MainPlatformManager>();
        player.addComponent<PlatformManager>();
        for (size_t i = 0; i < pieceZ.size(); ++i)
            addPiece(world, "Piece" + std::to_string(i + 1), {0, 0, pieceZ[i]});
    };
}

std::vector<std::string> chainNames(GameDriver& game) {
    std::vector<std::string> names;
    const auto* chain = game.world().find("Player")->getComponent<MainPlatformManager>();
    for (const auto& entry : chain->platformList)
        names.push_back(entry ? entry->name : "<gone>");
    return names;
}

void runUntilChainHas(GameDriver& game, int count) {
    // At 60 fps this is 10 s, or 50 units at kRunSpeed, so the pieces waited for must lie within
    // that stretch. The length must match exactly: a chain going from 1 to 3 in one frame never
    // meets 2.
    for (int frame = 0; frame < 600; ++frame) {
        if (static_cast<int>(chainNames(game).size()) == count) return;
        game.stepFrames(1);
    }
    ADD_FAILURE() << "the chain never reached " << count << " entries";
}

void setRunSpeed(GameDriver& game, float speed) {
    game.world().find("PlayerRoot")->getComponent<Runner>()->speed = speed;
}

} // namespace hatchline::testing
