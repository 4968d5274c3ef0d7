#pragma once
// A car built in code on the small application root: a kinematic body with a trigger box, a body mesh to flash,
// one steering wheel and one loose part, plus the level root that holds the flash colours.

#include "support/GameRootFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "session/LevelC.h"
#include "session/PlayerCharacter.h"

class CarFixture : public GameRootFixture {
protected:
    CarFixture() {
        world.CreateObject("Level")->AddComponent<LevelC>();
        auto root = std::make_unique<engine::SceneObject>("Car");
        root->layer = 6;
        body = root->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        car = root->AddComponent<PlayerCharacter>();
        engine::SceneObject* shell = root->CreateChild("Body");
        shell->AddComponent<engine::MeshRenderer>();
        engine::SceneObject* wheel = root->CreateChild("Wheel");
        engine::SceneObject* loose = root->CreateChild("Bumper");
        part = loose->AddComponent<engine::RigidBody>();
        part->SetIsKinematic(true);
        car->rigidbody = body;
        car->carBody = shell;
        car->rotateWheels = {wheel};
        car->wheelsSpeedQ = 0.5f;
        car->carRigidbodies = {part};
        world.Attach(std::move(root), nullptr);
        Frames(2);  // first frames: the car subscribes to the hub
    }
    // One frame with one driving step towards `direction`.
    void Drive(engine::Vector3 direction) {
        car->Move(direction, true);
        world.Step();
    }

    PlayerCharacter* car = nullptr;
    engine::RigidBody* body = nullptr;
    engine::RigidBody* part = nullptr;
};
