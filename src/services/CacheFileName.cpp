/*
 * Tests names against a small set of ASCII characters and masks text for log lines.
 */
#include "services/CacheFileName.h"

#include <algorithm>

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isNameChar(char c) {
    return isLetterOrDigit(c) || c == '_' || c == '-';
}

}  // namespace

bool CacheFileName::IsSafeName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxLength && std::all_of(name.begin(), name.end(), isNameChar);
}

bool CacheFileName::IsSafeFileName(std::string_view fileName) {
    // Splitting at the first dot puts a second one into the extension, where it is refused:
    // "a.tar.gz" fails, and so does ".png" with its empty name.
    const size_t dot = fileName.find('.');
    if (dot == std::string_view::npos) return IsSafeName(fileName);
    const std::string_view extension = fileName.substr(dot + 1);
    return IsSafeName(fileName.substr(0, dot)) && !extension.empty() && extension.size() <= 10 &&
           std::all_of(extension.begin(), extension.end(), isLetterOrDigit);
}

std::string CacheFileName::Printable(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, 80)) shown.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    return shown;
}
