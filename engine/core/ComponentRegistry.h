#pragma once
// Component types by name, so scene files can create them and templates can be copied.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    static ComponentRegistry& Instance();

    void Register(std::string_view name, Factory factory);
    // A new component with constructor defaults, or nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        Factory factory;
    };
    std::vector<Entry> entries_;
};

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() {
        ComponentRegistry::Instance().Register(T::kTypeName, +[]() -> std::unique_ptr<Component> {
            return std::make_unique<T>();
        });
    }
};

}  // namespace engine

#define ENGINE_REGISTER_CAT2(a, b) a##b
#define ENGINE_REGISTER_CAT(a, b) ENGINE_REGISTER_CAT2(a, b)
// Registers a component type (with ENGINE_COMPONENT in its class) under its type name. Use in one .cpp file.
#define ENGINE_REGISTER_COMPONENT(Type) \
    static const ::engine::ComponentRegistrar<Type> ENGINE_REGISTER_CAT(componentRegistrar_, __LINE__){};
