// The texts of the garage, the run's reward, the revive offer and the run's statistics read in every language:
// each upgrade's name and effect, each label that names its string and each format these screens fill are in the
// English table and in the Chinese one (a missing one would show English, or the bare id, to a Chinese player).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/TemplateStore.h"
#include "engine/ui/TextLabel.h"
#include "garage/Garage.h"
#include "garage/GarageRowUI.h"
#include "garage/GarageUI.h"
#include "garage/ReviveOfferUI.h"
#include "garage/SessionRewardUI.h"
#include "report/SessionStatsUI.h"
#include "report/StatsDamageRowUI.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

class GarageStringsTest : public GameWorldFixture {
protected:
    void TearDown() override { Strings::SetLanguage(Strings::kEnglish); }
    // The string ids of every label under `object` that names one.
    static void KeysUnder(const SceneObject& object, std::set<std::string>& out) {
        std::vector<TextLabel*> labels;
        object.GetComponentsInChildren<TextLabel>(labels, true);
        for (const TextLabel* label : labels) {
            if (!label->textKey.empty()) out.insert(label->textKey);
        }
    }
};

TEST_F(GarageStringsTest, EveryTextOfTheseScreensIsInEachTable) {
    std::set<std::string> ids;
    const Garage* garage = world->FindObjectOfType<Garage>(true);
    ASSERT_NE(garage, nullptr);
    ASSERT_FALSE(garage->upgrades.empty());
    for (const GarageUpgrade& upgrade : garage->upgrades) {
        ids.insert(upgrade.name);
        ids.insert(upgrade.description);
    }
    LoadError error;
    const SceneObject* row = world->templates.Get("ui/garage_row", error);
    ASSERT_NE(row, nullptr) << error.ToString();
    const GarageRowUI* rowUI = row->GetComponent<GarageRowUI>();
    ASSERT_NE(rowUI, nullptr);
    ids.insert(rowUI->maxedText);
    ids.insert(rowUI->maxedDescription);
    const SessionRewardUI* reward = world->FindObjectOfType<SessionRewardUI>(true);
    ASSERT_NE(reward, nullptr);
    for (const std::string& id : {reward->killsFormat, reward->timeFormat, reward->winCaption, reward->lossCaption}) {
        ids.insert(id);
    }
    const ReviveOfferUI* revive = world->FindObjectOfType<ReviveOfferUI>(true);
    ASSERT_NE(revive, nullptr);
    ids.insert(revive->leftFormat);
    KeysUnder(revive->gameObject(), ids);
    KeysUnder(reward->gameObject(), ids);
    const SessionStatsUI* stats = world->FindObjectOfType<SessionStatsUI>(true);
    ASSERT_NE(stats, nullptr);
    KeysUnder(stats->gameObject(), ids);
    const SceneObject* damageRow = world->templates.Get("hud/stats_damage_row", error);
    ASSERT_NE(damageRow, nullptr) << error.ToString();
    ids.insert(damageRow->GetComponent<StatsDamageRowUI>()->valueFormat);
    const GarageUI* screen = world->FindObjectOfType<GarageUI>(true);
    ASSERT_NE(screen, nullptr);
    KeysUnder(screen->gameObject(), ids);

    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        Strings::SetLanguage(language);
        LogCapture log;
        for (const std::string& id : ids) {
            // An id with no table's text reads as itself; a Chinese one missing reads as English and says so.
            EXPECT_NE(Strings::Text(id), id) << "'" << id << "' is in no table";
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a text missing in " << language;
    }
}

}  // namespace
