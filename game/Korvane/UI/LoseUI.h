#pragma once
// The lose screen: its restart button replays the level.

#include "Korvane/UI/BaseEndScreenUI.h"
#include "engine/ui/Button.h"

namespace Korvane::UI {

class LoseUI : public BaseEndScreenUI {
    ENGINE_COMPONENT(LoseUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.LoseUI";
    engine::Ref<engine::Button> restartButton;

    void Describe(engine::Fields& f) override;

    // Fades and pops in, and makes the restart button interactable.
    void Show() override;
    // Stops the panels, fades out and makes the restart button not interactable.
    void Hide() override;

protected:
    // Attaches the restart button.
    void Init() override;
    // Hides, restarts the level, selection haptic.
    virtual void OnRestartButtonClicked();
};

}  // namespace Korvane::UI
