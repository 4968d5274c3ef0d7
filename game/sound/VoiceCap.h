#pragma once
// How many voices one sound may start in one frame: a horde dying by dozens in one frame would otherwise start the
// same death sound dozens of times at once, stacking into one loud peak (and pushing every other sound out of
// the mixer's voices). Starts beyond the cap in that frame are dropped; a new frame counts afresh. A cap of 0
// admits everything. Kept without allocation: a frame tracks up to kTracked different sounds, and any further
// sound in that frame is admitted uncounted.

#include <array>

class VoiceCap {
public:
    static constexpr int kTracked = 24;

    // Whether `sound` may start a voice in frame `frame` under `cap`, counting it when it may.
    bool Admit(const void* sound, int frame, int cap);

private:
    struct Count {
        const void* sound = nullptr;
        int starts = 0;
    };
    std::array<Count, kTracked> counts_{};
    int used_ = 0;
    int frame_ = -1;
};
