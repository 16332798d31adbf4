#pragma once

#include <string_view>

namespace sugarloop {

// Opens a web address in the desktop's browser (share pages, store pages, help).
class WebOpener {
public:
    virtual ~WebOpener() = default;
    // False when the address was refused or nothing could be started.
    virtual bool Open(std::string_view url) = 0;
};

}  // namespace sugarloop
