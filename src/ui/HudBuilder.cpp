/*
 * Assembles the in-level HUD on "Canvas" and hands the objects that change during play to the
 * components that change them. Build makes the top bar with its goals and score bar, then the
 * booster bar, has LevelPanels dress the panels, and attaches LandscapeHud last. LevelManager
 * receives the goal groups and the lit stars, BoostBar the booster buttons, ScoreBarStars the
 * markers. BuildMoments is a separate entry point that dresses objects already on the canvas.
 * Object names are part of the wiring, since LandscapeHud looks up several of them.
 */
#include "ui/HudBuilder.h"

#include <array>
#include <string>

#include "level/LevelManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/BoostBar.h"
#include "ui/BoostIcon.h"
#include "ui/BoostIndicator.h"
#include "ui/BoostShop.h"
#include "ui/Counter_.h"
#include "ui/Flourish.h"
#include "ui/GUIEvents.h"
#include "ui/LandscapeHud.h"
#include "ui/LevelPanels.h"
#include "ui/MovesLabel.h"
#include "ui/ProgressBarScript.h"
#include "ui/ScoreBarStars.h"
#include "ui/TargetIcon.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr float barWidth = 700;
// The bar starts 10 below the canvas's top edge and ends at topBarBottom: 262 - 10 = 252 high,
// centred at 10 + 126 = 136.
constexpr float barHeight = HudBuilder::topBarBottom - 10;
// Left column of the top bar (limit, score) and the goal area to its right.
constexpr float columnX = 100;
constexpr float goalsX = 430;
constexpr float goalsWidth = 500;
constexpr float goalIcon = 78;
constexpr float boosterSize = 136;

GameObject& Counter(World& world, std::string name, GameObject& parent, Vector3 anchor, float width, float height,
                    Vector3 offset, int fontSize) {
    GameObject& label = UiNode::Make(world, std::move(name), parent, anchor, width, height, offset);
    UiNode::Label(label, "", fontSize);
    label.AddComponent<Counter_>();
    return label;
}

// A goal picture with its remaining count under it.
GameObject& GoalIcon(World& world, std::string name, GameObject& group, std::string sprite, std::string counter) {
    // The picture sits 14 above the group's middle, and its count is anchored to the picture's
    // bottom edge, so the two move together.
    GameObject& icon = UiNode::Make(world, std::move(name), group, {0.5f, 0.5f}, goalIcon, goalIcon, {0, -14, 0});
    UiNode::Picture(icon, std::move(sprite));
    Counter(world, std::move(counter), icon, {0.5f, 1}, 110, 40, {0, 22, 0}, 34);
    return icon;
}
}  // namespace

void HudBuilder::Build(World& world, LevelManager& level) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    // Assigned afresh, so a second Build does not make the list longer. The index matters: 0 has
    // no picture, 1 and 2 are the ingredients, and the six colours follow, so piece_4 is at 3 + 4
    // = 7.
    level.ingrediendSprites = {"", "ingredient_1", "ingredient_2"};
    for (int colour = 0; colour < 6; ++colour) level.ingrediendSprites.push_back("piece_" + std::to_string(colour));
    BuildTopBar(world, *canvas, level);
    BuildBoosters(world, *canvas);
    LevelPanels::Build(world, level);
    // LandscapeHud finds the bars by the names "TopBar" and "InGameBoosts" and moves neither
    // unless both exist with a RectTransform.
    canvas->AddComponent<LandscapeHud>();
}

void HudBuilder::BuildTopBar(World& world, GameObject& canvas, LevelManager& level) {
    GameObject& bar = UiNode::Make(world, "TopBar", canvas, {0.5f, 0}, barWidth, barHeight, {0, 10 + barHeight / 2, 0});
    UiNode::Picture(bar, "panel");

    GameObject& limit = UiNode::Make(world, "LimitBox", bar, {0, 0}, 170, 150, {columnX, 88, 0});
    UiNode::Picture(limit, "button_blue");
    UiNode::Picture(UiNode::Make(world, "MovesIcon", limit, {0.5f, 0}, 46, 46, {0, 34, 0}), "").gameObject().AddComponent<MovesLabel>();
    Counter(world, "Limit", limit, {0.5f, 0.5f}, 170, 80, {0, 22, 0}, 66);

    UiNode::Label(UiNode::Make(world, "ScoreCaption", bar, {0, 0}, 170, 30, {columnX, 184, 0}), "SCORE", 24);
    Counter(world, "Score", bar, {0, 0}, 180, 44, {columnX, 218, 0}, 36);

    BuildGoals(world, bar, level);
    BuildScoreBar(world, bar, level);

    GameObject& pause = UiNode::Make(world, "Pause", bar, {1, 0}, 72, 72, {-50, 50, 0});
    UiNode::Picture(pause, "button_pause");
    auto& events = pause.AddComponent<GUIEvents>();
    pause.AddComponent<Button>([&events] { events.Pause(); });
}

void HudBuilder::BuildGoals(World& world, GameObject& bar, LevelManager& level) {
    // The return type is spelled out because the lambda would otherwise deduce a plain GameObject
    // and return a copy. The three groups share one place in the bar and start hidden, so they
    // must be shown one at a time.
    const auto group = [&](const char* name) -> GameObject& {
        GameObject& g = UiNode::Make(world, name, bar, {0, 0}, goalsWidth, 130, {goalsX, 104, 0});
        // Each goal group carries its caption, so no bare "GOAL" stands over an empty space
        // while the level's goals are not set up yet.
        UiNode::Label(UiNode::Make(world, "GoalCaption", g, {0.5f, 0}, goalsWidth, 30, {0, -9, 0}), "GOAL", 24);
        g.SetActive(false);
        return g;
    };
    GameObject& ingredients = group("Ingredients");
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        GameObject& icon = GoalIcon(world, "Ingr" + n, ingredients, "", "TargetIngr" + n);
        // The level picks the picture here; the icon's image follows it.
        icon.AddComponent<SpriteRenderer>();
        icon.AddComponent<TargetIcon>();
    }
    level.ingrObject = &ingredients;
    GameObject& blocks = group("Blocks");
    GoalIcon(world, "Icon", blocks, "block", "TargetBlocks");
    level.blocksObject = &blocks;
    GameObject& score = group("ScoreTarget");
    GoalIcon(world, "Icon", score, "icon_goal_score", "TargetScore");
    level.scoreTargetObject = &score;
}

void HudBuilder::BuildScoreBar(World& world, GameObject& bar, LevelManager& level) {
    constexpr float width = 440, height = 30;
    // The frame is 16 larger than the fill both ways, which leaves a rim of 8 on each side.
    GameObject& frame = UiNode::Make(world, "ScoreBarFrame", bar, {0, 0}, width + 16, height + 16, {goalsX, 208, 0});
    UiNode::Picture(frame, "score_bar_frame");
    GameObject& fill = UiNode::Make(world, "ScoreBar", frame, {0.5f, 0.5f}, width, height);
    UiNode::Picture(fill, "score_bar_fill").fill = Image::Fill::Horizontal;
    fill.GetComponent<Image>()->fillAmount = 0;
    fill.AddComponent<ProgressBarScript>();
    auto& markers = fill.AddComponent<ScoreBarStars>();
    constexpr float star = 46;
    markers.markerWidth = star;
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        // Every marker starts flush with the bar's right end: its centre is (440 - 46) / 2 = 197
        // from the middle, and half a star more makes 220, half the bar.
        GameObject& marker = UiNode::Make(world, "Star" + n, fill, {0.5f, 0.5f}, star, star, {(width - star) / 2, 0, 0});
        UiNode::Picture(marker, "star_empty");
        GameObject& lit = UiNode::Fill(world, "Lit", marker);
        UiNode::Picture(lit, "star");
        lit.SetActive(false);
        // The two arrays share the index but hold different objects: the bar's component gets the
        // marker, the level gets the lit star inside it. As a child, the lit star goes wherever
        // its marker goes.
        markers.stars[static_cast<size_t>(k)] = &marker;
        level.starAnims[static_cast<size_t>(k)] = &lit;
    }
}

void HudBuilder::BuildBoosters(World& world, GameObject& canvas) {
    // The bar runs from boosterBarTop to 14 above the bottom of a 1280 high canvas: 1280 - 1100 -
    // 14 = 166 high, with its centre (180 + 14) / 2 = 97 above the bottom edge.
    GameObject& boosts = UiNode::Make(world, "InGameBoosts", canvas, {0.5f, 1}, barWidth, 1280 - boosterBarTop - 14,
                                      {0, -(1280 - boosterBarTop + 14) / 2, 0});
    UiNode::Picture(boosts, "panel");
    auto& bar = boosts.AddComponent<BoostBar>();
    // Extra moves and extra time share the first slot: a level shows only the one for its limit.
    struct Slot {
        BoostType type;
        int column;
        const char* sprite;
    };
    constexpr std::array<Slot, 5> slots{{{BoostType::ExtraMoves, 0, "booster_extra_moves"},
                                         {BoostType::ExtraTime, 0, "booster_extra_time"},
                                         {BoostType::Bomb, 1, "booster_bomb"},
                                         {BoostType::Hand, 2, "booster_hand"},
                                         {BoostType::Random_color, 3, "booster_random_color"}}};
    for (const Slot& slot : slots) {
        // Four equal columns, each button in the middle of its own: column 1 gives 1.5 / 4 =
        // 0.375, or 262.5 across the bar. Centres are 175 apart, so buttons of 136 leave 39
        // between them.
        const Vector3 anchor{(static_cast<float>(slot.column) + 0.5f) / 4, 0.5f};
        // The name carries the number of the enum value, so reordering BoostType renames the
        // buttons.
        BoostIcon& icon = BoosterButton(world, boosts, "Boost" + std::to_string(static_cast<int>(slot.type)), anchor, {},
                                        slot.type, slot.sprite);
        bar.InGameBoosts.emplace_back(&icon);
    }
}

BoostIcon& HudBuilder::BoosterButton(World& world, GameObject& parent, std::string name, Vector3 anchor, Vector3 offset,
                                     BoostType type, const char* sprite) {
    GameObject& button = UiNode::Make(world, std::move(name), parent, anchor, boosterSize, boosterSize, offset);
    UiNode::Picture(button, "button_orange");
    UiNode::Picture(UiNode::Fill(world, "Icon", button, 18), sprite);
    GameObject& lock = UiNode::Fill(world, "Lock", button, 34);
    UiNode::Picture(lock, "lock");
    lock.SetActive(false);
    GameObject& indicator = UiNode::Make(world, "Indicator", button, {1, 1}, 54, 54, {-12, -12, 0});
    GameObject& badge = UiNode::Fill(world, "Image", indicator);
    UiNode::Picture(badge, "button_blue");
    GameObject& check = UiNode::Fill(world, "Check", badge, 8);
    UiNode::Picture(check, "icon_check");
    check.SetActive(false);
    UiNode::Label(UiNode::Fill(world, "Count", badge), "", 30);
    // The buy marker is a child of the indicator and not of the badge, so it can show while the
    // badge with its tick and count is hidden.
    GameObject& plus = UiNode::Fill(world, "Plus", indicator, 6);
    UiNode::Picture(plus, "icon_plus");
    plus.SetActive(false);

    auto& icon = button.AddComponent<BoostIcon>(type);
    button.AddComponent<BoostIndicator>();
    // The handler tests this handle first, so a press after the icon is gone does nothing. The
    // world is held by reference and has to outlive the button.
    const Handle<BoostIcon> pressed(&icon);
    button.AddComponent<Button>([pressed, &world] {
        if (!pressed) return;
        GameObject* panels = world.Find("CanvasGlobal");
        GameObject* shopPanel = panels ? panels->Find("BoostShop") : nullptr;
        // Read before ActivateBoost, because that call may open the shop. Only a change from
        // closed to open during this press selects the booster; a shop that was already open gets
        // no SetBoost from here.
        const bool wasOpen = shopPanel && shopPanel->activeSelf();
        pressed->ActivateBoost();
        // An empty stock opens the shop: it offers the packs of this kind.
        if (shopPanel && !wasOpen && shopPanel->activeSelf()) {
            if (auto* shop = shopPanel->GetComponent<BoostShop>()) shop->SetBoost(pressed->type);
        }
    });
    return icon;
}

namespace {
// A banner over the middle of the board: a card with a title and a line under it.
void Banner(World& world, GameObject& banner, const char* title, const char* line) {
    banner.AddComponent<RectTransform>(Vector3{0.5f, 0.5f, 0}, 620, 250);
    banner.SetLocalPosition({0, -40, 0});
    UiNode::Picture(banner, "panel");
    // One line each, in boxes no taller than their type, clear of the card's border.
    UiNode::Label(UiNode::Make(world, "Title", banner, {0.5f, 0.5f}, 516, 80, {0, -30, 0}), title, 66);
    // With a line, the child is a fixed text named "Line"; with null it is an empty label named
    // "Score" that gets a Counter_.
    GameObject& under = UiNode::Make(world, line ? "Line" : "Score", banner, {0.5f, 0.5f}, 516, 50, {0, 46, 0});
    UiNode::Label(under, line ? line : "", 38);
    if (!line) under.AddComponent<Counter_>();
    banner.AddComponent<Flourish>();
}
}  // namespace

void HudBuilder::BuildMoments(World& world, GameObject& canvas) {
    if (GameObject* gratz = canvas.Find("Gratz")) {
        // Stretched over the whole canvas for now. On a landscape canvas LandscapeHud pulls in the
        // right anchor so that the middle, where the words are anchored, falls on the board: at a
        // width of 2000 the board's middle is 620, or 0.31, and the anchor becomes 0.62.
        gratz->AddComponent<RectTransform>().Stretch();
        for (GameObject* word : gratz->Children()) {
            word->AddComponent<RectTransform>(Vector3{0.5f, 0.5f, 0}, 680, 170);
            word->SetLocalPosition({0, -60, 0});
            // The text is the object's own name with an exclamation mark, so renaming a child of
            // "Gratz" changes what the player reads.
            Text& label = UiNode::Label(*word, word->name + "!", 104);
            label.color = {1, 0.92f, 0.35f, 1};
            label.outlineColor = {0.45f, 0.1f, 0.35f, 1};
            label.outlineWidth = 6;
            word->AddComponent<Flourish>().showSeconds = 1.2f;
        }
    }
    if (GameObject* reshuffle = canvas.Find("NoMoreMatches")) {
        Banner(world, *reshuffle, "No more matches", "The pieces are shuffled");
        // Banner has just added the Flourish, so this lookup finds one; the two banners below keep
        // its default time.
        reshuffle->GetComponent<Flourish>()->showSeconds = 1.6f;
    }
    if (GameObject* reached = canvas.Find("CompleteLabel")) Banner(world, *reached, "Goal reached!", "Here comes the bonus");
    if (GameObject* bonus = canvas.Find("PreCompleteBanner")) Banner(world, *bonus, "Sweet bonus!", nullptr);
}

}  // namespace sugarloop
