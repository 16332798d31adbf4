#pragma once

namespace sugarloop {

// Game time, advanced only by the frame loop. During physics steps `time` reads the fixed-step time.
class Clock {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    double time = 0;          // scaled seconds since the world started
    float deltaTime = 0;      // scaled seconds of the current frame (fixedDeltaTime in a physics step)
    double unscaledTime = 0;  // real seconds fed to the loop
    float timeScale = 1;
    long frameCount = 0;
};

}  // namespace sugarloop
