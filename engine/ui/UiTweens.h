#pragma once
// Tweens of interface properties, on the tweening library: each takes the component first, targets it (so
// KillTweens(component) stops them and they end with it) and returns the Tween for easing, loops and callbacks.

#include "engine/core/WorldBase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The graphic's whole colour (images and text labels).
inline Tween TweenColor(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return graphic.world().GetSystem<TweenManager>().To([g] { return g->color; },
                                                        [g](Color c) { g->color = c; }, end, duration, g);
}

// Only the alpha of the graphic's colour.
inline Tween TweenFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return graphic.world().GetSystem<TweenManager>().To(
        [g] { return g->color.w; }, [g](float a) { g->color.w = a; }, endAlpha, duration, g);
}

// The fill amount of a filled image (0 to 1).
inline Tween TweenFillAmount(Image& image, float endAmount, float duration) {
    Image* i = &image;
    return image.world().GetSystem<TweenManager>().To(
        [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, endAmount, duration, i);
}

// A canvas group's alpha.
inline Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return group.world().GetSystem<TweenManager>().To([g] { return g->alpha; },
                                                      [g](float a) { g->alpha = a; }, endAlpha, duration, g);
}

// The rect's sizeDelta (its size for pinned anchors), canvas units.
inline Tween TweenSize(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return rect.world().GetSystem<TweenManager>().To(
        [r] { return r->sizeDelta; }, [r](Vector2 s) { r->SetSizeDelta(s); }, end, duration, r);
}

// The anchored position, or one axis of it, canvas units.
inline Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return rect.world().GetSystem<TweenManager>().To([r] { return r->anchoredPosition; },
                                    [r](Vector2 p) { r->SetAnchoredPosition(p); }, end, duration, r);
}
inline Tween TweenAnchoredPositionX(RectTransform& rect, float endX, float duration) {
    RectTransform* r = &rect;
    return rect.world().GetSystem<TweenManager>().To([r] { return r->anchoredPosition.x; },
                                    [r](float x) { r->SetAnchoredPosition({x, r->anchoredPosition.y}); }, endX,
                                    duration, r);
}
inline Tween TweenAnchoredPositionY(RectTransform& rect, float endY, float duration) {
    RectTransform* r = &rect;
    return rect.world().GetSystem<TweenManager>().To([r] { return r->anchoredPosition.y; },
                                    [r](float y) { r->SetAnchoredPosition({r->anchoredPosition.x, y}); }, endY,
                                    duration, r);
}

}  // namespace engine
