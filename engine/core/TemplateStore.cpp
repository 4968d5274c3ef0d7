/*
 * Loads named templates on first request, owns them, and finds them again by name or by root
 * pointer. A load passes through two states: the name sits on loading_ while its objects are
 * built, then the root sits in building_ while its fields are read, and only a finished root moves
 * into templates_. That split lets a template's fields refer to the template itself, while
 * building it out of itself is refused. Loading can re-enter Get for other templates, so both
 * records must be undone on failure too.
 */
#include "engine/core/TemplateStore.h"

#include <algorithm>

#include "engine/core/JsonFile.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/SceneLoaderLocal.h"
#include "engine/core/detail/SceneObjectAccess.h"

namespace engine {

namespace {
// Template names come from data files and become paths: keep them inside the templates folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    // Two dots are refused anywhere, so "a..b" fails as well as "../a"; a single dot passes.
    if (name.find("..") != std::string::npos || name.find("//") != std::string::npos) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '/' || c == '.';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

TemplateStore::~TemplateStore() { Clear(); }

SceneObject* TemplateStore::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

SceneObject* TemplateStore::Get(const std::string& name, LoadError& error) {
    if (SceneObject* t = Find(name)) return t;
    if (auto it = building_.find(name); it != building_.end()) return it->second;  // refers to itself
    const std::string path = "templates/" + name + ".json";
    if (!SafeName(name)) {
        error = {ShortText(path), "", "not a valid template name (letters, digits, _ - . and / only, inside templates/)"};
        return nullptr;
    }
    // A template whose objects use it again through "template" would be copied into itself without end.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        // With loading_ holding a, b and a requested again, the text becomes "a -> b -> a".
        std::string chain;
        for (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end(); ++it) chain += *it + " -> ";
        error = {path, "", "uses itself through \"template\" (" + chain + name + ")"};
        return nullptr;
    }
    if (loading_.size() >= kMaxTemplateNesting) {
        error = {path, "", "templates use templates more than " + std::to_string(kMaxTemplateNesting) + " deep"};
        return nullptr;
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    loading_.push_back(name);
    const bool ok = LoadObjectsFile(world_, path, true, roots, error, [&](SceneObject& root) {
        SceneObjectAccess::SetWorldRecursive(root, &world_);
        building_[name] = &root;
        loading_.pop_back();  // built: its fields may refer to it
    });
    // When loading fails before the callback runs, the name is still on the stack; otherwise it
    // was popped there. The cycle check keeps a name from being stacked twice, so this cannot
    // remove an outer entry.
    if (!loading_.empty() && loading_.back() == name) loading_.pop_back();
    // On failure the root dies with roots at return, so its pointer must not stay findable.
    building_.erase(name);
    if (!ok) return nullptr;
    SceneObject* root = roots.front().get();
    SceneObjectAccess::SetWorldRecursive(*root, &world_);
    templates_[name] = std::move(roots.front());
    return root;
}

// Compares root pointers, so a child of a template yields "". Roots still reading their fields are
// found too.
std::string TemplateStore::NameOf(const SceneObject* object) const {
    for (const auto& [name, root] : templates_) {
        if (root.get() == object) return name;
    }
    for (const auto& [name, root] : building_) {
        if (root == object) return name;
    }
    return {};
}

// The root must not be null. Reusing a name destroys the root stored under it, and pointers to
// that one end with it.
SceneObject* TemplateStore::Add(const std::string& name, std::unique_ptr<SceneObject> root) {
    SceneObject* r = root.get();
    SceneObjectAccess::SetWorldRecursive(*r, &world_);
    templates_[name] = std::move(root);
    return r;
}

void TemplateStore::Clear() { templates_.clear(); }

}  // namespace engine
