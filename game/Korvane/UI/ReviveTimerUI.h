#pragma once
// The revive countdown: a label counting whole seconds down from reviveSeconds and a bar draining in one-second
// steps, on game time. Nothing happens when it reaches zero. With `unscaledTime` (off by default) it counts real
// time, for a countdown shown while the game is paused.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::UI {

class ReviveTimerUI : public engine::Component {
    ENGINE_COMPONENT(ReviveTimerUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.ReviveTimerUI";
    engine::Ref<engine::Image> timerBar;       // the countdown bar (fill amount)
    engine::Ref<engine::TextLabel> timerText;  // the remaining seconds
    float reviveSeconds = 10;                  // the countdown's length
    bool unscaledTime = false;                 // count real time (the countdown runs while the game is paused)
    engine::RoutineHandle timerRoutine;        // the running countdown, if any

    void Describe(engine::Fields& f) override;

    // Starts the countdown over (a running one is stopped).
    void StartTimer();
    // Stops the countdown; nothing when none runs.
    void StopTimer();
    // Fills the bar to `endValue` over `duration` seconds (linear), at once for a duration of 0 or less.
    void FillTimerBar(float endValue, float duration);
    // Shows the number in its default text form (10, 9, ...).
    void SetTimerText(float remaimingTime);
    // Shakes the label's scale briefly.
    void ShakeTimerText();

private:
    engine::Routine TimerRoutine();
    engine::Tween fillTween_;
    engine::Tween shakeTween_;
};

}  // namespace Korvane::UI
