// What a hit on the car shows: every part of the body flashes, the camera gives a small shake that dies away
// (none with the setting off), and the health bar flashes. All of it runs on game time: a pause holds it.

#include <gtest/gtest.h>

#include "app/SLS.h"
#include "engine/core/FollowTarget.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/CarFixture.h"
#include "session/CameraShake.h"
#include "session/HelthC.h"

using namespace engine;

namespace {

constexpr Vector3 kRigOffset{0, 34, -19};
constexpr Color kBarRed{0.95f, 0.22f, 0.2f, 1};
constexpr Color kLampGlow{1, 0.95f, 0.7f, 1};

class HitFeedbackTest : public CarFixture {
protected:
    HitFeedbackTest() {
        // Parts on the body: the shell that hides most of it and a lamp with a glow of its own.
        engine::SceneObject* bodyObject = car->carBody.Get();
        shell = bodyObject->CreateChild("Shell")->AddComponent<MeshRenderer>();
        lamp = bodyObject->CreateChild("Lamp")->AddComponent<MeshRenderer>();
        lamp->material()->emission = kLampGlow;

        SceneObject* camera = world.CreateObject("MainCamera");
        rig = camera->AddComponent<FollowTarget>();
        rig->target = &car->gameObject();
        rig->offset = kRigOffset;
        rig->moveSpeed = 5;  // eased, as in the levels: a shake must not leak into the easing
        shake = camera->AddComponent<CameraShake>();
        shake->amplitude = 0.5f;
        shake->duration = 0.3f;
        shake->frequency = 18;

        SceneObject* canvas = world.CreateObject("Hud");
        canvas->AddComponent<Canvas>();
        SceneObject* barObject = canvas->CreateChild("HealthBar");
        barObject->AddComponent<RectTransform>();
        bar = barObject->CreateChild("Fill")->AddComponent<Image>();
        bar->gameObject().AddComponent<RectTransform>();
        bar->color = kBarRed;
        health = barObject->AddComponent<HelthC>();
        health->image = bar;
        health->flashColor = Color(1, 1, 1, 1);
        health->flashDuration = 0.3f;
        Frames(2);
    }
    ~HitFeedbackTest() override { Time::SetTimeScale(1); }

    // How far the camera stands from where the rig alone would put it.
    float CameraOffset() const {
        return glm::length(rig->transform().position() - (car->Position() + kRigOffset));
    }

    MeshRenderer* shell = nullptr;
    MeshRenderer* lamp = nullptr;
    FollowTarget* rig = nullptr;
    CameraShake* shake = nullptr;
    Image* bar = nullptr;
    HelthC* health = nullptr;
};

TEST_F(HitFeedbackTest, AHitFlashesEveryPartOfTheBodyAndEachReturnsToItsOwnRest) {
    const Color damage = LevelC::Instance()->emissionDamageColor;
    hub->DamagePlayer(5);
    Frames(15);  // the height of the 0.25 s rise
    EXPECT_GT(shell->material()->emission.x, damage.x * 0.8f) << "the shell, not only the hidden body, lights up";
    EXPECT_GT(car->carMaterial->emission.x, damage.x * 0.8f);
    Frames(30);
    EXPECT_FALSE(car->emissionTween.IsActive());
    EXPECT_NEAR(shell->material()->emission.x, 0, 1e-4f);
    EXPECT_NEAR(lamp->material()->emission.x, kLampGlow.x, 1e-4f) << "the lamp keeps its glow";
    EXPECT_NEAR(lamp->material()->emission.z, kLampGlow.z, 1e-4f);
}

TEST_F(HitFeedbackTest, TheShakeStaysWithinItsAmplitudeAndDiesAwayWithoutMovingTheRig) {
    ASSERT_LT(CameraOffset(), 1e-4f);
    hub->DamagePlayer(5);
    float largest = 0;
    int frames = 0;
    for (; frames < 60 && (frames == 0 || shake->IsShaking()); ++frames) {
        world.Step();
        const float now = CameraOffset();
        largest = std::max(largest, now);
        EXPECT_LE(now, shake->amplitude + 1e-4f) << "frame " << frames;
    }
    EXPECT_GT(largest, shake->amplitude * 0.3f) << "a shake one can see";
    EXPECT_NEAR(frames, 18, 1) << "0.3 s";
    Frames(2);
    EXPECT_LT(CameraOffset(), 1e-4f) << "the rig stands exactly where it would without the shake";

    // Shakes do not stack: a hit half-way through changes nothing of the running one.
    hub->DamagePlayer(5);
    Frames(9);
    EXPECT_FALSE(shake->Shake());
    hub->DamagePlayer(5);
    Frames(10);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_LT(CameraOffset(), 1e-4f);
}

TEST_F(HitFeedbackTest, NoShakeWithTheSettingOff) {
    SLS::Data()->Settings.CameraShakeEnabled.SetValue(false);
    hub->DamagePlayer(5);
    for (int i = 0; i < 20; ++i) {
        world.Step();
        EXPECT_LT(CameraOffset(), 1e-4f);
    }
    EXPECT_GT(car->carMaterial->emission.x, 0) << "the flash still shows";
    SLS::Data()->Settings.CameraShakeEnabled.SetValue(true);
    hub->DamagePlayer(5);
    Frames(3);
    EXPECT_GT(CameraOffset(), 0.01f) << "read at every hit";
}

TEST_F(HitFeedbackTest, APauseHoldsTheShakeAndBothFlashesWhereTheyAre) {
    hub->DamagePlayer(5);
    Frames(5);
    Time::SetTimeScale(0);
    world.Step();
    const Vector3 camera = rig->transform().position();
    const float body = car->carMaterial->emission.x;
    const Color barColor = bar->color;
    ASSERT_GT(glm::length(camera - (car->Position() + kRigOffset)), 0.01f);
    ASSERT_GT(barColor.y, kBarRed.y + 0.05f) << "the bar is flashing";
    Frames(60);
    EXPECT_LT(glm::length(rig->transform().position() - camera), 1e-5f);
    EXPECT_FLOAT_EQ(car->carMaterial->emission.x, body);
    EXPECT_FLOAT_EQ(bar->color.y, barColor.y);
    EXPECT_TRUE(shake->IsShaking());

    Time::SetTimeScale(1);
    Frames(40);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_LT(CameraOffset(), 1e-4f);
    EXPECT_NEAR(car->carMaterial->emission.x, 0, 1e-4f);
    EXPECT_NEAR(bar->color.y, kBarRed.y, 1e-4f);
}

TEST_F(HitFeedbackTest, TheHealthBarFlashesOnALossAndNotOnHealing) {
    hub->DamagePlayer(20);
    Frames(9);  // the height of the 0.3 s flash
    EXPECT_GT(bar->color.y, 0.8f) << "pale at its height";
    hub->DamagePlayer(5);  // flashes do not stack: the bar is back at its red 0.3 s after the first loss
    Frames(11);
    EXPECT_NEAR(bar->color.y, kBarRed.y, 1e-4f);
    Frames(9);
    EXPECT_NEAR(bar->color.y, kBarRed.y, 1e-4f);
    hub->ItemHealth(0.1f);
    for (int i = 0; i < 20; ++i) {
        world.Step();
        EXPECT_NEAR(bar->color.y, kBarRed.y, 1e-4f) << "healing does not flash";
    }
}

}  // namespace
