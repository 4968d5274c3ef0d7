// The weapons on a small level: the game root with the shipped weapon table, pools of walkers, a
// level root with the horde and a registry riding on a car built in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/InputDriver.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "session/SesionTimeC.h"
#include "support/GameRootFixture.h"
#include "support/ShippedGameRoot.h"
#include "toolkit/PoolManager.h"
#include "weapons/ChainBallWeapon.h"
#include "weapons/DroneWeapon.h"
#include "weapons/MashineGunWeapon.h"
#include "weapons/MolotovCocktailWeapon.h"
#include "weapons/PoisonGasWeapon.h"
#include "weapons/RocketWeapon.h"
#include "weapons/SawWeapon.h"
#include "weapons/WeaponC.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponTemplateCheck.h"

using namespace engine;

namespace {

class WeaponsTest : public GameRootFixture {
protected:
    void SetUp() override {
        auto pools = std::make_unique<SceneObject>("Pools");
        PoolManager* manager = pools->AddComponent<PoolManager>();
        world.Attach(std::move(pools), nullptr);
        LoadError error;
        SceneObject* w = world.templates.Get("enemies/walker", error);
        ASSERT_NE(w, nullptr) << error.ToString();
        walker = w->GetComponent<EnemyCharacter>();
        manager->CreatePool(w, 16);
        // The shipped weapon table: a template for every kind of the registry.
        ASSERT_NO_FATAL_FAILURE(shipped.Load(world));
        game->weapons = shipped.game->weapons;

        auto level = std::make_unique<SceneObject>("Level");
        levelC = level->AddComponent<LevelC>();
        horde = level->CreateChild("Horde")->AddComponent<EnemysC>();
        level->CreateChild("Clock")->AddComponent<SesionTimeC>();
        world.Attach(std::move(level), nullptr);

        car = world.CreateObject("Car");
        car->layer = world.layers.NameToLayer("Player");
        auto* body = car->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        registry = car->CreateChild("Weapons")->AddComponent<WeaponC>();
        levelC->weaponC = registry;
        hub->OnReqwestWeaponResult.Add(this, &WeaponsTest::OnList);
        hub->OnIsGetedWeapon.Add(this, &WeaponsTest::OnGranted);
        Frames(2);
    }
    void TearDown() override { Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false); }

    void OnList(const std::vector<Weapon*>& list) {
        ++answers;
        // Keeps the address and not a copy, so the list is read right after a fresh request.
        lastList = &list;
    }
    void OnGranted(bool granted) { grants.push_back(granted); }

    // Goes through the hub like a real grant, then looks the kind up among the carried weapons.
    // The result is the same object whether the grant added or upgraded it, so it doesn't tell
    // which happened; `grants` holds the registry's answer. A kind that isn't carried gives null.
    Weapon* Grant(WeaponType kind) {
        hub->GetWeapon(game->GetWeaponByType(kind));
        for (const auto& w : registry->currentWeapons) {
            if (w && w->GetWeaponType() == kind) return w.Get();
        }
        return nullptr;
    }
    template <class T>
    T* GrantAs(WeaponType kind) {
        // Null both when the kind isn't carried and when its component is of another class, so
        // callers check it before use.
        return dynamic_cast<T*>(Grant(kind));
    }
    // The hub's spawn is expected to add the enemy before it returns, at the end of the horde's
    // list, which is why the last element is taken without a step in between.
    EnemyCharacter* SpawnAt(Vector3 at) {
        hub->EnemySpawn(walker, at);
        return horde->enemys.empty() ? nullptr : horde->enemys.back().Get();
    }
    void Seconds(float s) {
        // Rounds to whole steps: 0.2 seconds become 12 and 0.1 become 6. Rounding, not cutting
        // off, keeps a product just under a whole number from losing a step.
        const int n = static_cast<int>(std::lround(s * 60));
        for (int i = 0; i < n; ++i) world.Step();
    }
    // A trigger volume on the projectile layer, with its own kinematic body, hitting the enemy layer.
    Projectile* MakeProjectile(Vector3 at, float radius, float damage) {
        SceneObject* o = world.CreateObject("Blade");
        o->layer = world.layers.NameToLayer("Projectile");
        o->transform.SetPosition(at);
        auto* body = o->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        // Without gravity and kinematic, the volume hangs where it was put, so the place of the
        // hit is known.
        body->SetUseGravity(false);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        auto* p = o->AddComponent<Projectile>();
        p->damage = damage;
        // The mask holds one bit per layer, so the layer's index has to be shifted into place: an
        // index of 8 would give 256.
        p->colisionMask = LayerMask(1u << static_cast<unsigned>(world.layers.NameToLayer("Enemy")));
        return p;
    }

    ShippedGameRoot shipped;
    EnemyCharacter* walker = nullptr;
    LevelC* levelC = nullptr;
    EnemysC* horde = nullptr;
    SceneObject* car = nullptr;
    WeaponC* registry = nullptr;
    int answers = 0;
    const std::vector<Weapon*>* lastList = nullptr;
    // One entry per answer in the order they came, so back() belongs to the latest request.
    std::vector<bool> grants;
};

// ---- the registry ----

TEST_F(WeaponsTest, RegistryAnswersTheListWithinTheRequestAndOnItsFirstFrame) {
    EXPECT_EQ(answers, 1) << "the registry's first frame publishes the starting list";
    const int before = answers;
    hub->ReqwestWeapon();
    EXPECT_EQ(answers, before + 1) << "answered before the request's raise returns";
    Grant(WeaponType::Rocket);
    hub->ReqwestWeapon();
    // The request just before this refreshed the pointer, so the list read here already holds the
    // rockets.
    ASSERT_NE(lastList, nullptr);
    ASSERT_EQ(lastList->size(), 1u);
    EXPECT_EQ((*lastList)[0]->GetWeaponType(), WeaponType::Rocket);
}

// The carried list holds six kinds. A seventh is refused, a kind already carried moves up a grade
// instead of taking a place, and a kind at its top is still answered with true although nothing
// changes. A null template is answered with false.
TEST_F(WeaponsTest, GrantRules) {
    for (WeaponType k : {WeaponType::ChainBall, WeaponType::Rocket, WeaponType::MolotovCocktail, WeaponType::CircularSaw,
                         WeaponType::Drone, WeaponType::MachineGun}) {
        ASSERT_NE(Grant(k), nullptr);
    }
    ASSERT_EQ(registry->currentWeapons.size(), 6u);
    EXPECT_EQ(grants, std::vector<bool>(6, true));

    hub->GetWeapon(game->GetWeaponByType(WeaponType::PoisonGas));
    EXPECT_FALSE(grants.back()) << "a seventh kind is refused";
    EXPECT_EQ(registry->currentWeapons.size(), 6u);

    // The loop above granted the rockets at grade 1, so this second grant makes them grade 2 while
    // the list stays at six.
    Weapon* rockets = Grant(WeaponType::Rocket);
    EXPECT_TRUE(grants.back());
    EXPECT_EQ(rockets->GetLevel(), 2) << "a carried kind is upgraded even with a full list";

    // Far more grants than grades, to push the rockets to the top whatever the template's limit
    // is. The next line proves the top was reached.
    for (int i = 0; i < 20; ++i) Grant(WeaponType::Rocket);
    EXPECT_TRUE(rockets->IsLevelMax());
    const int top = rockets->GetLevel();
    Grant(WeaponType::Rocket);
    EXPECT_TRUE(grants.back()) << "a kind at its highest grade still counts as granted";
    EXPECT_EQ(rockets->GetLevel(), top);

    hub->GetWeapon(nullptr);
    EXPECT_FALSE(grants.back()) << "no template, no grant";
    EXPECT_EQ(registry->currentWeapons.size(), 6u);
}

TEST_F(WeaponsTest, ANewWeaponIsAChildOfTheRegistryAtGradeOneWithItsLaunchersConfigured) {
    auto* gun = GrantAs<MashineGunWeapon>(WeaponType::MachineGun);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform().parent(), &registry->transform());
    EXPECT_EQ(gun->GetLevel(), 1);
    ASSERT_FALSE(gun->mashineGunLaunchers.empty());
    for (const auto& barrel : gun->mashineGunLaunchers) {
        // A barrel's damage is the base plus 0.2 for each grade, so 0.2 at grade 1. Its speed is
        // the per-grade value times the grade, which at grade 1 is that value itself.
        EXPECT_FLOAT_EQ(barrel->damage, gun->weaponDamage + 0.2f);
        EXPECT_FLOAT_EQ(barrel->LauncherSpeed, gun->launcherSpeedGraudev);
    }
    EXPECT_EQ(game->GetWeaponByType(WeaponType::MachineGun)->GetLevel(), 0) << "the template keeps its grade";
}

TEST_F(WeaponsTest, GameRootAnswersForEveryKind) {
    // Walks the kinds by number, so they have to run without gaps from 0 up to the count. Null
    // lies outside that range and has no template.
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const Weapon* t = game->GetWeaponByType(static_cast<WeaponType>(k));
        ASSERT_NE(t, nullptr) << k;
        EXPECT_EQ(t->GetWeaponType(), static_cast<WeaponType>(k));
        WeaponCheckError error;
        EXPECT_TRUE(CheckWeaponObject(t->gameObject(), error)) << error.place << ": " << error.reason;
    }
    EXPECT_EQ(game->GetWeaponByType(WeaponType::Null), nullptr);
}

// ---- grades ----

TEST_F(WeaponsTest, GradeFormulasOfEveryKind) {
    struct Case {
        WeaponType kind;
        float weaponDamage;
        int grade;
        std::function<void(Weapon&)> check;
    };
    const Case cases[] = {
        {WeaponType::ChainBall, 12, 3, [](Weapon& w) {
             for (const auto& p : static_cast<ChainBallWeapon&>(w).sawProjectiles) EXPECT_FLOAT_EQ(p->damage, 36);
         }},
        {WeaponType::CircularSaw, 8, 3, [](Weapon& w) {
             auto& s = static_cast<SawWeapon&>(w);
             for (const auto& p : s.sawProjectiles) EXPECT_FLOAT_EQ(p->damage, 24);
             for (const auto& saw : s.saws) {
                 const Vector3 scale = saw->transform.localScale();
                 EXPECT_NEAR(scale.x, 1.3f, 1e-5f);
                 EXPECT_NEAR(scale.y, 1.3f, 1e-5f);
                 EXPECT_FLOAT_EQ(scale.z, 1);
             }
         }},
        {WeaponType::Rocket, 25, 2, [](Weapon& w) {
             auto& r = static_cast<RocketWeapon&>(w);
             EXPECT_FLOAT_EQ(r.rocketLouncher->damage, 50);
             EXPECT_TRUE(r.rocketLouncher->isActive);
             EXPECT_FALSE(r.rocketLouncher_1->isActive);
             EXPECT_FALSE(r.rocketLouncher_2->isActive);
         }},
        {WeaponType::Rocket, 25, 3, [](Weapon& w) {
             auto& r = static_cast<RocketWeapon&>(w);
             EXPECT_TRUE(r.rocketLouncher_1->isActive);
             EXPECT_FLOAT_EQ(r.rocketLouncher_1->damage, 75);
             EXPECT_FALSE(r.rocketLouncher_2->isActive);
         }},
        {WeaponType::Rocket, 25, 4, [](Weapon& w) { EXPECT_FALSE(static_cast<RocketWeapon&>(w).rocketLouncher_2->isActive); }},
        {WeaponType::Rocket, 25, 5, [](Weapon& w) {
             auto& r = static_cast<RocketWeapon&>(w);
             EXPECT_TRUE(r.rocketLouncher_2->isActive);
             EXPECT_FLOAT_EQ(r.rocketLouncher_2->damage, 125);
             EXPECT_FLOAT_EQ(r.rocketLouncher->damage, 125);
         }},
        {WeaponType::MolotovCocktail, 20, 1, [](Weapon& w) {
             auto& m = static_cast<MolotovCocktailWeapon&>(w);
             EXPECT_EQ(m.molotovLauncher->molotovCount, m.molotovCountStart + 1);
         }},
        {WeaponType::Drone, 30, 4, [](Weapon& w) { EXPECT_FLOAT_EQ(static_cast<DroneWeapon&>(w).DroneViwual->damage, 120); }},
        {WeaponType::MachineGun, 25, 1, [](Weapon& w) {
             for (const auto& b : static_cast<MashineGunWeapon&>(w).mashineGunLaunchers) {
                 EXPECT_FLOAT_EQ(b->damage, 25.2f);
                 EXPECT_FLOAT_EQ(b->LauncherSpeed, 4);
             }
         }},
        {WeaponType::MachineGun, 25, 5, [](Weapon& w) {
             for (const auto& b : static_cast<MashineGunWeapon&>(w).mashineGunLaunchers) {
                 EXPECT_FLOAT_EQ(b->damage, 26);
                 EXPECT_FLOAT_EQ(b->LauncherSpeed, 20);
             }
         }},
        {WeaponType::PoisonGas, 10, 3, [](Weapon& w) { EXPECT_FLOAT_EQ(static_cast<PoisonGasWeapon&>(w).gasLauncher->damage, 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " at grade " + std::to_string(c.grade));
        Weapon* templ = game->GetWeaponByType(c.kind);
        const float kept = templ->weaponDamage;
        templ->weaponDamage = c.weaponDamage;
        // The machine gun's cases are for a rate step of 4 shots a second a grade, whatever the shipped one.
        auto* gun = dynamic_cast<MashineGunWeapon*>(templ);
        const float keptStep = gun ? gun->launcherSpeedGraudev : 0;
        if (gun) gun->launcherSpeedGraudev = 4;
        SceneObject* copy = world.Instantiate(templ->gameObject());
        templ->weaponDamage = kept;
        if (gun) gun->launcherSpeedGraudev = keptStep;
        Weapon* w = copy->GetComponent<Weapon>();
        while (w->GetLevel() < c.grade) ASSERT_TRUE(w->NextGraude());
        c.check(*w);
        world.Destroy(copy);
        world.Step();
    }
}

TEST_F(WeaponsTest, GradeUpStopsAtTheTopAndTheSpaceKeyGivesSevenUnderDeveloperOnly) {
    Weapon* saws = Grant(WeaponType::CircularSaw);
    ASSERT_NE(saws, nullptr);
    InputDriver driver(world);
    driver.TapKey(Key::Space);
    Frames(3);
    EXPECT_EQ(saws->GetLevel(), 1) << "the space key is a developer key";

    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    driver.TapKey(Key::Space);
    Frames(3);
    // Seven grades on top of grade 1 make 8, cut off at the weapon's own maximum. The two checks
    // after it need that maximum to be 8 or lower.
    EXPECT_EQ(saws->GetLevel(), std::min(8, saws->maxGraude));
    EXPECT_FALSE(saws->NextGraude());
    EXPECT_EQ(saws->GetLevel(), saws->maxGraude);
}

TEST_F(WeaponsTest, DeveloperKeyGGrantsTheNextKindNotCarried) {
    InputDriver driver(world);
    driver.TapKey(Key::G);
    Frames(3);
    EXPECT_TRUE(registry->currentWeapons.empty()) << "a player's G grants nothing";
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    // The chain ball is the first kind in the weapon table, so the next one not carried is the
    // second, the rockets.
    Grant(WeaponType::ChainBall);
    driver.TapKey(Key::G);
    Frames(3);
    ASSERT_EQ(registry->currentWeapons.size(), 2u);
    EXPECT_EQ(registry->currentWeapons[1]->GetWeaponType(), game->weapons[1]->GetWeaponType());
}

// ---- projectiles ----

TEST_F(WeaponsTest, ProjectileHitsEnemiesOncePerEntryAndIgnoresOthers) {
    // The sphere of radius 1 hangs at 0.9, so it overlaps an enemy standing on the ground below
    // it.
    Projectile* blade = MakeProjectile({20, 0.9f, 0}, 1.0f, 5);
    blade->weaponType = WeaponType::CircularSaw;
    EnemyCharacter* enemy = SpawnAt({20, 0, 0});
    ASSERT_NE(enemy, nullptr);
    const float full = enemy->helth;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(enemy->helth, full - 5) << "one hit for one entry, however long it stays";
    // The registry keeps a total of damage per weapon kind, and the projectile's weaponType
    // decides which total the hit is added to.
    EXPECT_FLOAT_EQ(registry->DamageBy(WeaponType::CircularSaw), 5);

    blade->gameObject().SetActive(false);
    // One step with the volume off ends the overlap, so switching it on again counts as a new
    // entry.
    world.Step();
    blade->gameObject().SetActive(true);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(enemy->helth, full - 10) << "switching the volume off and on hits again";

    // A body on the enemy layer that is not a live enemy of the horde.
    Projectile* bullet = MakeProjectile({-20, 0.9f, 0}, 1.0f, 5);
    bullet->destroyOnTriggered = true;
    // The bullet is destroyed later in the test and its raw pointer would then dangle. The Ref
    // turns false instead and can still be asked.
    const Ref<Projectile> bulletRef(bullet);
    SceneObject* stranger = world.CreateObject("Stranger");
    stranger->layer = world.layers.NameToLayer("Enemy");
    stranger->transform.SetPosition({-20, 0.9f, 0});
    stranger->AddComponent<RigidBody>()->SetIsKinematic(true);
    // The stranger matches the layer mask and has a body and a collider, but no EnemyCharacter. It
    // shows that the mask alone isn't enough for a hit or for using up the bullet.
    stranger->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Seconds(0.2f);
    EXPECT_FALSE(bullet->destroyRequested()) << "a non-enemy in the mask leaves the projectile be";
    EXPECT_TRUE(bullet->gameObject().activeSelf());

    EnemyCharacter* second = SpawnAt({-20, 0, 0});
    Seconds(0.2f);
    EXPECT_LT(second->helth, second->maxHelth);
    EXPECT_FALSE(bulletRef) << "destroyed after its first enemy";
}

// The push runs along the ground from the projectile to the enemy. In the first case the
// projectile is 0.6 short of x = 30, so the enemy lands 4 further on, at 34. In the second it is
// straight above the enemy, which leaves no direction, so the enemy hops on the spot.
TEST_F(WeaponsTest, KnockBackHopsTheEnemyFourUnitsAwayAndStaysPutWhenCentred) {
    struct Case {
        Vector3 enemyAt;
        Vector3 projectileAt;
        Vector3 expected;
    };
    const Case cases[] = {
        {{30, 0, 0}, {29.4f, 0.9f, 0}, {34, 0, 0}},
        {{-30, 0, 10}, {-30, 0.9f, 10}, {-30, 0, 10}},
    };
    for (const Case& c : cases) {
        EnemyCharacter* enemy = SpawnAt(c.enemyAt);
        // Plenty of health, so the hit of 1 can't kill the enemy and cut its hop short.
        enemy->helth = enemy->maxHelth = 1000;
        Projectile* p = MakeProjectile(c.projectileAt, 0.8f, 1);
        p->pushOnTriggered = true;
        world.Step();
        world.Step();
        // The height is watched on each step because the enemy may be back on the ground by the
        // time the loop ends.
        bool rose = false;
        for (int i = 0; i < 12; ++i) {
            world.Step();
            rose = rose || enemy->Position().y > 0.2f;
        }
        EXPECT_TRUE(rose) << "the hop rises on its way";
        const Vector3 at = enemy->Position();
        EXPECT_NEAR(at.x, c.expected.x, 0.3f);
        EXPECT_NEAR(at.z, c.expected.z, 0.3f);
        // The projectile is removed so that it can't reach the enemy of the next case.
        world.Destroy(&p->gameObject());
    }
}

// ---- the chain ball ----

TEST_F(WeaponsTest, ChainBallHangsItselfOnTheCarOneFrameAfterItStarts) {
    // Plays the car's part: asked for the player's transform, it answers at once, inside the
    // question, and counts how often it was asked.
    struct Answer {
        EventsC* hub;
        Transform* car;
        int asked = 0;
        void Ask() {
            ++asked;
            hub->PlayerTransforn(car);
        }
    } answer{hub, &car->transform};
    // Has to listen before the weapon is granted, since the ball asks on its own during its second
    // frame.
    hub->OnGetPlayerTransforn.Add(&answer, &Answer::Ask);
    Weapon* ball = Grant(WeaponType::ChainBall);
    ASSERT_NE(ball, nullptr);
    world.Step();  // its first frame
    EXPECT_EQ(answer.asked, 0);
    EXPECT_EQ(ball->transform().parent(), &registry->transform());
    world.Step();
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(ball->transform().parent(), &car->transform);
    EXPECT_EQ(ball->transform().localPosition(), Vector3(0));
    // Offers a different parent after the ball has been hung. It must stay on the car, which shows
    // that it took the first answer and stopped listening.
    hub->PlayerTransforn(&registry->transform());
    EXPECT_EQ(ball->transform().parent(), &car->transform) << "it listens once";
}

// ---- launchers ----

TEST_F(WeaponsTest, RocketLauncherMountsAt1_3FiresAt2_3AndEveryTwoSeconds) {
    SceneObject* o = world.CreateObject("Rail");
    o->transform.SetPosition({0, 2, 0});
    auto* rail = o->AddComponent<RocketLouncher>();
    LoadError error;
    rail->rocket = world.templates.Get("weapons/rocket", error)->GetComponent<Rocket>();
    rail->isActive = true;
    std::vector<float> mounts, fires;
    // Holds the rocket seen on the step before. A rocket that differs from it was just mounted,
    // and one that was there and is now gone was just fired.
    Ref<Rocket> seen;
    world.Step();  // its first frame: the routine starts
    const float started = world.time.time;
    // Shots are due at 2.3, 4.3 and 6.3 seconds, so seven seconds are enough for the three that
    // the checks below need.
    for (int i = 0; i < 60 * 7; ++i) {
        world.Step();
        if (rail->currentRocket && rail->currentRocket != seen) mounts.push_back(world.time.time);
        if (seen && !rail->currentRocket) fires.push_back(world.time.time);
        seen = rail->currentRocket;
        if (!rail->currentRocket) seen = nullptr;
    }
    ASSERT_GE(mounts.size(), 2u);
    ASSERT_GE(fires.size(), 3u);
    EXPECT_NEAR(mounts[0] - started, 1.3f, 0.03f);
    EXPECT_NEAR(fires[0] - started, 2.3f, 0.03f);
    EXPECT_NEAR(fires[1] - fires[0], 2, 0.05f);
    EXPECT_NEAR(fires[2] - fires[1], 2, 0.05f);
    EXPECT_LT(mounts[1] - fires[0], 1) << "the landing mounts the next rocket before the routine's own step";
}

TEST_F(WeaponsTest, RocketsExplodeFifteenUnitsAheadAndHitOnce) {
    SceneObject* o = world.CreateObject("Rail");
    o->transform.SetPosition({40, 2, 0});
    auto* rail = o->AddComponent<RocketLouncher>();
    LoadError error;
    rail->rocket = world.templates.Get("weapons/rocket", error)->GetComponent<Rocket>();
    rail->isActive = true;
    rail->damage = 7;
    // Exactly 15 ahead of the rail along z, where the rockets come down.
    EnemyCharacter* enemy = SpawnAt({40, 0, 15});
    enemy->helth = enemy->maxHelth = 1000;
    // The enemy must not walk away from the landing point before the second rocket arrives.
    enemy->speed = 0;
    // Rockets leave at 2.3 and 4.3 seconds and the third not before 6.3, so two hits of 7 take
    // 1000 down to 986.
    Seconds(5);
    EXPECT_FLOAT_EQ(enemy->helth, 1000 - 2 * 7) << "two rockets landed by 5 seconds, one hit each";
}

TEST_F(WeaponsTest, BarrelFiresItsFirstBulletAfter4_25SecondsThenFourASecondAndStopsOnDeath) {
    auto* gun = GrantAs<MashineGunWeapon>(WeaponType::MachineGun);
    ASSERT_NE(gun, nullptr);
    MashineGunLauncher* barrel = gun->mashineGunLaunchers[0].Get();
    barrel->StartDelay = 4;
    barrel->LauncherSpeed = 4;  // the rate this test times, whatever the shipped grade gives
    for (size_t i = 1; i < gun->mashineGunLaunchers.size(); ++i) gun->mashineGunLaunchers[i]->gameObject().SetActive(false);
    std::vector<float> shots;
    int bullets = 0;
    auto count = [&] {
        std::vector<Projectile*> all;
        world.FindObjectsOfType<Projectile>(all);
        int n = 0;
        for (Projectile* p : all) n += p->weaponType == WeaponType::MachineGun ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 60 * 6; ++i) {
        world.Step();
        const int n = count();
        if (n > bullets) shots.push_back(world.time.time);
        bullets = n;
    }
    ASSERT_GE(shots.size(), 4u);
    EXPECT_NEAR(shots[0], 4.25f + 1 / 60.0f, 0.05f);
    EXPECT_NEAR(shots[1] - shots[0], 0.25f, 0.03f);

    hub->PlayerDeath(Vector3(0));
    Seconds(1);
    EXPECT_EQ(count(), 0) << "no shots after the car's death; the last bullets have landed";
}

TEST_F(WeaponsTest, PauseFreezesTheBarrel) {
    auto* gun = GrantAs<MashineGunWeapon>(WeaponType::MachineGun);
    ASSERT_NE(gun, nullptr);
    // The 480 steps still run but game time stands still, so a barrel that counted steps or real
    // time would fire here.
    world.time.timeScale = 0;
    Seconds(8);
    std::vector<Projectile*> all;
    world.FindObjectsOfType<Projectile>(all);
    for (Projectile* p : all) EXPECT_NE(p->weaponType, WeaponType::MachineGun);
    world.time.timeScale = 1;
}

// Every launcher that fires on a timer: it fires while the car lives, fires nothing new once the car is
// destroyed (the shots on their way, and a rocket rail's remount as its last rocket lands, settle within two
// seconds), and leaves no death handler on the hub once its weapon is gone.
TEST_F(WeaponsTest, EveryTimedLauncherFiresUntilTheCarsDeathAndLetsGoOfTheHubWhenDestroyed) {
    // Off the registry and destroyed, so that the next kind has room.
    auto drop = [&](Weapon* weapon) {
        std::erase_if(registry->currentWeapons, [weapon](const Ref<Weapon>& w) { return w.Get() == weapon; });
        world.Destroy(&weapon->gameObject());
        world.Step();
    };
    int tried = 0;
    for (const WeaponKindRow& row : kWeaponKinds) {
        SCOPED_TRACE(row.name);
        const WeaponType kind = row.kind;
        const int deathHandlers = hub->OnPlayerDeath.Count();
        Weapon* weapon = Grant(kind);
        ASSERT_NE(weapon, nullptr);
        std::vector<WeaponLauncher*> launchers;
        weapon->gameObject().GetComponentsInChildren<WeaponLauncher>(launchers, true);
        if (launchers.empty()) {  // blades, the chain ball, the drone: nothing on a timer
            drop(weapon);
            continue;
        }
        ++tried;
        std::vector<Ref<Projectile>> seen;
        // The shots of this kind that appeared since the last call.
        auto newShots = [&] {
            std::vector<Projectile*> all;
            world.FindObjectsOfType<Projectile>(all);
            int fresh = 0;
            for (Projectile* p : all) {
                if (p->weaponType != kind || p->destroyRequested()) continue;
                const bool known = std::any_of(seen.begin(), seen.end(), [p](const Ref<Projectile>& r) { return r.Get() == p; });
                if (!known) seen.emplace_back(p), ++fresh;
            }
            return fresh;
        };
        auto play = [&](float seconds) {
            int fresh = 0;
            for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
                world.Step();
                fresh += newShots();
            }
            return fresh;
        };
        int shots = play(1.0f / 60);  // the launchers' first frame: they take the hub
        hub->PlayerMoveStart(Vector3(0));  // the gas launcher fires only while the car moves
        EXPECT_GT(shots + play(6), 0) << "fires while the car lives";
        hub->PlayerDeath(car->transform.position());
        play(2);
        EXPECT_EQ(play(6), 0) << "nothing new once the car is destroyed";
        for (WeaponLauncher* l : launchers) EXPECT_FALSE(l->LauincherCoroutine.running());

        drop(weapon);
        EXPECT_EQ(hub->OnPlayerDeath.Count(), deathHandlers) << "the launchers and the weapon let go of the hub";
        hub->PlayerMoveStop();
    }
    EXPECT_GT(tried, 0);
}

TEST_F(WeaponsTest, DroneWaypointsStayOnTheRingAroundTheCar) {
    const Vector3 carAt(5, 0, -5);
    car->transform.SetPosition(carAt);
    hub->PlayerPosition(carAt);
    auto* drone = GrantAs<DroneWeapon>(WeaponType::Drone);
    ASSERT_NE(drone, nullptr);
    DroneVisual* flyer = drone->DroneViwual.Get();
    int legs = 0;
    // A place far outside the level means that there is no earlier position yet, so the first
    // reading counts neither as rest nor as movement.
    Vector3 last(1e9f);
    for (int i = 0; i < 60 * 20; ++i) {
        // The car's position is announced again on each step, as a standing car would do it, so
        // the drone keeps choosing its waypoints around this centre.
        hub->PlayerPosition(carAt);
        world.Step();
        if (!flyer->sequence.IsActive()) continue;
        const Vector3 p = flyer->Visual->transform.position();
        if (glm::length(p - last) < 1e-4f) {
            // Resting at a waypoint (the half-second pause of the next leg).
            const float d = glm::length(Vector2(p.x - carAt.x, p.z - carAt.z));
            // Until it has moved once the flyer rests at its starting place, which need not lie on
            // the ring, so that first rest isn't checked.
            if (legs > 0) {
                EXPECT_GE(d, flyer->radiusRange.x - 0.05f);
                EXPECT_LE(d, flyer->radiusRange.y + 0.05f);
            }
        } else if (glm::length(last - Vector3(1e9f)) > 1) {
            ++legs;
        }
        last = p;
    }
    EXPECT_GT(legs, 3);
}

TEST_F(WeaponsTest, GasOnlyWhileMovingWithCloudsOfTheirRangeOfSizeAndLife) {
    auto* gas = GrantAs<PoisonGasWeapon>(WeaponType::PoisonGas);
    ASSERT_NE(gas, nullptr);
    PoisonGasLauncher* launcher = gas->gasLauncher.Get();
    // Half a cloud per second, so one every 1 / 0.5 = 2 seconds.
    launcher->LauncherSpeed = 0.5f;
    launcher->radiusRange = {2, 4};
    launcher->gasDurationRange = {2, 4};
    auto clouds = [&] {
        std::vector<Projectile*> all, out;
        world.FindObjectsOfType<Projectile>(all);
        for (Projectile* p : all) {
            if (p->weaponType == WeaponType::PoisonGas) out.push_back(p);
        }
        return out;
    };
    // Three firing intervals go by without a cloud, so the launcher really waits for the car to
    // move.
    Seconds(6);
    EXPECT_TRUE(clouds().empty()) << "a standing car leaves no gas";

    hub->PlayerMoveStart(Vector3(0));
    // These lists run in step: index k is the same cloud in each of them. The Refs let a cloud be
    // recognised again and show when it is gone.
    std::vector<Ref<Projectile>> seen;
    std::vector<float> born, died;
    std::vector<float> finalScale;
    for (int i = 0; i < 60 * 9; ++i) {
        world.Step();
        for (Projectile* p : clouds()) {
            bool known = false;
            for (const auto& r : seen) known = known || r.Get() == p;
            if (!known) {
                seen.emplace_back(p);
                born.push_back(world.time.time);
                // -1 marks a cloud that is still there.
                died.push_back(-1);
                finalScale.push_back(0);
            }
        }
        for (size_t k = 0; k < seen.size(); ++k) {
            if (Projectile* p = seen[k].Get(); p && !p->destroyRequested()) {
                // The size is noted on each step while the cloud lives, since it can't be read any
                // more once the cloud is gone. The last value noted is taken as its full size.
                finalScale[k] = p->transform().localScale().x;
            } else if (died[k] < 0) {
                died[k] = world.time.time;
            }
        }
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_NEAR(born[1] - born[0], 2, 0.05f) << "one cloud every 2 seconds";
    for (size_t k = 0; k < seen.size(); ++k) {
        // Clouds still alive when the loop ends haven't finished their life or growth, so they are
        // left out.
        if (died[k] < 0) continue;
        EXPECT_GE(died[k] - born[k], 2 - 0.05f);
        EXPECT_LE(died[k] - born[k], 4 + 0.05f);
        EXPECT_GE(finalScale[k], 1.9f);
        EXPECT_LE(finalScale[k], 4.01f);
    }
    hub->PlayerMoveStop();
    const size_t before = seen.size();
    // Longer than two firing intervals, and longer than the longest life of 4 seconds. A cloud
    // found now that isn't in the list must have been made after the stop.
    Seconds(5);
    for (Projectile* p : clouds()) {
        bool known = false;
        for (const auto& r : seen) known = known || r.Get() == p;
        EXPECT_TRUE(known) << "no new clouds once stopped";
    }
    (void)before;
}

TEST_F(WeaponsTest, ExplosionLivesForItsEffectsCycleAndTheObjectForTheLongerOfDurationAndCycle) {
    struct Case {
        float duration;  // the rocket's Duration
        float cycle;     // its explosion effect's main cycle
    };
    // With a Duration of 0 the object goes together with its effect after 0.5 seconds. With 1.5
    // the damage volume still switches off at 0.5, and the object stays until 1.5.
    const Case cases[] = {{0, 0.5f}, {1.5f, 0.5f}};
    LoadError error;
    Rocket* templ = world.templates.Get("weapons/rocket", error)->GetComponent<Rocket>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        SceneObject* copy = world.Instantiate(templ->gameObject());
        Rocket* rocket = copy->GetComponent<Rocket>();
        rocket->Duration = c.duration;
        rocket->explosionVFX->duration = c.cycle;
        // The rocket pointer dies with its object, so the loop asks this Ref first and reads the
        // rocket only while the object is there.
        const Ref<SceneObject> object(copy);
        bool called = false;
        // The rocket doesn't destroy itself here: the callback does, as an owner would, so the
        // time the object disappears is also the time the callback ran.
        rocket->Damage([&called, copy] {
            called = true;
            copy->world()->Destroy(copy);
        }, 9);
        EXPECT_TRUE(rocket->projectile->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(rocket->projectile->damage, 9);
        EXPECT_FALSE(rocket->rocket->activeSelf()) << "the body disappears";
        float volumeOff = -1, gone = -1;
        const float start = world.time.time;
        // Three seconds at most, twice the longest life expected, so an object that never goes
        // ends in a failed check and not in an endless loop.
        for (int i = 0; i < 180 && gone < 0; ++i) {
            world.Step();
            // With no Duration of its own the object goes in the frame its volume switches off.
            if (volumeOff < 0 && (!object || !rocket->projectile->gameObject().activeSelf())) {
                volumeOff = world.time.time - start;
            }
            if (!object) gone = world.time.time - start;
        }
        EXPECT_TRUE(called);
        EXPECT_NEAR(volumeOff, c.cycle, 0.04f);
        EXPECT_NEAR(gone, std::max(c.duration, c.cycle), 0.05f);
    }
}

TEST_F(WeaponsTest, DroneWithNoBombHangingDropsNothingOnItsFirstLegAndHangsTheFirst) {
    Weapon* templ = game->GetWeaponByType(WeaponType::Drone);
    std::unique_ptr<SceneObject> built = world.Clone(templ->gameObject());
    auto* drone = built->GetComponent<DroneWeapon>();
    // The test means something only if the bay starts empty, so that is settled before the copy
    // goes into the world.
    ASSERT_EQ(drone->DroneViwual->droneLauncher->currentRocket.Get(), nullptr) << "the template hangs no bomb";
    // Attached straight under the registry's transform without a grant, so the drone runs its
    // first frame as built, at the template's grade.
    SceneObject* placed = world.Attach(std::move(built), nullptr, &registry->transform());
    DroneLauncher* bay = placed->GetComponent<DroneWeapon>()->DroneViwual->droneLauncher.Get();
    world.Step();  // the drone's first frame: its first leg
    ASSERT_NE(bay->currentRocket.Get(), nullptr) << "the first bomb hangs";
    EXPECT_EQ(bay->currentRocket->transform().parent(), &bay->transform());
    std::vector<Rocket*> bombs;
    world.FindObjectsOfType<Rocket>(bombs);
    // One rocket in the world is the one hanging in the bay; a second would be a bomb dropped on
    // the first leg.
    EXPECT_EQ(bombs.size(), 1u) << "nothing was dropped";
}

TEST_F(WeaponsTest, BulletsInFlightKeepTheirDamageThroughAGradeUp) {
    auto* gun = GrantAs<MashineGunWeapon>(WeaponType::MachineGun);
    ASSERT_NE(gun, nullptr);
    MashineGunLauncher* barrel = gun->mashineGunLaunchers[0].Get();
    const float before = barrel->damage;
    // Fired by hand at a point 10 units ahead, and no step follows, so the bullet is still in
    // flight and no other has been fired when the damage is compared.
    barrel->LauncherBullet(barrel->transform().position() + 10.0f * barrel->transform().forward());
    // The second grant of a carried kind raises its grade. With a base of 25 the barrel goes from
    // 25.2 to 25.4 while the bullet keeps the 25.2 it was fired with.
    Grant(WeaponType::MachineGun);
    EXPECT_GT(barrel->damage, before);
    std::vector<Projectile*> all;
    world.FindObjectsOfType<Projectile>(all);
    int bullets = 0;
    for (Projectile* p : all) {
        if (p->weaponType != WeaponType::MachineGun) continue;
        ++bullets;
        EXPECT_FLOAT_EQ(p->damage, before);
    }
    EXPECT_EQ(bullets, 1);
}

// ---- the car's death ----

TEST_F(WeaponsTest, CarDeathThrowsOffEveryWeaponsLooseParts) {
    Weapon* rockets = Grant(WeaponType::Rocket);
    Weapon* gun = Grant(WeaponType::MachineGun);
    ASSERT_TRUE(rockets && gun);
    world.Step();
    // The parts are gathered before the car dies, while they still hang on their weapons.
    std::vector<RigidBody*> parts;
    for (Weapon* w : {rockets, gun}) {
        ASSERT_FALSE(w->rigidbodys.empty());
        for (const auto& r : w->rigidbodys) parts.push_back(r.Get());
    }
    hub->PlayerDeath(car->transform.position());
    for (RigidBody* part : parts) {
        // A loose part must leave both its weapon and the car, or it would still be carried along
        // by them, and it must stop being kinematic or the blast couldn't move it.
        EXPECT_EQ(part->transform().parent(), nullptr) << "a root object";
        EXPECT_FALSE(part->isKinematic());
    }
    const Vector3 start = parts[0]->transform().position();
    Seconds(0.2f);
    // Twelve steps are enough for a part to be thrown more than 0.3 units, more than it would fall
    // in that time from gravity alone.
    EXPECT_GT(glm::length(parts[0]->transform().position() - start), 0.3f) << "the blast throws it";
}

// ---- data checks ----

TEST_F(WeaponsTest, DataChecksNameThePlaceAndTheReason) {
    // Each row spoils one field and names the path the check must report: object, component,
    // field, and for a list the index and the field inside it, as in mashineGunLaunchers/1/bullet.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> breakIt;
        const char* place;
        const char* reason;
    };
    const Case cases[] = {
        {"weapons/rockets", [](SceneObject& o) { o.GetComponent<RocketWeapon>()->rocketLouncher_1 = nullptr; },
         "Rockets/RocketWeapon/rocketLouncher_1", "is missing"},
        {"weapons/drone", [](SceneObject& o) { o.GetComponent<DroneWeapon>()->weaponType = static_cast<WeaponType>(9); },
         "Drone/DroneWeapon/weaponType", "unknown weapon kind"},
        {"weapons/saws", [](SceneObject& o) { o.GetComponent<SawWeapon>()->weaponType = WeaponType::Drone; },
         "Saws/SawWeapon/weaponType", "DroneWeapon"},
        {"weapons/machine_gun", [](SceneObject& o) { o.GetComponent<MashineGunWeapon>()->mashineGunLaunchers[1]->bullet = nullptr; },
         "MachineGun/MashineGunWeapon/mashineGunLaunchers/1/bullet", "is missing"},
    };
    for (const Case& c : cases) {
        LoadError error;
        // A copy is broken, not the loaded template, so the template stays whole for whoever asks
        // for it next.
        std::unique_ptr<SceneObject> copy = world.Clone(*world.templates.Get(c.name, error));
        c.breakIt(*copy);
        WeaponCheckError fault;
        EXPECT_FALSE(CheckWeaponObject(*copy, fault)) << c.name;
        EXPECT_EQ(fault.place, c.place);
        // The place has to match exactly, while the reason need only contain the given words, so
        // its wording can grow without breaking the test.
        EXPECT_NE(fault.reason.find(c.reason), std::string::npos) << fault.reason;
    }
    // An object without a weapon fails before there is a field to name, so the reason alone is
    // compared.
    SceneObject bare("Bare");
    WeaponCheckError fault;
    EXPECT_FALSE(CheckWeaponObject(bare, fault));
    EXPECT_EQ(fault.reason, "has no Weapon component");
}

}  // namespace

namespace {

// A gas launcher fitted while the car already drives (a level-up taken with the stick held) gasses from its first
// interval: the move start it missed is taken from the player controller. One fitted to a standing car waits for
// the press, and a release stops it, as before.
TEST_F(WeaponsTest, GasGainedWhileDrivingStartsFromTheCarsMovingState) {
    auto* driven = car->AddComponent<PlayerCharacter>();
    driven->rigidbody = car->GetComponent<RigidBody>();
    auto* player = levelC->gameObject().CreateChild("Player")->AddComponent<PlayerC>();
    player->charecterC = driven;
    levelC->playerC = player;
    Frames(2);
    auto clouds = [&] {
        std::vector<Projectile*> all;
        world.FindObjectsOfType<Projectile>(all);
        return std::count_if(all.begin(), all.end(), [](Projectile* p) {
            return p->weaponType == WeaponType::PoisonGas && !p->destroyRequested();
        });
    };
    struct Case {
        const char* what;
        bool drivingWhenGained;
        long expected;  // clouds in the first 2.1 seconds (one interval at 0.5 clouds a second)
    };
    const Case cases[] = {{"gained while driving", true, 1}, {"gained standing", false, 0}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        for (const auto& w : registry->currentWeapons) {
            if (w) world.Destroy(&w->gameObject());
        }
        registry->currentWeapons.clear();
        if (t.drivingWhenGained) {
            player->OnJoystickDown();
        } else {
            player->OnJoystickUp();
        }
        Seconds(5);  // clouds of an earlier case are gone
        ASSERT_EQ(clouds(), 0);
        auto* gas = GrantAs<PoisonGasWeapon>(WeaponType::PoisonGas);
        ASSERT_NE(gas, nullptr);
        gas->gasLauncher->LauncherSpeed = 0.5f;
        gas->gasLauncher->gasDurationRange = {3, 3};
        Seconds(1.9f);
        EXPECT_EQ(clouds(), 0) << "before the first interval ends";
        Seconds(0.2f);
        EXPECT_EQ(clouds(), t.expected) << "just after it";
        player->OnJoystickUp();
        Seconds(2);
        EXPECT_EQ(clouds(), t.expected) << "a released stick drops no more";
    }
}

}  // namespace
