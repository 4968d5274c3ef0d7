/*
 * Turns a JSON scene or template file into object trees in two passes. The first builds each
 * object with its transform, components and children, and queues each component entry with its
 * JSON. The second hands the queued JSON to the component's Describe, so a reference may point to
 * an object that comes later in the file. Builder keeps the first error, and LoadObjectsFile then
 * empties the result. The parsed JSON and the roots vector must stay alive until the second pass
 * ends, because Builder holds pointers to both.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonFile.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/FieldVisitors.h"
#include "engine/core/detail/SceneLoaderLocal.h"
#include "engine/core/detail/SceneObjectAccess.h"

namespace engine {

namespace {

const char* const kObjectKeys[] = {"name", "active", "layer", "tag", "position", "rotation", "scale",
                                   "template", "components", "children"};

class Builder final : public FieldReader {
public:
    Builder(WorldBase& world, std::string file) : world_(world), file_(std::move(file)) {}

    // Keeps only the first error, so the report names the earliest fault and not one that follows
    // from it. The reason must not be empty, because LoadError::empty() looks at nothing else.
    // Returns false so that callers can fail in one statement.
    bool Fail(const std::string& place, const std::string& reason) {
        if (error_.empty()) error_ = {file_, place, reason};
        return false;
    }
    const LoadError& error() const { return error_; }

    // `at` is the JSON pointer of `j`, used in error places; it is empty for a template file's
    // root. Keys are applied in the fixed order below, whatever their order in the file. A null
    // result means that an error has been recorded.
    std::unique_ptr<SceneObject> BuildObject(const Json& j, const std::string& at) {
        if (!j.is_object()) {
            Fail(at.empty() ? "/" : at, std::string("expected an object, found ") + j.type_name());
            return nullptr;
        }
        // Unknown keys are refused before anything is built, so a misspelt "postion" fails the
        // load instead of leaving the object at its default place.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys)) {
                Fail(at + "/" + ShortText(it.key()), "unknown key (expected one of name, active, layer, tag, position, "
                                          "rotation, scale, template, components, children)");
                return nullptr;
            }
        }
        std::unique_ptr<SceneObject> object;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                Fail(at + "/template", "expected a template name");
                return nullptr;
            }
            LoadError nested;
            SceneObject* original = world_.templates.Get(t->get<std::string>(), nested);
            if (!original) {
                Fail(at + "/template", "template '" + ShortText(t->get<std::string>()) + "' cannot be used: " + nested.ToString());
                return nullptr;
            }
            // The copy brings the template's values, components and children; the keys handled
            // below then override or add to them.
            object = world_.Clone(*original);
        } else {
            object = std::make_unique<SceneObject>("Object");
        }
        SceneObject& o = *object;
        if (auto v = j.find("name"); v != j.end()) {
            if (!v->is_string()) return Reject(at + "/name", "expected a string");
            o.name = v->get<std::string>();
        }
        if (auto v = j.find("active"); v != j.end()) {
            if (!v->is_boolean()) return Reject(at + "/active", "expected true or false");
            SceneObjectAccess::SetActiveFlag(o, v->get<bool>());
        }
        if (auto v = j.find("tag"); v != j.end()) {
            if (!v->is_string()) return Reject(at + "/tag", "expected a string");
            o.tag = v->get<std::string>();
        }
        if (auto v = j.find("layer"); v != j.end()) {
            // A whole number is taken as a layer index and a string is looked up by name, where a
            // negative result means unknown. A value such as 3.0 is not an integer in JSON terms
            // and ends in the error branch.
            if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() < 32) {
                o.layer = v->get<int>();
            } else if (v->is_string() && world_.layers.NameToLayer(v->get<std::string>()) >= 0) {
                o.layer = world_.layers.NameToLayer(v->get<std::string>());
            } else {
                return Reject(at + "/layer", "unknown layer " + JsonExcerpt(*v) + " (see layers.json)");
            }
        }
        std::string e;
        if (auto v = j.find("position"); v != j.end()) {
            Vector3 p;
            if (!FieldCodec<Vector3>::Read(p, *v, *this, e)) return Reject(at + "/position", e);
            o.transform.SetLocalPosition(p);
        }
        if (auto v = j.find("rotation"); v != j.end()) {
            Quaternion q;
            if (!FieldCodec<Quaternion>::Read(q, *v, *this, e)) return Reject(at + "/rotation", e);
            o.transform.SetLocalRotation(q);
        }
        if (auto v = j.find("scale"); v != j.end()) {
            Vector3 s;
            // A single number scales all three axes: 2 becomes (2, 2, 2).
            if (v->is_number()) {
                if (!FieldCodec<float>::Read(s.x, *v, *this, e)) return Reject(at + "/scale", e);
                s = Vector3(s.x);
            } else if (!FieldCodec<Vector3>::Read(s, *v, *this, e)) {
                return Reject(at + "/scale", e);
            }
            o.transform.SetLocalScale(s);
        }
        if (auto v = j.find("components"); v != j.end()) {
            if (!v->is_array()) return Reject(at + "/components", "expected a list of components");
            for (size_t i = 0; i < v->size(); ++i) {
                if (!AddComponent(o, (*v)[i], at + "/components/" + std::to_string(i))) return nullptr;
            }
        }
        if (auto v = j.find("children"); v != j.end()) {
            if (!v->is_array()) return Reject(at + "/children", "expected a list of objects");
            for (size_t i = 0; i < v->size(); ++i) {
                std::unique_ptr<SceneObject> child = BuildObject((*v)[i], at + "/children/" + std::to_string(i));
                if (!child) return nullptr;
                // Links the child directly instead of through AddChild, so none of that method's
                // scene, world or activation steps run while the file is being built. On a
                // template copy the new children come after the copied ones.
                SceneObjectAccess::SetParentPointer(*child, &o);
                SceneObjectAccess::Children(o).push_back(std::move(child));
            }
        }
        return object;
    }

    // Second pass, once every object of the file exists, so that references can point anywhere in it.
    bool ReadFields() {
        for (const Pending& p : pending_) {
            // "type" and "enabled" were already handled by AddComponent and are named here so that
            // they are not taken for fields. A bad field gives a place such as
            // "/objects/0/components/1/mass".
            JsonFieldReader reader(*p.json, *this, {"type", "enabled"});
            p.component->Describe(reader);
            if (!reader.Finish()) return Fail(p.at + "/" + reader.errorKey(), reader.error());
        }
        return true;
    }

    // Only the pointer is kept, so roots pushed after this call are still found when references
    // are resolved.
    void SetRoots(const std::vector<std::unique_ptr<SceneObject>>* roots) { roots_ = roots; }

    // "template" is looked at first and wins when "ref" is present too. A "ref" is searched only
    // among the roots of this file. The "component" key is not read here; this method yields just
    // the object.
    bool ResolveObject(const Json& value, SceneObject*& out, std::string& error) override {
        if (!value.is_object()) {
            error = std::string("expected a reference {\"ref\": \"Path\"} or {\"template\": \"name\"}, found ") +
                    value.type_name();
            return false;
        }
        if (auto t = value.find("template"); t != value.end() && t->is_string()) {
            LoadError nested;
            out = world_.templates.Get(t->get<std::string>(), nested);
            if (!out) {
                error = "template '" + ShortText(t->get<std::string>()) + "' cannot be used: " + nested.ToString();
                return false;
            }
            return true;
        }
        auto r = value.find("ref");
        if (r == value.end() || !r->is_string()) {
            error = "expected a reference {\"ref\": \"Path\"} or {\"template\": \"name\"}";
            return false;
        }
        const std::string path = r->get<std::string>();
        out = FindInFile(path);
        if (!out) {
            error = "no object '" + ShortText(path) + "' in this file";
            return false;
        }
        return true;
    }

private:
    // The component is held by a unique_ptr in its object, so its address stays valid while the
    // object lists grow. `json` points into the document parsed by LoadObjectsFile.
    struct Pending {
        Component* component;
        const Json* json;
        std::string at;
    };

    // Lets BuildObject record an error and return null in one statement; the partly built object
    // is destroyed as that call returns.
    std::unique_ptr<SceneObject> Reject(const std::string& place, const std::string& reason) {
        Fail(place, reason);
        return nullptr;
    }

    bool AddComponent(SceneObject& o, const Json& j, const std::string& at) {
        if (!j.is_object()) return Fail(at, std::string("expected an object, found ") + j.type_name());
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) return Fail(at + "/type", "missing component type");
        const std::string typeName = type->get<std::string>();
        // On a template copy, a component of the same type overrides the copy's fields.
        Component* target = nullptr;
        // The search also sees components added by earlier entries of the same list. Two entries
        // of one type therefore share one component, and the second entry's fields are read over
        // the first's.
        for (const auto& c : o.components()) {
            if (typeName == c->TypeName()) {
                target = c.get();
                break;
            }
        }
        if (!target) {
            std::unique_ptr<Component> c = ComponentRegistry::Instance().Create(typeName);
            if (!c) return Fail(at + "/type", "unknown component type '" + ShortText(typeName) + "'");
            target = c.get();
            SceneObjectAccess::SetOwner(*target, o);
            // Stored directly, without SceneObject::AddComponent, so no Awake or enabling happens
            // during loading.
            SceneObjectAccess::Components(o).push_back(std::move(c));
        }
        if (auto en = j.find("enabled"); en != j.end()) {
            if (!en->is_boolean()) return Fail(at + "/enabled", "expected true or false");
            target->SetEnabled(en->get<bool>());
        }
        // Fields wait for ReadFields, since the objects they refer to may not exist yet.
        pending_.push_back({target, &j, at});
        return true;
    }

    // "Root/Body/Wheel" splits into "Root", compared with the root names, and "Body/Wheel", passed
    // to that root's Transform::Find. If several roots share the name, the next one is tried when
    // the first has no such child. Names are compared as they stand after loading, so a renamed
    // template copy is found by its new name.
    SceneObject* FindInFile(const std::string& path) const {
        if (!roots_) return nullptr;
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (const auto& root : *roots_) {
            if (!root || root->name != first) continue;
            if (slash == std::string::npos) return root.get();
            if (Transform* t = root->transform.Find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    WorldBase& world_;
    std::string file_;
    LoadError error_;
    std::vector<Pending> pending_;
    const std::vector<std::unique_ptr<SceneObject>>* roots_ = nullptr;
};

}  // namespace

// On failure `roots` is empty and `error` is set. `onBuilt` may be empty; otherwise it is called
// with the first root between the two passes, when the whole tree exists but its component fields
// have not been read.
bool LoadObjectsFile(WorldBase& world, const std::string& relativePath, bool templateFile,
                     std::vector<std::unique_ptr<SceneObject>>& roots, LoadError& error,
                     const std::function<void(SceneObject&)>& onBuilt) {
    roots.clear();
    Json j;
    if (!ReadJsonFile(world.options().assetsDir + "/" + relativePath, j, error)) {
        // The reader was given the full path; the error should name the file relative to the
        // assets folder.
        error.file = relativePath;
        return false;
    }
    Builder builder(world, relativePath);
    builder.SetRoots(&roots);
    if (templateFile) {
        std::unique_ptr<SceneObject> root = builder.BuildObject(j, "");
        if (root) roots.push_back(std::move(root));
    } else if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        builder.Fail("/objects", "a scene file holds {\"objects\": [ ... ]}");
    } else {
        // An extra key records an error, which keeps the loop below from building any object.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() != "objects") builder.Fail("/" + ShortText(it.key()), "unknown key (a scene file holds only objects)");
        }
        const Json& objects = j["objects"];
        for (size_t i = 0; i < objects.size() && builder.error().empty(); ++i) {
            std::unique_ptr<SceneObject> root = builder.BuildObject(objects[i], "/objects/" + std::to_string(i));
            if (root) roots.push_back(std::move(root));
        }
    }
    if (builder.error().empty()) {
        // A scene with an empty "objects" list has no first root: the callback is skipped and the
        // load still succeeds.
        if (onBuilt && !roots.empty()) onBuilt(*roots.front());
        // The result can be ignored because a failure is also recorded in the builder and checked
        // next.
        builder.ReadFields();
    }
    if (!builder.error().empty()) {
        error = builder.error();
        roots.clear();  // nothing half-loaded stays behind
        return false;
    }
    return true;
}

bool SceneLoader::LoadFile(WorldBase& world, const std::string& relativePath, bool templateFile,
                           std::vector<std::unique_ptr<SceneObject>>& roots, LoadError& error) {
    return LoadObjectsFile(world, relativePath, templateFile, roots, error, {});
}

}  // namespace engine
