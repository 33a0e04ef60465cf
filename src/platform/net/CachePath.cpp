/*
 * Joins a cache root with one or two names and gives back a path only when the names pass the
 * plain segment check. Both Resolve overloads send their names through accept, which logs a
 * refusal, and then trim the root so that a single slash joins it to the rest. This works on text
 * alone: the disk is not touched and no folder is made.
 */
#include "platform/net/CachePath.h"

#include "platform/engine/Log.h"

namespace engine::net {

namespace {

// The refused text as it may appear in a log line: control characters become "?", long texts are cut.
std::string printable(std::string_view text) {
    std::string shown;
    // The cut counts bytes, so a name of 100 bytes shows its first 80.
    for (char c : text.substr(0, 80))
        shown.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    return shown;
}

bool accept(std::string_view segment) {
    if (CachePath::IsPlainSegment(segment)) return true;
    Log::Warning("[Download] Refused cache name \"" + printable(segment) +
                 "\": it must be one plain path segment");
    return false;
}

// "/cache//" becomes "/cache". The size test keeps a lone "/" from shrinking to nothing.
std::string withoutTrailingSlash(std::string_view root) {
    while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
    return std::string(root);
}

}  // namespace

bool CachePath::IsPlainSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast UTF-8 names
        // would count as control characters.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::optional<std::string> CachePath::Resolve(std::string_view cacheRoot, std::string_view folder,
                                              std::string_view fileName) {
    // A refused folder ends the test, so one call logs at most one warning.
    if (!accept(folder) || !accept(fileName)) return std::nullopt;
    return withoutTrailingSlash(cacheRoot) + "/" + std::string(folder) + "/" + std::string(fileName);
}

std::optional<std::string> CachePath::Resolve(std::string_view cacheRoot, std::string_view fileName) {
    if (!accept(fileName)) return std::nullopt;
    return withoutTrailingSlash(cacheRoot) + "/" + std::string(fileName);
}

}  // namespace engine::net
