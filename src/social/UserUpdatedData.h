#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/CloudValue.h"
#include "platform/Component.h"

namespace sugarloop {

// Merges what the cloud holds into the local profile and pushes the local profile up. A
// long-lived singleton.
class UserUpdatedData : public Component {
public:
    static UserUpdatedData* Instance;

    ~UserUpdatedData() override;

    // Guards the upload of level results against re-entry.
    bool dataUpdated = false;

    void Awake() override;
    void Start() override;

    // Until the cloud data has been merged into this device once: the cloud's booster stock and
    // gems win, the larger lives win, and a cloud "NextLifeTime" then recomputes lives and timer.
    // Fields that are not whole numbers keep the local values.
    void GetBoosterdataFromServer(const std::vector<std::pair<std::string, std::string>>& boosterData,
                                  const CloudMap& otherDataVale);
    // The cloud's stars and scores win for every level it has a record of.
    void GetLeveldataFromServer(const std::map<int, int>& Levelstars, const std::map<int, int>& Levelscores);
    // Uploads the first levels' results, then the inventory.
    void UpdateDataOnFbLogin();
    void SetBoosterdatatoServer();
    // Each hundredth finished upload starts the next block of a hundred levels.
    void SendSplitData(int currentUpdatedLevels);
    void SplitsNumbers(int levelNum, int maxLevel);

private:
    void UploadLevels(int first, int last);
    void MergeNextLifeTime(const CloudValue& value);
};

}  // namespace sugarloop
