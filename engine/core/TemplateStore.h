#pragma once
// Templates: object hierarchies loaded once from assets/templates/<name>.json and kept outside every scene.
// They get no lifecycle calls; World::Instantiate copies them. "The template" of a pooled or spawned object is
// the stored object itself, so pools and look-ups key on its identity.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class WorldBase;
struct LoadError;

// How many templates may use one another through "template" inside one another (the shipped data uses 2).
inline constexpr size_t kMaxTemplateNesting = 16;

class TemplateStore {
public:
    explicit TemplateStore(WorldBase& world) : world_(world) {}
    ~TemplateStore();

    // The template named `name` ("enemies/walker"), loading it on first use; nullptr with `error` on failure.
    SceneObject* Get(const std::string& name, LoadError& error);
    // Already loaded, or nullptr.
    SceneObject* Find(const std::string& name) const;
    // The name of a stored template root, or "" when `object` is not one.
    std::string NameOf(const SceneObject* object) const;
    // Adds a template built in code (tests, tools).
    SceneObject* Add(const std::string& name, std::unique_ptr<SceneObject> root);
    int count() const { return static_cast<int>(templates_.size()); }
    void Clear();

private:
    WorldBase& world_;
    std::map<std::string, std::unique_ptr<SceneObject>> templates_;
    std::map<std::string, SceneObject*> building_;  // templates whose fields are being read
    std::vector<std::string> loading_;               // templates whose objects are being built, outermost first
};

}  // namespace engine
