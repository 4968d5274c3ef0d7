#pragma once
// A fill bar with a text: the fill tweens to the new progress, the text shows it through a format.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::UI {

class ProgressBar : public engine::Component {
    ENGINE_COMPONENT(ProgressBar)
public:
    engine::Ref<engine::Image> bar;  // a filled image
    engine::Ref<engine::TextLabel> text;
    std::string format = "{0} %";    // the float form: {0} the percentage; the counted form: {0} current, {1} count
    float fillDuration = 0.25f;      // seconds

    void Describe(engine::Fields& f) override;

    // Fills to `progress` (0 to 1); the text shows progress x 100 (0.5 as "50 %").
    void SetProgress(float progress);
    // Fills to current / count; the text gets `current` and `count` as {0} and {1}.
    void SetProgress(int current, int count);
    void ResetProgress();

private:
    void Fill(float amount);
    engine::Tween fillTween_;
};

}  // namespace Korvane::UI
