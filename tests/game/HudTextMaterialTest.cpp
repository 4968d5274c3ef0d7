// The HUD's and the banners' texts are drawn over the open ground, light concrete and grass included: each of
// them carries an outline in the shipped data, so light letters keep a dark rim.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/runtime/World.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

TEST(HudTextMaterialTest, TextOverTheGroundIsOutlined) {
    World world(WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .headless = true});
    // The timer, level and coin labels, damage numbers, the power-up banner and the hints of every level.
    const char* const kTemplates[] = {"hud/timer",  "hud/level_label",       "hud/coins",    "hud/damage_number",
                                      "hud/buster", "ui/tutorial_hints",     "ui/tutorials"};
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        LoadError error;
        SceneObject* t = world.templates.Get(name, error);
        ASSERT_NE(t, nullptr) << error.ToString();
        std::vector<TextLabel*> labels;
        t->GetComponentsInChildren(labels, true);
        int outlined = 0;
        for (TextLabel* label : labels) {
            // The restart button's arrow sits on its own dark disc.
            if (label->text == "\u21bb") continue;
            SCOPED_TRACE(label->gameObject().name);
            EXPECT_TRUE(label->material.HasOutline());
            EXPECT_LT(label->material.outlineColor.x + label->material.outlineColor.y + label->material.outlineColor.z,
                      0.6f)
                << "a dark rim";
            ++outlined;
        }
        EXPECT_GT(outlined, 0);
    }
}

}  // namespace
