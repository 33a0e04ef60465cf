#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/DatabaseSnapshot.h"

namespace engine::sdk {

struct DatabaseError {
    enum class Code {
        InvalidPath,  // a path segment is empty, ".", ".." or holds "\" or a control character
        ReadFailed,   // the stored data could not be read or parsed
    };
    Code code;
    std::string message;
};

// The answer to one read: a snapshot, or an error.
struct DatabaseReadResult {
    std::optional<DatabaseSnapshot> snapshot;
    std::optional<DatabaseError> error;

    bool ok() const { return snapshot.has_value(); }
};

class DatabaseRef;

// A read-only realtime database: a tree of named nodes addressed by "/"-separated paths.
class IRealtimeDatabase : public std::enable_shared_from_this<IRealtimeDatabase> {
public:
    using ReadCallback = std::function<void(const DatabaseReadResult&)>;

    virtual ~IRealtimeDatabase() = default;

    // Reads the node at `path` ("" is the root). The answer runs `done` on a worker thread of the
    // database, never on the caller's thread and never inside the call; reads started together may
    // answer in any order and at the same time. Thread-safe.
    virtual void Read(const std::string& path, ReadCallback done) = 0;

    DatabaseRef Root();
};

// A location in a database: cheap to copy, safe to use from any thread.
class DatabaseRef {
public:
    DatabaseRef(std::shared_ptr<IRealtimeDatabase> database, std::string path);

    // The node below this one; `path` may hold several "/"-separated segments.
    DatabaseRef Child(std::string_view path) const;
    const std::string& path() const { return path_; }
    // The last segment of the path; empty for the root.
    std::string key() const;

    // IRealtimeDatabase::Read of this node.
    void Read(IRealtimeDatabase::ReadCallback done) const;

private:
    std::shared_ptr<IRealtimeDatabase> database_;
    std::string path_;
};

}  // namespace engine::sdk
