#include "platform/http/HttpClient.h"

#include <set>
#include <memory>

#include "platform/http/CurlLibrary.h"

namespace sugarloop {

namespace {

// Connections kept open to the server; more requests than this wait their turn inside curl.
constexpr long MaxConnections = 16;

}  // namespace

struct HttpClient::Transfer {
    explicit Transfer(const CurlLibrary& lib) : lib(lib), curl(lib.easyInit()) {}
    ~Transfer() {
        if (curl) lib.easyCleanup(curl);
        if (headers) lib.slistFreeAll(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void AddHeader(const char* header) {
        if (curl_slist* longer = lib.slistAppend(headers, header)) headers = longer;
    }

    const CurlLibrary& lib;
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    HttpCall call;
    Done done;
    HttpReply reply;
    std::size_t maxBytes = 0;
    bool tooLarge = false;

    static size_t Append(char* data, size_t size, size_t count, void* target) {
        auto* transfer = static_cast<Transfer*>(target);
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
    lib = CurlLibrary::Get(loadError);
    // Without libcurl every request fails at once with the reason; the game plays on offline.
    if (!lib) return;
    CURLM* multi = lib->multiInit();
    lib->multiSetopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, MaxConnections);
    multiHandle = multi;
    worker = std::thread([this] { Loop(); });
}

HttpClient::~HttpClient() {
    if (!lib) return;
    stopping = true;
    lib->multiWakeup(static_cast<CURLM*>(multiHandle.load()));
    worker.join();
    lib->multiCleanup(static_cast<CURLM*>(multiHandle.load()));
}

void HttpClient::Send(HttpCall call, Done done) {
    if (!lib) {
        done(HttpReply{0, {}, loadError});
        return;
    }
    {
        std::lock_guard lock(mutex);
        queued.emplace_back(std::move(call), std::move(done));
    }
    lib->multiWakeup(static_cast<CURLM*>(multiHandle.load()));
}

void HttpClient::StartQueued(void* handle, std::set<Transfer*>& running) {
    auto* multi = static_cast<CURLM*>(handle);
    std::deque<std::pair<HttpCall, Done>> calls;
    {
        std::lock_guard lock(mutex);
        calls.swap(queued);
    }
    for (auto& [call, done] : calls) {
        auto transfer = std::make_unique<Transfer>(*lib);
        transfer->call = std::move(call);
        transfer->done = std::move(done);
        transfer->maxBytes = maxReplyBytes;
        CURL* c = transfer->curl;
        if (c == nullptr) {
            transfer->reply.error = "cannot start an HTTP request";
            transfer->done(std::move(transfer->reply));
            continue;
        }
        for (const std::string& header : transfer->call.headers) {
            transfer->AddHeader(header.c_str());
        }
        // No "Expect: 100-continue" round trip before each body.
        transfer->AddHeader("Expect:");
        lib->easySetopt(c, CURLOPT_URL, transfer->call.url.c_str());
        // Only plain and secure HTTP: a settings file must not make us read local files.
        lib->easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        if (transfer->call.followRedirects) {
            lib->easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            lib->easySetopt(c, CURLOPT_MAXREDIRS, 3L);
            lib->easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        }
        lib->easySetopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        lib->easySetopt(c, CURLOPT_NOSIGNAL, 1L);
        lib->easySetopt(c, CURLOPT_HTTPHEADER, transfer->headers);
        lib->easySetopt(c, CURLOPT_CUSTOMREQUEST, transfer->call.method.c_str());
        if (transfer->call.method != "GET") {
            lib->easySetopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->call.body.size()));
            lib->easySetopt(c, CURLOPT_POSTFIELDS, transfer->call.body.c_str());
        }
        lib->easySetopt(c, CURLOPT_WRITEFUNCTION, Transfer::Append);
        lib->easySetopt(c, CURLOPT_WRITEDATA, transfer.get());
        lib->easySetopt(c, CURLOPT_PRIVATE, transfer.get());
        lib->multiAddHandle(multi, c);
        running.insert(transfer.release());  // owned by the running set until it ends
    }
}

void HttpClient::Loop() {
    auto* multi = static_cast<CURLM*>(multiHandle.load());
    std::set<Transfer*> running;
    auto finish = [&](Transfer* raw, CURLcode code) {
        running.erase(raw);
        std::unique_ptr<Transfer> transfer(raw);
        lib->multiRemoveHandle(multi, transfer->curl);
        if (code == CURLE_OK) {
            lib->easyGetinfo(transfer->curl, CURLINFO_RESPONSE_CODE, &transfer->reply.status);
        } else {
            transfer->reply.error = transfer->tooLarge ? "the reply is larger than the game accepts" : lib->easyStrerror(code);
            transfer->reply.body.clear();
        }
        transfer->done(std::move(transfer->reply));
    };
    while (!stopping) {
        StartQueued(multi, running);
        int active = 0;
        lib->multiPerform(multi, &active);
        int left = 0;
        while (CURLMsg* message = lib->multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            lib->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            finish(transfer, message->data.result);
        }
        lib->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    // What is still in flight or queued ends as cancelled.
    StartQueued(multi, running);
    for (Transfer* raw : running) {
        std::unique_ptr<Transfer> transfer(raw);
        lib->multiRemoveHandle(multi, transfer->curl);
        transfer->done(HttpReply{0, {}, "cancelled"});
    }
}

}  // namespace sugarloop
