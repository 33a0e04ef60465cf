#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Every regular file under `folder`, as paths relative to it, sorted.
inline std::vector<std::string> RegularFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}
