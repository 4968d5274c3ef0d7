#include "session/PlayerC.h"

#include "Korvane/UI/MenuUI.h"
#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(PlayerC)

void PlayerC::Start() {
    GameC* game = GameC::Instance();
    hub = game ? game->events.Get() : nullptr;
    if (EventsC* events = hub.Get()) events->OnGetPlayerTransforn.Add(this, &PlayerC::OnGetPlayerTransforn);
    Korvane::UI::MenuUI* menu = Korvane::UI::MenuUI::Instance();
    joystick = menu ? menu->GetJoystick() : nullptr;
    if (engine::Joystick* stick = joystick.Get()) {
        stick->onPointerDown.Add(this, &PlayerC::OnJoystickDown);
        stick->onPointerUp.Add(this, &PlayerC::OnJoystickUp);
    }
}

void PlayerC::OnDestroy() {
    if (EventsC* events = hub.Get()) events->OnGetPlayerTransforn.Remove(this, &PlayerC::OnGetPlayerTransforn);
    if (engine::Joystick* stick = joystick.Get()) {
        stick->onPointerDown.Remove(this, &PlayerC::OnJoystickDown);
        stick->onPointerUp.Remove(this, &PlayerC::OnJoystickUp);
    }
    // Destruction counts as a release: the steering routine stops, and a car that is still active
    // gets its move stop through the hub.
    OnJoystickUp();
}

void PlayerC::Update() {
    EventsC* events = hub.Get();
    PlayerCharacter* car = charecterC.Get();
    // Asks only that the car exists, not that it is active, unlike the move events.
    if (events && car) events->PlayerPosition(car->Position());
}

bool PlayerC::CarActive() const {
    const PlayerCharacter* car = charecterC.Get();
    return car && car->isActiveAndEnabled();
}

void PlayerC::OnJoystickDown() {
    // A second press without a release (a second finger) must not leave a first steering routine running
    // beside the new one: the car would take two driving steps a frame.
    if (myUpdate.running()) StopRoutine(myUpdate);
    myUpdate = StartRoutine(Steer());
    if (!CarActive()) return;
    moving_ = true;
    if (EventsC* events = hub.Get()) events->PlayerMoveStart(engine::Vector3(0));
}

void PlayerC::OnJoystickUp() {
    if (myUpdate.running()) StopRoutine(myUpdate);
    if (!CarActive()) return;
    moving_ = false;
    if (EventsC* events = hub.Get()) events->PlayerMoveStop();
}

void PlayerC::OnGetPlayerTransforn() {
    PlayerCharacter* car = charecterC.Get();
    if (!car) return;
    if (EventsC* events = hub.Get()) events->PlayerTransforn(&car->transform());
}

engine::Routine PlayerC::Steer() {
    for (;;) {
        const engine::Joystick* stick = joystick.Get();
        PlayerCharacter* car = charecterC.Get();
        // Both references are fetched anew each frame, so the routine ends by itself once the
        // stick or the car is gone.
        if (!stick || !car) co_return;
        const engine::Vector2 d = stick->direction();
        // The stick's plane is laid on the ground: a direction of (0.6, 0.8) becomes (0.6, 0,
        // 0.8), with no height.
        car->Move({d.x, 0, d.y}, true);
        co_await engine::NextFrame();
    }
}
