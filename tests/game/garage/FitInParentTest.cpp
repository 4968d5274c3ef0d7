// A panel laid out for the portrait canvas keeps its whole self in a smaller room: its scale fits it, never grows.

#include <gtest/gtest.h>

#include "toolkit/FitInParent.h"

namespace {

TEST(FitInParent, ScalesDownToTheTighterSideAndNeverUp) {
    struct Case {
        float w, h, roomW, roomH, margin, scale;
    };
    for (const Case& c : {Case{1080, 1920, 1080, 1920, 0, 1},     // the reference canvas: as laid out
                          Case{1080, 1920, 1764, 1176, 0, 0.6125f}, // landscape 900x600: the height decides
                          Case{1080, 1920, 2160, 3840, 0, 1},       // a larger room: never above 1
                          Case{1080, 1440, 1200, 1200, 60, 0.75f},  // margins come off both sides
                          Case{1080, 1920, 900, 2000, 0, 0.8333f},  // a narrow room: the width decides
                          Case{0, 0, 100, 100, 0, 1},               // nothing laid out yet
                          Case{100, 100, 50, 50, 40, 1}}) {         // margins eat the room: left alone
        EXPECT_NEAR(FitInParent::ScaleFor(c.w, c.h, c.roomW, c.roomH, c.margin), c.scale, 1e-3f)
            << c.w << "x" << c.h << " in " << c.roomW << "x" << c.roomH << " margin " << c.margin;
    }
}

}  // namespace
