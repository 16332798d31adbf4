#pragma once

#include "platform/NetworkReachability.h"

namespace sugarloop {

// Reachability for tests: whatever the test sets.
class ScriptedReachability final : public NetworkReachability {
public:
    bool IsReachable() const override { return reachable; }
    bool reachable = true;
};

}  // namespace sugarloop
