/*
 * Connects a panel of test buttons to the running game. InitInternal binds each button to a method
 * that Describe also offers as a named operation, so a press and an operation run the same code.
 * The actions keep no state of their own: they write the saved level and coins, call the game's
 * singleton or flip a scene object's active flag. Each of them does nothing when the object it
 * needs is missing, so the console also works in a partly built scene.
 */
#include "Korvane/DeveloperUtilities/QAConsole.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "Korvane/UI/MenuUI.h"
#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/runtime/World.h"
#include "toolkit/Format.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(QAConsole)

void QAConsole::Describe(engine::Fields& f) {
    BaseDeveloperTool::Describe(f);
    f("levelInputField", levelInputField)("loadLevelButton", loadLevelButton)("levelNameText", levelNameText)(
        "levelNumberText", levelNumberText)("buildVersionText", buildVersionText)(
        "addCoinsButton", addCoinsButton)("removeCoinsButton", removeCoinsButton)("coinAmount", coinAmount)(
        "showFPSButton", showFPSButton)("FPSCounter", FPSCounter)("winLevelButton", winLevelButton)(
        "loseLevelButton", loseLevelButton)("toggleMenuUIButton", toggleMenuUIButton)("toggleMenuUIText",
                                                                                      toggleMenuUIText);
    f.Operation("LoadLevel", &QAConsole::LoadLevel);
    f.Operation("AddCoins", &QAConsole::AddCoins);
    f.Operation("ClearCoins", &QAConsole::ClearCoins);
    f.Operation("ToggleFPSCounter", &QAConsole::ToggleFPSCounter);
    f.Operation("WinLevel", &QAConsole::WinLevel);
    f.Operation("LoseLevel", &QAConsole::LoseLevel);
    f.Operation("ToggleMenuUI", &QAConsole::ToggleMenuUI);
}

// Buttons are optional: an unassigned one is skipped, and its action can still be reached through
// the operation registered in Describe.
void QAConsole::InitInternal() {
    if (loadLevelButton) loadLevelButton->onClick.Add(this, &QAConsole::LoadLevel);
    if (addCoinsButton) addCoinsButton->onClick.Add(this, &QAConsole::AddCoins);
    if (removeCoinsButton) removeCoinsButton->onClick.Add(this, &QAConsole::ClearCoins);
    if (showFPSButton) showFPSButton->onClick.Add(this, &QAConsole::ToggleFPSCounter);
    if (winLevelButton) winLevelButton->onClick.Add(this, &QAConsole::WinLevel);
    if (loseLevelButton) loseLevelButton->onClick.Add(this, &QAConsole::LoseLevel);
    if (toggleMenuUIButton) toggleMenuUIButton->onClick.Add(this, &QAConsole::ToggleMenuUI);
}

// isOpened is read after the base call, so the labels are refilled when the panel has ended up
// open and not when it closes.
void QAConsole::TogglePanel() {
    BaseDeveloperTool::TogglePanel();
    if (isOpened) ShowInformation();
}

void QAConsole::ShowInformation() {
    engine::World& world = engine::WorldOf(*this);
    // The level is taken to be the second loaded scene, index 1. With one scene loaded there is no
    // such index, so both level labels keep their former text while the build version is still
    // written.
    if (world.scenes.sceneCount() > 1) {
        const engine::Scene* level = world.scenes.GetSceneAt(1);
        Format::SetText(levelNameText.Get(), "SCENE NAME: {0}", {std::string_view(level->name)});
        Format::SetText(levelNumberText.Get(), "SCENE NUMBER IN BUILD: {0}", {level->buildIndex});
    }
    Format::SetText(buildVersionText.Get(), "BUILD VERSION: {0}",
                    {std::string_view(engine::ApplicationVersion())});
}

// Writes level on success alone; on failure the caller's value stays as it was. " +12 " is trimmed
// to "+12", loses its plus and gives 12. "+-5" keeps its plus and is refused, as is a lone "+".
bool QAConsole::ParseLevel(std::string_view text, int& level) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII text.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both tests are needed: ec catches text without digits and numbers beyond int such as
    // 2147483648, while the end test catches trailing characters, as in "12a", where parsing stops
    // after 12 without an error.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    level = value;
    return true;
}

void QAConsole::LoadLevel() {
    int level = 0;
    if (!levelInputField || !ParseLevel(levelInputField->text(), level) || level < 1) return;
    // The panel is closed only once the number is accepted, so a mistyped level leaves it open for
    // another try. The level is then stored before the game is told to load, because that call
    // takes no number itself.
    isOpened = false;
    if (content) content->SetActive(false);
    if (SaveLoadData* data = SLS::Data()) data->Game.Level.SetValue(level);
    if (GameC* game = GameC::Instance()) game->LoadLevel();
}

void QAConsole::AddCoins() {
    SaveLoadData* data = SLS::Data();
    if (!data) return;
    // Saturates rather than wrapping round to a negative balance.
    const long long sum = static_cast<long long>(data->Game.Coins.Value()) + coinAmount;
    // With 2147483600 coins and a coinAmount of 100 the sum is 2147483700, which is stored as
    // 2147483647. A negative coinAmount takes coins away and stops at INT_MIN.
    data->Game.Coins.SetValue(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void QAConsole::ClearCoins() {
    if (SaveLoadData* data = SLS::Data()) data->Game.Coins.SetValue(0);
}

void QAConsole::ToggleFPSCounter() {
    if (FPSCounter) FPSCounter->SetActive(!FPSCounter->activeSelf());
}

void QAConsole::WinLevel() {
    if (GameC* game = GameC::Instance()) game->LevelEnd(true);
}

void QAConsole::LoseLevel() {
    if (GameC* game = GameC::Instance()) game->LevelEnd(false);
}

void QAConsole::ToggleMenuUI() {
    Korvane::UI::MenuUI* menu = Korvane::UI::MenuUI::Instance();
    engine::SceneObject* holder = menu ? menu->UIHolder() : nullptr;
    if (!holder) return;
    // Read once before the switch, because the caption names what the next press will do: hiding a
    // visible interface sets "Show UI".
    const bool wasActive = holder->activeSelf();
    if (toggleMenuUIText) toggleMenuUIText->SetText(wasActive ? "Show UI" : "Hide UI");
    holder->SetActive(!wasActive);
}

}  // namespace Korvane::DeveloperUtilities
