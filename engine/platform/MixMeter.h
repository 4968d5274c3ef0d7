#pragma once
// How often the mix reaches the limiter, counted by the second: a second is audible when its loudest sample
// reaches kAudible (-60 dBFS), and limited when the limiter turned the mix down in any of its frames. A recorded
// run's share of limited seconds among its audible ones says whether the limiter catches rare peaks (as it
// should) or flattens the mix.

#include <cstdint>

namespace engine {

class MixMeter {
public:
    static constexpr float kAudible = 0.001f;

    explicit MixMeter(int rate = 48000) : rate_(rate > 0 ? rate : 48000) {}

    // Frames left in the current second: a chunk given to Add must not be longer.
    int FramesToSecondEnd() const { return rate_ - inSecond_; }
    // `frames` interleaved stereo frames of output, of which `limitedFrames` were turned down by the limiter.
    void Add(const float* stereo, int frames, int64_t limitedFrames);
    // Counts the second in progress as if it had ended (at the end of a recording).
    void Flush();

    int64_t audibleSeconds() const { return audible_; }
    int64_t limitedSeconds() const { return limited_; }
    int64_t seconds() const { return seconds_; }
    float peak() const { return peak_; }
    // Limited seconds among the audible ones, 0 to 1 (0 when nothing was audible).
    double LimitedShare() const { return audible_ ? static_cast<double>(limited_) / static_cast<double>(audible_) : 0.0; }

private:
    void EndSecond();
    int rate_;
    int inSecond_ = 0;
    float secondPeak_ = 0;
    bool secondLimited_ = false;
    int64_t audible_ = 0;
    int64_t limited_ = 0;
    int64_t seconds_ = 0;
    float peak_ = 0;
};

}  // namespace engine
