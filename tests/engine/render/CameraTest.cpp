/*
 * Pins down the camera's conventions: how aspect follows screen and viewport, how points convert
 * between world, viewport and pixels, how rays start, and which camera counts as main. Each test
 * places cameras in the headless world and compares projected points with values worked out by
 * hand for the default 540 x 960 screen. The third component of a projected point is the distance
 * along the viewing direction, and several expectations rely on that.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "RenderTestSupport.h"

using namespace engine;

namespace {

class CameraTest : public RenderWorld {
protected:
    Camera* MakeCamera(Vector3 position, Vector3 euler = Vector3(0)) {
        SceneObject* o = world.CreateObject("Camera");
        o->transform.SetPosition(position);
        o->transform.SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

// A failure is reported at these lines, not at the caller's, so the printed values are the main
// clue to which check failed. The tolerance applies to each component separately.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, AspectFollowsTheScreenAndTheViewport) {
    Camera* cam = MakeCamera({0, 0, 0});
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
    world.screen.width = 1080;
    world.screen.height = 2340;
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 2340.0f);
    // The rectangle is a fraction of the screen: half of 1080 gives 540 pixels, and the aspect
    // then uses 540 by the full 2340.
    cam->rect = {0, 0, 0.5f, 1};
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 2340.0f);
}

TEST_F(CameraTest, PerspectiveProjectsForwardPointsToTheCentreAndUpIsUp) {
    Camera* cam = MakeCamera({1, 2, 3});
    // The point lies straight ahead, 13 - 3 = 10 units away, so it lands in the middle of 540 x
    // 960 with depth 10.
    const Vector3 centre = cam->WorldToScreenPoint({1, 2, 13});
    ExpectNear(centre, {270, 480, 10});
    // +X is right and +Y up on screen (left-handed world, pixels from the bottom-left).
    EXPECT_GT(cam->WorldToScreenPoint({2, 2, 13}).x, 270);
    EXPECT_GT(cam->WorldToScreenPoint({1, 3, 13}).y, 480);
    // The top edge of the view at distance d is at d * tan(fov / 2).
    const float top = 10 * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 2 + top, 13}).y, 960, 0.01f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
    const Case cases[] = {{false, {0, 10, -8}, {50, 0, 0}}, {false, {3, 1, 2}, {10, 120, 5}},
                          {true, {0, 20, 0}, {90, 0, 0}}, {true, {-4, 2, 7}, {30, -45, 0}}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.position, c.euler);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 7;
        for (const Vector3 screen : {Vector3(0, 0, 5), Vector3(270, 480, 12), Vector3(500, 40, 30)}) {
            // This local point hides the fixture's world inside the inner loop; after the loop the
            // name means the fixture's world again.
            const Vector3 world = cam->ScreenToWorldPoint(screen);
            ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-2f);
        }
        world.Destroy(&cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // With a size of 5 the view reaches 5 up and 5 * 0.5625 = 2.8125 to the right, so this point
    // is the top right corner, (1, 1) in viewport terms, 10 units ahead.
    const Vector3 topRight = cam->WorldToViewportPoint({5 * cam->aspect(), 5, 0});
    ExpectNear(topRight, {1, 1, 10});
    // Distance does not change an orthographic picture.
    ExpectNear(cam->WorldToViewportPoint({1, 1, 50}) - Vector3(0, 0, 50),
               cam->WorldToViewportPoint({1, 1, 5}) - Vector3(0, 0, 5));
}

TEST_F(CameraTest, RaysLeaveFromTheNearPlaneThroughThePoint) {
    Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});  // looking straight down
    const CameraRay centre = cam->ScreenPointToRay({270, 480, 0});
    ExpectNear(centre.direction, {0, -1, 0});
    ExpectNear(centre.origin, {0, 5 - cam->nearClipPlane, 0});
    const CameraRay corner = cam->ScreenPointToRay({0, 0, 0});
    // Solves origin.y + t * direction.y = 0 for the point where the ray meets the ground.
    // Projected back, its depth is 5, the height of the camera, although the slanted ray itself is
    // longer.
    const Vector3 onGround = corner.GetPoint(corner.origin.y / -corner.direction.y);
    ExpectNear(cam->WorldToScreenPoint(onGround), {0, 0, 5}, 1e-2f);
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenTheLowestDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera({0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0});
    a->depth = 5;
    b->depth = 1;
    EXPECT_EQ(Camera::main(), b);
    // The tag outweighs depth: a is chosen although its depth of 5 is higher than b's 1.
    a->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    // Drawing order follows depth.
    a->SetEnabled(true);
    // Asserted rather than expected, since the next two lines index into the list.
    ASSERT_EQ(world.render().cameras().size(), 2u);
    EXPECT_EQ(world.render().cameras()[0], b);
    EXPECT_EQ(world.render().cameras()[1], a);
}

}  // namespace
