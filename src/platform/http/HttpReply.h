#pragma once

#include <string>

namespace sugarloop {

// The outcome of one HTTP request: `error` is set when no HTTP answer came (time-out, refused,
// cancelled); otherwise `status` and `body` are the server's.
struct HttpReply {
    long status = 0;
    std::string body;
    std::string error;

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace sugarloop
