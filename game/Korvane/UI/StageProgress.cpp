/*
 * Shows progress along a row of markers by swapping their sprites. No current stage is stored:
 * EndStage changes just two markers and relies on ResetStages and earlier calls for the look of
 * the others.
 */
#include "Korvane/UI/StageProgress.h"

#include "engine/core/ComponentRegistry.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(StageProgress)

void StageProgress::Stage::Describe(engine::Fields& f) {
    f("image", image)("inactiveSprite", inactiveSprite)("inProgressSprite", inProgressSprite)("doneSprite", doneSprite);
}

void StageProgress::Stage::Inactive() {
    if (image) image->sprite = inactiveSprite;
}

void StageProgress::Stage::InProgress() {
    if (image) image->sprite = inProgressSprite;
}

void StageProgress::Stage::Done() {
    if (image) image->sprite = doneSprite;
}

void StageProgress::Describe(engine::Fields& f) { f("stages", stages); }

void StageProgress::ResetStages() {
    for (Stage& s : stages) s.Inactive();
    if (!stages.empty()) stages.front().InProgress();
}

void StageProgress::EndStage(int stage) {
    // Indices outside the list would read past it.
    const int count = static_cast<int>(stages.size());
    // Stages count from 1 and the list from 0: with four markers, EndStage(2) sets entry 1 to done
    // and entry 2 to in progress. EndStage(4) does nothing, as no marker follows the last.
    if (stage < 1 || stage >= count) return;
    stages[static_cast<size_t>(stage - 1)].Done();
    stages[static_cast<size_t>(stage)].InProgress();
}

}  // namespace Korvane::UI
