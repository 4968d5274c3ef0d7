// The automatic quality choice: the averaging rule and its threshold, once per run, real-time measuring, the
// render-scale ramp, the applied sets, and the frame-rate label's refresh.

#include <gtest/gtest.h>

#include <vector>

#include "Korvane/DeveloperUtilities/FPSCounter.h"
#include "Korvane/DeveloperUtilities/PerfomanceOptimizator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameRootFixture.h"

using namespace engine;
using Korvane::DeveloperUtilities::FPSCounter;
using Korvane::DeveloperUtilities::PerfomanceOptimizator;

namespace {

// Builds an optimizer together with everything it can change, and captures the log. The optimizer
// writes a line for the average and one for the chosen set, so the tests count lines to learn
// whether it measured or chose, and read the targets to learn what it applied.
class PerformanceOptimizerTest : public GameRootFixture {
protected:
    // The targets are components or children of the optimizer's own object, so they live and die
    // with it. A test that needs a second optimizer gets a fresh set of targets.
    PerfomanceOptimizator* Optimizer() {
        auto o = std::make_unique<SceneObject>("Optimizer");
        auto* p = o->AddComponent<PerfomanceOptimizator>();
        p->directionalLight = o->CreateChild("Sun")->AddComponent<Light>();
        p->renderPipelineAsset = o->AddComponent<RenderPipelineAsset>();
        p->postProcessingVolume = o->AddComponent<PostProcessVolume>();
        p->waterRenderer = o->CreateChild("Water")->AddComponent<MeshRenderer>();
        // The two sets differ in every field, so each target shows by itself which set was
        // applied.
        p->lowQualitySettings = {0.7f, false, &lowWater, false};
        p->highQualitySettings = {1.0f, true, &highWater, true};
        world.Attach(std::move(o), nullptr);
        return p;
    }
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // test for a prefix. A shorter prefix takes in more: one ending in "Set" counts high and low
    // choices together.
    int Lines(const char* prefix) const {
        int n = 0;
        for (const LogLine& l : log.lines()) n += l.text.rfind(prefix, 0) == 0;
        return n;
    }
    // Told apart by address, not by content, so they need no setup.
    Material lowWater, highWater;
    LogCapture log;
};

// Feeds averages straight into SetQuality, so no level load or measuring is involved. The case of
// 30 and 70 averages exactly 50 and stays low, while 50, 50 and 51 make 50.33 and go high.
TEST_F(PerformanceOptimizerTest, AverageStrictlyAboveTheThresholdSelectsHighQuality) {
    struct Case {
        std::vector<float> samples;
        bool high;
    };
    const Case cases[] = {
        {{50}, false},             // exactly the threshold is not above it
        {{50, 50, 51}, true},
        {{58, 61, 60}, true},      // 59.666...
        {{30, 70}, false},
        {{49}, false},
    };
    PerfomanceOptimizator* p = Optimizer();
    Frames(1);
    for (const Case& c : cases) {
        float sum = 0;
        for (float s : c.samples) sum += s;
        p->SetQuality(sum / static_cast<float>(c.samples.size()));
        EXPECT_EQ(p->directionalLight->shadows, c.high ? LightShadows::Soft : LightShadows::None);
        EXPECT_EQ(p->waterRenderer->sharedMaterial(), c.high ? &highWater : &lowWater);
        EXPECT_EQ(p->postProcessingVolume->enabled(), c.high);
    }
    // Cases two and three both choose high and still log twice: applying the set already in place
    // writes its line again.
    EXPECT_EQ(Lines("PerfomanceOptimizator - SetHighQuality"), 2);
    EXPECT_EQ(Lines("PerfomanceOptimizator - SetLowQuality"), 3);
}

// The rate is cut down to a whole number, so 58.5 frames per second count as 58. A duration of
// zero has no rate; Sample returns false for it and the value is not looked at.
TEST_F(PerformanceOptimizerTest, SamplesAreWholeFramesPerSecondOfTheSmoothedDuration) {
    struct Case {
        float dt;
        bool sampled;
        float fps;
    };
    const Case cases[] = {{1.0f / 50, true, 50}, {1.0f / 58.5f, true, 58}, {0.1f, true, 10}, {0, false, 0}};
    for (const Case& c : cases) {
        float fps = -1;
        EXPECT_EQ(PerfomanceOptimizator::Sample(c.dt, fps), c.sampled) << c.dt;
        if (c.sampled) {
            EXPECT_FLOAT_EQ(fps, c.fps) << c.dt;
        }
    }
}

TEST_F(PerformanceOptimizerTest, MeasuresOnceAfterTheFirstLevelLoadInRealTime) {
    PerfomanceOptimizator* p = Optimizer();
    Frames(3);
    game->OnLevelLoaded.Raise(1);
    Time::SetTimeScale(0);  // real time: a pause does not stop the measurement
    // 29 frames are about 0.48 s, still inside the delay. The 20 after them reach about 0.82 s, by
    // which time the average has been logged.
    Frames(29);
    EXPECT_EQ(Lines("PerfomanceOptimizator - AverageFPS: "), 0) << "waits calculaionDelay first";
    Frames(20);
    ASSERT_EQ(Lines("PerfomanceOptimizator - AverageFPS: "), 1);
    EXPECT_EQ(Lines("PerfomanceOptimizator - Set"), 1);
    Time::SetTimeScale(1);
    game->OnLevelLoaded.Raise(2);
    // Two seconds are more than twice what the first measurement needed, so a second one would
    // have shown up. They also outlast the one-second ramp of the render scale, which the last
    // check needs to find at its target.
    Frames(120);
    EXPECT_EQ(Lines("PerfomanceOptimizator - AverageFPS: "), 1) << "a second level load does not measure again";
    EXPECT_EQ(Lines("PerfomanceOptimizator - Set"), 1);
    // This test does not fix which set is chosen. It checks only that scale and shadows come from
    // the same one.
    EXPECT_FLOAT_EQ(p->renderPipelineAsset->renderScale, p->directionalLight->shadows == LightShadows::Soft ? 1.0f : 0.7f);
}

// One game (and so one choice) per frame duration: a run of the game measures only once.
struct FrameCase {
    float step;
    bool high;
};
class PerformanceOptimizerFrameTest : public PerformanceOptimizerTest,
                                      public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PerformanceOptimizerFrameTest, FrameDurationDecidesTheSetAndTheAverageIsLogged) {
    const FrameCase c = GetParam();
    PerfomanceOptimizator* p = Optimizer();
    Frames(1);
    // The shorter or longer step stands for a faster or slower machine. It is set after the first
    // frame and before the load that starts the measurement.
    world.time.fixedStepSeconds = c.step;
    game->OnLevelLoaded.Raise(1);
    // Only lines written from here on are read, so earlier output cannot be taken for the result.
    const size_t before = log.lines().size();
    // About one second of frames whatever the step, plus two to spare: roughly 62 at 60 per second
    // and 22 at 20.
    Frames(static_cast<int>(1.0f / c.step) + 2);
    std::string average, chosen;
    for (size_t i = before; i < log.lines().size(); ++i) {
        const std::string& t = log.lines()[i].text;
        // 36 is the length of the prefix, so what remains is the number alone.
        if (t.rfind("PerfomanceOptimizator - AverageFPS: ", 0) == 0) average = t.substr(36);
        if (t.rfind("PerfomanceOptimizator - Set", 0) == 0) chosen = t;
    }
    ASSERT_FALSE(average.empty());
    // Samples are cut to whole frames, so the average may lie almost 1 below the true rate; the
    // tolerance allows for that.
    EXPECT_NEAR(std::stof(average), 1.0f / c.step, 1.01f);
    EXPECT_EQ(chosen, c.high ? "PerfomanceOptimizator - SetHighQuality" : "PerfomanceOptimizator - SetLowQuality");
    EXPECT_EQ(p->postProcessingVolume->enabled(), c.high);
    world.time.fixedStepSeconds = 1.0f / 60;
}

// 60 lies above the threshold, 50 exactly on it and 20 well below, so only the first takes the
// high set.
INSTANTIATE_TEST_SUITE_P(Steps, PerformanceOptimizerFrameTest,
                         ::testing::Values(FrameCase{1.0f / 60, true}, FrameCase{1.0f / 50, false},
                                           FrameCase{1.0f / 20, false}));

// The choice outlives the optimizer that made it: the second one takes it over as soon as its
// level loads.
TEST_F(PerformanceOptimizerTest, ALaterLevelTakesTheChosenSetWithoutMeasuring) {
    PerfomanceOptimizator* first = Optimizer();
    Frames(1);
    game->OnLevelLoaded.Raise(1);
    Frames(70);
    ASSERT_EQ(Lines("PerfomanceOptimizator - AverageFPS: "), 1);
    ASSERT_TRUE(first->postProcessingVolume->enabled()) << "headless frames choose the high set";

    // The next level scene brings a fresh optimizer over fresh targets, still in their scene state.
    PerfomanceOptimizator* second = Optimizer();
    // The fresh targets are put into the opposite state first. Otherwise soft shadows and an
    // enabled volume could simply be what they started with.
    second->directionalLight->shadows = LightShadows::None;
    second->postProcessingVolume->SetEnabled(false);
    Frames(1);
    game->OnLevelLoaded.Raise(2);
    EXPECT_EQ(second->directionalLight->shadows, LightShadows::Soft) << "the set is applied at once";
    EXPECT_TRUE(second->postProcessingVolume->enabled());
    Frames(70);
    EXPECT_EQ(Lines("PerfomanceOptimizator - AverageFPS: "), 1) << "measured once per run of the game";
}

TEST_F(PerformanceOptimizerTest, NoSampleChoosesNothing) {
    PerfomanceOptimizator* p = Optimizer();
    // With no time to measure in, no sample is gathered. There is then no average to judge, so the
    // optimizer neither logs nor touches a target.
    p->calculaionTime = 0;
    Frames(1);
    game->OnLevelLoaded.Raise(1);
    Frames(90);
    EXPECT_EQ(Lines("PerfomanceOptimizator"), 0);
    EXPECT_EQ(p->directionalLight->shadows, LightShadows::Soft) << "untouched";
}

// The scale runs evenly from 1 to 0.7, so half a second gives 0.85. One frame moves it by 0.3 / 60
// = 0.005, and the tolerance of 0.006 covers one frame either way. The time scale is 0 throughout,
// which proves that the ramp follows real time.
TEST_F(PerformanceOptimizerTest, RenderScaleRampsOverOneSecondOfRealTime) {
    PerfomanceOptimizator* p = Optimizer();
    Frames(1);
    Time::SetTimeScale(0);
    p->SetRenderSacle(0.7f);
    Frames(29);  // with the start frame's step, half a second
    EXPECT_NEAR(p->renderPipelineAsset->renderScale, 0.85f, 0.006f);
    // With the start frame this makes 59 steps, one short of a full second, so the target must not
    // be reached yet.
    Frames(29);
    EXPECT_GT(p->renderPipelineAsset->renderScale, 0.7f);
    Frames(2);  // a second of summed frame steps may fall a hair short of 1
    EXPECT_EQ(p->renderPipelineAsset->renderScale, 0.7f) << "ends exactly on the target";
    Frames(10);
    EXPECT_EQ(p->renderPipelineAsset->renderScale, 0.7f);
    Time::SetTimeScale(1);
}

// Every target is left unset. Both calls must pass over the gaps and still write their line.
TEST_F(PerformanceOptimizerTest, MissingTargetsAreLeftAlone) {
    auto o = std::make_unique<SceneObject>("Bare");
    auto* p = o->AddComponent<PerfomanceOptimizator>();
    world.Attach(std::move(o), nullptr);
    Frames(1);
    p->SetHighQuality();
    p->SetLowQuality();
    EXPECT_EQ(Lines("PerfomanceOptimizator - Set"), 2);
}

TEST_F(PerformanceOptimizerTest, FrameRateLabelRefreshesAtItsInterval) {
    struct Case {
        float refresh;
        int minChanges, maxChanges;
    };
    // With an interval of 0 the value follows the falling rate nearly frame by frame; with 0.5 s
    // the same 60 frames may change it only once or twice.
    for (const Case c : {Case{0, 20, 60}, Case{0.5f, 1, 2}}) {
        SCOPED_TRACE(c.refresh);
        auto o = std::make_unique<SceneObject>("Fps");
        o->AddComponent<TextLabel>();
        auto* fps = o->AddComponent<FPSCounter>();
        fps->refresh = c.refresh;
        world.Attach(std::move(o), nullptr);
        // 40 frames are about 0.67 s, enough for one refresh even at the longer interval.
        Frames(40);
        EXPECT_EQ(fps->fpsText->text, std::to_string(static_cast<int>(fps->AverageFramerate())) + " FPS");
        // A slowly falling frame rate: the smoothed duration changes a little every frame.
        int changes = 0;
        float last = fps->AverageFramerate();
        for (int i = 0; i < 60; ++i) {
            // The rate falls by half a frame per second each time, from 60 down to 60 - 59 * 0.5 =
            // 30.5.
            world.time.fixedStepSeconds = 1.0f / (60.0f - static_cast<float>(i) * 0.5f);
            Frames(1);
            if (fps->AverageFramerate() != last) ++changes;
            last = fps->AverageFramerate();
        }
        EXPECT_GE(changes, c.minChanges);
        EXPECT_LE(changes, c.maxChanges);
        // The step goes back to normal before the next case, which must start from a steady 60 as
        // this one did.
        world.time.fixedStepSeconds = 1.0f / 60;
        world.Destroy(&fps->gameObject());
    }
}

}  // namespace

namespace {

// The frames right after a load are no guide to the rate a player then sees. Each case plays its phases after the
// load (frames of `step` seconds until `until` seconds after it), then frames of `steadyStep`. Left to settle, the
// choice follows the steady rate, whichever side of the threshold the load's frames were on; deciding on the first
// measurement (tolerance 0) follows the load. Frames that never settle are decided after the timeout.
struct Phase {
    float until, step;
};
struct SettleCase {
    const char* what;
    float tolerance;
    std::vector<Phase> load;
    float steadyStep;
    bool alternate;  // from the first measurement on, every quarter second switches between 1/20 and `steadyStep`
    int high;        // 1: the high set, 0: the low set, -1: either (the last measurement decides)
    float decidedAfter;  // at least this many real seconds after the load
};
class PerformanceOptimizerSettleTest : public PerformanceOptimizerTest,
                                       public ::testing::WithParamInterface<SettleCase> {};

TEST_P(PerformanceOptimizerSettleTest, TheChoiceFollowsTheRateOnceTheLevelHasSettled) {
    const SettleCase& c = GetParam();
    SCOPED_TRACE(c.what);
    PerfomanceOptimizator* p = Optimizer();
    p->settleTolerance = c.tolerance;
    p->settleTimeout = 4;
    Frames(1);
    game->OnLevelLoaded.Raise(1);
    const double loaded = world.time.realtimeSinceStartup;
    double decided = -1;
    while (decided < 0 && world.time.realtimeSinceStartup - loaded < 8) {
        const double since = world.time.realtimeSinceStartup - loaded;
        float step = c.steadyStep;
        for (auto it = c.load.rbegin(); it != c.load.rend(); ++it) {
            if (since < it->until) step = it->step;
        }
        if (c.alternate && since >= 0.5 && static_cast<int>((since - 0.5) / 0.25) % 2 == 0) step = 1.0f / 20;
        world.time.fixedStepSeconds = step;
        world.Step();
        if (Lines("PerfomanceOptimizator - Set") > 0) decided = world.time.realtimeSinceStartup - loaded;
    }
    world.time.fixedStepSeconds = 1.0f / 60;
    ASSERT_GE(decided, 0) << "a set is always chosen";
    if (c.high >= 0) {
        EXPECT_EQ(Lines("PerfomanceOptimizator - SetHighQuality"), c.high);
        EXPECT_EQ(p->postProcessingVolume->enabled(), c.high == 1);
    }
    EXPECT_GE(decided, c.decidedAfter);
    if (c.alternate) {
        EXPECT_LT(decided, 0.5 + 4 + 2 * 0.25 + 0.1) << "the timeout ends the wait";
    }
}

// A load whose frames speed up: hitches, then 20 and 36 frames a second, before the level runs at 60.
const std::vector<Phase> kRampUp{{0.3f, 1.0f / 5}, {0.6f, 1.0f / 20}, {0.9f, 1.0f / 36}};

INSTANTIATE_TEST_SUITE_P(
    Loads, PerformanceOptimizerSettleTest,
    ::testing::Values(
        SettleCase{"a load that speeds up to 60 fps, decided at once", 0, kRampUp, 1.0f / 60, false, 0, 0.5f},
        SettleCase{"the same, left to settle", 0.1f, kRampUp, 1.0f / 60, false, 1, 0.9f},
        SettleCase{"a fast load, then 30 fps", 0.1f, {{0.9f, 1.0f / 60}}, 1.0f / 30, false, 0, 0.9f},
        SettleCase{"30 fps throughout", 0.1f, {}, 1.0f / 30, false, 0, 0.5f},
        SettleCase{"60 fps throughout", 0.1f, {}, 1.0f / 60, false, 1, 0.5f},
        SettleCase{"never settling", 0.1f, {}, 1.0f / 60, true, -1, 4.0f}));

}  // namespace
