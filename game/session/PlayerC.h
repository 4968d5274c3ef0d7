#pragma once
// The level's player controller: the only reader of the on-screen joystick. It turns presses and releases into
// the hub's move start and stop, steers the car every frame while the joystick is held, and broadcasts where the
// car is every frame of the level, before the run, during it and after the car is destroyed.

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Joystick.h"
#include "session/PlayerCharacter.h"

class EventsC;

class PlayerC : public ImprovedBehaviour {
    ENGINE_COMPONENT(PlayerC)
public:
    engine::Ref<PlayerCharacter> charecterC;  // the car
    engine::Ref<engine::Joystick> joystick;   // the interface's joystick, taken on the first frame
    engine::RoutineHandle myUpdate;           // the steering routine while the joystick is held

    void Describe(engine::Fields& f) override { f("charecterC", charecterC); }

    // Joystick handlers.
    void OnJoystickDown();
    void OnJoystickUp();
    // Hub handler: answers with the car's transform.
    void OnGetPlayerTransforn();
    // Between the hub's move start and move stop: what a part fitted to the car while it drives starts from.
    bool IsMoving() const { return moving_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Steer();
    // The car when its component is active and enabled, so that a destroyed or switched-off car hears nothing.
    bool CarActive() const;

    engine::Ref<EventsC> hub;  // where the subscription was made, so it can be removed
    bool moving_ = false;
};
