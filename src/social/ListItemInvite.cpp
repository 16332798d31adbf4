/*
 * Links one friend's row to its widgets: a toggle change is reported to FBManager as a partial
 * selection, and a widget whose handle is empty is skipped, so a row without a toggle reads as not
 * selected.
 */
#include "social/ListItemInvite.h"

#include "platform/Text.h"
#include "platform/Toggle.h"
#include "social/FBManager.h"

namespace sugarloop {

void ListItemInvite::ToggleClicked(bool /*state*/) {
    if (FBManager::Instance) FBManager::Instance->ChangeToggleState(ToggleState::Partial);
}

void ListItemInvite::AssignValues(std::string id, std::string url, std::string name) {
    fId = std::move(id);
    picUrl = std::move(url);
    if (Text* label = txtName.Get()) label->text = std::move(name);
}

bool ListItemInvite::IsSelected() const {
    const Toggle* toggle = tglBtn.Get();
    return toggle && toggle->IsOn();
}

void ListItemInvite::Select(bool selected) {
    if (Toggle* toggle = tglBtn.Get()) toggle->SetIsOn(selected, false);
}

}  // namespace sugarloop
