/*
 * Checks the booster buttons of the level screen, from the stock they show to arming one and
 * buying more. Each test starts a level, sets a stock through the profile and taps by scene path,
 * then reads back labels, visibility and the profile. The shop tests also follow dragBlocked,
 * which has to be set while the shop is open and released on both ways out, buying and closing.
 * Labels and markers are read after a Frame when the stock was changed directly.
 */
#include "ui/HudFixture.h"

#include "platform/Image.h"

namespace sugarloop::testing {
namespace {

// The scene path ends in the enum's number, so renumbering BoostType changes which button is
// found.
std::string Button(BoostType type) { return "Canvas/InGameBoosts/Boost" + std::to_string(static_cast<int>(type)); }

TEST_F(Hud, BoosterButtonsShowTheStockOrABuyMarkerWhenEmpty) {
    StartLevel(OpenLevel(5, 5));
    const std::string bomb = Button(BoostType::Bomb);
    Stock(BoostType::Bomb, 3);
    Frame();
    EXPECT_EQ(Shown(bomb + "/Indicator/Image/Count"), "3");
    EXPECT_TRUE(Visible(bomb + "/Indicator/Image/Count"));
    EXPECT_FALSE(Visible(bomb + "/Indicator/Plus"));
    Stock(BoostType::Bomb, 0);
    Frame();
    EXPECT_FALSE(Visible(bomb + "/Indicator/Image/Count"));
    EXPECT_TRUE(Visible(bomb + "/Indicator/Plus"));
}

TEST_F(Hud, MovesLevelShowsExtraMovesAndTimeLevelExtraTime) {
    // 0 is a level limited by moves and 1 one limited by time. Starting both in one test also
    // shows that the second level switches the buttons and the icon over.
    for (int limit : {0, 1}) {
        StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT " + std::to_string(limit) + "/60\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
        EXPECT_EQ(Visible(Button(BoostType::ExtraMoves)), limit == 0);
        EXPECT_EQ(Visible(Button(BoostType::ExtraTime)), limit == 1);
        EXPECT_EQ(At("Canvas/TopBar/LimitBox/MovesIcon").GetComponent<Image>()->sprite,
                  limit == 0 ? "icon_limit_moves" : "icon_limit_time");
    }
}

TEST_F(Hud, ArmingABoosterLocksTheOthersUntilItIsPressedAgain) {
    StartLevel(OpenLevel(5, 5));
    Stock(BoostType::Bomb, 2);
    Stock(BoostType::Hand, 2);
    Tap(Button(BoostType::Bomb));
    EXPECT_EQ(level().ActivatedBoost(), BoostType::Bomb);
    EXPECT_TRUE(Visible(Button(BoostType::Hand) + "/Lock"));
    EXPECT_FALSE(Visible(Button(BoostType::Bomb) + "/Lock"));
    Tap(Button(BoostType::Bomb));
    EXPECT_FALSE(Visible(Button(BoostType::Hand) + "/Lock"));
    // Arming and disarming leave the stock of 2 as it was.
    EXPECT_EQ(profile->BoostCount(BoostType::Bomb), 2) << "disarming spends nothing";
}

TEST_F(Hud, AnEmptyBoosterOpensItsShopAndBuyingAPackFillsTheStock) {
    StartLevel(OpenLevel(5, 5));
    Stock(BoostType::Hand, 0);
    Tap(Button(BoostType::Hand));
    const std::string shop = "CanvasGlobal/BoostShop/Image";
    ASSERT_TRUE(Visible(shop));
    EXPECT_TRUE(level().dragBlocked);
    EXPECT_EQ(At(shop + "/Icon").GetComponent<Image>()->sprite, "booster_hand");
    EXPECT_EQ(Shown(shop + "/BuyBoost2/Count"), "x5");
    // The price is read from the label, so the test survives a new price. The gems are set to one
    // less than it: at a price of 20 the player holds 19 and is refused, then gets 1 more and ends
    // on 0.
    const int price = std::stoi(Shown(shop + "/BuyBoost2/Price"));

    // Short of gems: the gems shop opens over it and nothing is bought.
    profile->AddGems(price - 1 - InitScript::Gems);
    Tap(shop + "/BuyBoost2");
    EXPECT_TRUE(Visible("CanvasGlobal/GemsShop"));
    EXPECT_EQ(profile->BoostCount(BoostType::Hand), 0);
    // The gems shop lies over the booster shop and would be in the way of the next tap.
    At("CanvasGlobal/GemsShop").SetActive(false);

    profile->AddGems(1);
    Tap(shop + "/BuyBoost2");
    EXPECT_EQ(profile->BoostCount(BoostType::Hand), 5);
    EXPECT_EQ(InitScript::Gems, 0);
    EXPECT_FALSE(Visible(shop));
    // A purchase closes the shop by itself, so it has to give the board back just as the close
    // button does.
    EXPECT_FALSE(level().dragBlocked);
    Frame();
    EXPECT_EQ(Shown(Button(BoostType::Hand) + "/Indicator/Image/Count"), "5");
}

TEST_F(Hud, ClosingTheShopGivesTheBoardBack) {
    StartLevel(OpenLevel(5, 5));
    Stock(BoostType::Random_color, 0);
    Tap(Button(BoostType::Random_color));
    ASSERT_TRUE(Visible("CanvasGlobal/BoostShop"));
    EXPECT_EQ(At("CanvasGlobal/BoostShop/Image/Icon").GetComponent<Image>()->sprite, "booster_random_color");
    Tap("CanvasGlobal/BoostShop/Image/Close");
    EXPECT_FALSE(Visible("CanvasGlobal/BoostShop"));
    EXPECT_FALSE(level().dragBlocked);
    // Leaving the shop without buying adds nothing to the stock.
    EXPECT_EQ(profile->BoostCount(BoostType::Random_color), 0);
}

}  // namespace
}  // namespace sugarloop::testing
