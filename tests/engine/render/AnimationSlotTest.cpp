// Animators advance in their own slot of the frame: after late updates, before visibility. Gameplay depends
// on it: an end event that puts an object away (or brings one into view) is settled before cameras look.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
Log* gLog = nullptr;

void Note(const std::string& what) {
    if (gLog) gLog->push_back(what + "@" + std::to_string(Time::frameCount()));
}

// Records its late update and, named by the animator's end event, moves its object in front of the camera or
// puts it away as a pool would.
class Actor : public Component, public VisibilityListener {
    ENGINE_COMPONENT(Actor)
public:
    void Arrive() {
        Note("end");
        transform().SetPosition({0, 0, 0});
    }
    void PutAway() {
        Note("end");
        gameObject().SetActive(false);
    }
    void Describe(Fields& f) override {
        f.Operation("Arrive", &Actor::Arrive);
        f.Operation("PutAway", &Actor::PutAway);
    }
    void LateUpdate() override { Note("late"); }
    void OnBecameVisible() override { Note("visible"); }
    void OnBecameInvisible() override { Note("invisible"); }
};

class AnimationSlotTest : public RenderWorld {
protected:
    AnimationSlotTest() { gLog = &log; }
    ~AnimationSlotTest() override { gLog = nullptr; }

    // An actor whose one state lasts 5 frames and then calls `endEvent`, watched by a camera.
    Animator* AddActor(const char* endEvent, Vector3 position) {
        SceneObject* c = world.CreateObject("Camera");
        c->transform.SetPosition({0, 0, -10});
        c->AddComponent<Camera>();
        SceneObject* o = world.CreateObject("Actor");
        o->transform.SetPosition(position);
        o->SetActive(false);
        o->AddComponent<MeshRenderer>();
        o->AddComponent<Actor>();
        auto* animator = o->AddComponent<Animator>();
        animator->states = {{"Act", AnimatorMotion::None, 5.0f / 60, false, 1, true, "", endEvent}};
        animator->defaultState = "Act";
        o->SetActive(true);
        return animator;
    }
    // The entries of frame `frame`, in order.
    Log At(int frame) const {
        Log out;
        const std::string suffix = "@" + std::to_string(frame);
        for (const std::string& e : log) {
            if (e.ends_with(suffix)) out.push_back(e.substr(0, e.size() - suffix.size()));
        }
        return out;
    }
    Log log;
};

TEST_F(AnimationSlotTest, EndEventsRunAfterLateUpdatesAndBeforeVisibility) {
    struct Case {
        const char* endEvent;
        Vector3 start;
        Log endFrame;  // what the frame in which the state ends records
    };
    const Case cases[] = {
        // Brought into view by the event: seen in the same frame, not one later.
        {"Arrive", {0, 0, -30}, {"late", "end", "visible"}},
        // Put away by the event: it is gone before cameras look, so it is never seen again.
        {"PutAway", {0, 0, 0}, {"late", "end", "invisible"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endEvent);
        world.scenes.UnloadAll();
        scene = world.scenes.CreateScene("test");
        log.clear();
        AddActor(c.endEvent, c.start);
        Frames(10);
        const auto end =
            std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("end@"); });
        ASSERT_NE(end, log.end());
        const int endFrame = std::stoi(end->substr(4));
        EXPECT_EQ(At(endFrame), c.endFrame);
        EXPECT_EQ(
            std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("end@"); }),
            1);
    }
}

TEST_F(AnimationSlotTest, APauseHoldsAnimatorsAndTheirEvents) {
    Animator* animator = AddActor("Arrive", {0, 0, -30});
    Frames(3);
    const float held = animator->stateTime();
    world.time.timeScale = 0;
    Frames(30);
    EXPECT_FLOAT_EQ(animator->stateTime(), held);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("end"); }), 0);
    world.time.timeScale = 1;
    Frames(2);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("end"); }), 1);
    EXPECT_EQ(world.animation().animatorCount(), 1);
}

}  // namespace
