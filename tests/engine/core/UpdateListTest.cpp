// The world's Update and LateUpdate lists: only components whose type has the hook stay in them, in enable
// order, with the same enable, disable and destroy rules during the loop as before.

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// No per-frame hooks at all, like most of the city's components.
struct Plain : Component {
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

struct LateOnly : Component {
    std::string label;

protected:
    void LateUpdate() override { Probe::journal->Add(label + ":LateUpdate"); }
};

// Overrides Update below a type that has none, and has no type name of its own.
struct DerivedFromPlain : Plain {
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class UpdateListTest : public WorldFixture {};

TEST_F(UpdateListTest, OnlyComponentsWithAHookStayInItsList) {
    SceneObject* o = world.CreateObject("city");
    std::vector<Plain*> plain;
    for (int i = 0; i < 50; ++i) plain.push_back(o->AddComponent<Plain>());
    AddProbe(o, "p");
    auto* late = o->AddComponent<LateOnly>();
    late->label = "l";
    auto* derived = o->AddComponent<DerivedFromPlain>();
    const int before = world.updateListSize();
    Frames(1);
    EXPECT_EQ(world.updateListSize(), 2) << "the probe and the derived type; " << before << " before the first call";
    EXPECT_EQ(world.lateUpdateListSize(), 2) << "the probe and the late-only type";
    for (const Plain* p : plain) EXPECT_EQ(p->starts, 1) << "Start runs whatever the lists hold";
    journal.lines.clear();
    Frames(3);
    EXPECT_EQ(derived->updates, 4);
    EXPECT_EQ(journal.Matching("l:"), (Lines(3, "l:LateUpdate")));
    EXPECT_EQ(journal.Matching("p:Update"), (Lines(3, "p:Update")));

    // Off and on again: a type known to have no hook does not come back into the list.
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(world.updateListSize(), 2);
    EXPECT_EQ(world.lateUpdateListSize(), 2);
    EXPECT_EQ(world.liveComponentCount(), 53);
}

TEST_F(UpdateListTest, HooksRunInEnableOrderWithPlainComponentsBetween) {
    SceneObject* o = world.CreateObject("a");
    Probe* a = AddProbe(o, "a");
    o->AddComponent<Plain>();
    AddProbe(o, "b");
    auto* late = o->AddComponent<LateOnly>();
    late->label = "c";
    o->AddComponent<Plain>();
    AddProbe(o, "d");
    Frames(1);
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"a:Update", "b:Update", "d:Update", "a:LateUpdate", "b:LateUpdate",
                                    "c:LateUpdate", "d:LateUpdate"}));
    // Re-enabling moves a component to the end of both lists, as enabling always did.
    a->SetEnabled(false);
    a->SetEnabled(true);
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"b:Update", "d:Update", "a:Update", "b:LateUpdate", "c:LateUpdate",
                                    "d:LateUpdate", "a:LateUpdate"}));
}

TEST_F(UpdateListTest, EnableDisableAndDestroyDuringTheLoop) {
    struct Actor : Component {
        Probe* disable = nullptr;
        Probe* enable = nullptr;
        Probe* destroy = nullptr;
        bool done = false;

    protected:
        void Update() override {
            if (done) return;
            done = true;
            disable->SetEnabled(false);
            enable->SetEnabled(true);
            world().Destroy(destroy);
        }
    };
    SceneObject* o = world.CreateObject("a");
    auto* actor = o->AddComponent<Actor>();
    o->AddComponent<Plain>();
    Probe* disabled = AddProbe(o, "off");
    Probe* enabled = AddProbe(o, "on");
    enabled->SetEnabled(false);
    Probe* destroyed = AddProbe(o, "gone");
    actor->disable = disabled;
    actor->enable = enabled;
    actor->destroy = destroyed;
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"off:Start", "gone:Start", "off:OnDisable", "on:OnEnable", "gone:Update",
                                    "gone:LateUpdate", "gone:OnDisable", "gone:OnDestroy"}))
        << "a component disabled in the loop misses it; one destroyed in it runs to the end of the frame; one "
           "enabled in it starts next frame";
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"on:Start", "on:Update", "on:LateUpdate"}));
}

TEST_F(UpdateListTest, APlainComponentDisabledBeforeItsFirstFrameIsNeverCalled) {
    SceneObject* o = world.CreateObject("a");
    auto* p = o->AddComponent<Plain>();
    p->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(p->starts, 0);
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(p->starts, 1);
    EXPECT_EQ(world.updateListSize(), 0);
}

}  // namespace
