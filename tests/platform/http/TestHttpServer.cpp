/*
 * A small HTTP server on the loopback address for tests. One thread accepts connections and serves
 * them one at a time: it reads a request, asks the handler for a response, records the request and
 * then replies or stays silent. The request list is shared with the test and guarded by the mutex,
 * with a condition variable to announce arrivals. The connections left unanswered belong to the
 * server thread until the destructor has joined it.
 */
#include "platform/http/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace sugarloop {

TestHttpServer::TestHttpServer(Handler handler) : handler(std::move(handler)) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so tests can run side by side; getsockname then
    // tells which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        close(listener);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    // Started last, since Run uses the listener straight away.
    thread = std::thread([this] { Run(); });
}

// The flag comes first and is noticed within one 20 ms poll, unless a handler or a send is still
// busy. After the join nobody else touches `held` or the listener, so both can be closed without a
// lock.
TestHttpServer::~TestHttpServer() {
    stopping = true;
    thread.join();
    for (int connection : held) close(connection);
    close(listener);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

// Walks the header lines and returns the first match, or an empty text. Names are compared with
// case. Every line in the block ends in a line break, so the search for one succeeds each time.
std::string TestHttpServer::Request::Header(const std::string& name) const {
    const std::string start = name + ": ";
    for (std::size_t at = 0; at < headers.size();) {
        std::size_t end = headers.find("\r\n", at);
        if (headers.compare(at, start.size(), start) == 0) return headers.substr(at + start.size(), end - at - start.size());
        at = end + 2;
    }
    return {};
}

// Counts all requests since the start, so it returns at once if they have already come; false
// means the limit ran out.
bool TestHttpServer::WaitForRequests(std::size_t count, std::chrono::seconds limit) const {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, limit, [&] { return requests.size() >= count; });
}

void TestHttpServer::Run() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        // The 20 ms limit is what lets the loop look at `stopping` while no client connects.
        if (poll(&waiting, 1, 20) <= 0) continue;
        int connection = accept(listener, nullptr, nullptr);
        if (connection >= 0) Serve(connection);
    }
}

void TestHttpServer::Serve(int connection) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    char buffer[4096];
    while (!stopping) {
        // The 4 is the length of the blank-line mark after the headers. Without a Content-Length
        // the body counts as empty and the request is complete there.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) break;
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;
        ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        // Searches all the data so far, because the mark may be split between two reads.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            // Header names are matched as curl writes them.
            if (auto at = data.find("Content-Length: "); at != std::string::npos && at < headerEnd) {
                // 16 is the length of "Content-Length: ", so parsing starts at the first digit.
                bodyLength = std::strtoul(data.c_str() + at + 16, nullptr, 10);
            }
        }
    }
    // The client left or the server is stopping before the headers were complete; such a
    // connection is not recorded.
    if (headerEnd == std::string::npos) {
        close(connection);
        return;
    }
    Request request;
    std::size_t space = data.find(' ');
    request.method = data.substr(0, space);
    // For "POST /collect HTTP/1.1" the spaces are at 4 and 13, so this takes 13 - 4 - 1 = 8
    // characters from position 5: "/collect".
    request.path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    const std::size_t firstLineEnd = data.find("\r\n");
    // The + 2 keeps the line break of the last header, which Header relies on.
    request.headers = data.substr(firstLineEnd + 2, headerEnd + 2 - (firstLineEnd + 2));
    request.body = data.substr(headerEnd + 4, bodyLength);
    // Runs on the server thread and outside the lock, so state that a handler shares with the test
    // needs its own protection.
    Response response = handler(request);
    {
        std::lock_guard lock(mutex);
        // Recorded before the reply goes out, so a client that has its answer will find its
        // request in the list.
        requests.push_back(request);
    }
    arrived.notify_all();
    if (!response.answer) {
        // Kept open on purpose: closing it would give the client an immediate error instead of
        // silence.
        held.push_back(connection);
        return;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\nContent-Type: application/json\r\n" +
                        "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n" +
                        response.body;
    // send may take only part of a large reply, so it repeats from where the last call stopped.
    for (std::size_t sent = 0; sent < reply.size();) {
        // A client that hangs up early (an oversized answer) must not kill the test with SIGPIPE.
        ssize_t n = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    close(connection);
}

}  // namespace sugarloop
