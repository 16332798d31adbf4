#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/WebOpener.h"

namespace sugarloop {

// Remembers the addresses it was asked to open; the headless world's browser.
class RecordingWebOpener final : public WebOpener {
public:
    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return !refuses;
    }

    std::vector<std::string> opened;
    // Plays a machine with no browser: every address fails to open.
    bool refuses = false;
};

}  // namespace sugarloop
