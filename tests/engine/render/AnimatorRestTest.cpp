// Headless, an animator at rest (a loop without end events, no trigger) is not advanced every frame. Whatever is
// done to it, it must behave as one advanced every frame: the same states at the same frames, the same end events
// in the same order, the same state time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"

using namespace engine;

namespace {

std::vector<std::string>* gDeaths = nullptr;

// Stands in for an enemy: its Death operation is named by the death state and notes the frame and the name.
class RestDeathListener : public Component {
    ENGINE_COMPONENT(RestDeathListener)
public:
    int deaths = 0;
    void Death() {
        ++deaths;
        if (gDeaths) gDeaths->push_back(gameObject().name + "@" + std::to_string(Time::frameCount()));
    }
    void Describe(Fields& f) override { f.Operation("Death", &RestDeathListener::Death); }
};

class AnimatorRestTest : public RenderWorld {
protected:
    AnimatorRestTest() { gDeaths = &deaths; }
    ~AnimatorRestTest() override { gDeaths = nullptr; }

    Animator* Rig(const std::string& name) {
        SceneObject* root = world.CreateObject(name);
        root->SetActive(false);
        root->AddComponent<RestDeathListener>();
        auto* a = root->AddComponent<Animator>();
        a->states = {{"Run", AnimatorMotion::Run, 0.6f, true, 1, true, "", ""},
                     {"Hit", AnimatorMotion::Hit, 0.3f, false, 1, true, "Run", ""},
                     {"Death", AnimatorMotion::Death, 1.0f, false, 1, false, "", "Death"}};
        a->transitions = {{"Hit", "", "Hit"}, {"Death", "", "Death"}};
        root->SetActive(true);
        return a;
    }
    static int Deaths(const Animator& a) { return a.gameObject().GetComponent<RestDeathListener>()->deaths; }

    std::vector<std::string> deaths;
};

TEST_F(AnimatorRestTest, AnAnimatorAtRestBehavesAsOneAdvancedEveryFrame) {
    Animator* tested = Rig("Tested");
    // The reference is advanced by hand every frame, as the system advanced every animator before.
    Animator* reference = Rig("Reference");
    reference->SetEnabled(false);
    bool referenceRuns = true;
    std::vector<Animator::PendingEvent> events;

    enum class Act { Hit, Death, PlayHit, Pause, Resume, Disable, Enable };
    struct Step {
        int frame;
        const char* what;
        Act act;
    };
    const Step script[] = {
        {10, "a hit while running", Act::Hit},
        {100, "a hit long after settling", Act::Hit},
        {101, "a hit during the hit", Act::Hit},
        {150, "pause", Act::Pause},
        {160, "a hit while paused", Act::Hit},
        {200, "resume", Act::Resume},
        {250, "played without a trigger", Act::PlayHit},
        {300, "disabled after settling", Act::Disable},
        {320, "killed while disabled", Act::Death},
        {360, "enabled again", Act::Enable},
    };
    size_t next = 0;
    float pausedTime = -1;
    float frozenTime = -1;
    for (int frame = 1; frame <= 480; ++frame) {
        std::string what = "frame " + std::to_string(frame);
        while (next < std::size(script) && script[next].frame == frame) {
            const Step& s = script[next++];
            what += std::string(" after ") + s.what;
            for (Animator* a : {tested, reference}) {
                switch (s.act) {
                    case Act::Hit: a->SetTrigger("Hit"); break;
                    case Act::Death: a->SetTrigger("Death"); break;
                    case Act::PlayHit: a->Play("Hit"); break;
                    case Act::Pause: world.time.timeScale = 0; break;
                    case Act::Resume: world.time.timeScale = 1; break;
                    case Act::Disable:
                        if (a == tested) a->SetEnabled(false);
                        referenceRuns = false;
                        break;
                    case Act::Enable:
                        if (a == tested) a->SetEnabled(true);
                        referenceRuns = true;
                        break;
                }
            }
        }
        world.Step();
        if (referenceRuns) {
            events.clear();
            reference->Advance(world.time.deltaTime, false, events);
            for (const auto& e : events) reference->RunEndEvent(e.state);
        }
        SCOPED_TRACE(what);
        ASSERT_EQ(tested->currentStateName(), reference->currentStateName());
        ASSERT_NEAR(tested->stateTime(), reference->stateTime(), 1e-4f);
        ASSERT_EQ(Deaths(*tested), Deaths(*reference));
        if (frame == 150) pausedTime = tested->stateTime();
        if (frame > 150 && frame < 160) {
            ASSERT_EQ(tested->stateTime(), pausedTime) << "a pause holds it exactly";
        }
        if (frame == 299) {
            ASSERT_EQ(world.animation().awakeAnimatorCount(), 0) << "settled: nothing to advance";
        }
        if (frame == 300) frozenTime = tested->stateTime();
        if (frame > 300 && frame < 360) {
            ASSERT_EQ(tested->stateTime(), frozenTime) << "a disabled animator freezes";
        }
    }
    EXPECT_EQ(Deaths(*tested), 1);
}

TEST_F(AnimatorRestTest, APooledRigComesBackFreshAfterSettling) {
    Animator* a = Rig("Enemy");
    Frames(120);
    ASSERT_EQ(world.animation().awakeAnimatorCount(), 0);
    a->gameObject().SetActive(false);  // back to the pool
    Frames(30);
    a->gameObject().SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_EQ(a->stateTime(), 0.0f) << "the time at rest before it went away is not carried over";
    Frames(60);
    EXPECT_NEAR(a->stateTime(), 1.0f, 1e-4f);
    a->SetTrigger("Death");
    Frames(61);
    EXPECT_EQ(Deaths(*a), 1);
}

TEST_F(AnimatorRestTest, EndEventsOfOneFrameRunInTheOrderAnimatorsWereEnabled) {
    Animator* first = Rig("First");
    Animator* second = Rig("Second");
    Animator* third = Rig("Third");
    Frames(60);  // all at rest
    // Woken in the other order: the list of those advanced every frame is then third, first.
    third->SetTrigger("Death");
    first->SetTrigger("Death");
    (void)second;
    Frames(62);
    ASSERT_EQ(deaths.size(), 2u);
    const std::string frame = deaths[0].substr(deaths[0].find('@'));
    EXPECT_EQ(deaths, (std::vector<std::string>{"First" + frame, "Third" + frame}));
}

}  // namespace
