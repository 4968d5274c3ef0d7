/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a Transform
 * position. ApplyLayout does the work and remembers the parent rect and the positions it ended
 * with. The setters change fields and rerun it with that parent rect; before the first layout they
 * only store values. The corner, bounds and hit queries combine the last rectangle with the
 * Transform's matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

void RectTransform::Describe(Fields& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)(
        "sizeDelta", sizeDelta);
}

// The result is relative to the parent's pivot, the origin of its rect: in a parent spanning -200
// to 200, anchors at 1 and an anchored x of -10 give 190.
Vector2 RectTransform::LocalPositionFor(const Rect& parent) const {
    const Vector2 aMin = parent.min() + anchorMin * parent.size();
    const Vector2 aMax = parent.min() + anchorMax * parent.size();
    return aMin + (aMax - aMin) * pivot + anchoredPosition;
}

void RectTransform::ApplyLayout(const Rect& parent) {
    parentRect_ = parent;
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // If both the rect value and the Transform changed, the rect value wins and the move is
    // dropped. With an unchanged parent, a move from 100 to 130 turns an anchored x of 20 into 50.
    if (placed_ && anchoredPosition == lastAnchored_ &&
        (local.x != lastLocal_.x || local.y != lastLocal_.y)) {
        // Code moved the Transform since the last layout (and left the rect values alone): adopt its place.
        anchoredPosition += Vector2(local.x - lastLocal_.x, local.y - lastLocal_.y);
    }
    const Vector2 span = (anchorMax - anchorMin) * parent.size();
    const Vector2 size = span + sizeDelta;
    // The pivot is the origin: 100 by 40 with pivot (0.5, 0) spans x -50 to 50 and y 0 to 40.
    rect_ = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    const Vector2 p = LocalPositionFor(parent);
    if (local.x != p.x || local.y != p.y) {
        local.x = p.x;
        local.y = p.y;
        t.SetLocalPosition(local);
    }
    lastLocal_ = local;
    lastAnchored_ = anchoredPosition;
    placed_ = true;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition = p;
    if (placed_) ApplyLayout(parentRect_);
}

void RectTransform::SetSizeDelta(Vector2 s) {
    sizeDelta = s;
    if (placed_) ApplyLayout(parentRect_);
}

void RectTransform::SetSize(Vector2 size) {
    // A width of 300 with anchors spanning a 400-wide parent stores -100.
    SetSizeDelta(size - (anchorMax - anchorMin) * parentRect_.size());
}

void RectTransform::SetPivot(Vector2 p) {
    pivot = p;
    if (placed_) ApplyLayout(parentRect_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner while offsetMax stays put: with pivot 0.5, an offset of 10
    // shrinks the size by 10 and shifts the pivot by 5.
    const Vector2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1) - pivot);
    if (placed_) ApplyLayout(parentRect_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
    if (placed_) ApplyLayout(parentRect_);
}

void RectTransform::SetStretch(Vector2 lowerLeftInset, Vector2 upperRightInset) {
    anchorMin = Vector2(0);
    anchorMax = Vector2(1);
    sizeDelta = -(lowerLeftInset + upperRightInset);
    // Insets of 10 left and 30 right with pivot 0.5 give a size delta of -40 and an anchored x of
    // -10.
    anchoredPosition = lowerLeftInset + sizeDelta * pivot;
    if (placed_) ApplyLayout(parentRect_);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Matrix4& m = transform().localToWorldMatrix();
    const Vector2 lo = rect_.min();
    const Vector2 hi = rect_.max();
    corners[0] = Vector3(m * Vector4(lo.x, lo.y, 0, 1));
    corners[1] = Vector3(m * Vector4(lo.x, hi.y, 0, 1));
    corners[2] = Vector3(m * Vector4(hi.x, hi.y, 0, 1));
    corners[3] = Vector3(m * Vector4(hi.x, lo.y, 0, 1));
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo(c[0]), hi(c[0]);
    // Rotation or mirroring can make any corner the lowest, so all four are compared.
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Matrix4& m = transform().localToWorldMatrix();
    // A zero scale (a panel scaled to nothing before it pops in) can never be hit.
    if (glm::determinant(glm::mat3(m)) == 0.0f) return false;
    const Vector4 local = glm::inverse(m) * Vector4(screenPoint, 0, 1);
    return rect_.Contains(Vector2(local));
}

}  // namespace engine
