#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdvertisingSdk.h"
#include "platform/Component.h"
#include "platform/Settings.h"

namespace sugarloop {

class LocalAdvertisement;

// The advertising SDK played by the game itself. Loads take `adLoadSeconds` of real time and
// succeed when `adFill` is set; a shown advertisement counts down, can then be closed, and a
// rewarded one reports `adRewardAmount` when its countdown ends. The panel that draws it reads
// Current and calls Close. Lives on a scene object so that its callbacks run in the frame loop.
class LocalAdvertising final : public Component, public AdvertisingSdk {
public:
    struct Showing {
        AdFormat format;
        std::string unitId;
        double secondsLeft;
        bool closable;
        int rewardAmount;
    };

    explicit LocalAdvertising(const Settings& settings);
    ~LocalAdvertising() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<Advertisement> Create(AdFormat format, std::string unitId) override;
    void Update() override;

    // The advertisement on screen, if any.
    std::optional<Showing> Current() const;
    // The panel's close button; false (and nothing happens) while the countdown runs.
    bool Close();
    // The player follows the interstitial on screen out of the game.
    void LeaveApplication();

private:
    friend class LocalAdvertisement;
    using Notice = std::function<void(LocalAdvertisement&)>;

    void Register(LocalAdvertisement* ad) { ads.push_back(ad); }
    void Unregister(LocalAdvertisement* ad);
    void Notify(LocalAdvertisement* ad, Notice notice) { notices.push_back({ad, std::move(notice)}); }
    void StartLoad(LocalAdvertisement& ad);
    void StartShow(LocalAdvertisement& ad);
    void EndShow(std::function<void()> Advertisement::*callback);
    void RewardIfDue();
    double Now() const;
    double Countdown(AdFormat format) const;

    bool fill;
    double loadSeconds;
    int rewardAmount;
    double interstitialCountdown;
    double rewardedCountdown;

    std::vector<LocalAdvertisement*> ads;
    std::deque<std::pair<LocalAdvertisement*, Notice>> notices;
    std::function<void()> initialized;
    LocalAdvertisement* showing = nullptr;
    double shownAt = 0;
    bool rewarded = false;
};

}  // namespace sugarloop
