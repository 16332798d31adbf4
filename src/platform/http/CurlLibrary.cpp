/*
 * Finds libcurl's functions by name at run time and starts the library. Get leaves the single load
 * to SharedLibrary::Once; Load fills the table of pointers that callers then use, and its text is
 * the outcome: empty for success, otherwise the reason.
 */
#include "platform/http/CurlLibrary.h"

#include <spdlog/spdlog.h>

#include "platform/SharedLibrary.h"

namespace sugarloop {

namespace {
// The soname of libcurl 7 and 8: the interface the header describes.
constexpr const char* soname = "libcurl.so.4";
}  // namespace

std::string CurlLibrary::Load() {
    SharedLibrary library(soname);
    // The chain stops at the first name that is missing, so the pointers after it are not looked
    // up.
    const bool found = library.Find("curl_global_init", globalInit) && library.Find("curl_easy_init", easyInit) &&
                       library.Find("curl_easy_setopt", easySetopt) && library.Find("curl_easy_perform", easyPerform) &&
                       library.Find("curl_easy_getinfo", easyGetinfo) && library.Find("curl_easy_strerror", easyStrerror) &&
                       library.Find("curl_easy_cleanup", easyCleanup) && library.Find("curl_slist_append", slistAppend) &&
                       library.Find("curl_slist_free_all", slistFreeAll) &&
                       library.Find("curl_multi_init", multiInit) && library.Find("curl_multi_setopt", multiSetopt) &&
                       library.Find("curl_multi_add_handle", multiAddHandle) &&
                       library.Find("curl_multi_remove_handle", multiRemoveHandle) &&
                       library.Find("curl_multi_perform", multiPerform) && library.Find("curl_multi_info_read", multiInfoRead) &&
                       library.Find("curl_multi_poll", multiPoll) && library.Find("curl_multi_wakeup", multiWakeup) &&
                       library.Find("curl_multi_cleanup", multiCleanup);
    // globalInit is called only when every lookup succeeded, so its pointer is set by then. It
    // runs here, before a caller can get the table and make a handle.
    std::string failure = !found ? library.Error() : globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK ? "libcurl could not start" : "";
    if (!failure.empty()) spdlog::error("no HTTP requests: {}", failure);
    return failure;
}

const CurlLibrary* CurlLibrary::Get(std::string& error) { return SharedLibrary::Once<CurlLibrary>(error); }

}  // namespace sugarloop
