#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Ref.h"

// A component of which many exist, each listed once in T's list when it is created. Entries are
// removed only when the engine is reset: a destroyed component stays listed and reads as null, and
// users skip it. T is the concrete class itself. Main thread only.
template <class T>
class MultiMono : public engine::Component {
public:
    // The list itself, in creation order.
    static std::vector<engine::Ref<T>>& Instances() {
        struct List {
            std::vector<engine::Ref<T>> instances;
        };
        return engine::EngineContext::Store<List>().instances;
    }

protected:
    // The creation step: adds this component unless listed. A class that overrides it calls it first.
    void Awake() override {
        auto& list = Instances();
        const engine::Ref<T> self(static_cast<T*>(this));
        if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
    }
};
