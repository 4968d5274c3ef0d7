#pragma once
// A slider: pressing or dragging inside its rect sets the value from the pointer's place along the slider; the
// fill rect stretches from the start to the value and the handle sits at the value.

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public PointerHandler {
    ENGINE_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;     // values snap to integers
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;   // stretched from the start to the value (optional)
    Ref<RectTransform> handleRect; // placed at the value (optional)
    // Raised with the new value whenever it changes.
    Event<float> onValueChanged;

    void Describe(Fields& f) override;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); raises onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 to 1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    uint32_t pointerEventMask() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    bool usesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void UpdateVisuals() override;

private:
    float Clean(float v) const;
    void SetFromPointer(Vector2 screenPoint);
    float value_ = 0;
};

}  // namespace engine
