#pragma once

#include <string>

namespace sugarloop {

// A picture fetched from an address: `sprite` names it for an Image; on failure `error` says why.
struct DownloadedPicture {
    std::string sprite;
    std::string error;
};

}  // namespace sugarloop
