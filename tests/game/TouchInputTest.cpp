// InputSystem, SwipeSystem and Taptic: swipe classification, touch-to-swipe path, drag fractions, haptics switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "toolkit/InputSystem.h"
#include "toolkit/SwipeSystem.h"
#include "toolkit/Taptic.h"

namespace {

// Tests the route from a pointer to a swipe, the drag values and the switch for haptics. A queued
// pointer event becomes input state when the world steps, InputSystem's handlers turn that state
// into touches, and SwipeSystem raises a swipe that the fixture logs. The direction function and
// the haptic presets are also called directly. Tests that expect swipes or drag events must add a
// main camera first, since without one nothing is raised.
engine::Vector2 AtAngle(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r)};
}

TEST(SwipeDirections, EachMovementFallsInOneOfEightDirections) {
    struct Case {
        float degrees;
        SwipeDirection expected;
    };
    // Eight equal sectors centred on the axes and diagonals are 45 degrees wide, which puts the
    // first border at 22.5: 20 and 30 fall on either side of it, and 60 stays below the next
    // border at 67.5.
    for (const Case& c : {Case{0, SwipeDirection::Right}, Case{20, SwipeDirection::Right},
                          Case{30, SwipeDirection::UpRight}, Case{60, SwipeDirection::UpRight},
                          Case{90, SwipeDirection::Up}, Case{135, SwipeDirection::UpLeft},
                          Case{180, SwipeDirection::Left}, Case{225, SwipeDirection::DownLeft},
                          Case{270, SwipeDirection::Down}, Case{300, SwipeDirection::DownRight}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(SwipeSystem::FindSwipeDirection(AtAngle(c.degrees)), c.expected);
    }
    // A zero vector has no angle, so it needs an answer of its own.
    EXPECT_EQ(SwipeSystem::FindSwipeDirection({0, 0}), SwipeDirection::None);
}

class TouchInput : public ::testing::Test {
protected:
    TouchInput() {
        world.scenes.CreateScene("test");
        engine::SceneObject* ui = world.CreateObject("Input");
        input = ui->AddComponent<InputSystem>();
        swipes = ui->AddComponent<SwipeSystem>();
        swipes->OnSwipe.Add(this, &TouchInput::OnSwipe);
    }
    // Kept out of the constructor so that a test can run without a main camera.
    void AddCamera() {
        engine::SceneObject* camera = world.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
    }
    // Moves the pointer (button down or up) and runs a frame so the input state follows.
    void Pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) {
        world.input().QueuePointer(kind, engine::kMousePointerId, at);
        world.Step();
    }
    // Each handler is called after the frame that moved the pointer and gets an empty event, so
    // the positions in the swipe have to come from the input state. With the order reversed, the
    // handler would see the pointer's previous place.
    void Touch(engine::Vector2 from, engine::Vector2 to) {
        Pointer(engine::PointerEvent::Kind::Down, from);
        input->OnPointerDown({});
        Pointer(engine::PointerEvent::Kind::Up, to);
        input->OnPointerUp({});
    }
    void OnSwipe(SwipeData data) { swipeLog.push_back(data); }

    // Members are built before the constructor's body runs, and that body already creates objects
    // in this world.
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    InputSystem* input = nullptr;
    SwipeSystem* swipes = nullptr;
    std::vector<SwipeData> swipeLog;
};

TEST_F(TouchInput, TouchAndReleaseBecomeASwipeEvenForOnePixel) {
    AddCamera();
    world.Step();
    Touch({100, 100}, {101, 100});
    // A release on the spot is still logged as a swipe, with None as its direction.
    Touch({200, 200}, {200, 200});
    ASSERT_EQ(swipeLog.size(), 2u);
    EXPECT_EQ(swipeLog[0].Direction, SwipeDirection::Right);
    EXPECT_EQ(swipeLog[0].StartPosition, engine::Vector2(100, 100));
    EXPECT_EQ(swipeLog[0].EndPosition, engine::Vector2(101, 100));
    EXPECT_EQ(swipeLog[1].Direction, SwipeDirection::None);
}

TEST_F(TouchInput, WithoutAMainCameraNothingIsRaised) {
    world.Step();
    Touch({100, 100}, {300, 100});
    EXPECT_TRUE(swipeLog.empty());
    EXPECT_FALSE(input->IsCameraIncluded());
}

TEST_F(TouchInput, DragDeltasAreScreenFractions) {
    AddCamera();
    world.Step();
    engine::Vector2 total{0};
    struct Sum : engine::Component {
        engine::Vector2* total = nullptr;
        void Add(engine::Vector2 d) { *total += d; }
    };
    auto* sum = world.CreateObject("sum")->AddComponent<Sum>();
    sum->total = &total;
    input->OnDragAction.Add(sum, &Sum::Add);
    const float height = static_cast<float>(engine::Screen::height());
    engine::PointerEventData e;
    // Four drags of an eighth of the height add up to 4 / 8 = 0.5, whatever the screen's size.
    for (int i = 0; i < 4; ++i) {
        e.delta = {0, height / 8};
        input->OnDrag(e);
    }
    EXPECT_NEAR(total.x, 0, 1e-6f);
    EXPECT_NEAR(total.y, 0.5f, 1e-6f);
}

// No main camera is added here, so the polled drag has to work without one, unlike the raised
// events.
TEST_F(TouchInput, PolledDragFollowsTheHeldPointer) {
    const float width = static_cast<float>(engine::Screen::width());
    Pointer(engine::PointerEvent::Kind::Down, {10, 10});
    // On the frame of the press there is no earlier held position to measure from, so the drag is
    // zero.
    EXPECT_EQ(input->GetNormalizedDragInput(), engine::Vector2(0));
    Pointer(engine::PointerEvent::Kind::Move, {10 + width / 4, 10});
    EXPECT_NEAR(input->GetNormalizedDragInput().x, 0.25f, 1e-6f);
    Pointer(engine::PointerEvent::Kind::Up, {10 + width / 4, 10});
    // The pointer has not moved since the last frame, and with the button up the drag must be
    // zero.
    EXPECT_EQ(input->GetNormalizedDragInput(), engine::Vector2(0));
}

TEST_F(TouchInput, MultiTouchSwitchIsAppliedOnTheFirstFrame) {
    // Set before the first step, because the switch is expected to be applied on that frame.
    input->isMultitouchEnabled = false;
    world.Step();
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
}

TEST(TapticPresets, PlayOnlyWhileTheSwitchIsOn) {
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    struct Case {
        void (*play)();
        engine::HapticPreset preset;
    };
    // Pairs each play function with the preset it should log, so a swapped mapping fails under its
    // own name.
    const Case cases[] = {
        {&Taptic::Selection, engine::HapticPreset::Selection}, {&Taptic::Success, engine::HapticPreset::Success},
        {&Taptic::Warning, engine::HapticPreset::Warning},     {&Taptic::Failure, engine::HapticPreset::Failure},
        {&Taptic::Light, engine::HapticPreset::Light},         {&Taptic::Medium, engine::HapticPreset::Medium},
        {&Taptic::Heavy, engine::HapticPreset::Heavy},         {&Taptic::RigidImpact, engine::HapticPreset::Rigid},
        {&Taptic::SoftImpact, engine::HapticPreset::Soft},     {&Taptic::Default, engine::HapticPreset::Default},
    };
    engine::Haptics& haptics = world.input().haptics();
    EXPECT_TRUE(Taptic::TapticOn());
    Taptic::SetTapticOn(false);
    EXPECT_FALSE(haptics.enabled());
    // Every preset is tried while the switch is off, and a single empty log then covers them all.
    for (const Case& c : cases) c.play();
    EXPECT_TRUE(haptics.played().empty());

    Taptic::SetTapticOn(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::HapticPresetName(c.preset));
        // Cleared for each case, so the log must hold exactly the one preset just played.
        haptics.ClearLog();
        c.play();
        ASSERT_EQ(haptics.played().size(), 1u);
        EXPECT_EQ(haptics.played()[0].preset, c.preset);
    }
}

}  // namespace
