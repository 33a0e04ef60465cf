#pragma once

#include <string_view>

namespace engine {

// The root of every class that carries a run-time name (screen names, click tracking, error texts).
// The name never comes from typeid: each class declares it once with ENGINE_TYPE_NAME.
class TypeNamed {
public:
    virtual ~TypeNamed() = default;
    // The name of the most derived class that declared one.
    virtual std::string_view TypeName() const = 0;
};

}  // namespace engine

// Declares the class's run-time name: a constant `kTypeName` (for code that knows the class) and the
// override of `TypeName()` (for code that holds a base). Put it first in the class body; it leaves the
// access at public. The class must derive, directly or not, from engine::TypeNamed.
//     class HomeView : public UIView { ENGINE_TYPE_NAME(HomeView) ... };
#define ENGINE_TYPE_NAME(ClassName)                           \
public:                                                       \
    static constexpr std::string_view kTypeName = #ClassName; \
    std::string_view TypeName() const override {              \
        return kTypeName;                                     \
    }
