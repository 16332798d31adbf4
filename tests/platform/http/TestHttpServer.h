#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sugarloop {

// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 and an ephemeral port, answering
// from a handler on its own thread. A response with `answer` clear holds the connection open
// without a word, as a stuck server would.
class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string headers;  // the header lines as sent, each ending in "\r\n"
        std::string body;

        // The value of the header, or empty when it was not sent.
        std::string Header(const std::string& name) const;
    };
    struct Response {
        int status = 200;
        std::string body;
        bool answer = true;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const;
    std::vector<Request> Requests() const;
    // True once `count` requests have arrived; false if that takes longer than `limit`.
    bool WaitForRequests(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(10)) const;

private:
    void Run();
    void Serve(int connection);

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::vector<int> held;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<Request> requests;
    std::thread thread;
};

}  // namespace sugarloop
