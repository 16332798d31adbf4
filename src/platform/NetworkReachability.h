#pragma once

namespace sugarloop {

// Whether the network services the game uses can be reached now. Cheap; never blocks.
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

}  // namespace sugarloop
