/*
 * Plays logins, restarts and logouts of the social controller against a scripted network and a
 * cloud in memory, and checks what ends up in the preferences, the cloud's records, the dialogs
 * and the loading indicator. A test first prepares the preferences and the cloud and queues the
 * network's answers, then starts the login and steps frames until the chain of network login,
 * profile request, cloud login and synchronisation has run. OnfirstLogin marks the turning point:
 * while it is 0 a failure logs the player out with a message, and once it is 1 a failure stays
 * silent. Preferences and cloud survive CloseGame, which lets one test span two runs.
 */
#include <nlohmann/json.hpp>

#include "platform/RecordingAnalytics.h"
#include "platform/ScriptedRemoteConfig.h"
#include "services/GameAnalytics.h"
#include "social/SocialLoginFixture.h"
#include "social/UserData.h"
#include "support/LogCapture.h"

namespace sugarloop {
namespace {

using SocialLogin = SocialLoginFixture;

// The result points into the caller's vector and lives only as long as it does; with a temporary
// vector it must be used within the same statement. The first match wins, and a level without a
// record gives null.
const CloudObject* RecordOfLevel(const std::vector<CloudObject>& records, int level) {
    for (const CloudObject& record : records) {
        if (record.Get("level").AsInt() == level) return &record;
    }
    return nullptr;
}

TEST_F(SocialLogin, AFirstLoginMakesTheCloudUserAndUploadsTheLocalProgress) {
    OpenGame();
    prefs.SetInt(ProfileKeys::Score(1), 900);
    prefs.SetInt(ProfileKeys::LevelStars(1), 2);
    // Unlocked level 3 sends levels 1 and 2. Level 2 has no local score, yet it gets a record too.
    Write(prefs, ProfileKeys::CurrentUnlockedLevel, 3);
    ScriptLogin(ada);
    social->LoginToFacebook();
    // Checked before any frame is stepped: the permissions are requested within the call itself.
    EXPECT_EQ(network->logins.at(0), (std::vector<std::string>{"public_profile", "user_friends"}));
    Frames();
    EXPECT_TRUE(Loading()) << "a full synchronisation shows the indicator";
    Frames(10);

    ASSERT_EQ(cloud.logins.size(), 1u);
    EXPECT_EQ(cloud.logins[0].provider, "facebook");
    EXPECT_EQ(cloud.logins[0].id, ada);
    // The token's own expiry, not the present moment.
    EXPECT_EQ(cloud.logins[0].expiry, network->CurrentAccessToken()->expirationTime);
    // The scripted token runs for 60 days from the calendar's time, so an expiry filled in with
    // the current time would fail here.
    EXPECT_GT(cloud.logins[0].expiry, calendar.Now());

    const auto users = Stored("_User");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].Get("displayname").AsText(), "Mira");
    const CloudMap& profile = *users[0].Get("profile").Map();
    EXPECT_EQ(profile.at("facebookId").AsText(), ada);
    EXPECT_EQ(profile.at("pictureURL").AsText(), "https://graph.example/" + std::string(ada) + "/picture?type=large&return_ssl_resources=1");
    EXPECT_EQ(profile.size(), 3u);

    const auto records = Stored("playerdata");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Get("fbid").AsText(), ada);
    EXPECT_EQ(records[0].Get("Gems_").AsText(), std::to_string(Read(prefs, ProfileKeys::Gems)));
    EXPECT_EQ(records[0].Get("UserLevels_").AsText(), "3");
    ASSERT_NE(records[0].Get("AdditionalData").Map(), nullptr);
    EXPECT_NE(records[0].Get("AdditionalData").Map()->at("NextLifeTime").Date(), nullptr) << "a date-time, as other devices read it";

    EXPECT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 1);
    EXPECT_EQ(Read(prefs, ProfileKeys::FBUserID), ada);
    EXPECT_EQ(prefs.GetInt(ProfileKeys::Score(1)), 900) << "progress made before any login is kept";
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(dialogs.Shown().empty());
    const auto scores = Stored("FBUserScore");
    // An assertion that stops the test, since the lookups below dereference the record they find.
    ASSERT_EQ(scores.size(), 2u) << "levels 1 and 2 below the unlocked level 3";
    EXPECT_EQ(RecordOfLevel(scores, 1)->Get("score").AsInt(), 900);
    EXPECT_EQ(RecordOfLevel(scores, 1)->Get("stars").AsInt(), 2);
}

TEST_F(SocialLogin, TheSecondDeviceGetsTheCloudsProgressByTheMergeRules) {
    // The seed includes two records for level 2 and fewer lives than the device has, so that each
    // merge rule has something to decide.
    SeedCloud(ada, {{"Boost_4", "7"}, {"Gems_", "55"}, {"Lifes_", "2"}, {"UserLevels_", "12"}},
              {{1, 5000, 3}, {2, 4200, 2}, {2, 10, 1}});
    OpenGame();
    // Higher than the cloud's 5000 on purpose: a merge that kept the better score would leave 9999
    // here.
    prefs.SetInt(ProfileKeys::Score(1), 9999);
    const int unlocked = Read(prefs, ProfileKeys::CurrentUnlockedLevel);
    ScriptLogin(ada);
    social->LoginToFacebook();
    Frames(12);

    EXPECT_EQ(InitScript::Instance->BoostCount(BoostType::Bomb), 7) << "the cloud's stock wins";
    EXPECT_EQ(Read(prefs, ProfileKeys::Gems), 55);
    EXPECT_EQ(InitScript::Gems, 55);
    EXPECT_EQ(Read(prefs, ProfileKeys::Lifes), 5) << "the larger lives win";
    EXPECT_EQ(prefs.GetInt(ProfileKeys::Score(1)), 5000) << "the cloud's result wins at every full synchronisation";
    // Of two records of a level, one is taken whole: its score with its stars.
    const int stars = prefs.GetInt(ProfileKeys::LevelStars(2));
    // Either record may be the one taken, so both pairs pass: 2 stars with 4200, or 1 star with
    // 10. A mix such as 1 star with 4200 fails.
    EXPECT_EQ(prefs.GetInt(ProfileKeys::Score(2)), stars == 2 ? 4200 : 10);
    EXPECT_EQ(Read(prefs, ProfileKeys::CurrentUnlockedLevel), unlocked) << "the cloud's reached level never moves the local one";
    EXPECT_EQ(Stored("playerdata").size(), 1u) << "the existing record is used, not a second one";
    EXPECT_EQ(Stored("playerdata")[0].Get("Gems_").AsText(), "55");
}

TEST_F(SocialLogin, AnotherAccountWipesTheLocalProgressBeforeItsCloudDataComes) {
    // A device that holds another account's progress when the game starts.
    Write(prefs, ProfileKeys::Lauched, 1);
    // Differs from the id that logs in below, which is what makes the login a change of account.
    Write(prefs, ProfileKeys::FBUserID, "100000000000002");
    prefs.SetInt(ProfileKeys::Score(4), 3100);
    prefs.SetInt(ProfileKeys::LevelStars(4), 3);
    Write(prefs, ProfileKeys::Gems, 300);
    OpenGame();
    ScriptLogin(ada);
    social->LoginToFacebook();
    Frames(12);
    EXPECT_EQ(Read(prefs, ProfileKeys::FBUserID), ada);
    EXPECT_EQ(Read(prefs, ProfileKeys::Gems), InitScript::Instance->FirstGems);
    EXPECT_EQ(Read(prefs, ProfileKeys::CurrentUnlockedLevel), 1);
    EXPECT_TRUE(Stored("FBUserScore").empty()) << "the other account's results never reach this one";
    // Nothing was seeded for this account, so its record is made from local values. Were it made
    // before the wipe, it would carry the 300 gems.
    ASSERT_EQ(Stored("playerdata").size(), 1u);
    EXPECT_EQ(Stored("playerdata")[0].Get("Gems_").AsText(), std::to_string(InitScript::Instance->FirstGems))
        << "nor its gems, through the new record";
}

TEST_F(SocialLogin, ALoginFailureBeforeAnythingWasMergedLogsOutAndSaysSo) {
    struct Case {
        const char* name;
        std::function<void(SocialLoginFixture&)> fault;
    };
    // Each entry sets up its own fault and starts the login; the loop below then expects the same
    // outcome from all of them.
    const Case cases[] = {
        {"the network drops while the cloud login is pending",
         [](SocialLoginFixture& t) {
             // The held cloud keeps the login unanswered, and the two frames let it get under way
             // before the connection drops. Were the network unreachable from the start, the login
             // would be refused at once with a different message.
             t.cloud.store.HoldRequests(true);
             t.network->QueueGraph("/me", SocialResult::Error("Couldn't resolve host name"));
             t.network->QueueLogin(SocialResult::Reply("{}"), t.Token(ada));
             t.social->LoginToFacebook();
             t.Frames(2);
             t.reachability.reachable = false;
         }},
        {"the cloud refuses the login",
         [](SocialLoginFixture& t) {
             t.cloud.store.SetDown(true);
             t.ScriptLogin(ada);
             t.social->LoginToFacebook();
         }},
        {"the profile request fails",
         [](SocialLoginFixture& t) {
             t.network->QueueLogin(SocialResult::Reply("{}"), t.Token(ada));
             t.network->QueueGraph("/me", SocialResult::Error("(#190) Error validating access token"));
             t.social->LoginToFacebook();
         }},
        {"the profile reply is junk",
         [](SocialLoginFixture& t) {
             // The second brace already breaks the JSON, as a key or a closing brace must follow
             // the first.
             t.ScriptLogin(ada, std::string(200000, '{'));
             t.social->LoginToFacebook();
         }},
        {"the profile reply is not a user",
         [](SocialLoginFixture& t) {
             // Well-formed JSON, but with no id in it, so parsing succeeds and the content has to
             // be rejected.
             t.ScriptLogin(ada, R"({"data": []})");
             t.social->LoginToFacebook();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing replaces the network, dropping answers an earlier case left queued. The
        // preferences are emptied between the two runs so that the new game starts from a fresh
        // profile.
        CloseGame();
        prefs.DeleteAll();
        OpenGame();
        const int gems = Read(prefs, ProfileKeys::Gems);
        c.fault(*this);
        Frames(20);
        EXPECT_FALSE(network->IsLoggedIn());
        EXPECT_FALSE(cloud.CurrentUser());
        EXPECT_FALSE(social->IsLoggedIn());
        EXPECT_EQ(dialogs.Shown().back(), (RecordingNativeDialogs::Dialog{"Facebook Connection", "Failed to Connect", false}));
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 0) << "nothing merged";
        EXPECT_EQ(Read(prefs, ProfileKeys::Gems), gems);
        // The cloud and the reachability outlive the game, so the faults are undone here. Held
        // requests are answered now rather than in the next case's game.
        cloud.store.HoldRequests(false);
        cloud.store.RunPending();
        cloud.store.SetDown(false);
        reachability.reachable = true;
    }
}

// The id is required but the first name is not: this login counts as a full success, and both
// places that would hold the name are left out.
TEST_F(SocialLogin, AGraphReplyWithoutAFirstNameSavesTheProfileWithoutADisplayName) {
    OpenGame();
    ScriptLogin(ada, R"({"id":")" + std::string(ada) + R"("})");
    social->LoginToFacebook();
    Frames(12);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 1);
    const auto users = Stored("_User");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_FALSE(users[0].Has("displayname"));
    EXPECT_FALSE(users[0].Get("profile").Map()->contains("name"));
}

TEST_F(SocialLogin, ACancelledOrOfflineLoginChangesNothing) {
    OpenGame();
    reachability.reachable = false;
    social->LoginToFacebook();
    EXPECT_EQ(dialogs.Shown().at(0), (RecordingNativeDialogs::Dialog{"Network", "No Internet Access", false}));
    EXPECT_TRUE(network->logins.empty());

    reachability.reachable = true;
    network->QueueLogin(SocialResult::Cancelled(), std::nullopt);
    // Switched on by hand, so that finding it off afterwards proves the cancelled login hides it.
    social->loadingImage->SetActive(true);
    social->LoginToFacebook();
    Frames(5);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(cloud.logins.empty());
    // The one message is left from the offline attempt above.
    EXPECT_EQ(dialogs.Shown().size(), 1u) << "a cancelled login shows no message";
}

TEST_F(SocialLogin, StartingLoggedInAfterASynchronisationOnlyUploadsQuietly) {
    SeedCloud(ada, {{"Gems_", "999"}}, {{1, 100, 1}});
    OpenGame();
    ScriptLogin(ada);
    social->LoginToFacebook();
    Frames(12);
    ASSERT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 1);
    // Moves the local gems off the cloud's 999, so that the comparison at the end can only hold if
    // the second run uploaded them.
    InitScript::Instance->AddGems(1);
    prefs.SetInt(ProfileKeys::Score(1), 700);
    // Level 1 is uploaded only when a higher level is unlocked.
    Write(prefs, ProfileKeys::CurrentUnlockedLevel, 2);
    CloseGame();

    // No login is scripted this time: the network kept its own across the restart, while the cloud
    // client was logged out and has to log in again.
    OpenGame();
    EXPECT_FALSE(Loading());
    Frames(12);
    EXPECT_FALSE(Loading()) << "no download";
    // One login per run; the seeding logs in on the inner store and is not recorded.
    EXPECT_EQ(cloud.logins.size(), 2u) << "the cloud login of the saved account";
    // The network object is new since the restart, so this counts the second run alone.
    EXPECT_EQ(network->graphQueries.size(), 0u);
    EXPECT_EQ(prefs.GetInt(ProfileKeys::Score(1)), 700) << "nothing merged";
    EXPECT_EQ(Stored("playerdata")[0].Get("Gems_").AsText(), std::to_string(Read(prefs, ProfileKeys::Gems)));
    EXPECT_EQ(RecordOfLevel(Stored("FBUserScore"), 1)->Get("score").AsInt(), 700) << "the better local result goes up";
}

TEST_F(SocialLogin, AFailureAfterTheFirstSynchronisationShowsNothing) {
    OpenGame();
    ScriptLogin(ada);
    social->LoginToFacebook();
    Frames(12);
    ASSERT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 1);
    // Raises the failure flag directly. With the first synchronisation done, the player stays
    // logged in.
    social->isSomthingWrong = true;
    Frames(3);
    EXPECT_TRUE(network->IsLoggedIn());
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(SocialLogin, LogoutKeepsTheMusicAndSoundSettingsAndNothingElse) {
    OpenGame();
    ScriptLogin(ada);
    social->LoginToFacebook();
    Frames(12);
    // Opposite values, so that settings swapped or reset to one common default would show.
    Write(prefs, ProfileKeys::Music, 0);
    Write(prefs, ProfileKeys::Sound, 1);
    prefs.SetInt(ProfileKeys::Score(3), 1234);
    social->FBLogout();
    // The indicator is up before any frame runs; the logout itself finishes during the half second
    // that follows.
    EXPECT_TRUE(Loading());
    world->Advance(0.5f);
    EXPECT_FALSE(network->IsLoggedIn());
    EXPECT_FALSE(cloud.CurrentUser());
    EXPECT_EQ(Read(prefs, ProfileKeys::Music), 0);
    EXPECT_EQ(Read(prefs, ProfileKeys::Sound), 1);
    EXPECT_FALSE(prefs.HasKey(ProfileKeys::Score(3)));
    EXPECT_FALSE(prefs.HasKey(ProfileKeys::FBUserID.name));
    EXPECT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 0);
    // The kept setting must also be applied to the audio, not just stored.
    EXPECT_EQ(world->RecordedAudio().musicVolume, 0.0f);
    EXPECT_FALSE(Loading());
}

TEST_F(SocialLogin, TheTokenNeverReachesTheLogOrAnalytics) {
    LogCapture log;
    RecordingAnalytics analytics;
    ScriptedRemoteConfig remote;
    OpenGame();
    world->CreateObject("GameAnalytics").AddComponent<GameAnalytics>(analytics, remote);
    Frames();
    analytics.AnswerCheck(true);
    // Three logins follow, one refused by the network, one by the cloud and one that succeeds,
    // because each path writes its own log lines.
    network->QueueLogin(SocialResult::Error("the login was refused"), std::nullopt);
    social->LoginToFacebook();
    Frames(5);
    cloud.store.SetDown(true);
    ScriptLogin(ada);
    social->LoginToFacebook();
    Frames(5);
    cloud.store.SetDown(false);
    ScriptLogin(ada);
    social->LoginToFacebook();
    Frames(12);
    // Gives the analytics something to record, so that the loop below has entries to search.
    GameAnalytics::LevelStart("1");
    Frames();
    ASSERT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 1);
    // The warnings must be present; otherwise a log that stayed empty would pass the search for
    // the token.
    EXPECT_TRUE(log.HasWarning({"social:", "login failed"}));
    EXPECT_TRUE(log.HasWarning({"social:", "cloud login failed"}));
    // The token count does not change during the test, so both scripted logins carry this same
    // string and one search covers them.
    const std::string secret = network->CurrentAccessToken()->tokenString;
    EXPECT_FALSE(log.Mentions(secret));
    ASSERT_FALSE(analytics.Entries().empty());
    for (const auto& entry : analytics.Entries()) {
        EXPECT_EQ(entry.property.value_or("").find(secret), std::string::npos) << entry.name;
        for (const auto& parameter : entry.parameters) {
            // A parameter that holds no text gives null here and passes.
            const auto* text = std::get_if<std::string>(&parameter.value);
            EXPECT_TRUE(!text || text->find(secret) == std::string::npos) << entry.name;
        }
    }
}

}  // namespace
}  // namespace sugarloop
