/*
 * Builds the contents of five global panels in code. Build hands PanelControllers::Dress a table
 * of panel names and builders; each builder receives the panel and its AnimationManager, puts a
 * card on it and fills the card through UiNode. The button lambdas hold the controller by
 * reference, so it has to outlive them. Positions are offsets from an anchor on the parent, with y
 * growing downwards, which is why titles have a negative y.
 */
#include "ui/ShopPanels.h"

#include <array>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/LIFESAddCounter.h"
#include "ui/AnimationManager.h"
#include "ui/PanelControllers.h"
#include "ui/Counter_.h"
#include "ui/Reward.h"
#include "ui/Tutorial.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr Vector3 centre{0.5f, 0.5f};
// Two buttons side by side on a card.
constexpr float pairWidth = 240;

// What the player owns: a picture and a live count.
void Owned(World& world, GameObject& card, const char* counter, const char* sprite, float y) {
    UiNode::Picture(UiNode::Make(world, "OwnedIcon", card, centre, 80, 80, {-70, y, 0}), sprite);
    // The object's name, "Lifes" or "Gems", is the one thing passed here that says which count is
    // meant, so it is more than a label.
    GameObject& count = UiNode::Make(world, counter, card, centre, 140, 70, {40, y, 0});
    UiNode::Label(count, "", 52).horizontal = Text::Horizontal::Left;
    count.AddComponent<Counter_>();
}

// The video offer; the panel hides it while no advertisement is ready.
void VideoButton(World& world, GameObject& card, float y, const char* label, AnimationManager& controller) {
    UiNode::TextButton(world, "Video", card, {0, y, 0}, "button_orange", label, [&controller] { controller.ShowAds(); });
}

void BuildLiveShop(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 700);
    UiNode::Caption(world, "Title", card, {0, -265, 0}, 520, "Lives", 60);
    Owned(world, card, "Lifes", "icon_life", -180);
    GameObject& timer = UiNode::Make(world, "NextLife", card, centre, 400, 50, {0, -110, 0});
    UiNode::Label(timer, "", 34);
    timer.AddComponent<LIFESAddCounter>();
    UiNode::Caption(world, "Offer", card, {0, -30, 0}, 520, "Fill up your lives", 36);
    GameObject& buy = UiNode::Make(world, "BuyLife", card, centre, 360, 120, {0, 80, 0});
    UiNode::Picture(buy, "button_green");
    // The label is placed from the button's left edge, the price and gem from its right. On a
    // width of 360 the label takes 20 to 180, the price 205 to 295 and the gem 296 to 344, so
    // there is little room to widen one of them.
    UiNode::Label(UiNode::Make(world, "Label", buy, {0, 0.5f}, 160, 80, {100, 0, 0}), "Refill", 42);
    GameObject& price = UiNode::Make(world, "Price", buy, {1, 0.5f}, 90, 60, {-110, 0, 0});
    UiNode::Label(price, "", 42).horizontal = Text::Horizontal::Right;
    UiNode::Picture(UiNode::Make(world, "Gem", buy, {1, 0.5f}, 48, 48, {-40, 0, 0}), "icon_gem");
    // The button sits on buy itself, so the captured reference lasts as long as the button does.
    buy.AddComponent<Button>([&controller, &buy] { controller.BuyLife(buy); });
    VideoButton(world, card, 220, "Free life", controller);
    UiNode::CloseButton(world, card, [&controller] { controller.CloseMenu(); });
}

void BuildGemsShop(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 620);
    UiNode::Caption(world, "Title", card, {0, -240, 0}, 520, "Gems", 60);
    Owned(world, card, "Gems", "icon_gem", -140);
    UiNode::Caption(world, "Text", card, {0, -20, 0}, 520, "Watch a short video to earn free gems.", 34, 2);
    VideoButton(world, card, 150, "Watch", controller);
    UiNode::CloseButton(world, card, [&controller] { controller.CloseMenu(); });
}

void BuildReward(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 600);
    UiNode::Caption(world, "Title", card, {0, -200, 0}, 520, "Thanks for watching!", 52);
    auto& reward = panel.AddComponent<Reward>();
    // Starts on the first entry of the component's own list, so the builder and SetIconSprite
    // share one source of names. The handle lets SetIconSprite change the picture later.
    reward.icon = &UiNode::Picture(UiNode::Make(world, "Icon", card, centre, 170, 170, {0, -40, 0}), reward.sprites[0]);
    UiNode::Caption(world, "Text", card, {0, 90, 0}, 520, "Your reward is in.", 36);
    UiNode::TextButton(world, "Next", card, {0, 190, 0}, "button_green", "Great", [&controller] { controller.Next(); });
}

void BuildBoostInfo(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 1000);
    UiNode::Caption(world, "Title", card, {0, -395, 0}, 520, "Boosters", 60);
    const std::pair<const char*, const char*> rows[] = {
        {"booster_extra_moves", "Five more moves, or thirty more seconds."},
        {"booster_bomb", "Tap a piece to blow up the pieces around it."},
        {"booster_hand", "Swap two neighbours, even without a match."},
        {"booster_random_color", "Tap a piece to change its colour."},
        {"booster_packages", "Start a level with packages on the board."},
    };
    float y = -280;
    for (const auto& [sprite, text] : rows) {
        GameObject& row = UiNode::Make(world, std::string("Row_") + sprite, card, centre, 540, 120, {0, y, 0});
        UiNode::Picture(UiNode::Make(world, "Icon", row, {0, 0.5f}, 100, 100, {70, 0, 0}), sprite);
        Text& line = UiNode::Label(UiNode::Make(world, "Text", row, {1, 0.5f}, 400, 110, {-215, 0, 0}), text, 30);
        line.wrap = true;
        line.horizontal = Text::Horizontal::Left;
        // Rows are 120 high and 125 apart, so the five stand at -280, -155, -30, 95 and 220 and
        // end at 280, clear of the button at 375. A sixth would reach down to 405 and run into it.
        y += 125;
    }
    // The object is called Next, yet the click closes the panel, as there is no page to go on to.
    UiNode::TextButton(world, "Next", card, {0, 375, 0}, "button_green", "Got it", [&controller] { controller.CloseMenu(); });
}

// A help page: two pictures and what they mean.
GameObject& HelpPage(World& world, GameObject& card, int number, const std::array<const char*, 3>& sprites, const char* text) {
    GameObject& page = UiNode::Make(world, "Page" + std::to_string(number), card, centre, 560, 560, {0, -20, 0});
    const float step = 150;
    // Centres the row of pictures: three of them, 150 apart, stand at -150, 0 and 150 with 20
    // pixels between neighbours.
    float x = -step * static_cast<float>(sprites.size() - 1) / 2;
    for (const char* sprite : sprites) {
        UiNode::Picture(UiNode::Make(world, std::string("Picture_") + sprite, page, centre, 130, 130, {x, -120, 0}), sprite);
        x += step;
    }
    UiNode::Caption(world, "Text", page, {0, 90, 0}, 520, text, 36, 3);
    // Pages start hidden; Tutorial::SetImage shows the current one when the panel is enabled.
    page.SetActive(false);
    return page;
}

void BuildHelpPages(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = UiNode::Card(world, panel, 860);
    UiNode::Caption(world, "Title", card, {0, -330, 0}, 520, "How to play", 56);
    auto& pages = panel.AddComponent<Tutorial>();
    const std::pair<std::array<const char*, 3>, const char*> content[] = {
        {{"piece_0", "piece_0", "piece_0"}, "Swap two neighbouring pieces to line up three or more of a colour."},
        {{"piece_2_hstripe", "piece_3_package", "bomb"},
         "Four in a line make a striped piece, an L or T shape a package, five in a line a colour bomb."},
        {{"block", "cage", "ingredient_1"}, "Break the blocks, open the cages and bring the ingredients down."},
        {{"star", "star", "star"}, "Score high for up to three stars and unlock the next level."},
    };
    int number = 1;
    // The table's order is the reading order, as Tutorial steps through sprites by index. Despite
    // its name, that list holds whole page objects here.
    for (const auto& [sprites, text] : content) pages.sprites.emplace_back(&HelpPage(world, card, number++, sprites, text));
    // Where the reader is: a dot per page, the current one lit.
    const float gap = 44, first = -gap * static_cast<float>(std::size(content) - 1) / 2;
    // Dots match pages by index, so both loops run over the same table. Four dots stand at -66,
    // -22, 22 and 66.
    for (size_t k = 0; k < std::size(content); ++k) {
        const Vector3 at{first + gap * static_cast<float>(k), 230, 0};
        UiNode::Picture(UiNode::Make(world, "Dot" + std::to_string(k + 1), card, centre, 26, 26, at), "dot_off");
        // Only the lit dot is handed to Tutorial. It is larger than the unlit one on the same spot
        // and made after it, so it covers that one when shown.
        GameObject& lit = UiNode::Make(world, "DotLit" + std::to_string(k + 1), card, centre, 30, 30, at);
        UiNode::Picture(lit, "dot_on");
        pages.dots.emplace_back(&lit);
    }
    // The lambda refers to the component on the panel, not to a local copy, so it stays valid
    // after this function returns. Two buttons 240 wide at -140 and 140 leave 40 pixels between
    // them. Tutorial keeps both handles to hide the one that leads nowhere.
    pages.backButton = &UiNode::TextButton(world, "Back", card, {-140, 320, 0}, "button_blue", "Back", [&pages] { pages.Back(); }, pairWidth);
    pages.nextButton = &UiNode::TextButton(world, "Next", card, {140, 320, 0}, "button_green", "Next", [&pages] { pages.Next(); }, pairWidth);
    UiNode::CloseButton(world, card, [&controller] { controller.CloseMenu(); });
}
}  // namespace

void ShopPanels::Build(World& world) {
    PanelControllers::Dress(world, {
        {"LiveShop", BuildLiveShop},
        {"GemsShop", BuildGemsShop},
        {"Reward", BuildReward},
        {"BoostInfo", BuildBoostInfo},
        {"Tutorial", BuildHelpPages},
    });
}

}  // namespace sugarloop
