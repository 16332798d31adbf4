#pragma once

#include <functional>
#include <string>

#include "platform/DownloadedPicture.h"

namespace sugarloop {

// Fetches pictures of users by address and makes them drawable. Answers arrive from Poll, on the
// game thread.
class PictureDownloader {
public:
    using PictureCallback = std::function<void(const DownloadedPicture&)>;

    virtual ~PictureDownloader() = default;
    virtual void Download(const std::string& url, PictureCallback done) = 0;
    virtual void Poll() = 0;
};

}  // namespace sugarloop
