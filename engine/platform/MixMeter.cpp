#include "engine/platform/MixMeter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MixMeter::Add(const float* stereo, int frames, int64_t limitedFrames) {
    for (int i = 0; i < 2 * frames; ++i) secondPeak_ = std::max(secondPeak_, std::fabs(stereo[i]));
    secondLimited_ = secondLimited_ || limitedFrames > 0;
    inSecond_ += frames;
    if (inSecond_ >= rate_) EndSecond();
}

void MixMeter::Flush() {
    if (inSecond_ > 0) EndSecond();
}

void MixMeter::EndSecond() {
    ++seconds_;
    peak_ = std::max(peak_, secondPeak_);
    if (secondPeak_ >= kAudible) {
        ++audible_;
        if (secondLimited_) ++limited_;
    }
    inSecond_ = 0;
    secondPeak_ = 0;
    secondLimited_ = false;
}

}  // namespace engine
