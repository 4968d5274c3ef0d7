// Every shipped level scene gets its own look from the root scene's list: fog, shadow colour, sunlight, the
// water and the house roofs differ from level to level and match the level's entry.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameC.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/GameWorldFixture.h"
#include "toolkit/RecieveMaterialFromVisualSettings.h"
#include "toolkit/VisualSettingChanger.h"

using namespace engine;

namespace {

// Keeps the id of the last level loaded; -1 matches no level until the first event.
struct Loaded {
    int scene = -1;
    void Level(int id) { scene = id; }
};

class LevelLookTest : public GameWorldFixture {};

TEST_F(LevelLookTest, EachLevelSceneWearsItsOwnEntry) {
    Loaded loaded;
    world->Step();
    GameC* game = GameC::Instance();
    ASSERT_NE(game, nullptr);
    game->OnLevelLoaded.Add(&loaded, &Loaded::Level);
    auto* changer = world->FindObjectOfType<VisualSettingChanger>();
    ASSERT_NE(changer, nullptr);
    ASSERT_EQ(changer->levelsVisualSettings.size(), 3u) << "one entry per level scene";

    std::vector<Color> fogs;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        if (level > 1) game->NextLevel();
        ASSERT_TRUE(StepUntil([&] { return loaded.scene == level; }));
        Frames(2);
        const LevelVisualSettings& entry = changer->levelsVisualSettings[static_cast<size_t>(level - 1)];
        const RenderSettings& render = world->render().settings;
        EXPECT_EQ(render.fog, entry.enableFog);
        EXPECT_EQ(render.fogColor, entry.fogColor);
        EXPECT_EQ(render.subtractiveShadowColor, entry.shadowColor);
        EXPECT_EQ(render.skybox.Get(), entry.skyboxMaterial.Get());
        ASSERT_NE(world->render().sun(), nullptr);
        EXPECT_EQ(world->render().sun()->color, entry.lightColor);
        std::vector<MeshRenderer*> renderers;
        world->FindObjectsOfType(renderers);
        int lakes = 0;
        for (MeshRenderer* r : renderers) {
            if (r->gameObject().tag != VisualSettingChanger::kTagWater) continue;
            ++lakes;
            EXPECT_EQ(r->sharedMaterial(), entry.waterMaterial.Get());
        }
        EXPECT_EQ(lakes, 1) << "each level has its water";
        std::vector<RecieveMaterialFromVisualSettings*> facades;
        world->FindObjectsOfType(facades);
        ASSERT_FALSE(facades.empty()) << "the level's roofs take the objects' material";
        // A roof wears the entry's material, or its own copy of it: a building that turns see-through gives each of
        // its renderers one when it starts and again after the level's look.
        const Material* objects = entry.objectsMaterial.Get();
        ASSERT_NE(objects, nullptr);
        for (auto* f : facades) {
            const Material* worn = f->meshRenderer->sharedMaterial();
            ASSERT_NE(worn, nullptr);
            if (worn == objects) continue;
            EXPECT_EQ(worn->color, objects->color);
            EXPECT_EQ(worn->smoothness, objects->smoothness);
            EXPECT_EQ(worn->renderMode, objects->renderMode);
        }
        for (const Color& other : fogs) EXPECT_NE(other, render.fogColor) << "a look of its own";
        fogs.push_back(render.fogColor);
    }
}

}  // namespace
