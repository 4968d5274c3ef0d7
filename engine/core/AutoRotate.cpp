#include "engine/core/AutoRotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AutoRotate)

void AutoRotate::Describe(Fields& f) { f("rotationSpeed", rotationSpeed)("unscaledTime", unscaledTime); }

void AutoRotate::Update() {
    if (rotationSpeed == Vector3(0)) return;
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // One axis at a time about the local frame keeps a single-axis spin exact (no Euler coupling). A turn of
    // zero degrees is the identity quaternion, so a spin about one axis (nearly every spinner: pickups, wheels,
    // orbits) needs only that axis's sine and cosine.
    Quaternion spin;
    if (rotationSpeed.x == 0 && rotationSpeed.z == 0) {
        spin = glm::angleAxis(glm::radians(rotationSpeed.y * dt), kUp);
    } else if (rotationSpeed.y == 0 && rotationSpeed.z == 0) {
        spin = glm::angleAxis(glm::radians(rotationSpeed.x * dt), kRight);
    } else if (rotationSpeed.x == 0 && rotationSpeed.y == 0) {
        spin = glm::angleAxis(glm::radians(rotationSpeed.z * dt), kForward);
    } else {
        spin = glm::angleAxis(glm::radians(rotationSpeed.x * dt), kRight) *
               glm::angleAxis(glm::radians(rotationSpeed.y * dt), kUp) *
               glm::angleAxis(glm::radians(rotationSpeed.z * dt), kForward);
    }
    transform().SetLocalRotation(glm::normalize(transform().localRotation() * spin));
}

}  // namespace engine
