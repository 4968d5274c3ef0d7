// The on-screen joystick from a finger, from the keyboard and from a gamepad stick.

#include "UiFixture.h"
#include "engine/ui/Joystick.h"

using namespace engine;

namespace {

// Builds one joystick on a canvas and steers it by finger, keys, gamepad stick and the driver's
// own joystick helpers. Whatever the source, the result is read from the same places: direction(),
// and the two counters hooked to the pointer down and up events. One steering gesture must give
// exactly one down and one up. Only a finger brings up the background image; keys and the gamepad
// stick leave it hidden.
class JoystickTest : public UiFixture {
protected:
    JoystickTest() {
        SetScreen(1080, 1920);
        SceneObject* canvas = MakeCanvas();
        // The touch area is the lower half of the screen; the background is 200 units wide (radius 100).
        RectTransform* area = AddRect(canvas, "JoystickArea", {0.5f, 0.5f}, {0, -480}, {1080, 960});
        Image* areaImage = area->gameObject().AddComponent<Image>();
        // The area image draws nothing, yet presses on it still reach the joystick.
        areaImage->color = Colors::clear;
        stick = area->gameObject().AddComponent<Joystick>();
        RectTransform* bg = AddRect(&area->gameObject(), "Background", {0.5f, 0.5f}, {0, 0}, {200, 200});
        bg->gameObject().AddComponent<Image>()->sprite.name = "joystick_area";
        RectTransform* knob = AddRect(&bg->gameObject(), "Knob", {0.5f, 0.5f}, {0, 0}, {80, 80});
        knob->gameObject().AddComponent<Image>()->sprite.name = "joystick_knob";
        stick->background = bg;
        stick->handle = knob;
        downs = Counter();
        ups = Counter();
        stick->onPointerDown.Add(downs, &UiCounter::Hit);
        stick->onPointerUp.Add(ups, &UiCounter::Hit);
        // This frame settles the layout and hides the background, which the first test expects
        // before it presses.
        Frames(1);
    }
    Joystick* stick;
    UiCounter* downs;
    UiCounter* ups;
};

TEST_F(JoystickTest, AppearsUnderTheFingerAndReportsTheDragDirection) {
    EXPECT_FALSE(stick->background->gameObject().activeSelf()) << "hidden until pressed";
    // The area spans y from 0 to 960 (centre 960 - 480, height 960), so this point is inside it.
    driver.Press({300, 300});
    Frames(1);
    EXPECT_EQ(downs->count, 1);
    EXPECT_TRUE(stick->background->gameObject().activeSelf());
    EXPECT_NEAR(stick->background->transform().position().x, 300, 1e-3f);
    EXPECT_NEAR(stick->background->transform().position().y, 300, 1e-3f);
    EXPECT_EQ(stick->direction(), Vector2(0));

    driver.MoveTo({350, 300});
    Frames(1);
    // The finger is 50 pixels right of where it pressed, and 50 / 100 of the radius is 0.5.
    EXPECT_NEAR(stick->direction().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick->direction().y, 0, 1e-4f);
    EXPECT_NEAR(stick->handle->transform().position().x, 350, 1e-3f) << "the knob follows the finger";

    driver.MoveTo({300, 0});  // beyond the radius: clamped to length 1
    Frames(1);
    EXPECT_NEAR(stick->direction().y, -1, 1e-4f);
    EXPECT_NEAR(glm::length(stick->direction()), 1, 1e-4f);
    // The drag is 300 down, three times the radius, so the knob stops at 300 - 100 = 200.
    EXPECT_NEAR(stick->handle->transform().position().y, 200, 1e-3f);

    driver.Release({300, 0});
    Frames(1);
    EXPECT_EQ(ups->count, 1);
    EXPECT_EQ(stick->direction(), Vector2(0));
    EXPECT_FALSE(stick->background->gameObject().activeSelf());
    EXPECT_EQ(downs->count, 1);
}

struct KeyCase {
    std::vector<Key> keys;
    Vector2 direction;
};

class JoystickKeyTest : public JoystickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(JoystickKeyTest, KeysSteerWithTheSameEvents) {
    // The keys of a case go down before the same frame, so a pair must count as one press.
    for (Key k : GetParam().keys) driver.PressKey(k);
    Frames(2);
    EXPECT_EQ(downs->count, 1);
    EXPECT_FALSE(stick->background->gameObject().activeSelf()) << "keys steer with the joystick image hidden";
    EXPECT_NEAR(stick->direction().x, GetParam().direction.x, 1e-4f);
    EXPECT_NEAR(stick->direction().y, GetParam().direction.y, 1e-4f);
    for (Key k : GetParam().keys) driver.ReleaseKey(k);
    Frames(2);
    EXPECT_EQ(ups->count, 1);
    EXPECT_EQ(stick->direction(), Vector2(0));
}

// One over the square root of two: a diagonal has length 1, like a single key, and is not faster.
const float kDiag = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(Keys, JoystickKeyTest,
                         ::testing::Values(KeyCase{{Key::A}, {-1, 0}}, KeyCase{{Key::UpArrow}, {0, 1}},
                                           KeyCase{{Key::D, Key::W}, {kDiag, kDiag}},
                                           KeyCase{{Key::S, Key::LeftArrow}, {-kDiag, -kDiag}}));

TEST_F(JoystickTest, GamepadStickSteersPastItsDeadZone) {
    // The length of this vector is about 0.14.
    world.input().QueueGamepadStick({0.1f, 0.1f});
    Frames(2);
    EXPECT_EQ(downs->count, 0) << "inside the dead zone";
    world.input().QueueGamepadStick({0.6f, 0.0f});
    Frames(2);
    EXPECT_EQ(downs->count, 1);
    EXPECT_FALSE(stick->background->gameObject().activeSelf()) << "the stick steers with the joystick image hidden";
    // Past the dead zone the stick value comes through as it is, not rescaled from the zone's
    // edge.
    EXPECT_NEAR(stick->direction().x, 0.6f, 1e-4f);
    world.input().QueueGamepadStick({0, 0});
    Frames(2);
    EXPECT_EQ(ups->count, 1);
}

TEST_F(JoystickTest, DriverHoldsTheJoystickWhileTappingElsewhere) {
    UiCounter* clicks = Counter();
    // Its centre is at y 960 + 700 = 1660, well above the touch area's top edge at 960, so the tap
    // cannot land on the joystick.
    Button* b = AddButton(stick->gameObject().parent(), "Pause", {0, 700}, {200, 200});
    b->onClick.Add(clicks, &UiCounter::Hit);
    ASSERT_TRUE(driver.HoldJoystick({0, 1}));
    Frames(3);
    EXPECT_NEAR(stick->direction().y, 1, 1e-3f);
    EXPECT_TRUE(driver.TapButton("Pause"));
    Frames(3);
    EXPECT_EQ(clicks->count, 1);
    EXPECT_TRUE(stick->isHeld()) << "the tap was another finger";
    // Holding again turns the stick without letting go: the single up counted at the end comes
    // from ReleaseJoystick.
    ASSERT_TRUE(driver.HoldJoystick({-1, 0}));
    Frames(1);
    EXPECT_NEAR(stick->direction().x, -1, 1e-3f);
    driver.ReleaseJoystick();
    Frames(1);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(ups->count, 1);
}

}  // namespace
