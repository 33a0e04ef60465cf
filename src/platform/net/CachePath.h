#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// Builds the path of a downloaded file inside its cache folder. The folder and file names come from
// outside input (title data, download lists), so each must be one plain path segment: not empty, not
// "." or "..", without "/", "\" or control characters. Anything else is refused with a warning line,
// so that no download can be written outside the cache folder. Thread-safe.
class CachePath {
public:
    static bool IsPlainSegment(std::string_view segment);

    // `cacheRoot` + "/" + `folder` + "/" + `fileName`; nullopt (and a log line) when a segment is refused.
    static std::optional<std::string> Resolve(std::string_view cacheRoot, std::string_view folder,
                                              std::string_view fileName);
    // `cacheRoot` + "/" + `fileName`, with the same check.
    static std::optional<std::string> Resolve(std::string_view cacheRoot, std::string_view fileName);
};

}  // namespace engine::net
