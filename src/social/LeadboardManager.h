#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Resources.h"
#include "platform/Vector3.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class GameObject;
class LeadboardObject;
class NetworkReachability;

// The friends' leaderboard of the level about to be played: the best scores of the player and
// the friends on it, best first, side by side in the panel's child "container". Without a login
// the panel offers its login button instead.
class LeadboardManager : public Component {
public:
    static WorldLocal<LeadboardManager*> Instance;

    explicit LeadboardManager(NetworkReachability& reachability) : reachability(reachability) {}
    ~LeadboardManager() override;

    Resources::Template playerIconTemplate;
    Handle<GameObject> fb_Button;
    std::vector<Handle<LeadboardObject>> playerIconsList;
    Vector3 leftPosition{-250, 17, 0};
    float width = 160;
    std::int32_t pValue = 0;

    void Awake() override;
    void OnEnable() override;

    void ShowLeaderBoard();
    // Adds the next entry; a friend's zero score is hidden but keeps its place.
    void BoardData(const std::string& uname, const std::string& uscore, const std::string& fbUserId);
    // A player's picture that arrived after the entries were made.
    void ShowPicture(const std::string& fbUserId, const std::string& sprite);

private:
    Routine GetFriendsLeaderBoard(int level);
    void ClearEntries();

    NetworkReachability& reachability;
};

}  // namespace sugarloop
