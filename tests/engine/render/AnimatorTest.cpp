/*
 * Checks how an animator moves between named states, poses bones and calls an operation on another
 * component when a state ends. The fixture builds an enemy whose listener sits on the root and
 * whose animator sits on a child, so an end event has to travel up the hierarchy to be counted.
 * Tests set triggers, step the world in sixtieths of a second and read the state name, state time
 * and death count. A trigger is taken up by a later step, not by the call that sets it, so a step
 * comes before each check of the new state.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

using namespace engine;

namespace {

// Stands in for an enemy: its Death operation is named by the death state.
class DeathListener : public Component {
    ENGINE_COMPONENT(DeathListener)
public:
    int deaths = 0;
    void Death() { ++deaths; }
    // Publishes the method under the text "Death"; the animator holds only that text as its end
    // event, so renaming one side alone breaks the call.
    void Describe(Fields& f) override { f.Operation("Death", &DeathListener::Death); }
};

class AnimatorTest : public RenderWorld {
protected:
    AnimatorTest() {
        root = world.CreateObject("Enemy");
        listener = root->AddComponent<DeathListener>();
        body = root->CreateChild("Body");
        leg = body->CreateChild("LegL");
        leg->transform.SetLocalPosition({0.2f, -0.5f, 0});
        // The body is switched off while its animator is filled in. An animator added to an active
        // object takes a default state at once, so the states have to be in place before
        // activation for "Run" to be the first.
        body->SetActive(false);
        animator = body->AddComponent<Animator>();
        animator->bones = {{Ref<SceneObject>(body), BoneRole::Body}, {Ref<SceneObject>(leg), BoneRole::LeftLeg}};
        animator->states = {{"Run", AnimatorMotion::Run, 0.6f, true, 1, true, "", ""},
                            {"Hit", AnimatorMotion::Hit, 0.3f, false, 1, true, "Run", ""},
                            {"Death", AnimatorMotion::Death, 1.0f, false, 1, false, "", "Death"}};
        animator->transitions = {{"Hit", "", "Hit"}, {"Death", "", "Death"}};
        body->SetActive(true);
    }
    SceneObject* root = nullptr;
    SceneObject* body = nullptr;
    SceneObject* leg = nullptr;
    DeathListener* listener = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesTheRigWhenDrawn) {
    EXPECT_EQ(animator->currentStateName(), "Run");
    const Quaternion before = leg->transform.localRotation();
    std::vector<Animator::PendingEvent> events;
    // Advance is called directly, with posing switched on, because the world's own steps are
    // headless. Nine steps of 1/60 are 0.15 s, a quarter of Run's 0.6 s.
    for (int i = 0; i < 9; ++i) animator->Advance(1.0f / 60, true, events);  // a quarter cycle: widest swing
    EXPECT_GT(Angle(before, leg->transform.localRotation()), 20.0f);
    EXPECT_NEAR(leg->transform.localPosition().x, 0.2f, 1e-5f);  // bind position kept
    // Headless frames keep the state running but leave the bones where they are.
    const Quaternion posed = leg->transform.localRotation();
    Frames(5);
    EXPECT_EQ(leg->transform.localRotation(), posed);
    EXPECT_NEAR(animator->stateTime(), 14.0f / 60, 1e-4f);
}

TEST_F(AnimatorTest, HitPlaysOnceThenReturns) {
    Frames(2);
    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    // One step entered Hit and eighteen more cover its 0.3 s, after which the state's own
    // follow-up name leads back to Run.
    Frames(18);  // 0.3 s
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(listener->deaths, 0);
}

TEST_F(AnimatorTest, DeathCallsTheOperationOnceWhenItsStateEnds) {
    animator->SetTrigger("Death");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Death");
    // With the entering step this makes 59 steps, just short of the 1.0 s state; the next two pass
    // its end.
    Frames(58);
    EXPECT_EQ(listener->deaths, 0);
    Frames(2);
    EXPECT_EQ(listener->deaths, 1);
    // Hits do not interrupt dying, and the event does not repeat.
    animator->SetTrigger("Hit");
    Frames(120);
    EXPECT_EQ(animator->currentStateName(), "Death");
    EXPECT_EQ(listener->deaths, 1);
}

TEST_F(AnimatorTest, ADisabledAnimatorFreezesAndKeepsItsTriggers) {
    Frames(5);
    animator->SetEnabled(false);
    const float frozenAt = animator->stateTime();
    animator->SetTrigger("Death");  // an enemy killed while frozen
    Frames(120);
    EXPECT_EQ(animator->stateTime(), frozenAt);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(listener->deaths, 0);
    animator->SetEnabled(true);
    // The kept trigger is taken up first, then Death needs its full 60 steps; 62 leaves a little
    // slack.
    Frames(62);
    EXPECT_EQ(listener->deaths, 1);
}

TEST_F(AnimatorTest, DeactivationResetsToTheDefaultState) {
    animator->SetTrigger("Death");
    Frames(30);
    root->SetActive(false);  // back to the pool
    root->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Run");
    // Death was cut off halfway, at 30 of 60 steps. Two further seconds would expose an end event
    // that survived the reset.
    Frames(120);
    EXPECT_EQ(listener->deaths, 0);
}

TEST_F(AnimatorTest, UnknownTriggersAndEventTargetsAreReported) {
    LogCapture log;
    animator->SetTrigger("Jump");
    EXPECT_TRUE(log.Contains("Render: animator has no trigger 'Jump'", LogLevel::Warning));
    // Index 2 is the Death state in the fixture's list, so reordering that list would break this
    // test.
    animator->states[2].endEvent = "Explode";
    animator->SetTrigger("Death");
    Frames(65);
    EXPECT_TRUE(log.Contains("Render: no component answers the animation event 'Explode'", LogLevel::Warning));
}

TEST_F(AnimatorTest, WithoutStatesTheStandardOnesExist) {
    SceneObject* o = world.CreateObject("Plain");
    auto* a = o->AddComponent<Animator>();
    EXPECT_EQ(a->currentStateName(), "Idle");
    // No transitions were set up here either, so the standard set has to answer both triggers, and
    // Death has to cut in on a Hit that is one step old.
    a->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Hit");
    a->SetTrigger("Death");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Death");
}

}  // namespace
