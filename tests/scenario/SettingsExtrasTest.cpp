// The settings beside the two switches on the shipped scenes: volumes, reduced motion, damage numbers and full
// screen hold from the first frame as stored, act where they should (the music's and effects' gains, the hit
// shake and flashes, which hits show a number), and every change through the panel is stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Korvane/UI/SettingsExtrasUI.h"
#include "Korvane/UI/SettingsPanelUI.h"
#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "engine/ui/TextLabel.h"
#include "pickups/DamageUIC.h"
#include "session/CameraShake.h"
#include "session/LevelC.h"
#include "sound/SoundC.h"
#include "support/GameWorldFixture.h"
#include "support/StoredRecord.h"

using namespace engine;

namespace {

class SettingsExtrasTest : public GameWorldFixture {
protected:
    void SetUp() override {}
    void StartWith(const std::string& stored) {
        if (!stored.empty()) StoreRecord(dir.path(), stored);
        GameWorldFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() != nullptr; }));
        Frames(5);
        extras = world->FindObjectOfType<Korvane::UI::SettingsExtrasUI>(true);
        ASSERT_NE(extras, nullptr);
    }
    Korvane::UI::SettingsExtrasUI* extras = nullptr;
};

TEST_F(SettingsExtrasTest, StoredSettingsHoldFromTheFirstFrameWhereTheyAct) {
    struct Case {
        const char* what;
        const char* settings;
        float music, effects;   // the player's levels
        bool reduced;
        int numbers;            // DamageNumbersMode
    };
    const Case cases[] = {
        {"nothing stored", "", 1, 1, false, 0},
        {"quiet, calm, big hits",
         R"("MusicVolume":{"Value":30},"EffectsVolume":{"Value":60},"ReducedMotion":{"Value":true},)"
         R"("DamageNumbers":{"Value":1})",
         0.3f, 0.6f, true, 1},
        {"silent music, no numbers",
         R"("MusicVolume":{"Value":0},"EffectsVolume":{"Value":100},"ReducedMotion":{"Value":false},)"
         R"("DamageNumbers":{"Value":2})",
         0, 1, false, 2},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "prefs.json");  // each case starts as a first run over its record
        StartWith(*c.settings ? std::string(R"({"Settings":{)") + c.settings + "}}" : "");
        ASSERT_FALSE(HasFatalFailure()) << c.what;

        // The panel shows the stored values before it is ever opened.
        EXPECT_FLOAT_EQ(extras->musicSlider->value(), c.music * 100) << c.what;
        EXPECT_FLOAT_EQ(extras->effectsSlider->value(), c.effects * 100) << c.what;
        EXPECT_EQ(extras->reducedMotionText->text, c.reduced ? "On" : "Off") << c.what;
        EXPECT_EQ(extras->damageNumbersText->text,
                  Strings::Text(extras->damageNumbersTexts[static_cast<size_t>(c.numbers)]))
            << c.what;

        // The sound director's gains are the designed volumes times the player's levels.
        auto* sound = world->FindObjectOfType<SoundC>(true);
        ASSERT_NE(sound, nullptr);
        EXPECT_FLOAT_EQ(sound->MusicGain(), sound->musicVolume * c.music) << c.what;
        EXPECT_FLOAT_EQ(sound->EffectsGain(), sound->effectsVolume * c.effects) << c.what;

        // Reduced motion: no hit shake, and a hit flashes only part of the way to the damage colour.
        auto* shake = world->FindObjectOfType<CameraShake>(true);
        ASSERT_NE(shake, nullptr);
        EXPECT_EQ(shake->Shake(), !c.reduced) << c.what;
        LevelC* level = LevelC::Instance();
        const Color flash = level->GetHitFlashColor();
        if (c.reduced) {
            const Color soft = glm::mix(level->GetEmissionDefoultColor(), level->GetEmissionDamageColor(),
                                        level->reducedMotionFlash);
            EXPECT_NEAR(glm::distance(flash, soft), 0, 1e-5f) << c.what;
        } else {
            EXPECT_EQ(flash, level->GetEmissionDamageColor()) << c.what;
        }

        // Damage numbers, on both sides of the big-hit threshold.
        auto* numbers = world->FindObjectOfType<DamageUIC>(true);
        ASSERT_NE(numbers, nullptr);
        const float big = numbers->bigHit;
        EXPECT_EQ(numbers->Shows(big - 0.1f), c.numbers == 0) << c.what << ": a hit just under the threshold";
        EXPECT_EQ(numbers->Shows(big), c.numbers != 2) << c.what << ": a hit at the threshold";
        world.reset();
    }
}

TEST_F(SettingsExtrasTest, EveryChangeThroughThePanelIsStored) {
    StartWith("");
    auto tap = [&](const char* name) {
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton(name); }, 120)) << name;
        Frames(3);
    };
    tap("SettingsButton");
    Frames(30);
    SettingsData& s = SLS::Data()->Settings;
    tap("MotionSwitch");
    EXPECT_TRUE(s.ReducedMotion.Value());
    EXPECT_EQ(extras->reducedMotionText->text, "On");
    const std::vector<int> cycle = {1, 2, 0};
    for (int expected : cycle) {
        tap("NumbersChoice");
        EXPECT_EQ(s.DamageNumbers.Value(), expected);
    }
    extras->musicSlider->SetValue(40);
    extras->effectsSlider->SetValue(75.4f);
    EXPECT_EQ(s.MusicVolume.Value(), 40);
    EXPECT_EQ(s.EffectsVolume.Value(), 75);
    EXPECT_TRUE(s.SoundEnabled.Value()) << "the volumes leave the sound switch alone";

    EXPECT_FALSE(Screen::fullScreen());
    tap("FullScreenSwitch");
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(extras->fullScreenText->text, "On");
    tap("FullScreenSwitch");
    EXPECT_FALSE(Screen::fullScreen());

    tap("CloseSettings");
    Frames(90);  // past the save throttle
    const std::string stored = world->prefs.GetString("Data");
    EXPECT_NE(stored.find(R"("MusicVolume":{"Value":40},"EffectsVolume":{"Value":75},"ReducedMotion":{"Value":true}})"),
              std::string::npos)
        << stored << ": the damage numbers are back at their default, so not written";
}

TEST_F(SettingsExtrasTest, TheLanguageSwitchesEveryNamedStringAndIsStored) {
    StartWith("");
    ASSERT_EQ(Strings::language(), Strings::DesktopLanguage()) << "nothing stored: the desktop's language";
    Strings::SetLanguage(Strings::kEnglish);
    Frames(2);
    auto tap = [&](const char* name) {
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton(name); }, 120)) << name;
        Frames(3);
    };
    auto label = [&](const char* objectName) -> std::string {
        std::vector<TextLabel*> all;
        world->FindObjectsOfType(all, true);
        for (TextLabel* l : all) {
            if (l->gameObject().name == objectName && l->gameObject().parent() &&
                l->gameObject().parent()->name == "Holder") {
                return l->text;
            }
        }
        return "(none)";
    };
    tap("SettingsButton");
    Frames(30);
    EXPECT_EQ(label("Title"), "Settings");
    tap("LanguageChoice");
    EXPECT_EQ(Strings::language(), "zh");
    EXPECT_EQ(SLS::Data()->Settings.Language.Value(), "zh");
    EXPECT_EQ(label("Title"), "设置") << "a label that names its string follows the language";
    EXPECT_EQ(extras->languageText->text, "中文");
    EXPECT_EQ(extras->reducedMotionText->text, "关");
    tap("LanguageChoice");
    EXPECT_EQ(Strings::language(), "en");
    EXPECT_EQ(label("Title"), "Settings");
    world.reset();

    // A stored language holds from the first frame.
    std::filesystem::remove(dir / "prefs.json");
    StartWith(R"({"Settings":{"Language":{"Value":"zh"}}})");
    EXPECT_EQ(Strings::language(), "zh");
    EXPECT_EQ(extras->languageText->text, "中文");
    Strings::SetLanguage(Strings::kEnglish);
}

}  // namespace
