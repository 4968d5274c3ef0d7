#pragma once
// Shared pieces of the render tests: a headless world with one scene, and a component that records the
// visibility notifications of its object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/VisibilityListener.h"
#include "engine/runtime/World.h"

class VisibilityProbe : public engine::Component, public engine::VisibilityListener {
    ENGINE_COMPONENT(VisibilityProbe)
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

class RenderWorld : public ::testing::Test {
protected:
    RenderWorld() { scene = world.scenes.CreateScene("test"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    engine::Scene* scene = nullptr;
};
