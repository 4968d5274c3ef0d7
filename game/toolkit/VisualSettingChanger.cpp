/*
 * Applies one entry of a settings list to the world each time the game root reports a loaded
 * level. SetVisualSettings is the hub of the flow: GetSettings picks the entry, Light and Water
 * find what to change, and the event passes the object material on to its listeners. Start
 * subscribes and OnDestroy unsubscribes, with subscribedTo linking the two.
 */
#include "toolkit/VisualSettingChanger.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

ENGINE_REGISTER_COMPONENT(VisualSettingChanger)

void VisualSettingChanger::Describe(engine::Fields& f) {
    f("directionalLight", directionalLight)("waterMeshRenderer", waterMeshRenderer)("randomSettings", randomSettings);
    f("levelsVisualSettings", levelsVisualSettings);
}

void VisualSettingChanger::Start() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelLoaded.Add(this, &VisualSettingChanger::SetVisualSettings);
        subscribedTo = game;
    }
}

void VisualSettingChanger::OnDestroy() {
    // The cast holds because Start stores nothing but a GameC here; an empty reference means there
    // is nothing to remove.
    if (auto* game = static_cast<GameC*>(subscribedTo.Get())) {
        game->OnLevelLoaded.Remove(this, &VisualSettingChanger::SetVisualSettings);
    }
}

LevelVisualSettings* VisualSettingChanger::GetSettings(int sceneId) {
    const int count = static_cast<int>(levelsVisualSettings.size());
    if (count == 0) return nullptr;
    // The upper bound passed is the count, so Range has to exclude it for the index to stay inside
    // the list.
    if (randomSettings) return &levelsVisualSettings[static_cast<size_t>(engine::Random::Range(0, count))];
    // A true modulo, so a scene id below 1 still names an entry.
    const int index = ((sceneId - 1) % count + count) % count;
    // With 3 entries, scene 4 gives 3 % 3 = 0, the first entry, and scene 0 gives (-1 + 3) % 3 =
    // 2, the last.
    return &levelsVisualSettings[static_cast<size_t>(index)];
}

engine::Light* VisualSettingChanger::Light() const {
    if (directionalLight) return directionalLight.Get();
    return engine::WorldOf(*this).render().sun();
}

engine::MeshRenderer* VisualSettingChanger::Water() const {
    if (waterMeshRenderer) return waterMeshRenderer.Get();
    std::vector<engine::MeshRenderer*> renderers;
    engine::WorldOf(*this).FindObjectsOfType(renderers);
    for (engine::MeshRenderer* r : renderers) {
        if (r->gameObject().tag == kTagWater) return r;
    }
    return nullptr;
}

void VisualSettingChanger::SetVisualSettings(int sceneId) {
    const LevelVisualSettings* s = GetSettings(sceneId);
    if (!s) return;
    engine::RenderSettings& render = engine::WorldOf(*this).render().settings;
    // An entry without a sky keeps the current one, whereas the shadow colour and the fog switch
    // are overwritten every time.
    if (s->skyboxMaterial) render.skybox = s->skyboxMaterial;
    render.subtractiveShadowColor = s->shadowColor;
    render.fog = s->enableFog;
    if (s->enableFog) {
        render.fogColor = s->fogColor;
        render.fogDensity = s->fogDensity;
        render.fogStartDistance = s->fogStartDistance;
        render.fogEndDistance = s->fogEndDistance;
    }
    if (engine::Light* light = Light()) {
        light->color = s->lightColor;
        light->intensity = s->lightIntensity;
    }
    // The material is checked first because Water may have to search all mesh renderers in the
    // world.
    if (s->waterMaterial) {
        if (engine::MeshRenderer* water = Water()) water->SetSharedMaterial(s->waterMaterial.Get());
    }
    if (s->objectsMaterial) OnSettingsApply.Raise(s->objectsMaterial.Get());
}
