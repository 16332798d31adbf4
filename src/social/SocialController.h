#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CloudTask.h"
#include "platform/Component.h"
#include "social/CloudRecords.h"

namespace sugarloop {

class CloudStore;

// The social and cloud controller: the long-lived singleton through which the profile reaches
// the player's cloud records. Every upload is a stepped routine that polls its requests once per
// frame. While nobody is logged in they change nothing, as a cloud lookup without a user
// matches no record.
class SocialController : public Component {
public:
    using OtherData = std::map<std::string, std::string>;

    static SocialController* Instance;
    // Per-level uploads finished (or failed) since the process started; batches follow it.
    static int completedHits;

    // The cloud store the records live in; none: nothing is uploaded.
    CloudStore* cloud = nullptr;
    // The logged-in player's Facebook id, written into new records.
    std::string facebookUserId;

    // The profile's counts when the controller first ran: a new player record starts from them.
    int BombCount = 0, ExtraMovesCount = 0, ExtraTimeCount = 0, HandCount = 0, Colorful_bombCount = 0,
        Random_colorCount = 0, PackagesCount = 0, StripesCount = 0, GemsCount = 0, LifesCount = 0, LevelCount = 0;

    ~SocialController() override;

    void Awake() override;
    void Start() override;

    bool IsLoggedIn() const { return loggedIn; }
    // Set by the login flow once a cloud user is linked, cleared at logout.
    void SetLoggedIn(bool value);

    // Sets one text field of the player's record, e.g. ("Gems_", "15"); creates nothing.
    void SendUserBoostData(std::string_view key, std::string_view value);
    // Sets one map field of the player's record, e.g. ("AdditionalData", {"NextLifeTime", ...}),
    // creating the record when there is none.
    void SendUserOtherData(std::string_view key, const OtherData& value);
    // A finished level's result (score 0 for a failed level); starts SaveScore.
    void SendUserLevelData(int level, int score, int stars);

    // Upload routines still waiting for the cloud.
    int UploadsRunning() const { return uploadsRunning; }

private:
    // The uploads (SocialControllerSaves.cpp).
    Routine saveUserData(std::string key, std::string value);
    Routine SaveUserOtherData(std::string key, OtherData value);
    // The level's record keeps the best score: raised when the new score is higher, made when
    // there is none. Counts toward completedHits once its requests have ended.
    Routine SaveScore(int level, int score, int stars);
    // Sets the field on every record of the player and saves them; with `createWhenNone` a
    // player without a record gets a new one (its extra values from a map value).
    Routine SetPlayerField(std::string key, CloudValue value, bool createWhenNone);
    // Waits for every save, logging the failed ones.
    Routine AllSaved(std::vector<CloudTask<CloudObject>> saves);
    // The current cloud user's id; empty when nobody is logged in to the cloud.
    std::string CloudUserId() const;
    CloudRecords::Inventory StartingInventory() const;
    void CountLevelUpload();

    bool loggedIn = false;
    int uploadsRunning = 0;
};

}  // namespace sugarloop
