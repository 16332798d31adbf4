#pragma once

namespace sugarloop {

// A scene being loaded in the background. It stops short of its last step (progress 0.9)
// until activation is allowed, so the loading screen decides when the new scene appears.
class LoadingTask {
public:
    virtual ~LoadingTask() = default;
    // 0 to 1.
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    virtual void AllowSceneActivation() = 0;
    // Does the next piece of work; the loading screen calls it once a frame. Loads that run
    // on their own leave it empty.
    virtual void Advance() {}
};

}  // namespace sugarloop
