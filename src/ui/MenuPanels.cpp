/*
 * Fills the game's panels with their cards, captions, pictures and buttons. Build hands over a
 * table that pairs each panel's name with a builder function, and each builder receives the panel
 * and the AnimationManager its buttons report to. The builders only lay things out and wire
 * clicks; what a click does is left to that controller or to the components added here. Handlers
 * capture the controller by reference, so it has to outlive the buttons. Object names given here
 * are also lookup keys for other code, so renaming one can break a Find elsewhere.
 */
#include "ui/MenuPanels.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "ui/AnimationManager.h"
#include "ui/Counter_.h"
#include "ui/PanelActions.h"
#include "ui/PanelControllers.h"
#include "ui/SettingMenu.h"
#include "ui/GUIEvents.h"
#include "ui/HudBuilder.h"
#include "ui/MenuPlayInfo.h"
#include "ui/Offlineleadboard.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
// Anchor for items placed by their distance from the middle of the parent. Offsets grow to the
// right and downward, so a title at y -290 stands above a button at y 240.
constexpr Vector3 centre{0.5f, 0.5f};
// Two buttons side by side on a card.
constexpr float pairWidth = 240;

// The start panel for a chosen level. Title, goal and best score are only placeholders here:
// MenuPlayInfo is given pointers to the first two, and Offlineleadboard sits on the row that holds
// the third.
void BuildMenuPlay(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 780);
    auto& info = panel.AddComponent<MenuPlayInfo>();
    info.title = &UiNode::Caption(world, "Title", card, {0, -290, 0}, 520, "Level", 60);
    for (int k = 1; k <= 3; ++k) {
        // The three stars stand at x -170, 0 and 170, and the middle one is 20 higher than its
        // neighbours.
        const Vector3 at{170.0f * static_cast<float>(k - 2), k == 2 ? -215.0f : -195.0f, 0};
        UiNode::Picture(UiNode::Make(world, "Slot" + std::to_string(k), card, centre, 120, 120, at), "star_empty");
        // The full star is made after the empty slot and at the same place, so switching it on
        // covers the slot and switching it off leaves the slot visible.
        GameObject& star = UiNode::Make(world, "Star" + std::to_string(k), card, centre, 120, 120, at);
        UiNode::Picture(star, "star");
        star.SetActive(false);
    }
    // Two lines of goal between the stars and the best score, neither line on another.
    info.goal = &UiNode::Caption(world, "Goal", card, {0, -100, 0}, 516, "", 33, 2);
    // The best score so far, under the goal.
    GameObject& best = UiNode::Make(world, "Leaderboard", card, centre, 516, 60, {0, -36, 0});
    UiNode::Label(UiNode::Make(world, "Caption", best, {0, 0.5f}, 300, 50, {150, 0, 0}), "Best score", 32).horizontal =
        Text::Horizontal::Left;
    // Its offset of -110 is half its width of 220, as the caption's 150 is half of 300, so the
    // caption hugs the row's left edge and the score its right one.
    GameObject& slot = UiNode::Make(world, "Slot", best, {1, 0.5f}, 220, 50, {-110, 0, 0});
    UiNode::Label(UiNode::Fill(world, "Score", slot), "", 36).horizontal = Text::Horizontal::Right;
    best.AddComponent<Offlineleadboard>();
    // The boosters a level can start with: ticking one spends it when the board is filled.
    UiNode::Caption(world, "BoostCaption", card, {-20, 16, 0}, 440, "Start with a booster", 30);
    UiNode::IconButton(world, "Info", card, {210, 16, 0}, 56, "icon_info", [&controller] { controller.ShowInfo(); });
    // The order here decides which booster each button gets: Boost1 at x -170 is Packages, Boost2
    // in the middle is Stripes and Boost3 at x 170 is Colorful_bomb.
    const std::pair<BoostType, const char*> boosts[] = {{BoostType::Packages, "booster_packages"},
                                                        {BoostType::Stripes, "booster_stripes"},
                                                        {BoostType::Colorful_bomb, "booster_colorful_bomb"}};
    for (int k = 1; k <= 3; ++k) {
        const auto& [type, sprite] = boosts[k - 1];
        HudBuilder::BoosterButton(world, card, "Boost" + std::to_string(k), centre, {170.0f * static_cast<float>(k - 2), 110, 0},
                                  type, sprite);
    }
    UiNode::TextButton(world, "Play", card, {0, 240, 0}, "button_green", "Play", [&controller] { controller.Play(); });
    UiNode::CloseButton(world, card, [&controller] { controller.CloseMenu(); });
}

// A sound or music switch: the channel's picture with its off marker over it while muted.
void ChannelToggle(World& world, GameObject& parent, const char* name, Vector3 offset, const char* onSprite,
                   const char* offSprite, bool music, AnimationManager& controller) {
    GameObject& toggle = UiNode::Make(world, name, parent, centre, 110, 110, offset);
    UiNode::Picture(toggle, onSprite);
    // The marker is a child named after its switch, such as "SoundOff" for "Sound", and starts
    // hidden, which reads as the channel being on.
    GameObject& off = UiNode::Fill(world, std::string(name) + "Off", toggle);
    UiNode::Picture(off, offSprite);
    off.SetActive(false);
    // The controller gets this switch's own marker, because the same channel has switches on
    // several panels. The reference stays good as long as the button does, since the marker is its
    // child.
    toggle.AddComponent<Button>([&controller, &off, music] { music ? controller.MusicOff(off) : controller.SoundOff(off); });
}

void BuildMenuPause(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 600);
    UiNode::Caption(world, "Title", card, {0, -210, 0}, 520, "Paused", 60);
    ChannelToggle(world, card, "Sound", {-80, -80, 0}, "button_sound_on", "button_sound_off", false, controller);
    ChannelToggle(world, card, "Music", {80, -80, 0}, "button_music_on", "button_music_off", true, controller);
    // Resume goes through the same Play as the start panel's button, so a change to that method
    // reaches both panels.
    UiNode::TextButton(world, "Resume", card, {0, 60, 0}, "button_green", "Resume", [&controller] { controller.Play(); });
    UiNode::TextButton(world, "Map", card, {0, 200, 0}, "button_orange", "Give up", [&controller] { controller.BackToMap(); });
}

void BuildMainMenu(World& world, GameObject& panel, AnimationManager& controller) {
    // Shade has to come first: the next statement changes the alpha of the panel's Image without
    // checking that there is one.
    UiNode::Shade(panel);
    // The main menu is a screen of its own: the map's buttons do not show through it.
    panel.GetComponent<Image>()->color.a = 0.9f;
    // The logo: the swirl lollipop over the name in candy colours.
    UiNode::Picture(UiNode::Make(world, "Logo", panel, centre, 190, 190, {0, -420, 0}), "loading_candy");
    Text& name = UiNode::Caption(world, "Title", panel, {0, -270, 0}, 660, "Sugarloop", 118);
    name.color = {1, 0.86f, 0.94f, 1};
    name.outlineColor = {0.45f, 0.1f, 0.35f, 1};
    name.outlineWidth = 7;
    UiNode::Caption(world, "Tagline", panel, {0, -165, 0}, 600, "Swap, match and cascade!", 40);
    UiNode::TextButton(world, "Play", panel, {0, 80, 0}, "button_green", "Play", [&controller] { controller.GoToMap(); });
    UiNode::TextButton(world, "Help", panel, {0, 205, 0}, "button_blue", "How to play", [&controller] { controller.Info(); });
    // Built with an empty action because the real one needs the GUIEvents component, which can be
    // added only once the button object exists. The handler is replaced just below.
    GameObject& settings = UiNode::TextButton(world, "Settings", panel, {0, 330, 0}, "button_blue", "Settings", [] {});
    auto& events = settings.AddComponent<GUIEvents>();
    // The settings replace the menu; closing them brings it back.
    settings.GetComponent<Button>()->onClick = [&events, &controller] {
        events.Settings();
        controller.CloseMenu();
    };
    UiNode::TextButton(world, "Rate", panel, {-160, 455, 0}, "button_orange", "Rate us", [&controller] { controller.RateUs(); });
    UiNode::TextButton(world, "MoreGames", panel, {160, 455, 0}, "button_orange", "Games",
                       [&controller] { controller.MoreGamesLink(); });
    ChannelToggle(world, panel, "Sound", {-80, 575, 0}, "button_sound_on", "button_sound_off", false, controller);
    ChannelToggle(world, panel, "Music", {80, 575, 0}, "button_music_on", "button_music_off", true, controller);
    // There is no card on this panel, so the button hangs from the panel's own top right corner,
    // 60 in from the side and 180 down.
    GameObject& close = UiNode::Make(world, "Close", panel, {1, 0}, 90, 90, {-60, 180, 0});
    UiNode::Picture(close, "button_close");
    close.AddComponent<Button>([&controller] { controller.CloseMenu(); });
}

// One line of the goals a failed level reached, with its tick or cross.
void GoalRow(World& world, GameObject& card, int row, const char* caption, float y) {
    // The row number goes into the object names, giving "TargetCheck1" and "TargetUnCheck1" for
    // the first row. Tick and cross share one spot and both are left active here.
    const std::string n = std::to_string(row);
    UiNode::Label(UiNode::Make(world, "Caption" + n, card, centre, 300, 60, {-40, y, 0}), caption, 40).horizontal =
        Text::Horizontal::Left;
    UiNode::Picture(UiNode::Make(world, "TargetCheck" + n, card, centre, 70, 70, {170, y, 0}), "icon_check");
    UiNode::Picture(UiNode::Make(world, "TargetUnCheck" + n, card, centre, 70, 70, {170, y, 0}), "icon_cross");
}

void BuildMenuFailed(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 660);
    UiNode::Caption(world, "Title", card, {0, -235, 0}, 520, "Level failed", 60);
    GoalRow(world, card, 1, "Goal", -140);
    GoalRow(world, card, 2, "Score", -70);
    // The text is left empty, and the Counter_ goes on the caption's own object, next to the Text.
    Text& progress = UiNode::Caption(world, "ScoreProgress", card, {0, -5, 0}, 520, "", 32);
    progress.gameObject().AddComponent<Counter_>();
    // The string tells the shared handler which way to go on: "Replay" here and on the win panel,
    // "NextLevel" for that panel's other choice.
    UiNode::TextButton(world, "Replay", card, {0, 100, 0}, "button_green", "Try again",
                       [&controller] { controller.NextLevel_Replay("Replay"); });
    UiNode::TextButton(world, "Map", card, {0, 215, 0}, "button_blue", "Map", [&controller] { controller.CloseMenu(); });
}

// The win panel shows its stars and score; it leads on to the next level, a replay or the map.
void BuildMenuComplete(World& world, GameObject& panel, AnimationManager& controller) {
    // This panel brings its own card, the "Image" child under which MenuComplete also looks for
    // the stars and the score. Without it no buttons are added.
    GameObject* card = panel.Find("Image");
    if (!card) return;
    // Buttons 240 wide at x -140 and 140 cover -260 to -20 and 20 to 260, which leaves a gap of 40
    // between them. The default width is not used for such pairs.
    UiNode::TextButton(world, "Replay", *card, {-140, 190, 0}, "button_blue", "Replay",
                       [&controller] { controller.NextLevel_Replay("Replay"); }, pairWidth);
    UiNode::TextButton(world, "NextLevel", *card, {140, 190, 0}, "button_green", "Next",
                       [&controller] { controller.NextLevel_Replay("NextLevel"); }, pairWidth);
    UiNode::TextButton(world, "Continue", *card, {0, 320, 0}, "button_orange", "Map", [&controller] { controller.CloseMenu(); });
    // Shown only to a player logged in and online.
    GameObject& share = UiNode::IconButton(world, "Share", *card, {-225, 320, 0}, 100, "button_share", [] {
        // This press does not pass through the controller, so it calls Click itself, and it looks
        // up InitScript only at that moment.
        PanelActions::Click();
        if (InitScript::Instance) InitScript::Instance->Share();
    });
    share.AddComponent<GUIEvents>();
    share.SetActive(false);
    // Hidden from the start like Share; other code has to switch it on.
    UiNode::IconButton(world, "Invite", *card, {225, 320, 0}, 100, "button_invite", [&controller] { controller.InviteFriendsMenu(); })
        .SetActive(false);
}

void BuildSettings(World& world, GameObject& panel, AnimationManager& controller) {
    // Room below the switches for the social login and logout buttons.
    GameObject& card = UiNode::Card(world, panel, 740);
    UiNode::Caption(world, "Title", card, {0, -240, 0}, 520, "Settings", 60);
    UiNode::Caption(world, "SoundCaption", card, {-110, -120, 0}, 200, "Sound", 34);
    UiNode::Caption(world, "MusicCaption", card, {110, -120, 0}, 200, "Music", 34);
    ChannelToggle(world, card, "Sound", {-110, -30, 0}, "button_sound_on", "button_sound_off", false, controller);
    ChannelToggle(world, card, "Music", {110, -30, 0}, "button_music_on", "button_music_off", true, controller);
    // Settings close through CloseMenu1, a separate method from the CloseMenu used on the message
    // and main menu panels, so the two are not interchangeable here.
    UiNode::TextButton(world, "Done", card, {0, 220, 0}, "button_green", "Done", [&controller] { controller.CloseMenu1(); });
    // Both captions start empty and SettingMenu receives pointers to them. They belong to the card
    // inside this same panel, so they live alongside the component.
    auto& about = panel.AddComponent<SettingMenu>();
    about.versionNum = &UiNode::Caption(world, "Version", card, {0, 298, 0}, 400, "", 24);
    about.userId = &UiNode::Caption(world, "UserId", card, {0, -188, 0}, 400, "", 24);
}

void BuildQuit(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 420);
    UiNode::Caption(world, "Title", card, {0, -110, 0}, 520, "Leave Sugarloop?", 54);
    // Each answer has a controller method of its own; even Stay goes through QuitNo instead of the
    // general CloseMenu.
    UiNode::TextButton(world, "Yes", card, {-140, 80, 0}, "button_orange", "Quit", [&controller] { controller.QuitGame(); }, pairWidth);
    UiNode::TextButton(world, "No", card, {140, 80, 0}, "button_green", "Stay", [&controller] { controller.QuitNo(); }, pairWidth);
}

void BuildRateUs(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 520);
    UiNode::Caption(world, "Title", card, {0, -170, 0}, 520, "Enjoying Sugarloop?", 50);
    UiNode::Caption(world, "Text", card, {0, -60, 0}, 500, "A few stars in the store help other players find us.", 34, 2);
    UiNode::TextButton(
        world, "Rate", card, {-140, 130, 0}, "button_green", "Rate",
        [&controller] {
            // Both answers close the panel; this one calls RateUsmenu first, while Later only
            // closes.
            controller.RateUsmenu();
            controller.CloseMenu();
        },
        pairWidth);
    UiNode::TextButton(world, "Later", card, {140, 130, 0}, "button_blue", "Later", [&controller] { controller.CloseMenu(); }, pairWidth);
}

void BuildNetworkFailed(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 400);
    UiNode::Caption(world, "Title", card, {0, -90, 0}, 520, "No Internet Access", 50);
    // Uses its own closing method, so changes to CloseMenu alone do not alter how this window goes
    // away.
    UiNode::TextButton(world, "Ok", card, {0, 80, 0}, "button_green", "Ok", [&controller] { controller.netWorkWindowClose(); });
}

void BuildMessage(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 560);
    // Title and text are built empty because one panel serves different messages; their names are
    // what a caller can find them by.
    UiNode::Caption(world, "Title", card, {0, -170, 0}, 520, "", 50);
    UiNode::Caption(world, "Text", card, {0, -30, 0}, 520, "", 32);
    UiNode::TextButton(world, "Ok", card, {0, 160, 0}, "button_green", "Ok", [&controller] { controller.CloseMenu(); });
}

// The first play of level 1 explains the swap; the level waits behind it.
void BuildTutorialGame(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 680);
    UiNode::Caption(world, "Title", card, {0, -230, 0}, 520, "How to play", 56);
    for (int k = 0; k < 3; ++k) {
        // The row stands at x -120, 0 and 120 and shows piece_0, piece_0, piece_1. The fourth
        // picture, a piece_0, lies directly below the odd one, so swapping those two would
        // complete a line of three.
        const float x = 120.0f * static_cast<float>(k - 1);
        UiNode::Picture(UiNode::Make(world, "Piece" + std::to_string(k + 1), card, centre, 100, 100, {x, -90, 0}),
                        k == 2 ? "piece_1" : "piece_0");
    }
    UiNode::Picture(UiNode::Make(world, "Piece4", card, centre, 100, 100, {120, 20, 0}), "piece_0");
    UiNode::Caption(world, "Text", card, {0, 120, 0}, 520, "Swap two neighbouring pieces to line up three of a colour.", 34, 2);
    UiNode::TextButton(world, "Play", card, {0, 230, 0}, "button_green", "Play", [&controller] {
        // The tutorial step is reported before the panel is told to close.
        controller.PlayTutorial();
        controller.CloseMenu();
    });
}
}  // namespace

// Expects the panel objects to be in the world under the names listed below. The notice is built
// separately, before the panels are dressed.
void MenuPanels::Build(World& world) {
    PanelActions::BuildNotice(world);
    // The names are plain strings, so the compiler does not catch a mismatch: "NetworFailed" must
    // stay spelled exactly as the panel object is, and a new panel needs its own entry to get its
    // contents from here.
    PanelControllers::Dress(world, {
        {"MainMenu", BuildMainMenu},
        {"MenuPlay", BuildMenuPlay},
        {"MenuPause", BuildMenuPause},
        {"MenuFailed", BuildMenuFailed},
        {"MenuComplete", BuildMenuComplete},
        {"Settings", BuildSettings},
        {"Quit", BuildQuit},
        {"RateUs", BuildRateUs},
        {"NetworFailed", BuildNetworkFailed},
        {"Message", BuildMessage},
        {"TutorialGame", BuildTutorialGame},
    });
}

}  // namespace sugarloop
