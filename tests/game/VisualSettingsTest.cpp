// The per-level look: the entry chosen by scene id (or at random), what an entry sets and what it leaves alone,
// the light and water found in the level when the changer names none, and the object renderers that registered.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/GameRootFixture.h"
#include "toolkit/RecieveMaterialFromVisualSettings.h"
#include "toolkit/VisualSettingChanger.h"

using namespace engine;

namespace {

// Checks how a scene id is turned into a settings entry and what applying that entry changes in
// the render settings, the sun, the water and the registered renderers. The fixture gives the
// changer three entries that differ in light intensity and shadow colour, so the values found
// afterwards tell which one was applied. Tests apply an entry directly or raise the game's
// level-loaded event, which must lead to the same result. Objects made during a test get a frame
// or two before they are expected to be found or to have registered.
class VisualSettingsTest : public GameRootFixture {
protected:
    VisualSettingsTest() {
        changer = world.CreateObject("VisualSettings")->AddComponent<VisualSettingChanger>();
        // Intensity is the index plus one: a sun that reads 2 was lit by entry 1, which belongs to
        // scene 2. The other fields keep their defaults until a test fills them in.
        for (int i = 0; i < 3; ++i) {
            LevelVisualSettings s;
            s.lightIntensity = static_cast<float>(i + 1);
            s.shadowColor = {0.1f * static_cast<float>(i + 1), 0, 0, 1};
            changer->levelsVisualSettings.push_back(s);
        }
    }
    Material* NewMaterial(const char* name, Color color) {
        auto m = std::make_unique<Material>();
        m->color = color;
        // The material library takes ownership and the pointer it returns is only borrowed, so
        // tests compare it and never delete it.
        return world.render().materials().Add(name, std::move(m));
    }
    MeshRenderer* NewRenderer(const char* name, bool receives) {
        SceneObject* o = world.CreateObject(name);
        auto* r = o->AddComponent<MeshRenderer>();
        if (receives) o->AddComponent<RecieveMaterialFromVisualSettings>();
        return r;
    }
    // Finds the index by pointer distance from the start of the list, so GetSettings has to return
    // an element of the list itself and not a copy. A null result becomes -1.
    int EntryOf(int sceneId) {
        const LevelVisualSettings* s = changer->GetSettings(sceneId);
        return s ? static_cast<int>(s - changer->levelsVisualSettings.data()) : -1;
    }

    VisualSettingChanger* changer = nullptr;
};

TEST_F(VisualSettingsTest, SceneIdsPickTheirEntryAndTheListRepeats) {
    // Scene ids count from 1 and wrap over the three entries: 4 and 7 both land on (id - 1) mod 3
    // = 0. Id 0 wraps backwards to the last entry, 2, and must not give a negative index.
    const struct {
        int sceneId, entry;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {7, 0}, {0, 2}};
    for (const auto& c : cases) EXPECT_EQ(EntryOf(c.sceneId), c.entry) << "scene " << c.sceneId;
    // With no entries there is nothing to wrap around, so the answer must be null.
    changer->levelsVisualSettings.clear();
    EXPECT_EQ(changer->GetSettings(1), nullptr);
}

// The scene id stays at 1 throughout, so a changer that ignored the random flag would give entry 0
// each time. With even draws, missing one of three entries in 200 tries is practically impossible.
TEST_F(VisualSettingsTest, RandomSettingsDrawEveryEntryWhateverTheScene) {
    changer->randomSettings = true;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int entry = EntryOf(1);
        // Also catches the -1 that stands for no settings, before it gets into the set.
        ASSERT_GE(entry, 0);
        ASSERT_LT(entry, 3);
        seen.insert(entry);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(VisualSettingsTest, AnEntrySetsSkyShadowFogAndLightAndFogOffLeavesTheFogValues) {
    auto* light = world.CreateObject("Sun")->AddComponent<Light>();
    changer->directionalLight = light;
    RenderSettings& render = world.render().settings;
    Material* before = NewMaterial("sky_before", {1, 1, 1, 1});
    render.skybox = before;
    // These starting values differ from the entry's own, so each later check proves a write: the
    // fog start, for instance, has to go from 7 to 20.
    render.fogColor = {0.1f, 0.2f, 0.3f, 1};
    render.fogStartDistance = 7;
    render.fogEndDistance = 70;
    render.fogDensity = 0.5f;

    // A reference into the list, good for the whole test because nothing is added to or removed
    // from the list after it is taken.
    LevelVisualSettings& foggy = changer->levelsVisualSettings[0];
    foggy.skyboxMaterial = NewMaterial("sky_dusk", {1, 0.5f, 0, 1});
    foggy.lightColor = {1, 0.8f, 0.6f, 1};
    foggy.enableFog = true;
    foggy.fogColor = {0.9f, 0.8f, 0.7f, 1};
    foggy.fogDensity = 0.02f;
    foggy.fogStartDistance = 20;
    foggy.fogEndDistance = 90;
    changer->SetVisualSettings(1);
    EXPECT_EQ(render.skybox.Get(), foggy.skyboxMaterial.Get());
    EXPECT_EQ(render.subtractiveShadowColor, foggy.shadowColor);
    EXPECT_TRUE(render.fog);
    EXPECT_EQ(render.fogColor, foggy.fogColor);
    EXPECT_FLOAT_EQ(render.fogDensity, 0.02f);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 20);
    EXPECT_FLOAT_EQ(render.fogEndDistance, 90);
    EXPECT_EQ(light->color, foggy.lightColor);
    EXPECT_FLOAT_EQ(light->intensity, 1);

    changer->SetVisualSettings(2);  // fog off, no sky of its own
    EXPECT_FALSE(render.fog);
    EXPECT_EQ(render.skybox.Get(), foggy.skyboxMaterial.Get()) << "an entry without a sky keeps the sky";
    EXPECT_EQ(render.fogColor, foggy.fogColor) << "fog values stay as they were";
    EXPECT_FLOAT_EQ(render.fogEndDistance, 90);
    // Shadow colour and light still change with an entry that has neither fog nor sky, so those
    // two parts are skipped on their own and don't end the whole update.
    EXPECT_EQ(render.subtractiveShadowColor, changer->levelsVisualSettings[1].shadowColor);
    EXPECT_FLOAT_EQ(light->intensity, 2);
}

TEST_F(VisualSettingsTest, WithoutReferencesTheLevelsSunAndTaggedWaterAreUsed) {
    Material* water = NewMaterial("water_lagoon", {0, 0.5f, 1, 1});
    changer->levelsVisualSettings[2].waterMaterial = water;
    changer->SetVisualSettings(3);  // neither a sun nor water yet: skipped, no crash

    auto* sun = world.CreateObject("Sun")->AddComponent<Light>();
    MeshRenderer* lake = NewRenderer("Lake", false);
    MeshRenderer* ground = NewRenderer("Ground", false);
    lake->gameObject().tag = VisualSettingChanger::kTagWater;
    // The sun and the lake were made after the first call that found nothing, so the changer has
    // to search again and can't settle for the earlier miss.
    Frames(1);
    changer->SetVisualSettings(3);
    EXPECT_FLOAT_EQ(sun->intensity, 3);
    EXPECT_EQ(lake->sharedMaterial(), water);
    // The ground has a renderer too but no tag, which shows that the tag picks the water and not
    // the first renderer found.
    EXPECT_NE(ground->sharedMaterial(), water);

    // A water renderer named in the data wins over the tag.
    MeshRenderer* pond = NewRenderer("Pond", false);
    changer->waterMeshRenderer = pond;
    changer->SetVisualSettings(3);
    EXPECT_EQ(pond->sharedMaterial(), water);
}

TEST_F(VisualSettingsTest, OnlyRegisteredRenderersTakeTheObjectsMaterial) {
    Material* facade = NewMaterial("facade", {0.8f, 0.6f, 0.4f, 1});
    changer->levelsVisualSettings[0].objectsMaterial = facade;
    MeshRenderer* tower = NewRenderer("Tower", true);
    MeshRenderer* plain = NewRenderer("Plain", false);
    Frames(2);
    MeshRenderer* late = NewRenderer("Late", true);  // made after the announcement below: waits for the next
    game->OnLevelLoaded.Raise(1);
    EXPECT_EQ(tower->sharedMaterial(), facade);
    EXPECT_NE(plain->sharedMaterial(), facade);
    EXPECT_NE(late->sharedMaterial(), facade);
    Frames(1);
    // Scene 4 wraps to entry 0, the same entry as scene 1, so the late renderer gets the facade
    // although the id is new.
    game->OnLevelLoaded.Raise(4);
    EXPECT_EQ(late->sharedMaterial(), facade);

    // A destroyed receiver is no longer called; the others still are.
    world.Destroy(&tower->gameObject());
    // The frame lets the destruction take effect before the next settings are applied.
    Frames(1);
    // The late renderer already wears the first material, so a second one is needed to see that it
    // was called again.
    Material* second = NewMaterial("facade2", {0.2f, 0.2f, 0.2f, 1});
    changer->levelsVisualSettings[0].objectsMaterial = second;
    changer->SetVisualSettings(1);
    EXPECT_EQ(late->sharedMaterial(), second);
}

TEST_F(VisualSettingsTest, AnEmptyListChangesNothing) {
    changer->levelsVisualSettings.clear();
    RenderSettings& render = world.render().settings;
    // Fog on and a grey shadow differ from what an entry left at its defaults would set, so
    // applying a blank entry by mistake would show.
    render.fog = true;
    render.subtractiveShadowColor = {0.3f, 0.3f, 0.3f, 1};
    Frames(2);
    game->OnLevelLoaded.Raise(1);
    EXPECT_TRUE(render.fog);
    EXPECT_EQ(render.subtractiveShadowColor, Color(0.3f, 0.3f, 0.3f, 1));
}

}  // namespace
