#include "engine/platform/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kLowestMs = 1e-3;        // one microsecond
constexpr double kHighestMs = 1e5;        // 100 s: anything slower lands in the last bin (the max stays exact)
constexpr double kRatio = 1.001;          // each bin's upper edge over its lower one
const double kLogRatio = std::log(kRatio);
const size_t kBins = static_cast<size_t>(std::ceil(std::log(kHighestMs / kLowestMs) / kLogRatio)) + 1;

size_t BinOf(double ms) {
    if (!(ms > kLowestMs)) return 0;
    const double b = std::floor(std::log(ms / kLowestMs) / kLogRatio);
    return std::min(kBins - 1, static_cast<size_t>(b));
}
}  // namespace

FrameTimes::FrameTimes() : bins_(kBins, 0) {}

void FrameTimes::Add(double ms) {
    ++bins_[BinOf(ms)];
    ++count_;
    max_ = std::max(max_, ms);
}

double FrameTimes::Percentile(double p) const {
    if (count_ == 0) return 0;
    p = std::clamp(p, 0.0, 1.0);
    const uint64_t index = std::min(count_ - 1, static_cast<uint64_t>(p * static_cast<double>(count_ - 1) + 0.5));
    if (index == count_ - 1) return max_;
    uint64_t seen = 0;
    for (size_t b = 0; b < kBins; ++b) {
        seen += bins_[b];
        if (seen > index) {
            // The bin's geometric middle, never past the slowest frame itself.
            const double middle = kLowestMs * std::exp((static_cast<double>(b) + 0.5) * kLogRatio);
            return std::min(middle, max_);
        }
    }
    return max_;
}

}  // namespace engine
