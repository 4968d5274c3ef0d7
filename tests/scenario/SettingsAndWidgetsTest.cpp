// The settings, the level and coin widgets and the quality choice in the shipped scenes: the stored switches hold
// from the first frame, the switches work through the real interface and are stored, the HUD shows the saved
// level and coins, and the optimizer logs its choice after the level load.

#include <gtest/gtest.h>

#include "Korvane/UI/LevelsProgressUI.h"
#include "Korvane/UI/SettingsPanelUI.h"
#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/render/Light.h"
#include "engine/ui/TextLabel.h"
#include "support/GameWorldFixture.h"
#include "support/StoredRecord.h"

using namespace engine;

namespace {

class SettingsAndWidgetsTest : public GameWorldFixture {
protected:
    // Starts the game over a stored record (nothing stored when empty) and steps until the first level is loaded.
    void StartWith(const std::string& stored) {
        if (!stored.empty()) StoreRecord(dir.path(), stored);
        GameWorldFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        GameC* game = GameC::Instance();
        ASSERT_NE(game, nullptr);
        game->OnLevelLoaded.Add(this, &SettingsAndWidgetsTest::Loaded);
        ASSERT_TRUE(StepUntil([this] { return loads > 0; }));
    }
    void SetUp() override {}
    void Loaded(int) { ++loads; }
    int Count(HapticPreset p) { return world->input().haptics().Count(p); }
    template <class T>
    T* Find(const char* name) {
        std::vector<T*> all;
        world->FindObjectsOfType(all, true);
        for (T* c : all) {
            if (c->gameObject().name == name) return c;
        }
        return nullptr;
    }

    int loads = 0;
    LogCapture log;
};

TEST_F(SettingsAndWidgetsTest, StoredSwitchesHoldFromTheFirstFrame) {
    StartWith(R"({"Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":false}}})");
    EXPECT_EQ(Count(HapticPreset::Light), 0) << "a saved vibration off silences the level-load tick";
    EXPECT_FLOAT_EQ(world->input().audio().masterVolume(), 0);
    EXPECT_FALSE(world->input().haptics().enabled());
}

TEST_F(SettingsAndWidgetsTest, AFirstStartPlaysWithSoundAndVibration) {
    StartWith("");
    EXPECT_EQ(Count(HapticPreset::Light), 1);
    EXPECT_FLOAT_EQ(world->input().audio().masterVolume(), 1);
}

TEST_F(SettingsAndWidgetsTest, SwitchesWorkThroughThePanelAndAreStored) {
    StartWith("");
    Frames(60);
    auto tap = [&](const char* name) {
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton(name); }, 120)) << name;
        Frames(3);
    };
    tap("SettingsButton");
    Frames(30);
    auto* panel = Find<Korvane::UI::SettingsPanelUI>("Settings");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_EQ(Count(HapticPreset::Selection), 1);
    tap("VibrationSwitch");
    tap("SoundSwitch");
    EXPECT_EQ(Count(HapticPreset::Selection), 1) << "vibration is off now: no more ticks";
    EXPECT_FLOAT_EQ(world->input().audio().masterVolume(), 0);
    tap("CloseSettings");
    Frames(30);
    EXPECT_FALSE(panel->IsOpened());
    Frames(60);  // the save throttle gathers the second switch into a write a second later
    const std::string stored = world->prefs.GetString("Data");
    EXPECT_NE(stored.find(R"("Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":false},)"
                          R"("CameraShakeEnabled":{"Value":true}})"),
              std::string::npos)
        << stored;
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 1) << "the panel took the taps; the run did not start or restart";
}

TEST_F(SettingsAndWidgetsTest, HudShowsTheSavedLevelAndCoins) {
    StartWith(R"({"Game":{"Level":{"Value":9},"Coins":{"Value":340}}})");
    bool sawLevel = false, sawCoins = false;
    std::vector<TextLabel*> labels;
    world->FindObjectsOfType(labels, true);
    for (TextLabel* l : labels) {
        sawLevel = sawLevel || l->text == "Level 9";
        sawCoins = sawCoins || l->text == "340";
    }
    EXPECT_TRUE(sawLevel);
    EXPECT_TRUE(sawCoins);
    auto* row = Find<Korvane::UI::LevelsProgressUI>("LevelRow");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->levels.size(), 7u);
    EXPECT_TRUE(row->levels[1]->pulseTween.IsActive()) << "level 9 is the second of its group";
    SLS::Data()->Game.Coins.SetValue(355);
    bool updated = false;
    for (TextLabel* l : labels) updated = updated || l->text == "355";
    EXPECT_TRUE(updated);
}

TEST_F(SettingsAndWidgetsTest, OptimizerLogsItsChoiceAfterTheLevelLoad) {
    StartWith("");
    auto lines = [&](const char* prefix) {
        std::vector<std::string> out;
        for (const LogLine& l : log.lines()) {
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        }
        return out;
    };
    EXPECT_TRUE(lines("PerfomanceOptimizator").empty()) << "waits half a second first";
    Frames(90);
    // The level settles: measurements until two agree (headless frames are all 1/60 s, so the first two do).
    const auto all = lines("PerfomanceOptimizator");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].rfind("PerfomanceOptimizator - AverageFPS: ", 0), 0u);
    EXPECT_EQ(all[1].rfind("PerfomanceOptimizator - AverageFPS: ", 0), 0u);
    // Headless frames are 1/60 s: well above the threshold.
    EXPECT_EQ(all[2], "PerfomanceOptimizator - SetHighQuality");
    auto* sun = Find<Light>("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->shadows, LightShadows::Soft);

    // The next level brings its own light (shadows as its scene says) and its own optimizer: it takes the set
    // chosen for this run at once and measures nothing.
    GameC::Instance()->NextLevel();
    ASSERT_TRUE(StepUntil([this] { return loads > 1; }, 600));
    Frames(60);
    EXPECT_EQ(lines("PerfomanceOptimizator").size(), all.size()) << "measured once per run of the game";
    sun = Find<Light>("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->shadows, LightShadows::Soft);
}

}  // namespace
