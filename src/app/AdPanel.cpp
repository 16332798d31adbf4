#include "app/AdPanel.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/local/LocalAdvertising.h"
#include "ui/PanelLayout.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
GameObject& Node(World& world, const char* name, GameObject& parent, Vector3 anchor, float width, float height) {
    GameObject& node = world.CreateObject(name, &parent);
    node.AddComponent<RectTransform>(anchor, width, height);
    return node;
}

// In the ink of every card, so the advertisement reads as plainly as the game's own panels.
Text& Label(World& world, const char* name, GameObject& parent, Vector3 anchor, const char* text, int size) {
    return UiNode::Label(Node(world, name, parent, anchor, 520, size * 1.6f), text, size);
}

// The header's parts stand on one line this far below the card's top edge, clear of its border.
constexpr float headerY = 80;
}  // namespace

AdPanel& AdPanel::Build(World& world, GameObject& canvas, LocalAdvertising& sdk) {
    // The controller stays outside the canvas: only the card counts as an open panel, and only
    // while an advertisement shows.
    auto& panel = world.CreateObject("AdPanel").AddComponent<AdPanel>(sdk);

    // The card covers the screen and takes every press while it shows.
    GameObject& card = world.CreateObject("AdCard", &canvas);
    card.AddComponent<RectTransform>().Stretch();
    auto& shade = card.AddComponent<Image>();
    shade.color = {0.08f, 0.05f, 0.16f, 0.92f};
    shade.raycastTarget = true;
    // A frame that reads as an advertisement at a glance: the marking and an "AD" tag at the top,
    // an offer's picture, its line, then the countdown and the way out, all inside the frame.
    GameObject& frame = Node(world, "Frame", card, {0.5f, 0.5f}, 620, 800);
    frame.AddComponent<Image>("panel");
    GameObject& tag = Node(world, "Tag", frame, {0, 0}, 76, 44);
    tag.SetLocalPosition({100, headerY, 0});
    tag.AddComponent<Image>().color = {1, 0.82f, 0.2f, 1};
    tag.AddComponent<Text>("AD", 30).color = {0.25f, 0.12f, 0.3f, 1};
    // Beside the tag, as far from the card's right edge as the tag is from its left.
    panel.title = &Label(world, "Marked", frame, {0, 0}, "ADVERTISEMENT", 28);
    panel.title->gameObject().SetLocalPosition({362, headerY, 0});
    panel.title->gameObject().GetComponent<RectTransform>()->sizeDelta = {392, 48, 0};
    GameObject& art = Node(world, "Art", frame, {0.5f, 0.5f}, 500, 333);
    art.SetLocalPosition({0, -95, 0});
    art.AddComponent<Image>("ad_art");
    Text& message = Label(world, "Message", frame, {0.5f, 0.5f}, "Sweet deals in the Sugarloop shop!", 40);
    message.wrap = true;
    message.gameObject().SetLocalPosition({0, 132, 0});
    message.gameObject().GetComponent<RectTransform>()->sizeDelta = {520, 110, 0};
    panel.countdown = &Label(world, "Countdown", frame, {0.5f, 0.5f}, "", 30);
    panel.countdown->gameObject().SetLocalPosition({0, 212, 0});

    GameObject& close = Node(world, "Close", frame, {0.5f, 0.5f}, 280, 100);
    close.SetLocalPosition({0, 305, 0});
    close.AddComponent<Image>("button_green");
    close.AddComponent<Button>([&sdk] { sdk.Close(); });
    Label(world, "Label", close, {0.5f, 0.5f}, "Close", 40).gameObject().GetComponent<RectTransform>()->sizeDelta = {240, 80, 0};

    PanelLayout::KeepInside(card);
    panel.card = &card;
    panel.closeButton = &close;
    card.SetActive(false);
    return panel;
}

void AdPanel::Update() {
    const auto showing = sdk.Current();
    card->SetActive(showing.has_value());
    if (!showing) return;
    const bool rewarded = showing->format == AdFormat::Rewarded;
    title->text = rewarded ? "ADVERTISEMENT - REWARDED" : "ADVERTISEMENT";
    const int seconds = static_cast<int>(std::ceil(showing->secondsLeft));
    if (showing->closable) {
        countdown->text = rewarded ? "Reward earned" : "";
    } else {
        countdown->text = (rewarded ? "Reward in " : "Close in ") + std::to_string(seconds);
    }
    closeButton->SetActive(showing->closable);
}

}  // namespace sugarloop
