#pragma once
// The health bar of the interface: its fill follows the car's health fraction at a steady fill speed.

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class EventsC;

class HelthC : public ImprovedBehaviour {
    ENGINE_COMPONENT(HelthC)
public:
    engine::Ref<engine::Image> imageBG;  // the bar's background (not used by code)
    engine::Ref<engine::Image> image;    // the bar whose fill amount shows the health
    float fillSpeed = 1;                 // fill units per second
    engine::Tween fillTween;             // the running fill

    void Describe(engine::Fields& f) override { f("imageBG", imageBG)("image", image)("fillSpeed", fillSpeed); }

    // Hub handler: tweens the fill to `value` (the health fraction) at fillSpeed, linearly, in scaled time.
    void OnPlayerHelthChange(float value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<EventsC> hub;  // where the subscription was made, so it can be removed
};
