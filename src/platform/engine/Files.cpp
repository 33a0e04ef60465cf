/*
 * Reads, writes, lists and deletes whole files, and works out the data folder they live in. Both
 * write calls go through a flushed temporary file and a rename, while exclusive creation links the
 * same kind of temporary into place so that an existing file is never replaced. Deletes first
 * check the path for symbolic links below the data folder. The temporaries carry the writer's pid
 * in their name, which lets the cleanup at the end tell an abandoned file from one still being
 * written. System errors become IOError through the two fail helpers, except in the queries and
 * the cleanup.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/engine/Clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Empty means that no folder was chosen. It is a plain static and not a store of the context, so a
// reset leaves the choice in place.
std::string& dataPathOverride() {
    static std::string path;
    return path;
}

Files::DefaultPathGuard& defaultPathGuard() {
    static Files::DefaultPathGuard guard;
    return guard;
}

// An empty variable counts as unset. With neither variable usable the result is relative to the
// working directory: "./.local/share/tiluna".
std::string unguardedDefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tiluna";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tiluna";
}

std::string defaultDataPath() {
    if (const auto& guard = defaultPathGuard()) return guard();
    return unguardedDefaultDataPath();
}

// The error number is a parameter because cleanup such as close or unlink may overwrite errno;
// callers that clean up first save it and pass the saved value.
[[noreturn]] void fail(std::string_view operation, const std::string& path, int error) {
    throw IOError(std::string(operation) + " \"" + path + "\": " + std::strerror(error));
}

[[noreturn]] void fail(std::string_view operation, const std::string& path, const std::error_code& error) {
    throw IOError(std::string(operation) + " \"" + path + "\": " + error.message());
}

// One write may accept fewer bytes than asked: of 10 bytes it may take 4, and the next round then
// offers the remaining 6. An interrupted call is repeated, and a size of 0 writes nothing.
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

constexpr std::string_view kTemporaryMark = ".tmp.";

// Writes the data to a new temporary file beside `path`, flushed to disk; returns its path.
std::string writeTemporary(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path target(path);
    if (target.has_parent_path()) Files::CreateDirectory(target.parent_path().string());
    static std::atomic<unsigned> counter{0};
    // The pid separates processes and the atomic counter separates writes within one, as in
    // "save.tmp.812.3". RemoveStaleTemporaries parses exactly this form, so the two must change
    // together.
    const std::string temporary =
        path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(++counter);
    // O_EXCL makes the open fail if anything already has this name, a symbolic link included, so
    // no existing file is ever written through it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) fail("Cannot create", temporary, errno);
    try {
        writeAll(fd, data, size, temporary);
        // The data must reach the disk before the file gets its final name; otherwise a crash
        // could leave the new name on incomplete contents.
        if (::fsync(fd) != 0) fail("Cannot flush", temporary, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // Closing can still report a failed write, so the file is given up here too. The descriptor is
    // not closed a second time, since Linux releases it even when close fails.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Cannot close", temporary, error);
    }
    return temporary;
}

// The rename lives in the folder: flushing it too keeps the new file after a power cut. Some file
// systems cannot flush a folder; the file is in place all the same, so that is not an error.
void flushFolderOf(const std::string& path) {
    const fs::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void writeAtomically(const std::string& path, const uint8_t* data, size_t size) {
    const std::string temporary = writeTemporary(path, data, size);
    // A rename replaces the target in one step only within one file system, which is why the
    // temporary lies beside it. On failure the old file is untouched and the temporary is removed.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Cannot replace", path, error);
    }
    flushFolderOf(path);
}

// The first symbolic link among the folders that `path` goes through below the data folder; none when
// the path does not lie in the data folder or goes through no link there. The data folder itself may
// be a link: whoever chose it chose where it is.
std::optional<std::string> linkedFolderOnTheWay(const std::string& path) {
    // Only compared with: asking for the folder itself would set off the guard of tests.
    const std::string& chosen = dataPathOverride();
    // Normalizing works on the text alone, so "a/../b" compares as "b" without a look at the disk.
    const fs::path root = fs::path(chosen.empty() ? unguardedDefaultDataPath() : chosen).lexically_normal();
    const fs::path target = fs::path(path).lexically_normal();
    auto [rootEnd, at] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    // The path lies in the data folder only if all of the root's parts matched. A root such as
    // "/data/." normalizes to "/data/", whose last part is empty; that part alone may fail to
    // match.
    if (rootEnd != root.end() && !(rootEnd->empty() && std::next(rootEnd) == root.end())) return std::nullopt;
    fs::path walked = root;
    // The last part is left out, because a link there is itself what gets deleted. For root
    // "/data" and path "/data/a/b" only "/data/a" is tested; with a trailing slash, "b" is tested
    // as well.
    for (; at != target.end() && std::next(at) != target.end(); ++at) {
        walked /= *at;
        std::error_code ec;
        // symlink_status looks at the link itself and not at its destination. A part that does not
        // exist is no link, so the walk goes on.
        if (fs::is_symlink(fs::symlink_status(walked, ec))) return walked.string();
    }
    return std::nullopt;
}

void refuseLinkedFolders(const std::string& path) {
    if (const auto link = linkedFolderOnTheWay(path))
        throw IOError("Cannot delete \"" + path + "\": it lies behind the symbolic link \"" + *link + "\"");
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm fields{};
    gmtime_r(&now, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &fields);
    return text;
}

// When the process with this pid started, in seconds since 1970; none when that cannot be told.
std::optional<double> processStart(long pid) {
    // The boot time is read once, at the first call, and kept, including the result that it could
    // not be found.
    static const std::optional<double> bootTime = []() -> std::optional<double> {
        std::ifstream in("/proc/stat");
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("btime ")) return std::stod(line.substr(6));
        }
        return std::nullopt;
    }();
    if (!bootTime) return std::nullopt;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The command name, in parentheses, may hold blanks; the fields after it do not. The start time is
    // the 20th of them, in clock ticks after boot.
    const size_t close = stat.rfind(')');
    // The search ran from the end because the command name may itself contain a closing
    // parenthesis.
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The body is empty on purpose: each read overwrites the field, so the 20th is the one left
    // after the loop.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    // With 100 ticks per second, 5000 ticks mean a start 50 seconds after boot.
    return *bootTime + static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Whether a temporary file written last at `written` (seconds since 1970) by process `pid` may still
// belong to a writer that runs.
bool mayBeOwned(long pid, double written) {
    // Checked before the cast to pid_t, which could otherwise change the number. Zero and negative
    // values would make kill address process groups instead of one process.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it is gone;
    // EPERM, for instance, means it exists under another user.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    // A pid can be reused. For a file written at 500.0, a process started at 500.5 may be the
    // owner, while one started at 600 cannot be. An unknown start time counts as a possible owner,
    // so the file is kept.
    const auto started = processStart(pid);
    // A second of slack for the coarse clocks involved.
    return !started || *started <= written + 1.0;
}

}  // namespace

// Without a chosen folder the default is worked out again on each call, so changes to the guard or
// the environment take effect. The reference points to a shared string that a later call or
// SetPersistentDataPath may change; copy it to keep the value.
const std::string& Files::persistentDataPath() {
    static std::string fallback;
    if (!dataPathOverride().empty()) return dataPathOverride();
    fallback = defaultDataPath();
    return fallback;
}

// Handing back the old guard lets the caller put it back afterwards.
Files::DefaultPathGuard Files::SetDefaultPathGuard(DefaultPathGuard guard) {
    return std::exchange(defaultPathGuard(), std::move(guard));
}

void Files::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Trailing slashes are gone by now, so "/data//" is stored as "/data", while a lone "/" stays.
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

// The status follows links, so a link to a folder is in the way, whereas a link to nothing counts
// as absent and gives false.
bool Files::IsInTheWay(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_regular_file(status);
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
    // The size is not asked for beforehand; reading goes on until a read returns 0, the end of the
    // file. A folder can be opened this way, but its first read fails and ends in IOError.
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

// The text is first completed in a temporary file and then linked to the final name. Only where
// links are unsupported does it fall back to creating the file directly.
bool Files::CreateExclusive(const std::string& path, std::string_view text) {
    const std::string temporary =
        writeTemporary(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // A hard link appears whole or not at all, and never replaces what is there.
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        flushFolderOf(path);
        return true;
    }
    const int error = errno;
    ::unlink(temporary.c_str());
    // Something already has the name, perhaps since a moment ago. The temporary is gone by now, so
    // losing the race leaves nothing behind.
    if (error == EEXIST) return false;
    // Linux reports EPERM from link when the file system has no hard links. Errors other than
    // these two are real failures and are thrown.
    if (error != EPERM && error != EOPNOTSUPP) fail("Cannot create", path, error);
    // A file system without hard links: an exclusive create, written in place.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        // The name may have been taken since the link attempt; this is the same ordinary false
        // result as above.
        if (errno == EEXIST) return false;
        fail("Cannot create", path, errno);
    }
    try {
        writeAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), path);
        if (::fsync(fd) != 0) fail("Cannot flush", path, errno);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    flushFolderOf(path);
    return true;
}

void Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) fail("Cannot create the folder", path, ec);
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::error_code ec;
    std::vector<std::string> out;
    // An error while opening or advancing also ends the loop, so the code must be checked
    // afterwards to tell it from a normal end.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file()) out.push_back(it->path().string());
    }
    if (ec) fail("Cannot list", folder, ec);
    // The order in which a directory yields its entries is unspecified; sorting makes the result
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void Files::DeleteFile(const std::string& path) {
    refuseLinkedFolders(path);
    std::error_code ec;
    // For a missing file remove returns false without setting the error code, so nothing is
    // thrown.
    fs::remove(path, ec);
    if (ec) fail("Cannot delete", path, ec);
}

void Files::DeleteDirectory(const std::string& path) {
    refuseLinkedFolders(path);
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) fail("Cannot delete the folder", path, ec);
}

namespace {

// path + ".bad-" + the UTC time, with "-2", "-3"... when taken.
std::string asideName(const std::string& path) {
    const std::string stem = path + ".bad-" + utcStamp();
    std::string target = stem;
    std::error_code ec;
    // symlink_status also counts a link to nothing as taken. If both the plain stem and "-2"
    // exist, the result ends in "-3".
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = stem + "-" + std::to_string(n);
    return target;
}

}  // namespace

std::string Files::MoveAside(const std::string& path) {
    const std::string target = asideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) fail("Cannot move aside", path, ec);
    return target;
}

std::string Files::CopyAside(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadAllBytes(path);
    const std::string target = asideName(path);
    // An exclusive create, not a replacing write, so a file that took the name after asideName
    // looked is not overwritten.
    if (!CreateExclusive(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        throw IOError("Cannot copy aside \"" + path + "\": \"" + target + "\" appeared meanwhile");
    return target;
}

// An entry must pass each test in turn before it is deleted: the name's prefix, two decimal
// numbers, a regular file, and no possible living owner. Whatever fails one of them is left alone.
void Files::RemoveStaleTemporaries(const std::string& path) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // "<pid>.<n>", both decimal.
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        // from_chars would accept a minus sign for the signed pid, so the first character must be
        // a digit.
        if (rest.empty() || rest[0] < '0' || rest[0] > '9') continue;
        long pid = 0;
        unsigned long serial = 0;
        const char* const last = rest.data() + rest.size();
        const auto [pidEnd, pidError] = std::from_chars(rest.data(), last, pid);
        // For "812.3" parsing stops at the dot with pid 812. The end is compared first, because a
        // name that stops after the pid has no character there to read.
        if (pidError != std::errc() || pidEnd == last || *pidEnd != '.') continue;
        const auto [serialEnd, serialError] = std::from_chars(pidEnd + 1, last, serial);
        // The serial must reach the end of the name, so "812.3.bak" is kept. Its value is not used
        // further.
        if (serialError != std::errc() || serialEnd != last) continue;
        struct stat info {};
        // lstat does not follow links, so a link with a matching name is skipped and not judged by
        // its destination.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const double written = static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec * 1e-9;
        if (!mayBeOwned(pid, written)) ::unlink(it->path().c_str());
    }
}

}  // namespace engine
