#pragma once
// Turns the pointer notifications of a full-screen interface element into touch, release and drag events (drag
// deltas as fractions of the screen size), and offers a polled drag reading. Without a main camera in the loaded
// scenes no event is raised; the camera is looked up again on each notification.

#include "app/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"

class InputSystem : public MonoSingleton<InputSystem>, public engine::PointerHandler {
    ENGINE_COMPONENT(InputSystem)
public:
    bool isMultitouchEnabled = true;  // applied to the engine's multi-touch switch on the first frame

    engine::Event<> OnTouch;                    // pointer down
    engine::Event<> OnRelease;                  // pointer up
    engine::Event<engine::Vector2> OnDragAction;  // movement since the last drag, in screen fractions

    void Describe(engine::Fields& f) override;

    // The cached main camera, fetched again whenever the cache is empty; nullptr when there is none.
    engine::Camera* MainCamera();
    // Whether there is a main camera.
    bool IsCameraIncluded() { return MainCamera() != nullptr; }

    // The primary pointer's movement this frame in screen fractions; call once per frame.
    engine::Vector2 GetNormalizedDragInput();

    uint32_t pointerEventMask() const override {
        return engine::kPointerDown | engine::kPointerUp | engine::kPointerDrag;
    }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 previousMousePosition{0};
    engine::Vector3 currentMousePosition{0};
    engine::Vector3 deltaMousePosition{0};
};
