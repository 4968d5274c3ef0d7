#pragma once
// A cover that slides in from above and out downwards. Two images share the work: the up image slides from
// above the screen to its covering place, hands over to the down image lying there, and the down image slides
// out below. The covering places are where the editor put them; the targets lie off the screen.

#include <functional>

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::SceneFaders {

class FaderUpToDownAnimation : public BaseSceneFaderAnimation {
    ENGINE_COMPONENT(FaderUpToDownAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderUpToDownAnimation";
    engine::Ref<engine::RectTransform> upImage;
    engine::Ref<engine::RectTransform> downImage;
    float animationTime = 0;       // seconds for a cover and an uncover together; each slide takes half
    float upImageStartY = 0;       // anchored y as placed in the editor (covering), read when created
    float downImageStartY = 0;
    float upImageTargetY = 0;      // anchored y above the screen
    float downImageTargetY = 0;    // anchored y below the screen

    void Describe(engine::Fields& f) override;

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void ShowImmediately() override;
    void HideImmediately() override;

protected:
    void Awake() override;

private:
    engine::Routine Cover(std::function<void()> callback);
    engine::Routine Uncover(std::function<void()> callback);
    static void SetY(engine::RectTransform& rect, float y);
};

}  // namespace Korvane::SceneFaders
