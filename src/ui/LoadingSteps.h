#pragma once

#include <functional>
#include <vector>

#include "ui/LoadingTask.h"

namespace sugarloop {

// A scene built in pieces on the frame loop: one step a frame up to 0.9 of the progress, then,
// once activation is allowed, the step that shows the new scene.
class LoadingSteps final : public LoadingTask {
public:
    // `allowed`, when given, hears that the scene may come in with the next Advance.
    LoadingSteps(std::vector<std::function<void()>> steps, std::function<void()> activate, std::function<void()> allowed = {})
        : steps(std::move(steps)), activate(std::move(activate)), onAllowed(std::move(allowed)) {}

    float progress() const override;
    bool isDone() const override { return activated; }
    void AllowSceneActivation() override {
        allowed = true;
        if (onAllowed) onAllowed();
    }
    void Advance() override;

private:
    std::vector<std::function<void()>> steps;
    std::function<void()> activate;
    std::function<void()> onAllowed;
    size_t done = 0;
    bool allowed = false;
    bool activated = false;
};

}  // namespace sugarloop
