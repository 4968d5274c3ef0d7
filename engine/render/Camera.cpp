/*
 * Maps points between world space, the camera's viewport rect and screen pixels, and builds the
 * view and projection matrices. World points go through the combined matrix to viewport fractions
 * and then to pixels; the way back undoes the rect offset and rebuilds the point from the lens
 * settings without inverting a matrix. Both directions rely on the same pixel size, aspect and
 * clamped field of view, so a change to one must be mirrored in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

void Camera::Describe(Fields& f) {
    f("fieldOfView", fieldOfView)("orthographic", orthographic)("orthographicSize", orthographicSize);
    f("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)("depth", depth)("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor)("cullingMask", cullingMask)("rect", rect);
}

Camera* Camera::main() {
    WorldBase* w = WorldBase::CurrentOrNull();
    return w ? w->GetSystem<RenderSystem>().mainCamera() : nullptr;
}

int Camera::pixelWidth() const {
    // A rect.z of 0.5 on a 1920-pixel screen gives 960. The floor of 1 keeps aspect() from
    // dividing by zero when the screen or rect is empty.
    return std::max(1, static_cast<int>(std::lround(world().screen.width * std::clamp(rect.z, 0.0f, 1.0f))));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(world().screen.height * std::clamp(rect.w, 0.0f, 1.0f))));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    // Position and rotation only: a camera's scale does not change what it sees.
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1), transform().position()) *
                                  glm::mat4_cast(transform().rotation());
    // The flip comes after the inverse, in camera space: a point 5 units ahead has local z 5 and
    // ends at -5, where GL looks.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    // The perspective divide needs near above zero, and far is pushed past near because equal
    // planes would divide by zero.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Vector4 clip = viewProjectionMatrix() * Vector4(p, 1);
    // Measured along the forward axis, not read from clip.w, which is 1 for every point under an
    // orthographic projection. Negative behind the camera.
    const float distance = glm::dot(p - transform().position(), transform().forward());
    // A point in a perspective camera's own plane has w near 0 and no projection, so the viewport
    // centre stands in.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, distance};
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Vector3 v = WorldToViewportPoint(p);
    const float left = rect.x * static_cast<float>(world().screen.width);
    const float bottom = rect.y * static_cast<float>(world().screen.height);
    return {left + v.x * static_cast<float>(pixelWidth()), bottom + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // Half the visible height at distance 1. At 60 degrees t is about 0.577, so the top edge
        // (v.y = 1) at distance 10 lies 5.77 units up.
        const float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
        local = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const float left = rect.x * static_cast<float>(world().screen.width);
    const float bottom = rect.y * static_cast<float>(world().screen.height);
    return ViewportToWorldPoint({(s.x - left) / static_cast<float>(pixelWidth()),
                                 (s.y - bottom) / static_cast<float>(pixelHeight()), s.z});
}

CameraRay Camera::ScreenPointToRay(Vector3 s) const {
    const Vector3 nearPoint = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
    CameraRay ray;
    ray.origin = nearPoint;
    // Perspective rays fan out from the camera position, orthographic ones run parallel. GetPoint
    // distances count from nearPoint, not from the camera.
    ray.direction = orthographic ? transform().forward() : SafeNormalize(nearPoint - transform().position());
    return ray;
}

void Camera::OnEnable() { RenderSystem::AddOrdered(world().GetSystem<RenderSystem>().cameras_, *this); }
void Camera::OnDisable() { RenderSystem::RemoveOrdered(world().GetSystem<RenderSystem>().cameras_, *this); }

}  // namespace engine
