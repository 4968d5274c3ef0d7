#pragma once
// The tap hint: a hand that presses down and back up while a circle flashes under its fingertip at the deepest
// point, one tap every 2 x moveTime + interval seconds.

#include "Korvane/UI/TutorialItem.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::UI {

class Tutorial_TapToPlay : public TutorialItem {
    ENGINE_COMPONENT(Tutorial_TapToPlay)
public:
    static constexpr const char* kFullName = "Korvane.UI.Tutorial_TapToPlay";
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::Image> circle;
    float moveTime = 0;  // seconds of the press (and again of the release)
    float interval = 0;  // seconds of rest in each cycle

    void Describe(engine::Fields& f) override;
    void Play() override;

private:
    void Tap();
};

}  // namespace Korvane::UI
