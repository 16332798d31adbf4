#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/AudioPlayer.h"
#include "platform/Clock.h"
#include "platform/HookList.h"
#include "platform/Input.h"
#include "platform/MemoryPlayerPrefs.h"
#include "platform/PlayerPrefs.h"
#include "platform/ObjectId.h"
#include "platform/PictureStore.h"
#include "platform/Random.h"
#include "platform/RecordingAudioPlayer.h"
#include "platform/RecordingWebOpener.h"
#include "platform/Resources.h"
#include "platform/RoutineScheduler.h"
#include "platform/Vector3.h"

namespace sugarloop {

class Camera;
class Collider2D;
class GameObject;

// Whether a world draws what only the eye needs: the pieces' idle pulse, sound, particles, the
// HUD and the map. A world without them plays by the same rules to the same results.
enum class Cosmetics { Shown, Hidden };

// The scene and its frame loop. Each Step runs, in order: physics steps of 0.02 s of scaled time
// (FixedUpdate, then routines waiting for the physics step); input; Start and Update; routines
// waiting for the next frame or for seconds; LateUpdate; render; routines waiting for the end
// of the frame; deferred destroys.
class World {
public:
    explicit World(uint32_t seed = 1, Cosmetics cosmetics = Cosmetics::Shown);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame (or once `delay` scaled seconds have passed).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(GameObject& object, float delay = 0) { Destroy(&object, delay); }

    // Active objects only, as a player would see them; by name, or by path from a root object.
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType() const;
    const std::vector<GameObject*>& Objects() const { return objects; }
    GameObject* Resolve(ObjectId id) const {
        if (id.slot >= slots.size()) return nullptr;
        const Slot& s = slots[id.slot];
        return s.generation == id.generation ? s.object.get() : nullptr;
    }

    void Step(float frameSeconds);
    // Ends the scene as a scene change would: every object is destroyed now, children first,
    // each enabled component of a live object disabled before it is destroyed, so components
    // that save when they are disabled save. The application calls it before it exits, while
    // the services the components use are still there; the world is empty afterwards.
    void Shutdown();
    // The application goes to the background (true) or comes back (false).
    void ApplicationPause(bool paused);
    // Runs frames of `frameSeconds` until `seconds` of real time have been fed.
    void Advance(float seconds, float frameSeconds = 1.0f / 60.0f);
    // Runs frames until the predicate holds or `maxSeconds` pass; true when it held.
    bool AdvanceUntil(const std::function<bool()>& done, float maxSeconds, float frameSeconds = 1.0f / 60.0f);

    // The topmost active 2D collider that contains the world point, or null.
    Collider2D* OverlapPoint(Vector3 worldPoint) const;
    Camera* MainCamera() const;

    bool ShowsCosmetics() const { return cosmetics == Cosmetics::Shown; }

    // The world the game's rules act on from this thread: the one stepping, being shut down or
    // destroyed, else the one made last that is still there. The game's own names for its
    // singletons (`LevelManager::THIS`) read this world's values (WorldLocal).
    static World& Current();
    // This world is the current one while the scope lasts (set around anything that runs its
    // components from outside Step).
    class Scope {
    public:
        explicit Scope(World& world) : previous(current) { current = &world; }
        ~Scope() { current = previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous;
    };

    // This world's value of a WorldLocal, made from `initial` on first use.
    template <typename T>
    T& Local(size_t slot, const T& initial) {
        if (slot >= locals.size()) locals.resize(slot + 1);
        std::shared_ptr<void>& value = locals[slot];
        if (!value) value = std::make_shared<T>(initial);
        return *static_cast<T*>(value.get());
    }
    static size_t NewLocalSlot();

    Clock clock;
    // The rules' draws: with the moves, the seed alone decides the board.
    Random random;
    // Draws for looks only, so that what is drawn never changes the rules' sequence.
    Random cosmeticRandom;
    Resources resources;
    // Pictures that arrived while the game runs (players' avatars), drawn like shipped sprites.
    PictureStore pictures;
    Input input;
    RoutineScheduler routines{clock};
    int screenWidth = 720;
    int screenHeight = 1280;
    // Drawing of the frame; empty when headless.
    std::function<void(World&)> render;

    AudioPlayer& Audio() { return *audio; }
    void SetAudio(AudioPlayer* player) { audio = player ? player : &recordingAudio; }
    RecordingAudioPlayer& RecordedAudio() { return recordingAudio; }

    // The player preferences; in memory until the game sets a durable store.
    PlayerPrefs& Prefs() { return *prefs; }
    void SetPrefs(PlayerPrefs* store) { prefs = store ? store : &memoryPrefs; }

    // Store pages and links open here; recorded until the game sets the desktop's browser.
    WebOpener& Web() { return *web; }
    void SetWeb(WebOpener* opener) { web = opener ? opener : &recordingWeb; }
    RecordingWebOpener& RecordedWeb() { return recordingWeb; }

    // The events of a kind a lower layer raises for the layers above; one hub of each kind per
    // world, made when either side first asks, so neither waits on the other being built.
    template <typename Hub>
    Hub& Events();

    // The game asked to end; the application's loop stops after this frame.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    inline static thread_local World* current = nullptr;
    // First member, so the values outlive every component that refers to them.
    std::vector<std::shared_ptr<void>> locals;

    // Before the objects, so that the hubs outlive every subscriber.
    std::unordered_map<std::type_index, std::shared_ptr<void>> eventHubs;
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
    };
    struct DelayedDestroy {
        ObjectId id;
        double time;
    };

    void RunPendingStarts();
    void TearDown();
    friend class GameObject;
    struct ComponentEntry {
        ObjectId id;
        Component* component;
        uint64_t objectOrder;
        bool operator<(const ComponentEntry& other) const { return objectOrder < other.objectOrder; }
    };
    // Counts the changes that can wake, put to sleep or remove an object: activation, a new
    // parent, destruction.
    uint64_t hierarchyVersion = 1;
    void HierarchyChanged() { ++hierarchyVersion; }
    // Components not started yet; only these are looked at for Start, so a frame does not walk
    // the whole scene for it. They start in scene order: by object creation, then as added.
    std::vector<ComponentEntry> unstarted;
    // The start pass works on this list, so a pass does not allocate one every frame.
    std::vector<ComponentEntry> startPass;
    // Components that may have each frame hook; data-only and idle ones drop out and cost nothing.
    HookList fixedUpdateHooks{FrameHook::FixedUpdate};
    HookList updateHooks{FrameHook::Update};
    HookList lateUpdateHooks{FrameHook::LateUpdate};
    // A component (new, or its object woke) goes on the lists of the hooks it may have.
    void JoinHooks(Component& c, ObjectId id, uint64_t objectOrder);
    friend class Component;
    void UpdateWoke(Component& c);
    uint64_t objectsMade = 0;
    void RunPhysicsStep();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    void DestroyNow(GameObject* object);

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<GameObject*> objects;
    // The objects with colliders, in creation order like `objects`: the hit test looks at these
    // alone and breaks ties between equally near colliders as a walk of `objects` would.
    std::vector<GameObject*> colliderObjects;
    void AddColliderObject(GameObject* object);
    std::vector<ObjectId> pendingDestroys;
    std::vector<DelayedDestroy> delayedDestroys;
    double fixedTime = 0;
    double frameTime = 0;
    RecordingAudioPlayer recordingAudio;
    AudioPlayer* audio = &recordingAudio;
    MemoryPlayerPrefs memoryPrefs;
    PlayerPrefs* prefs = &memoryPrefs;
    RecordingWebOpener recordingWeb;
    WebOpener* web = &recordingWeb;
    bool quitRequested = false;
    Cosmetics cosmetics;
};

}  // namespace sugarloop

#include "platform/GameObject.h"

namespace sugarloop {

inline GameObject* ResolveObject(const World* world, ObjectId id) { return world->Resolve(id); }

template <typename Hub>
Hub& World::Events() {
    std::shared_ptr<void>& hub = eventHubs[std::type_index(typeid(Hub))];
    if (!hub) hub = std::make_shared<Hub>();
    return *static_cast<Hub*>(hub.get());
}

template <typename T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    for (auto* object : objects) {
        if (!object->activeInHierarchy()) continue;
        for (auto& c : object->Components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
    }
    return found;
}

}  // namespace sugarloop
