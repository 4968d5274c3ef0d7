// The real game drawn in a window, seen in its pixels: the joystick stays hidden while keys steer, the pause
// screen dims the game under its panel, a hit lights the car up and flashes the health bar, and the session-end
// screen dims the whole HUD.

#include <gtest/gtest.h>

#include <memory>

#include "RenderWindowSupport.h"
#include "app/GameC.h"
#include "engine/core/Time.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "session/CameraShake.h"
#include "session/EventsC.h"
#include "session/HelthC.h"
#include "session/PlayerCharacter.h"
#include "session/LevelC.h"
#include "session/PauseUI.h"
#include "garage/ReviveOfferUI.h"

using namespace engine;

namespace {

class GameWindowTest : public RenderWindowTest {
protected:
    GameWindowTest() {
        // Half the default window: a quarter of the pixels to fill, the same layout (the canvas scales).
        windowOptions.width = 270;
        windowOptions.height = 480;
    }
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(OpenGameWorld());
        driver = std::make_unique<InputDriver>(*world);
        ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() && driver->TapButton("StartButton"); }));
        // CTest runs window tests side by side on one display: another test's window taking the focus must not
        // pause this run.
        PauseUI* pause = world->FindObjectOfType<PauseUI>(true);
        ASSERT_NE(pause, nullptr);
        pause->pauseOnFocusLoss = false;
        for (int i = 0; i < 60; ++i) Step();  // the start screen fades away
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        driver.reset();
        RenderWindowTest::TearDown();
    }
    bool StepUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    // A rect of the screen in picture fractions (top-left origin) from an interface element.
    Rect Spot(const RectTransform& r) const {
        const Rect s = r.screenRect();
        const float w = static_cast<float>(world->screen.width), h = static_cast<float>(world->screen.height);
        return {s.x / w, 1 - (s.y + s.height) / h, s.width / w, s.height / h};
    }
    static glm::vec3 MeanOf(const Picture& p, const Rect& r) { return p.Mean(r.x, r.y, r.x + r.width, r.y + r.height); }
    static float Brightness(glm::vec3 c) { return (c.x + c.y + c.z) / 3; }

    std::unique_ptr<InputDriver> driver;
};

// One game start serves every check (a start costs seconds under a software GL); each part is its own trace.
TEST_F(GameWindowTest, ANewPlayersRun) {
    {
        SCOPED_TRACE("keys steer with the joystick hidden; a finger shows it");
        Joystick* stick = world->FindObjectOfType<Joystick>();
        ASSERT_NE(stick, nullptr);
        driver->PressKey(Key::UpArrow);
        const Picture held = Shoot(20);
        EXPECT_TRUE(stick->isHeld());
        EXPECT_FALSE(stick->background->gameObject().activeInHierarchy());
        driver->ReleaseKey(Key::UpArrow);

        // A finger shows it: the same spot gets the pale disc.
        const Rect r = stick->GetComponent<RectTransform>()->screenRect();
        const Vector2 press(r.x + r.width * 0.5f, r.y + r.height * 0.3f);
        driver->Press(press);
        const Picture pressed = Shoot(3);
        EXPECT_TRUE(stick->background->gameObject().activeInHierarchy());
        const Rect shown = Spot(*stick->background);
        driver->Release(press);
        Step();
        EXPECT_GT(Brightness(MeanOf(pressed, shown)), Brightness(MeanOf(held, shown)) + 0.04f)
            << "the pale disc shows under a finger and not under keys";
    }
    {
        SCOPED_TRACE("the pause screen dims the game under its panel");
        const Picture running = Shoot(2);
        driver->TapKey(Key::Escape);
        PauseUI* pause = world->FindObjectOfType<PauseUI>(true);
        ASSERT_NE(pause, nullptr);
        const Picture paused = Shoot(30);  // the fade runs on unscaled time
        ASSERT_TRUE(pause->IsPaused());
        // The top and bottom bands (outside the panel) are the game, dimmed.
        EXPECT_LT(Brightness(paused.Mean(0, 0.85f, 1, 1)), Brightness(running.Mean(0, 0.85f, 1, 1)) * 0.6f);
        // The panel's title: gold letters in its top part.
        const glm::vec3 title = paused.Mean(0.3f, 0.3f, 0.7f, 0.36f);
        EXPECT_GT(title.x, title.z + 0.08f) << "gold title on the dark panel";
        driver->TapKey(Key::Escape);
        const Picture again = Shoot(30);
        EXPECT_FALSE(pause->IsPaused());
        EXPECT_NEAR(Brightness(again.Mean(0, 0.85f, 1, 1)), Brightness(running.Mean(0, 0.85f, 1, 1)), 0.12f);
    }
    {
        SCOPED_TRACE("a hit flashes the car, shakes the camera and flashes the health bar");
        PlayerCharacter* car = world->FindObjectOfType<PlayerCharacter>();
        CameraShake* shake = world->FindObjectOfType<CameraShake>();
        HelthC* health = world->FindObjectOfType<HelthC>();
        ASSERT_TRUE(car && shake && health);
        const Rect bar = Spot(health->image->rectTransform());
        const Picture before = Shoot(2);
        const glm::vec3 seen = Camera::main()->WorldToViewportPoint(car->transform().position());
        const Rect carSpot{seen.x - 0.03f, 1 - seen.y - 0.02f, 0.06f, 0.04f};
        GameC::Instance()->events->DamagePlayer(1);
        const Picture hit = Shoot(12);  // near the height of the flashes
        EXPECT_TRUE(shake->IsShaking());
        EXPECT_GT(Brightness(MeanOf(hit, carSpot)), Brightness(MeanOf(before, carSpot)) + 0.15f)
            << "the car lights up";
        EXPECT_GT(MeanOf(hit, bar).y, MeanOf(before, bar).y + 0.15f) << "the red bar turns pale";
        const Picture after = Shoot(40);
        EXPECT_FALSE(shake->IsShaking());
        EXPECT_NEAR(Brightness(MeanOf(after, bar)), Brightness(MeanOf(before, bar)), 0.08f);
    }
    {
        SCOPED_TRACE("the session end dims the whole HUD");
        HelthC* health = world->FindObjectOfType<HelthC>();
        ASSERT_NE(health, nullptr);
        const Rect bar = Spot(*health->GetComponent<RectTransform>());
        const Picture before = Shoot(2);
        GameC::Instance()->LevelEnd(false);
        const Picture after = Shoot(40);
        const glm::vec3 a = MeanOf(before, bar), b = MeanOf(after, bar);
        // Dimmed, or covered by the screen's panels (the reward's rows sit over the car): its red is gone.
        EXPECT_LT(b.x - b.y, (a.x - a.y) * 0.7f) << "the health bar's red lies under the end screen's dimming";
    }
}

// The revive in pixels: the wrecked car's countdown shows over the dimmed game and a click on its button drives on.
TEST_F(GameWindowTest, AWreckedCarIsRevivedByAClick) {
    ReviveOfferUI* offer = world->FindObjectOfType<ReviveOfferUI>(true);
    PlayerCharacter* car = world->FindObjectOfType<PlayerCharacter>();
    ASSERT_TRUE(offer && car);
    offer->SetRevives(1);
    const Picture before = Shoot(2);
    GameC::Instance()->events->DamagePlayer(car->helth + 1);
    const Picture shown = Shoot(40);  // the fade runs on unscaled time
    ASSERT_TRUE(offer->Offering());
    const glm::vec3 bar = MeanOf(shown, Spot(*offer->timer->timerBar->GetComponent<RectTransform>()));
    EXPECT_GT(bar.y, bar.x + 0.1f) << "the green countdown ring";
    const Rect button = Spot(*offer->reviveButton->GetComponent<RectTransform>());
    EXPECT_GT(MeanOf(shown, button).y, MeanOf(before, button).y + 0.1f) << "the green revive button";
    ASSERT_TRUE(driver->TapButton("ReviveButton"));
    const Picture after = Shoot(40);
    EXPECT_FALSE(offer->Offering());
    EXPECT_FALSE(car->isDeath);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_NEAR(Brightness(MeanOf(after, button)), Brightness(MeanOf(before, button)), 0.2f) << "the game again";
}

}  // namespace
