/*
 * Takes advertisements from Idle through Loading, Loaded and Showing and back to Idle, timed by
 * the unscaled clock. Requests change the state at once, while what the owner should hear is
 * queued as a notice. Update finishes loads that are due, pays a reward that is due and then
 * empties the queue, so an advertisement's callbacks run there and not inside Load, Show or Close.
 */
#include "platform/local/LocalAdvertising.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/World.h"
#include "platform/local/LocalAdvertisement.h"

namespace sugarloop {

LocalAdvertising::LocalAdvertising(const Settings& settings)
    : fill(settings.adFill),
      loadSeconds(settings.adLoadSeconds),
      rewardAmount(settings.adRewardAmount),
      interstitialCountdown(settings.adInterstitialCountdownSeconds),
      rewardedCountdown(settings.adRewardedCountdownSeconds) {}

LocalAdvertising::~LocalAdvertising() {
    // Advertisements that outlive the SDK go quiet instead of calling into it.
    for (LocalAdvertisement* ad : ads) ad->sdk = nullptr;
}

void LocalAdvertising::Initialize(std::function<void()> done) { initialized = std::move(done); }

std::unique_ptr<Advertisement> LocalAdvertising::Create(AdFormat format, std::string unitId) {
    return std::make_unique<LocalAdvertisement>(*this, format, std::move(unitId));
}

void LocalAdvertising::Unregister(LocalAdvertisement* ad) {
    std::erase(ads, ad);
    // Queued notices keep their place with a null target, which Update skips. An advertisement
    // destroyed while on screen frees the screen without a closing notice.
    for (auto& notice : notices) {
        if (notice.first == ad) notice.first = nullptr;
    }
    if (showing == ad) showing = nullptr;
}

double LocalAdvertising::Now() const { return world().clock.unscaledTime; }

double LocalAdvertising::Countdown(AdFormat format) const {
    return format == AdFormat::Rewarded ? rewardedCountdown : interstitialCountdown;
}

void LocalAdvertising::StartLoad(LocalAdvertisement& ad) {
    ad.state = LocalAdvertisement::State::Loading;
    ad.readyAt = Now() + loadSeconds;
}

void LocalAdvertising::StartShow(LocalAdvertisement& ad) {
    // A refusal leaves the state alone: one refused because another is on screen stays Loaded and
    // can be shown later.
    if (showing != nullptr || ad.state != LocalAdvertisement::State::Loaded) {
        const char* why = showing != nullptr ? "another advertisement is on screen" : "not loaded";
        spdlog::info("ads: {} cannot be shown: {}", ad.unitId, why);
        Notify(&ad, [why](LocalAdvertisement& a) {
            if (auto call = a.onFailedToShow) call(why);
        });
        return;
    }
    ad.state = LocalAdvertisement::State::Showing;
    showing = &ad;
    shownAt = Now();
    rewarded = false;
    // The notice copies the callback before calling it, so the callback may destroy its own
    // advertisement.
    Notify(&ad, [](LocalAdvertisement& a) {
        if (auto call = a.onOpening) call();
    });
}

std::optional<LocalAdvertising::Showing> LocalAdvertising::Current() const {
    if (showing == nullptr) return std::nullopt;
    // Shown at 10 with a countdown of 5, it has 3 seconds left at 12; at 16 the difference is -1,
    // held at 0, and it can be closed.
    double left = std::max(0.0, shownAt + Countdown(showing->format) - Now());
    return Showing{showing->format, showing->unitId, left, left <= 0, showing->format == AdFormat::Rewarded ? rewardAmount : 0};
}

// Needs an advertisement on screen. Back in Idle, it must be loaded again before another Show. The
// notice is queued first because it needs `showing`.
void LocalAdvertising::EndShow(std::function<void()> Advertisement::*callback) {
    showing->state = LocalAdvertisement::State::Idle;
    Notify(showing, [callback](LocalAdvertisement& a) {
        if (auto call = a.*callback) call();
    });
    showing = nullptr;
}

void LocalAdvertising::RewardIfDue() {
    // Both Update and Close come here; `rewarded` keeps it to one payment for a showing, until
    // StartShow clears it.
    if (showing == nullptr || showing->format != AdFormat::Rewarded || rewarded || !Current()->closable) return;
    rewarded = true;
    Notify(showing, [amount = rewardAmount](LocalAdvertisement& a) {
        if (auto call = a.onRewardEarned) call(amount);
    });
}

bool LocalAdvertising::Close() {
    auto current = Current();
    if (!current || !current->closable) return false;
    // A close that comes before this frame's update still pays, and pays first.
    RewardIfDue();
    EndShow(&LocalAdvertisement::onClosed);
    return true;
}

void LocalAdvertising::LeaveApplication() {
    if (showing != nullptr && showing->format == AdFormat::Interstitial) EndShow(&LocalAdvertisement::onLeftApplication);
}

void LocalAdvertising::Update() {
    // The member is emptied before the call, so the callback runs once, and one set from inside it
    // waits for the next update.
    if (initialized) std::exchange(initialized, nullptr)();
    // Notify just queues here, so no callback can change `ads` during this loop.
    for (LocalAdvertisement* ad : ads) {
        if (ad->state != LocalAdvertisement::State::Loading || Now() < ad->readyAt) continue;
        ad->state = fill ? LocalAdvertisement::State::Loaded : LocalAdvertisement::State::Idle;
        Notify(ad, [filled = fill](LocalAdvertisement& a) {
            if (filled) {
                if (auto call = a.onLoaded) call();
            } else if (auto call = a.onFailedToLoad) {
                call("no fill");
            }
        });
    }
    RewardIfDue();
    // Callbacks may create, load or destroy advertisements; a destroyed one has its notices voided.
    while (!notices.empty()) {
        // The notice leaves the queue before it runs, since it may add others; those are delivered
        // in this same update.
        auto [ad, notice] = std::move(notices.front());
        notices.pop_front();
        if (ad != nullptr) notice(*ad);
    }
}

}  // namespace sugarloop
