#pragma once
// The experience bar: its fill shows how far the player is towards the next level, its label the player's level.
// It slides in when a run starts and out when the car is destroyed or a level is loaded. The fill animates on
// unscaled time, so it keeps moving while the level-up choice has the game paused.
//
// The slide works in the panel's anchored position (canvas units), so a window resized between slides still puts
// the bar where the layout has it: `positionDown` holds the offset from the shown place to the hidden one in the
// data, and the shown place from the first frame on; `positionUp` the hidden place.

#include "Korvane/UI/BaseUIBehaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

class EventsC;

class ExpirienceUI : public Korvane::UI::BaseUIBehaviour {
    ENGINE_COMPONENT(ExpirienceUI)
public:
    engine::Ref<engine::TextLabel> levelText;      // the level number
    engine::Ref<engine::Image> expImageBG;         // the bar's background (not touched by code)
    engine::Ref<engine::Image> expImage;           // the bar; its fill amount is the fill fraction
    engine::Ref<engine::RectTransform> ExpBur;     // the bar's panel, which slides
    float duration = 0;                            // slide duration, seconds
    engine::Vector3 positionDown{0};               // data: offset to the hidden place; then: the shown place
    engine::Vector3 positionUp{0};                 // the hidden place (first frame on)
    float fillSpeed = 1;                           // fill units per second
    engine::Tween fillTween;                       // the running fill animation

    void Describe(engine::Fields& f) override;

    // Hub handler: animates the fill to `value` (0 always over 0.2 seconds) on unscaled time.
    void OnExpirienceProgress(float value);
    // Hub handler: the label shows the level.
    void OnLevelUped(int value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    void OnPlayerDeath(engine::Vector3 value);
    void OnLevelLoaded(int value);
    void Slide(engine::Vector3 to);

    engine::Ref<EventsC> hub;
    engine::Tween slideTween_;
};
