#pragma once
// A render camera placed under a screen: when the screen shows, it moves out under the game root (keeping its
// world placement), goes to `offset` and switches its camera on; when the screen hides, the camera goes off.

#include "Korvane/UI/BaseUIBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class UnparentEmojiRenderCamera : public engine::Component {
    ENGINE_COMPONENT(UnparentEmojiRenderCamera)
public:
    engine::Vector3 offset{0};                         // world position taken when the screen shows
    engine::Ref<engine::SceneObject> cam;              // the render camera's object
    engine::Ref<Korvane::UI::BaseUIBehaviour> uIBehaviour;  // the screen above, found when created

    void Describe(engine::Fields& f) override;

    void OnScreenShow();
    void OnScreenHide();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool subscribed = false;  // the screen's events are listened to once, and for good
};
