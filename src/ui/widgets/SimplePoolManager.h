#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/GeneralException.h"
#include "foundation/LogUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "foundation/TypeName.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/IPoolElement.h"

// A pool of copies of one template that carry a component T. Copies wait inactive under the holding
// transform; PoolInstantiate hands out the one given back last (no search) and grows the pool by one
// copy when none waits; PoolDestroy takes an element back. The pool never destroys nor shrinks. An
// element is either waiting (inactive, under the holder, listed once) or handed out (under its user,
// not listed). Elements that implement IPoolElement are told about both moves. Main thread only.
//
// A pool default-constructed (a field of a component that was copied before its owner built the pool)
// has no template: its first PoolInstantiate raises the "maybe construction not called" error.
template <class T>
class SimplePoolManager {
public:
    SimplePoolManager() = default;
    // Keeps the template and the holder and creates nCreate waiting copies. A null template raises
    // "template is null." and sets nothing up.
    SimplePoolManager(engine::SceneObject* templ, engine::Transform* deactiveTransform, int32_t nCreate) {
        if (!templ) throw GeneralException("template is null.");
        _template = templ;
        _deactiveTransform = deactiveTransform;
        create(nCreate);
    }

    // Adds nCreate waiting copies. A copy without a T raises "GetComponent<T> is null. (SimplePoolManager
    // constructor)" (the copies made before it stay; the failed copy is destroyed).
    void create(int32_t nCreate) {
        for (int32_t i = 0; i < nCreate; ++i) {
            T* element = newCopy(_deactiveTransform.Get());
            element->sceneObject()->SetActive(false);
            _deactiveList.push_back(element);
        }
    }

    // An element, active, the last child of transformToActive (local placement kept, not the world
    // one): the one given back last, or a new copy when none waits.
    T* PoolInstantiate(engine::Transform* transformToActive) {
        T* element = popWaiting();
        if (element) {
            QuickObjectUtils::SetParent(element->sceneObject(), transformToActive, false);
        } else {
            if (!_template)
                throw LogUtils::Exception(
                    "template is null (maybe construction not called but object was created by serializing)");
            element = newCopy(transformToActive);
        }
        // A new copy takes the template's active flag; it must come out as active as a reused one.
        element->sceneObject()->SetActive(true);
        notify(element, &IPoolElement::PoolElementInstantiated);
        return element;
    }

    // Takes the element back: hidden and moved under the holder. An element already waiting logs
    // "SimplePoolManager<T> error: Deactivating a deactivated element!" and stays listed once.
    void PoolDestroy(T* elementToDeactivate) {
        notify(elementToDeactivate, &IPoolElement::PoolElementPreDestroy);
        elementToDeactivate->sceneObject()->SetActive(false);
        QuickObjectUtils::SetParent(elementToDeactivate->sceneObject(), _deactiveTransform.Get(), false);
        const engine::Ref<T> ref = elementToDeactivate;
        if (std::find(_deactiveList.begin(), _deactiveList.end(), ref) != _deactiveList.end()) {
            LogUtils::LogError("SimplePoolManager<" + TypeNameOf<T>() +
                               "> error: Deactivating a deactivated element!");
            return;
        }
        _deactiveList.push_back(ref);
    }

    // The number of copies waiting.
    int32_t DeactiveCount() const { return static_cast<int32_t>(_deactiveList.size()); }

private:
    T* newCopy(engine::Transform* parent) {
        engine::SceneObject* copy =
            QuickObjectUtils::Instantiate(parent ? parent->sceneObject() : nullptr, _template.Get());
        T* element = copy->GetComponent<T>();
        if (!element) {
            engine::Scene::Destroy(copy);
            throw LogUtils::Exception("GetComponent<" + TypeNameOf<T>() +
                                      "> is null. (SimplePoolManager constructor)");
        }
        return element;
    }

    // The element given back last; entries whose object was destroyed from outside are dropped.
    T* popWaiting() {
        while (!_deactiveList.empty()) {
            T* element = _deactiveList.back().Get();
            _deactiveList.pop_back();
            if (element && !element->IsDestroying()) return element;
        }
        return nullptr;
    }

    static void notify(T* element, void (IPoolElement::*call)()) {
        auto* poolElement = dynamic_cast<IPoolElement*>(element);
        if (!poolElement) return;
        try {
            (poolElement->*call)();
        } catch (...) {
            // The element's own failure must not leave the pool's bookkeeping half done.
        }
    }

    engine::Ref<engine::SceneObject> _template;
    engine::Ref<engine::Transform> _deactiveTransform;
    std::vector<engine::Ref<T>> _deactiveList;  // waiting copies; the last is handed out first
};
