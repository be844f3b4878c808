/*
 * Rebuilds a draw list from the current state of a world. The list and its camera fields are reset
 * first, then a depth-first walk carries matrices from parent to child, folds animator poses into
 * them and hands them to the renderers. Interface and passes follow, so a pass finds a list that
 * already holds the scene and can add to it or change it. Passes are kept in the world's statics,
 * as is the LooksIndex that tells the walk which objects have renderers or animators.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/LooksIndex.h"
#include "platform/render/Renderer.h"
#include "platform/ui/InterfaceDraw.h"

namespace hl {

namespace {

struct Passes {
    struct Entry {
        std::string name;
        int order;
        DrawPass pass;
    };
    std::vector<Entry> list; // sorted by order, stable
    // Passes added or removed while the passes run take effect from the next frame.
    bool running = false;
    // Calls to addPass and removePass made by a running pass, replayed in the order they were
    // made.
    std::vector<std::function<void()>> deferred;
};

struct Walker {
    const World& world;
    const LooksIndex& index;
    double time, unscaledTime;
    DrawList& out;

    // Depth first, so each object's world matrix is made once and its children reuse it.
    void visit(const SceneObject& o, const Mat4* parent) {
        // An inactive object hides its whole subtree, since the walk never reaches its children.
        if (!o.activeSelf()) return;
        const LooksIndex::Entry* looks = index.at(o.registrySlot());
        bool shows = looks && (looks->renderers || looks->animators);
        // Most objects show nothing and have no children: they need no matrix.
        if (!shows && o.children().empty()) return;
        Mat4 local = Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
        Mat4 drawn = parent ? *parent * local : local;
        if (shows) {
            if (looks->animators) {
                const Animator* animator =
                    looks->animator ? looks->animator.in(world) : o.getComponent<Animator>();
                // The pose multiplies from the right, so it acts in the object's own space. As
                // drawn is also what the children receive, they move with the pose.
                if (animator && animator->enabled())
                    drawn = drawn * animator->poseAt(animator->unscaledTime ? unscaledTime : time).matrix();
            }
            // A handle that resolves settles the matter: if that renderer is disabled, nothing is
            // drawn and no scan follows. The scan is for objects whose handle is empty although
            // they have renderers.
            if (const Renderer* only = looks->renderer.in(world)) {
                if (only->enabled()) only->appendDraw(drawn, o.layer(), out);
            } else if (looks->renderers) {
                for (const auto& c : o.components())
                    if (auto* r = detail::castComponent<const Renderer>(c.get()); r && r->enabled())
                        r->appendDraw(drawn, o.layer(), out);
            }
        }
        for (const SceneObject* child : o.children())
            visit(*child, &drawn);
    }
};

} // namespace

void DrawListBuilder::addPass(World& world, std::string name, DrawPass pass, int order) {
    Passes& passes = world.statics<Passes>();
    // buildDrawList is iterating over the list at this point. Inserting or erasing would
    // invalidate its iterators, and replacing a pass could destroy the function being executed.
    if (passes.running) {
        passes.deferred.push_back([&world, name = std::move(name), pass = std::move(pass), order]() mutable {
            addPass(world, std::move(name), std::move(pass), order);
        });
        return;
    }
    auto& list = passes.list;
    auto same =
        std::find_if(list.begin(), list.end(), [&](const Passes::Entry& e) { return e.name == name; });
    // With an unchanged order the pass keeps its place among its equals; only the function is
    // swapped.
    if (same != list.end() && same->order == order) {
        same->pass = std::move(pass);
        return;
    }
    // A new order means a new place. The old entry goes before the search, so the position found
    // stays valid; with orders 0, 0, 5 a new 0 lands at index 2, after its equals.
    if (same != list.end()) list.erase(same);
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Passes::Entry& e) { return o < e.order; });
    list.insert(at, {std::move(name), order, std::move(pass)});
}

void DrawListBuilder::removePass(World& world, std::string_view name) {
    Passes& passes = world.statics<Passes>();
    if (passes.running) {
        passes.deferred.push_back([&world, name = std::string(name)] { removePass(world, name); });
        return;
    }
    std::erase_if(passes.list, [&](const Passes::Entry& e) { return e.name == name; });
}

void buildDrawList(World& world, DrawList& out) {
    out.width = world.screenWidth();
    out.height = world.screenHeight();
    out.meshes.clear();
    out.worldUi.clear();
    out.screenUi.clear();
    // Without a main camera a reused list would otherwise keep the camera of the previous frame.
    const DrawList defaults;
    out.view = defaults.view;
    out.projection = defaults.projection;
    out.cameraPosition = defaults.cameraPosition;
    out.clearColor = defaults.clearColor;
    if (Camera* camera = Camera::mainOf(world)) {
        out.view = camera->viewMatrix();
        out.projection = camera->projectionMatrix();
        out.cameraPosition = camera->object().position();
        out.clearColor = camera->backgroundColor;
    }

    Walker walker{world, LooksIndex::of(world), world.time().time, world.time().playTime, out};
    // Scene roots first, then surviving objects, as finding walks them.
    for (int pass = 0; pass < 2; ++pass)
        for (const SceneObject* root : world.roots())
            if ((root->sceneId() == kSurvivorScene) == (pass == 1)) walker.visit(*root, nullptr);

    appendInterface(world, out);
    if (auto* passes = world.staticsIfAny<Passes>()) {
        // Clears the flag even when a pass throws; left set, it would make later changes queue up
        // instead of applying.
        struct Running {
            Passes& p;
            explicit Running(Passes& passes) : p(passes) { p.running = true; }
            ~Running() { p.running = false; }
        };
        {
            Running running(*passes);
            for (const auto& entry : passes->list)
                entry.pass(world, out);
        }
        // The flag is down by now, so each change applies directly instead of queueing again. The
        // queue is emptied before the replay starts.
        for (auto& change : std::exchange(passes->deferred, {}))
            change();
    }
}

DrawList buildDrawList(World& world) {
    DrawList out;
    buildDrawList(world, out);
    return out;
}

} // namespace hl
