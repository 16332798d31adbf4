#pragma once

#include <string>
#include <vector>

namespace sugarloop {

// One HTTP request for HttpClient: method ("GET", "POST", "PUT"), full address, header lines
// ("Name: value") and body.
struct HttpCall {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    // Follows a few redirects to other http(s) addresses (pictures answer with one).
    bool followRedirects = false;
};

}  // namespace sugarloop
