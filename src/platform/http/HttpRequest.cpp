/*
 * Runs one blocking curl transfer per call. Prepare sets the options that all requests share, the
 * public method adds its own, and Perform turns the outcome into an HttpReply. When curl cannot be
 * loaded or started, Prepare leaves the handle null, which Perform reports as an error and
 * Connects as false.
 */
#include "platform/http/HttpRequest.h"

#include "platform/http/CurlLibrary.h"

namespace sugarloop {

namespace {

// Our services answer with a few hundred bytes; anything far larger is not theirs.
constexpr size_t maxReplyBytes = 1 << 20;

size_t Append(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    // A body of exactly 1,048,576 bytes still passes: with 1,048,000 held, a chunk of 576 is taken
    // and one of 577 refused.
    if (body->size() + size * count > maxReplyBytes) return 0;  // curl ends the transfer with an error
    body->append(data, size * count);
    return size * count;
}

// A non-zero return makes curl abort the transfer, which is how setting `cancel` ends a blocked
// call. curl calls this only while CURLOPT_NOPROGRESS is 0.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// One request's easy handle and header list, cleaned up with it.
struct Request {
    const CurlLibrary* lib = nullptr;
    std::string error;
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;

    Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() {
        // The handle goes first, because curl keeps a pointer to the header list and does not copy
        // it.
        if (curl) lib->easyCleanup(curl);
        if (headers) lib->slistFreeAll(headers);
    }
};

// The time-out is cut to whole milliseconds: 2.5 becomes 2500. Below 0.001 it becomes 0, which
// curl takes as no limit.
void Prepare(Request& h, const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel) {
    h.lib = CurlLibrary::Get(h.error);
    if (!h.lib) return;
    h.curl = h.lib->easyInit();
    if (!h.curl) return;
    const auto set = h.lib->easySetopt;
    CURL* c = h.curl;
    set(c, CURLOPT_URL, url.c_str());
    // Only plain and secure HTTP: a settings file must not make us read local files.
    set(c, CURLOPT_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    set(c, CURLOPT_NOSIGNAL, 1L);
    set(c, CURLOPT_NOPROGRESS, 0L);
    set(c, CURLOPT_XFERINFOFUNCTION, Progress);
    set(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
}

HttpReply Perform(Request& h) {
    HttpReply reply;
    if (!h.curl) {
        reply.error = h.error.empty() ? "cannot start an HTTP request" : "cannot start an HTTP request: " + h.error;
        return reply;
    }
    h.lib->easySetopt(h.curl, CURLOPT_WRITEFUNCTION, Append);
    h.lib->easySetopt(h.curl, CURLOPT_WRITEDATA, &reply.body);
    CURLcode code = h.lib->easyPerform(h.curl);
    if (code != CURLE_OK) {
        reply.error = h.lib->easyStrerror(code);
        // Part of the body may have arrived before the failure; a failed reply must not carry a
        // fragment.
        reply.body.clear();
        return reply;
    }
    // A 404 or 500 gets here too, since curl counts any complete answer as success. `error` stays
    // empty then, and Ok() decides by the status.
    h.lib->easyGetinfo(h.curl, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

}  // namespace

HttpReply HttpRequest::Get(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel) {
    Request h;
    Prepare(h, url, timeoutSeconds, cancel);
    return Perform(h);
}

HttpReply HttpRequest::PostJson(const std::string& url, const std::string& body, double timeoutSeconds,
                                const std::atomic<bool>& cancel) {
    Request h;
    Prepare(h, url, timeoutSeconds, cancel);
    if (h.curl) {
        // A failed append returns null and leaves the list as it was, so the old head is kept.
        for (const char* header : {"Content-Type: application/json", "Expect:"}) {
            // No "Expect: 100-continue" round trip before every batch.
            if (curl_slist* longer = h.lib->slistAppend(h.headers, header)) h.headers = longer;
        }
        h.lib->easySetopt(h.curl, CURLOPT_HTTPHEADER, h.headers);
        h.lib->easySetopt(h.curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // curl does not copy these bytes, so `body` must stay alive until Perform returns.
        h.lib->easySetopt(h.curl, CURLOPT_POSTFIELDS, body.c_str());
    }
    return Perform(h);
}

bool HttpRequest::Connects(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel) {
    Request h;
    Prepare(h, url, timeoutSeconds, cancel);
    if (!h.curl) return false;
    // curl stops once connected and sends no HTTP request, so no status is looked at.
    h.lib->easySetopt(h.curl, CURLOPT_CONNECT_ONLY, 1L);
    return h.lib->easyPerform(h.curl) == CURLE_OK;
}

}  // namespace sugarloop
