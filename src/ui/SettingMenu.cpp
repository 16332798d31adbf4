/*
 * Fills the two labels each time the panel is enabled, so a login or logout shows at the next
 * opening.
 */
#include "ui/SettingMenu.h"

#include "platform/Text.h"
#include "social/SocialController.h"

namespace sugarloop {

void SettingMenu::OnEnable() {
    if (Text* label = versionNum.Get()) label->text = "Version - " + version;
    Text* label = userId.Get();
    if (!label) return;
    // Cleared before the checks, so a logged-out player sees no old id.
    label->text.clear();
    if (!SocialController::Instance || !SocialController::Instance->IsLoggedIn() || !cloudUserId) return;
    const std::string id = cloudUserId();
    if (!id.empty()) label->text = "User_ID : " + id;
}

}  // namespace sugarloop
