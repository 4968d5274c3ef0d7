// The HUD's corner widgets keep clear of each other at every window shape: the level pill, the coin counter, the
// kill count and the pause button stack down the right edge, the restart button and the settings gear sit on the
// left, the clock in the middle. A widget added to a column without moving its neighbours shows here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Korvane/UI/MenuUI.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "session/LevelC.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

class HudLayoutTest : public GameWorldFixture {};

TEST_F(HudLayoutTest, TheCornerWidgetsNeverOverlapInAnyWindowShape) {
    ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() && driver->TapButton("StartButton"); }));
    Frames(3);
    const auto* menu = world->FindObjectOfType<Korvane::UI::MenuUI>(true);
    ASSERT_NE(menu, nullptr);
    const Transform& holder = *menu->gameObject().transform.Find("Holder");
    struct Widget {
        const char* path;
        const RectTransform* rect = nullptr;
    };
    std::vector<Widget> widgets = {{"Hud/LevelLabel/Pill"},
                                   {"Hud/LevelLabel/LevelRestartButton"},
                                   {"Hud/Coins"},
                                   {"Hud/KillCount"},
                                   {"Hud/PauseButton"},
                                   {"Hud/Timer"},
                                   {"Screens/Settings/SettingsButton"}};
    for (Widget& w : widgets) {
        const Transform* t = holder.Find(w.path);
        ASSERT_NE(t, nullptr) << w.path;
        w.rect = t->gameObject().GetComponent<RectTransform>();
        ASSERT_NE(w.rect, nullptr) << w.path;
    }
    struct Size {
        int width, height;
    };
    for (const Size s : {Size{540, 960}, Size{900, 600}, Size{480, 480}, Size{1920, 1080}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        world->screen.width = s.width;
        world->screen.height = s.height;
        Frames(3);
        for (size_t i = 0; i < widgets.size(); ++i) {
            for (size_t j = i + 1; j < widgets.size(); ++j) {
                const Rect a = widgets[i].rect->screenRect();
                const Rect b = widgets[j].rect->screenRect();
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << widgets[i].path << " overlaps " << widgets[j].path;
            }
        }
    }
}

}  // namespace
