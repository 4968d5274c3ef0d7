#pragma once
// Shrinks an element uniformly so that its whole rectangle fits inside its parent's: a block laid out for a tall
// portrait screen (a title, a row of cards, a row below) keeps its proportions and stays whole in a landscape or
// square window. The layout pass applies it right after placing the element, so a change of window size takes
// effect in the same frame; children lay out in the element's own (unscaled) rectangle and text is drawn at the
// resulting size.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect;
class RectTransform;

class ScaleToFit : public Component {
    ENGINE_COMPONENT(ScaleToFit)
public:
    float maxScale = 1;     // never drawn larger than this (1: shrink only)
    Vector2 margin{0, 0};   // canvas units kept free around the element inside the parent, per side

    void Describe(Fields& f) override;

    // The uniform scale that fits a `size` rectangle inside `parent` with the margins; maxScale when there is room,
    // never 0 or less (a parent smaller than the margins gives the scale of an almost empty room, 0.01 at least).
    float ScaleFor(Vector2 size, Vector2 parent) const;
    // Sets the element's local scale for its parent rect (the layout pass calls it after placing `self`).
    // Returns the scale applied.
    float Fit(RectTransform& self, const Rect& parent);
};

}  // namespace engine
