// The settings screens: stored switches applied from the first frame, toggling and storing, the haptic tick that
// follows the vibration switch, the panel's open and close tweens and the compact variant's fades.

#include <gtest/gtest.h>

#include <memory>

#include "Korvane/UI/SettingsPanelUI.h"
#include "Korvane/UI/SettingsUI.h"
#include "app/SLS.h"
#include "app/SaveLoadSystem.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "toolkit/Taptic.h"

using namespace engine;
using Korvane::UI::BaseSettingsUI;
using Korvane::UI::SettingsPanelUI;
using Korvane::UI::SettingsUI;

namespace {

// Builds a world around one settings screen, presses its buttons from code and checks what follows
// in the stored record, the icons, the volume, the haptic log and the fades. The test owns the
// save directory and lends it to the world, so a second world over the same directory starts from
// what the first one stored. A test that needs a given starting state has its JSON record written
// before the world is created. World steps are what move the tweens, so checks made straight after
// a press see only what the press itself set.
std::string Record(bool sound, bool vibration) {
    auto b = [](bool v) { return v ? "true" : "false"; };
    // The three closing braces end VibrationEnabled, Settings and the whole record, in that order.
    return std::string(R"({"Game":{"Level":{"Value":1}},"Settings":{"SoundEnabled":{"Value":)") + b(sound) +
           R"(},"VibrationEnabled":{"Value":)" + b(vibration) + "}}}";
}

// A headless world with a save system over `dir` and one settings screen of type T with all its parts wired.
template <class T>
class SettingsWorld {
public:
    // An empty `stored` writes no record, which stands for a first start, or for a restart when
    // the directory already holds one.
    explicit SettingsWorld(const TempDir& dir, const std::string& stored = "") {
        if (!stored.empty()) StoreRecord(dir.path(), stored);
        world = std::make_unique<World>(WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path()});
        world->scenes.CreateScene("root");
        // The save system enters the world ahead of the screen, so that it is there when the
        // screen runs its first frame.
        world->CreateObject("SaveSystem")->AddComponent<SaveLoadSystem>();
        auto root = std::make_unique<SceneObject>("Settings");
        // The Image sits on the same object as the Button; the compact tests fetch it from there
        // to follow the button's own fade.
        auto button = [&](const char* name) {
            SceneObject* o = root->CreateChild(name);
            o->AddComponent<Image>();
            return o->AddComponent<Button>();
        };
        auto image = [&](const char* name) { return root->CreateChild(name)->AddComponent<Image>(); };
        // Created for both screen types, but wired into the screen only for the panel variant
        // below.
        SceneObject* holder = root->CreateChild("Holder");
        holderGroup = holder->AddComponent<CanvasGroup>();
        screen = root->AddComponent<T>();
        screen->showSoundButton = true;
        screen->showVibrationButton = true;
        screen->settingsButton = button("SettingsButton");
        screen->soundButton = button("SoundButton");
        screen->vibrationButton = button("VibrationButton");
        screen->sound = image("SoundIcon");
        screen->vibration = image("VibrationIcon");
        screen->background = image("Background");
        screen->soundOn = {"icon_sound_on"};
        screen->soundOff = {"icon_sound_off"};
        screen->vibrationOn = {"icon_vibration_on"};
        screen->vibrationOff = {"icon_vibration_off"};
        // The branch is compiled for SettingsPanelUI alone, so the compact SettingsUI does not
        // need to have these two members.
        if constexpr (std::is_same_v<T, SettingsPanelUI>) {
            screen->settingsHolder = holderGroup;
            screen->closeSettingsButton = button("CloseButton");
        }
        // Attached last, when the references and sprites are all set. The tree's ownership moves
        // into the world here, while `screen` and `holderGroup` go on pointing into it.
        world->Attach(std::move(root), nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step();
    }
    SettingsData& settings() { return SLS::Data()->Settings; }
    int Ticks() { return world->input().haptics().Count(HapticPreset::Selection); }
    float Volume() { return world->input().audio().masterVolume(); }
    int Writes() { return world->prefs.saveCount(); }

    std::unique_ptr<World> world;
    T* screen = nullptr;
    CanvasGroup* holderGroup = nullptr;
};

TEST(SettingsSwitchesTest, StoredSwitchesApplyFromTheFirstFrame) {
    struct Case {
        const char* stored;  // "" for a first start
        bool sound, vibration;
    };
    const Case cases[] = {
        {"", true, true},
        {"off", false, false},
        {"sound off", false, true},
        {"vibration off", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir dir;
        // The text of `stored` is just a label for the trace: an empty one means no record, and
        // another one builds the record from the two flags. So "sound off" writes false for sound
        // and true for vibration.
        SettingsWorld<SettingsPanelUI> w(dir, *c.stored ? Record(c.sound, c.vibration) : "");
        w.Frames(1);
        EXPECT_EQ(w.screen->sound->sprite.name, c.sound ? "icon_sound_on" : "icon_sound_off");
        EXPECT_EQ(w.screen->vibration->sprite.name, c.vibration ? "icon_vibration_on" : "icon_vibration_off");
        EXPECT_FLOAT_EQ(w.Volume(), c.sound ? 1.0f : 0.0f);
        EXPECT_EQ(Taptic::TapticOn(), c.vibration);
        // A saved "off" silences every preset the game plays later, such as the level-load tick.
        Taptic::Light();
        EXPECT_EQ(w.world->input().haptics().Count(HapticPreset::Light), c.vibration ? 1 : 0);
        EXPECT_FALSE(w.screen->IsOpened());
        EXPECT_EQ(w.Writes(), 0) << "applying the stored values changes nothing to store";
    }
}

TEST(SettingsSwitchesTest, SoundSwitchTogglesStoresAndSurvivesARestart) {
    // Declared outside the inner block, so the directory outlives the first world and is handed to
    // the second one.
    TempDir dir;
    {
        SettingsWorld<SettingsPanelUI> w(dir);
        w.Frames(1);
        ASSERT_TRUE(w.screen->soundButton->Press());
        EXPECT_FALSE(w.settings().SoundEnabled.Value());
        EXPECT_EQ(w.screen->sound->sprite.name, "icon_sound_off");
        EXPECT_FLOAT_EQ(w.Volume(), 0);
        EXPECT_EQ(w.Writes(), 1) << "a changed switch writes the record";
        // Turning the sound off still ticks, because vibration is on at this point.
        EXPECT_EQ(w.Ticks(), 1);
        ASSERT_TRUE(w.screen->soundButton->Press());
        EXPECT_TRUE(w.settings().SoundEnabled.Value());
        EXPECT_FLOAT_EQ(w.Volume(), 1);
        EXPECT_EQ(w.Writes(), 2);
        // Third press on sound: off, on, off. With the vibration press after it, both switches are
        // off when the first world ends, so the second world must differ from a first start in
        // both.
        ASSERT_TRUE(w.screen->soundButton->Press());
        ASSERT_TRUE(w.screen->vibrationButton->Press());
    }
    SettingsWorld<SettingsPanelUI> again(dir);
    again.Frames(1);
    EXPECT_FALSE(again.settings().SoundEnabled.Value());
    EXPECT_FALSE(again.settings().VibrationEnabled.Value());
    EXPECT_FLOAT_EQ(again.Volume(), 0);
    EXPECT_FALSE(Taptic::TapticOn());
    EXPECT_EQ(again.screen->vibration->sprite.name, "icon_vibration_off");
}

TEST(SettingsSwitchesTest, VibrationTicksOnlyWhenTurnedOn) {
    TempDir dir;
    SettingsWorld<SettingsUI> w(dir);
    w.Frames(1);
    ASSERT_TRUE(w.screen->vibrationButton->Press());
    EXPECT_FALSE(w.settings().VibrationEnabled.Value());
    EXPECT_EQ(w.Ticks(), 0) << "turning vibration off gives no tick";
    ASSERT_TRUE(w.screen->vibrationButton->Press());
    EXPECT_TRUE(w.settings().VibrationEnabled.Value());
    EXPECT_EQ(w.Ticks(), 1) << "turning it on ticks once";
    // Vibration goes off again first, so the press on the settings button must leave the count at
    // 1.
    ASSERT_TRUE(w.screen->vibrationButton->Press());
    ASSERT_TRUE(w.screen->settingsButton->Press());
    EXPECT_EQ(w.Ticks(), 1) << "with vibration off no button ticks";
}

TEST(SettingsPanelTest, OpensWithAPopAndClosesWithAFade) {
    TempDir dir;
    SettingsWorld<SettingsPanelUI> w(dir);
    w.Frames(1);
    SettingsPanelUI& panel = *w.screen;
    SceneObject& holder = w.holderGroup->gameObject();
    // No frame runs between this press and the checks down to the background's alpha, so the press
    // itself must activate the objects and set the starting values of the tweens.
    ASSERT_TRUE(panel.settingsButton->Press());
    EXPECT_TRUE(panel.IsOpened());
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_TRUE(panel.background->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(w.holderGroup->alpha, 1);
    EXPECT_FLOAT_EQ(holder.transform.localScale().x, 0.5f) << "the pop starts from half size at once";
    EXPECT_FLOAT_EQ(panel.background->color.w, 0);
    // At 60 steps a second this is a quarter of a second, in the middle of the pop; the 16 frames
    // that follow bring it to 31, just past half a second, when scale and background must stand at
    // their end values.
    w.Frames(15);
    EXPECT_GT(holder.transform.localScale().x, 0.5f);
    EXPECT_LT(holder.transform.localScale().x, 1.0f);
    w.Frames(16);
    EXPECT_FLOAT_EQ(holder.transform.localScale().x, 1);
    EXPECT_FLOAT_EQ(panel.background->color.w, 0.75f);

    ASSERT_TRUE(panel.closeSettingsButton->Press());
    EXPECT_FALSE(panel.IsOpened());
    w.Frames(15);
    // The holder has to stay active until the fade is over, since deactivating it at the press
    // would make the panel vanish at once.
    EXPECT_TRUE(holder.activeSelf()) << "still fading";
    EXPECT_GT(w.holderGroup->alpha, 0);
    w.Frames(16);
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_FALSE(panel.background->gameObject().activeSelf());
    EXPECT_EQ(w.Ticks(), 2) << "open and close each tick";
}

TEST(SettingsPanelTest, ReopeningDuringTheCloseKeepsThePanel) {
    TempDir dir;
    SettingsWorld<SettingsPanelUI> w(dir);
    w.Frames(1);
    SettingsPanelUI& panel = *w.screen;
    panel.settingsButton->Press();
    w.Frames(40);
    // The same button closes an open panel, so the three presses here mean open, close and open
    // again.
    panel.settingsButton->Press();
    w.Frames(10);
    panel.settingsButton->Press();
    // A close is over within 31 frames, as the test above shows, and 10 of them have passed. Sixty
    // more outlast both what was left of that close and the new opening, so a late deactivation
    // would show up here.
    w.Frames(60);
    EXPECT_TRUE(panel.IsOpened());
    EXPECT_TRUE(w.holderGroup->gameObject().activeSelf()) << "the abandoned close must not deactivate the panel";
    EXPECT_FLOAT_EQ(w.holderGroup->alpha, 1);
    EXPECT_FLOAT_EQ(panel.background->color.w, 0.75f);
}

TEST(SettingsPanelTest, OnlyOfferedButtonsAreShown) {
    struct Case {
        bool sound, vibration;
    };
    // The case with both buttons offered is left out, because that is how SettingsWorld sets up
    // the screen for the other tests.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        TempDir dir;
        SettingsWorld<SettingsPanelUI> w(dir);
        w.screen->showSoundButton = c.sound;
        w.screen->showVibrationButton = c.vibration;
        // The editor hook runs when the values change; here, when the data is loaded into a new copy.
        SceneObject* copy = w.world->Instantiate(w.screen->gameObject());
        auto* s = copy->GetComponent<SettingsPanelUI>();
        // Asked of the copy's component and not of w.screen, whose flags were changed after it was
        // attached.
        EXPECT_EQ(s->soundButton->gameObject().activeSelf(), c.sound);
        EXPECT_EQ(s->vibrationButton->gameObject().activeSelf(), c.vibration);
    }
}

TEST(CompactSettingsTest, SwitchButtonsFadeInAndOutOnScaledTime) {
    TempDir dir;
    SettingsWorld<SettingsUI> w(dir);
    w.Frames(1);
    SettingsUI& s = *w.screen;
    Image* soundButtonImage = s.soundButton->GetComponent<Image>();
    s.settingsButton->Press();
    EXPECT_TRUE(s.IsOpened());
    EXPECT_TRUE(s.soundButton->gameObject().activeSelf());
    // Six frames land inside the fade, and the ten after them reach past its end.
    w.Frames(6);
    EXPECT_GT(s.background->color.w, 0.3f);
    EXPECT_LT(s.background->color.w, 1.0f);
    w.Frames(10);
    // The casts give the four pointers one common type, which the braced list needs for the loop
    // to deduce it. Background, both icons and the sound button's own image have to arrive at full
    // alpha together.
    for (Graphic* g : {static_cast<Graphic*>(s.background.Get()), static_cast<Graphic*>(s.sound.Get()),
                       static_cast<Graphic*>(s.vibration.Get()), static_cast<Graphic*>(soundButtonImage)}) {
        EXPECT_FLOAT_EQ(g->color.w, 1);
    }
    s.settingsButton->Press();
    // Time stops straight after the closing press, so the fade has made no progress yet; 30 frames
    // would otherwise be more than enough to finish it.
    Time::SetTimeScale(0);
    w.Frames(30);
    EXPECT_TRUE(s.soundButton->gameObject().activeSelf()) << "the fade stands still while paused";
    EXPECT_GT(s.background->color.w, 0.5f);
    // The scale has to be restored before the last frames, or the fade would never reach zero and
    // the buttons would stay active.
    Time::SetTimeScale(1);
    w.Frames(14);
    EXPECT_FLOAT_EQ(s.background->color.w, 0);
    EXPECT_FALSE(s.soundButton->gameObject().activeSelf());
    EXPECT_FALSE(s.vibrationButton->gameObject().activeSelf());
}

TEST(CompactSettingsTest, AToggleDuringAFadeStartsTheOppositeOneFromItsBeginning) {
    TempDir dir;
    SettingsWorld<SettingsUI> w(dir);
    w.Frames(1);
    SettingsUI& s = *w.screen;
    s.settingsButton->Press();
    w.Frames(6);
    ASSERT_LT(s.background->color.w, 1.0f);
    s.settingsButton->Press();
    // Read before another frame runs. The alpha was below 1 a moment ago, so a value above 0.9
    // means that the closing fade jumped to its own start and did not carry on from where the
    // opening one stopped.
    EXPECT_GT(s.background->color.w, 0.9f) << "the closing fade starts from full alpha";
    w.Frames(14);
    EXPECT_FLOAT_EQ(s.background->color.w, 0);
    EXPECT_FALSE(s.soundButton->gameObject().activeSelf());
}

TEST(CompactSettingsTest, AnUnofferedButtonIsNeverSwitchedButStillFades) {
    TempDir dir;
    SettingsWorld<SettingsUI> w(dir);
    SettingsUI& s = *w.screen;
    // The flag and the inactive state are both set before the first frame, so the screen starts
    // with a button it does not offer.
    s.showVibrationButton = false;
    s.vibrationButton->gameObject().SetActive(false);
    w.Frames(1);
    s.settingsButton->Press();
    w.Frames(14);
    EXPECT_FALSE(s.vibrationButton->gameObject().activeSelf());
    // The image reaches full alpha although its object is inactive: opening fades it but does not
    // activate it.
    EXPECT_FLOAT_EQ(s.vibrationButton->GetComponent<Image>()->color.w, 1);
    // Activated by hand, so that a close which wrongly switched the button would be seen to turn
    // it off.
    s.vibrationButton->gameObject().SetActive(true);
    s.settingsButton->Press();
    w.Frames(14);
    EXPECT_TRUE(s.vibrationButton->gameObject().activeSelf()) << "closing leaves an unoffered button alone";
    EXPECT_FLOAT_EQ(s.vibrationButton->GetComponent<Image>()->color.w, 0);
}

}  // namespace
