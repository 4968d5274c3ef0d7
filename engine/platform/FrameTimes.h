#pragma once
// Frame times of a long run in fixed memory, for run reports: a count, the exact slowest frame and percentiles
// to within 0.05 %. Keeping every frame's time instead grows by 8 bytes a frame, half a megabyte per 15-minute
// run, which shows as resident memory growing from run to run.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class FrameTimes {
public:
    FrameTimes();

    void Add(double ms);
    uint64_t count() const { return count_; }
    // The slowest frame added, exactly; 0 when none.
    double max() const { return max_; }
    // The time at or under which the fraction `p` (0 to 1) of the frames lie: the frame at sorted index
    // round(p * (count - 1)), to within 0.05 % (times under a microsecond read as one microsecond; the
    // last frame is the exact maximum); 0 when none.
    double Percentile(double p) const;
    // Bytes held, the same however many frames were added.
    std::size_t bytes() const { return bins_.capacity() * sizeof(uint32_t); }

private:
    std::vector<uint32_t> bins_;  // geometric bins, each 0.1 % wider than the one before
    uint64_t count_ = 0;
    double max_ = 0;
};

}  // namespace engine
