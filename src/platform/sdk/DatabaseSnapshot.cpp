/*
 * Gives read-only views into one shared JSON tree. Each snapshot with a value points at its node
 * and shares ownership of the root, which children() and child() pass on, so a child stays valid
 * after its parent is gone. A null node pointer means no value and reads as no children and empty
 * text.
 */
#include "platform/sdk/DatabaseSnapshot.h"

namespace engine::sdk {

DatabaseSnapshot::DatabaseSnapshot(std::string key) : key_(std::move(key)) {}

DatabaseSnapshot::DatabaseSnapshot(std::string key, std::shared_ptr<const Json> root, const Json* value)
    : key_(std::move(key)), root_(std::move(root)), value_(value) {}

bool DatabaseSnapshot::hasChildren() const {
    return childrenCount() > 0;
}

size_t DatabaseSnapshot::childrenCount() const {
    // The type test is needed because size() is 1 for a plain number or string.
    return value_ != nullptr && (value_->is_object() || value_->is_array()) ? value_->size() : 0;
}

std::vector<DatabaseSnapshot> DatabaseSnapshot::children() const {
    std::vector<DatabaseSnapshot> list;
    if (value_ == nullptr) return list;
    if (value_->is_object()) {
        for (const auto& [name, item] : value_->items()) list.emplace_back(name, root_, &item);
    } else if (value_->is_array()) {
        // Array items take their index as key: "0", "1" and so on.
        for (size_t i = 0; i < value_->size(); ++i)
            list.emplace_back(std::to_string(i), root_, &(*value_)[i]);
    }
    return list;
}

DatabaseSnapshot DatabaseSnapshot::child(std::string_view name) const {
    const std::string key(name);
    if (value_ != nullptr && value_->is_object()) {
        const auto found = value_->find(key);
        if (found != value_->end()) return DatabaseSnapshot(key, root_, &*found);
    }
    return DatabaseSnapshot(key);
}

std::string DatabaseSnapshot::text() const {
    if (value_ == nullptr) return {};
    // Returned as it is, since dump() would add quotes and escapes.
    if (value_->is_string()) return value_->get<std::string>();
    return value_->dump();
}

const DatabaseSnapshot::Json& DatabaseSnapshot::value() const {
    // Static, so the returned reference outlives the call.
    static const Json none;
    return value_ != nullptr ? *value_ : none;
}

}  // namespace engine::sdk
