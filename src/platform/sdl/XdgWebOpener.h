#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/WebOpener.h"

namespace sugarloop {

// Hands http and https addresses to the desktop's opener program, started directly (no shell,
// so nothing in the address is ever interpreted as a command).
class XdgWebOpener final : public WebOpener {
public:
    explicit XdgWebOpener(std::string program = "xdg-open") : program(std::move(program)) {}
    ~XdgWebOpener() override;
    XdgWebOpener(const XdgWebOpener&) = delete;
    XdgWebOpener& operator=(const XdgWebOpener&) = delete;

    bool Open(std::string_view url) override;
    // Only web addresses without spaces or control characters are handed on.
    static bool IsWebAddress(std::string_view url);
    // Collects openers that have finished; true when none is left running.
    bool ReapFinished();

private:
    std::string program;
    std::vector<pid_t> children;
};

}  // namespace sugarloop
