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

namespace sugarloop {

namespace {
GameObject& Node(World& world, const char* name, GameObject& parent, Vector3 anchor, float width, float height) {
    GameObject& node = world.CreateObject(name, &parent);
    node.AddComponent<RectTransform>(anchor, width, height);
    return node;
}

Text& Label(World& world, const char* name, GameObject& parent, Vector3 anchor, const char* text, int size) {
    GameObject& node = Node(world, name, parent, anchor, 560, size * 1.6f);
    auto& label = node.AddComponent<Text>(text, size);
    label.outlineWidth = 2;
    return label;
}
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
    GameObject& frame = Node(world, "Frame", card, {0.5f, 0.45f}, 600, 720);
    frame.AddComponent<Image>("panel");
    panel.title = &Label(world, "Marked", card, {0.5f, 0.22f}, "ADVERTISEMENT", 34);
    Label(world, "Message", card, {0.5f, 0.42f}, "Sweet deals in the Sugarloop shop!", 36).wrap = true;
    panel.countdown = &Label(world, "Countdown", card, {0.5f, 0.6f}, "", 30);

    GameObject& close = Node(world, "Close", card, {0.5f, 0.72f}, 260, 96);
    close.AddComponent<Image>("button_green");
    close.AddComponent<Button>([&sdk] { sdk.Close(); });
    Label(world, "Label", close, {0.5f, 0.5f}, "Close", 36);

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
