// The save record: its stored text, change events, the write throttle and unreadable texts.

#include <gtest/gtest.h>

#include "app/SLS.h"
#include "app/SaveLoadSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The text is compared as a whole, so the order of the members, their names and the absence of
// spaces all count. A field added to the record, or a changed default, has to be entered here too.
constexpr const char* kFresh =
    R"({"Game":{"Level":{"Value":1},"Coins":{"Value":0},"BestTime":{"Value":0},"Move":{"Value":false},)"
    R"("Item":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true},)"
    R"("CameraShakeEnabled":{"Value":true}}})";

// Starts a world on a temporary directory for each test and reads back what the save system stored
// under its key. Start has to come first, as the world does not exist before it.
class SaveRecordTest : public ::testing::Test {
protected:
    // A world whose preferences already hold `stored` under "Data" (nothing when empty).
    SaveLoadSystem* Start(const std::string& stored = "", float saveDelay = 0) {
        // The text must be on disk before the world is created, since the world reads its
        // preferences from that directory.
        if (!stored.empty()) StoreRecord(dir.path(), stored);
        world = std::make_unique<World>(WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path()});
        world->scenes.CreateScene("test");
        auto owner = std::make_unique<SceneObject>("SaveSystem");
        auto* s = owner->AddComponent<SaveLoadSystem>();
        // Set while the object is still outside the world, so the system has its delay before it
        // starts to work.
        s->saveDelay = saveDelay;
        // Moving the owner hands over the object without relocating it, so the pointer returned
        // below stays valid as long as the world keeps the object.
        world->Attach(std::move(owner), nullptr);
        return s;
    }
    int Writes() const { return world->prefs.saveCount(); }
    std::string Stored() const { return world->prefs.GetString("Data"); }

    // Declared before the world and so destroyed after it: the directory still exists while the
    // world shuts down its store.
    TempDir dir;
    std::unique_ptr<World> world;
};

TEST_F(SaveRecordTest, AFreshRecordHasTheDefaultsAndIsStoredExactly) {
    Start();
    SaveLoadData* d = SLS::Data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Game.Level.Value(), 1);
    EXPECT_EQ(d->Game.Coins.Value(), 0);
    EXPECT_FALSE(d->Game.Move.Value());
    EXPECT_TRUE(d->Settings.VibrationEnabled.Value());
    EXPECT_EQ(Writes(), 0) << "nothing is written at load";
    SLS::Save();
    EXPECT_EQ(Stored(), kFresh);
    // Written off the frame by the store's writer thread, and on disk once the store is flushed (at exit).
    ASSERT_TRUE(world->prefs.Flush());
    EXPECT_NE(dir.Read("prefs.json").find("\"Data\""), std::string::npos) << "committed to the file";
}

TEST_F(SaveRecordTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // Level and Coins are given, Item and all the settings are missing, and "Extra" and "Other"
    // are names the record does not have.
    Start(R"({"Game":{"Level":{"Value":7},"Coins":{"Value":30},"Extra":{"Value":1}},"Other":5})");
    SaveLoadData* d = SLS::Data();
    EXPECT_EQ(d->Game.Level.Value(), 7);
    EXPECT_EQ(d->Game.Coins.Value(), 30);
    EXPECT_FALSE(d->Game.Item.Value());
    EXPECT_TRUE(d->Settings.SoundEnabled.Value());
}

TEST_F(SaveRecordTest, ARecordFromBeforeTheNewSettingsLoadsWithTheirDefaults) {
    // What the game stored before volumes, reduced motion and damage numbers were settings.
    Start(R"({"Game":{"Level":{"Value":4},"Coins":{"Value":12},"BestTime":{"Value":95},"Move":{"Value":true},)"
          R"("Item":{"Value":true}},"Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":false}}})");
    SaveLoadData* d = SLS::Data();
    EXPECT_EQ(d->Game.Level.Value(), 4);
    EXPECT_FALSE(d->Settings.SoundEnabled.Value()) << "the sound switch keeps its meaning";
    EXPECT_FALSE(d->Settings.VibrationEnabled.Value());
    EXPECT_TRUE(d->Settings.CameraShakeEnabled.Value());
    EXPECT_EQ(d->Settings.MusicVolume.Value(), 100);
    EXPECT_EQ(d->Settings.EffectsVolume.Value(), 100);
    EXPECT_FALSE(d->Settings.ReducedMotion.Value());
    EXPECT_EQ(d->Settings.DamageNumbers.Value(), static_cast<int>(DamageNumbersMode::All));
    EXPECT_EQ(Writes(), 0) << "loading an old record writes nothing";
}

TEST_F(SaveRecordTest, NewSettingsOutsideTheirRangeKeepTheirDefaults) {
    struct Case {
        const char* settings;
        int music, effects, numbers;
    };
    const Case cases[] = {
        {R"("MusicVolume":{"Value":0},"EffectsVolume":{"Value":100},"DamageNumbers":{"Value":2})", 0, 100, 2},
        {R"("MusicVolume":{"Value":-1},"EffectsVolume":{"Value":101},"DamageNumbers":{"Value":3})", 100, 100, 0},
        {R"("MusicVolume":{"Value":35},"EffectsVolume":{"Value":"loud"},"DamageNumbers":{"Value":-1})", 35, 100, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Start(std::string(R"({"Settings":{)") + c.settings + "}}");
        SaveLoadData* d = SLS::Data();
        EXPECT_EQ(d->Settings.MusicVolume.Value(), c.music) << c.settings;
        EXPECT_EQ(d->Settings.EffectsVolume.Value(), c.effects) << c.settings;
        EXPECT_EQ(d->Settings.DamageNumbers.Value(), c.numbers) << c.settings;
    }
}

TEST_F(SaveRecordTest, ChangesWriteBeforeTheirEventAndSameValuesDoNothing) {
    Start();
    SaveLoadData* d = SLS::Data();
    // Keeps the stored text as it was at the moment of the event, as a look after SetValue could
    // not tell which of the two came first.
    struct Watcher {
        World* w;
        std::string seenText;
        int calls = 0;
        void On(int) {
            ++calls;
            seenText = w->prefs.GetString("Data");
        }
    } watcher{world.get()};
    d->Game.Coins.OnValueChanged.Add(&watcher, &Watcher::On);
    // 0 is already the value of a fresh record, so this change must cause neither an event nor a
    // write.
    d->Game.Coins.SetValue(0);
    EXPECT_EQ(watcher.calls, 0);
    EXPECT_EQ(Writes(), 0);
    d->Game.Coins.SetValue(25);
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_NE(watcher.seenText.find(R"("Coins":{"Value":25})"), std::string::npos) << "written before the event";
}

TEST_F(SaveRecordTest, TheThrottleGathersChangesIntoOneLaterWrite) {
    Start("", 2.0f);
    SaveLoadData* d = SLS::Data();
    // The change to 1 writes at once and starts a cooldown of 2 s (120 frames). The other nine
    // fall within the first 60 frames and only mark the record as changed.
    for (int i = 1; i <= 10; ++i) {
        d->Game.Coins.SetValue(i);
        for (int f = 0; f < 6; ++f) world->Step();  // ten changes within one second
    }
    EXPECT_EQ(Writes(), 1) << "the first change writes at once";
    EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);
    // This reaches frame 130, just past the cooldown's end at frame 120, where the one gathered
    // write is due.
    for (int f = 0; f < 70; ++f) world->Step();
    EXPECT_EQ(Writes(), 2);
    EXPECT_NE(Stored().find(R"("Coins":{"Value":10})"), std::string::npos) << "the later write holds the last value";
    for (int f = 0; f < 240; ++f) world->Step();
    EXPECT_EQ(Writes(), 2) << "nothing left to write";
}

TEST_F(SaveRecordTest, AForcedWriteDuringACooldownWritesAtOnce) {
    SaveLoadSystem* s = Start("", 2.0f);
    SaveLoadData* d = SLS::Data();
    d->Game.Coins.SetValue(1);
    // Falls into the cooldown begun by the line above, so it stays unwritten until the forced
    // save.
    d->Game.Coins.SetValue(2);
    EXPECT_EQ(Writes(), 1);
    SLS::Save();
    EXPECT_EQ(Writes(), 2);
    // The forced write covers the waiting change, so the end of the cooldown must not write it
    // again.
    EXPECT_FALSE(s->needSave);
    EXPECT_FLOAT_EQ(s->delay, 2.0f) << "the cooldown starts again";
}

TEST_F(SaveRecordTest, TheCooldownStandsStillAtTimeScaleZero) {
    Start("", 1.0f);
    SaveLoadData* d = SLS::Data();
    d->Game.Coins.SetValue(1);
    // Leaves one change waiting, which is what the frozen cooldown holds back.
    d->Game.Coins.SetValue(2);
    world->time.timeScale = 0;
    // 200 frames would be more than three times the cooldown of 1 s if it ran on unscaled time.
    for (int f = 0; f < 200; ++f) world->Step();
    EXPECT_EQ(Writes(), 1);
    world->time.timeScale = 1;
    for (int f = 0; f < 70; ++f) world->Step();
    EXPECT_EQ(Writes(), 2);
}

TEST_F(SaveRecordTest, AnUnreadableTextIsKeptAsideAndAFreshRecordStarts) {
    // The first text is broken JSON; the other two are valid JSON but not an object, so a check of
    // the syntax alone would let them through.
    for (const char* text : {"{not json", "null", "[1,2]"}) {
        // Created before Start, because the warning comes while the record is loaded there.
        LogCapture log;
        Start(text);
        SaveLoadData* d = SLS::Data();
        ASSERT_NE(d, nullptr) << text;
        EXPECT_EQ(d->Game.Level.Value(), 1);
        EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Warning)) << text;
        SLS::Save();
        EXPECT_EQ(Stored(), kFresh);
        std::string backup;
        for (const std::string& key : world->prefs.Keys()) {
            // A match at position 0 means that the key begins with this prefix; the rest of the
            // key is not fixed here.
            if (key.rfind("Data.unreadable-", 0) == 0) backup = world->prefs.GetString(key);
        }
        EXPECT_EQ(backup, text) << "the old text is kept as it was";
        // The world goes first, so that its store cannot write the file again after it is removed.
        // Without the removal, the backup of this text would still be among the keys of the next
        // round.
        world.reset();
        std::filesystem::remove(dir / "prefs.json");
    }
}

}  // namespace
