/*
 * Owns a scene's objects and drives their components frame by frame. Slots hold the objects and
 * ObjectIds name them, while lists of raw pointers in creation order serve the walks and searches.
 * Destroy only marks and queues; FlushDestroys frees at the end of Step, so pointers stay good
 * while hooks and routines run. Entry points that run components set the thread's current world
 * first, because WorldLocal values are read through it.
 */
#include "platform/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace sugarloop {

namespace {
// The worlds made on this thread and not yet destroyed, oldest first.
thread_local std::vector<World*> threadWorlds;
// Shared by all threads, unlike threadWorlds: a slot number must mean the same WorldLocal in every
// world.
std::atomic<size_t> localSlots{0};

// Creation numbers come from ++objectsMade, so no two objects of a world tie and a binary search
// lands on the object itself.
bool MadeBefore(const GameObject* a, const GameObject* b) { return a->CreationOrder() < b->CreationOrder(); }

// `list` is in creation order, so the object is found by halving.
void EraseInCreationOrder(std::vector<GameObject*>& list, GameObject* object) {
    const auto at = std::lower_bound(list.begin(), list.end(), object, MadeBefore);
    if (at != list.end() && *at == object) list.erase(at);
}
}  // namespace

// The cosmetic stream is seeded apart from the rules' one; any fixed offset keeps them unrelated.
World::World(uint32_t seed, Cosmetics cosmetics) : random(seed), cosmeticRandom(seed ^ 0x9e3779b9u), cosmetics(cosmetics) {
    threadWorlds.push_back(this);
    current = this;
}

World& World::Current() {
    if (!current) throw std::logic_error("no game world on this thread: make a World before using the game's objects");
    return *current;
}

size_t World::NewLocalSlot() { return localSlots.fetch_add(1); }

World::~World() {
    // OnDestroy hooks reach singletons through Current(), so this world must be the current one
    // while it is torn down.
    World* const before = current;
    current = this;
    TearDown();
    std::erase(threadWorlds, this);
    // With worlds A, B and C made in that order, destroying C while it is current makes B current;
    // destroying A while C is current leaves C.
    current = before != this ? before : (threadWorlds.empty() ? nullptr : threadWorlds.back());
}

void World::TearDown() {
    // Routines first: their frames may hold handles, never raw objects, but they belong to components.
    for (auto* object : objects) {
        for (auto& c : object->components) routines.StopAll(c.get());
    }
    // Components leave as in a destroy, so singletons let go of this world.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        for (auto& c : (*it)->components) {
            // Only OnDestroy runs on this path; OnDisable belongs to DestroyNow, which Shutdown
            // goes through.
            if (c->awoken) c->OnDestroy();
        }
    }
    // The slots own the objects, so the lists of raw pointers are emptied before the slots free
    // them.
    objects.clear();
    colliderObjects.clear();
    slots.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        // A reused slot keeps the generation DestroyNow raised: after {3, 0} is freed, the next
        // object there is {3, 1}, and the old id resolves to null.
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[slot];
    s.object = std::make_unique<GameObject>(*this, ObjectId{slot, s.generation}, std::move(name));
    GameObject* object = s.object.get();
    // Numbers only grow, so appending keeps `objects` sorted, as EraseInCreationOrder needs.
    object->creationOrder = ++objectsMade;
    objects.push_back(object);
    if (parent) object->SetParent(parent);
    return *object;
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyPending) return;
    if (delay > 0) {
        // The object is not marked yet and may go earlier by another path; its id then resolves to
        // null when the time comes.
        delayedDestroys.push_back({object->Id(), clock.time + delay});
        return;
    }
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    // Marking the whole subtree hides its colliders from OverlapPoint at once and turns later
    // Destroy calls on a child into no-ops. Only the top id is queued, since DestroyNow collects
    // the subtree again.
    for (auto* o : subtree) o->destroyPending = true;
    pendingDestroys.push_back(object->Id());
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        GameObject* root = nullptr;
        // "Canvas/Menu/Play" takes the first active root called "Canvas" and asks it for
        // "Menu/Play"; a second root of that name is not tried.
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (auto* o : objects) {
            if (!o->parent && o->name == rootName && o->activeInHierarchy()) root = o;
            if (root) break;
        }
        GameObject* found = root ? root->Find(nameOrPath.substr(slash + 1)) : nullptr;
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    for (auto* o : objects) {
        if (o->name == nameOrPath && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto* o : objects) {
        if (o->tag == tag && o->activeInHierarchy()) found.push_back(o);
    }
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto* o : objects) {
        if (o->tag == tag && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

Camera* World::MainCamera() const {
    GameObject* eye = FindWithTag("MainCamera");
    return eye ? eye->GetComponent<Camera>() : nullptr;
}

Collider2D* World::OverlapPoint(Vector3 point) const {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (auto* o : colliderObjects) {
        if (o->destroyPending) continue;
        for (Collider2D* collider : o->colliders) {
            // The box is the cheap test: most colliders miss, and need no walk for the active flag.
            if (!collider->enabled || !collider->OverlapPoint(point) || !o->activeInHierarchy()) continue;
            const float z = o->Position().z;  // nearer the viewer is smaller z
            // Strictly smaller, so of two colliders at z = -1 the one on the older object stays.
            if (!best || z < bestZ) {
                best = collider;
                bestZ = z;
            }
        }
    }
    return best;
}

void World::AddColliderObject(GameObject* object) {
    // An old object may get its first collider late, so it is inserted at its place rather than
    // appended; a second collider finds it already listed.
    const auto at = std::lower_bound(colliderObjects.begin(), colliderObjects.end(), object, MadeBefore);
    if (at == colliderObjects.end() || *at != object) colliderObjects.insert(at, object);
}

void World::JoinHooks(Component& c, ObjectId id, uint64_t objectOrder) {
    if (c.hasFixedUpdate) fixedUpdateHooks.Join(c, id, objectOrder);
    if (c.hasUpdate) updateHooks.Join(c, id, objectOrder);
    if (c.hasLateUpdate) lateUpdateHooks.Join(c, id, objectOrder);
}

void World::UpdateWoke(Component& c) {
    if (c.hasUpdate && !updateHooks.Lists(c)) updateHooks.Rejoin(c, c.owner->Id(), c.owner->creationOrder);
}

void World::RunPendingStarts() {
    if (unstarted.empty()) return;
    // Start may add components; those wait for the next pass, as they would in a scene walk.
    std::vector<ComponentEntry>& waiting = startPass;
    // After the swap, `unstarted` is the empty list left by the last pass, so additions made by
    // Start do not disturb this loop.
    waiting.swap(unstarted);
    // Stable, because components of one object compare equal and must keep the order they were
    // added in.
    if (!std::is_sorted(waiting.begin(), waiting.end())) std::stable_sort(waiting.begin(), waiting.end());
    for (const ComponentEntry& entry : waiting) {
        // The id is resolved before the component is touched, as the raw pointer dangles once its
        // object is gone.
        const GameObject* object = Resolve(entry.id);
        if (!object || entry.component->started) continue;
        // An inactive object's components come back when it is activated.
        if (!object->activeInHierarchy()) continue;
        if (!entry.component->enabled) {
            unstarted.push_back(entry);
            continue;
        }
        // Set before the call, so an entry queued again during Start is skipped by the check
        // above.
        entry.component->started = true;
        entry.component->Start();
    }
    waiting.clear();
}

// Objects made by a routine since the last step start before the physics step sees them, so a
// routine waiting for the next physics step finds them initialised.
void World::RunPhysicsStep() {
    RunPendingStarts();
    fixedUpdateHooks.Run(*this, hierarchyVersion);
    routines.ResumeWaiting(WaitKind::NextPhysicsStep);
}

void World::RunUpdate() {
    // Catches what the physics steps made, and serves frames in which no physics step ran.
    RunPendingStarts();
    updateHooks.Run(*this, hierarchyVersion);
}

void World::RunLateUpdate() {
    lateUpdateHooks.Run(*this, hierarchyVersion);
}

void World::Step(float frameSeconds) {
    const Scope running(*this);
    clock.unscaledTime += frameSeconds;
    const float scaled = frameSeconds * clock.timeScale;
    // With timeScale 0 this stands still: no physics step runs, but Update still does, with a
    // deltaTime of 0.
    frameTime += scaled;

    // Physics catches up with the frame's time in fixed steps.
    while (fixedTime + Clock::fixedDeltaTime <= frameTime + 1e-7) {
        // At 60 unscaled frames a second, the first frame (0.0167) runs no step and the second
        // (0.0333) runs one. The 1e-7 keeps rounding from pushing a due step into the next frame.
        fixedTime += Clock::fixedDeltaTime;
        clock.time = fixedTime;
        clock.deltaTime = Clock::fixedDeltaTime;
        RunPhysicsStep();
    }

    // The physics loop left the clock at its last step; Update and the delayed destroys go by the
    // frame's time.
    clock.time = frameTime;
    clock.deltaTime = scaled;
    input.BeginFrame();
    RunUpdate();
    routines.ResumeWaiting(WaitKind::NextFrame);
    RunLateUpdate();
    if (render) render(*this);
    routines.ResumeWaiting(WaitKind::EndOfFrame);
    FlushDestroys();
    ++clock.frameCount;
}

void World::Shutdown() {
    const Scope running(*this);
    delayedDestroys.clear();
    // OnDisable and OnDestroy may create objects; they go the same way, in later rounds.
    while (!objects.empty()) {
        for (GameObject* object : std::vector<GameObject*>(objects)) {
            // Children go with their root in DestroyNow. An object already pending is ignored here
            // but is still in the queue that FlushDestroys empties.
            if (!object->parent) Destroy(object);
        }
        FlushDestroys();
    }
}

void World::ApplicationPause(bool paused) {
    const Scope running(*this);
    // A copy, since a handler may create objects and grow the list; destroys are only queued, so
    // its pointers hold.
    for (GameObject* object : std::vector<GameObject*>(objects)) {
        if (!object->activeInHierarchy()) continue;
        for (auto& c : object->components) {
            if (c->enabled) c->OnApplicationPause(paused);
        }
    }
}

void World::Advance(float seconds, float frameSeconds) {
    const Scope running(*this);
    // At least one frame: 0.5 s at 1/60 gives 30, and 0.001 s still gives 1.
    const long frames = std::max(1L, std::lround(seconds / frameSeconds));
    for (long i = 0; i < frames; ++i) Step(frameSeconds);
}

bool World::AdvanceUntil(const std::function<bool()>& done, float maxSeconds, float frameSeconds) {
    const Scope running(*this);
    const long frames = std::lround(maxSeconds / frameSeconds);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        Step(frameSeconds);
    }
    // Asked once more, so a condition met by the last frame counts; with maxSeconds 0 this is the
    // only check.
    return done();
}

void World::FlushDestroys() {
    for (size_t i = 0; i < delayedDestroys.size();) {
        if (delayedDestroys[i].time <= clock.time) {
            GameObject* o = Resolve(delayedDestroys[i].id);
            // `i` stays put, because the next entry has moved into its place.
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<long>(i));
            Destroy(o);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more objects; they go in the same flush.
    while (!pendingDestroys.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroys);
        for (ObjectId id : batch) {
            // Resolved one by one, as an earlier entry of the batch may have taken this object
            // with it.
            if (GameObject* o = Resolve(id)) DestroyNow(o);
        }
    }
}

void World::DestroyNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    // Children leave before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // Read while the parent links are intact; unlinking comes only after every hook in the
        // subtree has run.
        const bool live = o->activeInHierarchy();
        for (auto& c : o->components) {
            if (c->awoken) {
                if (live && c->enabled) c->OnDisable();
                c->OnDestroy();
            }
            routines.StopAll(c.get());
        }
    }
    if (object->parent) std::erase(object->parent->children, object);
    object->parent = nullptr;
    HierarchyChanged();
    for (GameObject* o : subtree) {
        // The search reads the object's creation number, so the lists are cleaned before any slot
        // is freed.
        EraseInCreationOrder(objects, o);
        if (!o->colliders.empty()) EraseInCreationOrder(colliderObjects, o);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        const ObjectId id = (*it)->Id();
        Slot& s = slots[id.slot];
        s.object.reset();
        // Outdates every id handed out for this object before the slot can be reused.
        ++s.generation;
        freeSlots.push_back(id.slot);
    }
}

}  // namespace sugarloop
