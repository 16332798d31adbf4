#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "board/AI.h"
#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/RecordingNotifications.h"
#include "player/InitScript.h"
#include "support/BoardFixture.h"
#include "ui/BoostBar.h"
#include "ui/BoostIcon.h"

namespace sugarloop::testing {

// A level scene with the player profile, for play through the states: the level is prepared,
// its banner ends, the board slides in and play begins.
class LevelPlay : public ::testing::Test {
protected:
    LevelPlay() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}) {}

    void Start(std::string_view levelText, uint32_t seed = 1) {
        board = std::make_unique<HeadlessBoard>(seed);
        World& w = board->world();
        profile = &w.CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
        w.Step(frame);
        ASSERT_TRUE(board->Load(levelText));
        ASSERT_TRUE(board->Settle());
        ASSERT_EQ(level().gameStatus(), GameState::Playing);
    }

    LevelManager& level() const { return board->level(); }
    World& world() const { return board->world(); }

    void Place(std::string_view pieces) {
        BoardNotation::Place(level(), BoardNotation::ParsePieces(pieces, level().maxCols, level().maxRows));
    }

    // Runs the clock until the level is in `state`, for at most `seconds`.
    bool RunUntil(GameState state, float seconds = 30) {
        return world().AdvanceUntil([&] { return level().gameStatus() == state; }, seconds);
    }

    GameObject* Panel(std::string_view name) const { return world().Find("CanvasGlobal")->Find(name); }

    BoostIcon* Booster(BoostType type) const {
        const GameObject* row = world().Find("Canvas")->Find("InGameBoosts");
        for (auto& icon : row->GetComponent<BoostBar>()->InGameBoosts) {
            if (icon && icon->type == type) return icon.Get();
        }
        return nullptr;
    }

    // Sets the stock of a kind (a first launch hands out a few of each).
    void Stock(BoostType type, int count) { profile->BuyBoost(type, 0, count - profile->BoostCount(type)); }

    static constexpr float frame = 1.0f / 60.0f;
    ManualCalendarClock calendar;
    RecordingNotifications notifications;
    std::unique_ptr<HeadlessBoard> board;
    InitScript* profile = nullptr;
};

}  // namespace sugarloop::testing
