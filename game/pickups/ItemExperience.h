#pragma once
// An experience gem. Used, it raises OnExpirienceUp with what it carries. Gems that touch merge into the older
// one (the smaller ItemID), which takes the younger's experience and changes its look by size: one look per 30
// experience, smallest first.

#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "pickups/Item.h"

// One look of a gem: the mesh, material and scale its renderer takes.
struct ItemLook {
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Sphere;
    engine::Ref<engine::Material> material;  // none: the renderer keeps its own
    engine::Vector3 scale{1};                // local scale of the renderer's object
    engine::Vector3 plateScale{0};           // local scale of the plate's object (zero: unchanged)
    void Describe(engine::Fields& f) { f("mesh", mesh)("material", material)("scale", scale)("plateScale", plateScale); }
};

class ItemExperience : public Item {
    ENGINE_COMPONENT(ItemExperience)
public:
    float ExpirienceCount = 5;                          // the experience this gem carries
    engine::Ref<engine::MeshRenderer> SpriteRenderer;   // the gem's look
    std::vector<ItemLook> SpriteLevels;                 // the looks by size, smallest first
    // Optional: the dark plate under the gem that keeps it readable on light ground; it grows with the looks.
    engine::Ref<engine::MeshRenderer> PlateRenderer;

    void Describe(engine::Fields& f) override;

    float GetExpirienceCount() const { return ExpirienceCount; }
    // Adds experience, then shows look (count truncated) / 30, clamped to the looks there are.
    void AddExpirienceCount(float value);
    // Raises OnExpirienceUp(ExpirienceCount), then the base Use.
    void Use() override;
    // Another gem entering this one's volume: the older gem absorbs the younger.
    void OnTriggerEnter(engine::Collider& other) override;

    // True once another gem has absorbed this one (it is on its way out and takes part in nothing more).
    bool absorbed() const { return absorbed_; }

    // A pooled gem taken again carries its template's experience and look again.
    void OnPoolReuse() override;

protected:
    void Awake() override;

private:
    void ShowLook(int index);
    bool absorbed_ = false;
    // As the copy came: the experience and the renderer's mesh and material (its scale is its object's).
    float firstCount_ = 5;
    engine::PrimitiveMesh firstMesh_ = engine::PrimitiveMesh::Box;
    engine::Ref<engine::Material> firstMaterial_;
};
