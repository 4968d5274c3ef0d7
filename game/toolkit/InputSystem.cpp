/*
 * Two separate paths read the pointer here. The engine's notifications reach the three handlers,
 * which raise their events only while a main camera exists. The polled reading asks engine::Input
 * directly, needs no camera, and keeps its own positions between calls.
 */
#include "toolkit/InputSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/platform/Input.h"

ENGINE_REGISTER_COMPONENT(InputSystem)

void InputSystem::Describe(engine::Fields& f) {
    MonoSingleton::Describe(f);
    f("isMultitouchEnabled", isMultitouchEnabled);
}

void InputSystem::Awake() {
    MonoSingleton::Awake();
    mainCamera = engine::Camera::main();
}

void InputSystem::Start() { engine::Input::SetMultiTouch(isMultitouchEnabled); }

engine::Camera* InputSystem::MainCamera() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera.Get();
}

void InputSystem::OnPointerDown(const engine::PointerEventData&) {
    if (IsCameraIncluded()) OnTouch.Raise();
}

void InputSystem::OnPointerUp(const engine::PointerEventData&) {
    if (IsCameraIncluded()) OnRelease.Raise();
}

void InputSystem::OnDrag(const engine::PointerEventData& e) {
    if (!IsCameraIncluded()) return;
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    // Divides each axis by its own extent: 192 pixels across a 1920-pixel width give 0.1, whatever
    // the height.
    OnDragAction.Raise(e.delta / screen);
}

engine::Vector2 InputSystem::GetNormalizedDragInput() {
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        // The delta keeps its last value until the pointer moves while held.
        previousMousePosition = engine::Vector3(pointer, 0);
    } else if (engine::Input::GetMouseButton(0)) {
        currentMousePosition = engine::Vector3(pointer, 0);
        // A move from 300 to 340 yields 40. Because the previous position then catches up, a
        // second call in the same frame reads zero.
        deltaMousePosition = currentMousePosition - previousMousePosition;
        previousMousePosition = currentMousePosition;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        // Clearing the delta makes later calls return zero while the button stays up.
        previousMousePosition = currentMousePosition = deltaMousePosition = engine::Vector3(0);
    }
    return {deltaMousePosition.x / static_cast<float>(engine::Screen::width()),
            deltaMousePosition.y / static_cast<float>(engine::Screen::height())};
}
