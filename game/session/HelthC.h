#pragma once
// The health bar of the interface: its fill follows the car's health fraction at a steady fill speed, and a loss
// flashes the bar to flashColor and back over flashDuration (game time: a pause holds the flash). Flashes do not
// stack: a loss during one is shown by the fill alone, so a crowd's steady hits do not keep the bar pale.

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
    engine::Color flashColor{1, 1, 1, 1};  // the bar's colour at the height of a flash
    float flashDuration = 0;             // seconds of a whole flash, there and back; 0: no flash
    engine::Tween flashTween;            // the running flash

    void Describe(engine::Fields& f) override {
        f("imageBG", imageBG)("image", image)("fillSpeed", fillSpeed)("flashColor", flashColor)(
            "flashDuration", flashDuration);
    }

    // Hub handler: tweens the fill to `value` (the health fraction) at fillSpeed, linearly, in scaled time.
    void OnPlayerHelthChange(float value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Flash();

    engine::Color restColor_{1};  // the bar's own colour (first frame)
    float shown_ = 1;             // the health fraction last shown
    engine::Ref<EventsC> hub;  // where the subscription was made, so it can be removed
};
