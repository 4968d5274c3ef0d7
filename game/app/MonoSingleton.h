#pragma once
// Base of every scene singleton. `Instance()` finds the live component of type T on first use and logs
// "<full type name> MonoSingleton is null" when there is none. The first component of a type to be created keeps
// the place; a destroyed one counts as absent, so the next level's copy takes over.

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
        if (!instance_ && engine::World::CurrentOrNull()) {
            instance_ = engine::World::Current().FindObjectOfType<T>();
        }
        if (!instance_) engine::Log::Error(SingletonTypeName<T>() + " MonoSingleton is null");
        return instance_.Get();
    }

protected:
    // Subclasses that override the creation hook call this first.
    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> instance_;
};
