// Buildings turn see-through for the run's camera: one that stands between the camera and the car, or whose
// footprint comes within the clear radius of the car, fades; one beside the line and beyond the radius stays whole;
// a faded one comes back whole, opaque again, once the car has moved on. Fades run on real time, so a pause (time
// scale 0) neither freezes them nor hides the car.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "session/SeeThrough.h"
#include "session/SeeThroughCamera.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class SeeThroughTest : public WorldFixture {
protected:
    SeeThroughTest() {
        car = world.CreateObject("Car");
        SceneObject* eye = world.CreateObject("Camera");
        eye->transform.SetPosition({0, 30, -20});
        camera = eye->AddComponent<SeeThroughCamera>();
        camera->target = car;
        camera->clearRadius = 5;
        camera->fadedAlpha = 0.25f;
        camera->fadeTime = 0.2f;
    }
    ~SeeThroughTest() override { Time::SetTimeScale(1); }
    // A 4 x 12 x 4 building standing at `at`, with one opaque mesh.
    SeeThrough* Building(Vector3 at) {
        SceneObject* o = world.CreateObject("Tower");
        o->transform.SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({4, 12, 4});
        box->SetCenter({0, 6, 0});
        SceneObject* core = o->CreateChild("Core");
        core->AddComponent<MeshRenderer>();
        return o->AddComponent<SeeThrough>();
    }
    static Material* Look(SeeThrough* b) {
        return b->gameObject().transform.GetChild(0)->gameObject().GetComponent<MeshRenderer>()->material();
    }
    SceneObject* car = nullptr;
    SeeThroughCamera* camera = nullptr;
};

TEST_F(SeeThroughTest, WhatHidesTheCarOrStandsNextToItFadesAndTheRestStaysWhole) {
    struct Case {
        const char* what;
        Vector3 at;
        bool fades;
    };
    // The car at the origin, the camera 30 up and 20 behind it (south); the line aims 1 above the car, so a 12-high
    // building hides it from z = -7.7 on towards the car, and the clear radius is 5.
    const Case cases[] = {
        {"on the line between the camera and the car, beyond the radius", {0, 0, -8}, true},
        {"the car inside it", {0, 0, 0}, true},
        {"its footprint just inside the clear radius", {0, 0, 6.9f}, true},     // near side 4.9 from the car
        {"its footprint just beyond the clear radius", {0, 0, 7.1f}, false},    // near side 5.1 away
        {"beside the line, beyond the radius", {12, 0, -8}, false},
        {"under the line near the camera: too low to hide the car", {0, 0, -16}, false},
        {"behind the car, beyond the radius", {0, 0, 20}, false},
    };
    std::vector<SeeThrough*> buildings;
    for (const Case& c : cases) buildings.push_back(Building(c.at));
    Frames(30);  // half a second: every fade is done
    for (size_t i = 0; i < buildings.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_FLOAT_EQ(buildings[i]->alpha(), c.fades ? 0.25f : 1.0f) << c.what;
        if (c.fades) {
            EXPECT_EQ(Look(buildings[i])->renderMode, MaterialRenderMode::Transparent) << c.what;
            EXPECT_FLOAT_EQ(Look(buildings[i])->color.w, 0.25f) << c.what;
        }
    }
}

TEST_F(SeeThroughTest, AFadedBuildingComesBackWholeOnceTheCarMovesOnEvenWhilePaused) {
    SeeThrough* tower = Building({0, 0, -8});
    Frames(3);
    EXPECT_LT(tower->alpha(), 1) << "fading";
    EXPECT_GT(tower->alpha(), 0.25f) << "over a fifth of a second, not at once";
    Frames(20);
    ASSERT_FLOAT_EQ(tower->alpha(), 0.25f);
    // Paused: the camera and the car stay, but the car moves away (a restart, a developer jump); real time runs on.
    Time::SetTimeScale(0);
    car->transform.SetPosition({60, 0, 60});
    world.FindObjectOfType<SeeThroughCamera>()->transform().SetPosition({60, 30, 40});
    Frames(20);
    EXPECT_FLOAT_EQ(tower->alpha(), 1) << "whole again while paused";
    EXPECT_EQ(Look(tower)->renderMode, MaterialRenderMode::Opaque) << "and drawn opaque, with its shadows";
    EXPECT_FLOAT_EQ(Look(tower)->color.w, 1);
}

TEST_F(SeeThroughTest, ADestroyedBuildingLeavesTheCamerasList) {
    SeeThrough* tower = Building({0, 0, -8});
    Frames(2);
    world.Destroy(&tower->gameObject());
    Frames(5);  // the camera's next frames walk a list without it
    SeeThrough* other = Building({0, 0, -8});
    Frames(30);
    EXPECT_FLOAT_EQ(other->alpha(), 0.25f);
}

}  // namespace
