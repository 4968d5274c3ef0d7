#pragma once
// A headless world with one empty scene, helpers to build bodies and colliders, and a component that records the
// physics notifications its object receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/World.h"

// Records every trigger and collision notification, in order, as "enter:Name", "exit:Name", "hit:Name".
class ContactLog final : public engine::Component, public engine::ContactListener {
public:
    const char* TypeName() const override { return "ContactLog"; }
    void OnTriggerEnter(engine::Collider& other) override { Add("enter", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(engine::Collider& other) override { Add("hit", other); }

    std::vector<std::string> events;
    std::vector<engine::Collider*> others;

private:
    void Add(const char* kind, engine::Collider& other) {
        events.push_back(std::string(kind) + ":" + other.gameObject().name);
        others.push_back(&other);
    }
};

// An object named `name` at `position` on `layer`, in `scene` of `world`.
inline engine::SceneObject* MakeObject(engine::World& world, engine::Scene* scene, const std::string& name,
                                       engine::Vector3 position, const char* layer = "Default") {
    engine::SceneObject* o = world.CreateObject(name, scene);
    o->transform.SetPosition(position);
    o->layer = world.layers.NameToLayer(layer);
    return o;
}

class PhysicsTest : public ::testing::Test {
protected:
    using Events = std::vector<std::string>;

    engine::SceneObject* Make(const std::string& name, engine::Vector3 position, const char* layer = "Default") {
        return MakeObject(world, scene, name, position, layer);
    }
    engine::RigidBody* Body(engine::SceneObject* o, bool kinematic) {
        auto* body = o->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    engine::SphereCollider* Sphere(engine::SceneObject* o, float radius, bool trigger) {
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    engine::BoxCollider* Box(engine::SceneObject* o, engine::Vector3 size, bool trigger) {
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    ContactLog* Log(engine::SceneObject* o) { return o->AddComponent<ContactLog>(); }
    // A kinematic trigger sphere of radius 0.5 with a log: the horde's enemies are built like this.
    ContactLog* KinematicTrigger(const std::string& name, engine::Vector3 position, const char* layer = "Default") {
        engine::SceneObject* o = Make(name, position, layer);
        Body(o, true);
        Sphere(o, 0.5f, true);
        return Log(o);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    engine::Scene* scene = world.scenes.CreateScene("physics");
};
