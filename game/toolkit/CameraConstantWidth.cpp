/*
 * Start captures the camera's designed size and field of view once. Update then derives each
 * frame's value from those captures and the current aspect, not from the camera's last value, so
 * corrections do not build up. An orthographic camera gets a new size, a perspective one a new
 * vertical angle.
 */
#include "toolkit/CameraConstantWidth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CameraConstantWidth)

void CameraConstantWidth::Describe(engine::Fields& f) {
    f("defaultResolution", defaultResolution)("widthOrHeight", widthOrHeight);
}

void CameraConstantWidth::Awake() { cam = GetComponent<engine::Camera>(); }

void CameraConstantWidth::Start() {
    if (!cam) return;
    initialSize = cam->orthographicSize;
    targetAspect = defaultResolution.x / defaultResolution.y;
    initialFov = cam->fieldOfView;
    horizontalFov = CalcVerticalFov(initialFov, 1 / targetAspect);
}

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    const float pi = std::numbers::pi_v<float>;
    const float hFovInRads = hFovInDeg * pi / 180;
    return 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio) * 180 / pi;
}

float CameraConstantWidth::SizeFor(float aspect) const {
    const float t = std::clamp(widthOrHeight, 0.0f, 1.0f);
    // With size 5 and a reference aspect of 0.5625, a 0.45 screen gives 6.25; a blend of 0.5 then
    // yields 5.625.
    const float constantWidthSize = initialSize * (targetAspect / aspect);
    return constantWidthSize + t * (initialSize - constantWidthSize);
}

float CameraConstantWidth::FovFor(float aspect) const {
    const float t = std::clamp(widthOrHeight, 0.0f, 1.0f);
    const float constantWidthFov = CalcVerticalFov(horizontalFov, aspect);
    return constantWidthFov + t * (initialFov - constantWidthFov);
}

void CameraConstantWidth::Update() {
    if (!cam) return;
    const float aspect = cam->aspect();
    // Written as a negation so that NaN is rejected along with zero, which the formulas divide by.
    if (!(aspect > 0)) return;
    if (cam->orthographic) {
        cam->orthographicSize = SizeFor(aspect);
    } else {
        cam->fieldOfView = FovFor(aspect);
    }
}
