// The horde on a small level: a game root, pools of the real enemy templates, a level root with the horde and the
// clock, and a camera over the car's position so that visibility (and with it the nuke) works headless.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/GameC.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "pickups/ItemExperience.h"
#include "pickups/PoolParticle.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "session/PlayerCharacter.h"
#include "session/SesionTimeC.h"
#include "support/GameRootFixture.h"
#include "toolkit/PoolManager.h"

using namespace engine;

namespace {

// Counts the hub's horde traffic.
struct HubLog {
    // These are the templates passed with the event, not the pooled instances, which is why tests
    // can compare them with walker and titan. The three spawn lists grow together, so one index
    // describes one spawn.
    std::vector<EnemyCharacter*> spawnedTemplates;
    std::vector<Vector3> spawnPositions;
    // Frame numbers instead of seconds let the interval between spawns be compared exactly.
    std::vector<int> spawnFrames;
    std::vector<float> playerDamage;
    std::vector<float> damageNumbers;
    int vfx = 0;
    World* world = nullptr;
    void Spawn(EnemyCharacter* e, Vector3 p) {
        spawnedTemplates.push_back(e);
        spawnPositions.push_back(p);
        spawnFrames.push_back(world->time.frameCount);
    }
    void Damage(float v) { playerDamage.push_back(v); }
    void Number(float v, Vector3) { damageNumbers.push_back(v); }
    void Vfx(PoolParticle*, Vector3) { ++vfx; }
};

// Builds a level by hand on top of the game root. Tests act through the hub (a spawn, a car
// position, a nuke) or call an enemy directly, step the world, and then read the horde's lists and
// the HubLog. There is no car object here: the car is only a position sent over the hub.
class HordeTest : public GameRootFixture {
protected:
    void SetUp() override {
        log.world = &world;
        auto pools = std::make_unique<SceneObject>("Pools");
        manager = pools->AddComponent<PoolManager>();
        world.Attach(std::move(pools), nullptr);
        walker = Template("enemies/walker");
        titan = Template("enemies/titan");
        manager->CreatePool(&walker->gameObject(), 8);
        manager->CreatePool(&titan->gameObject(), 4);

        auto level = std::make_unique<SceneObject>("Level");
        levelC = level->AddComponent<LevelC>();
        horde = level->CreateChild("Horde")->AddComponent<EnemysC>();
        // The template lists are filled while the level is still detached, so they are in place
        // when Attach brings the horde into the world.
        horde->enemysTemplate = {walker};
        horde->bossEnemysTemplate = {titan};
        clock = level->CreateChild("Clock")->AddComponent<SesionTimeC>();
        world.Attach(std::move(level), nullptr);

        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        // From 30 up and 20 back, a 55 degree tilt meets the ground about 30 / tan(55) = 21 units
        // ahead, near z = 1, so enemies around the origin are in view.
        cam->transform.SetPosition({0, 30, -20});
        cam->transform.SetEulerAngles({55, 0, 0});
        camera = cam->AddComponent<Camera>();
        world.Attach(std::move(cam), nullptr);

        hub->OnEnemySpawn.Add(&log, &HubLog::Spawn);
        hub->OnDamagePlayer.Add(&log, &HubLog::Damage);
        hub->OnDamageUI.Add(&log, &HubLog::Number);
        hub->OnPlayVfx.Add(&log, &HubLog::Vfx);
        Frames(3);  // start-up of the root and the first frames of the level
    }
    // Returns the shared template itself, not a copy, so a change made to it would reach later
    // spawns. A failed load is reported with the loader's message and gives null.
    EnemyCharacter* Template(const char* name) {
        LoadError error;
        SceneObject* t = world.templates.Get(name, error);
        EXPECT_NE(t, nullptr) << error.ToString();
        return t ? t->GetComponent<EnemyCharacter>() : nullptr;
    }
    // Places one enemy of `templ` at `at` as the horde does it.
    EnemyCharacter* SpawnAt(EnemyCharacter* templ, Vector3 at) {
        hub->EnemySpawn(templ, at);
        // The horde adds a newcomer at the back of its list, so the last entry is the enemy just
        // spawned. Null covers an empty list only.
        return horde->enemys.empty() ? nullptr : horde->enemys.back().Get();
    }
    // The car stands (or drives) at `p`: the horde and every enemy hear it, as they do every frame in a run.
    void Car(Vector3 p) { hub->PlayerPosition(p); }
    // Sends the car position before every step, as a run does. Without a second argument the car
    // is put at the origin, even if Car() placed it elsewhere before.
    void Seconds(float s, Vector3 car = Vector3(0)) {
        // Rounds to whole frames at 60 per second: 0.49 s is 29.4 and becomes 29 frames, one short
        // of a spawn at frame 30. Truncating instead could lose a frame when the product falls
        // just below a whole number.
        const int n = static_cast<int>(std::lround(s * 60));
        for (int i = 0; i < n; ++i) {
            Car(car);
            world.Step();
        }
    }

    HubLog log;
    PoolManager* manager = nullptr;
    EnemyCharacter* walker = nullptr;
    EnemyCharacter* titan = nullptr;
    LevelC* levelC = nullptr;
    EnemysC* horde = nullptr;
    SesionTimeC* clock = nullptr;
    Camera* camera = nullptr;
};

TEST_F(HordeTest, LevelRootFindsTheHordeAndTheClock) {
    // The fixture never assigns these two references, so the level root has to find both
    // components among its children.
    EXPECT_EQ(levelC->enemysC.Get(), horde);
    EXPECT_EQ(levelC->sessionTimeC.Get(), clock);
}

TEST_F(HordeTest, SpawnsEveryHalfSecondOnTheRingAroundTheCar) {
    // Off the origin, so a ring drawn around the world's centre instead of the car would fail.
    const Vector3 car(5, 0, -3);
    Car(car);
    hub->StartSession();
    const int startFrame = world.time.frameCount;
    Seconds(0.49f, car);
    EXPECT_TRUE(log.spawnFrames.empty()) << "nothing before half a second";
    // With the 29 frames before, this makes 29 + 276 = 305 frames. Spawns fall on frames 30, 60
    // and so on up to 300, which is ten; the eleventh would need frame 330.
    Seconds(4.6f, car);
    ASSERT_EQ(log.spawnFrames.size(), 10u);
    EXPECT_EQ(log.spawnFrames[0] - startFrame, 30);
    for (size_t i = 1; i < log.spawnFrames.size(); ++i) EXPECT_EQ(log.spawnFrames[i] - log.spawnFrames[i - 1], 30);
    for (const Vector3& p : log.spawnPositions) {
        // The full distance is 15 and the height equals the car's, so the ring lies flat around
        // it.
        EXPECT_NEAR(glm::length(p - car), 15.0f, 1e-3f);
        EXPECT_FLOAT_EQ(p.y, car.y);
    }
    // Nothing dies in this test, so the number spawned, the number live and the peak must agree.
    EXPECT_EQ(horde->enemysCount, 10);
    EXPECT_EQ(static_cast<int>(horde->enemys.size()), 10);
    EXPECT_EQ(horde->PeakLiveEnemys(), 10);
}

TEST_F(HordeTest, BossTurns) {
    struct Case {
        int interval;
        bool withBosses;
        std::vector<int> bossSpawns;  // 1-based spawn numbers that are bosses
    };
    // The level's own horde stays out of it; each case gets a fresh controller.
    horde->enemysTemplate.clear();
    horde->bossEnemysTemplate.clear();
    // With an interval of 10, a boss comes when the count before the spawn is a multiple of 10
    // other than 0: counts 10, 20 and 30 give spawns 11, 21 and 31. An interval of 0 means no
    // bosses at all.
    for (const Case& c : {Case{10, true, {11, 21, 31}}, Case{0, true, {}}, Case{10, false, {}}}) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << (c.withBosses ? "" : ", no boss templates"));
        EnemysC* spawner = world.CreateObject("Spawner")->AddComponent<EnemysC>();
        spawner->enemysTemplate = {walker};
        if (c.withBosses) spawner->bossEnemysTemplate = {titan};
        spawner->enemysCountToBoss = c.interval;
        // Gives the new spawner a frame to start before the session does.
        Frames(1);
        log.spawnedTemplates.clear();
        hub->StartSession();
        // 15.6 s is 936 frames: spawn 31 falls on frame 930 and spawn 32 would need frame 960, so
        // the count is exact with some room on both sides.
        Seconds(31 * 0.5f + 0.1f);
        ASSERT_EQ(log.spawnedTemplates.size(), 31u);
        std::vector<int> bosses;
        for (size_t i = 0; i < 31; ++i) {
            if (log.spawnedTemplates[i] == titan) bosses.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(bosses, c.bossSpawns);
        // Without boss templates a boss turn spawns an ordinary enemy, so the count keeps moving.
        EXPECT_EQ(spawner->enemysCount, 31);
        // Ends the session before the spawner is destroyed, so the next case begins its own with
        // StartSession.
        game->LevelEnd(false);
        world.Destroy(&spawner->gameObject());
        Frames(1);
    }
}

TEST_F(HordeTest, HealthGrowsWithSessionTimeWithoutCompoundingOnReuse) {
    // Taken from the template, so every case is measured against the same base.
    const float editorHealth = walker->helth;
    struct Case {
        int sessionSeconds;
        float factor;
    };
    // The factor is 1 + seconds / 600, so 300 s gives 1.5. Putting 300 after 600 matters: health
    // has to come down again from 2.0 to 1.5 instead of building on the earlier value.
    for (const Case& c : {Case{0, 1.0f}, Case{600, 2.0f}, Case{300, 1.5f}, Case{600, 2.0f}}) {
        SCOPED_TRACE(c.sessionSeconds);
        // Set before the spawn because health is worked out when the enemy appears; no frame
        // passes before the checks below.
        clock->time = c.sessionSeconds;
        EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->maxHelth, editorHealth * c.factor);
        EXPECT_FLOAT_EQ(e->helth, e->maxHelth);
        const float s = e->transform().localScale().x;
        // The x and y of scaleRandom are the lower and upper bound of a random uniform size, so
        // only the range can be checked.
        EXPECT_GE(s, e->scaleRandom.x);
        EXPECT_LE(s, e->scaleRandom.y);
        hub->EnemyDeath(e);  // straight back to the pool, to be reused by the next case
        Frames(1);
    }
}

TEST_F(HordeTest, ChasesTheCarAndLeapsAheadWhenFarBehind) {
    EnemyCharacter* near = SpawnAt(walker, {0, 0, 10});
    EnemyCharacter* far = SpawnAt(walker, {0, 0, -46});
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // No frame is stepped between this call and the check on the far enemy, so the leap has to
    // happen inside the position notice.
    Car({0, 0, 0});
    // The leap is immediate: 46 units behind becomes 40 units beyond the car, on the far side.
    EXPECT_NEAR(far->Position().z, 40.0f, 1e-3f);
    // This step and the 60 of Seconds(1) make 61 frames, which is the 1 + 1/60 seconds in the
    // expected distance.
    world.Step();
    Seconds(1);
    // Chasing: speed units per second straight at the car, facing it horizontally.
    EXPECT_NEAR(near->Position().z, 10 - near->speed * (1 + 1.0f / 60), 0.1f);
    EXPECT_NEAR(glm::dot(near->transform().forward(), Vector3(0, 0, -1)), 1.0f, 1e-3f);
}

TEST_F(HordeTest, TheLeapStartsBeyondFortyFiveUnitsMeasuredInTheWorld) {
    struct Case {
        float behind;   // distance behind the car where the enemy is placed
        float parentZ;  // then the horde's own object (enemies hang under it) moves by this much
        bool leaps;
    };
    for (const Case& c : {Case{44.9f, 0, false}, Case{45.1f, 0, true},
                          // 40 behind in its parent, 45.5 in the world; and the other way round.
                          Case{40, -5.5f, true}, Case{45.5f, 4.5f, false}}) {
        SCOPED_TRACE(testing::Message() << c.behind << " behind, horde moved by " << c.parentZ);
        horde->transform().SetPosition(Vector3(0));
        EnemyCharacter* e = SpawnAt(walker, {0, 0, -c.behind});
        ASSERT_NE(e, nullptr);
        horde->transform().SetPosition({0, 0, c.parentZ});
        const float at = -c.behind + c.parentZ;
        EXPECT_NEAR(e->Position().z, at, 1e-4f) << "the enemy moved with its parent";
        world.Step();
        const float step = e->speed * Time::deltaTime();
        Car({0, 0, 0});
        world.Step();
        EXPECT_NEAR(e->Position().z, c.leaps ? 40 - step : at + step, 1e-3f);
        hub->EnemyDeath(e);
        Frames(1);
    }
}

TEST_F(HordeTest, APooledEnemyPlacedAgainChasesOncePerFrame) {
    manager->CreatePool(&walker->gameObject(), 1);
    EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
    ASSERT_NE(e, nullptr);
    Seconds(0.2f);
    hub->EnemyDeath(e);
    Frames(1);
    EnemyCharacter* again = nullptr;
    for (int i = 0; i < 16 && again != e; ++i) again = SpawnAt(walker, {0, 0, 10});
    ASSERT_EQ(again, e);
    // A second subscription would step it twice a frame; a lost one not at all.
    world.Step();
    const float before = e->Position().z;
    Car({0, 0, 0});
    world.Step();
    EXPECT_NEAR(before - e->Position().z, e->speed * Time::deltaTime(), 1e-4f);
}

TEST_F(HordeTest, MoveToCalledAloneChasesAndTurns) {
    EnemyCharacter* e = SpawnAt(walker, {8, 0, 0});
    ASSERT_NE(e, nullptr);
    world.Step();
    e->MoveTo({0, 0, 0});  // not through the hub
    world.Step();
    EXPECT_NEAR(e->Position().x, 8 - e->speed * Time::deltaTime(), 1e-4f);
    EXPECT_NEAR(glm::dot(e->transform().forward(), Vector3(-1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(HordeTest, APauseFreezesTheChaseAndItsFacingAndTheChaseResumesAfterIt) {
    // Away from both axes, so a step or a turn towards the moving car would show.
    EnemyCharacter* e = SpawnAt(walker, {6, 0, 8});
    ASSERT_NE(e, nullptr);
    Seconds(0.5f);
    const Vector3 before = e->Position();
    const Quaternion facing = e->transform().rotation();
    // The first child stands for the drawn body. Column 3 of its world matrix is its position,
    // compared below to catch a body that moves while the root stands still.
    const Matrix4 bone = e->transform().GetChild(0)->localToWorldMatrix();
    engine::Time::SetTimeScale(0);
    // The car moves around the paused enemy: it must neither step nor turn, and its body stays where it was drawn.
    for (int i = 0; i < 30; ++i) {
        Car({static_cast<float>(i), 0, -5});
        world.Step();
    }
    // Exact equality is intended: a paused enemy may not drift even by a rounding error.
    EXPECT_EQ(e->Position(), before);
    EXPECT_EQ(e->transform().rotation(), facing);
    EXPECT_EQ(e->transform().GetChild(0)->localToWorldMatrix()[3], bone[3]);
    engine::Time::SetTimeScale(1);
    Seconds(0.5f, {20, 0, -5});
    // Half a second of chasing must bring it more than one unit closer to the car's new place.
    EXPECT_LT(glm::distance(e->Position(), Vector3(20, 0, -5)), glm::distance(before, Vector3(20, 0, -5)) - 1);
    // Facing the car in the plane, from its world matrix as drawn.
    const Vector3 toCar = glm::normalize(Vector3(20, 0, -5) - e->Position());
    // Column 2 is the forward axis in world space. It carries the enemy's random scale, so it is
    // normalized before the comparison.
    const Vector3 forward = glm::normalize(Vector3(e->transform().localToWorldMatrix()[2]));
    EXPECT_NEAR(glm::dot(Vector3(forward.x, 0, forward.z), Vector3(toCar.x, 0, toCar.z)), 1.0f, 1e-2f);
}

TEST_F(HordeTest, FreezeStopsMovingAndTurningButNotContactDamage) {
    EnemyCharacter* e = SpawnAt(walker, {3, 0, 10});
    ASSERT_NE(e, nullptr);
    Seconds(0.2f);
    hub->ItemIce(2);
    const Vector3 frozenAt = e->Position();
    const Quaternion frozenFacing = e->transform().rotation();
    // Still inside the 2 s freeze. The car is far to the side, so an enemy that could turn or walk
    // would do so visibly.
    Seconds(1.5f, {-20, 0, 0});
    EXPECT_NEAR(glm::length(e->Position() - frozenAt), 0.0f, 1e-4f);
    EXPECT_NEAR(Angle(e->transform().rotation(), frozenFacing), 0.0f, 1e-3f);
    // Contact is reported by hand, so the check does not depend on the two bodies meeting. The hit
    // must land although the enemy is frozen.
    e->OnTriggerAction(&e->gameObject());
    ASSERT_EQ(log.playerDamage.size(), 1u);
    EXPECT_FLOAT_EQ(log.playerDamage[0], e->damage);
    // Brings the total to 2.5 s, half a second past the end of the freeze, which is the time the
    // enemy has to move away.
    Seconds(1.0f, {-20, 0, 0});
    EXPECT_GT(glm::length(e->Position() - frozenAt), 0.1f) << "thawed after the duration";
}

// A freeze lasts its duration of game time: a pause in the middle (the level-up choice, the pause screen) does not
// use it up, however long it lasts. Checked on both sides of the thaw, with and without a pause.
TEST_F(HordeTest, AFreezeCountsOnlyGameTime) {
    for (float pauseSeconds : {0.0f, 3.0f}) {
        SCOPED_TRACE(pauseSeconds);
        EnemyCharacter* e = SpawnAt(walker, {3, 0, 10});
        ASSERT_NE(e, nullptr);
        Seconds(0.2f);
        hub->ItemIce(2);
        Seconds(1);
        Time::SetTimeScale(0);
        Frames(static_cast<int>(pauseSeconds * 60));
        EXPECT_EQ(e->speedMyltiplayer, 0) << "frozen through the pause";
        Time::SetTimeScale(1);
        Seconds(0.9f);
        EXPECT_EQ(e->speedMyltiplayer, 0) << "a tenth of a second of game time before the thaw";
        Seconds(0.2f);
        EXPECT_EQ(e->speedMyltiplayer, 1) << "a tenth after it";
        hub->EnemyDeath(e);
        Frames(2);
    }
}

// A second freeze picked up during the first replaces it: the enemies stay frozen for the second's whole duration
// from its pickup, whether that ends later or sooner than the first would have.
TEST_F(HordeTest, ASecondFreezeReplacesTheFirst) {
    struct Case {
        float first, secondAt, second;
    };
    for (const Case c : {Case{2, 1.5f, 2}, Case{5, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.first << " s, then " << c.second << " s after " << c.secondAt << " s");
        EnemyCharacter* e = SpawnAt(walker, {3, 0, 10});
        ASSERT_NE(e, nullptr);
        hub->ItemIce(c.first);
        Seconds(c.secondAt);
        hub->ItemIce(c.second);
        Seconds(c.second - 0.1f);
        EXPECT_EQ(e->speedMyltiplayer, 0) << "just before the second one's end";
        Seconds(0.2f);
        EXPECT_EQ(e->speedMyltiplayer, 1) << "just after it";
        EXPECT_TRUE(e->animator->enabled());
        hub->EnemyDeath(e);
        Frames(2);
    }
}

TEST_F(HordeTest, AFreezeCutShortByThePoolDoesNotFollowTheInstance) {
    manager->CreatePool(&walker->gameObject(), 1);
    EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
    ASSERT_NE(e, nullptr);
    // Far longer than the few frames this test runs, so only the return to the pool can end the
    // freeze.
    hub->ItemIce(30);
    Frames(2);
    EXPECT_EQ(e->speedMyltiplayer, 0);
    hub->EnemyDeath(e);
    Frames(1);
    // The walker pool hands instances out oldest first; take them all until this one comes back.
    EnemyCharacter* again = nullptr;
    // The enemies taken stay live, so each turn draws another instance. The limit of 16 ends the
    // loop if the wanted one never comes.
    for (int i = 0; i < 16 && again != e; ++i) again = SpawnAt(walker, {0, 0, 10});
    // Must be the very same instance, or the checks below would say nothing about a leftover
    // freeze.
    ASSERT_EQ(again, e);
    EXPECT_EQ(e->speedMyltiplayer, 1);
    EXPECT_TRUE(e->animator->enabled());
}

TEST_F(HordeTest, ContactHurtsTheCarOnceAndTheColliderReturnsHalfASecondLater) {
    EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
    ASSERT_NE(e, nullptr);
    Collider* first = e->colliders[0].Get();
    ASSERT_NE(first, nullptr);
    e->OnTriggerAction(&e->gameObject());
    EXPECT_EQ(log.playerDamage, std::vector<float>{e->damage});
    EXPECT_FALSE(first->enabled());
    // 27 frames, just short of the 30 that make half a second; the 6 frames that follow pass that
    // mark.
    Seconds(0.45f);
    EXPECT_FALSE(first->enabled());
    Seconds(0.1f);
    EXPECT_TRUE(first->enabled());
}

TEST_F(HordeTest, DeathPlaysItsEffectAtOnceAndCountsWhenTheAnimationEnds) {
    EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
    ASSERT_NE(e, nullptr);
    // Taken after the spawn, so an increase of one at the end means that this enemy came back.
    const int idleBefore = manager->IdleCount(&walker->gameObject());
    // A quarter of its health leaves it alive: a number appears, but no death effect.
    e->TakeDamage(e->helth * 0.25f);
    EXPECT_EQ(log.damageNumbers.size(), 1u) << "every hit shows a number";
    EXPECT_EQ(log.vfx, 0);
    e->TakeDamage(1e6f);
    // Health stops at 0 however large the hit is; it does not go negative.
    EXPECT_EQ(e->helth, 0);
    EXPECT_EQ(log.vfx, 1) << "the death effect plays when health reaches 0";
    EXPECT_EQ(log.damageNumbers.size(), 2u);
    // Colliders go off at the moment of death, not at the end of the animation, so a dying enemy
    // makes no more contact.
    for (const Ref<Collider>& c : e->colliders) EXPECT_FALSE(c->enabled());
    EXPECT_EQ(horde->EnemyDeath, 0) << "counted only at the end of the death animation";
    EXPECT_EQ(horde->GetEnemy(&e->gameObject()), e) << "still live while dying";
    const Vector3 dyingAt = e->Position();
    // A living enemy would walk towards this car, so standing still shows that dying stops the
    // chase.
    Seconds(0.3f, {0, 0, -5});
    EXPECT_NEAR(glm::length(e->Position() - dyingAt), 0.0f, 1e-4f) << "a dying enemy stands still";
    e->TakeDamage(5);
    EXPECT_EQ(log.vfx, 1) << "no second death";
    // Together with the 0.3 s before, this is long enough for the death animation to end, and only
    // then does the enemy leave the list, count as a kill and go back to its pool.
    Seconds(1.0f);
    EXPECT_EQ(horde->EnemyDeath, 1);
    EXPECT_EQ(horde->GetEnemy(&e->gameObject()), nullptr);
    EXPECT_TRUE(horde->enemys.empty());
    EXPECT_EQ(manager->IdleCount(&walker->gameObject()), idleBefore + 1);
}

TEST_F(HordeTest, TheBossListFollowsTheLiveListInSpawnOrder) {
    // Walkers and bosses mixed; deaths leave both lists in the order of spawning, whichever dies.
    const auto live = [&](const std::vector<Ref<EnemyCharacter>>& list) {
        std::vector<EnemyCharacter*> out;
        for (const auto& r : list) out.push_back(r.Get());
        return out;
    };
    EnemyCharacter* w1 = SpawnAt(walker, {0, 0, 10});
    EnemyCharacter* b1 = SpawnAt(titan, {0, 0, 12});
    EnemyCharacter* w2 = SpawnAt(walker, {0, 0, 14});
    EnemyCharacter* b2 = SpawnAt(titan, {0, 0, 16});
    EnemyCharacter* b3 = SpawnAt(titan, {0, 0, 18});
    ASSERT_TRUE(w1 && b1 && w2 && b2 && b3);
    EXPECT_EQ(live(horde->bosses), (std::vector<EnemyCharacter*>{b1, b2, b3}));
    hub->EnemyDeath(b2);
    hub->EnemyDeath(w1);
    EXPECT_EQ(live(horde->bosses), (std::vector<EnemyCharacter*>{b1, b3}));
    EXPECT_EQ(live(horde->enemys), (std::vector<EnemyCharacter*>{b1, w2, b3}));
    hub->EnemyDeath(b1);
    EXPECT_EQ(live(horde->bosses), (std::vector<EnemyCharacter*>{b3}));
    // The pool hands the dead boss out again: it joins at the end.
    EnemyCharacter* again = SpawnAt(titan, {0, 0, 20});
    EXPECT_EQ(live(horde->bosses), (std::vector<EnemyCharacter*>{b3, again}));
    ASSERT_NE(GameC::Instance(), nullptr);
    GameC::Instance()->OnLevelEnd.Raise(true);
    EXPECT_TRUE(horde->bosses.empty());
    EXPECT_TRUE(horde->enemys.empty());
}

TEST_F(HordeTest, DeathNoticeOfAnEnemyNotListedStillCountsAndReturnsIt) {
    EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
    ASSERT_NE(e, nullptr);
    // Cuts the link from both sides, the horde's list and the enemy's own liveIn, so the notice
    // concerns an enemy the horde does not know.
    horde->enemys.clear();
    e->liveIn = nullptr;
    hub->EnemyDeath(e);
    EXPECT_EQ(horde->EnemyDeath, 1);
    EXPECT_FALSE(e->gameObject().activeSelf());
}

TEST_F(HordeTest, NukeKillsOrdinaryEnemiesOnScreenAndHalvesBosses) {
    EnemyCharacter* seen = SpawnAt(walker, {2, 0, 6});
    EnemyCharacter* boss = SpawnAt(titan, {-4, 0, 8});
    // Far behind the camera, which stands at z = -20 and looks forward. No car position is sent in
    // this test, as it would make this walker leap to the other side of the car.
    EnemyCharacter* unseen = SpawnAt(walker, {0, 0, -200});
    ASSERT_TRUE(seen && boss && unseen);
    Frames(2);  // the visibility step notices who is on screen
    const int vfxBefore = log.vfx;
    const size_t numbersBefore = log.damageNumbers.size();
    hub->NukeUse();
    EXPECT_EQ(seen->helth, 0);
    // The cut is half of the maximum, not of what is left: from full health the first nuke leaves
    // 0.5 and the second leaves 0, which is why the boss dies below.
    EXPECT_FLOAT_EQ(boss->helth, boss->maxHelth * 0.5f);
    EXPECT_GT(unseen->helth, 0) << "off screen: untouched";
    EXPECT_EQ(log.vfx, vfxBefore + 1) << "the ordinary enemy's death effect";
    // A nuked ordinary enemy shows no number, unlike one killed through TakeDamage.
    ASSERT_EQ(log.damageNumbers.size(), numbersBefore + 1) << "a number for the boss only";
    EXPECT_FLOAT_EQ(log.damageNumbers.back(), boss->maxHelth * 0.5f);
    hub->NukeUse();
    EXPECT_EQ(log.vfx, vfxBefore + 2) << "the second nuke kills the boss; the dying walker is not killed again";
}

TEST_F(HordeTest, LevelEndReturnsEveryEnemyAndKeepsTheKillCount) {
    hub->StartSession();
    Seconds(3);
    // 180 frames at one spawn per 30 give six.
    ASSERT_EQ(horde->enemys.size(), 6u);
    hub->EnemyDeath(horde->enemys.front().Get());
    // Copied before the level ends, because the horde's own list is emptied by then.
    std::vector<EnemyCharacter*> live;
    for (const auto& r : horde->enemys) live.push_back(r.Get());
    game->LevelEnd(true);
    EXPECT_TRUE(horde->enemys.empty());
    for (EnemyCharacter* e : live) {
        EXPECT_FALSE(e->gameObject().activeSelf());
        EXPECT_EQ(horde->GetEnemy(&e->gameObject()), nullptr);
    }
    // Only the one killed by hand counts; the five sent back at the level end are not kills.
    EXPECT_EQ(horde->EnemyDeath, 1);
    // Time enough for four more spawns if the horde were still running.
    Seconds(2);
    EXPECT_EQ(horde->enemysCount, 6) << "spawning stopped";
}

}  // namespace

// Drops are data: every enemy kind drops a gem from its template, and a kill drops the always-list and, when the
// chance comes up, the second list, all at the enemy's position.
TEST_F(HordeTest, DropsComeFromTheTemplatesDropLists) {
    for (const char* kind : {"enemies/walker", "enemies/runner", "enemies/brute", "enemies/titan"}) {
        SCOPED_TRACE(kind);
        EnemyCharacter* templ = Template(kind);
        ASSERT_NE(templ, nullptr);
        ASSERT_FALSE(templ->dropList.empty());
        EXPECT_NE(dynamic_cast<ItemExperience*>(templ->dropList[0].Get()), nullptr) << "a gem first";
        EXPECT_FALSE(templ->dropListChance.empty());
        for (const Ref<Item>& item : templ->dropListChance) EXPECT_NE(item.Get(), nullptr);
    }

    std::vector<Item*> dropped;
    std::vector<Vector3> at;
    struct Drops {
        std::vector<Item*>* items;
        std::vector<Vector3>* at;
        void On(Item* i, Vector3 p) {
            items->push_back(i);
            at->push_back(p);
        }
    } drops{&dropped, &at};
    hub->OnItemSpawn.Add(&drops, &Drops::On);
    struct Case {
        float chance;
        bool second;
    };
    // Chances of 1 and 0 take the luck out of the draw, so each case has one possible outcome.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.chance);
        dropped.clear();
        at.clear();
        EnemyCharacter* e = SpawnAt(walker, {4, 0, 7});
        ASSERT_NE(e, nullptr);
        // Set on the spawned instance, so the template keeps its own chance for later spawns.
        e->dropChance = c.chance;
        e->TakeDamage(1e6f);
        std::vector<Item*> expected;
        for (const Ref<Item>& i : walker->dropList) expected.push_back(i.Get());
        if (c.second) {
            for (const Ref<Item>& i : walker->dropListChance) expected.push_back(i.Get());
        }
        // Order counts as well: the always-list comes first, then the second list, each in the
        // template's order.
        EXPECT_EQ(dropped, expected);
        for (const Vector3& p : at) EXPECT_NEAR(glm::length(p - e->Position()), 0, 1e-4f);
        Seconds(1.0f);
    }
    // The listener is a local variable and the hub outlives it, so it must be removed before the
    // function returns.
    hub->OnItemSpawn.Remove(&drops, &Drops::On);
}

// The car and an enemy meet: the enemy's hit lands once and the ram takes the enemy, whichever side hears of the
// contact first.
class HordeCarTest : public HordeTest {
protected:
    void SetUp() override {
        // The level, pools and hub listeners come first, so the car starts in a level that is
        // already running.
        HordeTest::SetUp();
        LoadError error;
        SceneObject* t = world.templates.Get("player/car", error);
        ASSERT_NE(t, nullptr) << error.ToString();
        // The tests play with a copy; the template stays as it was loaded.
        carObject = world.Instantiate(*t);
        ASSERT_NE(carObject, nullptr);
        car = carObject->GetComponent<PlayerCharacter>();
        ASSERT_NE(car, nullptr);
        Frames(2);
    }
    SceneObject* carObject = nullptr;
    PlayerCharacter* car = nullptr;
};

TEST_F(HordeCarTest, TheEnemysHitLandsOnceWhicheverSideHearsOfTheContactFirst) {
    // In both orders the car must be hurt once. When the car hears first, the ram itself has to
    // deliver the enemy's hit; when the enemy hears first, its hit has landed and the ram must not
    // add another.
    for (const bool enemyFirst : {false, true}) {
        SCOPED_TRACE(enemyFirst ? "the enemy hears first" : "the car hears first");
        // Both cases share one log and one horde, so the hits are cleared here and the kills are
        // compared with the count before.
        log.playerDamage.clear();
        const int killsBefore = horde->EnemyDeath;
        EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
        ASSERT_NE(e, nullptr);
        if (enemyFirst) e->OnTriggerAction(carObject);
        car->OnTriggerAction(&e->gameObject());
        // The enemy's own notice of the same contact, when it came second, finds it back in its pool.
        if (!enemyFirst && e->isActiveAndEnabled()) e->OnTriggerAction(carObject);
        EXPECT_EQ(log.playerDamage, std::vector<float>{e->damage});
        EXPECT_EQ(horde->EnemyDeath, killsBefore + 1) << "the ram takes the enemy";
        EXPECT_FALSE(e->gameObject().activeSelf());
    }
}

TEST_F(HordeCarTest, ACoolingDownEnemyIsRammedWithoutASecondHit) {
    EnemyCharacter* e = SpawnAt(walker, {0, 0, 10});
    ASSERT_NE(e, nullptr);
    e->OnTriggerAction(carObject);
    Seconds(0.2f, {0, 0, -30});
    // 0.2 s is within the half second during which a contact disarms the enemy. Without this check
    // the ram below could be testing an armed one.
    ASSERT_FALSE(e->ContactArmed());
    car->OnTriggerAction(&e->gameObject());
    EXPECT_EQ(log.playerDamage.size(), 1u);
}

TEST_F(HordeCarTest, DrivingIntoAnEnemyCostsTheCarItsDamage) {
    const float before = car->helth;
    // Placed right in front of the car. No contact is reported by hand here, so the hit must come
    // from the bodies meeting in the stepped world.
    EnemyCharacter* e = SpawnAt(walker, {0, 0, 1});
    ASSERT_NE(e, nullptr);
    Seconds(0.2f);
    // Read from the template, because by now the enemy has been taken by the ram and is back in
    // its pool.
    EXPECT_EQ(log.playerDamage, std::vector<float>{walker->damage});
    EXPECT_FLOAT_EQ(car->helth, before - walker->damage);
    EXPECT_EQ(horde->EnemyDeath, 1);
}
