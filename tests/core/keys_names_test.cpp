// Composed saved keys and object names, and the game's layers in the registry.
#include <gtest/gtest.h>

#include <set>

#include "core/Keys.h"
#include "core/SceneNames.h"
#include "platform/core/World.h"

using namespace hatchline;

// The number follows the prefix without padding or separator, for one digit as for two. Progress
// is saved under these strings, so a changed format would no longer find values saved under the
// old one.
TEST(KeysTest, ComposedKeysAreThePrefixAndTheDecimalDigits) {
    struct Case {
        std::string key, expected;
    };
    const Case cases[] = {
        {keys::keyWithNumber("PlatformUpgrade", 12), "PlatformUpgrade12"},
        {keys::PlatformUpgradeKey(3), "PlatformUpgrade3"},
        {keys::slotOpenKey(6), "slotOpen6"},
        {keys::firstMergeKey(0), "firstMerge0"},
        {keys::isUnlockedKey(10), "isUnlocked10"},
        {keys::isOpenKey(1), "isOpen1"},
        {names::dinoName(12), "LV12"},
        {names::enemyName(3), "EnemyLV3"},
        {tags::levelTag(12), tags::LV12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

TEST(SceneNamesTest, GameLayersJoinTheRegistryWithoutDisplacingTheEnginesOwn) {
    hl::World world;
    registerGameLayers(world);
    // The second registration is deliberate: repeating it must neither fail nor move a layer, and
    // the checks below look at the registry after both calls.
    registerGameLayers(world);
    std::set<int> indices;
    for (const char* name : {layers::Hold, layers::Raycast, layers::Platform, layers::PlatformUpgrade,
                             layers::FreeEgg, layers::MeteorArea}) {
        // An index above kUI keeps the game's layers clear of the engine's own, whose places are
        // checked again at the end.
        int index = world.layers().nameToLayer(name);
        EXPECT_GT(index, hl::Layers::kUI) << name;
        indices.insert(index);
    }
    // A set drops duplicates, so six entries for six names prove that no two layers share an
    // index.
    EXPECT_EQ(indices.size(), 6u);
    EXPECT_EQ(world.layers().nameToLayer(layers::Water), hl::Layers::kWater);
    EXPECT_EQ(world.layers().nameToLayer(layers::Default), hl::Layers::kDefault);
}
