#include "platform/engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& dataPathOverride() {
    static std::string path;
    return path;
}

Files::DefaultPathGuard& defaultPathGuard() {
    static Files::DefaultPathGuard guard;
    return guard;
}

std::string defaultDataPath() {
    if (const auto& guard = defaultPathGuard()) return guard();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tiluna";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tiluna";
}

[[noreturn]] void fail(std::string_view operation, const std::string& path, int error) {
    throw IOError(std::string(operation) + " \"" + path + "\": " + std::strerror(error));
}

[[noreturn]] void fail(std::string_view operation, const std::string& path, const std::error_code& error) {
    throw IOError(std::string(operation) + " \"" + path + "\": " + error.message());
}

void writeAll(int fd, const uint8_t* data, size_t size, const std::string& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", path, errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void writeAtomically(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path target(path);
    if (target.has_parent_path()) Files::CreateDirectory(target.parent_path().string());
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) fail("Cannot create", temporary, errno);
    try {
        writeAll(fd, data, size, temporary);
        if (::fsync(fd) != 0) fail("Cannot flush", temporary, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Cannot close", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Cannot replace", path, error);
    }
    // The rename lives in the folder: flushing it too keeps the new file after a power cut. Some file
    // systems cannot flush a folder; the file is in place all the same, so that is not an error.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

const std::string& Files::persistentDataPath() {
    static std::string fallback;
    if (!dataPathOverride().empty()) return dataPathOverride();
    fallback = defaultDataPath();
    return fallback;
}

Files::DefaultPathGuard Files::SetDefaultPathGuard(DefaultPathGuard guard) {
    return std::exchange(defaultPathGuard(), std::move(guard));
}

void Files::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    dataPathOverride() = std::move(path);
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    out.append(name);
    return out;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string Files::ReadAllText(const std::string& path) {
    const auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Files::ReadAllBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot open", path, errno);
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            fail("Cannot read", path, error);
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

void Files::WriteAllText(const std::string& path, std::string_view text) {
    writeAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void Files::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    writeAtomically(path, bytes.data(), bytes.size());
}

void Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) fail("Cannot create the folder", path, ec);
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::error_code ec;
    std::vector<std::string> out;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file()) out.push_back(it->path().string());
    }
    if (ec) fail("Cannot list", folder, ec);
    std::sort(out.begin(), out.end());
    return out;
}

void Files::DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) fail("Cannot delete", path, ec);
}

void Files::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) fail("Cannot delete the folder", path, ec);
}

}  // namespace engine
