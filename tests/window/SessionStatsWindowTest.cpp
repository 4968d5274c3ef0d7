// The session-end screen's statistics drawn in a real window of each shape a player uses (portrait 540 x 960,
// square 800 x 800, landscape 900 x 600): its panels lie inside the window and apart from each other and from
// the HUD's coin counter, the top weapon's bar shows its orange over the dark panel, the chart's columns their
// red, and its texts are at least 10 pixels high. HORDEDRIVE_SHOT_DIR keeps each picture for a look by eye.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Korvane/UI/MenuUI.h"
#include "RenderWindowSupport.h"
#include "app/GameC.h"
#include "engine/core/Time.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "report/GameReport.h"
#include "report/SessionStatsUI.h"
#include "report/StatsDamageRowUI.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PauseUI.h"
#include "session/PlayerCharacter.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

using namespace engine;

namespace {

struct Shape {
    int width, height;
    bool wide;
};

class SessionStatsWindowTest : public RenderWindowTest, public ::testing::WithParamInterface<Shape> {
protected:
    SessionStatsWindowTest() {
        windowOptions.width = GetParam().width;
        windowOptions.height = GetParam().height;
    }
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(OpenGameWorld());
        driver = std::make_unique<InputDriver>(*world);
        GameReport::Instance().Reset();
        bool started = false;
        for (int i = 0; i < 900 && !started; ++i) {
            Step();
            started = world->FindObjectOfType<LevelC>() && driver->TapButton("StartButton");
        }
        ASSERT_TRUE(started);
        PauseUI* pause = world->FindObjectOfType<PauseUI>(true);
        ASSERT_NE(pause, nullptr);
        pause->pauseOnFocusLoss = false;  // another test's window may take the focus
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        driver.reset();
        RenderWindowTest::TearDown();
    }
    // A screen rect in picture fractions (top-left origin).
    Rect Spot(const Rect& s) const {
        const float w = static_cast<float>(world->screen.width), h = static_cast<float>(world->screen.height);
        return {s.x / w, 1 - (s.y + s.height) / h, s.width / w, s.height / h};
    }
    static bool Apart(const Rect& a, const Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    }

    std::unique_ptr<InputDriver> driver;
};

TEST_P(SessionStatsWindowTest, TheStatisticsFitTheWindowReadably) {
    const Shape shape = GetParam();
    for (int i = 0; i < 180; ++i) Step();  // three seconds of the run: the chart's samples
    LevelC* level = world->FindObjectOfType<LevelC>();
    PlayerCharacter* car = world->FindObjectOfType<PlayerCharacter>();
    ASSERT_TRUE(level && car);
    // The carried weapon (its grade's stars show) and one that is not.
    const std::vector<Weapon*>& carried = level->weaponC->CurrentWeaponList();
    const WeaponType first = carried.empty() ? WeaponType::Rocket : carried.front()->GetWeaponType();
    level->weaponC->AddDamage(first, 8200);
    level->weaponC->AddDamage(first == WeaponType::CircularSaw ? WeaponType::Rocket : WeaponType::CircularSaw, 3100);
    GameC::Instance()->events->DamagePlayer(car->helth + 1);

    const char* keep = std::getenv("HORDEDRIVE_SHOT_DIR");
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const Picture shot = Shoot(120, keep ? std::string(keep) + "/SessionStats-" + name + ".png" : "");

    SessionStatsUI* stats = world->FindObjectOfType<SessionStatsUI>(true);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->wide, shape.wide);
    const auto* menu = world->FindObjectOfType<Korvane::UI::MenuUI>(true);
    ASSERT_NE(menu, nullptr);
    const Rect coins = menu->gameObject().transform.Find("Holder/Hud/Coins")->gameObject().GetComponent<RectTransform>()->screenRect();
    std::vector<const RectTransform*> panels;
    for (const char* part : {"Line", "Background", "Stats", "SessionEndButton"}) {
        const Transform* t = stats->frame->transform().Find(part);
        ASSERT_NE(t, nullptr) << part;
        panels.push_back(t->gameObject().GetComponent<RectTransform>());
    }
    for (size_t i = 0; i < panels.size(); ++i) {
        const Rect a = panels[i]->screenRect();
        const std::string part = panels[i]->gameObject().name;
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= shape.width + 0.5f && a.y + a.height <= shape.height + 0.5f)
            << part << " leaves the window";
        EXPECT_TRUE(Apart(a, coins)) << part << " covers the coin counter";
        for (size_t j = i + 1; j < panels.size(); ++j) {
            EXPECT_TRUE(Apart(a, panels[j]->screenRect())) << part << " overlaps " << panels[j]->gameObject().name;
        }
    }

    // The rows: the top weapon's bar is orange on the dark panel.
    std::vector<StatsDamageRowUI*> rows;
    world->FindObjectsOfType<StatsDamageRowUI>(rows, false);
    ASSERT_GE(rows.size(), 2u);
    const StatsDamageRowUI* top = rows.front();
    for (const StatsDamageRowUI* row : rows) {
        if (row->barFill->anchorMax.x > top->barFill->anchorMax.x) top = row;
    }
    const Rect bar = Spot(top->barFill->screenRect());
    const glm::vec3 orange = shot.Mean(bar.x, bar.y, bar.x + bar.width, bar.y + bar.height);
    EXPECT_GT(orange.x, orange.z + 0.3f) << "the bar's orange";
    // The chart: red columns over its dark ground.
    const Rect chart = Spot(stats->chart->screenRect());
    const glm::vec3 columns = shot.Mean(chart.x, chart.y, chart.x + chart.width, chart.y + chart.height);
    EXPECT_GT(columns.x, columns.z + 0.05f) << "the chart's columns";

    const RectTransform* panel = panels[2];
    const float pixels = panel->screenRect().height / panel->sizeDelta.y;
    std::vector<TextLabel*> labels;
    panel->gameObject().GetComponentsInChildren<TextLabel>(labels, false);
    ASSERT_FALSE(labels.empty());
    for (const TextLabel* label : labels) {
        EXPECT_GE(label->fontSize * pixels, 10.0f) << label->gameObject().name << " '" << label->text << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, SessionStatsWindowTest,
                         ::testing::Values(Shape{540, 960, false}, Shape{800, 800, true}, Shape{900, 600, true}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
