// The template's small components: the camera fitter's size and field of view across screen shapes, the render
// camera that leaves its screen, self-destruction, the endless rotations, the collider gizmo, and the plain
// records' round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "support/GameRootFixture.h"
#include "toolkit/AutoDestroy.h"
#include "toolkit/CameraConstantWidth.h"
#include "toolkit/ColliderBoundsGizmo.h"
#include "toolkit/ColorSerializable.h"
#include "toolkit/ObjectRotateControl.h"
#include "toolkit/QuaternionSerializable.h"
#include "toolkit/UIRoation.h"
#include "toolkit/UnparentEmojiRenderCamera.h"
#include "toolkit/Vector2Serializable.h"
#include "toolkit/Vector3Serializable.h"

using namespace engine;

namespace {

// Checks several unrelated toolkit components, mostly by placing each on a fresh object, stepping
// a set number of frames and comparing the result with values worked out from time or screen
// shape. The camera tests change the world's screen size and run a frame so that the fitter can
// react. The timed tests rely on 60 frames a second and on the time scale, which must go back to 1
// before waiting continues. The plain records need no world and are tested without the fixture.
class SmallComponentsTest : public GameRootFixture {
protected:
    // Size 5 and field 60 are the designed values that the tests scale from. The camera is added
    // before the fitter that works on it, and the world keeps the object until a test destroys it.
    CameraConstantWidth* MakeFitter(bool orthographic, float widthOrHeight) {
        SceneObject* o = world.CreateObject("Camera");
        auto* camera = o->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 5;
        camera->fieldOfView = 60;
        auto* fitter = o->AddComponent<CameraConstantWidth>();
        fitter->widthOrHeight = widthOrHeight;
        return fitter;
    }
    void Screen(int width, int height) {
        world.screen.width = width;
        world.screen.height = height;
    }
    // The visible width of a perspective camera at one unit's distance, in units.
    static float VisibleWidth(float verticalFov, float aspect) {
        // Dividing by 360 turns degrees into radians and halves the angle in one step. For 60
        // degrees at an aspect of 0.5625 the width is 2 * tan(30°) * 0.5625, about 0.65.
        return 2 * std::tan(verticalFov * 3.14159265f / 360) * aspect;
    }
};

struct FitCase {
    int width, height;
    float widthOrHeight;
    float sizeFactor;  // orthographic size over the designed size
};

TEST_F(SmallComponentsTest, TheOrthographicFitterKeepsTheReferenceWidthOrHeight) {
    // With the width kept, the factor is the reference aspect over the new one: 1440x1920 has an
    // aspect of 0.75, and 0.5625 / 0.75 = 0.75. A setting of 0.5 takes the middle of both results:
    // (1 + 1.21875) / 2 is about 1.11, a size of about 5.55.
    const FitCase cases[] = {
        {1080, 1920, 0, 1},                     // the reference screen itself
        {1080, 2340, 0, 2340 / 1920.0f},        // taller: ~1.22, the width stays
        {1440, 1920, 0, 0.75f},                 // wider: the view narrows in height
        {1080, 2340, 1, 1},                     // height kept
        {1080, 2340, 0.5f, (1 + 2340 / 1920.0f) / 2},
        {1080, 2340, 3, 1},                     // clamped to 1
        {1080, 2340, -2, 2340 / 1920.0f},       // clamped to 0
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                     std::to_string(c.widthOrHeight));
        // Each case starts on the reference screen and gives the new fitter one frame there before
        // the shape changes.
        Screen(1080, 1920);
        CameraConstantWidth* fitter = MakeFitter(true, c.widthOrHeight);
        Frames(1);
        Screen(c.width, c.height);
        Frames(1);
        EXPECT_NEAR(fitter->cam->orthographicSize, 5 * c.sizeFactor, 1e-3f);
        world.Destroy(&fitter->gameObject());
        // Gives the destruction a frame to take effect, so that the next case does not share the
        // world with the old camera.
        Frames(1);
    }
}

TEST_F(SmallComponentsTest, ThePerspectiveFitterKeepsTheReferenceHorizontalField) {
    Screen(1080, 1920);
    CameraConstantWidth* fitter = MakeFitter(false, 0);
    Frames(1);
    EXPECT_NEAR(fitter->cam->fieldOfView, 60, 1e-3f) << "unchanged on the reference screen";
    const float reference = VisibleWidth(60, 1080 / 1920.0f);
    // The field is solved back into a width, so one reference value serves for the three shapes.
    // On 1920x1080 the vertical field has to shrink to about 20.7 degrees to show the same 0.65
    // units.
    for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{1440, 1920}, std::pair{1920, 1080}}) {
        Screen(w, h);
        Frames(1);
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        EXPECT_NEAR(VisibleWidth(fitter->cam->fieldOfView, aspect), reference, 1e-3f) << w << "x" << h;
    }
    fitter->widthOrHeight = 1;
    // The screen is still 1920x1080 from the loop, so getting 60 back shows that the setting
    // overrides the shape.
    Frames(1);
    EXPECT_NEAR(fitter->cam->fieldOfView, 60, 1e-3f) << "height kept: the designed field";
}

TEST_F(SmallComponentsTest, VerticalAndHorizontalFieldsConvertBothWays) {
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-3f);
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 2), 2 * std::atan(0.5f) * 180 / 3.14159265f, 1e-3f);
    // Passing the inverse aspect turns the conversion round: 60 degrees vertical becomes about 36
    // horizontal, and the next line brings it back.
    const float horizontal = CameraConstantWidth::CalcVerticalFov(60, 1 / 0.5625f);
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(horizontal, 0.5625f), 60, 1e-3f);
}

TEST_F(SmallComponentsTest, TheRenderCameraLeavesItsScreenWhenItShowsAndSwitchesOffWhenItHides) {
    Frames(2);
    auto screenObject = std::make_unique<SceneObject>("Screen");
    screenObject->AddComponent<CanvasGroup>();
    auto* screen = screenObject->AddComponent<Korvane::UI::BaseCanvasGroupUI>();
    screen->content = screenObject.get();
    screen->fadeTime = 0.1f;
    SceneObject* holder = screenObject->CreateChild("Panel")->CreateChild("EmojiCamera");
    auto* emoji = holder->AddComponent<UnparentEmojiRenderCamera>();
    SceneObject* cam = holder->CreateChild("RenderCamera");
    cam->SetActive(false);
    emoji->cam = cam;
    emoji->offset = {100, 50, -20};
    // A scale other than 1, so that the later check proves it is reset when the object moves to
    // its new parent.
    holder->transform.SetLocalScale(Vector3(0.3f));
    world.Attach(std::move(screenObject), nullptr);
    // Checked before any frame runs: the component has to find the screen two levels above it as
    // soon as the tree is attached.
    ASSERT_EQ(emoji->uIBehaviour.Get(), screen);

    screen->Show();
    // The fade of 0.1 s takes about 6 frames, so 10 cover it.
    Frames(10);
    EXPECT_EQ(holder->parent(), &game->gameObject());
    EXPECT_EQ(holder->transform.localScale(), Vector3(1));
    const Vector3 p = holder->transform.position();
    EXPECT_NEAR(glm::distance(p, Vector3(100, 50, -20)), 0, 1e-3f);
    EXPECT_TRUE(cam->activeSelf());
    screen->Hide();
    Frames(10);
    EXPECT_FALSE(cam->activeSelf());
    // Turned off and on again, it still hears the screen once per show.
    holder->SetActive(false);
    holder->SetActive(true);
    screen->Show();
    Frames(10);
    EXPECT_TRUE(cam->activeSelf());
}

TEST_F(SmallComponentsTest, AutoDestroyRemovesItsObjectAfterTheDelayOfGameTime) {
    auto spark = std::make_unique<SceneObject>("Spark");
    spark->AddComponent<AutoDestroy>()->delayInSeconds = 0.5f;
    // The Ref turns false once its object is gone, which lets the test ask after the destruction;
    // a raw pointer would dangle.
    Ref<SceneObject> ref(world.Attach(std::move(spark), nullptr));
    // 28 frames are about 0.47 s. The 60 paused frames must add nothing, and 4 more make about
    // 0.53 s, past the delay.
    Frames(28);
    EXPECT_TRUE(ref) << "not before 0.5 s";
    world.time.timeScale = 0;
    Frames(60);
    EXPECT_TRUE(ref) << "a pause holds it";
    world.time.timeScale = 1;
    Frames(4);
    EXPECT_FALSE(ref);
}

TEST_F(SmallComponentsTest, UIRotationSpinsAtItsSpeedWhileEnabledOnly) {
    auto wheel = std::make_unique<SceneObject>("Wheel");
    wheel->AddComponent<UIRoation>()->rotationSpeed = 90;
    SceneObject* o = world.Attach(std::move(wheel), nullptr);
    Frames(150);  // 2.5 s: 225 degrees
    // atan2 answers between -180 and 180, so the angle is shifted by 360 and wrapped: 225 degrees
    // comes back as -135 and ends as 225 again.
    auto angle = [&] {
        const Vector3 forward = o->transform.localRotation() * Vector3(1, 0, 0);
        return std::fmod(std::atan2(forward.y, forward.x) * 180 / 3.14159265f + 360, 360.0f);
    };
    // One frame turns 1.5 degrees, so the tolerance of 2 allows the spin to be one frame early or
    // late.
    EXPECT_NEAR(angle(), 225, 2);
    o->GetComponent<UIRoation>()->SetEnabled(false);
    const float stopped = angle();
    Frames(30);
    EXPECT_NEAR(angle(), stopped, 1e-3f);
}

TEST_F(SmallComponentsTest, ObjectRotationTurnsOnceOrForEver) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        auto o = std::make_unique<SceneObject>("Sign");
        auto* rotate = o->AddComponent<ObjectRotateControl>();
        rotate->_isLoop = loop;
        rotate->_rotateValue = {0, 90, 0};
        rotate->_rotateSpeed = 0.5f;
        SceneObject* placed = world.Attach(std::move(o), nullptr);
        // Follows the turned z axis: 90 degrees about y carries it onto x, for which atan2(1, 0)
        // gives 90.
        auto yaw = [&] {
            const Vector3 forward = placed->transform.localRotation() * Vector3(0, 0, 1);
            return std::atan2(forward.x, forward.z) * 180 / 3.14159265f;
        };
        // A quarter of a second is half of the 0.5 s turn, hence 45 degrees. After 40 frames a
        // single turn has ended, while a looping one must still be active.
        Frames(15);
        EXPECT_NEAR(yaw(), 45, 3);
        Frames(25);
        EXPECT_EQ(rotate->_rotateSequence.IsActive(), loop);
        if (!loop) {
            EXPECT_NEAR(yaw(), 90, 0.5f);
        }
        world.Destroy(placed);
        Frames(1);
    }
}

TEST_F(SmallComponentsTest, TheGizmoTakesItsObjectsColliderOnce) {
    SceneObject* o = world.CreateObject("Box");
    auto* box = o->AddComponent<BoxCollider>();
    auto* gizmo = o->AddComponent<ColliderBoundsGizmo>();
    gizmo->OnValidate();
    EXPECT_TRUE(gizmo->isGet);
    EXPECT_EQ(gizmo->objCollider.Get(), box);
    gizmo->objCollider.Reset();
    // The reference is empty but isGet is still set, so the second call must not search again.
    gizmo->OnValidate();
    EXPECT_EQ(gizmo->objCollider.Get(), nullptr) << "taken once";
}

TEST(SerializableRecordsTest, EveryRecordConvertsBackToItsValue) {
    // Exact comparison suits records that hand back the stored numbers. Negative zero passes as
    // well, since it equals zero.
    for (const Vector3 v : {Vector3(0), Vector3(1.5f, -2.25f, 1e6f), Vector3(-0.0f, 3, 7)}) {
        EXPECT_EQ(Vector3Serializable(v).ToVector3(), v);
    }
    for (const Vector2 v : {Vector2(0), Vector2(-4, 0.125f)}) EXPECT_EQ(Vector2Serializable(v).ToVector3(), v);
    for (const Quaternion q : {Quaternion(1, 0, 0, 0), glm::angleAxis(1.2f, glm::normalize(Vector3(1, 2, 3)))}) {
        const QuaternionSerializable s(q);
        EXPECT_EQ(s.ToQuaternion(), q);
        EXPECT_FLOAT_EQ(s.w, q.w);
    }
    for (const Color c : {Color(0), Color(0.1f, 0.2f, 0.3f, 0.4f), Colors::white}) {
        const ColorSerializable s(c);
        EXPECT_EQ(s.ToColor(), c);
        EXPECT_FLOAT_EQ(s.a, c.w);
    }
}

}  // namespace
