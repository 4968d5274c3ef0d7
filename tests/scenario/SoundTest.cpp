// The game's sounds: every sound the director names is a readable file of a sensible length, and a headless run
// plays nothing (no device is opened and no sound is read).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/AudioOutput.h"
#include "engine/platform/SoundClip.h"
#include "support/GameWorldFixture.h"
#include "app/PlayerSettings.h"
#include "sound/SoundC.h"

namespace {

nlohmann::json SoundDirectorData() {
    std::ifstream in(std::string(HORDEDRIVE_ASSETS) + "/scenes/root.json");
    const auto root = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    for (const auto& object : root["objects"]) {
        if (!object.contains("components")) continue;
        for (const auto& component : object["components"]) {
            if (component.value("type", "") == "SoundC") return component;
        }
    }
    return {};
}

TEST(SoundAssetsTest, EverySoundTheDirectorNamesIsReadableAndLongEnough) {
    const nlohmann::json director = SoundDirectorData();
    ASSERT_FALSE(director.empty()) << "the root scene has no SoundC";
    int named = 0;
    for (const auto& [field, value] : director.items()) {
        if (!value.is_string() || field == "type") continue;
        ++named;
        const std::string name = value.get<std::string>();
        engine::SoundClip clip;
        std::string error;
        ASSERT_TRUE(engine::LoadWav(std::string(HORDEDRIVE_ASSETS) + "/sounds/" + name + ".wav", clip, error))
            << field << ": " << error;
        EXPECT_GE(clip.seconds(), 0.02f) << name;
        EXPECT_GT(clip.peak, 0.1f) << name << " is silent";
        EXPECT_LE(clip.peak, 1.0f) << name;
        if (field.rfind("music", 0) == 0) {
            EXPECT_GE(clip.seconds(), 8.0f) << name << ": a loop, not a jingle";
        }
        if (field == "engineHum") {
            // The hum loops for a whole run: the jump from its end back to its start must be no larger than
            // the jumps inside it, or every loop clicks.
            float largestStep = 0;
            for (size_t i = 1; i < clip.samples.size(); ++i) {
                largestStep = std::max(largestStep, std::fabs(clip.samples[i] - clip.samples[i - 1]));
            }
            EXPECT_LE(std::fabs(clip.samples.front() - clip.samples.back()), largestStep) << name;
        }
    }
    EXPECT_GT(named, 0);
}

class SoundHeadlessTest : public GameWorldFixture {};

TEST_F(SoundHeadlessTest, AHeadlessRunOpensNoDeviceAndPlaysNothing) {
    Frames(200);
    engine::AudioOutput& audio = engine::AudioOutput::Current();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(audio.Clip("win"), nullptr) << "sounds are read only with a device";
    SoundC::PlayEffect("win");  // a no-op, not a crash
}

}  // namespace

namespace {

// A headless world whose sounds are mixed offline: the director plays into the mixer, each group of effects at its
// own level under the player's effects slider, and the meter hears it.
TEST_F(SoundHeadlessTest, AnOfflineMixPlaysEachGroupAtItsLevelAndIsMetered) {
    engine::AudioOutput& audio = engine::AudioOutput::Current();
    ASSERT_TRUE(audio.OpenOffline(std::string(HORDEDRIVE_ASSETS) + "/sounds"));
    Frames(2);
    SoundC* sound = world->FindObjectOfType<SoundC>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(SoundC::Active()) << "offline counts as open";
    EXPECT_NE(audio.Clip("win"), nullptr);
    sound->effectsVolume = 0.5f;
    sound->weaponsLevel = 1;
    sound->hitsLevel = 0.5f;
    sound->pickupsLevel = 0.25f;
    sound->interfaceLevel = 0;
    sound->musicVolume = 0;  // the title's music loop falls silent with the next frame
    Frames(1);
    EXPECT_FLOAT_EQ(sound->GroupGain(SoundGroup::Weapons), 0.5f * PlayerSettings::EffectsLevel());
    EXPECT_FLOAT_EQ(sound->GroupGain(SoundGroup::Hits), 0.25f * PlayerSettings::EffectsLevel());
    EXPECT_FLOAT_EQ(sound->GroupGain(SoundGroup::Pickups), 0.125f * PlayerSettings::EffectsLevel());
    EXPECT_FLOAT_EQ(sound->GroupGain(SoundGroup::Interface), 0.0f);

    audio.Render(1.0);
    const int64_t before = audio.meter().audibleSeconds();
    SoundC::PlayEffect("win", 1.0f, 1.0f, SoundGroup::Interface);  // at level 0: nothing to hear
    audio.Render(1.0);
    EXPECT_EQ(audio.meter().audibleSeconds(), before);
    SoundC::PlayEffect("win", 1.0f, 1.0f, SoundGroup::Weapons);
    audio.Render(1.0);
    EXPECT_EQ(audio.meter().audibleSeconds(), before + 1);
    EXPECT_GE(audio.meter().seconds(), 3);
}

}  // namespace
