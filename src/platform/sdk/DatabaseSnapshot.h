#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::sdk {

// A node of the realtime database as it was when read: its key and its value, a JSON tree. Children
// come in stored order: the members of an object as the data lists them, the items of an array keyed
// "0", "1", ... Copies share the tree. Immutable, so safe to hand between threads.
class DatabaseSnapshot {
public:
    using Json = nlohmann::ordered_json;

    // A node without data.
    explicit DatabaseSnapshot(std::string key);
    // `value` may be null for a node without data.
    DatabaseSnapshot(std::string key, std::shared_ptr<const Json> root, const Json* value);

    const std::string& key() const { return key_; }
    bool exists() const { return value_ != nullptr; }
    bool hasChildren() const;
    size_t childrenCount() const;
    std::vector<DatabaseSnapshot> children() const;
    // The named direct child; one without data when there is none.
    DatabaseSnapshot child(std::string_view name) const;

    // A text leaf as it is; any other value as compact JSON; empty for a node without data.
    std::string text() const;
    // The value; JSON null for a node without data.
    const Json& value() const;

private:
    std::string key_;
    std::shared_ptr<const Json> root_;  // keeps value_ alive
    const Json* value_ = nullptr;
};

}  // namespace engine::sdk
