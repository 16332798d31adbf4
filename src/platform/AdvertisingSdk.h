#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AdFormat.h"
#include "platform/Advertisement.h"

namespace sugarloop {

// The mobile advertising SDK: initialisation, then advertisements made from ad unit ids.
class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;
    // `done` runs on the game thread once the SDK is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<Advertisement> Create(AdFormat format, std::string unitId) = 0;
};

}  // namespace sugarloop
