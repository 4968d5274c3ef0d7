/*
 * Walks object trees depth first and writes one indented line for each object, followed by one
 * line for each of its components. A component's fields are collected by handing a JsonFieldWriter
 * to its Describe, and references among them go through DumpWriter, which turns pointers into
 * readable paths. DumpScene starts its roots at depth 1, so they sit indented under the scene's
 * header line.
 */
#include "engine/core/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/FieldVisitors.h"

namespace engine {

namespace {

class DumpWriter final : public FieldWriter {
public:
    explicit DumpWriter(WorldBase& world) : world_(world) {}
    // A component is written as the reference to its object plus a "component" key, such as
    // {"ref": "Root/Child", "component": "RigidBody"}. A target that is neither a scene object nor
    // a component has no path, so only its instance ID is written.
    void WriteReference(const Object* target, Json& out) override {
        if (!target) {
            out = nullptr;
            return;
        }
        const SceneObject* object = dynamic_cast<const SceneObject*>(target);
        const Component* component = dynamic_cast<const Component*>(target);
        if (component) object = &component->gameObject();
        if (!object) {
            out = {{"object", target->GetInstanceID()}};
            return;
        }
        // Inside a template: name the template and the path below its root.
        const SceneObject* root = object;
        while (root->parent()) root = root->parent();
        const std::string templateName = world_.templates.NameOf(root);
        if (!templateName.empty()) {
            out = {{"template", templateName}};
            // For root "Car" and path "Car/Body/Wheel", substr(4) gives "Body/Wheel". The root
            // itself gets no "path": its own path has no slash, so substr would start past the end
            // and throw.
            if (root != object) out["path"] = object->Path().substr(root->name.size() + 1);
        } else {
            out = {{"ref", object->Path()}};
        }
        if (component) out["component"] = component->TypeName();
    }

private:
    WorldBase& world_;
};

std::string Vec(Vector3 v) {
    char buf[96];
    v += Vector3(0.0f);  // prints -0 as 0
    // Four significant digits are kept, so 1234.56 prints as 1235.
    std::snprintf(buf, sizeof buf, "(%.4g, %.4g, %.4g)", double(v.x), double(v.y), double(v.z));
    return buf;
}

}  // namespace

void DumpObject(WorldBase& world, const SceneObject& object, std::ostream& out, int depth) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const std::string& layer = world.layers.LayerToName(object.layer);
    out << indent << object.name << (object.activeSelf() ? "" : " [inactive]") << " layer="
        << (layer.empty() ? std::to_string(object.layer) : layer);
    if (object.tag != "Untagged") out << " tag=" << object.tag;
    out << " position=" << Vec(object.transform.localPosition())
        << " rotation=" << Vec(object.transform.localEulerAngles()) << " scale=" << Vec(object.transform.localScale())
        << "\n";
    DumpWriter writer(world);
    for (const auto& c : object.components()) {
        Json fields = Json::object();
        JsonFieldWriter visitor(fields, writer);
        c->Describe(visitor);
        out << indent << "  + " << c->TypeName() << (c->enabled() ? "" : " [disabled]");
        if (!fields.empty()) out << " " << fields.dump();
        const std::vector<std::string> ops = OperationNames(*c);
        if (!ops.empty()) {
            out << " operations:";
            for (const std::string& op : ops) out << " " << op;
        }
        out << "\n";
    }
    for (const auto& child : object.children()) DumpObject(world, *child, out, depth + 1);
}

void DumpScene(WorldBase& world, const Scene& scene, std::ostream& out) {
    out << "scene " << scene.buildIndex << " \"" << scene.name << "\" (" << scene.path << ")\n";
    for (const auto& root : scene.rootObjects()) DumpObject(world, *root, out, 1);
}

}  // namespace engine
