#pragma once
// A screen-overlay canvas: the root of an interface hierarchy, drawn over the world.
//
// The canvas scales a reference resolution (1080 x 1920 by default, portrait) to the screen: with
// `matchWidthOrHeight` 0 the widths match, with 1 the heights, in between a logarithmic blend, so a wider or
// taller screen shows more of the canvas along the other axis. Canvases draw in ascending `sortingOrder` (ties in
// the order they were enabled); the one drawn last is the first to receive pointer events. Disabling the component
// hides the whole canvas and stops its events. A canvas below another canvas is a nested layer: it is laid out as
// an ordinary element and its enabled flag switches its subtree; its sorting order is not used.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class CanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};  // canvas units that span the screen at scale 1
    float matchWidthOrHeight = 0;             // 0: match width, 1: match height (clamped to [0, 1])
    float constantScaleFactor = 1;            // scale in ConstantPixelSize mode
    int sortingOrder = 0;                     // higher draws on top and gets pointer events first
    // Not drawn (and deaf to the pointer) while the time scale is 0: for what belongs to the play itself (hints
    // over the world, floating numbers), which must not show through a screen that pauses the game.
    bool hiddenWhilePaused = false;

    void Describe(Fields& f) override;

    // Screen pixels per canvas unit, as of the last layout (1 before the first one).
    float scaleFactor() const { return scaleFactor_; }
    // True when no ancestor carries a Canvas.
    bool isRootCanvas() const;
    // The scale factor for a screen of `width` x `height` pixels.
    float ComputeScaleFactor(int width, int height) const;
    RectTransform& rectTransform();

    // Layout (UiSystem): fits the canvas to the screen.
    void FitToScreen(int width, int height);

    Canvas();
    ~Canvas() override;
    // Changes whenever a Canvas component is made or destroyed anywhere (main thread), so a cached answer of
    // "which ancestors carry a canvas" is known to hold while the chain of ancestors stays the same.
    static uint64_t componentsVersion() { return version_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    static inline uint64_t version_ = 0;
    float scaleFactor_ = 1;
    Ref<RectTransform> rect_;  // the object's RectTransform, found once
    // ComputeScaleFactor's inputs at the last fit (the scale changes only with them).
    struct FitInputs {
        int width = -1, height = -1;
        CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
        Vector2 reference{0};
        float match = 0, constant = 0;
        bool operator==(const FitInputs&) const = default;
    } fitted_;
    // The layout's answer to isRootCanvas, with the ancestors it was found for (UiSystem).
    static constexpr int kKeptAncestors = 8;
    const SceneObject* rootAncestors_[kKeptAncestors] = {};
    int rootAncestorCount_ = -1;  // -1: no answer kept
    uint64_t rootVersion_ = 0;
    bool root_ = true;
};

}  // namespace engine
