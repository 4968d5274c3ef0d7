#pragma once
// Scene objects: named nodes of a scene's hierarchy that carry a Transform and components.
//
// Ownership: a Scene owns its root objects, an object owns its children and its components, and the template
// store owns the templates. An object that is in no scene (a template, or one still being built by a loader) gets
// no lifecycle calls. Activation: `activeSelf` is the object's own flag; `activeInHierarchy` also needs every
// ancestor active. Components hear of activation through World (creation hook, enable, disable).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class WorldBase;

// On a cache line of its own, with what a move, a look-up or a system's pass reads laid out first: the handle, the
// flags, the layer, the parent and the transform's state up to its world matrix fill the first three lines, so a
// horde's every-frame work on an object touches three lines instead of four or five spread over it.
class alignas(64) SceneObject final : public Object {
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // own flag and every ancestor's flag

public:
    int layer = 0;                  // 0 .. 31, named in assets/layers.json; on a live object change it with SetLayer

private:
    WorldBase* world_ = nullptr;
    SceneObject* parent_ = nullptr;

public:
    Transform transform{*this};

private:
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    // Changes the layer and tells the systems that keep it for a still object (culling) at once.
    void SetLayer(int newLayer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates this object; components below hear of it at once.
    void SetActive(bool active);

    // The scene this object is in (nullptr for templates and objects under construction).
    Scene* scene() const { return scene_; }
    // The world of its scene or template store.
    WorldBase* world() const { return world_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Room for `count` children, so that objects parented here later (a pool's instances) do not grow the list.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // "Root/Child/Leaf": names from the top of the hierarchy.
    std::string Path() const;

    // Component look-ups: on this object, below it (depth first, this object first) or above it.
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Adds a component; if the object is live and active it is created (and enabled) at once.
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(std::make_unique<T>())); }
    Component* AddComponent(std::unique_ptr<Component> component);

    // Appends a new child object (not yet active in any world until this object is).
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    SceneObject* CreateChild(std::string childName);

private:
    friend class WorldBase;
    friend class Scene;
    friend class Transform;
    friend class TemplateStore;
    friend class SceneObjectAccess;

};

// ---- templates ----

namespace detail {

// The cast of a component to T by the component's most-derived type: whether that type is a T is learned once,
// from dynamic_cast, and kept by the address of its type_info (typeid reads it from the object's vtable). A
// dynamic_cast walks the class tree comparing type names; this compares one pointer. Interfaces that are not
// components (listeners) are cross-casts and keep dynamic_cast. Main thread only, like the handle table.
template <class T>
struct ComponentCast {
    template <class C>
    static T* From(C* c) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, C>) {
            return c;
        } else if constexpr (std::is_base_of_v<C, T>) {
            return IsA(*c) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

private:
    struct Entry {
        const std::type_info* type;
        bool isA;
    };
    static constexpr size_t kSize = 64;  // distinct component types asked about per T; more fall back

    template <class C>
    static bool IsA(C& c) {
        static Entry table[kSize] = {};
        const std::type_info* type = &typeid(c);
        size_t h = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSize - 1);
        for (size_t probe = 0; probe < kSize; ++probe, h = (h + 1) & (kSize - 1)) {
            Entry& e = table[h];
            if (e.type == type) return e.isA;
            if (!e.type) {
                e = {type, dynamic_cast<T*>(&c) != nullptr};
                return e.isA;
            }
        }
        return dynamic_cast<T*>(&c) != nullptr;
    }
};

}  // namespace detail

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* t = detail::ComponentCast<T>::From(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (T* t = detail::ComponentCast<T>::From(c.get())) out.push_back(t);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
