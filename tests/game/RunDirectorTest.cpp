// The run director on a small level: a game root, pools of real enemy templates, a level root with the horde, the
// clock, a director with a schedule of the test's own, and the director's HUD (banner, boss bar). It spawns by
// the rate, announces each wave a warning ahead and brings it whole at its time, holds still in a pause, and
// leaves the horde to spawn on its own when its schedule cannot be read.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "director/RunDirector.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "hud/BossBarUI.h"
#include "hud/OffscreenMarkers.h"
#include "hud/WaveBannerUI.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "session/SesionTimeC.h"
#include "support/GameRootFixture.h"
#include "toolkit/PoolManager.h"

using namespace engine;

namespace {

// Rate 6 a second; a ring of 12 at 3 s, a stampede of 8 at 5 s, a boss with 3 escorts at 7 s; warnings 1 s ahead.
nlohmann::json Schedule() {
    return nlohmann::json::parse(R"({
        "kinds": [{"name": "walker", "template": "enemies/walker"}, {"name": "titan", "template": "enemies/titan"}],
        "spawnRate": [6], "mix": [{"from": 0, "weights": {"walker": 1}}], "warning": 1,
        "waves": [{"at": 3, "shape": "ring", "kind": "walker", "count": 12, "radius": 14, "banner": "RING"},
                  {"at": 5, "shape": "stampede", "kind": "walker", "count": 8, "width": 20, "distance": 22, "banner": "STAMPEDE"},
                  {"at": 7, "shape": "boss", "kind": "titan", "escort": "walker", "count": 3, "radius": 4, "distance": 22, "banner": "BOSS"}]
    })");
}

struct SpawnLog {
    std::vector<Vector3> spawnedAt;
    void Spawn(EnemyCharacter*, Vector3 at) { spawnedAt.push_back(at); }
};

class RunDirectorTest : public GameRootFixture {
protected:
    void SetUp() override {
        auto pools = std::make_unique<SceneObject>("Pools");
        PoolManager* manager = pools->AddComponent<PoolManager>();
        world.Attach(std::move(pools), nullptr);
        LoadError error;
        for (const char* name : {"enemies/walker", "enemies/titan"}) {
            SceneObject* t = world.templates.Get(name, error);
            ASSERT_NE(t, nullptr) << error.ToString();
            manager->CreatePool(t, 60);
        }
        auto level = std::make_unique<SceneObject>("Level");
        level->AddComponent<LevelC>();
        horde = level->CreateChild("Horde")->AddComponent<EnemysC>();
        horde->enemysTemplate = {world.templates.Find("enemies/walker")->GetComponent<EnemyCharacter>()};
        horde->SpawnRadius = 20;
        level->CreateChild("Clock")->AddComponent<SesionTimeC>();
        director = level->CreateChild("Director")->AddComponent<RunDirector>();
        if (UsesSchedule()) {
            ASSERT_TRUE(director->Use(Schedule(), "test.json"));
        }
        SceneObject* banner = level->CreateChild("Banner");
        bannerGroup = banner->AddComponent<CanvasGroup>();
        WaveBannerUI* bannerUI = banner->AddComponent<WaveBannerUI>();
        bannerUI->group = bannerGroup;
        bannerText = banner->CreateChild("Text")->AddComponent<TextLabel>();
        bannerUI->text = bannerText;
        SceneObject* bar = level->CreateChild("BossBar");
        bossBar = bar->AddComponent<BossBarUI>();
        SceneObject* content = bar->CreateChild("Content");
        bossBar->content = content;
        bossFill = content->CreateChild("Fill")->AddComponent<Image>();
        bossBar->fill = bossFill;
        world.Attach(std::move(level), nullptr);
        hub->OnEnemySpawn.Add(&log, &SpawnLog::Spawn);
        Frames(3);
    }
    virtual bool UsesSchedule() const { return true; }
    const RunDirector::WaveMoment& Moment(size_t i) const { return director->Moments()[i]; }
    EnemyCharacter* Boss() const {
        for (const auto& e : horde->enemys) {
            if (e && e->isBoss) return e.Get();
        }
        return nullptr;
    }
    void Seconds(float s) {
        const int n = static_cast<int>(std::lround(s * 60));
        for (int i = 0; i < n; ++i) {
            hub->PlayerPosition(Vector3(0));
            world.Step();
        }
    }

    EnemysC* horde = nullptr;
    RunDirector* director = nullptr;
    CanvasGroup* bannerGroup = nullptr;
    TextLabel* bannerText = nullptr;
    BossBarUI* bossBar = nullptr;
    Image* bossFill = nullptr;
    SpawnLog log;
};

TEST_F(RunDirectorTest, TheHordeSpawnsByTheRateNotOnItsOwnHalfSecond) {
    ASSERT_TRUE(director->Active());
    EXPECT_TRUE(horde->spawnsDirected);
    Seconds(1);
    EXPECT_EQ(horde->enemysCount, 0) << "before the run starts nothing spawns";
    hub->StartSession();
    Seconds(2);
    // Six a second for two seconds, each whole one when it comes due.
    EXPECT_GE(horde->enemysCount, 11);
    EXPECT_LE(horde->enemysCount, 12);
    // On the horde's own ring round the car.
    for (const Vector3& at : log.spawnedAt) EXPECT_NEAR(glm::length(at), 20, 1e-3f);
}

TEST_F(RunDirectorTest, EachWaveIsAnnouncedASecondAheadAndComesWhole) {
    hub->StartSession();
    Seconds(1.95f);
    EXPECT_EQ(director->WarnedCount(), 0u) << "no warning before its second";
    EXPECT_EQ(bannerGroup->alpha, 0);
    Seconds(0.1f);
    ASSERT_EQ(director->WarnedCount(), 1u);
    EXPECT_NEAR(Moment(0).warned, 2, 1.0f / 60 + 1e-4f);
    EXPECT_LT(Moment(0).came, 0);
    Seconds(0.5f);
    EXPECT_GT(bannerGroup->alpha, 0.9f) << "the banner is up while the wave is coming";
    EXPECT_EQ(bannerText->text, "RING");
    Vector3 from;
    EXPECT_NE(director->ComingWave(from), nullptr) << "a wave announced and not yet come is there to be marked";

    const int before = horde->enemysCount;
    Seconds(0.4f);
    EXPECT_LT(Moment(0).came, 0);
    Seconds(0.2f);
    EXPECT_NEAR(Moment(0).came, 3, 1.0f / 60 + 1e-4f);
    EXPECT_GE(horde->enemysCount - before, 12) << "the ring comes whole";
    EXPECT_EQ(director->ComingWave(from), nullptr);
    Seconds(1.2f);
    ASSERT_EQ(director->WarnedCount(), 2u);
    ASSERT_NE(director->ComingWave(from), nullptr);
    // The stampede comes from its distance off the car, and the banner says so.
    EXPECT_NEAR(glm::length(from), 22, 0.01f);
    Seconds(0.3f);
    EXPECT_EQ(bannerText->text, "STAMPEDE");
    Seconds(0.6f);
    EXPECT_NEAR(Moment(1).came, 5, 1.0f / 60 + 1e-4f);
}

TEST_F(RunDirectorTest, APauseHoldsTheScheduleTheWavesAndTheBanner) {
    hub->StartSession();
    Seconds(2.5f);
    const int spawned = horde->enemysCount;
    const float elapsed = director->Elapsed();
    const float alpha = bannerGroup->alpha;
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(horde->enemysCount, spawned);
    EXPECT_EQ(director->Elapsed(), elapsed);
    EXPECT_EQ(bannerGroup->alpha, alpha);
    EXPECT_LT(Moment(0).came, 0) << "the ring due at 3 s waits for the game";
    Time::SetTimeScale(1);
    Seconds(0.6f);
    EXPECT_GE(Moment(0).came, 0);
}

TEST_F(RunDirectorTest, TheBossBarShowsWhileTheBossLivesWithItsHealthLeft) {
    hub->StartSession();
    Seconds(6.9f);
    EXPECT_FALSE(bossBar->content->activeSelf());
    Seconds(0.2f);
    EnemyCharacter* boss = Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(bossBar->content->activeSelf());
    EXPECT_FLOAT_EQ(bossFill->fillAmount, 1);
    boss->TakeDamage(boss->maxHelth / 4);
    Seconds(0.05f);
    EXPECT_NEAR(bossFill->fillAmount, 0.75f, 1e-4f);
    boss->TakeDamage(boss->maxHelth);
    Seconds(0.05f);
    EXPECT_FALSE(bossBar->content->activeSelf()) << "a dying boss no longer holds the bar";
}

class UnreadableScheduleTest : public RunDirectorTest {
protected:
    bool UsesSchedule() const override { return false; }
};

TEST_F(UnreadableScheduleTest, AScheduleThatCannotBeReadLeavesTheHordeToSpawnOnItsOwn) {
    EXPECT_FALSE(director->Active());
    EXPECT_FALSE(director->Use(nlohmann::json::parse(R"({"kinds": []})"), "bad.json"));
    EXPECT_FALSE(director->Active());
    EXPECT_FALSE(horde->spawnsDirected);
    hub->StartSession();
    Seconds(0.45f);
    EXPECT_EQ(horde->enemysCount, 0);
    Seconds(0.1f);
    EXPECT_EQ(horde->enemysCount, 1) << "the first enemy half a second after the start, as the horde does alone";
    Seconds(1);
    EXPECT_EQ(horde->enemysCount, 3);
}

TEST(OffscreenMarkersTest, AnArrowSitsWhereTheLineToTheTargetLeavesTheScreen) {
    const Vector2 size(1000, 2000);
    const float inset = 100;
    struct Case {
        Vector3 viewport;
        bool marked;
        Vector2 position;
        float angle;
    } cases[] = {
        {{0.5f, 0.5f, 10}, false, {}, 0},        // the centre
        {{0.99f, 0.5f, 10}, false, {}, 0},       // just inside the right edge
        {{1.01f, 0.5f, 10}, true, {400, 0}, 0},  // just beyond it: on the right, inset
        {{3, 0.5f, 10}, true, {400, 0}, 0},      // far to the right, the same place
        {{0.5f, -1, 10}, true, {0, -900}, -90},  // below
        {{2.5f, 2.5f, 10}, true, {400, 800}, 63.43f},  // up and right: the nearer edge (the side) decides
        {{0.5f, 0.6f, -10}, true, {0, -900}, -90},     // behind the camera the projection is mirrored
    };
    for (const Case& c : cases) {
        OffscreenMarkers::Mark mark;
        const bool marked = OffscreenMarkers::EdgePoint(c.viewport, size, inset, mark);
        EXPECT_EQ(marked, c.marked) << c.viewport.x << ", " << c.viewport.y;
        if (!marked || !c.marked) continue;
        EXPECT_NEAR(mark.position.x, c.position.x, 0.5f) << c.viewport.x << ", " << c.viewport.y;
        EXPECT_NEAR(mark.position.y, c.position.y, 0.5f) << c.viewport.x << ", " << c.viewport.y;
        EXPECT_NEAR(mark.angle, c.angle, 0.05f) << c.viewport.x << ", " << c.viewport.y;
    }
}

}  // namespace
