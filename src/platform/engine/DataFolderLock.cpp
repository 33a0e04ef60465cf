/*
 * Turns a successful non-blocking flock into an object that owns the open descriptor, so the lock
 * ends when that descriptor closes; the file itself stays behind, and its presence alone does not
 * mean the folder is taken.
 */
#include "platform/engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/engine/Files.h"

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    const std::string path = Files::Combine(folder, kFileName);
    // Opened without O_TRUNC, since at this point another process may hold the lock and its number
    // must stay readable. O_CLOEXEC keeps a program started by exec from inheriting the descriptor
    // and holding the lock on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make its lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            char text[24] = {};
            // An empty or unreadable file leaves nothing to parse, which selects the message
            // without a number.
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            long pid = 0;
            const auto [end, parsed] = std::from_chars(text, text + (n > 0 ? n : 0), pid);
            error = parsed == std::errc() && pid > 0
                        ? "another copy of the game (process " + std::to_string(pid) + ") is using it"
                        : "another copy of the game is using it";
        } else {
            error = "cannot lock " + path + ": " + std::strerror(reason);
        }
        ::close(fd);
        return nullptr;
    }
    // Who has it, for the message of the next copy; the lock works without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace engine
