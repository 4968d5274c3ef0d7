// Copying an object hierarchy: the structure first, then every described field, with references that point
// inside the copied hierarchy remapped to the copy.

#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/FieldVisitors.h"
#include "engine/core/detail/SceneObjectAccess.h"

namespace engine {

namespace {

// Holds what the structure pass hands to the field pass. The map takes each copied object and
// component to its copy, while the list keeps component pairs in creation order for Clone to walk.
class CopyMap final : public FieldCopier {
public:
    Object* Remap(Object* original) override {
        auto it = map.find(original);
        // Whatever has no entry comes back unchanged: a reference that leaves the copied hierarchy
        // stays on its target, and null stays null.
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<Component*, Component*>> components;  // original, copy
};

// Builds the copy depth first and records every pair on the way. No described field is read here,
// because a field may refer to an object that a later branch has yet to create.
std::unique_ptr<SceneObject> CopyStructure(const SceneObject& from, CopyMap& map) {
    auto to = std::make_unique<SceneObject>(from.name);
    to->layer = from.layer;
    to->tag = from.tag;
    SceneObjectAccess::SetActiveFlag(*to, from.activeSelf());
    to->transform.SetLocalPosition(from.transform.localPosition());
    to->transform.SetLocalRotation(from.transform.localRotation());
    to->transform.SetLocalScale(from.transform.localScale());
    map.map[&from] = to.get();
    for (const auto& c : from.components()) {
        std::unique_ptr<Component> copy = ComponentRegistry::Instance().Create(c->TypeName());
        if (!copy) {
            // An unregistered type costs only this component. No pair is recorded, so the field
            // pass does not visit it.
            Log::Error(std::string("World: cannot copy component '") + c->TypeName() + "' (type not registered)", c.get());
            continue;
        }
        copy->SetEnabled(c->enabled());
        SceneObjectAccess::SetOwner(*copy, *to);
        map.map[c.get()] = copy.get();
        map.components.emplace_back(c.get(), copy.get());
        SceneObjectAccess::Components(*to).push_back(std::move(copy));
    }
    for (const auto& child : from.children()) {
        std::unique_ptr<SceneObject> c = CopyStructure(*child, map);
        SceneObjectAccess::SetParentPointer(*c, to.get());
        SceneObjectAccess::Children(*to).push_back(std::move(c));
    }
    return to;
}

}  // namespace

std::unique_ptr<SceneObject> WorldBase::Clone(const SceneObject& original) {
    CopyMap map;
    std::unique_ptr<SceneObject> root = CopyStructure(original, map);
    SceneObjectAccess::SetWorldRecursive(*root, this);
    FieldCollector collector;
    for (auto& [from, to] : map.components) {
        // One collector serves the whole loop, so the previous component's values must go before
        // the next one is described.
        collector.values.clear();
        from->Describe(collector);
        FieldApplier applier(collector.values, map);
        to->Describe(applier);
    }
    return root;
}

}  // namespace engine
