/*
 * Runs one set of promises about a cloud store against each backend that CloudBackends() returns.
 * The fixture opens a client for every test, its helpers log players in, save score records and
 * read levels back, and Wait and Succeeded turn each asynchronous request into something that can
 * be checked. What a save may touch depends on who is logged in on the client, so the order of
 * logins and saves matters throughout. Records can outlive a test on a shared server, so tests
 * that count records filter by the id of a player made for that test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <random>

#include "platform/CloudStore.h"
#include "platform/cloud/CloudBackends.h"
#include "platform/cloud/CloudWait.h"

namespace sugarloop {
namespace {

using namespace std::chrono_literals;

// The same promises over every backend: what is saved comes back, queries select, order and
// limit exactly, users see only what they may, and nobody changes another player's records.
class CloudStoreContract : public testing::TestWithParam<CloudBackend> {
protected:
    // GoogleTest builds a new fixture per test, so folder and client are new each time even though
    // the cloud behind them may not be.
    void SetUp() override { store = GetParam().Open(folder); }

    // A new player each time: the Parse leg shares one server between all tests and runs.
    static CloudAuth NewPlayer() {
        // Seeded once and kept for the whole run, so successive calls give different ids, and two
        // runs against one server are very unlikely to draw the same 64-bit number.
        static std::mt19937_64 random{std::random_device{}()};
        return {"anonymous", "player-" + std::to_string(random()), {}, {}};
    }

    // Leaves `client` logged in as this player, which decides what later saves may do. The check
    // is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string LogIn(CloudStore& client, const CloudAuth& auth) {
        const CloudObject user = Succeeded(client.LogIn(auth));
        EXPECT_FALSE(user.ObjectId().empty());
        return user.ObjectId();
    }

    // Saves as whoever is logged in on `store`, so userId must be that player: a record in another
    // player's name is refused.
    CloudObject SaveScore(const std::string& userId, int level, int score, const std::string& fbId) {
        CloudObject record("FBUserScore");
        record.Set("userid", CloudUserRef{userId, {}});
        record.Set("score", score);
        record.Set("level", level);
        // Keeps stars within 0 to 3: level 3 gives 3, level 4 gives 0, level 5 gives 1.
        record.Set("stars", level % 4);
        record.Set("fbID", fbId);
        return Succeeded(store->Save(record));
    }

    // A record without a whole-number level yields -1 instead of being skipped, so it shows up as
    // a mismatch in the expected list.
    std::vector<int> Levels(const CloudQuery& query) {
        std::vector<int> levels;
        for (const CloudObject& record : Succeeded(store->Find(query))) levels.push_back(record.Get("level").AsInt().value_or(-1));
        return levels;
    }

    // Declared before `store`: members are destroyed in reverse order, so the client goes before
    // the folder it was opened for.
    ScratchFolder folder;
    std::unique_ptr<CloudStore> store;
};

TEST_P(CloudStoreContract, LoggingInAgainFindsTheSameUserAndLogoutForgetsIt) {
    const CloudAuth auth = NewPlayer();
    const std::string id = LogIn(*store, auth);
    ASSERT_TRUE(store->CurrentUser());
    EXPECT_EQ(store->CurrentUser()->ObjectId(), id);
    // The second player in between shows that the id follows from the login data, not from whoever
    // was logged in last.
    EXPECT_NE(LogIn(*store, NewPlayer()), id);
    EXPECT_EQ(LogIn(*store, auth), id);

    Succeeded(store->LogOut());
    EXPECT_FALSE(store->CurrentUser());
    // Wait instead of Succeeded here, because the request has to complete and yet fail.
    CloudObject record("playerdata");
    record.Set("Gems_", "3");
    EXPECT_TRUE(Wait(store->Save(record)).IsFaulted()) << "saved without a user";
}

TEST_P(CloudStoreContract, EveryFieldTypeComesBackAsSaved) {
    const std::string me = LogIn(*store, NewPlayer());
    // 21:30:15.250 on 24 December 2026. The quarter second is there so that a backend that rounds
    // to whole seconds fails the comparison below.
    const CloudDate full{std::chrono::sys_days{2026y / 12 / 24} + 21h + 30min + 15s + 250ms};
    CloudObject record("playerdata");
    record.Set("Gems_", "15");
    record.Set("fbid", "10001");
    record.Set("userid", CloudUserRef{me, {}});
    record.Set("AdditionalData", CloudMap{{"NextLifeTime", full}, {"Note", "text"}, {"Count", 3}});
    const CloudObject saved = Succeeded(store->Save(record));
    EXPECT_FALSE(saved.IsNew());
    EXPECT_FALSE(saved.HasChanges());

    CloudQuery mine("playerdata");
    // `me` was created by this test, so exactly one record can match. The ASSERT on the size
    // guards the found[0] accesses that follow.
    mine.WhereEqualTo("userid", CloudUserRef{me, {}});
    const auto found = Succeeded(store->Find(mine));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ObjectId(), saved.ObjectId());
    EXPECT_EQ(found[0].Get("Gems_"), CloudValue("15"));
    EXPECT_EQ(found[0].Get("userid"), CloudValue(CloudUserRef{me, {}}));
    const CloudMap* extra = found[0].Get("AdditionalData").Map();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->at("NextLifeTime"), CloudValue(full));
    EXPECT_EQ(extra->at("Note"), CloudValue("text"));
    EXPECT_EQ(extra->at("Count").AsInt(), 3);

    // A change sends that field; the others stay as they were.
    CloudObject changed = found[0];
    // The copy keeps the object id it was found with, so saving it updates that record; the
    // repeated query must still return one record, not two.
    changed.Set("Gems_", "20");
    EXPECT_TRUE(changed.IsDirty("Gems_"));
    EXPECT_FALSE(changed.IsDirty("fbid"));
    Succeeded(store->Save(changed));
    const auto again = Succeeded(store->Find(mine));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Get("Gems_"), CloudValue("20"));
    EXPECT_EQ(again[0].Get("fbid"), CloudValue("10001"));
}

TEST_P(CloudStoreContract, QueriesFilterOrderAndLimit) {
    const std::string me = LogIn(*store, NewPlayer());
    // Puts the player's id in front of each fbID. The records are saved in the order 3, 1, 2, 5,
    // 4, so a backend that answers in insertion order fails the ordering checks.
    const std::string tag = me + "-";
    for (auto [level, fb] : std::vector<std::pair<int, std::string>>{
             {3, tag + "1"}, {1, tag + "12"}, {2, tag + "x.1"}, {5, tag + "xa1"}, {4, tag + "(1"}}) {
        SaveScore(me, level, level * 100, fb);
    }
    CloudQuery mine("FBUserScore");
    mine.WhereEqualTo("userid", CloudUserRef{me, {}}).OrderByAscending("level");
    EXPECT_EQ(Levels(mine), (std::vector<int>{1, 2, 3, 4, 5}));
    // Each variation is built on a copy, since the builder calls change the query they are called
    // on and a limit left in `mine` would cut the later results.
    EXPECT_EQ(Levels(CloudQuery(mine).Limit(2)), (std::vector<int>{1, 2}));
    CloudQuery down("FBUserScore");
    // Scores are level times 100, so the three highest are 500, 400 and 300, which are levels 5, 4
    // and 3.
    down.WhereEqualTo("userid", CloudUserRef{me, {}}).OrderByDescending("score").Limit(3);
    EXPECT_EQ(Levels(down), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(Levels(CloudQuery(mine).WhereEqualTo("level", 3)), (std::vector<int>{3}));
    // Membership is exact: "…-1" does not bring "…-12" along.
    EXPECT_EQ(Levels(CloudQuery(mine).WhereContainedIn("fbID", {tag + "1", tag + "(1", "nobody"})),
              (std::vector<int>{3, 4}));
    // A literal pattern matches its own text only, even when it holds pattern characters.
    EXPECT_EQ(Levels(CloudQuery(mine).WhereMatches("fbID", CloudQuery::Literal(tag + "x.1"))), (std::vector<int>{2}));
    // The pattern starts at the dash that ends the tag, so it must be found inside the text and
    // not just at its start. Unescaped, the bracket would open a group that is never closed.
    EXPECT_EQ(Levels(CloudQuery(mine).WhereMatches("fbID", CloudQuery::Literal("-(1"))), (std::vector<int>{4}));
}

TEST_P(CloudStoreContract, IncludeBringsTheOwnersPublicNameOnly) {
    const std::string owner = LogIn(*store, NewPlayer());
    // A copy: the changes reach the store's own current user only through Save, which is what the
    // check on CurrentUser afterwards confirms.
    CloudObject user = *store->CurrentUser();
    user.Set("displayname", "Ada");
    user.Set("profile", CloudMap{{"name", "Ada"}, {"facebookId", "10001"}});
    EXPECT_TRUE(user.IsDirty("profile"));
    Succeeded(store->Save(user));
    EXPECT_EQ(store->CurrentUser()->Get("displayname"), CloudValue("Ada"));
    SaveScore(owner, 7, 700, "10001");

    // Logging in on the same client replaces the owner, so the query below runs with the rights of
    // a stranger.
    LogIn(*store, NewPlayer());
    CloudQuery scores("FBUserScore");
    scores.WhereEqualTo("userid", CloudUserRef{owner, {}}).Include("userid");
    const auto found = Succeeded(store->Find(scores));
    ASSERT_EQ(found.size(), 1u);
    const CloudUserRef* ref = found[0].Get("userid").User();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->objectId, owner);
    // Fatal when missing, because at() on the next line would throw.
    ASSERT_TRUE(ref->fields.contains("displayname"));
    EXPECT_EQ(ref->fields.at("displayname"), CloudValue("Ada"));
    EXPECT_FALSE(ref->fields.contains("profile")) << "another player's profile must stay private";
}

TEST_P(CloudStoreContract, NobodyChangesAnotherPlayersRecords) {
    const std::string owner = LogIn(*store, NewPlayer());
    const CloudObject score = SaveScore(owner, 1, 500, "10001");
    // Copied while the owner is still logged in; after the next login CurrentUser is someone else.
    const CloudObject ownerUser = *store->CurrentUser();

    LogIn(*store, NewPlayer());
    // The copy carries the owner's object id, so this save aims at the existing record, whereas
    // `forged` below has no id and asks for a new one.
    CloudObject raised = score;
    raised.Set("score", 99999);
    EXPECT_TRUE(Wait(store->Save(raised)).IsFaulted()) << "changed another player's score";
    CloudObject forged("FBUserScore");
    forged.Set("userid", CloudUserRef{owner, {}});
    forged.Set("level", 2);
    forged.Set("score", 1);
    EXPECT_TRUE(Wait(store->Save(forged)).IsFaulted()) << "created a record in another player's name";
    CloudObject renamed = ownerUser;
    renamed.Set("displayname", "Mallory");
    EXPECT_TRUE(Wait(store->Save(renamed)).IsFaulted()) << "renamed another player";

    // A failed task alone does not prove that nothing was written. One record means the forged one
    // was not stored, and 500 means the raised score was not either.
    CloudQuery owners("FBUserScore");
    owners.WhereEqualTo("userid", CloudUserRef{owner, {}});
    const auto found = Succeeded(store->Find(owners));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Get("score").AsInt(), 500);
}

// A completion handler may run on the store's thread: it fills plain data, which the frame loop
// reads once it sees the request completed. One added late runs at once.
TEST_P(CloudStoreContract, CompletionHandlersRunOnceWithTheOutcome) {
    std::atomic<int> calls{0};
    std::atomic<bool> found{false};
    const auto login = store->LogIn(NewPlayer());
    login.OnCompleted([&](const CloudTask<CloudObject>& done) {
        // Set before the counter goes up, so once the loop below sees a call it also sees the
        // outcome.
        found = !done.IsFaulted() && !done.Result().ObjectId().empty();
        ++calls;
    });
    Wait(login);
    // Wait may return before the handler has run on the store's thread, so the test allows it up
    // to 5 more seconds.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (calls == 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(found);
    // The task is already complete, so the handler runs inside this call and the count is checked
    // without waiting.
    login.OnCompleted([&](const CloudTask<CloudObject>&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_P(CloudStoreContract, ARequestToAStoreThatIsDownFailsAndNothingHangs) {
    auto down = GetParam().OpenDown(folder);
    const auto login = Wait(down->LogIn(NewPlayer()));
    EXPECT_TRUE(login.IsFaulted());
    EXPECT_FALSE(login.Error().empty());
    EXPECT_FALSE(down->CurrentUser());
    EXPECT_TRUE(Wait(down->Find(CloudQuery("FBUserScore"))).IsFaulted());
    // A failed task still has a readable result, an empty list, so callers that loop over it need
    // no special case.
    EXPECT_TRUE(Wait(down->Find(CloudQuery("FBUserScore"))).Result().empty());
}

// The backend's name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, CloudStoreContract, testing::ValuesIn(CloudBackends()),
                         [](const testing::TestParamInfo<CloudBackend>& info) { return info.param.name; });

}  // namespace
}  // namespace sugarloop
