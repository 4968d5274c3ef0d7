// The mix meter counts audible seconds and those in which the limiter turned the mix down; the mixer counts the
// frames its limiter turns down.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/MixMeter.h"
#include "engine/platform/SoundMixer.h"

using namespace engine;

namespace {

constexpr int kRate = 100;  // a short "second" keeps the cases small

// Feeds one second of a constant level, with `limited` frames turned down, in chunks of `chunk` frames.
void Second(MixMeter& m, float level, int limited, int chunk = 30) {
    std::vector<float> out;
    for (int done = 0; done < kRate;) {
        const int n = std::min({chunk, kRate - done, m.FramesToSecondEnd()});
        out.assign(static_cast<size_t>(2 * n), level);
        m.Add(out.data(), n, done == 0 ? limited : 0);
        done += n;
    }
}

TEST(MixMeterTest, SecondsCountAsAudibleAndLimitedOnBothSidesOfTheirThresholds) {
    MixMeter m(kRate);
    Second(m, 0.0f, 0);                          // silence
    Second(m, MixMeter::kAudible * 0.9f, 0);     // below hearing
    Second(m, MixMeter::kAudible * 1.1f, 0);     // audible
    Second(m, 0.5f, 1);                          // audible, one frame limited
    Second(m, 0.0f, 3);                          // limited but silent: not counted
    EXPECT_EQ(m.seconds(), 5);
    EXPECT_EQ(m.audibleSeconds(), 2);
    EXPECT_EQ(m.limitedSeconds(), 1);
    EXPECT_DOUBLE_EQ(m.LimitedShare(), 0.5);
    EXPECT_FLOAT_EQ(m.peak(), 0.5f);
}

TEST(MixMeterTest, APartSecondCountsOnlyWhenFlushed) {
    MixMeter m(kRate);
    std::vector<float> out(20, 0.3f);
    m.Add(out.data(), 10, 2);
    EXPECT_EQ(m.seconds(), 0);
    EXPECT_EQ(m.FramesToSecondEnd(), kRate - 10);
    m.Flush();
    EXPECT_EQ(m.seconds(), 1);
    EXPECT_EQ(m.limitedSeconds(), 1);
    m.Flush();
    EXPECT_EQ(m.seconds(), 1) << "nothing in progress: nothing more";
    EXPECT_DOUBLE_EQ(MixMeter(kRate).LimitedShare(), 0.0) << "no audible second";
}

TEST(MixMeterTest, TheMixerCountsTheFramesItsLimiterTurnsDown) {
    SoundClip clip;
    clip.sampleRate = 48000;
    clip.samples.assign(4800, 0.0f);
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = (i / 24) % 2 ? 0.6f : -0.6f;
    clip.peak = 0.6f;
    std::vector<float> out(2 * 512);
    SoundMixer quiet;
    quiet.Play(&clip, 1.0f);
    quiet.Mix(out.data(), 512);
    EXPECT_EQ(quiet.limitedFrames(), 0) << "one voice at 0.6 stays under the ceiling";
    SoundMixer loud;
    loud.Play(&clip, 1.0f);
    loud.Play(&clip, 1.0f);
    loud.Mix(out.data(), 512);
    EXPECT_GT(loud.limitedFrames(), 256) << "two in phase reach 1.2";
    EXPECT_LE(loud.limitedFrames(), 512);
}

}  // namespace
