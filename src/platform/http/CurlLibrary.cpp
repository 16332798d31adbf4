#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {
// The soname of libcurl 7 and 8: the interface the header describes.
constexpr const char* soname = "libcurl.so.4";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}
}  // namespace

std::string CurlLibrary::Load() {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) return dlerror();
    const bool found = Find(library, "curl_global_init", globalInit) && Find(library, "curl_easy_init", easyInit) &&
                       Find(library, "curl_easy_setopt", easySetopt) && Find(library, "curl_easy_perform", easyPerform) &&
                       Find(library, "curl_easy_getinfo", easyGetinfo) && Find(library, "curl_easy_strerror", easyStrerror) &&
                       Find(library, "curl_easy_cleanup", easyCleanup) && Find(library, "curl_slist_append", slistAppend) &&
                       Find(library, "curl_slist_free_all", slistFreeAll);
    if (!found) return std::string(soname) + " lacks a function the game needs";
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::string(soname) + " could not start";
    return {};
}

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static CurlLibrary curl;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] {
        failure = curl.Load();
        if (!failure.empty()) spdlog::error("no HTTP requests: {}", failure);
    });
    error = failure;
    return failure.empty() ? &curl : nullptr;
}

}  // namespace sugarloop
