// The session clock and the timer label on a small level: counts, the stop at the car's destruction and the win
// at the exit time, the full 900 seconds advanced by the fixed step.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/TextLabel.h"
#include "session/SesionTimeC.h"
#include "session/TimerUI.h"
#include "support/GameRootFixture.h"

using namespace engine;

namespace {

// Runs a session clock inside a game root and checks what comes out of it: the published counts,
// the level-end signal and the text of the timer label. The fixture subscribes the log to both
// events before the clock exists, so that even the first published zero is recorded. Each test
// then starts the run through the hub, advances frames and compares log, clock and label.
struct ClockLog {
    std::vector<int> ticks;
    std::vector<bool> ends;
    void Tick(int v) { ticks.push_back(v); }
    void End(bool win) { ends.push_back(win); }
};

class SessionClockTest : public GameRootFixture {
protected:
    void SetUp() override {
        hub->OnTimerTick.Add(&log, &ClockLog::Tick);
        game->OnLevelEnd.Add(&log, &ClockLog::End);
        Frames(2);
        clock = world.CreateObject("Clock")->AddComponent<SesionTimeC>();
        auto timer = std::make_unique<SceneObject>("Timer");
        label = timer->AddComponent<TextLabel>();
        timerUI = timer->AddComponent<TimerUI>();
        timerUI->text = label;
        timerUI->format = "{0:00}:{1:00}";
        world.Attach(std::move(timer), nullptr);
        Frames(1);
    }
    // Rounds to the nearest frame at 60 frames a second: 125.7 s gives 7542 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    ClockLog log;
    SesionTimeC* clock = nullptr;
    TimerUI* timerUI = nullptr;
    TextLabel* label = nullptr;
};

TEST_F(SessionClockTest, PublishesZeroThenEveryWholeSecondOfTheRun) {
    EXPECT_EQ(log.ticks, std::vector<int>{0});
    Seconds(2);
    EXPECT_EQ(log.ticks, std::vector<int>{0}) << "idle until the run starts";
    hub->StartSession();
    EXPECT_FLOAT_EQ(clock->sesionStartTime, Time::time());
    // The extra half second keeps the sample away from the moment at which the count changes, so
    // one frame of drift cannot turn 3 into 4.
    Seconds(3.5);
    EXPECT_EQ(log.ticks, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(clock->time, 3);
    EXPECT_EQ(label->text, "00:03");
}

TEST_F(SessionClockTest, PausedTimeDoesNotCount) {
    hub->StartSession();
    Seconds(2.2);
    world.time.timeScale = 0;
    Seconds(5);
    world.time.timeScale = 1;
    Seconds(1);
    // 2.2 s and 1 s of running time make 3.2 s; with the five paused seconds the count would be 8.
    EXPECT_EQ(clock->time, 3);
}

TEST_F(SessionClockTest, TheCarsDestructionStopsTheClock) {
    hub->StartSession();
    Seconds(125.7);
    hub->PlayerDeath({0, 0, 0});
    const size_t ticks = log.ticks.size();
    Seconds(10);
    EXPECT_EQ(clock->time, 125);
    EXPECT_EQ(log.ticks.size(), ticks) << "nothing more is published";
    EXPECT_EQ(label->text, "02:05");
    EXPECT_TRUE(log.ends.empty()) << "no win after the destruction";
}

TEST_F(SessionClockTest, RunIsWonWhenTheCountReachesTheExitTime) {
    ASSERT_EQ(clock->exitTime, 900);
    hub->StartSession();
    Seconds(899.5);
    EXPECT_TRUE(log.ends.empty());
    Seconds(1);
    EXPECT_EQ(log.ends, std::vector<bool>{true});
    EXPECT_EQ(clock->time, 900);
    EXPECT_EQ(label->text, "15:00");
    // Every count appears once, in order: the clock never repeats a second.
    ASSERT_EQ(log.ticks.size(), 901u);
    for (int i = 0; i <= 900; ++i) ASSERT_EQ(log.ticks[static_cast<size_t>(i)], i);
    // Running on past the win shows that the end is signalled once and not again on later frames.
    Seconds(3);
    EXPECT_EQ(log.ends.size(), 1u);
}

TEST_F(SessionClockTest, AnExitTimeOfZeroWinsAtTheStart) {
    clock->exitTime = 0;
    hub->StartSession();
    // No frame runs after StartSession, so the win has to be raised inside that call.
    EXPECT_EQ(log.ends, std::vector<bool>{true});
}

}  // namespace
