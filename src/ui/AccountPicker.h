#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SocialGraph.h"

namespace sugarloop {

class GameObject;
class PictureDownloader;

// The login dialog of the embedded social network: one button per player of the graph (picture
// and first name) and a cancel button. Choosing a player or cancelling closes it and answers.
class AccountPicker : public Component {
public:
    using Answer = std::function<void(std::optional<std::string> id)>;

    // At most this many players are offered, in the graph's order.
    static constexpr size_t MaxShown = 10;

    AccountPicker(PictureDownloader& pictures, std::string graphUrl) : pictures(pictures), graphUrl(std::move(graphUrl)) {}

    // The panel's card, under which the buttons are made.
    Handle<GameObject> card;

    void Show(const std::vector<SocialGraph::Account>& accounts, Answer answer);
    // Closed any other way than by its buttons, the dialog counts as cancelled.
    void OnDisable() override;
    // The cancel button (and the back key).
    void Cancel();
    void Choose(const std::string& id);

private:
    void Close(std::optional<std::string> id);

    PictureDownloader& pictures;
    std::string graphUrl;
    Answer pending;
    std::vector<Handle<GameObject>> buttons;
};

}  // namespace sugarloop
