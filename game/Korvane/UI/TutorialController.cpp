/*
 * Plays the hint that belongs to a loading level and stops it at a press. Start subscribes to the
 * game root and the input system, ShowTutorial records which entry it plays, and HideTutorial
 * stops that entry. Update watches for presses as well, so one press can reach HideTutorial twice.
 */
#include "Korvane/UI/TutorialController.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Input.h"
#include "toolkit/InputSystem.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(TutorialController)

void TutorialController::Describe(engine::Fields& f) { f("tutorialItems", tutorialItems); }

void TutorialController::Start() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStartLoading.Add(this, &TutorialController::ShowTutorial);
        // Remembered so that OnDestroy removes the handler from the object it was added to,
        // whatever Instance returns by then.
        gameRoot = game;
    }
    if (InputSystem* input = InputSystem::Instance()) {
        input->OnTouch.Add(this, &TutorialController::HideTutorial);
        inputSystem = input;
    }
    // Hints left active in the scene are hidden here until a level load plays one.
    for (const auto& item : tutorialItems) {
        if (item) item->Stop();
    }
}

void TutorialController::OnDestroy() {
    if (auto* game = static_cast<GameC*>(gameRoot.Get())) {
        game->OnLevelStartLoading.Remove(this, &TutorialController::ShowTutorial);
    }
    if (auto* input = static_cast<InputSystem*>(inputSystem.Get())) {
        input->OnTouch.Remove(this, &TutorialController::HideTutorial);
    }
}

void TutorialController::Update() {
    for (const engine::PointerEvent& e : engine::Input::Current().pointerEvents()) {
        if (e.kind == engine::PointerEvent::Kind::Down) {
            HideTutorial();
            return;
        }
    }
}

void TutorialController::ShowTutorial(int levelNumber) {
    // Also keeps currentTutorialNumber a valid index for HideTutorial. A level without an entry
    // leaves it as it was, so the next touch stops the earlier hint again.
    if (levelNumber < 0 || levelNumber >= static_cast<int>(tutorialItems.size())) return;
    currentTutorialNumber = levelNumber;
    if (TutorialItem* item = tutorialItems[static_cast<size_t>(levelNumber)].Get()) item->Play();
}

void TutorialController::HideTutorial() {
    if (tutorialItems.empty()) return;
    if (TutorialItem* item = tutorialItems[static_cast<size_t>(currentTutorialNumber)].Get()) item->Stop();
}

}  // namespace Korvane::UI
