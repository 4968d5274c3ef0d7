// The molotov launcher and the fire trail: volleys on the ring and their interval, the car's death, the pulsing
// patch's repeated hits and its damage, and the trail's cloud count for a duration and on a restart.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "session/LevelC.h"
#include "support/GameRootFixture.h"
#include "weapons/FireC.h"
#include "weapons/Molotov.h"
#include "weapons/MolotovLauncher.h"
#include "weapons/Projectile.h"

using namespace engine;

namespace {

// Stands in for an enemy: counts the entries of projectile volumes into it.
class EntryCounter : public Component, public ContactListener {
    ENGINE_COMPONENT(EntryCounter)
public:
    // Counts enters only, so a volume that stays switched on over the enemy adds nothing after its
    // first hit. It must go off and on again to raise the number.
    int entries = 0;
    // The comparison yields 0 or 1. Only a collider whose own object carries a Projectile counts,
    // so an overlap with anything else leaves the number as it is.
    void OnTriggerEnter(Collider& other) override { entries += other.gameObject().GetComponent<Projectile>() != nullptr; }
};

// Builds bottle templates, launchers and enemies in code, then moves the game on by whole frames
// and looks at the objects left in the world. Templates live in the template store and do not show
// up in Bottles(), which is why the tests can compare exact counts.
class MolotovFireTest : public GameRootFixture {
protected:
    // A level root, so that the volumes' hits find the (empty) horde.
    MolotovFireTest() { world.CreateObject("Level")->AddComponent<LevelC>(); }
    // Turns seconds into whole frames at 60 per second: 0.15 s is 9 frames. Rounding keeps a float
    // product that falls just under a whole number from losing a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

    // A bottle template: a body, flames and an inactive damage volume on the Projectile layer.
    Molotov* BottleTemplate(float pulse, float ownDamage) {
        // The pulse is the length of one on or off phase. The template's own damage matters only
        // when the launcher brings none of its own.
        auto o = std::make_unique<SceneObject>("TestBottle");
        auto* bottle = o->AddComponent<Molotov>();
        SceneObject* body = o->CreateChild("Bottle");
        SceneObject* fire = o->CreateChild("Fire");
        fire->layer = Layers::NameToLayer("Projectile");
        auto* rb = fire->AddComponent<RigidBody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        auto* sphere = fire->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(2);
        auto* volume = fire->AddComponent<Projectile>();
        volume->damage = ownDamage;
        volume->colisionMask.value = Layers::GetMask({"Enemy"});
        // The volume must start switched off, or the bottle would hit before it lands.
        fire->SetActive(false);
        SceneObject* flames = o->CreateChild("Flames");
        auto* ps = flames->AddComponent<ParticleSystem>();
        // Flames that started by themselves would make the later isPlaying check pass without
        // Damage having run.
        ps->playOnAwake = false;
        bottle->projectile = volume;
        bottle->particleFire = ps;
        bottle->botle = body;
        bottle->pulsetionDilay = pulse;
        // The counter gives each template its own key in the store. The store takes ownership, so
        // the returned pointer is borrowed.
        return world.templates.Add("test/bottle" + std::to_string(++made), std::move(o))->GetComponent<Molotov>();
    }
    // Nothing is thrown before the next frame, so a caller may still change the damage or the
    // bottle count on the returned launcher.
    MolotovLauncher* Launcher(Vector3 at, Molotov* bottle) {
        auto o = std::make_unique<SceneObject>("Launcher");
        o->transform.SetPosition(at);
        auto* launcher = o->AddComponent<MolotovLauncher>();
        launcher->molotov = bottle;
        world.Attach(std::move(o), nullptr);
        return launcher;
    }
    std::vector<Molotov*> Bottles() const {
        std::vector<Molotov*> all;
        world.FindObjectsOfType<Molotov>(all);
        return all;
    }
    // The layer has to match the volume's mask, and the trigger sphere is what the volume enters.
    // The body is kinematic and without gravity, so the enemy stays where it is put.
    EntryCounter* Enemy(Vector3 at) {
        auto o = std::make_unique<SceneObject>("Enemy");
        o->layer = Layers::NameToLayer("Enemy");
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        o->AddComponent<SphereCollider>()->SetIsTrigger(true);
        auto* counter = o->AddComponent<EntryCounter>();
        o->transform.SetPosition(at);
        world.Attach(std::move(o), nullptr);
        return counter;
    }

    // Shared by the template names and by the launcher positions of the damage test; it only
    // rises, so neither repeats within a test.
    int made = 0;
};

TEST_F(MolotovFireTest, VolleysLandEvenlyOnTheRingAtOnceAndEveryIntervalUntilTheCarDies) {
    const Vector3 at(3, 0.5f, -2);
    MolotovLauncher* launcher = Launcher(at, BottleTemplate(0.5f, 0));
    EXPECT_FLOAT_EQ(launcher->LauncherSpeed, 0.5f);
    EXPECT_FLOAT_EQ(launcher->radius, 10);
    EXPECT_EQ(launcher->molotovCount, 4);
    Frames(1);
    std::vector<Molotov*> volley = Bottles();
    ASSERT_EQ(volley.size(), 4u) << "the first volley leaves on the first frame";
    for (Molotov* b : volley) {
        EXPECT_EQ(b->transform().parent(), nullptr) << "detached from the launcher";
        EXPECT_NEAR(Angle(b->transform().rotation(), Quaternion(1, 0, 0, 0)), 0, 1e-3f);
    }
    Seconds(0.5f);  // 10 units at 30 per second: landed
    std::vector<float> angles;
    for (Molotov* b : volley) {
        const Vector3 p = b->transform().position();
        EXPECT_NEAR(glm::length(Vector2(p.x - at.x, p.z - at.z)), 10, 1e-3f);
        EXPECT_NEAR(p.y, at.y, 1e-3f) << "at the launcher's height";
        // The angle is taken from the z axis. The choice of axis does not matter, since only
        // differences between angles are compared.
        angles.push_back(std::atan2(p.x - at.x, p.z - at.z));
        EXPECT_TRUE(b->projectile->gameObject().activeSelf()) << "burning";
        EXPECT_FALSE(b->botle->activeSelf());
    }
    // Sorting makes the check independent of the order in which the bottles are found. Three gaps
    // of 90 degrees between four angles leave 90 for the fourth, so that one needs no check.
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 1.5708f, 1e-3f) << "90 degrees apart";
    Seconds(1.4f);
    EXPECT_EQ(Bottles().size(), 4u) << "nothing more before 2 s";
    Seconds(0.15f);
    EXPECT_EQ(Bottles().size(), 8u) << "the next volley at 2 s";
    // Further volleys would be due at 4 s and 6 s. The empty list about 7 s in therefore shows
    // both that none was thrown and that the second volley has burnt out.
    hub->PlayerDeath(at);
    Seconds(5);
    EXPECT_TRUE(Bottles().empty()) << "no volley after the car's death; the patches burnt out";
}

// With a pulse of 0.5 s the volume is on from 0 to 0.5 s, off until 1 s, on again at 1 s and so
// on. Over 4 seconds that gives enters at 0, 1, 2 and 3 s, and each wait below ends a little
// before or after one of these moments.
TEST_F(MolotovFireTest, PatchHitsAtLandingAndAgainAtEverySwitchOnThenGoes) {
    EntryCounter* enemy = Enemy({0, 0, 0});
    Molotov* templ = BottleTemplate(0.5f, 0);
    // The bottle sits on the enemy's own position, so every switch-on overlaps it and the count
    // depends on the pulse alone.
    Molotov* bottle = world.Instantiate(templ->gameObject(), Vector3(0), Quaternion(1, 0, 0, 0))->GetComponent<Molotov>();
    Frames(2);
    EXPECT_EQ(enemy->entries, 0) << "the volume is off before landing";
    bool burntOut = false;
    // Damage is called directly in place of a landing, with 30 as the damage and 4 as the seconds
    // of burning. The callback reports the end of the fire.
    bottle->Damage([&burntOut] { burntOut = true; }, 30, 4);
    EXPECT_FLOAT_EQ(bottle->projectile->damage, 30);
    EXPECT_TRUE(bottle->particleFire->isPlaying());
    Frames(1);
    EXPECT_EQ(enemy->entries, 1) << "hit at landing";
    Seconds(0.9f);
    EXPECT_EQ(enemy->entries, 1) << "off at 0.5 s";
    Seconds(0.2f);
    EXPECT_EQ(enemy->entries, 2) << "on again at 1 s";
    Seconds(1.8f);
    EXPECT_EQ(enemy->entries, 3) << "every second";
    // Frames still run while the time scale is 0, so 180 of them pass here without moving the
    // pulse or the burning time.
    world.time.timeScale = 0;
    Seconds(3);
    EXPECT_EQ(enemy->entries, 3) << "a pause holds the pulse";
    EXPECT_FALSE(burntOut);
    world.time.timeScale = 1;
    Seconds(0.3f);
    EXPECT_EQ(enemy->entries, 4) << "at 3 s";
    EXPECT_FALSE(burntOut);
    Seconds(0.9f);
    EXPECT_TRUE(burntOut) << "after 4 seconds of burning";
}

TEST_F(MolotovFireTest, ALauncherDamageOfZeroKeepsThePatchsOwnDamage) {
    struct Case {
        float launcherDamage, expected;
    };
    // Zero means that the launcher sets nothing and the template's 7 stays; 25 replaces it.
    for (const Case& c : {Case{0, 7}, Case{25, 25}}) {
        SCOPED_TRACE(c.launcherDamage);
        // Each case gets its own place along z, because the counter rises between them.
        MolotovLauncher* launcher = Launcher({0, 0, 100.0f * ++made}, BottleTemplate(0.5f, 7));
        launcher->damage = c.launcherDamage;
        launcher->molotovCount = 1;
        Frames(1);
        Seconds(0.5f);
        std::vector<Molotov*> all = Bottles();
        ASSERT_FALSE(all.empty());
        EXPECT_FLOAT_EQ(all.back()->projectile->damage, c.expected);
        // The launcher goes first so that it throws no more, then the wait lets its patches burn
        // out. The next case must find only its own bottle in the list.
        world.Destroy(&launcher->gameObject());
        Seconds(5);
    }
}

// The number of clouds is the duration over the 2 s interval, rounded up: 5 / 2 gives 3, so a 5 s
// trail really runs until its third cloud at 6 s.
TEST_F(MolotovFireTest, FireTrailDropsOneCloudPerIntervalForItsDurationAndARestartCountsAgain) {
    auto cloud = std::make_unique<SceneObject>("TestCloud");
    // The cloud has nothing but a Projectile, so counting Projectiles in the world counts the
    // clouds.
    cloud->AddComponent<Projectile>();
    Projectile* cloudTemplate = world.templates.Add("test/cloud", std::move(cloud))->GetComponent<Projectile>();
    auto o = std::make_unique<SceneObject>("Trail");
    auto* trail = o->AddComponent<FireC>();
    auto* effect = o->AddComponent<ParticleSystem>();
    effect->playOnAwake = false;
    trail->bullet = cloudTemplate;
    trail->particle = effect;
    trail->gasDurationRange = {100, 100};  // clouds outlive the test, so they can be counted
    world.Attach(std::move(o), nullptr);
    Frames(1);
    auto clouds = [&] {
        std::vector<Projectile*> all;
        world.FindObjectsOfType<Projectile>(all);
        return static_cast<int>(all.size());
    };
    hub->ItemFire(5);
    EXPECT_TRUE(effect->isPlaying());
    Seconds(1.95f);
    EXPECT_EQ(clouds(), 0);
    Seconds(0.1f);
    EXPECT_EQ(clouds(), 1) << "the first at 2 s";
    Seconds(3.9f);
    EXPECT_EQ(clouds(), 2) << "at 4 s";
    EXPECT_TRUE(effect->isPlaying());
    Seconds(0.1f);
    EXPECT_EQ(clouds(), 3) << "at 6 s: 5 / 2 rounded up";
    EXPECT_FALSE(effect->isPlaying()) << "the trail stops with the last cloud";
    Seconds(4);
    EXPECT_EQ(clouds(), 3);

    // One cloud falls at 2 s of this run, which makes 4. Its next would be due at 4 s, one second
    // after the restart below, and the unchanged count at 1.95 s shows that it never comes.
    hub->ItemFire(5);
    Seconds(3);
    EXPECT_EQ(clouds(), 4);
    hub->ItemFire(5);  // 3 s in: the count starts again
    Seconds(1.95f);
    EXPECT_EQ(clouds(), 4) << "the first trail's 4-second cloud is gone with it";
    Seconds(0.1f);
    EXPECT_EQ(clouds(), 5);
    Seconds(4);
    EXPECT_EQ(clouds(), 7) << "2, 4 and 6 seconds after the restart";
    Seconds(4);
    EXPECT_EQ(clouds(), 7);
}

}  // namespace
