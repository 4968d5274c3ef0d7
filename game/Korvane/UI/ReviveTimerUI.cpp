#include "Korvane/UI/ReviveTimerUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "toolkit/Format.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(ReviveTimerUI)

void ReviveTimerUI::Describe(engine::Fields& f) {
    f("timerBar", timerBar)("timerText", timerText)("reviveSeconds", reviveSeconds)("unscaledTime", unscaledTime);
    f.Operation("StartTimer", &ReviveTimerUI::StartTimer).Operation("StopTimer", &ReviveTimerUI::StopTimer);
}

void ReviveTimerUI::StartTimer() {
    StopTimer();
    timerRoutine = StartRoutine(TimerRoutine());
}

void ReviveTimerUI::StopTimer() {
    if (timerRoutine.running()) StopRoutine(timerRoutine);
    timerRoutine = {};
}

void ReviveTimerUI::FillTimerBar(float endValue, float duration) {
    engine::Image* bar = timerBar.Get();
    if (!bar) return;
    if (fillTween_.IsActive()) fillTween_.Kill();
    if (duration > 0) {
        fillTween_ = engine::TweenFillAmount(*bar, endValue, duration).SetEase(engine::Ease::Linear).SetUpdate(unscaledTime);
    } else {
        bar->fillAmount = endValue;
    }
}

void ReviveTimerUI::SetTimerText(float remaimingTime) { Format::SetNumber(timerText.Get(), remaimingTime); }

void ReviveTimerUI::ShakeTimerText() {
    if (!timerText) return;
    // A shake ends where it began, so finishing the last one first keeps the label at its own scale.
    if (shakeTween_.IsActive()) shakeTween_.Kill(true);
    shakeTween_ = engine::ShakeScale(timerText->transform(), 0.5f, 0.5f, 10, 0, true).SetUpdate(unscaledTime);
}

engine::Routine ReviveTimerUI::TimerRoutine() {
    float remaining = reviveSeconds;
    SetTimerText(remaining);
    FillTimerBar(1, 0);
    // Each wait in place (a nested routine would resume a frame late and drift the count).
    if (unscaledTime) {
        co_await engine::WaitRealSeconds(0.5f);
    } else {
        co_await engine::WaitSeconds(0.5f);
    }
    while (remaining > 0) {
        remaining -= 1;
        FillTimerBar(reviveSeconds > 0 ? remaining / reviveSeconds : 0, 1);
        if (unscaledTime) {
            co_await engine::WaitRealSeconds(1);
        } else {
            co_await engine::WaitSeconds(1);
        }
        SetTimerText(remaining);
        ShakeTimerText();
    }
}

}  // namespace Korvane::UI
