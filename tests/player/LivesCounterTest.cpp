/*
 * Exercises how lives come back: counted down frame by frame while the game runs, credited from
 * the calendar after a pause or restart, and shown on the label or announced in a reminder. World
 * time and calendar time move separately, so a test steps the world for play and advances the
 * calendar for absence. The preferences and the calendar outlive the world, which lets CloseGame
 * and OpenGame act as a restart, and Crash() discards what was not flushed.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/ProfileFixture.h"
#include "support/CaseName.h"

namespace sugarloop {
namespace {

using namespace std::chrono_literals;

class LivesCounter : public ProfileFixture {
protected:
    // Plays for `seconds` in frames of half a second, the calendar moving along.
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            world->Step(0.5f);
            // The calendar moves on alternate steps, at t = 0.5, 1.5 and so on, so Play(3) takes
            // six steps and three calendar seconds and the two clocks agree.
            if (static_cast<int>(t * 2) % 2 == 1) calendar.Advance(1s);
        }
    }
};

TEST_F(LivesCounter, ALifeComesBackAfterTheCountdownWhilePlaying) {
    OpenGame();
    profile->SpendLife(1);
    // A life spent from full starts a 900 s countdown, so 897 s of play leave 3.
    Play(897);
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_EQ(counter->text, "00:03");

    Play(3);
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(prefs.Durable().GetInt("Lifes"), 5);
    EXPECT_EQ(counter->text, "   Full");
}

TEST_F(LivesCounter, FullLivesShowFullAndScheduleNoReminder) {
    OpenGame();
    EXPECT_EQ(counter->text, "   Full");
    Pause(true);
    EXPECT_TRUE(notifications.Scheduled().empty());
}

// An absence shorter than 960 s adds no life but shortens the timer, as 600 s leave 360. A longer
// one restarts it at 960, or leaves 0 once the lives are full.
struct Absence {
    int lifes;
    CalendarClock::TimePoint::duration away;
    int lifesAfter;
    float timerAfter;
};

class TimeAway : public LivesCounter, public ::testing::WithParamInterface<Absence> {};

// T is 960 s with the default settings; the counter restarts from T when the game starts.
TEST_P(TimeAway, IsCreditedWhenTheGameOpensAgain) {
    const Absence a = GetParam();
    OpenGame();
    profile->lifes(a.lifes);
    LeaveGame();
    calendar.Advance(a.away);
    OpenGame();

    EXPECT_EQ(InitScript::Lifes, a.lifesAfter);
    // The tolerance is less than one frame (about 0.017 s), so the frame that OpenGame runs must
    // not be taken off the timer.
    EXPECT_NEAR(InitScript::RestLifeTimer, a.timerAfter, 0.01f);
    EXPECT_EQ(prefs.Durable().GetInt("Lifes"), a.lifesAfter > a.lifes ? a.lifesAfter : a.lifes);
    EXPECT_EQ(counter->startTimer, a.lifesAfter < 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeAway,
    ::testing::Values(Absence{2, 40min, 3, 960},   // 2400 s ≤ 3 × 960: one tick, one life, the rest is lost
                      Absence{2, 48min, 3, 960},   // exactly 3 × 960
                      Absence{2, 50min, 5, 0},     // 3000 s > 2880 s: full
                      Absence{4, 10min, 4, 360},   // within the first life
                      Absence{0, 0min, 0, 960},
                      Absence{0, 80min, 1, 960},   // 4800 s is not more than 5 × 960: still one life
                      Absence{0, 81min, 5, 0},
                      Absence{3, -60min, 3, 960}   // the clock was set back: nothing is taken off
                      ),
    [](const auto& info) {
        // GoogleTest does not accept a minus sign in a test name, so -60 minutes with 3 lives
        // becomes Lives3AwayMinus60Minutes.
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(info.param.away).count();
        return "Lives" + std::to_string(info.param.lifes) + "Away" + (minutes < 0 ? "Minus" : "") + std::to_string(std::abs(minutes)) + "Minutes";
    });

TEST_F(LivesCounter, QuittingThroughTheSceneSavesTheProfileToo) {
    OpenGame();
    profile->lifes(3);
    world->Destroy(*profileObject);
    Frames();
    prefs.Crash();
    EXPECT_EQ(prefs.GetInt("Lifes"), 3);
    EXPECT_EQ(prefs.GetString("DateOfExit"), calendar.NowText());
    EXPECT_TRUE(prefs.HasKey("RestLifeTimer"));
    CloseGame();

    calendar.Advance(20min);  // 1200 s ≤ 2 × 960
    OpenGame();
    EXPECT_EQ(InitScript::Lifes, 4);
}

// Quitting the application runs the world's shutdown: the countdown lost to a quit used to
// restart from T on every launch.
TEST_F(LivesCounter, QuittingTheApplicationKeepsTheCountdown) {
    OpenGame();
    profile->SpendLife(1);
    Play(60);
    const std::string leftAt = calendar.NowText();
    world->Shutdown();
    prefs.Crash();
    EXPECT_EQ(prefs.GetString("DateOfExit"), leftAt);
    EXPECT_NEAR(prefs.GetFloat("RestLifeTimer"), 840, 1);
    EXPECT_EQ(InitScript::Instance, nullptr);
    CloseGame();

    // The countdown after the restart runs from 960 s, not from the 840 s stored at the quit,
    // which 14 minutes would have used up.
    calendar.Advance(14min);
    OpenGame();
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_EQ(counter->text, "02:00");  // T less the 14 minutes away
}

TEST_F(LivesCounter, TimeAwayIsMeasuredInRealTimeAcrossATimeZoneChange) {
    calendar.SetUtcOffset(1h);
    OpenGame();
    profile->lifes(2);
    LeaveGame();
    calendar.SetUtcOffset(2h);  // local clocks moved on an extra hour
    // 2400 real seconds are within 3 × 960 and give one life; 6000 local seconds would exceed 2880
    // and fill the lives.
    calendar.Advance(40min);
    OpenGame();
    EXPECT_EQ(InitScript::Lifes, 3) << "100 local minutes but 40 real ones";
}

TEST_F(LivesCounter, ResumingFromAPauseCreditsThePause) {
    OpenGame();
    profile->SpendLife(2);  // 3 lives
    Play(100);
    const float before = InitScript::RestLifeTimer;
    Pause(true);
    calendar.Advance(10min);
    Pause(false);
    Frames();
    EXPECT_EQ(InitScript::Lifes, 3);
    // Resuming carries on the running countdown: about 800 s before the pause become 200.
    EXPECT_NEAR(InitScript::RestLifeTimer, before - 600, 0.01f);
}

TEST_F(LivesCounter, TimeSpentWithFullLivesIsNotOwedLater) {
    OpenGame();
    Pause(true);
    calendar.Advance(2h);
    Pause(false);
    Frames();
    calendar.Advance(30min);  // a long session on the map with full lives
    Frames();

    // None of the 9000 s passed with full lives may count towards this life. The countdown starts
    // at a whole 900 s, and the tolerance covers the one frame.
    profile->SpendLife(1);
    Frames();
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_NEAR(InitScript::RestLifeTimer, 900, 0.1f);
}

TEST_F(LivesCounter, SeveralLabelsCountDownOnceAndAgree) {
    OpenGame();
    profile->SpendLife(1);
    Play(100);
    auto& second = world->CreateObject("MenuPlayLifes").AddComponent<LIFESAddCounter>();
    Play(100);

    // 900 less 200 s of play. Were both labels counting, the second 100 s would be taken twice and
    // leave 600.
    EXPECT_NEAR(InitScript::RestLifeTimer, 700, 1.5f);
    EXPECT_EQ(second.text, counter->text);

    counterObject->SetActive(false);  // the one that counted goes away
    Play(100);
    // If the remaining label did not take over the counting, the timer would stay at 700.
    EXPECT_NEAR(InitScript::RestLifeTimer, 600, 1.5f);
}

// With `hours` at 0 the label reads minutes and seconds, otherwise it gains an hours part even
// when that is 00. Fractions of a second are dropped.
struct LabelCase {
    float hours;
    float timer;
    const char* shown;
};

class Label : public LivesCounter, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(Label, ShowsTheCountdown) {
    OpenGame();
    profile->TotalTimeForRestLifeHours = GetParam().hours;
    profile->lifes(3);
    Frames();
    InitScript::RestLifeTimer = GetParam().timer;
    // A zero-length frame redraws the label without taking time off the value just set.
    world->Step(0);
    EXPECT_EQ(counter->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Label,
                         ::testing::Values(LabelCase{0, 900, "15:00"}, LabelCase{0, 61.5f, "01:01"},
                                           LabelCase{0, 59.9f, "00:59"}, LabelCase{0, 5999, "99:59"},
                                           LabelCase{1, 3725.5f, "01:02:05"}, LabelCase{2, 59, "00:00:59"}),
                         [](const auto& info) { return "Shows" + CaseName(info.param.shown); });

TEST_F(LivesCounter, PauseSchedulesTheFullLivesReminder) {
    OpenGame();
    for (int lifes = 0; lifes < 5; ++lifes) {
        profile->lifes(lifes);
        Pause(true);
        // A single reminder in each round shows that the previous one is gone. With 3 lives the
        // delay is 2 × 920 = 1840 s.
        ASSERT_EQ(notifications.Scheduled().size(), 1u) << lifes;
        const Notifications::Notification& reminder = notifications.Scheduled().front();
        EXPECT_EQ(reminder.delaySeconds, (5 - lifes) * 920);
        EXPECT_EQ(reminder.title, "Sugarloop");
        EXPECT_EQ(reminder.text, "You got full lifes");
        EXPECT_EQ(reminder.smallIconColour, (Notifications::Colour{0, 0.6f, 1}));
        Pause(false);
    }
}

TEST_F(LivesCounter, TheReminderAndTheCloudCountDifferentPeriods) {
    OpenGame();
    profile->SpendLife(2);
    // Copied before the pause, so it is the value SpendLife left: two missing lives make 2 × 900 =
    // 1800 s here, against 2 × 920 for the reminder.
    const std::string nextLifeTime = InitScript::otherData->at("NextLifeTime");
    Pause(true);
    EXPECT_EQ(nextLifeTime, calendar.LocalText(calendar.Now() + 1800s));
    EXPECT_EQ(notifications.Scheduled().at(0).delaySeconds, 1840);
    EXPECT_EQ(prefs.Durable().GetString("DateOfExit"), calendar.NowText());
}

}  // namespace
}  // namespace sugarloop
