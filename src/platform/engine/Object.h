#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/TypeName.h"

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; `alive` turns false when the object is freed.
struct Liveness {
    bool alive = true;
};
}  // namespace detail

// Base of everything the engine names and hands out by reference: scene objects, components, assets.
// Objects are not copyable; they are owned by the scene (scene objects and components) or by the
// resource cache (assets), and are reached across frames only through Ref<T>.
class Object : public TypeNamed {
    ENGINE_TYPE_NAME(Object)

public:
    explicit Object(std::string name = {});
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its scene object's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Unique for the run, counting up from 1.
    int32_t instanceId() const { return instanceId_; }

    // The liveness block that Refs to this object share; made on first request.
    const std::shared_ptr<detail::Liveness>& liveness() const;

private:
    std::string name_;
    int32_t instanceId_;
    mutable std::shared_ptr<detail::Liveness> liveness_;
};

}  // namespace engine
