#pragma once
// The row of level icons that shows where the running level sits inside its group of `levelsCount` levels:
// earlier levels completed, the running one pulsing, later ones inactive. Built once on its first frame in equal
// slots centred on the row's origin (the last icon, often wider, in the last slot) and refreshed on every level
// load.

#include <vector>

#include "Korvane/UI/LevelInProgressBarUI.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Korvane::UI {

class LevelsProgressUI : public engine::Component {
    ENGINE_COMPONENT(LevelsProgressUI)
public:
    engine::Ref<LevelInProgressBarUI> commonLevelTemplate;  // the icon of an ordinary level
    engine::Ref<LevelInProgressBarUI> lastLevelTemplate;    // the icon of the last level of a group
    int levelsCount = 7;                                     // levels per group (at least 1)
    std::vector<engine::Ref<LevelInProgressBarUI>> levels;   // the created icons, left to right

    void Describe(engine::Fields& f) override;

    // Marks the icons from the saved level and shows the row.
    void Refresh();
    // The same on a level load (the scene id is not used).
    void Refresh(int sceneId);
    void Show();
    void Hide();

protected:
    void Start() override;

private:
    void CreateLevels();
    LevelInProgressBarUI* CreateIcon(const LevelInProgressBarUI& original, float x);
};

}  // namespace Korvane::UI
