#include "Korvane/UI/LevelsProgressUI.h"

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(LevelsProgressUI)

namespace {
// The width of an icon template's rectangle. Templates are never laid out, so a pinned rectangle's width is its
// sizeDelta; a stretched one has no width of its own.
float TemplateWidth(const LevelInProgressBarUI& icon) {
    const auto* rect = icon.GetComponent<engine::RectTransform>();
    if (!rect) return 0;
    return rect->anchorMin.x == rect->anchorMax.x ? rect->sizeDelta.x : rect->rect().width;
}
}  // namespace

void LevelsProgressUI::Describe(engine::Fields& f) {
    f("commonLevelTemplate", commonLevelTemplate)("lastLevelTemplate", lastLevelTemplate)("levelsCount", levelsCount).Range(0, 1000);
    f.Operation("Show", &LevelsProgressUI::Show);
    f.Operation("Hide", &LevelsProgressUI::Hide);
}

void LevelsProgressUI::Start() {
    CreateLevels();
    if (GameC* game = GameC::Instance()) {
        // Refresh is overloaded, so the cast picks the version that takes the event's int.
        game->OnLevelLoaded.Add(this, static_cast<void (LevelsProgressUI::*)(int)>(&LevelsProgressUI::Refresh));
        game->OnLevelStarted.Add(this, &LevelsProgressUI::Hide);
    }
}

LevelInProgressBarUI* LevelsProgressUI::CreateIcon(const LevelInProgressBarUI& original, float x) {
    engine::SceneObject* copy = world().Instantiate(original.gameObject(), &transform());
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, 0});
    } else {
        copy->transform.SetLocalPosition({x, 0, 0});
    }
    auto* icon = copy->GetComponent<LevelInProgressBarUI>();
    // CreateLevels calls this from left to right, and that order must hold for Refresh to mark the
    // right icons.
    levels.emplace_back(icon);
    return icon;
}

void LevelsProgressUI::CreateLevels() {
    // A missing template or a count below 1 leaves the row empty; the count check also keeps the
    // division by n valid.
    if (!commonLevelTemplate || !lastLevelTemplate || levelsCount < 1) return;
    const int n = levelsCount;
    const float w = TemplateWidth(*commonLevelTemplate);
    const float wLast = TemplateWidth(*lastLevelTemplate);
    const float total = w * static_cast<float>(n - 1) + wLast;
    // The total width is shared equally, whatever the width of the last icon. With 7 levels, w =
    // 100 and wLast = 170, total is 770 and slot is 110.
    const float slot = total / static_cast<float>(n);
    for (int i = 0; i < n - 1; ++i) {
        // Centre of slot i, measured from the middle of the row: in that example -330, -220, -110,
        // 0, 110 and 220.
        CreateIcon(*commonLevelTemplate, slot * 0.5f + slot * static_cast<float>(i) - total * 0.5f);
    }
    // Centre of the last slot, 385 - 110 + 55 = 330 in the same example, mirroring the first icon.
    CreateIcon(*lastLevelTemplate, total * 0.5f - slot + slot * 0.5f);
    Refresh();
}

void LevelsProgressUI::Refresh(int sceneId) {
    (void)sceneId;
    Refresh();
}

void LevelsProgressUI::Refresh() {
    const SaveLoadData* data = SLS::Data();
    if (data && levelsCount >= 1) {
        // In 64 bits: a saved level of INT_MIN minus one would overflow.
        const int current = static_cast<int>((static_cast<long long>(data->Game.Level.Value()) - 1) % levelsCount);
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
            LevelInProgressBarUI* icon = levels[static_cast<size_t>(i)].Get();
            if (!icon) continue;
            if (i < current) {
                icon->SetCompleted();
            } else if (i == current) {
                icon->SetActive();
            } else {
                icon->SetInactive();
            }
        }
    }
    Show();
}

void LevelsProgressUI::Show() { gameObject().SetActive(true); }

void LevelsProgressUI::Hide() { gameObject().SetActive(false); }

}  // namespace Korvane::UI
