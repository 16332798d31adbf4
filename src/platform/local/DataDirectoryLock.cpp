/*
 * Tries once, without waiting, to lock a file in the data folder, and keeps the descriptor open
 * for the object's lifetime because the lock lives with it.
 */
#include "platform/local/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sugarloop {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / fileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game ends.
    descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        held = State::Held;
        return;
    }
    // Saved at once, since later calls may overwrite errno.
    const int error = errno;
    held = error == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    if (held == State::Unavailable) why = "cannot lock " + file.string() + ": " + std::strerror(error);
    ::close(descriptor);
    // Keeps the destructor from closing the same number again.
    descriptor = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing lets go of the lock; the file stays for the next game.
    if (descriptor >= 0) ::close(descriptor);
}

}  // namespace sugarloop
