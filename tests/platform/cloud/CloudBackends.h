#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CloudStore.h"
#include "services/ScratchFolder.h"

namespace sugarloop {

// The backends of the cloud store that the contract suite runs over. `Open` gives a client of
// one shared cloud for the folder (every call, another client of the same cloud); `OpenDown` a
// client whose server cannot be reached.
struct CloudBackend {
    std::string name;
    std::function<std::unique_ptr<CloudStore>(const ScratchFolder&)> Open;
    std::function<std::unique_ptr<CloudStore>(const ScratchFolder&)> OpenDown;
};
inline void PrintTo(const CloudBackend& backend, std::ostream* out) { *out << backend.name; }

// Memory and embedded always; the Parse Server named by SUGARLOOP_PARSE_SETTINGS (the settings
// fragment that server/start prints) when that is set.
std::vector<CloudBackend> CloudBackends();
// The Parse settings from SUGARLOOP_PARSE_SETTINGS, or empty texts when it is not set.
struct ParseTarget {
    std::string serverUrl;
    std::string appId;
};
ParseTarget ParseTargetFromEnvironment();
// An address on this machine where nothing listens.
std::string ClosedLocalUrl();

}  // namespace sugarloop
