#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Component.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class AnalyticsSink;
class PlayerPrefs;
class RemoteConfigClient;

// Starts the analytics and remote-settings clients and sends every event. The event calls are
// static and do nothing until the service check has answered "available"; events raised
// before that are dropped, not queued. Polls both clients once per frame, so their answers
// arrive in the frame loop.
class GameAnalytics : public Component {
public:
    GameAnalytics(AnalyticsSink& analytics, RemoteConfigClient& remoteConfig);

    // The service answered available; never cleared again in a run.
    static WorldLocal<bool> isChecked;
    // The service once the check succeeded.
    static WorldLocal<AnalyticsSink*> app;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // "Open_Screen" with "Screen_Name".
    static void TrackData(std::string_view menu);
    // `levelNum` is the level number as decimal text.
    static void LevelStart(std::string_view levelNum);
    static void LevelEnd(std::string_view levelNum, std::int64_t Scorevalue);
    static void LevelEndFail(std::string_view levelNum);
    static void AdFrequency(int value);

private:
    void Checked(bool available, const std::string& failure);
    static void SetCurrentLevel(AnalyticsSink& sink);
    static bool Sending() { return isChecked && app != nullptr; }

    AnalyticsSink& analytics;
    RemoteConfigClient& remoteConfig;
    static WorldLocal<PlayerPrefs*> prefs;
};

}  // namespace sugarloop
