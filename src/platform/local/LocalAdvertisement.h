#pragma once

#include <string>

#include "platform/Advertisement.h"

namespace sugarloop {

class LocalAdvertising;

// One advertisement of the local SDK; its state is driven by the SDK's frame updates.
class LocalAdvertisement final : public Advertisement {
public:
    LocalAdvertisement(LocalAdvertising& sdk, AdFormat format, std::string unitId);
    ~LocalAdvertisement() override;

    AdFormat Format() const override { return format; }
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override;

private:
    friend class LocalAdvertising;
    enum class State { Idle, Loading, Loaded, Showing };

    LocalAdvertising* sdk;
    AdFormat format;
    std::string unitId;
    State state = State::Idle;
    double readyAt = 0;
};

}  // namespace sugarloop
