#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A file-system failure: the message names the operation, the path and the system's reason.
class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whole-file access and the persistent data folder. Every write is atomic: the data goes to a temporary
// file in the same folder, is flushed to disk (fsync), and then replaces the target by a rename, so a
// reader, or the next run after a crash, sees either the old or the new file, never a part. The folder
// is flushed after the rename where the file system allows it, so the new file also outlives a power
// loss. Failures throw IOError unless said otherwise. Text is UTF-8 without a byte-order mark. Main
// thread only.
class Files {
public:
    // $XDG_DATA_HOME/tiluna, else $HOME/.local/share/tiluna, unless SetPersistentDataPath chose another.
    static const std::string& persistentDataPath();
    // Overrides the data folder (the --data-dir option, tests); an empty path restores the default.
    static void SetPersistentDataPath(std::string path);
    // Asked for the folder in place of the default while no folder is chosen, when set. Tests set one
    // that fails the running test and answers a folder nothing can be written to, so that no test
    // reads or writes a player's real data. Empty: the default again. Returns the guard it replaces.
    using DefaultPathGuard = std::function<std::string()>;
    static DefaultPathGuard SetDefaultPathGuard(DefaultPathGuard guard);
    // `folder` + "/" + `name`.
    static std::string Combine(std::string_view folder, std::string_view name);

    // Whether a regular file exists there.
    static bool Exists(const std::string& path);
    // Whether something other than a regular file (a folder, a pipe, a device; reached through a link
    // or not) stands at the path, where a reader expects a file and a write would fail.
    static bool IsInTheWay(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    static std::string ReadAllText(const std::string& path);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    // Replaces the file (atomically), creating the folders it lies in first.
    static void WriteAllText(const std::string& path, std::string_view text);
    static void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    // Creates the file with this text unless something is already there: false, with nothing written,
    // when a file (or anything else) exists at the path, also one that another process creates at the
    // same moment; of several processes creating one file at once exactly one succeeds, and the others
    // then find the whole of its text. The folders are made first.
    static bool CreateExclusive(const std::string& path, std::string_view text);
    // Creates the folder with any missing parents; nothing when it exists.
    static void CreateDirectory(const std::string& path);
    // Full paths of the regular files directly in the folder, sorted; a missing folder throws.
    static std::vector<std::string> ListFiles(const std::string& folder);
    // Deletes the file; a missing file is no error. A symbolic link is deleted itself, never what it
    // points to; a path inside the data folder that goes through a linked folder there is not deleted
    // (IOError), so that a link placed in the data folder cannot aim a delete elsewhere.
    static void DeleteFile(const std::string& path);
    // Deletes the folder and everything in it; a missing folder is no error. Links are treated as by
    // DeleteFile, and links inside the folder are deleted, not followed.
    static void DeleteDirectory(const std::string& path);

    // Renames a file that cannot be used to `path` + ".bad-" + the UTC time (yyyyMMddTHHmmssZ, with
    // "-2", "-3"... when taken), so that it is kept and the next write does not replace it. Returns the
    // new path.
    static std::string MoveAside(const std::string& path);
    // Copies a file that cannot be used to the name MoveAside would give it, leaving it in place (for a
    // file that is read in part and will be replaced by the next write). Returns the copy's path.
    static std::string CopyAside(const std::string& path);
    // Deletes the temporary files that writes of `path` left when their process died before the rename
    // ("<path>.tmp.<pid>.<n>"): those whose process no longer runs, or whose pid belongs to a process
    // that started after the file was last written. A file that a running writer may still own is kept.
    // Failures are ignored: the files are only clutter.
    static void RemoveStaleTemporaries(const std::string& path);
};

}  // namespace engine
