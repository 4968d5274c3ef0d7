#pragma once
// The start screen: shown on every level load with one full-screen button; the tap hides it and starts the run.
// It says where the player is: the saved level number and the best time survived.

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <string>

class StartScreenUI : public Korvane::UI::BaseCanvasGroupUI {
    ENGINE_COMPONENT(StartScreenUI)
public:
    engine::Ref<engine::Button> button;               // the full start button
    engine::Ref<engine::RectTransform> rectTransform; // the panel that slides in and out
    float duration = 0;                               // slide duration, seconds
    // Both places are the panel's anchored position (canvas units), so they hold at every window size and after
    // every change of size: pixels taken once would put the panel off screen after a resize or full screen.
    engine::Vector3 positionDown{0};                  // the slide-away offset; from the first frame the hidden place
    engine::Vector3 positionUp{0};                    // the shown place, taken on the first frame
    engine::Ref<engine::TextLabel> levelText;         // the saved level number
    std::string levelFormat = "Level {0}";            // {0}: the level
    engine::Ref<engine::TextLabel> bestTimeText;      // the best time survived
    std::string bestTimeFormat = "Best {0:00}:{1:00}";// {0} minutes, {1} seconds
    std::string bestTimeNone = "Best --:--";          // before any run has counted a second

    void Describe(engine::Fields& f) override;

    void Show() override;
    // The button's click handler: starts the run.
    void Hide() override;

protected:
    void Start() override;

    // Fills the level and best-time labels from the save record.
    void ShowProgress();

private:
    void OnLevelLoaded(int value);
    // Slides the panel to `to`, ending a slide still under way first.
    void Slide(engine::Vector3 to);

    engine::Tween slideTween;  // the running slide of the panel
};
