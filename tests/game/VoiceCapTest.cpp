// The cap on voices one sound starts in a frame: on both sides of the cap, afresh each frame, per sound, off at 0.

#include <gtest/gtest.h>

#include "sound/VoiceCap.h"

namespace {

TEST(VoiceCapTest, OneSoundStartsAtMostTheCapInAFrame) {
    struct Case {
        const char* what;
        int cap;
        int plays;     // of one sound in one frame
        int admitted;
    };
    const Case cases[] = {
        {"under the cap", 3, 2, 2}, {"at the cap", 3, 3, 3}, {"past the cap", 3, 10, 3},
        {"a cap of one", 1, 5, 1},  {"no cap", 0, 40, 40},
    };
    const int death = 0;  // stands for a clip
    for (const Case& c : cases) {
        VoiceCap cap;
        int admitted = 0;
        for (int i = 0; i < c.plays; ++i) admitted += cap.Admit(&death, 7, c.cap) ? 1 : 0;
        EXPECT_EQ(admitted, c.admitted) << c.what;
    }
}

TEST(VoiceCapTest, EachFrameAndEachSoundCountAfresh) {
    VoiceCap cap;
    const int death = 0, hit = 0;
    EXPECT_TRUE(cap.Admit(&death, 1, 2));
    EXPECT_TRUE(cap.Admit(&death, 1, 2));
    EXPECT_FALSE(cap.Admit(&death, 1, 2));
    EXPECT_TRUE(cap.Admit(&hit, 1, 2)) << "another sound has its own count";
    EXPECT_TRUE(cap.Admit(&death, 2, 2)) << "the next frame counts afresh";
    EXPECT_TRUE(cap.Admit(&death, 2, 2));
    EXPECT_FALSE(cap.Admit(&death, 2, 2));
    EXPECT_TRUE(cap.Admit(nullptr, 2, 2)) << "no sound: nothing to count";

    // More different sounds in one frame than are tracked: the ones past the room start uncounted.
    int sounds[VoiceCap::kTracked + 4] = {};
    for (int& s : sounds) EXPECT_TRUE(cap.Admit(&s, 3, 1));
    EXPECT_FALSE(cap.Admit(&sounds[0], 3, 1)) << "a tracked sound is still capped";
    EXPECT_TRUE(cap.Admit(&sounds[VoiceCap::kTracked + 1], 3, 1)) << "one past the room is not";
}

}  // namespace
