#pragma once
// A cover of clouds that drift in from both sides over a fading background, and drift back out to uncover.
// Each cloud's covering x is where the editor placed it; x = 0 is its place off the covered area.

#include <functional>
#include <vector>

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Korvane::SceneFaders {

class FaderCloudAnimation : public BaseSceneFaderAnimation {
    ENGINE_COMPONENT(FaderCloudAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderCloudAnimation";

    // A cloud and its anchored x as placed in the editor.
    struct CloudStartPos {
        engine::Ref<engine::Image> cloud;
        float startPosX = 0;
    };

    engine::Vector2 minMaxMoveTime{0, 0};               // x shortest, y longest move, seconds
    std::vector<engine::Ref<engine::Image>> leftParts;
    std::vector<engine::Ref<engine::Image>> rightParts;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::CanvasGroup> loadingText;       // the caption's group
    std::vector<CloudStartPos> startLeftPartPos;        // recorded when created
    std::vector<CloudStartPos> startRightPartPos;

    void Describe(engine::Fields& f) override;

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void ShowImmediately() override;
    void HideImmediately() override;

protected:
    void Awake() override;

private:
    engine::Routine Move(bool cover, std::function<void()> callback);
    void Place(bool cover);
};

}  // namespace Korvane::SceneFaders
