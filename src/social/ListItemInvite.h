#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Image;
class Text;
class Toggle;

// One friend of the invite panel's list: whether the friend is selected, the friend's id and
// name, and the picture (the template's own until the friend's arrives).
class ListItemInvite : public Component {
public:
    Handle<Toggle> tglBtn;
    std::string fId;
    std::string picUrl;
    Handle<Text> txtName;
    Handle<Image> imgPic;

    // The toggle changed: the panel's select-all button follows.
    void ToggleClicked(bool state);
    void AssignValues(std::string fId, std::string picUrl, std::string txtName);
    bool IsSelected() const;
    void Select(bool selected);
};

}  // namespace sugarloop
