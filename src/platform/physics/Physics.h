#pragma once
// The physics of a world: the registered colliders, rigid bodies, the layer matrix, the
// contacts with their trigger and collision callbacks, the queries and pointer presses.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"

namespace hl {

class World;
class Rigidbody;
class CharacterController;
struct Penetration;

/// One hit of a ray query.
struct RaycastHit {
    Handle<Collider> collider;
    Vec3 point;
    /// Outward surface normal; for a ray that starts inside, the reverse of its direction.
    Vec3 normal;
    float distance = 0;

    /// The collider's object, or nullptr once it is gone.
    SceneObject* object() const;
    Rigidbody* rigidbody() const;
};

class Physics {
  public:
    static constexpr uint32_t kAllLayers = ~0u;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// The physics of `world`, made on first use (the first collider or body does it).
    static Physics& of(World& world);

    Vec3 gravity{0, -9.81f, 0};

    // --- which layers touch (all pairs by default); applies to contacts, bodies, characters
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    /// Layers that touch `layer`, as a mask.
    uint32_t collisionMask(int layer) const { return matrix_[static_cast<std::size_t>(layer & 31)]; }
    /// Bit mask of the named layers of the current world (unknown names add nothing).
    template <class... Names> static uint32_t layerMask(Names... names) {
        return layerRegistry().mask(names...);
    }

    // --- queries: enabled colliders on active objects, triggers included, where they stand now
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      uint32_t layerMask = Layers::kDefaultRaycastMask);
    /// Every hit, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = Layers::kDefaultRaycastMask);
    /// Every collider whose shape meets the ball, in registration order.
    std::vector<Handle<Collider>> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);

    // --- state, for tests and tools
    std::size_t colliderCount() const { return liveProxies_; }
    std::size_t bodyCount() const { return bodies_.size(); }
    /// Contacts found by the last step (trigger and collision).
    std::size_t contactCount() const { return contactCount_; }
    /// Physics steps run so far.
    uint64_t stepCount() const { return steps_; }

    /// One physics step: bodies move, shapes follow their objects, contacts are found and
    /// their callbacks run. The world calls it after each step's fixedUpdate calls.
    void step();

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    struct LocalPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    enum class ContactKind : uint8_t { Trigger, Collision };
    struct Proxy {
        Collider* collider = nullptr; // nullptr: a free slot
        uint64_t serial = 0;          // this registration; a new one after each enable
        uint64_t poseKey = 0;         // newest transform version of the object and its ancestors
        bool bodyKnown = false;       // `body` is up to date but for a new parent up the chain
        uint64_t bodyPose = 0;        // the object's chain stamp when `body` was looked up
        uint64_t hierarchy = 0;       // the world's hierarchy version at the last refresh
        Rigidbody* body = nullptr;
        ColliderGeometry geometry;
        // What the shape was placed from: the local poses up the object's chain (its own first).
        // While they hold, a stamp that moved on changed nothing; while only the object's own
        // position differs, the shape shifts.
        std::vector<LocalPose> chain;
        ShapeForm form;
        bool shiftable = false; // form holds the shape (not an upright capsule)
        Mat4 parentMatrix;
        uint64_t shapeStamp = 0; // stamps_ when the shape last changed
        // stamps_ when anything a pair's test reads of it last changed: its shape, its body,
        // sitting a step out
        uint64_t pairStamp = 0;
        bool stale = true;    // placement and shape need computing
        bool rejoin = false;  // re-registered: sits out the next step's contacts
        bool support = false; // bodies can rest on it (its box is in supportBoxes_)
        bool dirty = false;   // in dirtySlots_
    };
    struct Contact {
        uint64_t serialLo, serialHi;
        int lo, hi;   // proxy slots
        BoxPair pair; // the slots, the lower first: the order contacts are kept in
        ContactKind kind;
        bool operator<(const Contact& o) const {
            return serialLo != o.serialLo ? serialLo < o.serialLo : serialHi < o.serialHi;
        }
    };
    // What a step found of a broad-phase pair.
    struct PairTest {
        BoxPair pair;
        uint64_t serialA = 0, serialB = 0;
        ContactKind kind = ContactKind::Trigger;
        bool tested = false;  // the shapes were tested (the pair may touch)
        bool overlap = false; // and they overlap
        bool contact = false;
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Contact contact;
        Phase phase;
    };

    static const Layers& layerRegistry();
    void attach(World& world);
    void add(Collider& c);
    void remove(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    /// Colliders at and below `b` look up their body again.
    void bodyAppeared(Rigidbody& b);
    /// Contacts of `c` end at the next step and, if still overlapping, begin at the one after.
    void reregister(Collider& c);
    void reregisterAttachedTo(Rigidbody& b);
    void layerChanged(SceneObject& o);
    void componentGone(Component& c);

    /// Brings every shape to where its object stands.
    void syncShapes();
    /// What syncShapes does for one collider that may have changed.
    void syncSlot(std::size_t slot, uint64_t hierarchy);
    /// Marks the colliders under the objects that moved since the last call as maybe changed.
    void takeMoves();
    void markDirty(std::size_t slot);
    /// dirtySlots_ in slot order, each once.
    void orderDirty();
    /// syncShapes, then the broad phase when anything changed.
    void syncAll();
    /// What a query needs of syncAll: the shapes alone, and a walk up each chain only when some
    /// transform has changed since the last sync.
    void syncForQuery();
    /// The shapes of syncForQuery on the layers of `layerMask`, leaving the broad phase behind.
    void refreshForQuery(uint32_t layerMask = kAllLayers);
    /// Brings the broad phases up to the shapes refreshed since their last update.
    void updateBroadPhase();
    bool refreshProxy(std::size_t slot);
    /// Keeps the slot's entry among what bodies rest on up to date with its box and kind.
    void noteSupport(std::size_t slot, bool moved);
    bool live(int slot, uint64_t serial) const;

    void moveBodies();
    /// Wakes the sleeping bodies whose colliders meet a box of wakeBoxes_.
    void wakeTouched();
    /// Notes where a collider that bodies rest on was or now is, while any body sleeps.
    void noteSupportChange(const Proxy& p, const Aabb& box);
    /// Rests the body on what it meets and refreshes the shapes below it.
    void restBody(Rigidbody& body);
    void findContacts();
    /// Whether a broad-phase pair is a contact, and of what kind; `last` is what the last step
    /// found of it.
    PairTest testPair(const BoxPair& pair, const Proxy& a, const Proxy& b, const PairTest* last);
    /// Into the order of the contacts' registration serials.
    void sortBySerials(std::vector<Event>& events);
    /// Whether the shapes of two slots overlap.
    bool shapesMeet(std::size_t a, std::size_t b) const;
    void deliver(const std::vector<Event>& events);
    /// Calls the components of the `self` side that hear `wanted`.
    void deliverSide(const Event& e, unsigned wanted, int self, int other);
    void press();

    /// Pushes `shape` out of the non-trigger colliders that block `mover` (those touching its
    /// layer, outside its own object tree and, for bodies, without a moving body); calls
    /// `pushed(penetration)` for each push and returns the total offset. `box0` is the shape's
    /// box as given.
    template <class Pushed>
    Vec3 pushOut(Shape& shape, const BoxAxes* axes, const Aabb& box0, const SceneObject& mover,
                 bool staticOnly, float slop, Pushed&& pushed);
    /// The axes kept for the slot's shape while it is a box, else nullptr.
    const BoxAxes* axesOf(std::size_t slot) const {
        return std::holds_alternative<Obb>(shapes_[slot]) ? &axes_[slot] : nullptr;
    }
    unsigned moveCharacter(CharacterController& cc, Vec3 motion);

    World* world_ = nullptr;
    std::array<uint32_t, 32> matrix_;
    std::vector<Proxy> proxies_;
    std::vector<Shape> shapes_;
    std::vector<BoxAxes> axes_; // of each shape that is a box: boxAxes of its rotation
    std::vector<Aabb> boxes_;
    std::vector<int> freeSlots_;
    std::size_t liveProxies_ = 0;
    uint64_t nextSerial_ = 1;
    uint64_t syncedStamp_ = 0;      // the latest transform stamp when the shapes were last synced
    uint64_t syncedFieldStamp_ = 0; // Collider::fieldStamp() then
    bool synced_ = false;
    // Colliders that may have changed since the last sync (their chain moved, they are new, their
    // body is to be looked up again): only these need a look while nothing else changed.
    std::vector<int> dirtySlots_;
    // Some body turned kinematic or back since the last sync: whether each collider holds
    // bodies up is asked again of all.
    bool supportsUnsure_ = true;
    uint64_t stepFieldStamp_ = 0;   // Collider::fieldStamp() at the last sync of a step
    std::vector<int> movedSlots_;   // shapes refreshed, or slots freed, since the last broad-phase update
    std::vector<char> pendingSlot_; // scratch of overlapSphere: in movedSlots_
    BroadPhase broad_;
    // What bodies can rest on (non-trigger colliders without a moving body), in a broad phase of
    // their own: a resting body's query then passes over the crowd of units, triggers and pieces.
    std::vector<Aabb> supportBoxes_; // each slot's box while it is a support, else empty
    std::vector<int> supportMoved_;
    BroadPhase supports_;
    std::vector<BoxPair> pairs_;
    std::vector<PairTest> tested_, testing_;       // the last step's pairs, and this step's
    uint64_t stamps_ = 0;                          // counts changes of shapes and of what pairs read
    uint64_t testedStamp_ = 0;                     // stamps_ when tested_ was made
    uint64_t matrixVersion_ = 0;                   // counts changes of the layer matrix
    uint64_t testedFields_ = 0, testedMatrix_ = 0; // the collider fields' and matrix's then
    std::size_t contactCount_ = 0;                 // contacts found by the last step
    std::vector<int> rejoined_;                    // slots whose rejoin is set
    std::vector<Event> exits_, enters_, stays_;
    struct SortKey {
        uint64_t key;
        uint32_t index;
    };
    std::vector<Event> sortedEvents_; // scratch of sortBySerials
    std::vector<SortKey> sortKeys_, sortSpare_;
    std::vector<Handle<Component>> hearers_; // scratch of deliver
    std::vector<Rigidbody*> bodies_;
    uint64_t collidersVersion_ = 1; // counts colliders registered, freed or gone
    std::vector<int> pushCandidates_;
    std::vector<Collider*> attachScratch_; // scratch of bodyAppeared and reregisterAttachedTo
    std::size_t sleepers_ = 0;             // bodies asleep after the last step
    std::vector<Aabb> wakeBoxes_;          // what resting bodies lie on changed there since the last step
    uint64_t steps_ = 0;
};

} // namespace hl
