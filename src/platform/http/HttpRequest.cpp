#include "platform/http/HttpRequest.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace sugarloop {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Our services answer with a few hundred bytes; anything far larger is not theirs.
constexpr size_t maxReplyBytes = 1 << 20;

size_t Append(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    if (body->size() + size * count > maxReplyBytes) return 0;  // curl ends the transfer with an error
    body->append(data, size * count);
    return size * count;
}

int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

struct Handle {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{nullptr, curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
};

Handle Prepare(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel) {
    GlobalInit();
    Handle h;
    h.curl.reset(curl_easy_init());
    if (!h.curl) return h;
    CURL* c = h.curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Only plain and secure HTTP: a settings file must not make us read local files.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    return h;
}

HttpReply Perform(Handle& h) {
    HttpReply reply;
    if (!h.curl) {
        reply.error = "cannot start an HTTP request";
        return reply;
    }
    curl_easy_setopt(h.curl.get(), CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(h.curl.get(), CURLOPT_WRITEDATA, &reply.body);
    CURLcode code = curl_easy_perform(h.curl.get());
    if (code != CURLE_OK) {
        reply.error = curl_easy_strerror(code);
        reply.body.clear();
        return reply;
    }
    curl_easy_getinfo(h.curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

}  // namespace

HttpReply HttpRequest::Get(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel) {
    Handle h = Prepare(url, timeoutSeconds, cancel);
    return Perform(h);
}

HttpReply HttpRequest::PostJson(const std::string& url, const std::string& body, double timeoutSeconds,
                                const std::atomic<bool>& cancel) {
    Handle h = Prepare(url, timeoutSeconds, cancel);
    if (h.curl) {
        h.headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
        // No "Expect: 100-continue" round trip before every batch.
        h.headers.reset(curl_slist_append(h.headers.release(), "Expect:"));
        curl_easy_setopt(h.curl.get(), CURLOPT_HTTPHEADER, h.headers.get());
        curl_easy_setopt(h.curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(h.curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    }
    return Perform(h);
}

bool HttpRequest::Connects(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel) {
    Handle h = Prepare(url, timeoutSeconds, cancel);
    if (!h.curl) return false;
    curl_easy_setopt(h.curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    return curl_easy_perform(h.curl.get()) == CURLE_OK;
}

}  // namespace sugarloop
