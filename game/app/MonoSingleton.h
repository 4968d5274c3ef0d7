#pragma once
// Base of every scene singleton. `Instance()` finds the live component of type T on first use and logs
// "<full type name> MonoSingleton is null" when there is none. The first component of a type to be created keeps
// the place; a destroyed one counts as absent, so the next level's copy takes over. A missing singleton is
// looked up (and reported) once per level, that is until a scene is loaded or unloaded, not on every call:
// callers ask every frame, and a scene walk and a log line per frame help nobody. A component of the type
// that starts meanwhile takes the place at once.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"

// The type name used in the singleton's error message: T::kFullName ("Korvane.UI.MenuUI") when the class gives
// one, otherwise its registered type name.
template <class T>
std::string SingletonTypeName() {
    if constexpr (requires { T::kFullName; }) {
        return T::kFullName;
    } else {
        return T::kTypeName;
    }
}

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The current instance, or nullptr (with an error in the log) when none is live.
    static T* Instance() {
        if (T* live = instance_.Get()) return live;
        engine::World* world = engine::World::CurrentOrNull();
        if (world && world->scenes.generation() == missingIn_) return nullptr;
        if (world) instance_ = world->FindObjectOfType<T>();
        if (T* found = instance_.Get()) return found;
        if (world) missingIn_ = world->scenes.generation();
        engine::Log::Error(SingletonTypeName<T>() + " MonoSingleton is null");
        return nullptr;
    }

    // As Instance, without the error: for callers that work on without the singleton (a spawn path that falls
    // back to making copies when no pool manager is loaded).
    static T* InstanceIfAny() {
        if (T* live = instance_.Get()) return live;
        engine::World* world = engine::World::CurrentOrNull();
        if (!world || world->scenes.generation() == quietMissingIn_) return nullptr;
        instance_ = world->FindObjectOfType<T>();
        if (T* found = instance_.Get()) return found;
        quietMissingIn_ = world->scenes.generation();
        return nullptr;
    }

protected:
    // Subclasses that override the creation hook call this first.
    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> instance_;
    static inline uint64_t missingIn_ = 0;  // the scenes' generation of the last failed look-up
    static inline uint64_t quietMissingIn_ = 0;  // the same for InstanceIfAny
};
