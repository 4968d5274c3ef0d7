// Pooled particle effects and damage numbers: placement, the one-frame start, return times, number texts.

#include <gtest/gtest.h>

#include "app/SLS.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"
#include "pickups/DamageUIC.h"
#include "pickups/PoolDamageUI.h"
#include "pickups/PoolParticle.h"
#include "pickups/VfxC.h"
#include "support/GameRootFixture.h"
#include "toolkit/PoolManager.h"

using namespace engine;

namespace {

// Raises hub events for effects and damage numbers, steps the world frame by frame and reads the
// pools and scene objects to see what came out. SetUp places the pool manager, a tagged camera and
// the two listening components in the world, then runs three frames before a test raises its first
// event. Effect builds a particle template and its pool together, so the pool's idle count tells
// whether an instance is out or back. All frame sums assume 60 frames a second.
class EffectsTest : public GameRootFixture {
protected:
    void SetUp() override {
        auto pools = std::make_unique<SceneObject>("Pools");
        manager = pools->AddComponent<PoolManager>();
        world.Attach(std::move(pools), nullptr);

        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.SetPosition({0, 12, -10});
        // The pitch gives the camera a forward direction that is not level, so a number left
        // unrotated fails the angle check.
        cam->transform.SetEulerAngles({45, 0, 0});
        camera = cam->AddComponent<Camera>();
        world.Attach(std::move(cam), nullptr);

        vfx = world.CreateObject("Vfx")->AddComponent<VfxC>();
        numbers = world.CreateObject("DamageNumbers")->AddComponent<DamageUIC>();
        LoadError error;
        SceneObject* numberTemplate = world.templates.Get("hud/damage_number", error);
        ASSERT_NE(numberTemplate, nullptr) << error.ToString();
        numbers->poolDamageUI = numberTemplate->GetComponent<PoolDamageUI>();
        numbers->camera = camera;
        // Four instances: two numbers on show leave 2 idle, and both coming back makes 4 again.
        manager->CreatePool(numberTemplate, 4);
        Frames(3);
    }
    // A particle-effect template with a main cycle of `cycle` seconds, pooled.
    PoolParticle* Effect(float cycle, float shortest) {
        auto t = std::make_unique<SceneObject>("Burst");
        auto* ps = t->AddComponent<ParticleSystem>();
        ps->duration = cycle;
        ps->looping = false;
        ps->playOnAwake = false;
        auto* pp = t->AddComponent<PoolParticle>();
        pp->Duratoion = shortest;
        // The running number gives each template its own key, as one test may add several.
        // Ownership moves to the store here, so the component is read back from the stored object.
        SceneObject* stored = world.templates.Add("test/burst" + std::to_string(++made), std::move(t));
        // With two instances, one effect in play leaves exactly one idle.
        manager->CreatePool(stored, 2);
        return stored->GetComponent<PoolParticle>();
    }
    // The active instance of a pool's template below `parent`, or nullptr.
    template <class T>
    T* Active(SceneObject& parent) {
        std::vector<T*> all;
        parent.GetComponentsInChildren<T>(all);
        return all.empty() ? nullptr : all.front();
    }

    PoolManager* manager = nullptr;
    Camera* camera = nullptr;
    VfxC* vfx = nullptr;
    DamageUIC* numbers = nullptr;
    int made = 0;
};

TEST_F(EffectsTest, EffectStartsOneFrameAfterPlacementAndReturnsAfterTheLongerTime) {
    struct Case {
        float cycle, shortest, returnsAfter;
    };
    // The longer time wins: a 1.5 s cycle with a 3 s minimum returns after 3 s, and with a minimum
    // of 0 after the cycle's own 1.5 s.
    for (const Case& c : {Case{1.5f, 3, 3}, Case{1.5f, 0, 1.5f}}) {
        SCOPED_TRACE(c.shortest);
        PoolParticle* templ = Effect(c.cycle, c.shortest);
        hub->PlayVfx(templ, {3, 0, 4});
        SceneObject* parent = vfx->vfxParent.Get();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->name, "VfxParent");
        PoolParticle* played = Active<PoolParticle>(*parent);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->transform().position(), Vector3(3, 0, 4));
        EXPECT_FALSE(played->particle->isPlaying()) << "not in the frame it was placed";
        Frames(1);
        EXPECT_TRUE(played->particle->isPlaying());
        // Read while the instance is out, so its return shows as idle + 1.
        const int idle = manager->IdleCount(&templ->gameObject());
        // For 3 s this is 178 frames, at which the instance must still be out. The four frames
        // after it cross the 180th, leaving room for the late start.
        Frames(static_cast<int>(c.returnsAfter * 60) - 2);
        EXPECT_EQ(manager->IdleCount(&templ->gameObject()), idle);
        Frames(4);
        EXPECT_EQ(manager->IdleCount(&templ->gameObject()), idle + 1);
    }
}

TEST_F(EffectsTest, PowerUpEffectsUseTheirTemplates) {
    vfx->vfxIce = Effect(0.5f, 0);
    vfx->vfxNuke = Effect(0.5f, 0);
    vfx->vfxMagnet = Effect(0.5f, 0);
    hub->PlayIceVFX({1, 0, 0});
    hub->PlayNukeVFX({2, 0, 0});
    hub->PlayMagnetVFX({3, 0, 0});
    for (PoolParticle* t : {vfx->vfxIce.Get(), vfx->vfxNuke.Get(), vfx->vfxMagnet.Get()}) {
        EXPECT_EQ(manager->IdleCount(&t->gameObject()), 1);
    }
}

TEST_F(EffectsTest, ReducedMotionPlaysTheCalmNukeWhenThereIsOne) {
    vfx->vfxNuke = Effect(0.5f, 0);
    hub->PlayNukeVFX({2, 0, 0});
    EXPECT_EQ(manager->IdleCount(&vfx->vfxNuke->gameObject()), 1);
    SLS::Data()->Settings.ReducedMotion.SetValue(true);
    hub->PlayNukeVFX({2, 0, 0});
    EXPECT_EQ(manager->IdleCount(&vfx->vfxNuke->gameObject()), 0) << "without a calm one, the blast still plays";
    vfx->vfxNukeCalm = Effect(0.5f, 0);
    hub->PlayNukeVFX({2, 0, 0});
    EXPECT_EQ(manager->IdleCount(&vfx->vfxNukeCalm->gameObject()), 1) << "the calm one instead";
    EXPECT_EQ(manager->IdleCount(&vfx->vfxNuke->gameObject()), 0) << "and no blast";
    SLS::Data()->Settings.ReducedMotion.SetValue(false);
}

TEST_F(EffectsTest, TheDamageNumbersSettingDecidesWhichHitsShowANumber) {
    struct Case {
        DamageNumbersMode mode;
        int shown;  // of a hit just under the big-hit threshold and one at it
    };
    SceneObject& templ = numbers->poolDamageUI->gameObject();
    numbers->bigHit = 25;
    for (const Case& c : {Case{DamageNumbersMode::All, 2}, Case{DamageNumbersMode::BigHits, 1},
                          Case{DamageNumbersMode::Off, 0}}) {
        SLS::Data()->Settings.DamageNumbers.SetValue(static_cast<int>(c.mode));
        const int before = manager->IdleCount(&templ);
        hub->DamageUI(24.9f, {3, 0, 4});
        hub->DamageUI(25, {3, 0, 4});
        EXPECT_EQ(manager->IdleCount(&templ), before - c.shown) << static_cast<int>(c.mode);
        Frames(60);  // the numbers fade and go back
    }
    SLS::Data()->Settings.DamageNumbers.SetValue(0);
}

TEST_F(EffectsTest, DamageNumberShowsOverTheHitFacingTheCameraAndReturns) {
    SceneObject& templ = numbers->poolDamageUI->gameObject();
    hub->DamageUI(25, {3, 0, 4});
    // Same place, but with a fraction: the text must keep it as 25.2, while the whole 25 shows no
    // decimals.
    hub->DamageUI(25.2f, {3, 0, 4});
    EXPECT_EQ(manager->IdleCount(&templ), 2) << "two hits, two numbers";
    std::vector<PoolDamageUI*> shown;
    world.FindObjectsOfType<PoolDamageUI>(shown);
    ASSERT_EQ(shown.size(), 2u);
    std::vector<std::string> texts;
    for (PoolDamageUI* n : shown) {
        // The number is expected 2 units above the hit, (3, 0, 4) becoming (3, 2, 4).
        EXPECT_NEAR(glm::length(n->transform().position() - Vector3(3, 2, 4)), 0, 1e-4f);
        EXPECT_NEAR(Angle(n->transform().rotation(), LookRotation(camera->transform().forward())), 0, 1e-2f);
        EXPECT_EQ(n->text->color, n->startColor);
        texts.push_back(n->text->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"25", "25.2"}));
    const float fade = shown[0]->duration;
    Frames(static_cast<int>(fade * 60) + 2);
    EXPECT_EQ(manager->IdleCount(&templ), 4) << "both back after the fade";
    // Reading the number after its return relies on the pool keeping the instance alive.
    EXPECT_NEAR(shown[0]->text->color.w, shown[0]->clearColor.w, 1e-4f);
}

}  // namespace
