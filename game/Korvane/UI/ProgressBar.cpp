/*
 * Both SetProgress forms send the bar toward its target through Fill and write the label at once,
 * so the text already shows the new value while the bar is still moving.
 */
#include "Korvane/UI/ProgressBar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiTweens.h"
#include "toolkit/Format.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(ProgressBar)

void ProgressBar::Describe(engine::Fields& f) {
    f("bar", bar)("text", text)("format", format)("fillDuration", fillDuration);
}

void ProgressBar::Fill(float amount) {
    fillTween_.Kill(false);
    if (bar) fillTween_ = engine::TweenFillAmount(*bar, amount, fillDuration);
}

void ProgressBar::SetProgress(float progress) {
    Fill(progress);
    Format::SetText(text.Get(), format, {progress * 100.0f});
}

void ProgressBar::SetProgress(int current, int count) {
    // A count of zero would give an undefined fill; an empty group reads as empty.
    Fill(count > 0 ? static_cast<float>(current) / static_cast<float>(count) : 0.0f);
    // For 3 of 4 the bar goes to 0.75, while the format receives 3 and 4 themselves and no
    // percentage.
    Format::SetText(text.Get(), format, {current, count});
}

void ProgressBar::ResetProgress() { SetProgress(0.0f); }

}  // namespace Korvane::UI
