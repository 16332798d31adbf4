/*
 * Hands load and show requests to the SDK, which holds a plain pointer to this object from
 * construction to destruction; once the SDK has gone, `sdk` is null and requests do nothing.
 */
#include "platform/local/LocalAdvertisement.h"

#include "platform/local/LocalAdvertising.h"

namespace sugarloop {

LocalAdvertisement::LocalAdvertisement(LocalAdvertising& sdk, AdFormat format, std::string unitId)
    : sdk(&sdk), format(format), unitId(std::move(unitId)) {
    sdk.Register(this);
}

LocalAdvertisement::~LocalAdvertisement() {
    if (sdk != nullptr) sdk->Unregister(this);
}

void LocalAdvertisement::Load(const AdRequest&) {
    if (sdk == nullptr || state == State::Loading || state == State::Showing) return;
    sdk->StartLoad(*this);
}

void LocalAdvertisement::Show() {
    if (sdk != nullptr) sdk->StartShow(*this);
}

}  // namespace sugarloop
