// Keys as the game reads them, the multi-touch switch, and haptic presets recorded by name.

#include "UiFixture.h"
#include "engine/platform/Haptics.h"

using namespace engine;

namespace {

// Drives keys, fingers, the mouse button, haptics and the master volume, and checks what game code
// reads back. A driver call only takes effect in the frame that follows, so the input tests act
// first, run Frames, then read. Values are read both through the static Input calls and through
// the world's own input object, which must agree on the same state.
class InputTest : public UiFixture {};

TEST_F(InputTest, KeyDownHoldsForOneFrameOnly) {
    driver.PressKey(Key::D);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::D));
    EXPECT_TRUE(Input::GetKey(Key::D));
    // A frame without a new key event ends the down edge, while the held state lasts until the
    // release.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
    EXPECT_TRUE(Input::GetKey(Key::D));
    driver.ReleaseKey(Key::D);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::D));
    EXPECT_FALSE(Input::GetKey(Key::D));
    // Down and up between two frames still count as a press in the next one.
    driver.PressKey(Key::P);
    driver.ReleaseKey(Key::P);
    Frames(1);
    // Both events land in one frame, so the press is still reported although the key is already
    // up.
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    EXPECT_FALSE(Input::GetKey(Key::P));
    EXPECT_STREQ(KeyName(Key::Space), "Space");
}

TEST_F(InputTest, SingleTouchIgnoresLaterFingers) {
    Input& in = world.input();
    driver.Press({10, 10}, 0);
    driver.Press({20, 20}, 1);
    Frames(1);
    EXPECT_EQ(in.touchCount(), 2);
    driver.Release({10, 10}, 0);
    driver.Release({20, 20}, 1);
    // The touch count must be back at zero here, or the single-touch half below would start with
    // old fingers.
    Frames(2);
    EXPECT_EQ(in.touchCount(), 0);

    Input::SetMultiTouch(false);
    driver.Press({10, 10}, 0);
    driver.Press({20, 20}, 1);
    driver.MoveTo({30, 30}, 1, 1);
    Frames(2);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The touch list and the pointer events are separate outputs, so finger 1 must be missing from
    // both, its move included.
    for (const PointerEvent& e : in.pointerEvents()) EXPECT_NE(e.pointerId, 1);
}

TEST_F(InputTest, TouchPhasesAndMouseButtons) {
    Input& in = world.input();
    driver.Press({10, 10}, 0);
    Frames(1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    driver.MoveTo({15, 10}, 0);
    Frames(1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: 15 - 10 = 5 across, 0 up.
    EXPECT_EQ(in.touch(0).deltaPosition, Vector2(5, 0));
    Frames(1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    driver.Press({40, 50}, kMousePointerId);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(40, 50));
}

TEST_F(InputTest, HapticPresetsAreRecordedByName) {
    Haptics& h = world.input().haptics();
    const HapticPreset all[] = {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning,
                                HapticPreset::Failure,   HapticPreset::Light,   HapticPreset::Medium,
                                HapticPreset::Heavy,     HapticPreset::Rigid,   HapticPreset::Soft,
                                HapticPreset::Default};
    const char* names[] = {"Selection", "Success", "Warning", "Failure", "Light",
                           "Medium", "Heavy", "Rigid", "Soft", "Default"};
    for (HapticPreset p : all) Haptics::PlayPreset(p);
    Frames(30);  // multi-pulse patterns run out without a gamepad
    // A fatal check, because the loop below indexes played() by position. The two arrays run in
    // parallel, so a new preset needs the same place in both.
    ASSERT_EQ(h.played().size(), std::size(all));
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(h.played()[i].preset, all[i]);
        EXPECT_STREQ(HapticPresetName(all[i]), names[i]);
    }
    Haptics::SetEnabledSwitch(false);
    Haptics::PlayPreset(HapticPreset::Success);
    // The one Success counted is from the loop above.
    EXPECT_EQ(h.Count(HapticPreset::Success), 1) << "the switch off plays and records nothing";
    EXPECT_FALSE(Haptics::Enabled());
}

TEST_F(InputTest, MasterVolumeIsClamped) {
    AudioOutput::SetMaster(0.25f);
    EXPECT_FLOAT_EQ(AudioOutput::MasterVolume(), 0.25f);
    // 3 is held to 1 and -1 to 0.
    AudioOutput::SetMaster(3);
    EXPECT_FLOAT_EQ(AudioOutput::MasterVolume(), 1);
    AudioOutput::SetMaster(-1);
    EXPECT_FLOAT_EQ(AudioOutput::MasterVolume(), 0);
}

}  // namespace
