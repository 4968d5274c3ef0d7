#pragma once
// Base of everything the interface draws (images, text labels): a colour, whether the pointer can hit it, and
// how it adds its triangles to the frame's mesh.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UiMesh;
class UiSystem;

// What a graphic needs to add its triangles.
struct UiDrawContext {
    UiMesh& mesh;
    UiSystem& ui;
    const Matrix4& toScreen;  // the element's local space to screen pixels
    Color color;              // colour x tint x group alpha
    float canvasScale;        // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    Color color = Colors::white;  // RGBA; the alpha fades the graphic
    bool raycastTarget = true;    // the pointer can hit it (it then takes events for its object and ancestors)

    void Describe(Fields& f) override;

    // Sets only the alpha of `color`.
    void SetAlpha(float a) { color.w = a; }
    // Colour multiplier set by a button or slider for its pressed and disabled states (not a designer value).
    Color tint = Colors::white;

    RectTransform& rectTransform();
    // Adds this graphic's triangles; called by the interface's draw pass in hierarchy order.
    virtual void Populate(UiDrawContext& context) = 0;

protected:
    void Awake() override;
};

}  // namespace engine
