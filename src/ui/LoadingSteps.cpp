/*
 * Runs one step per Advance while progress climbs to 0.9, then waits for permission to activate
 * before reporting 1.
 */
#include "ui/LoadingSteps.h"

namespace sugarloop {

float LoadingSteps::progress() const {
    if (activated) return 1;
    // An empty list counts as fully run, which also avoids dividing by zero.
    if (steps.empty()) return 0.9f;
    return 0.9f * static_cast<float>(done) / static_cast<float>(steps.size());
}

void LoadingSteps::Advance() {
    if (done < steps.size()) {
        if (steps[done]) steps[done]();
        ++done;
        // Returning even after the last step leaves activation to a later call.
        return;
    }
    if (!allowed || activated) return;
    if (activate) activate();
    activated = true;
}

}  // namespace sugarloop
