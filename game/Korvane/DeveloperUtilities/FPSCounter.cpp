/*
 * Counts a timer down by the smoothed frame time and takes a new rate from
 * PerfomanceOptimizator::Sample when it runs out; the label is written every frame with the last
 * rate kept.
 */
#include "Korvane/DeveloperUtilities/FPSCounter.h"

#include "Korvane/DeveloperUtilities/PerfomanceOptimizator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "toolkit/Format.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(FPSCounter)

void FPSCounter::Describe(engine::Fields& f) { f("refresh", refresh); }

void FPSCounter::OnValidate() { fpsText = GetComponent<engine::TextLabel>(); }

void FPSCounter::Update() {
    const float dt = engine::Time::smoothDeltaTime();
    if (timer > 0) {
        timer -= dt;
    } else {
        // With `refresh` at 0 the timer stays at 0, so the test below passes on every frame.
        timer = refresh;
    }
    if (timer <= 0) {
        float fps = 0;
        if (PerfomanceOptimizator::Sample(dt, fps)) averageFramerate_ = fps;
    }
    Format::SetText(fpsText.Get(), DisplayFormat, {averageFramerate_});
}

}  // namespace Korvane::DeveloperUtilities
