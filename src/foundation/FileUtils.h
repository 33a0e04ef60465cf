#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole-file operations by full path, over the engine's files: every write replaces the file
// atomically (a reader sees the old file or the new one, never a part). Every file-system failure is
// thrown to the caller as engine::IOError. Main thread only.
class FileUtils {
public:
    // Whether a regular file exists at the path.
    static bool Exists(const std::string& filePath);
    static bool NotExists(const std::string& filePath);
    // The whole file as text (UTF-8, as stored).
    static std::string Read(const std::string& filePath);
    static std::vector<uint8_t> ReadAllBytes(const std::string& filePath);
    // Creates the folder that the file lies in, with any missing parent folders; nothing when it exists.
    static void CreateDirectory(const std::string& filePath);
    // CreateDirectory, then replaces the whole file with the text (UTF-8, no byte-order mark) or bytes.
    static void Write(const std::string& filePath, std::string_view text);
    static void Write(const std::string& filePath, std::span<const uint8_t> bytes);
    // Deletes the file; a missing file is no error.
    static void Delete(const std::string& path);
    // Renames the file `from` to `to`, replacing a file there.
    static void Move(const std::string& from, const std::string& to);
};
