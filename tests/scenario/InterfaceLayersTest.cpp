// The interface draws in one order on the real scenes: the HUD, then the hints, then the screens, then the fader,
// then the developer tools. Each piece is found by what it is and placed by the sorting order of its root canvas,
// so a HUD widget that lands on a screen's canvas, or a canvas with an order outside every layer, fails here.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Korvane/DeveloperUtilities/SampleShowcase.h"
#include "Korvane/SceneFaders/SceneFaderContoller.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "pickups/PoolDamageUI.h"
#include "session/HelthC.h"
#include "session/LevelC.h"
#include "session/SessionEndUI.h"
#include "session/StartScreenUI.h"
#include "session/TimerUI.h"
#include "session/TutorialC.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

struct Layer {
    const char* name;
    int low;   // lowest sorting order of the layer
    int high;  // highest
};
constexpr Layer kHud{"HUD", 0, 9};
constexpr Layer kHints{"hints", 10, 19};
constexpr Layer kScreens{"screens", 20, 89};
constexpr Layer kFader{"fader", 100, 199};
constexpr Layer kDeveloper{"developer tools", 200, 1 << 30};
constexpr Layer kLayers[] = {kHud, kHints, kScreens, kFader, kDeveloper};

// The canvas that sorts `object`: the topmost canvas above it (nested canvases do not sort).
const Canvas* RootCanvasOf(const SceneObject* object) {
    const Canvas* found = nullptr;
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

class InterfaceLayersTest : public GameWorldFixture {
protected:
    // The object of the first T in the world, inactive ones included.
    template <class T>
    const SceneObject* ObjectOf() const {
        const T* c = world->FindObjectOfType<T>(true);
        return c ? &c->gameObject() : nullptr;
    }
};

TEST_F(InterfaceLayersTest, EveryPieceDrawsInItsLayerAndEveryCanvasSitsInOne) {
    ASSERT_TRUE(StepUntil([&] { return world->FindObjectOfType<LevelC>() != nullptr; }));
    Frames(2);

    struct Piece {
        std::string name;
        std::function<const SceneObject*()> find;
        Layer layer;
    };
    const std::vector<Piece> pieces = {
        {"health bar", [&] { return ObjectOf<HelthC>(); }, kHud},
        {"timer", [&] { return ObjectOf<TimerUI>(); }, kHud},
        {"joystick", [&] { return ObjectOf<Joystick>(); }, kHud},
        {"damage numbers",
         [&]() -> const SceneObject* {
             const PoolDamageUI* d = world->FindObjectOfType<PoolDamageUI>(true);
             return d && d->text ? &d->text->gameObject() : nullptr;
         },
         kHud},
        {"hints",
         [&]() -> const SceneObject* {
             const TutorialC* t = world->FindObjectOfType<TutorialC>(true);
             return t ? t->handItem.Get() : nullptr;
         },
         kHints},
        {"start screen", [&] { return ObjectOf<StartScreenUI>(); }, kScreens},
        {"session-end screen", [&] { return ObjectOf<SessionEndUI>(); }, kScreens},
        {"fader", [&] { return ObjectOf<Korvane::SceneFaders::SceneFaderContoller>(); }, kFader},
        {"developer samples",
         [&]() -> const SceneObject* {
             const auto* s = world->FindObjectOfType<Korvane::DeveloperUtilities::SampleShowcase>(true);
             return s && s->samples ? s->samples->transform.childCount() > 0
                                          ? &s->samples->transform.GetChild(0)->gameObject()
                                          : nullptr
                                    : nullptr;
         },
         kDeveloper},
    };
    for (const Piece& p : pieces) {
        const SceneObject* object = p.find();
        ASSERT_NE(object, nullptr) << p.name;
        const Canvas* canvas = RootCanvasOf(object);
        ASSERT_NE(canvas, nullptr) << p.name;
        EXPECT_GE(canvas->sortingOrder, p.layer.low) << p.name << " draws below the " << p.layer.name;
        EXPECT_LE(canvas->sortingOrder, p.layer.high) << p.name << " draws above the " << p.layer.name;
    }

    std::vector<Canvas*> canvases;
    world->FindObjectsOfType(canvases, true);
    for (const Canvas* c : canvases) {
        if (!c->isRootCanvas()) continue;
        bool inALayer = false;
        for (const Layer& l : kLayers) inALayer |= c->sortingOrder >= l.low && c->sortingOrder <= l.high;
        EXPECT_TRUE(inALayer) << c->gameObject().name << " sorts at " << c->sortingOrder << ", in no layer";
    }
}

}  // namespace
