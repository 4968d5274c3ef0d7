#pragma once
// Gives every loaded level its look: when the game root announces a level scene, the entry for that scene (or a
// random one) sets the sky, the shadow colour, fog, the directional light, the water's material and, through
// OnSettingsApply, the material of every registered object renderer.
//
// The changer lives in the root scene while the light and the water come with each level: an unset
// `directionalLight` means the loaded level's sun, an unset `waterMeshRenderer` the mesh renderer of the object
// tagged "Water" (kTagWater), both looked up at each application.

#include <vector>

#include "app/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "toolkit/LevelVisualSettings.h"

class VisualSettingChanger : public MonoSingleton<VisualSettingChanger> {
    ENGINE_COMPONENT(VisualSettingChanger)
public:
    static constexpr const char* kTagWater = "Water";

    engine::Ref<engine::Light> directionalLight;          // none: the loaded level's sun
    engine::Ref<engine::MeshRenderer> waterMeshRenderer;  // none: the renderer tagged "Water", if any
    bool randomSettings = false;                          // a random entry for every level instead of by scene
    std::vector<LevelVisualSettings> levelsVisualSettings;
    engine::Event<engine::Material*> OnSettingsApply;     // the objects' material of the applied entry

    void Describe(engine::Fields& f) override;

    // Handler of the game root's OnLevelLoaded: applies the entry for level scene `sceneId` (a build index).
    void SetVisualSettings(int sceneId);
    // The entry for `sceneId`: (sceneId - 1) mod count, so scene 1 takes the first and the list repeats; a random
    // one with randomSettings; nullptr for an empty list.
    LevelVisualSettings* GetSettings(int sceneId);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Light* Light() const;
    engine::MeshRenderer* Water() const;
    engine::Ref<engine::Component> subscribedTo;  // the game root listened to
};
