#pragma once
// The rectangle of an interface element, placed relative to its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 bottom left, 1,1 top right); equal anchors pin the element to
// a point, different anchors stretch it. `anchoredPosition` is the pivot's offset from the anchor point (the anchors
// blended by the pivot) and `sizeDelta` is the size minus the anchors' span, so for a pinned element it is just
// the size. On the screen-overlay canvas one world unit is one screen pixel: the object's Transform holds the
// result, so `transform().position()` is the element's pivot in screen pixels (origin bottom left, y up).
//
// The layout pass of the interface keeps the two in step: changed rect values move the Transform, and a Transform
// moved by code (tweens of world position, the coin flight) is read back into `anchoredPosition`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A rectangle in some local space: min corner and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};        // fraction of the parent rect; default its centre
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};            // fraction of this rect that sits at the anchored position
    Vector2 anchoredPosition{0, 0};       // canvas units (reference pixels)
    Vector2 sizeDelta{100, 100};          // canvas units

    void Describe(Fields& f) override;

    // This element's rectangle in its own local space (the pivot at the origin), as of the last layout.
    Rect rect() const { return rect_; }
    // The parent's rectangle in the parent's local space, as of the last layout.
    Rect parentRect() const { return parentRect_; }
    // Size in canvas units (anchors' span plus sizeDelta), as of the last layout.
    Vector2 size() const { return rect_.size(); }

    // Stretched-rectangle insets: the lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches to the whole parent rect with the given insets (left, bottom) and (right, top), all positive inwards.
    void SetStretch(Vector2 lowerLeftInset, Vector2 upperRightInset);

    // Setters that also move the Transform at once (from the parent rect of the last layout), so world positions
    // read right after them are current.
    void SetAnchoredPosition(Vector2 p);
    void SetSizeDelta(Vector2 s);
    // Sets the size along the current anchors (sizeDelta for pinned anchors).
    void SetSize(Vector2 size);
    void SetPivot(Vector2 p);

    // World-space corners in screen pixels: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned screen-pixel bounds of the world corners.
    Rect screenRect() const;
    // Whether a screen point lies inside the (possibly scaled or rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // ---- layout pass (UiSystem, layout groups) ----
    // Places this element inside `parent` (the parent's local rect): updates rect() and the Transform.
    void ApplyLayout(const Rect& parent);

private:
    Vector2 LocalPositionFor(const Rect& parent) const;
    Rect rect_{-50, -50, 100, 100};
    Rect parentRect_{};
    Vector2 lastAnchored_{0, 0};
    Vector3 lastLocal_{0};
    bool placed_ = false;  // ApplyLayout ran at least once
};

}  // namespace engine
