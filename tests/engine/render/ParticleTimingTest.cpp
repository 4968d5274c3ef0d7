/*
 * Checks when a particle system counts as playing, which must come out the same in a headless
 * world that keeps no particles. The fixture builds systems with chosen timing, and the tests step
 * the world at 60 steps per second and watch isPlaying() and time(). A one-shot system ends by
 * calculation from its delay, duration and longest lifetime, not by waiting for live particles to
 * disappear.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleTimingTest : public RenderWorld {
protected:
    ParticleSystem* Make(float duration, bool looping, Vector2 lifetime, bool playOnAwake = false) {
        SceneObject* o = world.CreateObject("Effect");
        // The object is off while the fields are set, because playOnAwake takes effect on
        // activation; on an active object the system could start with the default values.
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->duration = duration;
        ps->looping = looping;
        ps->startLifetime = lifetime;
        ps->playOnAwake = playOnAwake;
        o->SetActive(true);
        return ps;
    }
    // Frames until the system stops playing (at 60 per second), or -1 after `limit`.
    int FramesUntilStopped(ParticleSystem* ps, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!ps->isPlaying()) return i;
        }
        return -1;
    }
};

TEST_F(ParticleTimingTest, OneShotPlaysForItsCycleAndItsLastParticlesLife) {
    struct Case {
        float duration;
        Vector2 lifetime;
        float startDelay;
        float expectedSeconds;
    };
    // The expected time is delay + duration + the upper lifetime: 1.0 + 0.8 = 1.8 for the second
    // case, whose lifetimes range from 0.2 to 0.8, and 0.5 + 0.5 + 1 = 2.0 for the third.
    const Case cases[] = {{1.5f, {0.5f, 0.5f}, 0, 2.0f}, {1.0f, {0.2f, 0.8f}, 0, 1.8f}, {0.5f, {1, 1}, 0.5f, 2.0f}};
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(c.duration, false, c.lifetime);
        ps->startDelay = c.startDelay;
        ps->emission.rateOverTime = 20;
        EXPECT_FALSE(ps->isPlaying());
        ps->Play();
        EXPECT_TRUE(ps->isPlaying());
        const int frames = FramesUntilStopped(ps, 600);
        // Two steps of tolerance absorb rounding to whole steps at the start and at the end.
        EXPECT_NEAR(frames / 60.0f, c.expectedSeconds, 2.0f / 60.0f) << "duration " << c.duration;
        EXPECT_TRUE(ps->isStopped());
    }
}

TEST_F(ParticleTimingTest, LoopingKeepsPlayingAndWrapsItsCycleTime) {
    ParticleSystem* ps = Make(1.0f, true, {0.5f, 0.5f});
    ps->Play();
    Frames(150);  // 2.5 s
    EXPECT_TRUE(ps->isPlaying());
    // After 2.5 s the one second cycle has wrapped twice, leaving 0.5.
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
}

TEST_F(ParticleTimingTest, StopEndsPlayingAtOnceAndPlayRestarts) {
    ParticleSystem* ps = Make(2.0f, true, {1, 1});
    ps->Play();
    Frames(30);
    ps->Stop();
    // Ends at once, although particles with a one second life could still be alive after half a
    // second of playing.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(10);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleTimingTest, PlayOnAwakeStartsWhenActivatedAndDeactivationStops) {
    ParticleSystem* ps = Make(1.0f, true, {1, 1}, true);
    EXPECT_TRUE(ps->isPlaying());
    ps->gameObject().SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTimingTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make(1.0f, true, {1, 1});
    SceneObject* child = parent->gameObject().CreateChild("Sparks");
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(sparks->isPlaying());
    parent->Stop();
    EXPECT_FALSE(sparks->isPlaying());
    // The false keeps the call from reaching child systems. The Stop() before it left the child
    // stopped, so the last check would notice if it started.
    parent->Play(false);
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(ParticleTimingTest, TimeStandsStillAtTimeScaleZero) {
    ParticleSystem* ps = Make(1.0f, false, {0.1f, 0.1f});
    ps->Play();
    world.time.timeScale = 0;
    // Five seconds' worth of steps, far more than the 1.1 s this system needs to finish, yet none
    // of it may count.
    Frames(300);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    world.time.timeScale = 1;
    // Not -1, so the system does finish once time runs again; 1.1 s is about 66 steps, well within
    // the limit of 200.
    EXPECT_GT(FramesUntilStopped(ps, 200), 0);
}

TEST_F(ParticleTimingTest, HeadlessRunsKeepNoParticles) {
    ParticleSystem* ps = Make(1.0f, true, {1, 1});
    // The burst gives the system something to emit early on, so a count of zero shows that
    // headless steps store nothing.
    ps->emission.bursts.push_back({0, 50, 1, 0});
    ps->Play();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTimingTest, ColourAndSizeFollowTheirKeys) {
    ParticleSystem* ps = Make(1.0f, true, {1, 1});
    ps->startColor = {1, 1, 1, 1};
    ps->colorOverLifetime = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    // The argument is the fraction of life passed. Halfway from opaque red to transparent blue,
    // red, blue and alpha are all 0.5. The system does not have to be playing for this.
    const Color mid = ps->ColorAt(0.5f);
    EXPECT_NEAR(mid.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.z, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.w, 0.5f, 1e-5f);
    // With no size curve set the factor stays 1; the linear curve set next returns its input, 0.3.
    EXPECT_FLOAT_EQ(ps->SizeAt(0.3f), 1);
    ps->sizeOverLifetime = Curve::Linear();
    EXPECT_NEAR(ps->SizeAt(0.3f), 0.3f, 1e-4f);
}

}  // namespace
