/*
 * Runs HTTP requests side by side on one thread through a curl multi handle. Send puts a call in
 * `queued` and wakes the worker; Loop makes a Transfer of it, lets curl move the data and hands
 * the outcome to `done`. `queued` is shared under `mutex`, while the set of running transfers
 * belongs to the worker alone. Callbacks run without the lock, so they may call Send, but a slow
 * one holds up the other transfers.
 */
#include "platform/http/HttpClient.h"

#include <set>
#include <memory>

#include <curl/curl.h>

namespace sugarloop {

namespace {

// Connections kept open to the server; more requests than this wait their turn inside curl.
constexpr long MaxConnections = 16;

}  // namespace

// Holds what curl reads or writes through raw pointers during a request: the header list, the body
// and this object itself. It must therefore stay at one address until its handle leaves the multi
// handle.
struct HttpClient::Transfer {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
    HttpCall call;
    Done done;
    HttpReply reply;
    std::size_t maxBytes = 0;
    bool tooLarge = false;

    static size_t Append(char* data, size_t size, size_t count, void* target) {
        auto* transfer = static_cast<Transfer*>(target);
        // A body of exactly `maxBytes` passes: with a limit of 100 and 90 bytes held, 10 more are
        // taken and 11 are refused.
        if (transfer->reply.body.size() + size * count > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;  // curl ends the transfer with an error
        }
        transfer->reply.body.append(data, size * count);
        return size * count;
    }
};

HttpClient::HttpClient(double timeoutSeconds, std::size_t maxReplyBytes)
    : timeoutSeconds(timeoutSeconds), maxReplyBytes(maxReplyBytes) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, MaxConnections);
    multiHandle = multi;
    // Started last, because Loop reads `multiHandle` as soon as it runs.
    worker = std::thread([this] { Loop(); });
}

HttpClient::~HttpClient() {
    // Set before the wakeup, or the worker could wake, see no stop and sleep again. The join must
    // come before the cleanup, since the worker uses the handle to its end.
    stopping = true;
    curl_multi_wakeup(static_cast<CURLM*>(multiHandle.load()));
    worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(multiHandle.load()));
}

void HttpClient::Send(HttpCall call, Done done) {
    {
        std::lock_guard lock(mutex);
        queued.emplace_back(std::move(call), std::move(done));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multiHandle.load()));
}

void HttpClient::StartQueued(void* handle, std::set<Transfer*>& running) {
    auto* multi = static_cast<CURLM*>(handle);
    std::deque<std::pair<HttpCall, Done>> calls;
    {
        std::lock_guard lock(mutex);
        // Taking the whole queue at once keeps the lock short and leaves it free when a `done`
        // below calls Send.
        calls.swap(queued);
    }
    for (auto& [call, done] : calls) {
        auto transfer = std::make_unique<Transfer>();
        transfer->call = std::move(call);
        transfer->done = std::move(done);
        transfer->maxBytes = maxReplyBytes;
        CURL* c = transfer->curl.get();
        if (c == nullptr) {
            transfer->reply.error = "cannot start an HTTP request";
            transfer->done(std::move(transfer->reply));
            continue;
        }
        for (const std::string& header : transfer->call.headers) {
            // Released before the append, because the returned head is normally the same list,
            // which reset would otherwise free.
            transfer->headers.reset(curl_slist_append(transfer->headers.release(), header.c_str()));
        }
        // No "Expect: 100-continue" round trip before each body.
        transfer->headers.reset(curl_slist_append(transfer->headers.release(), "Expect:"));
        curl_easy_setopt(c, CURLOPT_URL, transfer->call.url.c_str());
        // Only plain and secure HTTP: a settings file must not make us read local files.
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        if (transfer->call.followRedirects) {
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
            curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        }
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        // Keeps curl from using signals for timeouts, which do not suit a program with several
        // threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, transfer->headers.get());
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, transfer->call.method.c_str());
        if (transfer->call.method != "GET") {
            // The explicit size lets a body contain zero bytes. curl does not copy the body given
            // next, so it has to live on in the Transfer.
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->call.body.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, transfer->call.body.c_str());
        }
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Transfer::Append);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(c, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi, c);
        running.insert(transfer.release());  // owned by the running set until it ends
    }
}

void HttpClient::Loop() {
    auto* multi = static_cast<CURLM*>(multiHandle.load());
    std::set<Transfer*> running;
    auto finish = [&](Transfer* raw, CURLcode code) {
        running.erase(raw);
        // Takes ownership back from the running set; the easy handle is freed on return, after it
        // has left the multi handle.
        std::unique_ptr<Transfer> transfer(raw);
        curl_multi_remove_handle(multi, transfer->curl.get());
        if (code == CURLE_OK) {
            curl_easy_getinfo(transfer->curl.get(), CURLINFO_RESPONSE_CODE, &transfer->reply.status);
        } else {
            transfer->reply.error = transfer->tooLarge ? "the reply is larger than the game accepts" : curl_easy_strerror(code);
            transfer->reply.body.clear();
        }
        transfer->done(std::move(transfer->reply));
    };
    while (!stopping) {
        StartQueued(multi, running);
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is read before `finish` removes the handle, as the message is not valid
            // after that.
            finish(transfer, message->data.result);
        }
        // Sleeps for up to a second unless there is traffic or a wakeup. A wakeup sent before the
        // poll begins still ends it at once, so a call queued just now is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // What is still in flight or queued ends as cancelled.
    StartQueued(multi, running);
    // Calls added by the StartQueued above were never performed, so they end here without reaching
    // the network.
    for (Transfer* raw : running) {
        std::unique_ptr<Transfer> transfer(raw);
        curl_multi_remove_handle(multi, transfer->curl.get());
        transfer->done(HttpReply{0, {}, "cancelled"});
    }
}

}  // namespace sugarloop
