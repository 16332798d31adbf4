#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Routine.h"

namespace sugarloop {

class GameObject;
class World;

// A behaviour attached to a scene object. The world calls the hooks; a component never outlives
// its object, and its routines never outlive it.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner; }
    // Kept apart from the object's own link: every hook asks for it, every frame.
    World& world() const { return *home; }

    bool enabled = true;

    // Lifecycle hooks, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the component has no such hook, so the frame loop stops
    // calling it: most components only hold data.
    virtual void FixedUpdate() { hasFixedUpdate = false; }
    virtual void Update() { hasUpdate = false; }
    virtual void LateUpdate() { hasLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Animation events and button actions call a component by name.
    virtual bool HandleMessage(std::string_view /*message*/) { return false; }

    void StartCoroutine(Routine routine);
    void StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    bool IsCoroutineRunning(std::string_view name) const;

protected:
    // A component that only holds data (no Start, no frame hooks) says so, so the frame loop
    // never lists it: one that is disabled would otherwise never be called to find out.
    struct DataOnly {};
    explicit Component(DataOnly) : started(true), hasFixedUpdate(false), hasUpdate(false), hasLateUpdate(false) {}
    // One whose only frame hook is Update says so too: made by the hundred (pieces, their
    // animators), it would otherwise join the other hooks' lists only to leave them.
    struct UpdateOnly {};
    explicit Component(UpdateOnly) : hasFixedUpdate(false), hasLateUpdate(false) {}
    // A component with nothing to do in Update for now leaves the frame's Update pass; when it
    // wakes it takes its old place in the frame order.
    void SetUpdateIdle(bool value);

private:
    friend class GameObject;
    friend class HookList;
    friend class RoutineScheduler;
    friend class World;
    GameObject* owner = nullptr;
    World* home = nullptr;
    bool awoken = false;
    bool started = false;
    bool hasFixedUpdate = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool updateIdle = false;
    // The frame hooks whose lists hold this component (one bit per FrameHook), and its place
    // among its object's components, which orders it among them on those lists.
    uint8_t listedIn = 0;
    uint32_t placeOnObject = 0;
    // Its routines that run and are not asked to stop: most components have none, and the
    // scheduler need not look for them.
    uint32_t routinesRunning = 0;
};

}  // namespace sugarloop
