/*
 * Looks the sprite up when the download is asked for and posts the result, so the callback runs
 * during Poll and a sprite set later does not change it.
 */
#include "platform/ScriptedPictureDownloader.h"

namespace sugarloop {

void ScriptedPictureDownloader::Download(const std::string& url, PictureCallback done) {
    requested.push_back(url);
    auto it = sprites.find(url);
    const DownloadedPicture picture = it == sprites.end() ? DownloadedPicture{{}, "no picture at " + url} : DownloadedPicture{it->second, {}};
    queue.Post([picture, done = std::move(done)] {
        if (done) done(picture);
    });
}

}  // namespace sugarloop
