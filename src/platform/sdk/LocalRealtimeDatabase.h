#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/sdk/RealtimeDatabase.h"

namespace engine::sdk {

// The embedded realtime database: a read-only tree kept in a folder, read on the shared background
// workers. Layout: a node's children are its subfolders (one child each, by folder name) and the
// members of the JSON object files in its folder. Such a file holds the children whose names start
// with the file's name, so large nodes are split by prefix ("dict2/t.json" holds "tab", "table", ...);
// a child is looked for in the file with the longest matching prefix. Below a member, the path goes
// on inside the JSON. Parsed files are kept for later reads (a few at a time).
class LocalRealtimeDatabase : public IRealtimeDatabase {
public:
    // The shipped database: the "dictionary" folder of the resources.
    static std::string EmbeddedFolder();
    // A location "file://" + folder serves that folder; any other location (the remote addresses the
    // game is configured with) serves the embedded folder, as there is no remote database here.
    static std::shared_ptr<LocalRealtimeDatabase> Open(std::string_view location);

    explicit LocalRealtimeDatabase(std::string folder);

    void Read(const std::string& path, ReadCallback done) override;

    const std::string& folder() const { return folder_; }

    static constexpr size_t kCachedFiles = 8;

private:
    using Json = DatabaseSnapshot::Json;

    DatabaseReadResult readNow(const std::string& path);
    // The parsed file, from the cache when there; throws on a file that cannot be read or parsed.
    std::shared_ptr<const Json> loadFile(const std::string& file);
    // A folder as one JSON object (subfolders and file members); throws like loadFile.
    Json loadFolder(const std::string& folder);

    const std::string folder_;

    struct CachedFile {
        std::shared_ptr<const Json> json;
        uint64_t lastUse = 0;
    };
    std::mutex mutex_;
    std::map<std::string, CachedFile> cache_;  // guarded by mutex_
    uint64_t useCounter_ = 0;                  // guarded by mutex_
};

}  // namespace engine::sdk
