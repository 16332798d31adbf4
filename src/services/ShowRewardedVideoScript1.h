#pragma once

#include "platform/Component.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class NativeDialogs;
class NetworkReachability;

// The menus' entry point for a rewarded advertisement, once they have chosen the reward kind.
class ShowRewardedVideoScript1 : public Component {
public:
    ShowRewardedVideoScript1(NativeDialogs& dialogs, NetworkReachability& network);

    static WorldLocal<ShowRewardedVideoScript1*> Instance;

    void Awake() override;
    void OnDestroy() override;

    // Without network a native message says so; otherwise the ads controller shows the video.
    void ShowRewardedVideoButtonClicked();

private:
    NativeDialogs& dialogs;
    NetworkReachability& network;
};

}  // namespace sugarloop
