#include "platform/sdk/RealtimeDatabase.h"

namespace engine::sdk {

DatabaseRef IRealtimeDatabase::Root() {
    return DatabaseRef(shared_from_this(), {});
}

DatabaseRef::DatabaseRef(std::shared_ptr<IRealtimeDatabase> database, std::string path)
    : database_(std::move(database)), path_(std::move(path)) {}

DatabaseRef DatabaseRef::Child(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) return *this;
    return DatabaseRef(database_, path_.empty() ? std::string(path) : path_ + "/" + std::string(path));
}

std::string DatabaseRef::key() const {
    const size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void DatabaseRef::Read(IRealtimeDatabase::ReadCallback done) const {
    database_->Read(path_, std::move(done));
}

}  // namespace engine::sdk
