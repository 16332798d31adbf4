#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace sugarloop {

// Pictures that arrive while the game runs (players' avatars), kept encoded (SVG, PNG, JPEG) under
// sprite names of their own, so an Image shows one as it shows a shipped sprite. Any thread may add.
class PictureStore {
public:
    // Keeps the picture and returns its sprite name ("picture_3").
    std::string Add(std::string encoded);
    // The encoded picture of a name Add gave; null for any other name.
    std::shared_ptr<const std::string> Find(std::string_view sprite) const;

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> pictures;
    int made = 0;
};

}  // namespace sugarloop
