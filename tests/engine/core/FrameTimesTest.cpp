// Frame times of a run in fixed memory: the report's percentiles and slowest frame from a histogram.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/FrameTimes.h"

using engine::FrameTimes;

namespace {

// The report's percentile over the exact list: the frame at sorted index round(p * (n - 1)).
double ExactPercentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

TEST(FrameTimesTest, PercentilesMatchTheExactListToWithinATwentiethOfAPercent) {
    // A run's shape: most frames near 0.2 ms, a tail to a few milliseconds, one stall.
    std::vector<double> frames;
    for (int i = 0; i < 50000; ++i) frames.push_back(0.15 + 0.1 * std::fmod(i * 0.618034, 1.0));
    for (int i = 0; i < 600; ++i) frames.push_back(0.5 + 0.01 * i);
    frames.push_back(47.7);
    FrameTimes times;
    for (double ms : frames) times.Add(ms);
    EXPECT_EQ(times.count(), frames.size());
    EXPECT_EQ(times.max(), 47.7);
    for (double p : {0.0, 0.1, 0.5, 0.9, 0.99, 0.999, 1.0}) {
        const double exact = ExactPercentile(frames, p);
        EXPECT_NEAR(times.Percentile(p), exact, exact * 5e-4) << p;
    }
}

TEST(FrameTimesTest, EdgesAndMemory) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0);
    EXPECT_EQ(times.max(), 0);
    const size_t bytes = times.bytes();
    times.Add(0);        // a frame that took no measurable time
    times.Add(1e-9);
    times.Add(5e6);      // slower than the last bin: counted there, the maximum stays exact
    EXPECT_EQ(times.max(), 5e6);
    EXPECT_NEAR(times.Percentile(0), 1e-3, 1e-6);
    EXPECT_EQ(times.Percentile(1), 5e6);
    for (int i = 0; i < 1000000; ++i) times.Add(0.2);
    EXPECT_EQ(times.bytes(), bytes);  // a longer run holds no more
    EXPECT_NEAR(times.Percentile(0.5), 0.2, 0.2 * 5e-4);
}

}  // namespace
