#include "platform/core/World.h"

#include <algorithm>
#include <atomic>

namespace hl {

namespace {
World* g_current = nullptr;
std::atomic<uint64_t> g_nextUid{1};
// Slack for comparing accumulated game time with due times.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Object* AnyHandle::resolve() const {
    World* w = g_current;
    return w && uid_ ? w->resolve(slot_, uid_) : nullptr;
}

World::World() : tweens_(std::make_unique<Tweens>()), store_(std::make_unique<KeyValueStore>(console_)) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    g_current = this; // handles resolve against this world while it tears down
    for (auto* r : roots_)
        destroy(*r);
    processDestruction();
    for (auto& r : routines_)
        if (r.coro) r.coro.destroy();
    routines_.clear();
    invokes_.clear();
    tweens_.reset();
    // Release templates, which never woke.
    for (auto* t : std::vector<SceneObject*>(templates_))
        releaseObject(*t);
    for (auto it = staticOrder_.rbegin(); it != staticOrder_.rend(); ++it)
        statics_.erase(*it);
    store_.reset(); // commits what is left
    g_current = previous_;
}

World& World::current() {
    if (!g_current) throw DeadHandleError("no world is running");
    return *g_current;
}
World* World::currentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- registry

void World::registerObject(Object& o) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(registry_.size());
        registry_.push_back({});
    }
    o.slot_ = slot;
    o.uid_ = g_nextUid.fetch_add(1, std::memory_order_relaxed);
    registry_[slot] = {&o, o.uid_};
    ++liveObjects_;
}

void World::unregisterObject(Object& o) {
    if (o.slot_ < registry_.size() && registry_[o.slot_].uid == o.uid_) {
        registry_[o.slot_] = {};
        freeSlots_.push_back(o.slot_);
        --liveObjects_;
    }
}

void World::addRoot(SceneObject& o) {
    hierarchyChanged();
    if (o.sceneId_ == kTemplateScene)
        templates_.push_back(&o);
    else
        roots_.push_back(&o);
}

void World::removeRoot(SceneObject& o) {
    hierarchyChanged();
    std::erase(roots_, &o);
    std::erase(templates_, &o);
}

// ---------------------------------------------------------------- objects

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    registerObject(o);
    if (owned_.size() <= o.slot_) owned_.resize(o.slot_ + 1);
    owned_[o.slot_] = std::move(owned);
    if (parent) {
        o.parent_ = parent;
        o.sceneId_ = parent->sceneId_;
        parent->children_.push_back(&o);
        hierarchyChanged();
    } else {
        o.sceneId_ = sceneId_;
        addRoot(o);
    }
    return o;
}

SceneObject& World::createTemplate(std::string name) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    registerObject(o);
    if (owned_.size() <= o.slot_) owned_.resize(o.slot_ + 1);
    owned_[o.slot_] = std::move(owned);
    o.sceneId_ = kTemplateScene;
    addRoot(o);
    return o;
}

void World::componentAttached(Component& c) {
    registerObject(c);
    SceneObject& o = *c.object_;
    if (building_ || o.isTemplate() || !o.activeInHierarchy()) return;
    // Added at run time to a live object: it wakes at once.
    c.awoken_ = true;
    unsigned h = c.hooks();
    if (h & kHookUpdate) updateList_.emplace_back(&c);
    if (h & kHookFixedUpdate) fixedList_.emplace_back(&c);
    if (h & kHookLateUpdate) lateList_.emplace_back(&c);
    c.awake();
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) enableComponent(c);
}

SceneObject& World::copyTree(const SceneObject& src, SceneObject* parent,
                             std::unordered_map<uint64_t, Object*>& map) {
    SceneObject& o = createObject(src.name, parent);
    if (!parent && src.isTemplate()) o.sceneId_ = sceneId_;
    o.tag = src.tag;
    o.layer_ = src.layer_;
    o.active_ = src.active_;
    hierarchyChanged();
    o.localPosition_ = src.localPosition_;
    o.localRotation_ = src.localRotation_;
    o.localScale_ = src.localScale_;
    o.markTransformChanged();
    map[src.uid()] = &o;
    for (auto& comp : src.components_) {
        auto copy = comp->clone();
        copy->object_ = &o;
        registerObject(*copy);
        map[comp->uid()] = copy.get();
        o.components_.push_back(std::move(copy));
    }
    for (auto* ch : src.children_)
        copyTree(*ch, &o, map);
    return o;
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<uint64_t, Object*> map;
    SceneObject& copy = copyTree(original, parent, map);
    copy.name = original.name + "(Clone)";

    // References into the copied tree now point at the copies; others keep their target.
    struct Remap : RefVisitor {
        std::unordered_map<uint64_t, Object*>* map;
        void visit(AnyHandle& ref) override {
            auto it = map->find(ref.uid());
            if (it != map->end()) ref.rebind(it->second);
        }
    } remap;
    remap.map = &map;
    for (auto& [uid, obj] : map)
        if (auto* c = dynamic_cast<Component*>(obj)) c->visitRefs(remap);

    if (!building_ && copy.activeInHierarchy()) activateTree(copy);
    return copy;
}

SceneObject& World::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    // Place before waking so awake and enable see the final pose.
    bool wasBuilding = building_;
    building_ = true;
    SceneObject& copy = instantiate(original, parent);
    building_ = wasBuilding;
    copy.setPosition(position);
    copy.setRotation(rotation);
    if (!building_ && copy.activeInHierarchy()) activateTree(copy);
    return copy;
}

void World::destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        timedDestroys_.push_back({AnyHandle(&object), time_.time + delay});
        return;
    }
    if (object.doomed_) return;
    object.doomed_ = true;
    doomed_.emplace_back(&object);
}

void World::destroy(Component& component, float delay) {
    if (delay > 0) {
        timedDestroys_.push_back({AnyHandle(&component), time_.time + delay});
        return;
    }
    doomed_.emplace_back(&component);
}

void World::dontDestroyOnLoad(SceneObject& object) {
    if (object.isTemplate()) return;
    if (object.parent_) object.setParent(nullptr);
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.sceneId_ = kSurvivorScene;
        for (auto* c : o.children_)
            mark(*c);
    };
    mark(object);
    hierarchyChanged();
}

// ---------------------------------------------------------------- lifecycle

void World::activateTree(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    // Snapshot: awake may add components or children; those wake on their own.
    std::vector<Handle<Component>> comps;
    comps.reserve(root.components_.size());
    for (auto& c : root.components_)
        comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c || c->destroyed_ || !root.activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            unsigned hk = c->hooks();
            if (hk & kHookUpdate) updateList_.push_back(h);
            if (hk & kHookFixedUpdate) fixedList_.push_back(h);
            if (hk & kHookLateUpdate) lateList_.push_back(h);
            c->awake();
        }
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && root.activeInHierarchy())
            enableComponent(*c);
    }
    std::vector<Handle<SceneObject>> kids(root.children_.begin(), root.children_.end());
    for (auto& k : kids)
        if (SceneObject* ch = k.get(); ch && ch->active_) activateTree(*ch);
}

void World::deactivateTree(SceneObject& root) {
    for (auto& c : root.components_) {
        if (c->enableCalled_) disableComponent(*c);
        stopRoutinesOf(*c);
    }
    std::vector<Handle<SceneObject>> kids(root.children_.begin(), root.children_.end());
    for (auto& k : kids)
        if (SceneObject* ch = k.get(); ch && ch->active_) deactivateTree(*ch);
}

void World::enableComponent(Component& c) {
    c.enableCalled_ = true;
    if (c.queuedForStart_) startWaitingReenabled_ = true;
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.emplace_back(&c);
    }
    c.onEnable();
}

void World::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.onDisable();
}

void World::callStart(Component& c) {
    c.started_ = true;
    c.queuedForStart_ = false;
    c.start();
}

void World::runStarts() {
    // Components queued while this runs start in the same pass. The front of the queue holds
    // those left waiting (disabled before their first frame) by the last pass; they are walked
    // again only once one of them has been enabled since.
    size_t i = startWaitingReenabled_ ? 0 : std::min(startWaiting_, startQueue_.size());
    startWaitingReenabled_ = false;
    size_t kept = i;
    for (; i < startQueue_.size(); ++i) {
        Handle<Component> h = startQueue_[i];
        Component* c = h.get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->enableCalled_) {
            startQueue_[kept++] = h; // first frame comes only while enabled
            continue;
        }
        callStart(*c);
    }
    startQueue_.erase(startQueue_.begin() + static_cast<std::ptrdiff_t>(kept), startQueue_.end());
    startWaiting_ = kept;
}

void World::runUpdates(unsigned hook) {
    auto& list = hook == kHookUpdate ? updateList_ : (hook == kHookFixedUpdate ? fixedList_ : lateList_);
    // Snapshot the count: components woken during the pass get their first call next time.
    const size_t count = list.size();
    bool sweep = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].get();
        if (!c || c->destroyed_) {
            sweep = true;
            continue;
        }
        if (!c->enableCalled_) continue;
        if (!c->started_) callStart(*c);
        if (!c->enableCalled_ || c->destroyed_) continue;
        if (hook == kHookUpdate)
            c->update();
        else if (hook == kHookFixedUpdate)
            c->fixedUpdate();
        else
            c->lateUpdate();
    }
    if (sweep) std::erase_if(list, [](const Handle<Component>& h) { return !h.get() || h->destroyed_; });
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component& host, Routine routine) {
    Routine::Handle coro = routine.release();
    if (!coro) return 0;
    if (host.destroyed_ || !host.object().activeInHierarchy()) {
        coro.destroy(); // like the engine it imitates: no routines on inactive objects
        return 0;
    }
    coro.promise().world = this;
    RoutineId id = nextRoutineId_++;
    routines_.push_back({id, Handle<Component>(&host), coro});
    resumeRoutine(routines_.size() - 1);
    return id;
}

void World::resumeRoutine(size_t index) {
    Routine::Handle coro = routines_[index].coro;
    routines_[index].running = true;
    coro.resume();
    // The list may have grown while the routine ran (entries are only removed between
    // passes), so the index still names this entry but references may not.
    RoutineEntry* it = &routines_[index];
    it->running = false;
    std::exception_ptr error = coro.promise().error;
    if (coro.done() || it->dead) {
        coro.destroy();
        it->coro = {};
        it->dead = true;
    }
    if (error) std::rethrow_exception(error);
}

void World::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id && !r.dead) {
            r.dead = true;
            if (!r.running && r.coro) {
                r.coro.destroy();
                r.coro = {};
            }
        }
}

void World::stopRoutinesOf(const Component& host) {
    for (auto& r : routines_)
        if (!r.dead && r.host.uid() == host.uid()) stopRoutine(r.id);
}

size_t World::runningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void World::runRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& r = routines_[i];
        if (r.dead || r.running) continue;
        Component* host = r.host.get();
        if (!host || host->destroyed_ || !host->object().activeInHierarchy()) {
            stopRoutine(r.id);
            continue;
        }
        auto& p = r.coro.promise();
        bool due = false;
        switch (p.kind) {
        case Routine::promise_type::Wait::Game:
            due = time_.time + kTimeEpsilon >= p.due;
            break;
        case Routine::promise_type::Wait::Real:
            due = time_.unscaledTime + kTimeEpsilon >= p.due;
            break;
        case Routine::promise_type::Wait::Frame:
            due = time_.frameCount > p.frame;
            break;
        case Routine::promise_type::Wait::Until:
            due = time_.frameCount > p.frame && p.until();
            break;
        case Routine::promise_type::Wait::None:
            due = true;
            break;
        }
        if (due) resumeRoutine(i);
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead && !r.running; });
}

// ---------------------------------------------------------------- delayed calls

void World::scheduleInvoke(Component& host, std::string key, std::function<void(Component&)> fn, float delay,
                           float period) {
    invokes_.push_back(
        {Handle<Component>(&host), std::move(key), std::move(fn), time_.time + std::max(0.f, delay), period});
}

void World::cancelInvoke(const Component& host, const std::string& key) {
    for (auto& e : invokes_)
        if (e.host.uid() == host.uid() && (key.empty() || e.key == key)) e.dead = true;
}

bool World::isInvoking(const Component& host, const std::string& key) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.dead && e.host.uid() == host.uid() && (key.empty() || e.key == key);
    });
}

void World::runInvokes() {
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        // A repeating call keeps its overshoot: it catches up rather than drifting.
        while (!invokes_[i].dead && invokes_[i].due <= time_.time + kTimeEpsilon) {
            InvokeEntry& e = invokes_[i];
            Component* host = e.host.get();
            if (!host || host->destroyed_) {
                e.dead = true;
                break;
            }
            auto fn = e.fn;
            if (e.period < 0) {
                e.dead = true;
            } else if (e.period == 0) {
                e.due = time_.time + kTimeEpsilon * 2; // every frame
            } else {
                e.due += e.period;
            }
            fn(*host); // may schedule more calls: `e` is not used past this point
            if (invokes_[i].period == 0) break;
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

// ---------------------------------------------------------------- destruction

void World::processDestruction() {
    for (auto& t : timedDestroys_)
        if (t.due <= time_.time + kTimeEpsilon) {
            if (Object* o = t.target.resolve()) {
                if (auto* so = dynamic_cast<SceneObject*>(o))
                    destroy(*so);
                else if (auto* c = dynamic_cast<Component*>(o))
                    destroy(*c);
            }
            t.target.reset();
        }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.target.uid() == 0; });

    while (!doomed_.empty()) {
        auto batch = std::move(doomed_);
        doomed_.clear();
        for (auto& h : batch) {
            Object* o = h.resolve();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o))
                destroyNow(*so);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroyComponentNow(*c);
        }
    }
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enableCalled_) disableComponent(c);
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    stopRoutinesOf(c);
    cancelInvoke(c, {});
    for (auto& fn : onComponentGone)
        fn(c);
    unregisterObject(c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::destroyNow(SceneObject& o) {
    // Disable first, then destroy: the subtree's callbacks see a consistent state.
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject&)> collect = [&](SceneObject& s) {
        subtree.push_back(&s);
        for (auto* c : s.children_)
            collect(*c);
    };
    collect(o);
    for (auto* s : subtree) {
        s->doomed_ = true;
        for (auto& c : s->components_)
            if (c->enableCalled_) disableComponent(*c);
    }
    for (auto* s : subtree)
        for (size_t i = 0; i < s->components_.size(); ++i) {
            Component& c = *s->components_[i];
            if (c.awoken_ && !c.destroyed_) c.onDestroy();
            c.destroyed_ = true;
        }
    for (auto* s : subtree)
        for (auto& c : s->components_) {
            stopRoutinesOf(*c);
            cancelInvoke(*c, {});
            for (auto& fn : onComponentGone)
                fn(*c);
        }
    if (o.parent_)
        std::erase(o.parent_->children_, &o);
    else
        removeRoot(o);
    o.parent_ = nullptr;
    hierarchyChanged();
    releaseObject(o);
}

void World::releaseObject(SceneObject& o) {
    for (auto* c : std::vector<SceneObject*>(o.children_))
        releaseObject(*c);
    for (auto& c : o.components_)
        unregisterObject(*c);
    removeRoot(o);
    uint32_t slot = o.slot_;
    unregisterObject(o);
    hierarchyChanged();
    if (slot < owned_.size()) owned_[slot].reset();
}

// ---------------------------------------------------------------- scenes

void World::loadScene(int index) {
    pendingScene_ = index;
}

void World::loadSceneNow(int index) {
    doLoadScene(index);
}

void World::doLoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        console_.error("scene index " + std::to_string(index) + " is not in the build list (" +
                       std::to_string(sceneCount()) + " scenes)");
        return;
    }
    for (auto* r : std::vector<SceneObject*>(roots_))
        if (r->sceneId_ != kSurvivorScene) destroy(*r);
    processDestruction();
    store_->flush(); // a scene load is a save point
    sceneIndex_ = index;
    ++sceneId_;
    hierarchyChanged();
    building_ = true;
    buildList_[static_cast<size_t>(index)](*this);
    building_ = false;
    // Every component of the scene wakes and enables before any first frame runs.
    for (auto* r : std::vector<SceneObject*>(roots_))
        if (r->sceneId_ == sceneId_ && r->active_) activateTree(*r);
    runHooks(FramePhase::AfterSceneLoad);
}

// ---------------------------------------------------------------- finding

namespace {
// A template, so that rebuilding the active list (after most hierarchy changes) inlines it.
template <class F> bool walkActive(SceneObject& o, F& fn) {
    if (!o.activeSelf()) return true;
    if (!fn(o)) return false;
    for (auto* c : o.children())
        if (!walkActive(*c, fn)) return false;
    return true;
}
} // namespace

bool World::activeListFresh() const {
    if (activeListVersion_ == hierarchyVersion_) return true;
    if (walking_ > 0) return false; // an outer walk still reads the list
    activeList_.clear();
    auto collect = [this](SceneObject& o) {
        activeList_.push_back(&o);
        return true;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (auto* r : roots_)
            if ((r->sceneId_ == kSurvivorScene) == (pass == 1)) walkActive(*r, collect);
    activeListVersion_ = hierarchyVersion_;
    return true;
}

void World::forEachActive(const std::function<bool(SceneObject&)>& fn) const {
    if (!activeListFresh()) {
        // Changed during an outer walk: walk the tree itself.
        for (int pass = 0; pass < 2; ++pass)
            for (auto* r : roots_)
                if ((r->sceneId_ == kSurvivorScene) == (pass == 1))
                    if (!walkActive(*r, fn)) return;
        return;
    }
    struct Depth {
        int& n;
        explicit Depth(int& d) : n(d) { ++n; }
        ~Depth() { --n; }
    } depth(walking_);
    for (size_t i = 0; i < activeList_.size(); ++i)
        if (!fn(*activeList_[i])) return;
}

SceneObject* World::find(std::string_view name) const {
    return firstActive([&](const SceneObject& o) { return o.name == name; });
}

SceneObject* World::findWithTag(std::string_view tag) const {
    return firstActive([&](const SceneObject& o) { return o.tag == tag; });
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    eachActive([&](SceneObject& o) {
        if (o.tag == tag) out.push_back(&o);
    });
    return out;
}

// ---------------------------------------------------------------- the frame

void World::runHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    // A hook may add hooks (a system made on first use); they run from the next pass, and the
    // running one is called from a copy because the addition may move the list.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        auto hook = list[i];
        hook();
    }
}

void World::frame(float realDelta) {
    float d = std::clamp(realDelta, 0.f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = d;
    time_.unscaledTime += d;
    time_.deltaTime = d * time_.timeScale;
    time_.time += time_.deltaTime;

    input_.beginFrame();
    runHooks(FramePhase::AfterInput);
    runStarts();

    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        runUpdates(kHookFixedUpdate);
        runHooks(FramePhase::PhysicsStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    runStarts();
    runUpdates(kHookUpdate);
    runRoutines();
    runInvokes();
    runUpdates(kHookLateUpdate);
    tweens_->update(time_.deltaTime, time_.unscaledDeltaTime);

    runHooks(FramePhase::EndOfFrame);
    processDestruction();
    if (pendingScene_ >= 0) {
        int index = std::exchange(pendingScene_, -1);
        doLoadScene(index);
    }
    store_->endFrame(time_.unscaledDeltaTime);
}

} // namespace hl
