// In a world that does not draw, renderers no listener hears are not tested every step but when asked. What they
// answer, and what a listener that joins later hears, must be what testing every renderer every step gives.

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

// One camera ten units in front of the origin and one box under a holder, with no listener
// anywhere, so the box starts out dormant. The holder lets tests move or switch off the box
// through its parent.
class DormantVisibilityTest : public RenderWorld {
protected:
    DormantVisibilityTest() {
        SceneObject* c = world.CreateObject("Camera");
        c->transform.SetPosition({0, 0, -10});
        camera = c->AddComponent<Camera>();
        holder = world.CreateObject("Holder");
        SceneObject* o = holder->CreateChild("Box");
        renderer = o->AddComponent<MeshRenderer>();
    }
    // The answer of a test against every enabled camera as they are now.
    bool FullTest(const Renderer& r) {
        for (const Camera* cam : world.render().cameras()) {
            if (!(cam->cullingMask.value & (1u << r.gameObject().layer))) continue;
            if (Frustum::FromMatrix(cam->viewProjectionMatrix()).Intersects(r.worldBounds())) return true;
        }
        return false;
    }
    // Half the visible width on the plane z = 0, which is 10 units from the camera: 10 * tan(30
    // degrees) * 0.5625, about 3.25.
    float HalfWidthAt10() { return 10 * std::tan(glm::radians(30.0f)) * camera->aspect(); }

    Camera* camera = nullptr;
    SceneObject* holder = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(DormantVisibilityTest, AnUnheardRendererAnswersAsAFullTestWhereverItIsMoved) {
    Frames(1);
    ASSERT_EQ(world.render().dormantRendererCount(), 1);
    const float edge = HalfWidthAt10();
    struct Case {
        const char* what;
        Vector3 own;
        Vector3 parent;
        bool seen;
    };
    // The box reaches 0.5 from its centre. At edge + 0.4 its near side is 0.1 inside the view. The
    // view widens with distance, to about 3.41 at the box's far face, so the outside case uses
    // 0.8: its near side is then at about 3.55, while 0.6 would still touch.
    const Case cases[] = {
        {"in front of the camera", {0, 0, 0}, {0, 0, 0}, true},
        {"behind it", {0, 0, -20}, {0, 0, 0}, false},
        {"its edge just inside the side plane", {edge + 0.4f, 0, 0}, {0, 0, 0}, true},
        {"just outside it", {edge + 0.8f, 0, 0}, {0, 0, 0}, false},
        {"carried out of view by its parent", {0, 0, 0}, {0, 0, -30}, false},
        {"carried back in", {0, 0, 0}, {1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        // Both positions are set for every case, so no case inherits a shift from the one before.
        renderer->transform().SetLocalPosition(c.own);
        holder->transform.SetPosition(c.parent);
        Frames(1);
        EXPECT_EQ(renderer->isVisible(), c.seen) << c.what;
        EXPECT_EQ(renderer->isVisible(), FullTest(*renderer)) << c.what;
        // The statistics have to count a dormant renderer correctly too, not only the direct
        // question.
        EXPECT_EQ(world.render().stats().visibleRenderers, c.seen ? 1 : 0) << c.what;
    }
    EXPECT_EQ(world.render().dormantRendererCount(), 1) << "nothing listened, so nothing was tested every step";
}

TEST_F(DormantVisibilityTest, AnUnheardRendererIsUnseenUntilAStepHasPassedSinceItWasEnabled) {
    Frames(2);
    ASSERT_TRUE(renderer->isVisible());
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    // A disabled renderer is not counted as dormant; it leaves the count altogether.
    EXPECT_EQ(world.render().dormantRendererCount(), 0);
    renderer->SetEnabled(true);
    EXPECT_FALSE(renderer->isVisible()) << "as a renderer tested every step: no step has seen it yet";
    Frames(1);
    EXPECT_TRUE(renderer->isVisible());
    // A pooled object put back and taken out again.
    holder->SetActive(false);
    EXPECT_FALSE(renderer->isVisible());
    holder->SetActive(true);
    EXPECT_FALSE(renderer->isVisible());
    Frames(1);
    EXPECT_TRUE(renderer->isVisible());
}

TEST_F(DormantVisibilityTest, AListenerThatJoinsLaterHearsOnlyLaterChanges) {
    Frames(2);
    ASSERT_TRUE(renderer->isVisible());
    auto* probe = renderer->gameObject().AddComponent<VisibilityProbe>();
    // The renderer changes over to testing every step here. That change must carry its present
    // visibility along, or the new listener would hear a false "visible".
    Frames(1);
    EXPECT_EQ(world.render().dormantRendererCount(), 0);
    EXPECT_EQ(probe->events, Events{}) << "it was seen before the listener came: nothing changed since";
    renderer->transform().SetPosition({0, 0, -20});
    Frames(1);
    EXPECT_EQ(probe->events, Events{"invisible"});
    renderer->transform().SetPosition({0, 0, 0});
    Frames(1);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(probe->events, (Events{"invisible", "visible"}));

    // Unseen when the listener joins; moved into view after that step, it hears of it at the next one.
    SceneObject* other = world.CreateObject("Other");
    // Ten units behind the camera, so the second renderer starts unseen.
    other->transform.SetPosition({0, 0, -20});
    auto* second = other->AddComponent<MeshRenderer>();
    Frames(2);
    ASSERT_FALSE(second->isVisible());
    auto* late = other->AddComponent<VisibilityProbe>();
    // This step must pass before the move, so that the listener joins while the renderer is still
    // recorded as unseen.
    Frames(1);
    EXPECT_EQ(late->events, Events{});
    other->transform.SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(late->events, Events{"visible"});
    EXPECT_TRUE(second->isVisible());
}

TEST_F(DormantVisibilityTest, RenderersOfAnObjectWithAListenerAreTestedEveryStepFromTheStart) {
    SceneObject* enemy = world.CreateObject("Enemy");
    // The listener is added before the renderer, so the renderer must be recognised as heard when
    // it is added; the count is checked before any step runs.
    auto* probe = enemy->AddComponent<VisibilityProbe>();
    enemy->AddComponent<MeshRenderer>();
    EXPECT_EQ(world.render().dormantRendererCount(), 1) << "only the listener-less box";
    Frames(1);
    EXPECT_EQ(probe->events, Events{"visible"});
    enemy->SetActive(false);
    // Deactivation reports the loss of sight at once, without a step, whereas becoming visible
    // again waits for one.
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
    enemy->SetActive(true);
    Frames(1);
    EXPECT_EQ(probe->events, (Events{"visible", "invisible", "visible"}));
    EXPECT_EQ(world.render().dormantRendererCount(), 1);
}

}  // namespace
