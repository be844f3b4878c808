#pragma once
// One World holds everything of a run: scenes, surviving objects, templates, time, input,
// the console, the random source, routines, delayed calls, per-world "static" state and the
// engine systems. Game code reaches it through World::current(); a test makes a fresh world
// and throws it away.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/console/Console.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"

namespace hl {

using SceneFactory = std::function<void(World&)>;

/// Frame phases at which engine systems can hook in (see World::frame for the order).
enum class FramePhase { AfterInput, PhysicsStep, EndOfFrame, AfterSceneLoad, kCount };

/// Where a system's hooks run among the other systems' in every phase, whichever system a
/// scene happened to make first. Outside services come first (their callbacks must reach a
/// paused game), then joysticks sample the pointer, then the interface takes its presses,
/// and presses on world objects come last.
enum class HookOrder { Services, Joysticks, Interface, WorldPresses, Late };

/// What an engine system hears from its world: the phases of the frame and the changes to
/// objects it keeps tables of. A system adds one set with the calls it needs.
struct SystemHooks {
    HookOrder order = HookOrder::Late;
    std::function<void()> afterInput, physicsStep, endOfFrame, afterSceneLoad;
    /// An object's layer changed.
    std::function<void(SceneObject&)> layerChanged;
    /// A component is being destroyed.
    std::function<void(Component&)> componentGone;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running game (the latest constructed one still alive).
    static World& current();
    static World* currentOrNull();

    // --- time and the frame
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// Runs one frame of `realDelta` seconds, in this order:
    ///  1. input sampling, then AfterInput hooks (by HookOrder: services, joysticks,
    ///     interface presses, presses on world objects)
    ///  2. first-frame calls that are due
    ///  3. physics steps of 0.02 s game time: per-step calls, then PhysicsStep hooks
    ///     (collision and trigger detection with their callbacks)
    ///  4. first-frame calls that became due (components made in physics callbacks)
    ///  5. per-frame calls
    ///  6. routines, then delayed calls that are due
    ///  7. late per-frame calls
    ///  8. tweens
    ///  9. EndOfFrame hooks, end-of-frame destruction, scene loading (which commits the
    ///     store), the store's batch hand-over
    void frame(float realDelta);
    Input& input() { return input_; }
    Console& console() { return console_; }
    Random& random() { return random_; }
    Layers& layers() { return layers_; }
    Tweens& tweens() { return *tweens_; }
    /// The persistent key-value store (in memory until a front end opens a file).
    KeyValueStore& store() { return *store_; }
    /// False when no one sees the frames (the balance runs): looks that only serve the eye,
    /// such as hover tints or on-screen sizes, may skip their work. Nothing the game decides
    /// may depend on it.
    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // --- scenes
    void setBuildList(std::vector<SceneFactory> scenes) { buildList_ = std::move(scenes); }
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    /// Loads build index `index` at the end of this frame, replacing the current scene.
    void loadScene(int index);
    /// Loads at once (for starting a run and for tests).
    void loadSceneNow(int index);
    int activeSceneIndex() const { return sceneIndex_; }
    /// How many scene loads have run, so that a front end can tell the frame that made one.
    int sceneLoads() const { return sceneId_; }
    /// True while a scene factory runs: new objects wake only when the whole scene is built.
    bool buildingScene() const { return building_; }

    // --- objects
    /// New active object in the current scene (or under `parent`, in its scene or template).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// New template root: outside every scene, never found, updated or drawn.
    SceneObject& createTemplate(std::string name);
    /// Deep copy with every component; references inside the copied tree are remapped.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    /// Destroys at the end of this frame, or after `delay` seconds of game time.
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void dontDestroyOnLoad(SceneObject& object);
    const std::vector<SceneObject*>& roots() const { return roots_; }

    // --- finding (only objects active in the hierarchy, over every loaded scene)
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType() const {
        T* found = nullptr;
        firstActive([&](const SceneObject& o) { return (found = o.getComponent<T>()) != nullptr; });
        return found;
    }
    /// The T on the first active object tagged `tag` that has one, or nullptr.
    template <class T> T* findComponentWithTag(std::string_view tag) const {
        T* found = nullptr;
        firstActive(
            [&](const SceneObject& o) { return o.tag == tag && (found = o.getComponent<T>()) != nullptr; });
        return found;
    }
    template <class T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        eachActive([&](SceneObject& o) { o.appendComponents<T>(out); });
        return out;
    }
    /// Moves on with any change to which objects exist or are active, their parents or order.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    /// Calls visit(object) for each watched object (SceneObject::watchTransforms) whose transform
    /// changed since the last call, once each, in the order of their first change since; the
    /// list then starts anew.
    template <class Visit> void drainMovedWatched(Visit&& visit) {
        for (SceneObject* o : movedWatched_) {
            o->movedListed_ = false;
            visit(*o);
        }
        movedWatched_.clear();
    }
    /// Walks active objects depth first, scene roots then survivors; stop by returning false.
    void forEachActive(const std::function<bool(SceneObject&)>& fn) const;

    // --- per-world state of the game's "static" members and of engine systems
    template <class T> T& statics() {
        if (T* known = staticsIfAny<T>()) return *known;
        auto holder = std::make_shared<T>();
        T& ref = *holder;
        const std::size_t slot = staticsSlot<T>();
        if (statics_.size() <= slot) statics_.resize(slot + 1);
        statics_[slot] = std::shared_ptr<void>(holder, holder.get());
        staticOrder_.push_back(slot);
        return ref;
    }
    template <class T> T* staticsIfAny() {
        const std::size_t slot = staticsSlot<T>();
        return slot < statics_.size() ? static_cast<T*>(statics_[slot].get()) : nullptr;
    }
    /// Adds an engine system's hooks. Sets run by their order, then in the order added; a set
    /// added while hooks run is heard from the next call on.
    void addHooks(SystemHooks hooks);

    // --- routines and delayed calls (used through Component)
    RoutineId startRoutine(Component& host, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Component& host);
    /// Started and neither finished nor stopped.
    bool isRoutineRunning(RoutineId id) const;
    size_t runningRoutineCount() const;
    void scheduleInvoke(Component& host, MethodKey key, std::function<void(Component&)> fn, float delay,
                        float period);
    /// The empty key stands for every call of the host.
    void cancelInvoke(const Component& host, MethodKey key);
    bool isInvoking(const Component& host, MethodKey key) const;

    // --- registry (used by handles)
    Object* resolve(uint32_t slot, uint64_t uid) const {
        if (slot >= registry_.size()) return nullptr;
        const auto& e = registry_[slot];
        return e.uid == uid ? e.object : nullptr;
    }
    size_t liveObjectCount() const { return liveObjects_; }

  private:
    friend class SceneObject;
    friend class Component;
    using RegistryEntry = detail::RegistryEntry;
    /// Points the handles' view at the current world's registry (after it moves or the current
    /// world changes).
    static void publishRegistry();
    struct RoutineEntry {
        RoutineId id;
        Handle<Component> host;
        Routine::Handle coro;
        bool running = false;
        bool dead = false;
    };
    struct InvokeEntry {
        Handle<Component> host;
        MethodKey key;
        std::function<void(Component&)> fn;
        double due;
        float period; // < 0: once
        bool dead = false;
    };
    struct TimedDestroy {
        AnyHandle target;
        double due;
    };

    void registerObject(Object& o);
    void unregisterObject(Object& o);
    void componentAttached(Component& c);
    void activateTree(SceneObject& root);   // awake/enable everything now active
    void deactivateTree(SceneObject& root); // disable everything no longer active
    void visitActiveChildren(SceneObject& root, void (World::*visit)(SceneObject&));
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStarts();
    void callStart(Component& c);
    void runUpdates(unsigned hook);
    /// Notes a component's place on its per-frame lists as it wakes.
    void wakeForFrames(Component& c);
    /// Puts an enabled component on the per-frame lists it overrides and is not on yet.
    void listForFrames(Component& c);
    /// Takes a component about to be freed off the per-frame lists.
    void unlistFromFrames(Component& c);
    void runRoutines();
    void resumeRoutine(size_t index);
    /// Whether a routine's host and owner still let it run.
    bool routineMayGoOn(const RoutineEntry& r) const;
    void runInvokes();
    void routineEnded(RoutineEntry& r);
    void invokeEnded(InvokeEntry& e, const Component* host);
    void runHooks(FramePhase phase);
    void layerChanged(SceneObject& o);
    void componentGone(Component& c);
    void takePendingHooks();
    void processDestruction();
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    void releaseObject(SceneObject& o);
    void doLoadScene(int index);
    /// Brings the list of active objects up to date; false while an outer walk holds it stale,
    /// and for the first `lookup` after a change (which walks the tree and stops at its match).
    bool activeListFresh(bool lookup = false) const;
    /// Walks the active objects in the list's order without the list; stops when `fn` says false.
    template <class F> static bool walkActive(SceneObject& o, F& fn) {
        if (!o.activeSelf()) return true;
        if (!fn(o)) return false;
        for (auto* c : o.children())
            if (!walkActive(*c, fn)) return false;
        return true;
    }
    // The scenes' roots first, then the survivors', as the list holds them. A template, so that
    // the lookups' walks (the first lookup after most hierarchy changes) inline their match.
    template <class F> void walkActiveTree(F&& fn) const {
        for (int pass = 0; pass < 2; ++pass)
            for (auto* r : roots_)
                if ((r->sceneId() == kSurvivorScene) == (pass == 1))
                    if (!walkActive(*r, fn)) return;
    }
    // The engine's own lookups, which run no game code while they walk.
    template <class F> SceneObject* firstActive(F&& match) const {
        if (activeListFresh(true)) {
            for (SceneObject* o : activeList_)
                if (match(*o)) return o;
            return nullptr;
        }
        SceneObject* found = nullptr;
        walkActiveTree([&](SceneObject& o) {
            if (match(o)) found = &o;
            return found == nullptr;
        });
        return found;
    }
    // Like firstActive, the first such lookup after a change walks the tree; the next one lists.
    template <class F> void eachActive(F&& fn) const {
        if (activeListFresh(true)) {
            for (SceneObject* o : activeList_)
                fn(*o);
            return;
        }
        walkActiveTree([&](SceneObject& o) {
            fn(o);
            return true;
        });
    }
    /// Any change to which objects are active, or to their order, for the finding walks.
    void hierarchyChanged() {
        ++hierarchyVersion_;
        changesOverflow_ = true;
    }
    /// A change to `o` alone (made, moved, reordered, switched on or off): the list of active
    /// objects still holds if `o` was not on it and is not active now (a unit's badge made and
    /// hidden in its first frame).
    void hierarchyChanged(const SceneObject& o) {
        ++hierarchyVersion_;
        if (changed_.size() < kChangesKept)
            changed_.emplace_back(&o);
        else
            changesOverflow_ = true;
    }
    bool activeListStillHolds() const;
    static constexpr std::size_t kChangesKept = 16;
    void addRoot(SceneObject& o);
    void removeRoot(SceneObject& o);
    /// What a copy in progress knows: for each original's registry slot, its copy (entries of
    /// earlier copies are told apart by `copy`), and the copied components in tree order.
    struct CopyScratch {
        struct Slot {
            uint64_t uid = 0;
            uint64_t copy = 0;
            Object* to = nullptr;
        };
        std::vector<Slot> slots;
        std::vector<Component*> components;
        uint64_t copy = 0;
        void note(const Object& from, Object& to);
    };
    SceneObject& copyTree(const SceneObject& src, SceneObject* parent, CopyScratch& scratch);
    void releaseTree(SceneObject& o);

    Time time_;
    Input input_;
    Console console_;
    Random random_;
    Layers layers_;
    int screenWidth_ = 540, screenHeight_ = 960;
    bool shown_ = true;
    double fixedAccumulator_ = 0;

    std::vector<RegistryEntry> registry_;
    std::vector<uint32_t> freeSlots_;
    size_t liveObjects_ = 0;
    std::vector<std::unique_ptr<SceneObject>> owned_; // indexed by registry slot of objects
    std::vector<SceneObject*> roots_;                 // scene and survivor roots, in creation order
    std::vector<SceneObject*> templates_;
    std::vector<SceneObject*> movedWatched_; // see drainMovedWatched
    void noteWatchedMoved(SceneObject& o) {
        o.movedListed_ = true;
        movedWatched_.push_back(&o);
    }
    // Active objects in walking order, rebuilt when the hierarchy version moves on.
    uint64_t hierarchyVersion_ = 0;
    mutable uint64_t activeListVersion_ = UINT64_MAX;
    mutable uint64_t walkedVersion_ = UINT64_MAX; // a lookup walked the tree at this version
    // The objects changed since the list was last built or found to hold, unless too many.
    mutable std::vector<AnyHandle> changed_;
    mutable bool changesOverflow_ = true;
    mutable uint64_t listBuild_ = 0; // stamps the objects on the list (SceneObject::listStamp_)
    mutable std::vector<SceneObject*> activeList_;
    mutable int walking_ = 0;

    std::vector<SceneFactory> buildList_;
    int sceneIndex_ = -1;
    int sceneId_ = 0;
    int pendingScene_ = -1;
    bool building_ = false;
    std::vector<SceneObject*> builtRoots_;
    CopyScratch copyScratch_;
    bool copying_ = false;
    // Snapshots of the trees being woken or put to sleep, innermost last.
    std::vector<AnyHandle> walkStack_;

    std::vector<Handle<Component>> startQueue_;
    size_t startWaiting_ = 0;            // queue entries kept waiting by the last pass
    bool startWaitingReenabled_ = false; // one of them may have been enabled since
    // The per-frame lists: every enabled component that overrides the call, in the order they
    // woke, and those disabled since the list's last walk (swept after it).
    struct Listed {
        uint64_t order;
        Component* component; // null once freed during a walk
    };
    std::vector<Listed> updateList_, fixedList_, lateList_;
    std::vector<Listed>& frameList(unsigned hook) {
        return hook == kHookUpdate ? updateList_ : (hook == kHookFixedUpdate ? fixedList_ : lateList_);
    }
    uint64_t wakeCount_ = 0;
    // The list being walked, where the walk is and where it stops (entries after it came during
    // the walk).
    unsigned walkedHook_ = 0;
    size_t walkAt_ = 0, walkEnd_ = 0;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    std::vector<AnyHandle> doomed_;
    std::vector<TimedDestroy> timedDestroys_;

    // Each class's state at the place the class drew once for the whole process: the engine's
    // systems look theirs up several times a frame, which a map keyed by type paid in hashing.
    static std::size_t newStaticsSlot();
    template <class T> static std::size_t staticsSlot() {
        static const std::size_t slot = newStaticsSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> statics_;
    std::vector<std::size_t> staticOrder_;  // slots in the order made
    std::vector<SystemHooks> hooks_;        // sorted by order
    std::vector<SystemHooks> pendingHooks_; // added while hooks ran
    int hooksRunning_ = 0;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<KeyValueStore> store_;
};

} // namespace hl
