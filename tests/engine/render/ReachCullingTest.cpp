// Rigs (renderers whose box is a cube about their origin) are culled from a list the render system keeps of
// them, without asking the renderers. Whatever happens to rigs and cameras, what is seen and what listeners hear,
// in which order, must be what a test of every renderer's worldBounds() against every camera gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

// Records, in one list shared by all, which renderer's object heard what; keeps its own state to check balance.
struct RigProbe : Component, VisibilityListener {
    static inline std::vector<std::pair<const Renderer*, bool>>* heard = nullptr;
    bool seen = false;
    int repeats = 0;  // a notification that repeated the state it had
    void OnBecameVisible() override { Note(true); }
    void OnBecameInvisible() override { Note(false); }

private:
    void Note(bool visible) {
        if (seen == visible) ++repeats;
        seen = visible;
        if (heard) heard->push_back({GetComponent<Renderer>(), visible});
    }
};

class ReachCullingTest : public RenderWorld {
public:  // the cases' changes reach into the fixture
    ReachCullingTest() {
        RigProbe::heard = &heard;
        SceneObject* c = world.CreateObject("Camera");
        camera = c->AddComponent<Camera>();
        horde = world.CreateObject("Horde");
        // A ring of rigs around the origin, with a few moving boxes among them (tested from the other list).
        for (int i = 0; i < 60; ++i) {
            const float a = static_cast<float>(i) * 0.1047f;
            SceneObject* o = horde->CreateChild("e" + std::to_string(i));
            o->transform.SetLocalPosition({18 * std::sin(a), 0, 18 * std::cos(a)});
            if (i % 10 == 5) {
                others.push_back(o->AddComponent<MeshRenderer>());
            } else {
                SceneObject* body = o->CreateChild("Body");
                body->transform.SetLocalPosition({0, 1, 0});
                auto* rig = o->AddComponent<SkinnedMeshRenderer>();
                rig->parts = {{Ref<SceneObject>(body), PrimitiveMesh::Capsule, {0, 0, 0}, {0, 0, 0}, {0.8f, 1, 0.8f}, {1, 1, 1, 1}}};
                rigs.push_back(rig);
            }
            o->AddComponent<RigProbe>();
        }
        Aim(0);
    }
    ~ReachCullingTest() override { RigProbe::heard = nullptr; }
    World& w() { return world; }

    // The camera at the centre of the ring, looking out and turning.
    void Aim(float degrees) {
        camera->transform().SetPosition({0, 2, 0});
        camera->transform().SetRotation(EulerToQuaternion({10, degrees, 0}));
    }
    static bool Seen(const RenderSystem& render, const Renderer& r) {
        for (const Camera* cam : render.cameras()) {
            if (!(cam->cullingMask.value & (1u << r.gameObject().layer))) continue;
            if (Frustum::FromMatrix(cam->viewProjectionMatrix()).Intersects(r.worldBounds())) return true;
        }
        return false;
    }
    // Every enabled renderer as a full test sees it, every listener told exactly its renderer's state, and the
    // step's notifications in the order of the renderer list (unless a handler changed the list: then the
    // order and the count are those of the list as the step found it).
    void ExpectAsFullTest(const std::string& what, bool listChanged = false) {
        SCOPED_TRACE(what);
        int seen = 0;
        for (const Renderer* r : world.render().renderers()) {
            const bool expected = Seen(world.render(), *r);
            ASSERT_EQ(r->isVisible(), expected) << r->gameObject().name;
            ASSERT_EQ(r->GetComponent<RigProbe>()->seen, expected) << r->gameObject().name;
            seen += expected ? 1 : 0;
        }
        notified += heard.size();
        if (listChanged) {
            heard.clear();
            return;
        }
        EXPECT_EQ(world.render().stats().visibleRenderers, seen);
        const std::vector<Renderer*>& order = world.render().renderers();
        std::vector<size_t> places;
        for (const auto& [r, visible] : heard) {
            places.push_back(static_cast<size_t>(std::find(order.begin(), order.end(), r) - order.begin()));
        }
        EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
        heard.clear();
    }

    Camera* camera = nullptr;
    int width = 0;  // the screen's as the test starts
    SceneObject* horde = nullptr;
    std::vector<SkinnedMeshRenderer*> rigs;
    std::vector<MeshRenderer*> others;
    std::vector<std::pair<const Renderer*, bool>> heard;
    size_t notified = 0;
};

TEST_F(ReachCullingTest, RigsAreSeenAsByAFullTestWhateverMoves) {
    width = world.screen.width;
    Frames(1);
    ASSERT_EQ(world.render().reachRendererCount(), static_cast<int>(rigs.size()));
    ExpectAsFullTest("first step");
    struct Case {
        const char* what;
        void (*change)(ReachCullingTest&, int step);
    };
    const Case cases[] = {
        {"the view turns, the rigs stand", [](ReachCullingTest& t, int step) { t.Aim(step * 7.0f); }},
        {"rigs walk out of view and back, the view stands",
         [](ReachCullingTest& t, int step) {
             for (size_t i = 0; i < t.rigs.size(); i += 3) {
                 Transform& tr = t.rigs[i]->transform();
                 const Vector3 p = tr.localPosition();
                 tr.SetLocalPosition(p * (step % 6 < 3 ? 1.15f : 1 / 1.15f));
             }
         }},
        {"the horde is carried behind the camera and back",
         [](ReachCullingTest& t, int step) { t.horde->transform.SetPosition({0, 0, step % 2 ? 0.0f : -60.0f}); }},
        {"rigs grow and shrink at the edge of the view",
         [](ReachCullingTest& t, int step) {
             for (size_t i = 1; i < t.rigs.size(); i += 4) t.rigs[i]->transform().SetLocalScale(Vector3(step % 2 ? 1.0f : 6.0f));
         }},
        {"a rig changes layer out of the camera's mask and back",
         [](ReachCullingTest& t, int step) {
             t.camera->cullingMask.value = ~(1u << 9);
             for (size_t i = 2; i < t.rigs.size(); i += 5) t.rigs[i]->gameObject().SetLayer(step % 2 ? 0 : 9);
         }},
        {"pooled rigs go away and come back elsewhere",
         [](ReachCullingTest& t, int step) {
             for (size_t i = static_cast<size_t>(step % 3); i < t.rigs.size(); i += 3) {
                 SceneObject& o = t.rigs[i]->gameObject();
                 o.SetActive(false);
                 o.transform.SetLocalPosition({o.transform.localPosition().z, 0, -o.transform.localPosition().x});
                 o.SetActive(true);
             }
         }},
        {"the screen is resized", [](ReachCullingTest& t, int step) { t.w().screen.width = step % 2 ? t.width : 300; }},
        {"paused, the view still turns",
         [](ReachCullingTest& t, int step) {
             t.w().time.timeScale = 0;
             t.Aim(step * -11.0f);
         }},
    };
    // Each case ends where it started (the last step undoes its change), the view turned back ahead.
    for (const Case& c : cases) {
        Aim(0);
        notified = 0;
        for (int step = 0; step < 12; ++step) {
            c.change(*this, step);
            notified += heard.size();
            heard.clear();  // what a deactivation told at once; the step's own come next
            Frames(1);
            ExpectAsFullTest(std::string(c.what) + ", step " + std::to_string(step));
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(notified, 0) << c.what << ": the case changes what is seen";
    }
    for (const SkinnedMeshRenderer* r : rigs) EXPECT_EQ(r->GetComponent<RigProbe>()->repeats, 0);
}

// Disables the renderer of the next rig when its own is seen.
struct Disabler : Component, VisibilityListener {
    Renderer* victim = nullptr;
    void OnBecameVisible() override {
        if (victim) victim->SetEnabled(false);
    }
};

TEST_F(ReachCullingTest, AHandlerThatDisablesAnotherRigIsSafe) {
    Aim(180);
    Frames(1);
    heard.clear();
    // Two rigs in view after the turn; the first one's handler disables the second before it is told.
    auto* d = rigs[0]->gameObject().AddComponent<Disabler>();
    d->victim = rigs[1];
    Aim(0);
    Frames(1);
    EXPECT_FALSE(rigs[1]->isVisible());
    EXPECT_FALSE(rigs[1]->GetComponent<RigProbe>()->seen);
    ExpectAsFullTest("after the disable", true);
    rigs[1]->SetEnabled(true);
    Frames(1);
    ExpectAsFullTest("enabled again");
    EXPECT_TRUE(rigs[1]->isVisible());
}

}  // namespace
