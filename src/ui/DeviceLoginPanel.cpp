/*
 * Fills in and shows the login code dialog, and reports a cancel to whoever set the callback.
 */
#include "ui/DeviceLoginPanel.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/PanelActions.h"

namespace sugarloop {

void DeviceLoginPanel::Show(const std::string& userCode, const std::string& verificationUri) {
    if (Text* label = code.Get()) label->text = userCode;
    if (Text* label = address.Get()) label->text = verificationUri;
    PanelActions::Show(world(), gameObject().name);
}

void DeviceLoginPanel::Hide() { gameObject().SetActive(false); }

void DeviceLoginPanel::Cancel() {
    // Read before Hide, which clears it; a cancel on a panel already hidden therefore does not
    // call back.
    const bool open = gameObject().activeSelf();
    Hide();
    if (open && cancelled) cancelled();
}

}  // namespace sugarloop
