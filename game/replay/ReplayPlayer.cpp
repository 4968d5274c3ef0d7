#include "replay/ReplayPlayer.h"

#include <cinttypes>
#include <cstdio>

#include "engine/runtime/World.h"
#include "replay/ReplayRecorder.h"
#include "report/GameReport.h"

std::string DescribeRunEnd(const ReplayRunEnd& e) {
    char line[160];
    std::snprintf(line, sizeof line, "%s, %.0f s, %d kills, %d picks, %.1f damage taken", e.win ? "win" : "loss",
                  e.timeSurvived, e.kills, e.picks, e.damageTaken);
    return line;
}

ReplayPlayer::ReplayPlayer(engine::World& world, const Replay& replay) : world_(world), replay_(replay) {}

ReplayPlayer::~ReplayPlayer() { Stop(); }

void ReplayPlayer::Start() {
    runsSeen_ = static_cast<int>(GameReport::Instance().runs.size());
    world_.input().SetFeed(this);
    feeding_ = true;
}

void ReplayPlayer::Stop() {
    if (!feeding_) return;
    world_.input().SetFeed(nullptr);
    feeding_ = false;
}

void ReplayPlayer::Diverged(int frame, std::string what) {
    if (divergedAt_ != 0) return;
    divergedAt_ = frame;
    divergence_ = std::move(what);
}

void ReplayPlayer::FeedFrame(int frame, std::vector<engine::InputEvent>& out) {
    fed_ = frame;
    for (; nextScreen_ < replay_.screens.size() && replay_.screens[nextScreen_].frame <= frame; ++nextScreen_) {
        screen_ = replay_.screens[nextScreen_].screen;
    }
    // Every frame: a window's own events would set its size otherwise.
    engine::ScreenState& s = world_.screen;
    s.width = screen_.width;
    s.height = screen_.height;
    s.fullScreen = screen_.fullScreen;
    s.dpi = screen_.dpi;
    for (; nextHash_ < replay_.hashes.size() && replay_.hashes[nextHash_].frame <= frame; ++nextHash_) {
        const ReplayHash& h = replay_.hashes[nextHash_];
        if (h.frame != frame) continue;
        const uint64_t now = hasher_.Hash(world_);
        if (now != h.hash) {
            char what[160];
            std::snprintf(what, sizeof what, "the world's state hash is %016" PRIx64 ", recorded %016" PRIx64, now,
                          h.hash);
            Diverged(frame, what);
        }
    }
    // Runs that ended in an earlier frame: the recording wrote each at the frame in which it ended.
    const int played = static_cast<int>(GameReport::Instance().runs.size()) - runsSeen_;
    for (; nextRun_ < replay_.runs.size() && replay_.runs[nextRun_].frame < frame; ++nextRun_) {
        const int index = static_cast<int>(nextRun_);
        const ReplayRun& recorded = replay_.runs[nextRun_];
        if (index >= played) {
            Diverged(recorded.frame, "run " + std::to_string(index + 1) + " ended here in the recording (" +
                                         DescribeRunEnd(recorded.end) + ") but plays on");
            continue;
        }
        const ReplayRunEnd now = RunEndOf(runsSeen_ + index);
        if (!(now == recorded.end)) {
            Diverged(recorded.frame, "run " + std::to_string(index + 1) + " ended " + DescribeRunEnd(now) +
                                         ", recorded " + DescribeRunEnd(recorded.end));
        }
    }
    if (played > static_cast<int>(nextRun_)) {
        Diverged(frame - 1, "run " + std::to_string(played) + " ended here (" +
                                DescribeRunEnd(RunEndOf(runsSeen_ + played - 1)) + "), not in the recording");
    }
    for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame; ++nextInput_) {
        if (replay_.inputs[nextInput_].frame == frame) out.push_back(replay_.inputs[nextInput_].event);
    }
}

bool ReplayPlayer::SameRunsAsRecorded(std::string& why) const {
    const int played = static_cast<int>(GameReport::Instance().runs.size()) - runsSeen_;
    if (played != static_cast<int>(replay_.runs.size())) {
        why = std::to_string(played) + " runs ended, the recording has " + std::to_string(replay_.runs.size());
        return false;
    }
    for (int i = 0; i < played; ++i) {
        const ReplayRunEnd now = RunEndOf(runsSeen_ + i);
        if (!(now == replay_.runs[static_cast<size_t>(i)].end)) {
            why = "run " + std::to_string(i + 1) + " ended " + DescribeRunEnd(now) + ", recorded " +
                  DescribeRunEnd(replay_.runs[static_cast<size_t>(i)].end);
            return false;
        }
    }
    return true;
}
