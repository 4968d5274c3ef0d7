// The lifecycle of components, deferred destruction and weak references.

#include <gtest/gtest.h>

#include "engine/core/DevelopmentBuild.h"
#include "engine/core/Routine.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so world and journal are not carried over from
// one to the next. Within a test the journal keeps growing, so it is cleared wherever only the
// later lines matter.
class LifecycleTest : public WorldFixture {};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    SceneObject* o = world.CreateObject("a");
    // Label is set after AddComponent, so creation hooks of this probe log under the default label.
    o->AddComponent<Probe>();
    EXPECT_EQ(journal.lines, (Lines{"probe:Awake", "probe:OnEnable"}));
    journal.lines.clear();
    Frames(2);
    // Start runs once, ahead of the first Update, so two frames give five lines and not six.
    EXPECT_EQ(journal.lines, (Lines{"probe:Start", "probe:Update", "probe:LateUpdate", "probe:Update",
                                    "probe:LateUpdate"}));
    journal.lines.clear();
    world.Destroy(o);
    EXPECT_TRUE(journal.lines.empty()) << "destruction waits for the end of the frame";
    world.Step();
    // The object still gets its Update and LateUpdate in the frame that destroys it; OnDisable and
    // OnDestroy follow after both.
    EXPECT_EQ(journal.lines, (Lines{"probe:Update", "probe:LateUpdate", "probe:OnDisable", "probe:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationBeforeAwake) {
    SceneObject* parent = world.CreateObject("parent");
    parent->SetActive(false);
    SceneObject* child = parent->CreateChild("child");
    // The child's own flag is on, but its inactive parent holds back even Awake, so adding the
    // probe logs nothing.
    AddProbe(child, "c");
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"c:Awake", "c:OnEnable"}));
    journal.lines.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"c:OnDisable", "c:OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotUpdated) {
    SceneObject* o = world.CreateObject("a");
    Probe* p = AddProbe(o, "p");
    // Awake and OnEnable ran when the probe was added, but Start has not, as no frame has passed.
    // The clear below drops those lines and the OnDisable.
    p->SetEnabled(false);
    journal.lines.clear();
    Frames(2);
    EXPECT_EQ(p->updates, 0);
    p->SetEnabled(true);
    // Start was put off, not lost: it runs in the first frame after enabling, ahead of Update.
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        SceneObject* target = nullptr;
        Probe* made = nullptr;
        void Update() override {
            // The guard makes one probe only; Update runs again in the second frame.
            if (!made) {
                made = target->AddComponent<Probe>();
                // Set after AddComponent, so Awake and OnEnable carry the default label and the
                // "late:" filter below leaves them out.
                made->label = "late";
            }
        }
    };
    SceneObject* o = world.CreateObject("a");
    auto* s = o->AddComponent<Spawner>();
    s->target = o;
    Frames(1);
    ASSERT_NE(s->made, nullptr);
    EXPECT_EQ(s->made->updates, 0);
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.Matching("late:"), (Lines{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, WeakReferencesReadAbsentAfterDestruction) {
    SceneObject* o = world.CreateObject("a");
    Probe* p = AddProbe(o, "p");
    Ref<SceneObject> ro = o;
    Ref<Probe> rp = p;
    world.Destroy(o);
    EXPECT_TRUE(ro) << "still alive until the end of the frame";
    // The object may still be read through its raw pointer here; after the step, o and p point to
    // freed objects and only the references may be asked.
    EXPECT_TRUE(o->destroyRequested());
    world.Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.Get(), nullptr);
    // A new object in the freed slot is not mistaken for the old one.
    SceneObject* fresh = world.CreateObject("b");
    EXPECT_FALSE(ro);
    EXPECT_NE(fresh->GetInstanceID(), 0);
}

using RefDeathTest = LifecycleTest;

TEST_F(RefDeathTest, ArrowOnAnAbsentTargetStopsADevelopmentBuild) {
    if constexpr (!kDevelopmentBuild) GTEST_SKIP() << "release builds trust the caller";
    // This style runs the test program anew for each expected death instead of only forking, so
    // the child repeats the set-up above before it reaches the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SceneObject* destroyed = world.CreateObject("gone");
    const Ref<SceneObject> gone = destroyed;
    world.Destroy(destroyed);
    world.Step();
    struct Case {
        const char* name;
        Ref<SceneObject> ref;
    };
    // Two ways to be absent, a reference never given a target and one that outlived it, must stop
    // with the same message, through the arrow and the star alike.
    const Case cases[] = {{"never set", Ref<SceneObject>()}, {"destroyed", gone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH((void)c.ref->name, "the target is absent");
        EXPECT_DEATH((void)(*c.ref).name, "the target is absent");
    }
    // Present targets pass.
    const Ref<SceneObject> live = world.CreateObject("here");
    EXPECT_EQ(live->name, "here");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = world.CreateObject("a");
    Probe* p = AddProbe(o, "p");
    world.Destroy(p);
    world.Step();
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    // The object outlives its component, so a reference taken now still finds it present.
    EXPECT_TRUE(Ref<SceneObject>(o));
}

TEST_F(LifecycleTest, TimedDestroyWaitsScaledTime) {
    SceneObject* o = world.CreateObject("a");
    Ref<SceneObject> r = o;
    world.Destroy(o, 0.5f);
    // The checks close in on the moment from both sides: present after 29 frames, gone after 31,
    // with the exact frame left open.
    Frames(29);
    EXPECT_TRUE(r);
    Frames(2);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, LookupsOnAndBelowAnObject) {
    SceneObject* root = world.CreateObject("root");
    SceneObject* a = root->CreateChild("a");
    SceneObject* b = a->CreateChild("b");
    Probe* pb = AddProbe(b, "b");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    // The search upwards starts at the object itself, so b finds its own probe.
    EXPECT_EQ(b->GetComponentInParent<Probe>(), pb);
    // The path is relative to the object searched, so "root" is not part of it, whereas Path()
    // below starts with it.
    EXPECT_EQ(root->transform.Find("a/b"), &b->transform);
    // Switching off a hides b's probe from searches too, though b itself was not touched; passing
    // true finds it again.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pb);
    std::vector<Probe*> all;
    root->GetComponentsInChildren<Probe>(all, true);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr) << "only active components are found";
    a->SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), pb);
    EXPECT_EQ(b->Path(), "root/a/b");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacement) {
    SceneObject* p = world.CreateObject("p");
    p->transform.SetPosition({10, 0, 0});
    p->transform.SetEulerAngles({0, 90, 0});
    SceneObject* c = world.CreateObject("c");
    c->transform.SetPosition({1, 2, 3});
    // True keeps the world placement: c stays at (1, 2, 3) although its new parent is moved and
    // turned.
    c->transform.SetParent(&p->transform, true);
    EXPECT_NEAR(glm::distance(c->transform.position(), Vector3(1, 2, 3)), 0, 1e-4);
    SceneObject* d = world.CreateObject("d");
    d->transform.SetLocalPosition({0, 0, 1});
    // False keeps the local placement, so the world position changes: the parent's 10 plus the
    // turned offset of 1 gives x = 11.
    d->transform.SetParent(&p->transform, false);
    // Local (0,0,1) under a parent turned 90 degrees: forward becomes +X.
    EXPECT_NEAR(glm::distance(d->transform.position(), Vector3(11, 0, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(p->transform.forward(), Vector3(1, 0, 0)), 0, 1e-4);
    d->transform.SetParent(nullptr);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(scene->rootCount(), 2) << "p and d; c stays under p";
}

TEST_F(LifecycleTest, DeactivatingTheParentOfAMovedChildStopsIt) {
    SceneObject* p = world.CreateObject("p");
    SceneObject* c = world.CreateObject("c");
    Probe* probe = AddProbe(c, "c");
    p->SetActive(false);
    journal.lines.clear();
    // The move itself switches c off, because its new parent is already inactive. OnDisable runs
    // inside SetParent without waiting for a frame, and nothing is destroyed.
    c->transform.SetParent(&p->transform);
    EXPECT_EQ(journal.lines, (Lines{"c:OnDisable"}));
    EXPECT_FALSE(probe->isActiveAndEnabled());
}

}  // namespace
