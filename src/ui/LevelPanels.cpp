/*
 * Fills four panels of the level with their content: the intro banner, the offer after a failed
 * level, the win panel and the booster shop. Build looks each one up by canvas and name and
 * dresses those it finds, so the panel objects have to exist beforehand. Each builder creates the
 * children and adds the panel's component, in most cases handing it some of them through its
 * fields. The button handlers run long after Build and keep pointers or references to the level,
 * the world and the panels, which must still exist then.
 */
#include "ui/LevelPanels.h"

#include <string>
#include <utility>

#include "level/LevelManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "ui/AnimationManager.h"
#include "ui/BoostShop.h"
#include "ui/Counter_.h"
#include "ui/Flourish.h"
#include "ui/MenuComplete.h"
#include "ui/PanelLayout.h"
#include "ui/PreFailed.h"
#include "ui/PrePlay.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr Vector3 centre{0.5f, 0.5f};

Text& Caption(World& world, std::string name, GameObject& parent, Vector3 anchor, float width, float height, Vector3 offset,
              std::string text, int fontSize) {
    return UiNode::Label(UiNode::Make(world, std::move(name), parent, anchor, width, height, offset), std::move(text), fontSize);
}

Text& AddCounter(World& world, std::string name, GameObject& parent, Vector3 offset, float width, int fontSize) {
    Text& label = Caption(world, std::move(name), parent, centre, width, fontSize + 16.0f, offset, "", fontSize);
    label.gameObject().AddComponent<Counter_>();
    return label;
}

// The player's gems: the number, then the gem.
void GemsOwned(World& world, GameObject& parent, Vector3 offset) {
    // The number's box ends 30 right of the offset and the gem begins at 56 - 22 = 34. Right
    // alignment lets the number grow to the left, so it stays next to the gem.
    AddCounter(world, "Gems", parent, {offset.x - 50, offset.y, 0}, 160, 36).horizontal = Text::Horizontal::Right;
    UiNode::Picture(UiNode::Make(world, "GemsIcon", parent, centre, 44, 44, {offset.x + 56, offset.y, 0}), "icon_gem");
}

// A picture with a number under it, as the banner shows each goal.
GameObject& Goal(World& world, std::string name, GameObject& group, std::string sprite) {
    GameObject& icon = UiNode::Make(world, std::move(name), group, centre, 96, 96);
    UiNode::Picture(icon, std::move(sprite));
    Caption(world, "Count", icon, {0.5f, 1}, 140, 46, {0, 28, 0}, "", 38);
    return icon;
}

GameObject& GemPrice(World& world, GameObject& parent, Vector3 offset) {
    GameObject& price = UiNode::Make(world, "Price", parent, {1, 0.5f}, 90, 56, offset);
    UiNode::Label(price, "", 40).horizontal = Text::Horizontal::Right;
    // The gem hangs outside the price's box, centred 34 past its right edge, so callers leave room
    // for it. On the buy button the box ends 110 - 45 = 65 from the button's edge and the gem 9
    // from it.
    UiNode::Picture(UiNode::Make(world, "Gem", price, {1, 0.5f}, 44, 44, {34, 0, 0}), "icon_gem");
    return price;
}

GameObject* Panel(World& world, const char* canvas, const char* name) {
    GameObject* root = world.Find(canvas);
    // A missing canvas gives null as well, so callers test the result before using it.
    return root ? root->Get(name) : nullptr;
}
}  // namespace

void LevelPanels::Build(World& world, LevelManager& level) {
    if (GameObject* banner = Panel(world, "Canvas", "PrePlay")) BuildPrePlay(world, *banner);
    if (GameObject* offer = Panel(world, "CanvasGlobal", "PreFailed")) BuildPreFailed(world, *offer, level);
    if (GameObject* win = Panel(world, "CanvasGlobal", "MenuComplete")) BuildMenuComplete(world, *win);
    if (GameObject* shop = Panel(world, "CanvasGlobal", "BoostShop")) BuildBoostShop(world, *shop);
    // Runs after the builders, when the panels have their content. The first entry spells out
    // std::pair to give the list its element type; the braces after it convert to that.
    for (auto [canvas, name] : {std::pair{"Canvas", "PrePlay"}, {"CanvasGlobal", "PreFailed"}, {"CanvasGlobal", "BoostShop"}}) {
        if (GameObject* panel = Panel(world, canvas, name)) PanelLayout::KeepInside(*panel);
    }
}

void LevelPanels::BuildPrePlay(World& world, GameObject& banner) {
    banner.AddComponent<RectTransform>(centre, 640, 440);
    UiNode::Picture(banner, "panel");
    // The title and the goal's line below it, clear of the frame's border and of each other.
    AddCounter(world, "Level", banner, {0, -134, 0}, 536, 52);
    // Counter boxes are 16 higher than their type: the title's 68 end at -134 + 34 = -100 and this
    // line's 48 begin at -72 - 24 = -96, which leaves 4 between them.
    AddCounter(world, "TargetDescription1", banner, {0, -72, 0}, 536, 32);
    GameObject& targets = UiNode::Make(world, "Targets", banner, centre, 600, 200, {0, 50, 0});
    auto& goals = banner.AddComponent<PrePlay>();
    // The icons' places are offsets with the middle of the row at 167.
    GameObject& ingredients = UiNode::Make(world, "Ingredients", targets, centre, 600, 200, {-167, 0, 0});
    for (int k = 1; k <= 4; ++k) Goal(world, "Ingr" + std::to_string(k), ingredients, "");
    goals.ingrObject = &ingredients;
    GameObject& blocks = UiNode::Make(world, "Blocks", targets, centre, 600, 200);
    Goal(world, "Icon", blocks, "block");
    goals.blocksObject = &blocks;
    GameObject& score = UiNode::Make(world, "ScoreTarget", targets, centre, 600, 200);
    Goal(world, "Icon", score, "icon_goal_score");
    goals.scoreTargetObject = &score;
}

void LevelPanels::BuildPreFailed(World& world, GameObject& panel, LevelManager& level) {
    UiNode::Shade(panel);
    // The banner is the frame behind the offer's buttons too, which stand on the panel itself.
    GameObject& banner = UiNode::Make(world, "Banner", panel, centre, 620, 840, {0, -10, 0});
    UiNode::Picture(banner, "panel");
    Caption(world, "Title", banner, centre, 560, 70, {0, -340, 0}, "Don't give up!", 54);
    GameObject& targets = UiNode::Make(world, "Targets", banner, centre, 520, 220, {0, -180, 0});
    const char* rows[] = {"Goal", "Score"};
    for (int row = 1; row <= 2; ++row) {
        const float y = row == 1 ? -50.0f : 50.0f;
        const std::string n = std::to_string(row);
        Caption(world, "Caption" + n, targets, {0, 0.5f}, 300, 60, {180, y, 0}, rows[row - 1], 40).horizontal = Text::Horizontal::Left;
        // The tick and the cross of a row share one place, so the row reads properly only while
        // one of them is hidden.
        UiNode::Picture(UiNode::Make(world, "TargetCheck" + n, targets, {1, 0.5f}, 70, 70, {-60, y, 0}), "icon_check");
        UiNode::Picture(UiNode::Make(world, "TargetUnCheck" + n, targets, {1, 0.5f}, 70, 70, {-60, y, 0}), "icon_cross");
    }
    // How close the player came, in the level's own measure.
    AddCounter(world, "ScoreProgress", banner, {0, -50, 0}, 540, 34);
    GemsOwned(world, banner, {0, 20, 0});

    auto& offer = panel.AddComponent<PreFailed>();
    GameObject& buy = UiNode::Make(world, "Buy", panel, centre, 460, 130, {0, 150, 0});
    UiNode::Picture(buy, "button_green");
    offer.buyButton = &UiNode::Picture(UiNode::Make(world, "Icon", buy, {0, 0.5f}, 96, 96, {66, 0, 0}), "");
    Caption(world, "Extra", buy, centre, 220, 56, {-10, 0, 0}, "", 40);
    GemPrice(world, buy, {-110, 0, 0});
    LevelManager* controller = &level;
    // Through the panel's controller when the scene has one: it runs the banner out.
    buy.AddComponent<Button>([controller, &world, &panel, &buy] {
        // Looked up at the press, so the controller may join the panel after this is built.
        // Without one, the gems are spent first and the level continues only if that succeeds; a
        // refused payment, or no InitScript instance, leads to the gem shop instead. The cost,
        // too, is the one in force at the press.
        if (auto* flow = panel.GetComponent<AnimationManager>()) {
            flow->BuyFailed(buy);
        } else if (InitScript::Instance && InitScript::Instance->SpendGems(controller->FailedCost)) {
            controller->ContinueAfterFailure();
        } else if (GameObject* gems = Panel(world, "CanvasGlobal", "GemsShop")) {
            gems->SetActive(true);
        }
    });
    GameObject& giveUp = UiNode::Make(world, "Close", panel, centre, 300, 100, {0, 300, 0});
    UiNode::Picture(giveUp, "button_orange");
    UiNode::Label(UiNode::Fill(world, "Text", giveUp), "Give up", 40);
    giveUp.AddComponent<Button>([controller, &panel] {
        // A controller takes over the whole ending, hence the return. Without one, the panel is
        // hidden before the level is told that the game is over.
        if (auto* flow = panel.GetComponent<AnimationManager>()) {
            flow->GiveUp();
            return;
        }
        panel.SetActive(false);
        controller->gameStatus(GameState::GameOver);
    });
}

void LevelPanels::BuildMenuComplete(World& world, GameObject& panel) {
    UiNode::Shade(panel);
    GameObject& box = UiNode::Make(world, "Image", panel, centre, 620, 860, {0, -20, 0});
    UiNode::Picture(box, "panel");
    Caption(world, "Title", box, centre, 560, 70, {0, -340, 0}, "Level complete!", 54);
    AddCounter(world, "Level", box, {0, -285, 0}, 400, 36);
    for (int i = 1; i <= 3; ++i) {
        // The stars are centred at -170, 0 and 170, the middle one 20 higher than its neighbours.
        const float x = 170.0f * static_cast<float>(i - 2);
        const float y = i == 2 ? -205.0f : -185.0f;
        UiNode::Picture(UiNode::Make(world, "StarSlot" + std::to_string(i), box, centre, 140, 140, {x, y, 0}), "star_empty");
        // Made after its slot and on the same spot, so that the lit star covers the empty one once
        // it is shown.
        GameObject& star = UiNode::Make(world, "Star" + std::to_string(i), box, centre, 140, 140, {x, y, 0});
        UiNode::Picture(star, "star");
        // Each earned star lands with a bounce as its sound plays.
        star.AddComponent<Flourish>();
        star.SetActive(false);
    }
    Caption(world, "ScoreCaption", box, centre, 400, 40, {0, -75, 0}, "SCORE", 30);
    // Unlike the level number and the best score, this is a plain text without a Counter_,
    // starting at zero.
    Caption(world, "Score", box, centre, 400, 80, {0, -20, 0}, "0", 66);
    AddCounter(world, "BestScore", box, {0, 50, 0}, 460, 30);
    panel.AddComponent<MenuComplete>();
}

void LevelPanels::BuildBoostShop(World& world, GameObject& panel) {
    UiNode::Shade(panel);
    auto& shop = panel.AddComponent<BoostShop>();
    shop.boostProducts = DefaultProducts();
    GameObject& box = UiNode::Make(world, "Image", panel, centre, 620, 840);
    UiNode::Picture(box, "panel");
    shop.icon = &UiNode::Picture(UiNode::Make(world, "Icon", box, centre, 150, 150, {0, -310, 0}), "");
    Text& description = Caption(world, "Description", box, centre, 540, 120, {0, -170, 0}, "", 34);
    description.wrap = true;
    shop.description = &description;
    for (int i = 1; i <= 3; ++i) {
        // Packs are 120 high and centred at -25, 105 and 235, which leaves gaps of 10.
        GameObject& pack = UiNode::Make(world, "BuyBoost" + std::to_string(i), box, centre, 500, 120, {0, -25.0f + 130.0f * static_cast<float>(i - 1), 0});
        UiNode::Picture(pack, "button_green");
        Caption(world, "Count", pack, {0, 0.5f}, 160, 60, {110, 0, 0}, "", 48);
        GemPrice(world, pack, {-100, 0, 0});
        BoostShop* seller = &shop;
        // The handler passes its own pack object, the only thing that differs between the three
        // buttons.
        pack.AddComponent<Button>([seller, &pack] { seller->BuyBoost(pack); });
    }
    GemsOwned(world, box, {0, 350, 0});
    GameObject& close = UiNode::Make(world, "Close", box, {1, 0}, 80, 80, {-20, 20, 0});
    UiNode::Picture(close, "button_close");
    close.AddComponent<Button>([&shop] { shop.Close(); });
}

std::vector<BoostProduct> LevelPanels::DefaultProducts() {
    // Each entry holds a picture, a description, three pack sizes and their prices, as many as the
    // shop has pack buttons; a size and its price share their position, so the two lists must be
    // edited together. Larger packs cost less a piece: a single bomb is 8, five are 35 / 5 = 7
    // each and ten are 60 / 10 = 6 each.
    return {
        {"booster_extra_moves", "Five more moves for the level you are playing.", {1, 5, 10}, {6, 25, 45}},
        {"booster_packages", "Five packages on the board when the level starts.", {1, 5, 10}, {8, 35, 60}},
        {"booster_stripes", "Five striped pieces on the board when the level starts.", {1, 5, 10}, {8, 35, 60}},
        {"booster_extra_time", "Thirty more seconds for the level you are playing.", {1, 5, 10}, {6, 25, 45}},
        {"booster_bomb", "Blows up the pieces around the one you tap.", {1, 5, 10}, {8, 35, 60}},
        {"booster_colorful_bomb", "A colour bomb on the board when the level starts.", {1, 5, 10}, {10, 45, 80}},
        {"booster_hand", "Swap any two neighbouring pieces, even without a match.", {1, 5, 10}, {6, 25, 45}},
        {"booster_random_color", "Changes the colour of the piece you tap.", {1, 5, 10}, {8, 35, 60}},
    };
}

}  // namespace sugarloop
