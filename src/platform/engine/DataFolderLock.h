#pragma once

#include <memory>
#include <string>

namespace engine {

// Keeps a data folder to one copy of the game at a time, as two copies would overwrite each other's
// progress: an exclusive lock on the file kFileName in the folder (flock), which holds the number of
// the process that has it. The lock lasts while the object lives, and the system releases it when the
// process ends, however it ends, so a crash leaves nothing to clean up.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "tiluna.lock";

    // The lock on the folder (which must exist); none when another process (or another lock of this
    // one) has it or the lock file cannot be made, with the reason in `error` ("another copy of the game
    // (process 4242) is using it").
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
