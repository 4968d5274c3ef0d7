#pragma once
// Cameras: what part of the world is seen and how it maps to the screen.
//
// A camera looks along its object's +Z with +Y up. Perspective cameras use a vertical field of view, orthographic
// ones a half-height `orthographicSize`; the aspect follows the screen (world.screen) and the viewport `rect`.
// Several cameras draw in increasing `depth`, each over the previous one (the close-up camera of a level is a
// second camera with a higher depth that is switched on and off). Screen points are in pixels from the
// bottom-left corner; their z is the distance in front of the camera in world units.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// A half-line from the camera through a screen point.
struct CameraRay {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    void Describe(Fields& f) override;

    float fieldOfView = 60;            // vertical, degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5;        // half the visible height in world units (orthographic)
    float nearClipPlane = 0.3f;        // world units
    float farClipPlane = 1000;         // world units
    float depth = 0;                   // draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // SolidColor clear, and Skybox clear when there is no sky
    LayerMask cullingMask = LayerMask::Everything();  // layers drawn and seen (scene data: layer names)
    Vector4 rect{0, 0, 1, 1};          // viewport (x, y, width, height) as fractions of the screen

    // The camera tagged "MainCamera" that is enabled (the lowest depth among several); without a tagged one,
    // the enabled camera of lowest depth; nullptr when no camera is enabled. Current world.
    static Camera* main();

    // Viewport size in pixels and its width / height.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to view space, GL convention (right-handed, looking down -Z): the engine's +Z is flipped here.
    Matrix4 worldToCameraMatrix() const;
    // View to clip space, GL convention (depth -1 .. 1).
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Pixels (x, y) and distance in front of the camera (z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport fractions (0..1 across the camera's rect) and distance (z).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    CameraRay ScreenPointToRay(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {"Skybox", engine::CameraClearFlags::Skybox},
                  {"SolidColor", engine::CameraClearFlags::SolidColor},
                  {"DepthOnly", engine::CameraClearFlags::DepthOnly}, {"Nothing", engine::CameraClearFlags::Nothing})
