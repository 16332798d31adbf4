#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Image;
class Text;

// One entry of the friends list: who the friend is, where the picture comes from, and the picture
// once it has arrived (the template's default until then).
class FriendAvatar : public Component {
public:
    FriendAvatar() : Component(DataOnly{}) {}

    Handle<Image> image;
    std::string fId;
    std::string picUrl;
    Handle<Text> txtName;

    // The arrived picture's sprite; empty while the default shows.
    const std::string& Picture() const { return picture; }
    void SetPicture(std::string sprite);

private:
    std::string picture;
};

}  // namespace sugarloop
