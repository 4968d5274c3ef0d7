#pragma once
// A headless world with one scene, stepped at the fixed 1/60 s, for the tween tests.

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { world.scenes.CreateScene("tween-test"); }

    // Runs `n` frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Runs whole frames covering `seconds` (rounded to the nearest frame).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A float tween of `value` from its current value to `end`.
    engine::Tween FloatTween(float end, float duration) {
        return world.tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    float value = 0;
};
