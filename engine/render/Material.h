#pragma once
// Materials: how a renderer's surface looks.
//
// A Material is an engine Object, so tweens and Ref<Material> can target it. It is either shared (an asset of
// the world's MaterialStore, drawn by every renderer that names it) or a renderer's own instance
// (Renderer::material(), a copy made on first use, which the game flashes without touching the others).
//
// Scene data names a material in a `material` field in one of two ways:
//   "material": "materials/enemy_red"      a shared asset: assets/materials/enemy_red.json (same keys as below)
//   "material": {"color": [0.8, 0.2, 0.2, 1], "emission": [0, 0, 0, 1], "smoothness": 0.4}
//                                          an inline material; equal inline definitions share one material
// Keys: shader ("Lit" default, "Unlit", "SkyGradient"), color, emission, texture (PNG below the assets folder),
// renderMode ("Opaque", "Transparent", "Additive"), smoothness (0..1), skyTop, skyHorizon, skyBottom (sky only).

#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class MaterialShader { Lit, Unlit, SkyGradient };
enum class MaterialRenderMode { Opaque, Transparent, Additive };
// Colour properties reachable by name (tweens, scene data).
enum class ColorProperty { Base, Emission, SkyTop, SkyHorizon, SkyBottom };

class Material final : public Object {
public:
    Material() = default;
    // Takes `other`'s values (not its name in the store).
    void CopyValuesFrom(const Material& other);

    std::string name;                                   // store name; "" for instances and inline materials
    MaterialShader shader = MaterialShader::Lit;
    Color color{1, 1, 1, 1};                            // base colour ("_Color", "_BaseColor")
    Color emission{0, 0, 0, 1};                         // added light ("_Emission", "_EmissionColor")
    std::string texture;                                // PNG below the assets folder (or absolute); "" for none
    MaterialRenderMode renderMode = MaterialRenderMode::Opaque;
    float smoothness = 0.2f;                            // 0 dull .. 1 glossy highlight
    Color skyTop{0.33f, 0.55f, 0.86f, 1};               // SkyGradient: zenith
    Color skyHorizon{0.80f, 0.87f, 0.95f, 1};           // SkyGradient: horizon
    Color skyBottom{0.45f, 0.44f, 0.42f, 1};            // SkyGradient: below the horizon

    // Named colour access: "_Color"/"_BaseColor", "_Emission"/"_EmissionColor", "_SkyTop", "_SkyHorizon",
    // "_SkyBottom". Unknown names log a warning and read as black (set does nothing).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(ColorProperty property) const;
    void SetColor(ColorProperty property, Color value);
    static bool FindColorProperty(std::string_view property, ColorProperty& out);
    bool HasProperty(std::string_view property) const;

    bool transparent() const { return renderMode != MaterialRenderMode::Opaque; }
    // Described keys of the data form above (used to read, copy and dump materials).
    void Describe(Fields& f);
};

// Reads and writes `material` fields in the two data forms above. Shared materials stay shared on copy.
template <>
struct FieldCodec<Ref<Material>> {
    static const char* Name() { return "Material"; }
    static bool Read(Ref<Material>& v, const Json& j, FieldReader& r, std::string& e);
    static void Write(const Ref<Material>& v, Json& j, FieldWriter& w);
    static void Copy(Ref<Material>& d, const Ref<Material>& s, FieldCopier&) { d = s; }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MaterialShader, {"Lit", engine::MaterialShader::Lit},
                  {"Unlit", engine::MaterialShader::Unlit}, {"SkyGradient", engine::MaterialShader::SkyGradient})
ENGINE_ENUM_NAMES(engine::MaterialRenderMode, {"Opaque", engine::MaterialRenderMode::Opaque},
                  {"Transparent", engine::MaterialRenderMode::Transparent},
                  {"Additive", engine::MaterialRenderMode::Additive})
