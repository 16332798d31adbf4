#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/PictureDownloader.h"

namespace sugarloop {

// Pictures for tests: an address given a sprite answers with it at the next Poll, any other
// address fails. Every address asked for is recorded.
class ScriptedPictureDownloader final : public PictureDownloader {
public:
    void Download(const std::string& url, PictureCallback done) override;
    void Poll() override { queue.Run(); }

    std::map<std::string, std::string> sprites;
    std::vector<std::string> requested;

private:
    MainThreadQueue queue;
};

}  // namespace sugarloop
