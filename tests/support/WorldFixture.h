/*
 * Gives a test a world that it advances frame by frame, with Probe::journal pointing at the
 * fixture's own journal until the fixture goes.
 */
#pragma once
// A headless world with one empty scene and a journal for Probe components.

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "support/Probe.h"

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        Probe::journal = &journal;
        scene = world.scenes.CreateScene("test");
    }
    // The body runs before the members are destroyed, so the pointer is already null when world
    // goes.
    ~WorldFixture() override { Probe::journal = nullptr; }

    Probe* AddProbe(engine::SceneObject* o, const std::string& label) {
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    Journal journal;
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    engine::Scene* scene = nullptr;
};
