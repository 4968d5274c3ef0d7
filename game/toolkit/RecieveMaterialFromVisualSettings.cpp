/*
 * Start subscribes SetMaterial to the changer's OnSettingsApply and remembers that changer, and
 * OnDestroy removes the handler from the same one.
 */
#include "toolkit/RecieveMaterialFromVisualSettings.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/VisualSettingChanger.h"

ENGINE_REGISTER_COMPONENT(RecieveMaterialFromVisualSettings)

void RecieveMaterialFromVisualSettings::Describe(engine::Fields& f) { f("meshRenderer", meshRenderer); }

void RecieveMaterialFromVisualSettings::Awake() {
    // A renderer set by the designer is kept; the look-up only fills an empty field.
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

void RecieveMaterialFromVisualSettings::Start() {
    // Without a changer at this point nothing is subscribed, and no later attempt is made.
    if (VisualSettingChanger* changer = VisualSettingChanger::Instance()) {
        changer->OnSettingsApply.Add(this, &RecieveMaterialFromVisualSettings::SetMaterial);
        subscribedTo = changer;
    }
}

void RecieveMaterialFromVisualSettings::OnDestroy() {
    // The changer listened to, not a fresh look-up: at shutdown it may already be gone.
    if (auto* changer = static_cast<VisualSettingChanger*>(subscribedTo.Get())) {
        changer->OnSettingsApply.Remove(this, &RecieveMaterialFromVisualSettings::SetMaterial);
    }
}

void RecieveMaterialFromVisualSettings::SetMaterial(engine::Material* material) {
    // A null material leaves the renderer's current one in place.
    if (meshRenderer && material) meshRenderer->SetSharedMaterial(material);
}
