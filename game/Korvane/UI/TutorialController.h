#pragma once
// The tutorial layer: shows the hint of the level that starts loading (entry k of the list for level number k,
// counted from 1, so entry 0 is never chosen by a load) and hides it at the player's next touch.
//
// A touch is the input system's OnTouch, and any press the interface delivers elsewhere (a button, the joystick):
// those never reach the full-screen touch area, and the first touch of a level is usually the start screen's tap.

#include <vector>

#include "Korvane/UI/TutorialItem.h"
#include "engine/core/Fields.h"

namespace Korvane::UI {

class TutorialController : public engine::Component {
    ENGINE_COMPONENT(TutorialController)
public:
    static constexpr const char* kFullName = "Korvane.UI.TutorialController";
    std::vector<engine::Ref<TutorialItem>> tutorialItems;  // entry k: the hint of level number k
    int currentTutorialNumber = 0;                          // the entry shown last

    void Describe(engine::Fields& f) override;

    // Handler of the game root's OnLevelStartLoading: plays the entry of `levelNumber` when the list has one.
    void ShowTutorial(int levelNumber);
    // Handler of a touch: stops the entry shown last (harmless when it is already stopped).
    void HideTutorial();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> gameRoot;     // subscribed to, for the way out
    engine::Ref<engine::Component> inputSystem;
};

}  // namespace Korvane::UI
