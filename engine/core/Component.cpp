/*
 * Switches a component on or off and hands its timed routines to the world's scheduler, filed
 * under this component.
 */
#include "engine/core/Component.h"

#include "engine/core/Routine.h"
#include "engine/core/WorldBase.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a scene, a world and an active object, only the flag changes.
    if (!owner_ || !owner_->scene() || !owner_->world() || !owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Awake may itself have disabled this component, made it live or deactivated its object,
        // so all three are checked again.
        if (enabled_ && !live_ && owner_->activeInHierarchy()) world().EnableComponent(*this);
    } else if (live_) {
        world().DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().routines.Start(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.valid() && owner_ && owner_->world()) world().routines.Stop(handle.id());
}

void Component::StopAllRoutines() {
    if (owner_ && owner_->world()) world().routines.StopAll(*this);
}

}  // namespace engine
