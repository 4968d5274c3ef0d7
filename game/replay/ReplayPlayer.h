#pragma once
// Plays a replay into a world: every frame's recorded input instead of the window's, the recorded screen, and,
// while it plays, a check of the world against the recording: the state hash wherever one was recorded and every
// run's end. The first difference is kept (the frame and what differed); the game plays on to the recording's
// last frame either way.

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "replay/ReplayFile.h"
#include "replay/StateHash.h"

namespace engine {
class World;
}

class ReplayPlayer : public engine::InputFeed {
public:
    ReplayPlayer(engine::World& world, const Replay& replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Feeds the world's input from now on.
    void Start();
    // Gives the input back to the window (and the drivers).
    void Stop();
    void FeedFrame(int frame, std::vector<engine::InputEvent>& out) override;

    // Every recorded frame has been fed.
    bool done() const { return fed_ >= replay_.lastFrame; }
    int framesFed() const { return fed_; }
    // The first frame at which the world differs from the recording (0 while none), and how.
    int divergedAt() const { return divergedAt_; }
    const std::string& divergence() const { return divergence_; }
    // After the last frame: the recording's runs against the ones played, one line each way when they differ.
    bool SameRunsAsRecorded(std::string& why) const;

private:
    void Diverged(int frame, std::string what);
    engine::World& world_;
    const Replay& replay_;
    StateHasher hasher_;
    ReplayScreen screen_;
    size_t nextInput_ = 0, nextScreen_ = 0, nextHash_ = 0, nextRun_ = 0;
    int fed_ = 0;
    int runsSeen_ = 0;  // runs of the report before the replay began
    int divergedAt_ = 0;
    std::string divergence_;
    bool feeding_ = false;
};

// "win, 900 s, 3120 kills, 14 picks, 812.5 damage taken"
std::string DescribeRunEnd(const ReplayRunEnd& end);
