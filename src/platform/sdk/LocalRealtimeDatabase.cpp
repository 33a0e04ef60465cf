/*
 * Answers reads of slash-separated paths from a folder tree of JSON files. A read runs on a
 * background worker: the path is cut into segments and checked, then followed through folders,
 * into one prefix file and on inside that file's JSON. A path that ends on a folder gives the
 * whole folder merged into one object. Exceptions from loading are caught there and come back as
 * an error in the result. Parsed files sit in a small least-recently-used cache that the workers
 * share under a mutex.
 */
#include "platform/sdk/LocalRealtimeDatabase.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/json/Json.h"
#include "platform/sdk/BackgroundWorkers.h"

namespace engine::sdk {

namespace fs = std::filesystem;

namespace {

// Segments become parts of file names, so "." and ".." are refused along with empty segments,
// backslashes and control characters. The cast keeps UTF-8 bytes from 0x80 up from counting as
// negative where char is signed.
bool validSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// Keeps empty pieces so that validSegment can refuse them: "a//b" gives "a", "", "b", and "a/"
// gives "a", "". The empty path gives no segments, which readNow takes as the root folder.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        segments.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return segments;
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::string LocalRealtimeDatabase::EmbeddedFolder() {
    return std::string(TILUNA_RESOURCE_DIR) + "/dictionary";
}

std::shared_ptr<LocalRealtimeDatabase> LocalRealtimeDatabase::Open(std::string_view location) {
    constexpr std::string_view kFile = "file://";
    if (location.starts_with(kFile)) {
        return std::make_shared<LocalRealtimeDatabase>(std::string(location.substr(kFile.size())));
    }
    return std::make_shared<LocalRealtimeDatabase>(EmbeddedFolder());
}

LocalRealtimeDatabase::LocalRealtimeDatabase(std::string folder) : folder_(std::move(folder)) {}

// The database must be owned by a shared_ptr, or shared_from_this throws. The callback runs inside
// the job, so on the worker and not on the caller's thread.
void LocalRealtimeDatabase::Read(const std::string& path, ReadCallback done) {
    // The job holds the database, so a reference dropped meanwhile does not cut the read short.
    auto self = std::static_pointer_cast<LocalRealtimeDatabase>(shared_from_this());
    BackgroundWorkers::Post([self, path, done = std::move(done)] {
        const DatabaseReadResult result = self->readNow(path);
        if (done) done(result);
    });
}

DatabaseReadResult LocalRealtimeDatabase::readNow(const std::string& path) {
    const std::vector<std::string> segments = split(path);
    for (const auto& segment : segments) {
        if (!validSegment(segment)) {
            return {std::nullopt,
                    DatabaseError{DatabaseError::Code::InvalidPath, "Invalid path \"" + path + "\""}};
        }
    }
    const std::string key = segments.empty() ? std::string() : segments.back();
    try {
        fs::path folder = folder_;
        for (size_t i = 0; i < segments.size(); ++i) {
            const std::string& segment = segments[i];
            if (isDirectory(folder / segment)) {
                folder /= segment;
                continue;
            }
            fs::path file;
            // Tries the longest name first: for "table" that is "table.json", then "tabl.json",
            // down to "t.json". The first hit is final: if that file lacks the member, shorter
            // prefixes are not tried.
            for (size_t length = segment.size(); length > 0 && file.empty(); --length) {
                const fs::path candidate = folder / (segment.substr(0, length) + ".json");
                if (isFile(candidate)) file = candidate;
            }
            // No file for the name means a node that does not exist, which is an empty snapshot
            // and not an error.
            if (file.empty()) return {DatabaseSnapshot(key), std::nullopt};
            const std::shared_ptr<const Json> json = loadFile(file.string());
            const Json* node = json.get();
            // Starts at i because the file holds the segment itself as a member: "dict2/table/0"
            // looks up "table" in the file, then "0" inside its value.
            for (size_t j = i; j < segments.size() && node != nullptr; ++j) {
                if (node->is_object()) {
                    const auto found = node->find(segments[j]);
                    node = found == node->end() ? nullptr : &*found;
                } else if (node->is_array()) {
                    size_t index = 0;
                    const auto [end, error] =
                        std::from_chars(segments[j].data(), segments[j].data() + segments[j].size(), index);
                    // The whole segment must be a number: "2" picks the third element, while "2x",
                    // "-1" or an index past the end gives no node.
                    const bool whole = error == std::errc() && end == segments[j].data() + segments[j].size();
                    node = whole && index < node->size() ? &(*node)[index] : nullptr;
                } else {
                    node = nullptr;
                }
            }
            // node points inside json, so the owning pointer goes along with it; the cache may
            // drop its own reference at any time.
            return {DatabaseSnapshot(key, json, node), std::nullopt};
        }
        auto json = std::make_shared<const Json>(loadFolder(folder.string()));
        return {DatabaseSnapshot(key, json, json.get()), std::nullopt};
    } catch (const std::exception& e) {
        return {std::nullopt, DatabaseError{DatabaseError::Code::ReadFailed, e.what()}};
    }
}

std::shared_ptr<const DatabaseSnapshot::Json> LocalRealtimeDatabase::loadFile(const std::string& file) {
    {
        std::lock_guard lock(mutex_);
        auto found = cache_.find(file);
        if (found != cache_.end()) {
            found->second.lastUse = ++useCounter_;
            return found->second.json;
        }
    }
    // Reading and parsing happen outside the lock so that other workers can use the cache
    // meanwhile. Two workers may parse the same file at once; the later one replaces the entry.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("Cannot read " + file);
    std::shared_ptr<const Json> json;
    try {
        json = std::make_shared<const Json>(engine::json::Parse(text));
    } catch (const engine::json::ParseError& e) {
        throw std::runtime_error("Cannot parse " + file + ": " + e.what());
    }
    std::lock_guard lock(mutex_);
    cache_[file] = CachedFile{json, ++useCounter_};
    // The entry just stored has the highest lastUse, so a ninth file pushes out the one used
    // longest ago, never itself.
    while (cache_.size() > kCachedFiles) {
        auto oldest = cache_.begin();
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        cache_.erase(oldest);
    }
    return json;
}

DatabaseSnapshot::Json LocalRealtimeDatabase::loadFolder(const std::string& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    // Directory order is unspecified. Sorting makes the merge repeatable: where two entries give
    // the same name, the later one wins.
    std::sort(entries.begin(), entries.end());
    Json node = Json::object();
    for (const auto& entry : entries) {
        if (isDirectory(entry)) {
            node[entry.filename().string()] = loadFolder(entry.string());
        } else if (entry.extension() == ".json" && isFile(entry)) {
            const auto json = loadFile(entry.string());
            if (!json->is_object()) continue;
            for (const auto& [name, value] : json->items()) node[name] = value;
        }
    }
    return node;
}

}  // namespace engine::sdk
