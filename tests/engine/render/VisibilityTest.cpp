#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "RenderTestSupport.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

class VisibilityTest : public RenderWorld {
protected:
    VisibilityTest() {
        SceneObject* c = world.CreateObject("Camera");
        c->transform.SetPosition({0, 0, -10});
        camera = c->AddComponent<Camera>();
        SceneObject* o = world.CreateObject("Box");
        renderer = o->AddComponent<MeshRenderer>();
        probe = o->AddComponent<VisibilityProbe>();
    }
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(VisibilityTest, EnteringAndLeavingTheFrustumNotifiesOnce) {
    Frames(3);
    EXPECT_EQ(probe->events, Events{"visible"});
    EXPECT_TRUE(renderer->isVisible());
    renderer->transform().SetPosition({0, 0, -20});  // behind the camera
    Frames(2);
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
    // Partly inside counts as seen: the box's edge pokes into the view from the side.
    const float halfWidth = 10 * std::tan(glm::radians(30.0f)) * camera->aspect();
    renderer->transform().SetPosition({halfWidth + 0.4f, 0, 0});
    Frames(1);
    EXPECT_EQ(probe->events.back(), "visible");
    renderer->transform().SetPosition({halfWidth + 0.8f, 0, 0});
    Frames(1);
    EXPECT_EQ(probe->events.back(), "invisible");
}

TEST_F(VisibilityTest, CullingMaskAndFarPlaneHideRenderers) {
    renderer->gameObject().layer = 7;
    camera->cullingMask.value = ~(1u << 7);
    Frames(1);
    EXPECT_TRUE(probe->events.empty());
    camera->cullingMask = LayerMask::Everything();
    camera->farClipPlane = 5;  // the box is 10 away
    Frames(1);
    EXPECT_TRUE(probe->events.empty());
    camera->farClipPlane = 100;
    Frames(1);
    EXPECT_EQ(probe->events, Events{"visible"});
}

TEST_F(VisibilityTest, DisablingOrDeactivatingASeenRendererEndsItAtOnce) {
    Frames(1);
    renderer->SetEnabled(false);
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
    Frames(1);
    EXPECT_EQ(probe->events.size(), 2u);
    renderer->SetEnabled(true);
    Frames(1);
    renderer->gameObject().SetActive(false);
    EXPECT_EQ(probe->events, (Events{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, ASecondCameraSeesWhatTheFirstDoesNot) {
    renderer->transform().SetPosition({100, 0, 0});
    Frames(1);
    EXPECT_TRUE(probe->events.empty());
    SceneObject* close = world.CreateObject("CloseCamera");
    close->transform.SetPosition({100, 0, -5});
    close->AddComponent<Camera>()->depth = 1;
    Frames(1);
    EXPECT_EQ(probe->events, Events{"visible"});
    close->SetActive(false);  // the close-up view is switched off when the run starts
    Frames(1);
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
}

TEST_F(VisibilityTest, WithoutCamerasNothingIsSeen) {
    camera->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(world.render().stats().visibleRenderers, 0);
}

TEST_F(VisibilityTest, AHandlerThatDisablesAnotherRendererIsSafe) {
    // A notification handler may switch renderers off; the pass must not trip over the changed list.
    struct Disabler : Component {
        const char* TypeName() const override { return "Disabler"; }
        Renderer* target = nullptr;
        void OnBecameVisible() override {
            if (target) target->SetEnabled(false);
        }
    };
    SceneObject* other = world.CreateObject("Other");
    auto* otherRenderer = other->AddComponent<MeshRenderer>();
    auto* otherProbe = other->AddComponent<VisibilityProbe>();
    renderer->gameObject().AddComponent<Disabler>()->target = otherRenderer;
    Frames(2);
    EXPECT_FALSE(otherRenderer->enabled());
    EXPECT_FALSE(otherRenderer->isVisible());
    // Whatever the order, the other renderer ends invisible with balanced notifications.
    if (!otherProbe->events.empty()) {
        EXPECT_EQ(otherProbe->events, (Events{"visible", "invisible"}));
    }
}

}  // namespace
