#pragma once

#include <string>

#include <curl/curl.h>

namespace sugarloop {

// libcurl, loaded the first time a request is made rather than when the game starts: with its
// TLS and authentication libraries it costs milliseconds and megabytes that a game without a
// configured service never needs. Loaded once per process and kept.
class CurlLibrary {
public:
    // The library, set up for use (curl_global_init); null when it could not be loaded, with
    // the reason in `error`.
    static const CurlLibrary* Get(std::string& error);

    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL* curl) = nullptr;
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    void (*easyCleanup)(CURL* curl) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiSetopt)(CURLM* multi, CURLMoption option, ...) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* curl) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* curl) = nullptr;
    CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready) = nullptr;
    CURLMcode (*multiWakeup)(CURLM* multi) = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;

    // Fills the table from the library: empty when every function was found (SharedLibrary::Once).
    std::string Load();
};

}  // namespace sugarloop
