/*
 * Checks which renderers the cameras count as seen and when listeners are told of a change. A test
 * moves, hides or disables something in a small world, runs frames, and then compares the probe's
 * event list with what the renderer reports. Events pile up over a whole test, so later
 * expectations repeat the earlier entries or look at the last one alone. No frame has run when a
 * test body begins, so the box, though in view, has not been reported yet.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

class VisibilityTest : public RenderWorld {
protected:
    VisibilityTest() {
        SceneObject* c = world.CreateObject("Camera");
        // The camera looks along +z and the box stays at the origin, so the box is 10 units ahead;
        // the distances in the tests build on this.
        c->transform.SetPosition({0, 0, -10});
        camera = c->AddComponent<Camera>();
        SceneObject* o = world.CreateObject("Box");
        renderer = o->AddComponent<MeshRenderer>();
        // The probe sits on the renderer's own object, which is how it hears of that renderer's
        // changes.
        probe = o->AddComponent<VisibilityProbe>();
    }
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(VisibilityTest, EnteringAndLeavingTheFrustumNotifiesOnce) {
    // Three frames with the box in view must give one event: listeners hear of changes, not of
    // each frame.
    Frames(3);
    EXPECT_EQ(probe->events, Events{"visible"});
    EXPECT_TRUE(renderer->isVisible());
    renderer->transform().SetPosition({0, 0, -20});  // behind the camera
    Frames(2);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
    // Partly inside counts as seen: the box's edge pokes into the view from the side.
    const float halfWidth = 10 * std::tan(glm::radians(30.0f)) * camera->aspect();
    // The box's centre is 0.4 outside the view at its distance, so a test of the centre alone
    // would miss it; the extent of the bounds has to count.
    renderer->transform().SetPosition({halfWidth + 0.4f, 0, 0});
    Frames(1);
    EXPECT_EQ(probe->events.back(), "visible");
    renderer->transform().SetPosition({halfWidth + 0.8f, 0, 0});
    Frames(1);
    EXPECT_EQ(probe->events.back(), "invisible");
}

TEST_F(VisibilityTest, MovingAnAncestorOrResizingUpdatesWhatIsSeen) {
    // Bounds are kept between frames; a move of any ancestor or a new scale must still be seen.
    SceneObject* holder = world.CreateObject("Holder");
    renderer->transform().SetParent(&holder->transform, false);
    Frames(2);
    ASSERT_TRUE(renderer->isVisible());
    // The holder carries the box to z = -30, behind the camera at z = -10. The box's own local
    // position does not change, so bounds refreshed on local changes alone would be stale here.
    holder->transform.SetPosition({0, 0, -30});
    Frames(1);
    EXPECT_FALSE(renderer->isVisible());
    holder->transform.SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(renderer->isVisible());
    // Half the view's width at the box's distance: 10 units times the tangent of half the vertical
    // angle times the aspect. It matches a camera with a 60 degree vertical field.
    const float halfWidth = 10 * std::tan(glm::radians(30.0f)) * camera->aspect();
    holder->transform.SetPosition({halfWidth + 2, 0, 0});
    Frames(1);
    EXPECT_FALSE(renderer->isVisible());
    // The centre stays 2 units outside the edge; six times the size makes the box reach across
    // that gap.
    renderer->transform().SetLocalScale(Vector3(6));  // grown back into the view
    Frames(1);
    EXPECT_TRUE(renderer->isVisible());
}

TEST_F(VisibilityTest, CullingMaskAndFarPlaneHideRenderers) {
    renderer->gameObject().layer = 7;
    // Clears bit 7 and leaves the other bits set, so the camera skips just the box's layer.
    camera->cullingMask.value = ~(1u << 7);
    Frames(1);
    // A renderer that has not been seen yet gets no "invisible" either.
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
    // No frame runs between the call and this check, so SetEnabled itself has to send the
    // notification.
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
    Frames(1);
    // The next frame must not report the same loss a second time.
    EXPECT_EQ(probe->events.size(), 2u);
    renderer->SetEnabled(true);
    Frames(1);
    // Switching off the whole object must act like disabling the renderer: the fourth event is
    // expected without another frame.
    renderer->gameObject().SetActive(false);
    EXPECT_EQ(probe->events, (Events{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, ASecondCameraSeesWhatTheFirstDoesNot) {
    renderer->transform().SetPosition({100, 0, 0});
    Frames(1);
    EXPECT_TRUE(probe->events.empty());
    SceneObject* close = world.CreateObject("CloseCamera");
    // Five units in front of the moved box, while the first camera still looks past it. Being seen
    // by one camera is enough.
    close->transform.SetPosition({100, 0, -5});
    close->AddComponent<Camera>()->depth = 1;
    Frames(1);
    EXPECT_EQ(probe->events, Events{"visible"});
    close->SetActive(false);  // the close-up view is switched off when the run starts
    // Losing a camera shows up in the next frame's pass, unlike disabling the renderer, which the
    // test above expects to notify at once.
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
    struct Disabler : Component, VisibilityListener {
        const char* TypeName() const override { return "Disabler"; }
        Renderer* target = nullptr;
        void OnBecameVisible() override {
            // Runs inside the notification, so the other renderer may be switched off before or
            // after the pass has dealt with it.
            if (target) target->SetEnabled(false);
        }
    };
    SceneObject* other = world.CreateObject("Other");
    auto* otherRenderer = other->AddComponent<MeshRenderer>();
    auto* otherProbe = other->AddComponent<VisibilityProbe>();
    // Both boxes stand at the origin and are in view, so the handler fires while the other
    // renderer is a candidate too.
    renderer->gameObject().AddComponent<Disabler>()->target = otherRenderer;
    Frames(2);
    EXPECT_FALSE(otherRenderer->enabled());
    EXPECT_FALSE(otherRenderer->isVisible());
    // Whatever the order, the other renderer ends invisible with balanced notifications.
    if (!otherProbe->events.empty()) {
        // If the other box was reported first, it gets both events; if it was disabled before its
        // turn, the list stays empty.
        EXPECT_EQ(otherProbe->events, (Events{"visible", "invisible"}));
    }
}

}  // namespace

#include "engine/render/SkinnedMeshRenderer.h"

namespace {

TEST_F(VisibilityTest, ARigStaysSeenWhateverPoseItsBonesTake) {
    // Takes the fixture's box out of the picture, leaving the rig to be looked at.
    renderer->SetEnabled(false);
    SceneObject* rig = world.CreateObject("Rig");
    rig->transform.SetPosition({0, 0, 0});
    SceneObject* arm = rig->CreateChild("Arm");
    arm->transform.SetLocalPosition({0, 1, 0});
    auto* skinned = rig->AddComponent<SkinnedMeshRenderer>();
    skinned->parts = {{Ref<SceneObject>(arm), PrimitiveMesh::Box, {0, 1, 0}, {0, 0, 0}, {0.2f, 2, 0.2f}, {1, 1, 1, 1}}};
    // Read once in the rest pose and compared with later poses, so it must already have room for
    // them.
    const Bounds first = skinned->worldBounds();
    // Every part's box, in any rotation about the rig's origin, lies inside the culling box.
    for (const Vector3 euler : {Vector3(90, 0, 0), Vector3(0, 0, -90), Vector3(45, 30, 10)}) {
        arm->transform.SetLocalEulerAngles(euler);
        const RenderPart p = skinned->part(0);
        const Bounds b = GetPrimitiveMesh(p.mesh).bounds.Transformed(p.localToWorld);
        // The small tolerance absorbs rounding where a part just touches the culling box.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(first.min, b.min + 1e-4f)) &&
                    glm::all(glm::greaterThanEqual(first.max, b.max - 1e-4f)));
    }
    // Moving the rig moves its box.
    rig->transform.SetPosition({0, 0, 50});
    EXPECT_NEAR(skinned->worldBounds().center().z, 50, 1e-4f);
}

}  // namespace
