// The coin flight: ten pooled coins per call, a completion once the last is back in its pool, a burst that
// spreads by the screen-scaled radius, a flight as long on every screen width, and a pause that holds it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CoinsFixture.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class CoinFlight : public CoinsFixture {
protected:
    // The active coins lying on the flight layer.
    std::vector<SceneObject*> FlyingCoins() {
        std::vector<SceneObject*> out;
        Transform& layer = coins->transform();
        for (int i = 0; i < layer.childCount(); ++i) {
            SceneObject& o = layer.GetChild(i)->gameObject();
            if (o.activeSelf() && o.GetComponent<PoolObject>()) out.push_back(&o);
        }
        return out;
    }
    std::vector<SceneObject*> CoinsUnder(Transform& parent) {
        std::vector<SceneObject*> out;
        for (int i = 0; i < parent.childCount(); ++i) {
            SceneObject& o = parent.GetChild(i)->gameObject();
            if (o.activeSelf() && o.GetComponent<PoolObject>()) out.push_back(&o);
        }
        return out;
    }
};

TEST_F(CoinFlight, TenCoinsPerCallAndOneCompletionAfterTheTenthIsBack) {
    coins->popUpTime = 0.2f;
    coins->moveSpeed = 2000;
    Frames(2);
    const int idle = IdleCoins();
    int completions = 0;
    int idleAtCompletion = -1;
    coins->Animate(Vector3(270, 300, 0), [&] {
        ++completions;
        idleAtCompletion = IdleCoins();
    });
    coins->Animate(Vector3(100, 100, 0), [&] { ++completions; });
    Frames(1);
    EXPECT_EQ(IdleCoins(), idle - 2 * CoinsAnimator::kCoinCount) << "each overlapping call takes its own ten";
    ASSERT_GE(FramesUntil([&] { return completions == 2; }), 0);
    EXPECT_EQ(idleAtCompletion, idle - CoinsAnimator::kCoinCount) << "the first call's ten were back";
    EXPECT_EQ(IdleCoins(), idle);
    Frames(30);
    EXPECT_EQ(completions, 2) << "once per call";
}

TEST_F(CoinFlight, CoinsWaitAtTheTargetAndBurstOneFrameApart) {
    coins->flightLayer = {};  // coins lie under the target itself
    coins->radius = 0;
    coins->popUpTime = 0.5f;
    Frames(2);
    const Vector3 spawn(200, 400, 0);
    coins->Animate(spawn, nullptr);
    std::vector<SceneObject*> taken = CoinsUnder(target->transform());
    ASSERT_EQ(taken.size(), 10u);
    for (SceneObject* c : taken) {
        EXPECT_NEAR(glm::distance(c->transform.position(), target->transform().position()), 0, 0.01f);
    }
    // Frame k moves coin k - 1 to the spawn point; with radius 0 it stays there through its burst.
    for (int k = 1; k <= 10; ++k) {
        Frames(1);
        int atSpawn = 0;
        for (SceneObject* c : taken) atSpawn += glm::distance(c->transform.position(), spawn) < 0.01f ? 1 : 0;
        EXPECT_EQ(atSpawn, k) << "frame " << k;
    }
}

TEST_F(CoinFlight, BurstRadiusAndFlightSpeedScaleWithTheScreenWidth) {
    struct Case {
        int width;
        float coef;
    };
    for (const Case& c : {Case{1080, 1.0f}, Case{2160, 2.0f}, Case{540, 0.5f}}) {
        Screen::SetResolution(c.width, c.width * 16 / 9, false);
        EXPECT_FLOAT_EQ(coins->GetScreenCoef(), c.coef) << c.width;
    }

    // The spread of the burst: every coin within radius x factor of the spawn point, and on a wider screen the
    // coins reach beyond the unscaled radius.
    coins->radius = 100;
    coins->popUpTime = 0.25f;
    coins->moveDelay = 1;  // coins rest at their burst point for a second
    Frames(2);
    Screen::SetResolution(2160, 3840, false);
    Frames(1);
    const Vector3 spawn(1000, 1000, 0);
    coins->Animate(spawn, nullptr);
    Frames(10 + 15 + 5);
    float widest = 0;
    for (SceneObject* o : FlyingCoins()) widest = std::max(widest, glm::distance(o->transform.position(), spawn));
    EXPECT_LE(widest, 200.01f);
    EXPECT_GT(widest, 100.0f) << "of ten random points inside the circle, one lies past half the scaled radius";
}

TEST_F(CoinFlight, AFlightTakesAsLongOnEveryScreenWidth) {
    // The same layout on two widths: every distance in pixels doubles, and so does the speed.
    coins->radius = 0;
    coins->popUpTime = 0.1f;
    Frames(2);
    auto flightFrames = [&](int width) {
        Screen::SetResolution(width, width * 16 / 9, false);
        Frames(2);
        const Vector3 targetAt = target->transform().position();
        const float a = coins->GetScreenCoef();
        bool done = false;
        coins->Animate(targetAt - Vector3(0, 1500 * a, 0), [&] { done = true; });
        return FramesUntil([&] { return done; });
    };
    const int narrow = flightFrames(1080);
    const int wide = flightFrames(2160);
    ASSERT_GT(narrow, 0);
    // 10 frames of bursts, 0.1 s of burst, 1.5 s of flight.
    EXPECT_NEAR(narrow, 10 + 6 + 90, 3);
    EXPECT_NEAR(wide, narrow, 1);
}

TEST_F(CoinFlight, APauseHoldsTheFlightButNotTheFirstWait) {
    coins->delayTime = 0.5f;
    coins->popUpTime = 0.1f;
    Frames(2);
    const int idle = IdleCoins();
    bool done = false;
    Time::SetTimeScale(0);
    coins->Animate(Vector3(270, 300, 0), [&] { done = true; });
    Frames(40);
    EXPECT_EQ(IdleCoins(), idle - 10) << "the first wait is real time: the coins are out";
    Frames(300);
    EXPECT_FALSE(done) << "the burst and the flight stand still while paused";
    Time::SetTimeScale(1);
    EXPECT_GE(FramesUntil([&] { return done; }), 0);
    EXPECT_EQ(IdleCoins(), idle);
}

TEST_F(CoinFlight, WithoutTargetOrPoolTheCallerStillHearsTheEnd) {
    Frames(2);
    coins->target = {};
    bool done = false;
    coins->Animate(Vector3(0), [&] { done = true; });
    EXPECT_GE(FramesUntil([&] { return done; }, 10), 0);
}

}  // namespace
