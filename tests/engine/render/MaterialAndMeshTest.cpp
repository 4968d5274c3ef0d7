/*
 * Covers materials, built-in meshes and colour tweens. Renderers share a material until one asks
 * for its own, which then belongs to that renderer and ends with it; the tween tests build on
 * this, because a tween must stop once its material is gone. The store tests read small JSON files
 * from a temporary folder and check that repeated requests give the same object. The mesh tests
 * compare the primitives' geometry with fixed sizes and winding.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialStore.h"
#include "engine/render/Mesh.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class MaterialTest : public RenderWorld {};

TEST_F(MaterialTest, TheOwnInstanceIsACopyThatLeavesTheSharedOneAlone) {
    // The store takes ownership through the unique pointer, and the raw pointer it returns is only
    // borrowed.
    Material* shared = world.render().materials().Add("test/red", std::make_unique<Material>());
    shared->color = {1, 0, 0, 1};
    auto* a = world.CreateObject("a")->AddComponent<MeshRenderer>();
    auto* b = world.CreateObject("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call makes the copy and puts it in the renderer's slot, which is why
    // sharedMaterial() also returns the copy afterwards.
    Material* own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own, a->material());  // made once
    EXPECT_EQ(own->color, shared->color);
    own->SetColor("_Emission", {1, 1, 1, 1});
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(shared->emission, Color(0, 0, 0, 1));
    // Giving the renderer another material drops its instance; a reference to the instance reads as absent.
    Ref<Material> ref(own);
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(ref);
}

TEST_F(MaterialTest, ColourPropertiesByName) {
    Material m;
    struct Case {
        const char* name;
        // A pointer to member, so the table can name the field that each property has to reach.
        Color Material::*field;
    };
    const Case cases[] = {{"_Color", &Material::color},          {"_BaseColor", &Material::color},
                          {"_Emission", &Material::emission},    {"_EmissionColor", &Material::emission},
                          {"_SkyTop", &Material::skyTop},        {"_SkyHorizon", &Material::skyHorizon},
                          {"_SkyBottom", &Material::skyBottom}};
    for (const Case& c : cases) {
        const Color v(0.1f, 0.2f, 0.3f, 0.4f);
        m.SetColor(c.name, v);
        EXPECT_EQ(m.*(c.field), v) << c.name;
        EXPECT_EQ(m.GetColor(c.name), v) << c.name;
        // Several names share one field, such as "_Color" and "_BaseColor". Without this reset the
        // second name would pass on the value left by the first.
        m.*(c.field) = Colors::white;
    }
    LogCapture log;
    m.SetColor("_Glow", Colors::red);
    EXPECT_EQ(m.GetColor("_Glow"), Colors::black);
    // One warning from the write and one from the read, which falls back to black.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(MaterialTest, StoreLoadsNamedFilesAndSharesInlineDefinitions) {
    TempDir dir;
    dir.Write("materials/grass.json", R"({"color": [0.2, 0.6, 0.2, 1], "smoothness": 0.1})");
    // The key is deliberately not the "color" the loader knows. An unknown key must fail the whole
    // load and be named in the error, instead of leaving a material with default values.
    dir.Write("materials/broken.json", R"({"colour": [1, 0, 0, 1]})");
    MaterialStore store(dir.path());
    std::string error;
    Material* grass = store.Get("materials/grass", error);
    ASSERT_NE(grass, nullptr) << error;
    EXPECT_EQ(grass->name, "materials/grass");
    EXPECT_FLOAT_EQ(grass->color.y, 0.6f);
    // The second request must return the same pointer, so that everyone who names this file shares
    // one material.
    EXPECT_EQ(store.Get("materials/grass", error), grass);

    EXPECT_EQ(store.Get("materials/broken", error), nullptr);
    EXPECT_NE(error.find("colour"), std::string::npos) << error;
    EXPECT_EQ(store.Get("materials/missing", error), nullptr);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    const auto inlineDef = nlohmann::json::parse(R"({"color": [1, 1, 0, 1], "renderMode": "Transparent"})");
    Material* a = store.GetInline(inlineDef, error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_TRUE(a->transparent());
    // Inline definitions are shared by content: equal JSON gives the same material, so an edit
    // through one user shows for the others.
    EXPECT_EQ(store.GetInline(inlineDef, error), a);
    EXPECT_EQ(store.GetInline(nlohmann::json::parse(R"({"shader": "Glass"})"), error), nullptr);
}

TEST(MeshTest, PrimitivesHaveTheirDocumentedSizesAndOutwardWinding) {
    struct Case {
        PrimitiveMesh mesh;
        Vector3 extents;
    };
    // Extents are half sizes: the plane's 5 means 10 x 10 units, and the cylinder and capsule are
    // 2 units tall. The flat shapes have a zero on their thin axis.
    const Case cases[] = {{PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}},    {PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveMesh::Cylinder, {0.5f, 1, 0.5f}},  {PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}},
                          {PrimitiveMesh::Cone, {0.5f, 0.5f, 0.5f}},   {PrimitiveMesh::Plane, {5, 0, 5}},
                          {PrimitiveMesh::Quad, {0.5f, 0.5f, 0}}};
    for (const Case& c : cases) {
        const MeshData& m = GetPrimitiveMesh(c.mesh);
        const char* name = PrimitiveMeshName(c.mesh);
        EXPECT_NEAR(glm::length(m.bounds.extents() - c.extents), 0, 1e-3f) << name;
        EXPECT_NEAR(glm::length(m.bounds.center()), 0, 1e-3f) << name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << name;
        // Every face winds counter-clockwise around its outward normal, so culling treats all shapes alike.
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &v = m.vertices[m.indices[i + 2]];
            // The cross product points to the side from which the corners run counter-clockwise,
            // and its length is twice the triangle's area.
            const Vector3 n = glm::cross(b.position - a.position, v.position - a.position);
            // A triangle with no area has no direction, so its dot product would be about zero and
            // fail the strict check below.
            if (glm::length(n) < 1e-7f) continue;
            // The three vertex normals are summed because on rounded shapes each leans its own
            // way; together they give the outward side of the face.
            ASSERT_GT(glm::dot(n, a.normal + b.normal + v.normal), 0) << name << " triangle " << i / 3;
        }
        PrimitiveMesh parsed;
        // Name and parser must round-trip, so a new primitive needs an entry in both.
        ASSERT_TRUE(ParsePrimitiveMesh(name, parsed));
        EXPECT_EQ(parsed, c.mesh);
    }
    PrimitiveMesh unused;
    EXPECT_FALSE(ParsePrimitiveMesh("torus", unused));
}

TEST(MeshTest, TransformedBoundsCoverRotatedBoxes) {
    const Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    const Matrix4 m = glm::mat4_cast(EulerToQuaternion({0, 45, 0}));
    const Bounds b = unit.Transformed(m);
    // Turned by 45 degrees about Y, the corner at (0.5, 0.5) swings onto the X axis at distance
    // sqrt(0.5), about 0.707, while the height stays 0.5.
    EXPECT_NEAR(b.max.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-4f);
}

}  // namespace

namespace {

class MaterialTweenTest : public RenderWorld {};

TEST_F(MaterialTweenTest, EmissionFlashesOnTheInstanceAndDiesWithItsRenderer) {
    auto* r = world.CreateObject("Enemy")->AddComponent<MeshRenderer>();
    Material* m = r->material();
    Tween flash = TweenColor(world, *m, "_Emission", {1, 0, 0, 1}, 0.25f);
    ASSERT_TRUE(flash.IsActive());
    // The tween lasts 0.25 s, or 15 steps. Eight are about 53 percent of it, and the ten that
    // follow run past its end.
    Frames(8);  // about half way
    EXPECT_GT(m->emission.x, 0.2f);
    EXPECT_LT(m->emission.x, 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(m->emission.x, 1);
    EXPECT_FALSE(flash.IsActive());

    // Lasts a full second, so after two steps it can only be inactive because its material is
    // gone, not because it finished.
    Tween back = TweenEmission(world, *m, {0, 0, 0, 1}, 1);
    world.Destroy(&r->gameObject());
    Frames(2);
    EXPECT_FALSE(back.IsActive());  // its material went with the renderer
}

TEST_F(MaterialTweenTest, UnknownPropertiesGiveADeadTween) {
    Material m;
    LogCapture log;
    // The caller still gets a Tween object back, so it can ask IsActive() without first checking
    // whether the property exists.
    EXPECT_FALSE(TweenColor(world, m, "_Sparkle", Colors::white, 1).IsActive());
    EXPECT_TRUE(log.Contains("Render: cannot tween '_Sparkle': materials have no such colour", LogLevel::Warning));
}

}  // namespace
