/*
 * Starts the opener program for an address that passes IsWebAddress and remembers its process.
 * Open does not wait for it: finished children are collected at the next Open, by ReapFinished or
 * at destruction.
 */
#include "platform/sdl/XdgWebOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include <spdlog/spdlog.h>

extern char** environ;

namespace sugarloop {

XdgWebOpener::~XdgWebOpener() { ReapFinished(); }

bool XdgWebOpener::IsWebAddress(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.size() > 2048) return false;
    // Unsigned, so bytes from 0x80 up are not taken for negative values and refused as control
    // characters.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
}

bool XdgWebOpener::Open(std::string_view url) {
    ReapFinished();
    if (!IsWebAddress(url)) {
        spdlog::warn("not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // A string_view need not end in a zero, and argv wants writable text.
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself rather than setting errno.
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed) {
        spdlog::error("could not start {} to open {}: {}", program, address, std::strerror(failed));
        return false;
    }
    children.push_back(pid);
    return true;
}

bool XdgWebOpener::ReapFinished() {
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Zero means still running and keeps the entry; ECHILD means there is nothing left to wait
        // for.
        return done == pid || (done < 0 && errno == ECHILD);
    });
    return children.empty();
}

}  // namespace sugarloop
