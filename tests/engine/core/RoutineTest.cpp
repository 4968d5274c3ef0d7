// Timed routines: waits, hosts, stopping and the frame slot they run in.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Runs coroutines on a component and steps the world to see when each one resumes. StartRoutine
// carries a routine to its first wait at once, and each later step depends on Frames, so the
// expected counts are the start plus the frames that followed. The routines report through
// pointers to locals of the test, which therefore have to outlive them. The waits in seconds rely
// on fixed steps, thirty to half a second.
class RoutineTest : public WorldFixture {
protected:
    // The name labels both the object and its probe, and the order test below finds it as the
    // prefix of the journal lines.
    Component* Host(const char* name = "host") { return AddProbe(world.CreateObject(name), name); }
};

// Counts before it waits, so the start alone gives 1. It never ends by itself; only its host or
// its handle can stop it.
Routine Count(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

Routine Mark(bool* done, float seconds, bool real) {
    if (real) {
        co_await WaitRealSeconds(seconds);
    } else {
        co_await WaitSeconds(seconds);
    }
    *done = true;
}

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenOncePerFrame) {
    int n = 0;
    Component* host = Host();
    host->StartRoutine(Count(&n));
    EXPECT_EQ(n, 1);
    Frames(3);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
    bool scaled = false, real = false;
    Component* host = Host();
    host->StartRoutine(Mark(&scaled, 0.5f, false));
    host->StartRoutine(Mark(&real, 0.5f, true));
    Time::SetTimeScale(0);
    // Forty frames are past the thirty that half a second takes, so the real wait ends while the
    // scaled one has not advanced at all.
    Frames(40);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    Frames(29);
    EXPECT_FALSE(scaled);
    // The scaled wait still needed its full thirty steps; 29 + 2 passes that by one.
    Frames(2);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, HalfASecondIsThirtyFixedSteps) {
    bool done = false;
    Host()->StartRoutine(Mark(&done, 0.5f, false));
    Frames(29);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DeactivatingTheHostEndsItsRoutinesForGood) {
    int n = 0;
    Component* host = Host();
    RoutineHandle h = host->StartRoutine(Count(&n));
    EXPECT_TRUE(h.running());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(h.running());
    host->gameObject().SetActive(true);
    Frames(3);
    // Only the synchronous start counted; activating the object again does not bring the routine
    // back.
    EXPECT_EQ(n, 1);
    host->StopRoutine(h);  // stopping an ended routine does nothing
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, DisablingTheHostComponentDoesNotStopIt) {
    int n = 0;
    Component* host = Host();
    host->StartRoutine(Count(&n));
    host->SetEnabled(false);
    Frames(2);
    // One from the start and two from the frames, unlike deactivating the object, which ends the
    // routine.
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
    int n = 0;
    Component* host = Host();
    RoutineHandle h = host->StartRoutine(Count(&n));
    world.Destroy(&host->gameObject());
    Frames(3);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(n, 2) << "it still runs in the frame of the Destroy call";
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    int n = 0;
    Component* host = Host();
    host->gameObject().SetActive(false);
    LogCapture log;
    // Calling Count only creates the routine; its first step belongs to StartRoutine, so a refused
    // start leaves n at 0.
    RoutineHandle h = host->StartRoutine(Count(&n));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RoutineTest, AStoppedRoutineContinuesWhereItStoppedWhenStartedAgain) {
    std::vector<int> steps;
    // The list comes in as a parameter because a coroutine copies its parameters into its own
    // frame, but not a lambda's captures.
    auto body = [](std::vector<int>* out) -> Routine {
        for (int i = 0; i < 5; ++i) {
            out->push_back(i);
            co_await NextFrame();
        }
    };
    Component* host = Host();
    // Kept in a variable so that the same coroutine, with its loop counter, can be started twice.
    Routine r = body(&steps);
    RoutineHandle h = host->StartRoutine(r);
    Frames(1);
    host->StopRoutine(h);
    Frames(3);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    host->StartRoutine(r);
    // The restart resumes at once, behind the wait that followed 1, so 2 is added without another
    // frame.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterItEnds) {
    std::vector<std::string> order;
    auto inner = [](std::vector<std::string>* out) -> Routine {
        out->push_back("inner start");
        co_await NextFrame();
        co_await NextFrame();
        out->push_back("inner end");
    };
    // This one does capture `inner`, so the lambda object has to live until the await has used it.
    auto outer = [inner](std::vector<std::string>* out) -> Routine {
        out->push_back("outer start");
        co_await inner(out);
        out->push_back("outer end");
    };
    Host()->StartRoutine(outer(&order));
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, RoutinesRunAfterUpdateAndBeforeLateUpdate) {
    Component* host = Host("h");
    auto body = [](Journal* j) -> Routine {
        for (;;) {
            co_await NextFrame();
            j->Add("h:Routine");
        }
    };
    host->StartRoutine(body(&journal));
    Frames(1);
    // Drops the lines of the first frame, which may hold one-off creation calls, and leaves one
    // regular frame to compare.
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"h:Update", "h:Routine", "h:LateUpdate"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int flag = 0;
    bool done = false;
    auto body = [](int* f, bool* d) -> Routine {
        co_await WaitUntil([f] { return *f == 1; });
        *d = true;
    };
    Host()->StartRoutine(body(&flag, &done));
    Frames(3);
    EXPECT_FALSE(done);
    flag = 1;
    Frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
