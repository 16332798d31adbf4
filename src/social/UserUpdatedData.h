#pragma once

#include <map>
#include <string>

#include "platform/CloudValue.h"
#include "platform/Component.h"
#include "platform/WorldLocal.h"
#include "social/UserData.h"

namespace sugarloop {

class CalendarClock;
class PlayerPrefs;

// The merge of the cloud records into the local profile, and the pushes of the profile into
// them after a login: a long-lived singleton. Uploads go through SocialController.
class UserUpdatedData : public Component {
public:
    explicit UserUpdatedData(CalendarClock& calendar);
    ~UserUpdatedData() override;

    static WorldLocal<UserUpdatedData*> Instance;
    // Set while the upload after login is being started, so that it cannot start again inside.
    bool dataUpdated = false;

    // Blocks of level uploads start at these counts of finished uploads.
    static constexpr int SplitBlock = 100;
    static constexpr int LastSplit = 800;
    static constexpr int FirstUploadLevels = 100;

    void Awake() override;

    // Until the first full synchronisation ("OnfirstLogin" 0) the cloud's inventory goes into the
    // profile: boosters and gems from the cloud, the larger of the lives, and then the lives and
    // timer that the cloud's "NextLifeTime" gives. A field missing or not an integer leaves its
    // local value, with a warning. The preferences are saved in any case.
    void GetBoosterdataFromServer(const UserData::Fields& boosterData, const CloudMap& otherDataVale);
    // Every level with a cloud record takes its stars and score; the map reloads its progress.
    void GetLeveldataFromServer(const std::map<int, int>& Levelstars, const std::map<int, int>& Levelscores);
    // Uploads the first levels' results (up to 100) and then the inventory.
    void UpdateDataOnFbLogin();
    // Pushes booster stock, lives, gems, unlocked level and the extra values, one field at a time.
    void SetBoosterdatatoServer();
    // Starts the next block of level uploads when `currentUpdatedLevels` finished uploads close one.
    void SendSplitData(int currentUpdatedLevels);
    void SplitsNumbers(int levelNum, int maxLevel);

private:
    PlayerPrefs& Prefs() const;
    void MergeInventoryField(const std::string& key, const std::string& value);
    // Lives and rest-life timer from the moment the lives will be full.
    void ApplyNextLifeTime(const CloudValue& value);
    void UploadLevels(int first, int last);

    CalendarClock& calendar;
};

}  // namespace sugarloop
