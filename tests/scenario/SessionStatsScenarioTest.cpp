// The run's statistics on the session-end screen, headless on the real scenes: a run that ends shows the
// reporter's record of it (enemies' peak, level, gems and pickups, one bar per weapon that dealt damage, the
// chart of enemies alive), and the screen lays itself out tall in a portrait window and wide in square and
// landscape ones, its panels inside the window, apart from each other and from the HUD's coin counter (the
// coins fly there), its statistics' texts no smaller than a readable size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Korvane/UI/MenuUI.h"
#include "app/GameC.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "report/GameReport.h"
#include "report/SessionStats.h"
#include "report/SessionStatsUI.h"
#include "report/StatsDamageRowUI.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PlayerCharacter.h"
#include "support/GameWorldFixture.h"
#include "weapons/WeaponC.h"

using namespace engine;

namespace {

class SessionStatsScenarioTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        GameReport::Instance().Reset();
        stats = world->FindObjectOfType<SessionStatsUI>(true);
        ASSERT_NE(stats, nullptr);
        ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() && driver->TapButton("StartButton"); }));
    }
    // Plays `frames`, lets two weapon kinds deal damage and wrecks the car; the screen has shown after it.
    void EndRun(int frames) {
        Frames(frames);
        LevelC* level = world->FindObjectOfType<LevelC>();
        ASSERT_NE(level, nullptr);
        level->weaponC->AddDamage(WeaponType::Rocket, 12345);
        level->weaponC->AddDamage(WeaponType::CircularSaw, 4000);
        PlayerCharacter* car = world->FindObjectOfType<PlayerCharacter>();
        ASSERT_NE(car, nullptr);
        GameC::Instance()->events->DamagePlayer(car->helth + 1);
        Frames(90);
        ASSERT_FALSE(GameReport::Instance().runs.empty());
    }
    std::vector<StatsDamageRowUI*> ShownRows() const {
        std::vector<StatsDamageRowUI*> shown;
        world->FindObjectsOfType<StatsDamageRowUI>(shown, false);
        return shown;
    }
    static bool Apart(const Rect& a, const Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    }

    SessionStatsUI* stats = nullptr;
};

TEST_F(SessionStatsScenarioTest, TheEndedRunsRecordIsShown) {
    EndRun(240);
    const RunRecord& run = GameReport::Instance().runs.back();
    EXPECT_EQ(stats->peakText->text, std::to_string(run.peakLiveEnemies));
    EXPECT_EQ(stats->levelText->text, std::to_string(run.playerLevel));
    EXPECT_EQ(stats->gemsText->text, std::to_string(SessionStats::GemsTaken(run)));
    EXPECT_EQ(stats->pickupsText->text, std::to_string(SessionStats::PickupsTaken(run)));

    const std::vector<SessionStats::DamageRow> expected = SessionStats::DamageRows(run, 6);
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(expected.front().kind, "Rocket");
    const std::vector<StatsDamageRowUI*> rows = ShownRows();
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_FALSE(stats->noDamageText->gameObject().activeSelf());
    // The rows stack in order: the top one is the most damage, its bar the longest.
    const StatsDamageRowUI* top = rows.front();
    for (const StatsDamageRowUI* row : rows) {
        if (row->GetComponent<RectTransform>()->anchoredPosition.y > top->GetComponent<RectTransform>()->anchoredPosition.y) top = row;
    }
    EXPECT_EQ(top->valueText->text.rfind(SessionStats::ShortNumber(expected.front().damage), 0), 0u)
        << top->valueText->text;
    EXPECT_FLOAT_EQ(top->barFill->anchorMax.x, 1);
    EXPECT_NE(top->icon->sprite.name, "");

    // The chart: a column for each stretch that had enemies, the top label the most alive in one.
    const std::vector<int> alive = SessionStats::AliveColumns(run.timeline, static_cast<size_t>(stats->chartColumns));
    ASSERT_FALSE(alive.empty()) << "four seconds of the run make samples";
    int most = 1;
    for (int v : alive) most = std::max(most, v);
    EXPECT_EQ(stats->chartTopText->text, std::to_string(most));
    EXPECT_GT(stats->chart->transform().childCount(), 0);
}

TEST_F(SessionStatsScenarioTest, ASecondRunShowsItsOwnRowsOnly) {
    EndRun(120);
    ASSERT_GE(ShownRows().size(), 2u);
    // The next run: no weapon dealt damage before the wreck.
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("SessionEndButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() && driver->TapButton("StartButton"); }));
    Frames(10);
    PlayerCharacter* car = world->FindObjectOfType<PlayerCharacter>();
    ASSERT_NE(car, nullptr);
    GameC::Instance()->events->DamagePlayer(car->helth + 1);
    Frames(60);
    ASSERT_EQ(GameReport::Instance().runs.size(), 2u);
    EXPECT_EQ(ShownRows().size(), SessionStats::DamageRows(GameReport::Instance().runs.back(), 6).size());
}

TEST_F(SessionStatsScenarioTest, ThePanelsFitApartInEveryWindowShape) {
    EndRun(60);
    const auto* menu = world->FindObjectOfType<Korvane::UI::MenuUI>(true);
    ASSERT_NE(menu, nullptr);
    const Transform& holder = *menu->gameObject().transform.Find("Holder");
    const RectTransform* coins = holder.Find("Hud/Coins")->gameObject().GetComponent<RectTransform>();
    const Transform& frame = stats->frame->transform();
    std::vector<const RectTransform*> panels;
    for (const char* name : {"Line", "Background", "Stats", "SessionEndButton"}) {
        const Transform* t = frame.Find(name);
        ASSERT_NE(t, nullptr) << name;
        panels.push_back(t->gameObject().GetComponent<RectTransform>());
    }
    const RectTransform* statsPanel = panels[2];
    struct Shape {
        int width, height;
        bool wide;
    };
    for (const Shape s : {Shape{540, 960, false}, Shape{800, 800, true}, Shape{900, 600, true},
                          Shape{1080, 1920, false}, Shape{1920, 1080, true}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        world->screen.width = s.width;
        world->screen.height = s.height;
        Frames(3);
        EXPECT_EQ(stats->wide, s.wide);
        const Rect hud = coins->screenRect();
        for (size_t i = 0; i < panels.size(); ++i) {
            const Rect a = panels[i]->screenRect();
            const std::string name = panels[i]->gameObject().name;
            EXPECT_GE(a.x, 0) << name;
            EXPECT_GE(a.y, 0) << name;
            EXPECT_LE(a.x + a.width, static_cast<float>(s.width) + 0.5f) << name;
            EXPECT_LE(a.y + a.height, static_cast<float>(s.height) + 0.5f) << name;
            EXPECT_TRUE(Apart(a, hud)) << name << " covers the coin counter " << a.x << "," << a.y << " " << a.width << "x" << a.height << " hud " << hud.x << "," << hud.y << " " << hud.width << "x" << hud.height;
            for (size_t j = i + 1; j < panels.size(); ++j) {
                EXPECT_TRUE(Apart(a, panels[j]->screenRect())) << name << " overlaps " << panels[j]->gameObject().name;
            }
        }
        // Pixels per canvas unit of the statistics panel: its texts are drawn at least 10 pixels high.
        const float pixels = statsPanel->screenRect().height / statsPanel->sizeDelta.y;
        std::vector<TextLabel*> labels;
        statsPanel->gameObject().GetComponentsInChildren<TextLabel>(labels, false);
        for (const TextLabel* label : labels) {
            EXPECT_GE(label->fontSize * pixels, 10.0f) << label->gameObject().name << " '" << label->text << "'";
        }
    }
}

}  // namespace
