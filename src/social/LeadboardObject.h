#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Image;
class Text;

// One entry of the friends' leaderboard: picture, place, name and score.
class LeadboardObject : public Component {
public:
    LeadboardObject() : Component(DataOnly{}) {}

    Handle<Image> icon;
    Handle<Text> place;
    Handle<Text> playerName;
    Handle<Text> score;
    // Whose entry it is, so that a picture arriving later finds it.
    std::string fbID;
};

}  // namespace sugarloop
