#pragma once
// A component base with a per-type cache of component look-ups on its own object.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

class ImprovedBehaviour : public engine::Component {
public:
    // The component of type T on the same object, through the cache. A miss is not stored, so the next call asks
    // again; a cached component that has since been destroyed reads as nullptr.
    template <class T>
    T* GetComponent() {
        if (!cachedComponents) cachedComponents = std::make_unique<Cache>();
        auto it = cachedComponents->find(std::type_index(typeid(T)));
        if (it != cachedComponents->end()) return static_cast<T*>(it->second.Get());
        T* found = engine::Component::GetComponent<T>();
        if (found) cachedComponents->emplace(std::type_index(typeid(T)), engine::Ref<engine::Component>(found));
        return found;
    }

private:
    using Cache = std::unordered_map<std::type_index, engine::Ref<engine::Component>>;
    std::unique_ptr<Cache> cachedComponents;  // created on first use, never cleared
};
