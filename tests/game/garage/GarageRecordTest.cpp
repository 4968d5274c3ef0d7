// The save record's additions: the garage's ranks and the reward still due. A record of the older form reads with
// every value and no ranks; garage entries that cannot be read are kept aside; a due reward is paid at the next
// start.

#include <gtest/gtest.h>

#include <string>

#include "app/SLS.h"
#include "app/SaveLoadSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr const char* kOldForm =
    R"({"Game":{"Level":{"Value":4},"Coins":{"Value":250},"BestTime":{"Value":333},"Move":{"Value":true},)"
    R"("Item":{"Value":true}},"Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":true},)"
    R"("CameraShakeEnabled":{"Value":false}}})";

class GarageRecordTest : public ::testing::Test {
protected:
    SaveLoadSystem* Start(const std::string& stored) {
        if (!stored.empty()) StoreRecord(dir->path(), stored);
        world = std::make_unique<World>(WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir->path()});
        world->scenes.CreateScene("test");
        auto owner = std::make_unique<SceneObject>("SaveSystem");
        auto* s = owner->AddComponent<SaveLoadSystem>();
        world->Attach(std::move(owner), nullptr);
        return s;
    }
    std::string Stored() const { return world->prefs.GetString("Data"); }
    // The keys beside "Data" that start with `prefix`.
    std::vector<std::string> KeysStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& key : world->prefs.Keys()) {
            if (key.starts_with(prefix)) found.push_back(key);
        }
        return found;
    }

    // A new save folder with no world on it.
    void Fresh() {
        world.reset();
        dir = std::make_unique<TempDir>();
    }

    std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
    std::unique_ptr<World> world;
};

TEST_F(GarageRecordTest, TheOlderFormReadsWithEveryValueAndNoRanksAndWritesBackTheSame) {
    Start(kOldForm);
    SaveLoadData* d = SLS::Data();
    EXPECT_EQ(d->Game.Level.Value(), 4);
    EXPECT_EQ(d->Game.Coins.Value(), 250);
    EXPECT_EQ(d->Game.BestTime.Value(), 333);
    EXPECT_TRUE(d->Game.Move.Value());
    EXPECT_FALSE(d->Settings.SoundEnabled.Value());
    EXPECT_FALSE(d->Settings.CameraShakeEnabled.Value());
    EXPECT_TRUE(d->Garage.Ranks.empty());
    EXPECT_EQ(d->Garage.Rank("health"), 0);
    EXPECT_EQ(d->Game.RewardDue.Value(), 0);
    SLS::Save();
    EXPECT_EQ(Stored(), kOldForm) << "nothing is added while the additions hold nothing";
}

TEST_F(GarageRecordTest, RanksAreWrittenAsAdditionsAndReadBack) {
    Start(kOldForm);
    SLS::Data()->Garage.SetRank("health", 2);
    SLS::Data()->Garage.SetRank("revive", 1);
    SLS::Save();
    const std::string text = Stored();
    EXPECT_NE(text.find(R"("Garage":{"Ranks":{"health":{"Value":2},"revive":{"Value":1}}})"), std::string::npos)
        << text;
    EXPECT_EQ(text.substr(0, 60), std::string(kOldForm).substr(0, 60)) << "the older members are unchanged";

    SaveLoadData again;
    ASSERT_TRUE(again.ApplyJson(text));
    EXPECT_EQ(again.Garage.Rank("health"), 2);
    EXPECT_EQ(again.Garage.Rank("revive"), 1);
    EXPECT_EQ(again.Game.Coins.Value(), 250);
}

TEST_F(GarageRecordTest, EntriesThatCannotBeReadAreKeptAsideAndTheRestIsRead) {
    std::vector<std::string> warnings;
    Log::SetSink([&](const LogLine& line) {
        if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    });
    const std::string record = std::string(R"({"Game":{"Coins":{"Value":75}},"Garage":{"Ranks":{)") +
                               R"("health":{"Value":3},"speed":{"Value":"fast"},"luck":{"Value":-2},"armour":7}}})";
    Start(record);
    Log::SetSink(nullptr);
    SaveLoadData* d = SLS::Data();
    EXPECT_EQ(d->Game.Coins.Value(), 75);
    EXPECT_EQ(d->Garage.Rank("health"), 3);
    EXPECT_EQ(d->Garage.Rank("speed"), 0);
    EXPECT_EQ(d->Garage.Rank("luck"), 0);
    EXPECT_EQ(d->Garage.Rank("armour"), 0);
    const std::vector<std::string> aside = KeysStartingWith("Data.Garage.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    const std::string kept = world->prefs.GetString(aside[0]);
    EXPECT_NE(kept.find(R"("speed":{"Value":"fast"})"), std::string::npos) << kept;
    EXPECT_NE(kept.find(R"("luck":{"Value":-2})"), std::string::npos) << kept;
    EXPECT_NE(kept.find(R"("armour":7)"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("health"), std::string::npos) << "what reads is not set aside";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(aside[0]), std::string::npos) << warnings[0];
}

TEST_F(GarageRecordTest, AGarageThatIsNoObjectOfRanksIsKeptAsideWhole) {
    for (const char* garage : {R"("Garage":[1,2])", R"("Garage":{"Ranks":"all"})"}) {
        SCOPED_TRACE(garage);
        Fresh();
        Start(std::string(R"({"Game":{"Level":{"Value":3}},)") + garage + "}");
        EXPECT_EQ(SLS::Data()->Game.Level.Value(), 3);
        EXPECT_TRUE(SLS::Data()->Garage.Ranks.empty());
        const std::vector<std::string> aside = KeysStartingWith("Data.Garage.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(std::string(garage).find(world->prefs.GetString(aside[0])), std::string::npos);
    }
}

TEST_F(GarageRecordTest, ARewardStillDueIsPaidAtTheNextStartOnce) {
    Start(R"({"Game":{"Coins":{"Value":40},"RewardDue":{"Value":125}}})");
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 165);
    EXPECT_EQ(SLS::Data()->Game.RewardDue.Value(), 0);
    SLS::Save();
    EXPECT_EQ(Stored().find("RewardDue"), std::string::npos) << "paid, so no longer stored";
    EXPECT_NE(Stored().find(R"("Coins":{"Value":165})"), std::string::npos);
}

TEST_F(GarageRecordTest, ADueRewardNeverWrapsTheBalanceAndANegativeOneIsRefused) {
    Start(R"({"Game":{"Coins":{"Value":2147483000},"RewardDue":{"Value":5000}}})");
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 2147483647);
    Fresh();
    Start(R"({"Game":{"Coins":{"Value":10},"RewardDue":{"Value":-5}}})");
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 10);
    EXPECT_EQ(SLS::Data()->Game.RewardDue.Value(), 0);
}

}  // namespace
