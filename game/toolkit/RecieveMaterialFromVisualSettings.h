#pragma once
// Puts the objects' material of each applied level look on a mesh renderer (its own one unless set). Registered
// from its first frame until destroyed, so a renderer made after a level was announced waits for the next one.

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class RecieveMaterialFromVisualSettings : public engine::Component {
    ENGINE_COMPONENT(RecieveMaterialFromVisualSettings)
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;  // none: the one on this object

    void Describe(engine::Fields& f) override;

    // Handler of the visual settings changer's OnSettingsApply.
    void SetMaterial(engine::Material* material);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> subscribedTo;  // the changer listened to
};
