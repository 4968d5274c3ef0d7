#pragma once
// The hidden spot that opens the access gate: a press held for `timeToOpen` seconds of game time on this
// object's area, while the settings are open, opens the developer panel's gate. Lifting earlier stops the
// wait. Game time: with the time scale at 0 the hold never completes.

#include "Korvane/UI/BaseSettingsUI.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"

namespace Korvane::DeveloperUtilities {

class DeveloperPanelEnabler : public engine::Component, public engine::PointerHandler {
    ENGINE_COMPONENT(DeveloperPanelEnabler)
public:
    static constexpr float timeToOpen = 5;                // seconds the pointer must stay down
    engine::Ref<Korvane::UI::BaseSettingsUI> settingsUI;  // the settings whose open state allows the gesture
    engine::RoutineHandle waitAndShowCoroutine;           // the running wait, if any

    void Describe(engine::Fields& f) override;

    uint32_t pointerEventMask() const override { return engine::kPointerDown | engine::kPointerUp; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

private:
    engine::Routine WaitAndShow();
};

}  // namespace Korvane::DeveloperUtilities
