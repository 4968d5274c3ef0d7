#pragma once
// Owns the full-screen cover between levels: up at once when the game starts, covering when the game root asks
// for a fade, the level load started once covered, uncovering when the new level is loaded. While the cover is up
// it blocks touches to everything beneath it.

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace Korvane::SceneFaders {

class SceneFaderContoller : public engine::Component {
    ENGINE_COMPONENT(SceneFaderContoller)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.SceneFaderContoller";
    engine::Ref<BaseSceneFaderAnimation> iosFader;      // for the other phone platform; unused here
    engine::Ref<BaseSceneFaderAnimation> androidFader;  // the animation this build uses
    ISceneFaderAnimation* fader = nullptr;              // found when created
    engine::Ref<engine::CanvasGroup> canvasGroup;       // on this object; its blocking shuts off touches beneath

    void Describe(engine::Fields& f) override;

    void Show();
    void Hide();
    void ShowImmediately();
    void HideImmediately();
    // Handler of the game root's OnShowFadeUI.
    void GameC_OnLevelStartLoading();
    // Handler of the game root's OnLevelLoaded.
    void GameC_OnLevelLoaded(int levelNumber);

protected:
    void Awake() override;
    void Start() override;

private:
    bool Ready() const { return fader && fadeAnimation && canvasGroup; }
    engine::Ref<BaseSceneFaderAnimation> fadeAnimation;  // keeps `fader` checked for liveness
};

}  // namespace Korvane::SceneFaders
