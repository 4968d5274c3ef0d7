#pragma once
// Keeps a camera's view as wide (or as high) on every screen shape as on the reference portrait resolution:
// widthOrHeight 0 keeps the reference width, 1 the reference height, values between blend the two.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

class CameraConstantWidth : public engine::Component {
    ENGINE_COMPONENT(CameraConstantWidth)
public:
    engine::Vector2 defaultResolution{1080, 1920};  // the reference portrait resolution, pixels
    float widthOrHeight = 0;                        // clamped to [0, 1]
    engine::Ref<engine::Camera> cam;                // the camera on this object
    float initialSize = 0;                          // orthographic size as designed (first frame)
    float targetAspect = 0;                         // reference width / height
    float initialFov = 0;                           // vertical field of view as designed, degrees
    float horizontalFov = 120;                      // the reference screen's horizontal field of view, degrees

    void Describe(engine::Fields& f) override;

    // The vertical field of view (degrees) that shows `hFovInDeg` degrees across a screen of `aspectRatio`
    // (width / height); with the aspect inverted it turns a vertical field into a horizontal one.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
    // The orthographic size and the vertical field of view for a screen of `aspect` (width / height).
    float SizeFor(float aspect) const;
    float FovFor(float aspect) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
