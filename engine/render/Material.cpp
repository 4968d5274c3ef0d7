/*
 * Holds material values, gives access to their colours by name, and converts materials to and from
 * scene data. Names are first resolved to a ColorProperty, and the enum overloads then do the
 * actual reading or writing. Describe() is the single list of data keys, used for both reading and
 * writing records. Material fields in scene data are resolved through the current world's
 * MaterialStore, so a world must exist before one can be read.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/render/MaterialStore.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// `name` is left out on purpose: a copy that kept it would be written back as a reference to the
// shared asset, losing its own values. A new material field must be added here as well as in
// Describe().
void Material::CopyValuesFrom(const Material& o) {
    shader = o.shader;
    color = o.color;
    emission = o.emission;
    texture = o.texture;
    renderMode = o.renderMode;
    smoothness = o.smoothness;
    skyTop = o.skyTop;
    skyHorizon = o.skyHorizon;
    skyBottom = o.skyBottom;
}

// Several spellings lead to one property, and matching is case-sensitive. On false, `out` is left
// as it was, so callers must check the result before using it.
bool Material::FindColorProperty(std::string_view p, ColorProperty& out) {
    if (p == "_Color" || p == "_BaseColor" || p == "color") {
        out = ColorProperty::Base;
    } else if (p == "_Emission" || p == "_EmissionColor" || p == "emission") {
        out = ColorProperty::Emission;
    } else if (p == "_SkyTop") {
        out = ColorProperty::SkyTop;
    } else if (p == "_SkyHorizon") {
        out = ColorProperty::SkyHorizon;
    } else if (p == "_SkyBottom") {
        out = ColorProperty::SkyBottom;
    } else {
        return false;
    }
    return true;
}

bool Material::HasProperty(std::string_view property) const {
    ColorProperty p;
    return FindColorProperty(property, p);
}

Color Material::GetColor(ColorProperty p) const {
    switch (p) {
        case ColorProperty::Base: return color;
        case ColorProperty::Emission: return emission;
        case ColorProperty::SkyTop: return skyTop;
        case ColorProperty::SkyHorizon: return skyHorizon;
        case ColorProperty::SkyBottom: return skyBottom;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return Colors::black;
}

void Material::SetColor(ColorProperty p, Color value) {
    switch (p) {
        case ColorProperty::Base: color = value; break;
        case ColorProperty::Emission: emission = value; break;
        case ColorProperty::SkyTop: skyTop = value; break;
        case ColorProperty::SkyHorizon: skyHorizon = value; break;
        case ColorProperty::SkyBottom: skyBottom = value; break;
    }
}

Color Material::GetColor(std::string_view property) const {
    ColorProperty p;
    if (!FindColorProperty(property, p)) {
        Log::Warning("Render: material has no colour property '" + std::string(property) + "'");
        return Colors::black;
    }
    return GetColor(p);
}

void Material::SetColor(std::string_view property, Color value) {
    ColorProperty p;
    if (!FindColorProperty(property, p)) {
        Log::Warning("Render: material has no colour property '" + std::string(property) + "'");
        return;
    }
    SetColor(p, value);
}

void Material::Describe(Fields& f) {
    f("shader", shader)("color", color)("emission", emission)("texture", texture)("renderMode", renderMode);
    f("smoothness", smoothness)("skyTop", skyTop)("skyHorizon", skyHorizon)("skyBottom", skyBottom);
}

namespace {
// Adapter for the record functions, which pass the object as void*. The pointer handed to them
// must therefore be a Material*.
void DescribeMaterial(void* m, Fields& f) { static_cast<Material*>(m)->Describe(f); }

// Makes any object reference inside a material definition fail with a clear message.
class NoReferences final : public FieldReader {
public:
    bool ResolveObject(const Json&, SceneObject*&, std::string& error) override {
        error = "a material cannot reference objects";
        return false;
    }
};
}  // namespace

bool ReadMaterial(Material& material, const Json& definition, std::string& error) {
    NoReferences reader;
    return json_access::ReadRecord(&material, &DescribeMaterial, definition, reader, error);
}

// Null clears the reference, a string asks the store for a named asset, and an object asks for an
// inline material. On failure `v` keeps its previous value and false is returned.
bool FieldCodec<Ref<Material>>::Read(Ref<Material>& v, const Json& j, FieldReader&, std::string& e) {
    if (j.is_null()) {
        v.Reset();
        return true;
    }
    WorldBase* world = WorldBase::CurrentOrNull();
    if (!world) {
        e = "materials need a world to load into";
        return false;
    }
    MaterialStore& store = world->GetSystem<RenderSystem>().materials();
    Material* m = nullptr;
    if (j.is_string()) {
        m = store.Get(j.get<std::string>(), e);
    } else if (j.is_object()) {
        m = store.GetInline(j, e);
    } else {
        e = "expected a material name or an object of material keys, found " + std::string(j.type_name());
        return false;
    }
    if (!m) return false;
    // Refers to the store's material directly, so later changes to it show in every renderer that
    // shares it.
    v = m;
    return true;
}

// Mirrors Read: an empty reference becomes null, a named material just its name, and an unnamed
// one a full record. Value changes made to a named material are therefore not written here.
void FieldCodec<Ref<Material>>::Write(const Ref<Material>& v, Json& j, FieldWriter& w) {
    const Material* m = v.Get();
    if (!m) {
        j = nullptr;
    } else if (!m->name.empty()) {
        j = m->name;
    } else {
        json_access::WriteRecord(m, &DescribeMaterial, j, w);
    }
}

}  // namespace engine
