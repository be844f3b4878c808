/*
 * Compares BroadPhase, and the shape queries built on it, with brute-force loops over the same
 * random data. A box's index in the vector is its id throughout, so boxes are moved, emptied,
 * appended or cut off the end, but never reordered. Each change to the boxes is followed by an
 * update before anything is asked. Results are compared as whole vectors in most places, so the
 * order of ids and pairs is checked along with their content.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/math/Random.h"
#include "platform/physics/ShapeQueries.h"

namespace hl {
namespace {

// Random boxes of mixed sizes, some empty, plus a row of unit cubes that touch face to face.
std::vector<Aabb> scene(Random& random, int count) {
    std::vector<Aabb> boxes;
    for (int i = 0; i < count; ++i) {
        if (i % 17 == 0) {
            // An empty box still takes a slot, so later ids do not shift.
            boxes.push_back(Aabb::empty());
            continue;
        }
        Vec3 c{random.range(-40.f, 40.f), random.range(-3.f, 3.f), random.range(-20.f, 20.f)};
        Vec3 h{random.range(0.1f, 2.f), random.range(0.1f, 2.f), random.range(0.1f, 2.f)};
        if (i % 50 == 1) h.x = 12; // a few long ones reach far along the sweep
        boxes.push_back({c - h, c + h});
    }
    // These six cubes get the ids from count to count + 5. The first spans x from 30 to 31 and the
    // second from 31 to 32, so neighbours share exactly one face.
    for (float i = 0; i < 6; ++i)
        boxes.push_back({{30.f + i, 0, 0}, {31.f + i, 1, 1}});
    return boxes;
}

// Lists pairs with i below j, ordered by i and then by j; findPairs must return the same order to
// compare equal.
std::vector<BoxPair> bruteForcePairs(const std::vector<Aabb>& boxes) {
    std::vector<BoxPair> pairs;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j)
            if (overlaps(boxes[static_cast<std::size_t>(i)], boxes[static_cast<std::size_t>(j)]))
                pairs.push_back({i, j});
    return pairs;
}

void moveAll(std::vector<Aabb>& boxes, Random& random, float step) {
    for (Aabb& b : boxes) {
        // Skipped boxes stay empty and use up no random numbers.
        if (b.isEmpty()) continue;
        Vec3 d{random.range(-step, step), random.range(-step, step), random.range(-step, step)};
        // Both corners move by the same offset, so the box keeps its size apart from rounding.
        b = {b.min + d, b.max + d};
    }
}

TEST(BroadPhase, PairsAreExactlyTheOverlappingBoxesAcrossSteps) {
    Random random(3);
    std::vector<Aabb> boxes = scene(random, 400);
    // One instance and one pair list live through the whole test, so that leftovers from an
    // earlier step would show up as wrong pairs.
    BroadPhase broad;
    std::vector<BoxPair> pairs;
    // Small moves re-sort from the last order; large ones shuffle it; a change of count or
    // of spread axis starts over.
    const float steps[] = {0.f, 0.1f, 0.1f, 15.f, 0.2f};
    for (float step : steps) {
        moveAll(boxes, random, step);
        broad.update(boxes);
        broad.findPairs(pairs);
        EXPECT_EQ(pairs, bruteForcePairs(boxes)) << "step " << step;
        // Before anything moves, the faces of the row touch.
        if (step == 0) {
            EXPECT_NE(std::find(pairs.begin(), pairs.end(), BoxPair{400, 401}), pairs.end());
        }
    }
    // A few boxes told as changed (one twice, one emptied, now and then one grown far longer than
    // the rest, which a partial update must keep finding): the rest keep their place.
    for (int round = 0; round < 70; ++round) {
        std::vector<int> changed;
        for (int k = 0; k < 6; ++k) {
            // Stays within the first 400 boxes, so the row of touching cubes is never picked here.
            const int id = static_cast<int>(random.range(0.f, 399.f));
            Aabb& b = boxes[static_cast<std::size_t>(id)];
            // Every tenth round moves its boxes up to 30 units per axis, far out of their old
            // places; the others only nudge them.
            const float step = round % 10 == 0 ? 30.f : 0.3f;
            Vec3 d{random.range(-step, step), random.range(-step, step), random.range(-step, step)};
            // The sixth pick is emptied, and an empty box picked earlier comes back as a unit cube
            // near the origin. Otherwise, when round + k is a multiple of 9, as in round 5 with k
            // = 4, the box grows by 60 at both ends of x.
            b = k == 5                 ? Aabb::empty()
                : b.isEmpty()          ? Aabb{d, d + Vec3::one()}
                : (round + k) % 9 == 0 ? Aabb{b.min + d - Vec3{60, 0, 0}, b.max + d + Vec3{60, 0, 0}}
                                       // grows long
                                       : Aabb{b.min + d, b.max + d};
            changed.push_back(id);
            // The repeated id must have no effect on the result.
            if (k == 0) changed.push_back(id);
        }
        broad.update(boxes, changed);
        // Some rounds take two partial updates before the pairs are asked for, as a step does.
        if (round % 3 == 1) {
            // The round number doubles as an id; it stays below 70, well inside the vector.
            Aabb& b = boxes[static_cast<std::size_t>(round)];
            b = b.isEmpty() ? Aabb{{0, 0, 0}, {1, 1, 1}}
                            : Aabb{b.min + Vec3{0.4f, 0, 0}, b.max + Vec3{0.4f, 0, 0}};
            // Names only the box moved just now; the earlier changes were handed over by the
            // previous update.
            broad.update(boxes, std::vector<int>{round});
        }
        broad.findPairs(pairs);
        ASSERT_EQ(pairs, bruteForcePairs(boxes)) << "round " << round;
        for (int probe = 0; probe < 5; ++probe) {
            Vec3 c{random.range(-40.f, 40.f), random.range(-3.f, 3.f), random.range(-20.f, 20.f)};
            Aabb query{c - Vec3{3, 3, 3}, c + Vec3{3, 3, 3}};
            std::vector<int> expected;
            for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
                if (overlaps(boxes[static_cast<std::size_t>(i)], query)) expected.push_back(i);
            // The expected ids were gathered in ascending order, so the query has to return them
            // sorted.
            ASSERT_EQ(broad.overlapping(query), expected) << "round " << round;
        }
    }

    // New ids join a partial update at the end, one of them a floor under everything.
    boxes.push_back({{-50, -4, -25}, {50, -3, 25}});
    for (int i = 0; i < 20; ++i) {
        Vec3 c{random.range(-40.f, 40.f), random.range(-3.f, 3.f), random.range(-20.f, 20.f)};
        boxes.push_back({c - Vec3::one(), c + Vec3::one()});
    }
    // The list names only box 3, which has not moved; the 21 added boxes must be noticed from the
    // larger count alone.
    broad.update(boxes, std::vector<int>{3});
    broad.findPairs(pairs);
    EXPECT_EQ(pairs, bruteForcePairs(boxes)) << "grown";
    // Lies between y = -3.5 and -3.2, inside the floor's span of -4 to -3.
    Aabb underAll{{-1, -3.5f, -1}, {1, -3.2f, 1}};
    std::vector<int> under;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        if (overlaps(boxes[static_cast<std::size_t>(i)], underAll)) under.push_back(i);
    // With 427 boxes, 427 - 21 = 406 is the floor. This confirms the scan itself found it, so the
    // next comparison does cover that box.
    EXPECT_NE(std::find(under.begin(), under.end(), static_cast<int>(boxes.size()) - 21), under.end());
    EXPECT_EQ(broad.overlapping(underAll), under);

    // Swapping x and z turns the wide spread of the scene from x to z.
    for (Aabb& b : boxes)
        b = {{b.min.z, b.min.y, b.min.x}, {b.max.z, b.max.y, b.max.x}};
    // Drops the row, the floor and the other added boxes, so their ids must vanish from the pairs
    // too.
    boxes.resize(300);
    broad.update(boxes);
    broad.findPairs(pairs);
    EXPECT_EQ(pairs, bruteForcePairs(boxes)) << "swapped axes, fewer boxes";
}

TEST(BroadPhase, BoxAndRayQueriesFindExactlyWhatAScanFinds) {
    Random random(5);
    std::vector<Aabb> boxes = scene(random, 300);
    BroadPhase broad;
    broad.update(boxes);
    for (int q = 0; q < 200; ++q) {
        Vec3 c{random.range(-25.f, 25.f), random.range(-4.f, 4.f), random.range(-25.f, 25.f)};
        // Half sizes may come close to 0, so some queries are nearly flat or a point.
        Vec3 h{random.range(0.f, 5.f), random.range(0.f, 5.f), random.range(0.f, 5.f)};
        Aabb query{c - h, c + h};
        std::vector<int> expected;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            if (overlaps(boxes[static_cast<std::size_t>(i)], query)) expected.push_back(i);
        EXPECT_EQ(broad.overlapping(query), expected) << q;

        Ray ray{c, {random.range(-1.f, 1.f), random.range(-0.2f, 0.2f), random.range(-1.f, 1.f)}};
        // For q = 0, 20, 40 the ray runs towards +x, and for q = 10, 30, 50 towards -x, with exact
        // zeros on the other axes.
        if (q % 10 == 0) ray.direction = {q % 20 == 0 ? 1.f : -1.f, 0, 0}; // along the sweep
        float reach = q % 3 == 0 ? std::numeric_limits<float>::infinity() : random.range(1.f, 30.f);
        std::vector<int> onRay, expectedOnRay;
        // Handing back the unchanged reach keeps the walk from being cut short, so that each box
        // on the ray is reported and not just the nearest.
        broad.forEachOnRay(ray, reach, [&](int id, float) {
            onRay.push_back(id);
            return reach;
        });
        // Boxes are reported in the order the walk meets them, which is not part of this check.
        std::sort(onRay.begin(), onRay.end());
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            if (raycast(ray, boxes[static_cast<std::size_t>(i)], reach)) expectedOnRay.push_back(i);
        EXPECT_EQ(onRay, expectedOnRay) << q;
    }
}

// Closest ray hits and overlap spheres through the broad phase against testing every shape.
TEST(BroadPhase, ShapeQueriesMatchTestingEveryShape) {
    Random random(11);
    std::vector<Shape> shapes;
    for (int i = 0; i < 300; ++i) {
        Vec3 c{random.range(-20.f, 20.f), random.range(-2.f, 2.f), random.range(-20.f, 20.f)};
        Quat r = Quat::euler(random.range(0.f, 360.f), random.range(0.f, 360.f), random.range(0.f, 360.f));
        switch (i % 3) {
        case 0:
            shapes.push_back(Obb{c, r, {random.range(0.2f, 1.5f), random.range(0.2f, 1.5f), 0.5f}});
            break;
        case 1:
            shapes.push_back(Sphere{c, random.range(0.2f, 1.5f)});
            break;
        default:
            // The random centre is one end of the segment here, with the other end 2 units away.
            shapes.push_back(Capsule{c, c + r * Vec3{0, 2, 0}, random.range(0.2f, 0.8f)});
            break;
        }
    }
    // Built in the same order as the shapes, so a box id is also the index of its shape.
    std::vector<Aabb> boxes;
    for (const Shape& s : shapes)
        boxes.push_back(bounds(s));
    BroadPhase broad;
    broad.update(boxes);
    // Even ids still include all three kinds: 0 is a box, 2 a capsule and 4 a sphere.
    auto evenOnly = [](int id) { return id % 2 == 0; };

    std::vector<BoxPair> contacts;
    findContacts(broad, shapes, contacts);
    std::vector<BoxPair> expectedContacts;
    for (int i = 0; i < 300; ++i)
        for (int j = i + 1; j < 300; ++j)
            if (overlaps(shapes[static_cast<std::size_t>(i)], shapes[static_cast<std::size_t>(j)]))
                expectedContacts.push_back({i, j});
    EXPECT_EQ(contacts, expectedContacts);
    // Without a contact, the comparison above would hold for two empty lists.
    EXPECT_FALSE(contacts.empty());

    for (int q = 0; q < 200; ++q) {
        Ray ray{{random.range(-25.f, 25.f), random.range(-2.f, 2.f), random.range(-25.f, 25.f)},
                {random.range(-1.f, 1.f), random.range(-0.1f, 0.1f), random.range(-1.f, 1.f)}};
        float reach = random.range(5.f, 40.f);
        std::optional<ShapeHit> expected;
        std::vector<ShapeHit> expectedAll;
        // Stepping by 2 applies the same filter as evenOnly.
        for (int i = 0; i < 300; i += 2) {
            auto hit = raycast(ray, shapes[static_cast<std::size_t>(i)], reach);
            if (!hit) continue;
            expectedAll.push_back({i, *hit});
            // The strict comparison keeps the lower id when two hits are equally far.
            if (!expected || hit->distance < expected->hit.distance) expected = ShapeHit{i, *hit};
        }
        auto found = raycastClosest(broad, shapes, ray, reach, evenOnly);
        ASSERT_EQ(found.has_value(), expected.has_value()) << q;
        if (found) {
            EXPECT_EQ(found->id, expected->id) << q;
            // Exact equality is intended: narrowing by boxes must not alter the hit that testing
            // the shape directly gives.
            EXPECT_EQ(found->hit.distance, expected->hit.distance) << q;
        }
        auto all = raycastAll(broad, shapes, ray, reach, evenOnly);
        ASSERT_EQ(all.size(), expectedAll.size()) << q;
        for (std::size_t k = 1; k < all.size(); ++k)
            EXPECT_LE(all[k - 1].hit.distance, all[k].hit.distance);

        // Reuses the ray's origin as the centre of the overlap probe.
        Sphere probe{ray.origin, random.range(0.5f, 4.f)};
        std::vector<int> expectedIds;
        for (int i = 0; i < 300; i += 2)
            if (overlaps(Shape{probe}, shapes[static_cast<std::size_t>(i)])) expectedIds.push_back(i);
        EXPECT_EQ(overlapSphere(broad, shapes, probe, evenOnly), expectedIds) << q;
    }
}

} // namespace
} // namespace hl
