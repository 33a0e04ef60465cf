/*
 * Numbers objects from a process-wide atomic counter and clears an object's shared alive flag when
 * it is destroyed.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int32_t> lastInstanceId{0};
}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(++lastInstanceId) {}

Object::~Object() {
    // A null block means liveness() was never called, so nobody shares the flag.
    if (liveness_) liveness_->alive = false;
}

const std::shared_ptr<detail::Liveness>& Object::liveness() const {
    if (!liveness_) liveness_ = std::make_shared<detail::Liveness>();
    return liveness_;
}

}  // namespace engine
