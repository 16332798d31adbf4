/*
 * Serves canned HTTP replies on a loopback port. One thread accepts connections and starts another
 * for each, which reads the request, records it, asks the handler for a reply and sends it after
 * the delay. The request list is shared under the mutex, and the stopping flag ends both the
 * accept loop and any delay still running.
 */
#include "support/HttpStub.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sugarloop {

HttpStub::HttpStub(Handler handler) : handler(std::move(handler)) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one at bind and getsockname reads it back
    // for Url.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 64);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, because Serve needs the listening socket.
    acceptor = std::thread([this] { Serve(); });
}

HttpStub::~HttpStub() {
    stopping = true;
    // The acceptor goes first: it alone adds to the answering list, which must not grow while it
    // is being joined.
    acceptor.join();
    for (std::thread& thread : answering) thread.join();
    close(listener);
}

std::string HttpStub::Url() const { return "http://127.0.0.1:" + std::to_string(port); }

std::vector<std::string> HttpStub::Requests() {
    std::lock_guard lock(mutex);
    return requests;
}

void HttpStub::Serve() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        // The 50 ms limit lets the loop notice stopping even when no client connects.
        if (poll(&waiting, 1, 50) <= 0) continue;
        int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        answering.emplace_back([this, connection] { Answer(connection); });
    }
}

void HttpStub::Answer(int connection) {
    std::string request;
    char buffer[4096];
    size_t expected = std::string::npos;
    while (expected == std::string::npos || request.size() < expected) {
        ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
        size_t end = request.find("\r\n\r\n");
        if (expected == std::string::npos && end != std::string::npos) {
            size_t length = 0;
            size_t at = request.find("Content-Length: ");
            if (at != std::string::npos && at < end) length = std::stoul(request.substr(at + 16));
            // Header end, four bytes of blank line, then the body: with the blank line found at 34
            // and a length of 5, reading goes on to 43 bytes. Without a length the request ends
            // with its headers.
            expected = end + 4 + length;
        }
    }
    {
        std::lock_guard lock(mutex);
        // Recorded before the handler and the delay, so a test can see a request whose reply is
        // still pending.
        requests.push_back(request);
    }
    // Called outside the lock, so a handler may run on several threads at once.
    Reply reply = handler(request);
    // A slow server: wait, unless the test is over.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
    while (!stopping && std::chrono::steady_clock::now() < until) usleep(10000);
    std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Stub\r\nContent-Type: application/json\r\n" +
                         "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    for (size_t sent = 0; sent < answer.size();) {
        // A send may take only part of the text, hence the loop; MSG_NOSIGNAL keeps a client that
        // hung up from killing the test process with SIGPIPE.
        ssize_t done = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (done <= 0) break;
        sent += static_cast<size_t>(done);
    }
    close(connection);
}

}  // namespace sugarloop
