#pragma once

#include <chrono>
#include <string_view>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/RecordingNotifications.h"
#include "player/InitScript.h"
#include "scene/HeadlessBoard.h"
#include "support/BoardFixture.h"
#include "ui/AnimationManager.h"
#include "ui/MenuPanels.h"
#include "ui/PanelControllers.h"
#include "ui/ShopPanels.h"

namespace sugarloop::testing {

// The game's scene with the profile and the panel controllers, on the main menu.
class MenuFlow : public ::testing::Test {
protected:
    MenuFlow() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}) {
        world().resources.SetText("Levels/1", OpenLevel(6, 6, "MODE 0\nLIMIT 0/1\nCOLOR LIMIT 5\nSTARS 100000/200000/300000\n"));
        profile = &world().CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
        PanelControllers::Attach(world());
        MenuPanels::Build(world());
        ShopPanels::Build(world());
        world().Prefs().SetInt("OpenLevel", 1);
        // The in-game tutorial has been seen; the tests of its rule clear this.
        world().Prefs().SetInt("tutorialon", 1);
        world().Step(frame);
    }

    World& world() { return board.world(); }
    LevelManager& level() { return board.level(); }
    GameObject* Panel(std::string_view name) { return world().Find("CanvasGlobal")->Find(name); }
    AnimationManager& Controller(std::string_view name) { return *Panel(name)->GetComponent<AnimationManager>(); }

    // A level chosen on the map: the start panel opens.
    void ChooseLevel() {
        level().LoadLevel();
        Panel("MenuPlay")->SetActive(true);
        world().Advance(0.5f);
    }

    // The level is started from its panel and played until its moves are spent: the offer opens.
    void RunOutOfMoves() {
        ChooseLevel();
        Controller("MenuPlay").Play();
        ASSERT_TRUE(world().AdvanceUntil([&] { return level().gameStatus() == GameState::Playing && board.IsSettled(); }, 8));
        level().Limit = 0;
        level().CheckWinLose();
    }

    static constexpr float frame = 1.0f / 60;
    HeadlessBoard board{3};
    ManualCalendarClock calendar;
    RecordingNotifications notifications;
    InitScript* profile = nullptr;
};

}  // namespace sugarloop::testing
