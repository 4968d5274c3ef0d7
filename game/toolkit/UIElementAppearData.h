#pragma once
// How one interface element comes into view: a uniform scale from startValue to endValue over appearElementTime
// with appearElementEase, after appearElementDelay. The end screens describe their panels with it.

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

struct UIElementAppearData {
    engine::Ref<engine::RectTransform> elementTransform;  // the appearing element
    float startValue = 0;                                  // uniform scale it starts from
    float endValue = 1;                                    // uniform scale it ends at
    float appearElementTime = 0.3f;                        // seconds of the scale-in
    float appearElementDelay = 0.2f;                       // seconds before it begins (after the previous one)
    engine::Ease appearElementEase = engine::Ease::OutBounce;

    void Describe(engine::Fields& f) {
        f("elementTransform", elementTransform)("startValue", startValue)("endValue", endValue);
        f("appearElementTime", appearElementTime)("appearElementDelay", appearElementDelay);
        f("appearElementEase", appearElementEase);
    }
};
