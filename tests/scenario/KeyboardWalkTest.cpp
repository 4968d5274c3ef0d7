// Every screen of the game walked by keys alone, and again by the pad alone, on the real scenes: the title, its
// settings and the garage, a run, the pause, a level-up choice, the session end and on to the next run, and the
// developer gate. Each screen shows a focus as soon as it is up, the directions move it, the take keys press it,
// and the back keys leave the screen where it has a way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Korvane/DeveloperUtilities/AccessPanel.h"
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "Korvane/DeveloperUtilities/DeveloperPanel.h"
#include "Korvane/UI/BaseEndScreenUI.h"
#include "Korvane/UI/SettingsPanelUI.h"
#include "app/GameC.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"
#include "session/LevelC.h"
#include "session/PauseUI.h"
#include "session/SessionEndUI.h"
#include "session/StartScreenUI.h"
#include "support/GameWorldFixture.h"
#include "weapons/LevelUpUI.h"

using namespace engine;

namespace {

// One way of playing without a pointer.
struct Controls {
    const char* id;
    const char* name;
    Key up, down, left, right;  // Key::None: the stick gives that direction
    Key take, back, pause;
    bool canType;
};

const Controls kControls[] = {
    {"Arrows", "arrows, Return, Escape", Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Return,
     Key::Escape, Key::Escape, true},
    {"Wasd", "WASD, Space, Escape", Key::W, Key::S, Key::A, Key::D, Key::Space, Key::Escape, Key::Escape, true},
    {"PadButtons", "the pad's D-pad and buttons", Key::GamepadDPadUp, Key::GamepadDPadDown, Key::GamepadDPadLeft,
     Key::GamepadDPadRight, Key::GamepadSouth, Key::GamepadEast, Key::GamepadStart, false},
    {"PadStick", "the pad's stick and buttons", Key::None, Key::None, Key::None, Key::None, Key::GamepadSouth,
     Key::GamepadEast, Key::GamepadStart, false},
};

class KeyboardWalkTest : public GameWorldFixture, public ::testing::WithParamInterface<Controls> {
protected:
    void TearDown() override {
        Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
        Time::SetTimeScale(1);
    }
    FocusNavigator& Navigator() { return world->GetSystem<UiSystem>().navigator(); }
    std::string Focused() {
        Selectable* s = Navigator().focused();
        return s ? s->gameObject().name : "(none)";
    }
    std::string ScopeName() {
        FocusScope* s = Navigator().scope();
        return s ? s->gameObject().name : "(none)";
    }
    void Tap(Key k) {
        driver->TapKey(k);
        Frames(3);
    }
    void Go(Key k, Vector2 stick) {
        if (k != Key::None) {
            Tap(k);
            return;
        }
        world->input().QueueGamepadStick(stick);
        Frames(3);
        world->input().QueueGamepadStick({0, 0});
        Frames(3);
    }
    void Up() { Go(GetParam().up, {0, 0.9f}); }
    void Down() { Go(GetParam().down, {0, -0.9f}); }
    void Right() { Go(GetParam().right, {0.9f, 0}); }
    void Take() { Tap(GetParam().take); }
    void Back() { Tap(GetParam().back); }
    bool WaitForScope(const std::string& name, int frames = 240) {
        return StepUntil([&] { return ScopeName() == name && Navigator().focused(); }, frames);
    }
};

TEST_P(KeyboardWalkTest, EveryScreenByKeysAlone) {
    const Controls& c = GetParam();
    auto* title = world->FindObjectOfType<StartScreenUI>(true);
    auto* settings = world->FindObjectOfType<Korvane::UI::SettingsPanelUI>(true);
    auto* pause = world->FindObjectOfType<PauseUI>(true);
    auto* levelUp = world->FindObjectOfType<LevelUpUI>(true);
    ASSERT_TRUE(title && settings && pause && levelUp);

    // The title: the start button has the focus; up reaches the settings gear.
    ASSERT_TRUE(WaitForScope("StartScreen")) << c.name;
    EXPECT_EQ(Focused(), "StartButton") << c.name;
    Up();
    EXPECT_EQ(Focused(), "SettingsButton") << c.name;

    // The settings open on a take, take the focus, and go back on the back key.
    Take();
    EXPECT_TRUE(settings->IsOpened()) << c.name;
    ASSERT_TRUE(WaitForScope("Holder", 60)) << c.name;
    const std::string first = Focused();
    Down();
    EXPECT_NE(Focused(), first) << c.name << ": down moves within the settings";
    Back();
    EXPECT_FALSE(settings->IsOpened()) << c.name;
    ASSERT_TRUE(WaitForScope("StartScreen", 60)) << c.name;

    // The garage, below the start button: it opens on a take, and back returns to the title.
    EXPECT_EQ(Focused(), "StartButton") << c.name;
    Down();
    EXPECT_EQ(Focused(), "GarageButton") << c.name;
    Take();
    ASSERT_TRUE(WaitForScope("Garage", 60)) << c.name;
    Back();
    ASSERT_TRUE(WaitForScope("StartScreen", 60)) << c.name;

    // Take on the start button: the run starts, and no screen holds the keys while it is under way.
    EXPECT_EQ(Focused(), "StartButton") << c.name;
    Take();
    ASSERT_TRUE(StepUntil([&] { return pause->RunUnderWay(); }, 120)) << c.name;
    ASSERT_TRUE(StepUntil([&] { return Navigator().scope() == nullptr; }, 60)) << c.name;
    Frames(30);

    // The pause: resume first, restart below it; taking resume plays on.
    Tap(c.pause);
    ASSERT_TRUE(pause->IsPaused()) << c.name;
    ASSERT_TRUE(WaitForScope("Content", 30)) << c.name;
    EXPECT_EQ(Focused(), "ResumeButton") << c.name;
    Down();
    EXPECT_EQ(Focused(), "RestartButton") << c.name;
    Up();
    EXPECT_EQ(Focused(), "ResumeButton") << c.name;
    Take();
    EXPECT_FALSE(pause->IsPaused()) << c.name;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << c.name;
    // The back key also resumes.
    Tap(c.pause);
    ASSERT_TRUE(pause->IsPaused()) << c.name;
    Back();
    EXPECT_FALSE(pause->IsPaused()) << c.name << ": back resumes";
    Frames(30);

    // A level-up choice: right moves to the second offer and take grants it.
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    Tap(Key::P);
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
    ASSERT_TRUE(StepUntil([&] { return levelUp->FocusedButton() != nullptr; }, 60)) << c.name;
    EXPECT_EQ(Focused(), "Offer0") << c.name;
    Right();
    EXPECT_EQ(Focused(), "Offer1") << c.name;
    Take();
    EXPECT_FALSE(levelUp->IsOpen()) << c.name;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << c.name;
    EXPECT_EQ(Navigator().scope(), nullptr) << c.name << ": the keys go back to the car at once";

    // The session end: its button has the focus; back does not throw the result away; take plays on.
    GameC::Instance()->LevelEnd(false);
    ASSERT_TRUE(StepUntil([&] { return Focused() == "SessionEndButton"; }, 120)) << c.name;
    Back();
    EXPECT_EQ(Focused(), "SessionEndButton") << c.name;
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << c.name;
    Take();
    ASSERT_TRUE(WaitForScope("StartScreen", 600)) << c.name << ": the next run's title";

    // The developer gate: the code field first; back closes the gate.
    auto* panel = Korvane::DeveloperUtilities::DeveloperPanel::Instance();
    ASSERT_NE(panel, nullptr);
    SceneObject* gate = panel->accessPanel->content.Get();
    panel->TogglePanel();
    Frames(2);
    EXPECT_EQ(Focused(), "Code") << c.name;
    if (c.canType) {
        Take();
        EXPECT_NE(world->GetSystem<UiSystem>().focusedInput(), nullptr) << c.name << ": take starts typing";
        driver->TypeText("5827");
        Frames(2);
        Tap(Key::Return);  // ends the typing
        Down();
        EXPECT_EQ(Focused(), "Login") << c.name;
        Take();
        EXPECT_FALSE(gate->activeSelf()) << c.name << ": the right code opens the tools";
        panel->TogglePanel();
        Frames(2);
    }
    Back();
    EXPECT_FALSE(gate->activeSelf()) << c.name << ": back closes the gate";
    EXPECT_EQ(ScopeName(), "StartScreen") << c.name;
}

// The end screens a game of the template opens (this one through the developer menu) take the keys too, and
// their first button has the focus as soon as they are up.
TEST_F(KeyboardWalkTest, EveryEndScreenTakesTheFocus) {
    std::vector<Korvane::UI::BaseEndScreenUI*> screens;
    world->FindObjectsOfType(screens, true);
    ASSERT_GE(screens.size(), 6u);
    ASSERT_TRUE(WaitForScope("StartScreen")) << "the game has started";
    for (Korvane::UI::BaseEndScreenUI* screen : screens) {
        const std::string name = screen->gameObject().name;
        screen->Show();
        const auto up = [&] {
            FocusScope* scope = Navigator().scope();
            return scope && &scope->gameObject() == screen->content.Get();
        };
        ASSERT_TRUE(StepUntil(up, 60)) << name;
        EXPECT_NE(dynamic_cast<Button*>(Navigator().focused()), nullptr) << name << ": a button has the focus";
        screen->HideInstant();
        ASSERT_TRUE(WaitForScope("StartScreen", 60)) << name << ": the keys go back to the title";
    }
}

std::string ControlsName(const ::testing::TestParamInfo<Controls>& p) { return p.param.id; }

INSTANTIATE_TEST_SUITE_P(Controls, KeyboardWalkTest, ::testing::ValuesIn(kControls), ControlsName);

}  // namespace
