/*
 * Passes reads, writes and deletes to engine::Files, and uses std::filesystem directly only to
 * split a path and to rename a file.
 */
#include "foundation/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Files.h"

bool FileUtils::Exists(const std::string& filePath) {
    return engine::Files::Exists(filePath);
}

bool FileUtils::NotExists(const std::string& filePath) {
    return !Exists(filePath);
}

std::string FileUtils::Read(const std::string& filePath) {
    return engine::Files::ReadAllText(filePath);
}

std::vector<uint8_t> FileUtils::ReadAllBytes(const std::string& filePath) {
    return engine::Files::ReadAllBytes(filePath);
}

void FileUtils::CreateDirectory(const std::string& filePath) {
    // The last component counts as the file name: "data/save.json" gives "data", and "data/sub/"
    // gives "data/sub".
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    // A bare file name has an empty parent, so there is no folder to create.
    if (!folder.empty()) engine::Files::CreateDirectory(folder.string());
}

// The engine's writes create the folders the file lies in.
void FileUtils::Write(const std::string& filePath, std::string_view text) {
    engine::Files::WriteAllText(filePath, text);
}

void FileUtils::Write(const std::string& filePath, std::span<const uint8_t> bytes) {
    engine::Files::WriteAllBytes(filePath, bytes);
}

void FileUtils::Delete(const std::string& path) {
    engine::Files::DeleteFile(path);
}

void FileUtils::Move(const std::string& from, const std::string& to) {
    std::error_code error;
    // The error_code overload reports failure without throwing its own exception type, which lets
    // the next line raise engine::IOError with both paths.
    std::filesystem::rename(from, to, error);
    if (error) throw engine::IOError("Cannot move \"" + from + "\" to \"" + to + "\": " + error.message());
}
