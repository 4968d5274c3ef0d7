#pragma once
// Keeps an element out of sight while its panel is too narrow for it: a panel that grows from a sliver (the
// session-end screen's background and stat panels) would otherwise show its words and inner panels spilling past
// its edges. A label needs the width of its text within its own rect; any other element needs its own width within
// its parent's. It fades in over the last `fadeWidth` canvas units of room, through a canvas group on its object
// (added on the first frame when there is none), so colours and their tweens are left alone. A label should stay
// on one line (`wrap` off): a wrapping label measures no wider than its rect.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class ShowWhenItFits : public engine::Component {
    ENGINE_COMPONENT(ShowWhenItFits)
public:
    float padding = 8;     // canvas units kept free on each side
    float fadeWidth = 60;  // room beyond the need over which it fades in (0: at once)

    void Describe(engine::Fields& f) override;

    // The alpha for `room` canvas units when `needed` are taken: 0 while it does not fit with its padding, 1 once
    // it fits with `fadeWidth` to spare, in between along the way.
    float AlphaFor(float room, float needed) const;
    // The width this element needs and the room it has, in canvas units, from its parent's size as it is now: a
    // panel resized earlier in this frame has its own rect already, while its children follow only at the next
    // layout pass, after this frame's drawing has begun.
    float Needed() const;
    float Room() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::CanvasGroup> group_;
};
