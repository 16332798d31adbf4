#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace sugarloop {

// The social and cloud controller: the long-lived singleton through which the profile reaches
// the player's cloud record. Only the upload entry points exist so far; while nobody is logged
// in they change nothing, as a cloud lookup without a user matches no record.
class SocialController : public Component {
public:
    using OtherData = std::map<std::string, std::string>;
    struct BoostField {
        std::string key;
        std::string value;

        bool operator==(const BoostField&) const = default;
    };
    struct OtherField {
        std::string key;
        OtherData value;

        bool operator==(const OtherField&) const = default;
    };
    struct LevelResult {
        int level = 0;
        int score = 0;
        int stars = 0;

        bool operator==(const LevelResult&) const = default;
    };

    static SocialController* Instance;

    ~SocialController() override;

    void Awake() override;

    bool IsLoggedIn() const { return loggedIn; }
    // Set by the login flow once a cloud user is linked, cleared at logout.
    void SetLoggedIn(bool value);

    // Sets one text field of the player's record, e.g. ("Gems_", "15").
    void SendUserBoostData(std::string_view key, std::string_view value);
    // Sets one map field of the player's record, e.g. ("AdditionalData", {"NextLifeTime", ...}).
    void SendUserOtherData(std::string_view key, const OtherData& value);

    // A finished level's result for the player's record (score 0 for a failed level).
    void SendUserLevelData(int level, int score, int stars);

    // Field writes accepted for upload, oldest first; the cloud client drains them in order.
    const std::vector<BoostField>& PendingBoostData() const { return pendingBoostData; }
    const std::vector<OtherField>& PendingOtherData() const { return pendingOtherData; }
    const std::vector<LevelResult>& PendingLevelData() const { return pendingLevelData; }

private:
    bool loggedIn = false;
    std::vector<BoostField> pendingBoostData;
    std::vector<OtherField> pendingOtherData;
    std::vector<LevelResult> pendingLevelData;
};

}  // namespace sugarloop
