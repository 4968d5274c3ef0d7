// The developer tools in the shipped scenes, through the real interface: the settings opened, the hidden spot
// held for five seconds, the code typed into the gate, and every tool reached and used.

#include <gtest/gtest.h>

#include "Korvane/DeveloperUtilities/DebugConsole.h"
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "Korvane/DeveloperUtilities/PerfomanceTester.h"
#include "Korvane/DeveloperUtilities/QAConsole.h"
#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "support/GameWorldFixture.h"

using namespace engine;
using namespace Korvane::DeveloperUtilities;

namespace {

// Plays one long session in a single test, because each stage needs the one before: the settings
// make the hidden spot work, the spot opens the gate, and the code unlocks the tools. The fixture
// waits for the level to load, since the tools show data taken from it. Helpers look components up
// by object name and turn them into screen points for the input driver.
class DeveloperToolsScenarioTest : public GameWorldFixture {
protected:
    void SetUp() override {
        // The switch is static and outlives a world, so it is turned off before the new one is
        // built; the test must start locked.
        DeveloperKeys::SetEnabled(false);
        GameWorldFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        GameC::Instance()->OnLevelLoaded.Add(this, &DeveloperToolsScenarioTest::Loaded);
        ASSERT_TRUE(StepUntil([this] { return loads > 0; }));
        Frames(60);
    }
    // Runs after a failed assertion as well, so the tools unlocked by the login don't stay on for
    // later tests.
    void TearDown() override { DeveloperKeys::SetEnabled(false); }
    void Loaded(int) { ++loads; }
    // Returns the first component of type T whose object bears the name, or null. The same name
    // can serve several types: "Code" is looked up as a RectTransform and as a TextInput.
    template <class T>
    T* Find(const char* name) {
        std::vector<T*> all;
        world->FindObjectsOfType(all, true);
        for (T* c : all) {
            if (c->gameObject().name == name) return c;
        }
        return nullptr;
    }
    Vector2 Centre(const char* name) { return Find<RectTransform>(name)->screenRect().center(); }
    // Opens the settings and holds the hidden spot for `seconds`.
    void Hold(float seconds) {
        driver->Press(Centre("DeveloperSpot"));
        // Adding a half rounds to the nearest frame, so a product just under a whole number loses
        // none: 4.9 seconds become 294 frames, 5.1 become 306.
        Frames(static_cast<int>(seconds * 60 + 0.5f));
        driver->Release(Centre("DeveloperSpot"));
        Frames(1);
    }
    // Reads the flag of the gate's first child, not of the gate object itself, so that child must
    // stay first in the hierarchy.
    bool GateShown() {
        return Find<RectTransform>("AccessGate")
            ->gameObject()
            .transform.GetChild(0)
            ->gameObject()
            .activeSelf();
    }

    int loads = 0;
};

}  // namespace

TEST_F(DeveloperToolsScenarioTest, ATesterReachesAndUsesEveryTool) {
    Hold(6);
    EXPECT_FALSE(GateShown()) << "settings closed: the spot is hidden under nothing, the hold does nothing";

    ASSERT_TRUE(driver->TapButton("SettingsButton"));
    Frames(30);
    // The two holds bracket the threshold of 300 frames: 294 must not open the gate, 306 must.
    Hold(4.9f);
    EXPECT_FALSE(GateShown());
    Hold(5.1f);
    ASSERT_TRUE(GateShown());

    // The tap gives the field the focus; text typed before that would have no field to go to.
    driver->Tap(Centre("Code"));
    Frames(1);
    driver->TypeText("5827");
    Frames(2);
    TextInput* code = Find<TextInput>("Code");
    EXPECT_EQ(code->text(), "5827");
    EXPECT_EQ(code->displayedText(), "****") << "the code is masked as it is typed";
    ASSERT_TRUE(driver->TapButton("AccessGate/Content/Panel/Login"));
    Frames(2);
    EXPECT_FALSE(GateShown());
    EXPECT_TRUE(DeveloperKeys::Enabled());
    for (const char* tool : {"QAConsole", "PerfomanceTester", "DebugConsoleEnabler"}) {
        EXPECT_TRUE(Find<Canvas>(tool)->enabled()) << tool;
    }

    // The QA console: coins, and the information of the loaded level.
    ASSERT_TRUE(driver->TapButton("QAConsole/Toggle"));
    Frames(2);
    auto* qa = Find<QAConsole>("QAConsole");
    EXPECT_TRUE(qa->isOpened);
    EXPECT_EQ(qa->levelNameText->text, "SCENE NAME: level1");
    // Read before the tap, so the check holds for any starting balance.
    const int coins = SLS::Data()->Game.Coins.Value();
    ASSERT_TRUE(driver->TapButton("AddCoins"));
    Frames(2);
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), coins + qa->coinAmount);
    ASSERT_TRUE(driver->TapButton("ToggleUI"));
    Frames(2);
    EXPECT_EQ(qa->toggleMenuUIText->text, "Show UI");
    // The second tap brings the interface back for the steps that follow.
    ASSERT_TRUE(driver->TapButton("ToggleUI"));
    Frames(2);
    ASSERT_TRUE(driver->TapButton("QAConsole/Toggle"));
    Frames(2);

    // The performance tester: the level's switches, built after the level load.
    ASSERT_TRUE(driver->TapButton("PerfomanceTester/Toggle"));
    Frames(2);
    auto* tester = Find<PerfomanceTester>("PerfomanceTester");
    ASSERT_TRUE(tester->directionalLight);
    Transform& column = tester->buttonsHolder->transform;
    PerfomanceTesterButton* shadows = nullptr;
    // Passes over inactive children and stops at the first active one that carries the button
    // component.
    for (int i = 0; i < column.childCount() && !shadows; ++i) {
        if (column.GetChild(i)->gameObject().activeSelf()) {
            shadows = column.GetChild(i)->gameObject().GetComponent<PerfomanceTesterButton>();
        }
    }
    ASSERT_NE(shadows, nullptr);
    EXPECT_EQ(shadows->text->text, "Shadows");
    // The starting state is remembered and its opposite expected, so the test works whether the
    // level's light casts shadows or not.
    const bool before = tester->directionalLight->shadows != LightShadows::None;
    driver->Tap(shadows->GetComponent<RectTransform>()->screenRect().center());
    Frames(2);
    EXPECT_EQ(tester->directionalLight->shadows != LightShadows::None, !before);
    ASSERT_TRUE(driver->TapButton("PerfomanceTester/Toggle"));
    Frames(2);

    // The debug console.
    ASSERT_TRUE(driver->TapButton("DebugConsoleEnabler/Toggle"));
    Frames(2);
    auto* console = Find<DebugConsole>("DebugConsole");
    EXPECT_TRUE(console->IsShown());
    ASSERT_TRUE(driver->TapButton("DebugConsole/Panel/Close"));
    Frames(2);
    EXPECT_FALSE(console->IsShown());
}
