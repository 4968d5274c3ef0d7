#include "sound/VoiceCap.h"

#include <cstddef>

bool VoiceCap::Admit(const void* sound, int frame, int cap) {
    if (cap <= 0 || !sound) return true;
    if (frame != frame_) {
        frame_ = frame;
        used_ = 0;
    }
    for (int i = 0; i < used_; ++i) {
        Count& c = counts_[static_cast<std::size_t>(i)];
        if (c.sound != sound) continue;
        if (c.starts >= cap) return false;
        ++c.starts;
        return true;
    }
    if (used_ < kTracked) counts_[static_cast<std::size_t>(used_++)] = {sound, 1};
    return true;
}
