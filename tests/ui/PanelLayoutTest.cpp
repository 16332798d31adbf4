#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AdPanel.h"
#include "platform/Advertisement.h"
#include "platform/GameObject.h"
#include "platform/Letterbox.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UICanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "platform/MemoryCloudStore.h"
#include "platform/RecordingNativeDialogs.h"
#include "platform/ScriptedReachability.h"
#include "platform/ScriptedSocialNetwork.h"
#include "platform/Settings.h"
#include "platform/local/LocalAdvertising.h"
#include "social/SocialController.h"
#include "ui/InvitePanel.h"
#include "ui/MenuFixture.h"
#include "ui/PanelLayout.h"

namespace sugarloop::testing {
namespace {

// Every panel of the game opened in turn, the stand-in advertisement among them: nothing crosses
// the frame it sits on, no label stands on a frame's border, and every label, drawn with the
// game's fonts at the window sizes players use, stays inside its box.
class PanelLayoutTest : public MenuFlow {
protected:
    PanelLayoutTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The invite panel with a list of friends, as a logged-in player opens it.
        network.SetSavedLogin({"100000000000001", "token", {}});
        QueueFriends();
        InvitePanel::Build(world(), network, nullptr, nullptr);
        world().CreateObject("SocialController").AddComponent<SocialController>(
            SocialController::Services{network, cloud, reachability, dialogs});
        // A rewarded advertisement on screen all along, its card marked with the longest title.
        adSettings.adLoadSeconds = 0;
        adSettings.adRewardedCountdownSeconds = 1000;
        auto& ads = world().CreateObject("Advertising").AddComponent<LocalAdvertising>(adSettings);
        AdPanel::Build(world(), *world().Find("CanvasGlobal"), ads);
        advert = ads.Create(AdFormat::Rewarded, adSettings.adRewardedUnitId);
        advert->Load({});
        world().Advance(0.1f);
        advert->Show();
    }

    std::vector<GameObject*> Panels() {
        std::vector<GameObject*> panels = world().Find("CanvasGlobal")->Children();
        for (const char* banner : {"PrePlay", "NoMoreMatches", "CompleteLabel", "PreCompleteBanner"}) {
            panels.push_back(world().Find("Canvas")->Find(banner));
        }
        return panels;
    }

    // Opens one panel over the chosen level, its opening animation finished.
    void Show(GameObject& panel) {
        for (GameObject* other : Panels()) other->SetActive(false);
        level().LoadLevel();
        panel.SetActive(true);
        world().Advance(0.6f);
    }

    // The invitable friends, for the next time the invite panel opens.
    void QueueFriends() {
        network.QueueGraph("me/invitable_friends",
                           SocialResult::Reply(R"({"data": [{"id": "1", "name": "Bartholomew Featherstonehaugh"}, {"id": "2", "name": "Leo"}]})"));
    }

    // The canvas the game lays out for a window of that size (the screen is the canvas there).
    void ShapeCanvasFor(int width, int height) {
        world().screenWidth = UICanvas::WidthFor(width, height);
        world().screenHeight = static_cast<int>(RectTransform::ReferenceHeight);
    }

    static constexpr std::pair<int, int> windowSizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};

    Settings adSettings;
    std::unique_ptr<Advertisement> advert;
    ScriptedSocialNetwork network;
    MemoryCloudStore cloud;
    ScriptedReachability reachability;
    RecordingNativeDialogs dialogs;

    static void EachLabel(const GameObject& object, const std::function<void(const GameObject&, const Text&)>& visit) {
        if (!object.activeInHierarchy()) return;
        if (const auto* text = object.GetComponent<Text>(); text && text->enabled && !text->text.empty()) visit(object, *text);
        for (const GameObject* child : object.Children()) EachLabel(*child, visit);
    }
};

TEST_F(PanelLayoutTest, NoPartOfAPanelCrossesItsFrame) {
    for (auto [width, height] : windowSizes) {
        ShapeCanvasFor(width, height);
        if (width != windowSizes[0].first) QueueFriends();
        for (GameObject* panel : Panels()) {
            Show(*panel);
            for (const std::string& fault : PanelLayout::Overflows(*panel)) ADD_FAILURE() << width << "x" << height << " " << fault;
            // A card stays whole on the canvas, however wide.
            if (GameObject* card = panel->Find("Image"); card && card->activeInHierarchy()) {
                const Rect drawn = card->GetComponent<RectTransform>()->CanvasRect();
                EXPECT_GE(drawn.x, 0) << width << "x" << height << " " << panel->name;
                EXPECT_LE(drawn.Right(), UICanvas::Width(world())) << width << "x" << height << " " << panel->name;
            }
        }
    }
    EXPECT_EQ(Panel("FacebookInviteMenu")->Find("Image/Friends/Rows")->Children().size(), 2u) << "the invite panel was shown with its friends";
    Show(*Panel("AdCard"));
    EXPECT_EQ(Panel("AdCard")->Find("Frame/Marked")->GetComponent<Text>()->text, "ADVERTISEMENT - REWARDED");
}

TEST_F(PanelLayoutTest, TheRuleBringsAStrayButtonBackInsideItsCard) {
    GameObject& card = *Panel("MenuPause")->Find("Image");
    GameObject& resume = *card.Find("Resume");
    resume.SetLocalPosition(resume.localPosition() + Vector3{-300, 400, 0});  // hangs below the card
    ASSERT_FALSE(PanelLayout::Overflows(*Panel("MenuPause")).empty());
    PanelLayout::KeepInside(*Panel("MenuPause"));
    EXPECT_TRUE(PanelLayout::Overflows(*Panel("MenuPause")).empty());
    // A button with a label keeps clear of the card's border, as the label does.
    const Rect inside = PanelLayout::Unscaled(resume), frame = PanelLayout::Unscaled(card);
    EXPECT_NEAR(inside.Bottom(), frame.Bottom() - PanelLayout::Padding(card), 0.5f);
    EXPECT_NEAR(inside.x, frame.x + PanelLayout::Padding(card), 0.5f);
}

TEST_F(PanelLayoutTest, TheRuleKeepsALabelClearOfItsCardsBorder) {
    GameObject& card = *Panel("MenuPause")->Find("Image");
    GameObject& title = *card.Find("Title");
    auto& box = *title.GetComponent<RectTransform>();
    const float height = box.sizeDelta.y;
    box.sizeDelta.x = 620;  // as wide as the card: its ends lie on the border
    title.SetLocalPosition({title.localPosition().x, -290, title.localPosition().z});  // its top on the card's top edge, still inside the card
    ASSERT_EQ(PanelLayout::Overflows(*Panel("MenuPause")), std::vector<std::string>{"CanvasGlobal/MenuPause/Image/Title: on the border of Image"});
    PanelLayout::KeepInside(*Panel("MenuPause"));
    EXPECT_TRUE(PanelLayout::Overflows(*Panel("MenuPause")).empty());
    const Rect inside = PanelLayout::Unscaled(title), frame = PanelLayout::Unscaled(card);
    const float padding = PanelLayout::Padding(card);
    EXPECT_NEAR(inside.x, frame.x + padding, 0.5f);
    EXPECT_NEAR(inside.Right(), frame.Right() - padding, 0.5f);
    EXPECT_NEAR(inside.y, frame.y + padding, 0.5f);
    EXPECT_FLOAT_EQ(box.sizeDelta.y, height) << "a label made narrower keeps its height, and so its type";
}

TEST_F(PanelLayoutTest, EveryLabelFitsItsBoxAtEachWindowSize) {
    for (auto [width, height] : windowSizes) {
        SdlWindow window("layout", width, height);
        TextCache texts(window.Renderer(), SUGARLOOP_FONT_DIR, SUGARLOOP_DISPLAY_FONT);
        ShapeCanvasFor(width, height);
        const Letterbox fit(width, height, UICanvas::Width(world()), RectTransform::ReferenceHeight);
        for (GameObject* panel : Panels()) {
            Show(*panel);
            EachLabel(*panel, [&](const GameObject& object, const Text& text) {
                const auto* rect = object.GetComponent<RectTransform>();
                ASSERT_NE(rect, nullptr) << object.name;
                const Rect box = fit.ReferenceToWindow(rect->CanvasRect());
                const float scale = fit.Scale() * rect->CanvasScale().y;
                const auto* label = texts.Get(text, scale, static_cast<int>(box.width), static_cast<int>(box.height));
                ASSERT_NE(label, nullptr) << object.name;
                // A wrapped label's outline may stand out of its box by its own width.
                const float outline = text.wrap ? 2.0f * static_cast<float>(text.outlineWidth) * scale : 0;
                EXPECT_LE(label->width, box.width + outline + 1)
                    << width << "x" << height << " " << panel->name << "/" << object.name << ": \"" << text.text << "\"";
                if (text.wrap) {
                    EXPECT_LE(label->height, box.height + outline + 1)
                        << width << "x" << height << " " << panel->name << "/" << object.name << ": \"" << text.text << "\"";
                }
            });
        }
    }
}

}  // namespace
}  // namespace sugarloop::testing
