/*
 * Offers the players of the graph as buttons and hands the chosen id, or nothing for a cancel, to
 * the caller's callback. Show stores the callback in pending and builds the buttons; Choose and
 * Cancel go through Close, and OnDisable covers the panel being hidden in another way. Whoever
 * answers first takes the callback out of pending, so each Show is answered at most once.
 */
#include "ui/AccountPicker.h"

#include <spdlog/spdlog.h>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PictureDownloader.h"
#include "platform/RectTransform.h"
#include "platform/SocialGraphReplies.h"
#include "platform/World.h"
#include "ui/PanelActions.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr float rowHeight = 110;
constexpr float columnOffset = 145;
}  // namespace

void AccountPicker::Show(const std::vector<SocialGraph::Account>& accounts, Answer answer) {
    // A dialog still open is answered as cancelled before its callback is replaced, so the earlier
    // caller is not left waiting.
    if (pending) Close(std::nullopt);
    pending = std::move(answer);
    GameObject* parent = card.Get();
    if (!parent) return Close(std::nullopt);
    for (auto& button : buttons) {
        if (GameObject* object = button.Get()) world().Destroy(object);
    }
    buttons.clear();
    const size_t shown = std::min(accounts.size(), MaxShown);
    if (accounts.size() > shown) spdlog::info("social: {} players in the graph; the first {} are offered", accounts.size(), shown);
    // Centres the rows on the card: 5 players make 3 rows, so top is -110 and the rows lie at
    // -110, 0 and 110.
    const float top = -rowHeight * static_cast<float>((shown + 1) / 2 - 1) / 2;
    for (size_t i = 0; i < shown; ++i) {
        const SocialGraph::Account& account = accounts[i];
        const Vector3 at{i % 2 == 0 ? -columnOffset : columnOffset, top + rowHeight * static_cast<float>(i / 2), 0};
        GameObject& button = UiNode::TextButton(world(), "Player" + account.id, *parent, at, "button_blue",
                                                account.firstName.empty() ? account.id : account.firstName,
                                                [self = Handle<AccountPicker>(this), id = account.id] {
                                                    // The button holds a handle instead of this, so a
                                                    // click after the picker is gone does nothing.
                                                    if (AccountPicker* picker = self.Get()) picker->Choose(id);
                                                },
                                                270);
        // The name beside the picture, not under it.
        if (GameObject* label = button.Find("Label")) {
            auto* area = label->GetComponent<RectTransform>();
            area->sizeDelta.x -= 80;
            label->SetLocalPosition({label->localPosition().x + 40, label->localPosition().y, label->localPosition().z});
        }
        GameObject& face = UiNode::Make(world(), "Picture", button, {0, 0.5f}, 76, 76, {48, 0, 0});
        Image& picture = UiNode::Picture(face, "");
        // Transparent until the picture arrives; if the download brings none, the face stays
        // invisible and the name still serves.
        picture.color = {1, 1, 1, 0};
        pictures.Download(SocialGraphReplies::PictureUrl(graphUrl, account.id),
                          [face = Handle<Image>(&picture)](const DownloadedPicture& downloaded) {
                              Image* image = face.Get();
                              // The next Show may have destroyed this button while its picture was
                              // loading.
                              if (!image || downloaded.sprite.empty()) return;
                              image->sprite = downloaded.sprite;
                              image->color = {1, 1, 1, 1};
                          });
        buttons.emplace_back(&button);
    }
    PanelActions::Show(world(), gameObject().name);
}

void AccountPicker::Cancel() { Close(std::nullopt); }

void AccountPicker::OnDisable() {
    // After Close, pending is already empty and this does nothing.
    if (Answer answer = std::exchange(pending, nullptr)) answer(std::nullopt);
}

void AccountPicker::Choose(const std::string& id) { Close(id); }

void AccountPicker::Close(std::optional<std::string> id) {
    // Taken first: hiding the panel would otherwise answer it as cancelled.
    Answer answer = std::exchange(pending, nullptr);
    gameObject().SetActive(false);
    // Called last, with the panel hidden and pending free, so the callback may open the dialog
    // again.
    if (answer) answer(std::move(id));
}

}  // namespace sugarloop
