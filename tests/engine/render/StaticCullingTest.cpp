// Renderers that stand still are culled through the static grid: what is seen, and the order in which listeners
// hear of it, must stay exactly what a test of every renderer against every camera gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Records, in one list shared by all, which renderer's object heard what.
struct OrderProbe : Component, VisibilityListener {
    static inline std::vector<const Renderer*>* heard = nullptr;
    void OnBecameVisible() override { Note(); }
    void OnBecameInvisible() override { Note(); }

private:
    void Note() {
        if (heard) heard->push_back(GetComponent<Renderer>());
    }
};

class StaticCullingTest : public RenderWorld {
protected:
    StaticCullingTest() {
        OrderProbe::heard = &heard;
        SceneObject* c = world.CreateObject("Camera");
        camera = c->AddComponent<Camera>();
        city = world.CreateObject("City");
        // A block of 24 x 24 boxes five units apart, like the endless city's chunks.
        for (int x = 0; x < 24; ++x) {
            for (int z = 0; z < 24; ++z) {
                SceneObject* o = city->CreateChild("b");
                o->transform.SetLocalPosition({(x - 12) * 5.0f, 0, (z - 12) * 5.0f});
                boxes.push_back(o->AddComponent<MeshRenderer>());
                o->AddComponent<OrderProbe>();
            }
        }
        Aim(0);
    }
    ~StaticCullingTest() override { OrderProbe::heard = nullptr; }

    // The camera circles above the city looking down at an angle, a little further round each step.
    void Aim(float degrees) {
        const float a = glm::radians(degrees);
        const Vector3 at{30 * std::sin(a), 25, 30 * std::cos(a)};
        camera->transform().SetPosition(at);
        camera->transform().SetRotation(LookRotation(Vector3(0, 0, 0) - at + Vector3(10 * std::cos(a), 0, 0)));
    }

    // What a test of every renderer against every enabled camera gives.
    static bool Seen(const RenderSystem& render, const Renderer& r) {
        for (const Camera* cam : render.cameras()) {
            if (!(cam->cullingMask.value & (1u << r.gameObject().layer))) continue;
            if (Frustum::FromMatrix(cam->viewProjectionMatrix()).Intersects(r.worldBounds())) return true;
        }
        return false;
    }
    // Fails on the first renderer whose state differs from the full test; returns how many are seen.
    int ExpectAsFullTest() {
        int seen = 0;
        for (const MeshRenderer* r : boxes) {
            const bool expected = Seen(world.render(), *r);
            EXPECT_EQ(r->isVisible(), expected) << r->gameObject().transform.position().x << ", "
                                                << r->gameObject().transform.position().z;
            if (r->isVisible() != expected) return -1;
            seen += expected ? 1 : 0;
        }
        EXPECT_EQ(world.render().stats().visibleRenderers, seen);
        return seen;
    }

    Camera* camera = nullptr;
    SceneObject* city = nullptr;
    std::vector<MeshRenderer*> boxes;
    std::vector<const Renderer*> heard;
};

TEST_F(StaticCullingTest, StillRenderersJoinTheGridAndAreSeenAsByAFullTest) {
    Frames(RenderSystem::kStillSteps + 1);
    EXPECT_EQ(world.render().staticRendererCount(), static_cast<int>(boxes.size()));
    int sawSome = 0, sawNotAll = 0;
    for (int step = 0; step < 240; ++step) {
        Aim(static_cast<float>(step) * 1.5f);
        Frames(1);
        const int seen = ExpectAsFullTest();
        if (seen < 0) return;
        sawSome += seen > 0 ? 1 : 0;
        sawNotAll += seen < static_cast<int>(boxes.size()) ? 1 : 0;
    }
    EXPECT_GT(sawSome, 200) << "the view must cover part of the city";
    EXPECT_GT(sawNotAll, 200) << "and leave part of it out";
}

TEST_F(StaticCullingTest, AMovedLayerChangedOrReshapedRendererIsCulledAfresh) {
    Frames(RenderSystem::kStillSteps + 1);
    ASSERT_EQ(world.render().staticRendererCount(), static_cast<int>(boxes.size()));
    ASSERT_GE(ExpectAsFullTest(), 1);

    // The whole block carried ahead, as the endless city does: every box leaves the grid at the next step.
    city->transform.SetPosition({37, 0, -21});
    Frames(1);
    EXPECT_EQ(world.render().staticRendererCount(), 0);
    ASSERT_GE(ExpectAsFullTest(), 0);
    Frames(RenderSystem::kStillSteps + 1);
    EXPECT_EQ(world.render().staticRendererCount(), static_cast<int>(boxes.size()));
    ASSERT_GE(ExpectAsFullTest(), 0);

    // A seen box moved to a layer the camera leaves out disappears; a box just out of view that becomes a
    // wide plane comes into it.
    auto seen = std::find_if(boxes.begin(), boxes.end(), [](const MeshRenderer* r) { return r->isVisible(); });
    ASSERT_NE(seen, boxes.end());
    camera->cullingMask.value = ~(1u << 9);
    Frames(1);
    (*seen)->gameObject().SetLayer(9);
    Frames(1);
    EXPECT_FALSE((*seen)->isVisible());
    ASSERT_GE(ExpectAsFullTest(), 0);
    Frames(RenderSystem::kStillSteps + 1);
    auto hidden = std::find_if(boxes.begin(), boxes.end(), [&](const MeshRenderer* r) {
        if (r->isVisible() || r->gameObject().layer != 0) return false;
        const Bounds wide =
            GetPrimitiveMesh(PrimitiveMesh::Plane).bounds.Transformed(r->transform().localToWorldMatrix());
        return Frustum::FromMatrix(camera->viewProjectionMatrix()).Intersects(wide);
    });
    ASSERT_NE(hidden, boxes.end());
    (*hidden)->SetMesh(PrimitiveMesh::Plane);
    Frames(1);
    EXPECT_TRUE((*hidden)->isVisible());
    ExpectAsFullTest();
}

TEST_F(StaticCullingTest, ListenersHearInTheOrderOfTheRendererList) {
    Frames(RenderSystem::kStillSteps + 1);
    // Some boxes move all the time, so a step has changes from both the moving list and the grid.
    for (size_t i = 0; i < boxes.size(); i += 7) boxes[i]->transform().SetLocalScale(Vector3(1.01f));
    for (int step = 0; step < 120; ++step) {
        for (size_t i = 0; i < boxes.size(); i += 7) {
            boxes[i]->transform().SetLocalScale(Vector3(step % 2 == 0 ? 1.0f : 1.01f));
        }
        Aim(static_cast<float>(step) * 3);
        heard.clear();
        Frames(1);
        const std::vector<Renderer*>& order = world.render().renderers();
        std::vector<size_t> places;
        for (const Renderer* r : heard) {
            places.push_back(static_cast<size_t>(std::find(order.begin(), order.end(), r) - order.begin()));
        }
        ASSERT_TRUE(std::is_sorted(places.begin(), places.end())) << "step " << step;
        if (ExpectAsFullTest() < 0) return;
    }
}

}  // namespace
