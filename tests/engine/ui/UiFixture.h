/*
 * Builds interface objects in layers: AddButton calls AddImage, which calls AddRect, so a button's
 * object also carries the image and rect transform beneath it. MakeCanvas supplies the parent that
 * these helpers hang children on. They hand back plain pointers to objects and components of the
 * fixture's world, and nothing moves on until a test steps that world through Frames.
 */
#pragma once
// A headless world with one scene and helpers that build small interface hierarchies.

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// Counts clicks and joystick events through the engine's Event type.
class UiCounter : public engine::Component {
public:
    int count = 0;
    void Hit() { ++count; }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() { world.scenes.CreateScene("ui"); }

    void SetScreen(int w, int h) {
        world.screen.width = w;
        world.screen.height = h;
    }
    engine::SceneObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0, float match = 0) {
        engine::SceneObject* o = world.CreateObject(name);
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        c->matchWidthOrHeight = match;
        return o;
    }
    // A child with a rect transform: anchors, pivot, anchored position and size in canvas units.
    engine::RectTransform* AddRect(engine::SceneObject* parent, const char* name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size,
                                   engine::Vector2 pivot = {0.5f, 0.5f}) {
        engine::SceneObject* o = parent->CreateChild(name);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // Equal anchors pin the rect to one point of its parent, so sizeDelta below is the full
        // size and not a margin added to a stretched rect.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    engine::Image* AddImage(engine::SceneObject* parent, const char* name, engine::Vector2 position,
                            engine::Vector2 size) {
        return AddRect(parent, name, {0.5f, 0.5f}, position, size)->gameObject().AddComponent<engine::Image>();
    }
    engine::Button* AddButton(engine::SceneObject* parent, const char* name, engine::Vector2 position,
                              engine::Vector2 size) {
        engine::Image* img = AddImage(parent, name, position, size);
        return img->gameObject().AddComponent<engine::Button>();
    }
    // The holder object is made on the first call and reused, but each call adds another UiCounter
    // to it, so two counters in one test count separately.
    UiCounter* Counter() {
        if (!counterObject) counterObject = world.CreateObject("counters");
        return counterObject->AddComponent<UiCounter>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    // Declared after the world it is built with: members are constructed in this order and
    // destroyed in reverse, so the driver never outlives the world.
    engine::InputDriver driver{world};
    engine::SceneObject* counterObject = nullptr;
};
