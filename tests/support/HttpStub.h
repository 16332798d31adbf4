#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sugarloop {

// A tiny HTTP server on 127.0.0.1 for tests of what a client does with bad replies: each request
// (one per connection) gets the reply the handler makes, after its delay.
class HttpStub {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;
    };
    // Gets the whole request text (request line, headers, body).
    using Handler = std::function<Reply(const std::string& request)>;

    explicit HttpStub(Handler handler);
    ~HttpStub();
    HttpStub(const HttpStub&) = delete;
    HttpStub& operator=(const HttpStub&) = delete;

    // "http://127.0.0.1:PORT"
    std::string Url() const;
    std::vector<std::string> Requests();

private:
    void Serve();
    void Answer(int connection);

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<std::thread> answering;
    std::thread acceptor;
};

}  // namespace sugarloop
