#pragma once
// The QA console: jump to a level, win or lose the current one, add coins or clear them, switch the
// frame-rate label, hide the whole interface for clean screenshots, and read the level scene and build in use
// (refreshed each time the panel opens).
//
// A level is typed as a decimal number with an optional sign and blanks around it (" 12"); text that does not
// parse, and numbers below 1 (which name no level), are ignored.

#include <string>
#include <string_view>

#include "Korvane/DeveloperUtilities/BaseDeveloperTool.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::DeveloperUtilities {

class QAConsole : public BaseDeveloperTool {
    ENGINE_COMPONENT(QAConsole)
public:
    engine::Ref<engine::TextInput> levelInputField;  // the level number to jump to
    engine::Ref<engine::Button> loadLevelButton;
    engine::Ref<engine::TextLabel> levelNameText;
    engine::Ref<engine::TextLabel> levelNumberText;
    engine::Ref<engine::TextLabel> buildVersionText;
    engine::Ref<engine::Button> addCoinsButton;
    engine::Ref<engine::Button> removeCoinsButton;
    int coinAmount = 0;  // coins added per press
    engine::Ref<engine::Button> showFPSButton;
    engine::Ref<engine::SceneObject> FPSCounter;  // the object carrying the frame-rate label
    engine::Ref<engine::Button> winLevelButton;
    engine::Ref<engine::Button> loseLevelButton;
    engine::Ref<engine::Button> toggleMenuUIButton;
    engine::Ref<engine::TextLabel> toggleMenuUIText;  // the interface button's caption

    void Describe(engine::Fields& f) override;

    void ShowInformation();
    void LoadLevel();
    void AddCoins();
    void ClearCoins();
    void ToggleFPSCounter();
    void WinLevel();
    void LoseLevel();
    void ToggleMenuUI();

    // A 32-bit decimal integer with an optional sign and blanks around it; false for anything else.
    static bool ParseLevel(std::string_view text, int& level);

protected:
    void InitInternal() override;
    void TogglePanel() override;
};

}  // namespace Korvane::DeveloperUtilities
