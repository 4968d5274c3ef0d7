#pragma once
// The replays of the save folder, in its "replays" folder: the session being recorded (current.hdreplay), the
// kept ones (one per ended run, "run-<UTC date and time>.hdreplay", the session up to that run's end) and the
// runs that stopped before their end ("stopped-<date>.hdreplay": a quit or a killed process). The newest
// kKeptReplays of the kept and stopped ones stay; older ones are removed.

#include <string>
#include <vector>

inline constexpr int kKeptReplays = 10;

class ReplayShelf {
public:
    explicit ReplayShelf(std::string saveDir);
    const std::string& folder() const { return folder_; }
    // The folder exists (made when missing); false with `error` when it cannot be made.
    bool Prepare(std::string& error);
    std::string CurrentFile() const;
    // A session that stopped during a run left its recording: moves it aside as a stopped replay, so that the
    // new session's recording cannot overwrite it. The name it got, or "" when there was none.
    std::string SetAsideCurrent();
    // Keeps a copy of the current file (whole: the recorder has just written it), closed with a session's end, as
    // the replay of the run that just ended. The name it got, or "" (with a warning in the log) when it cannot be
    // written.
    std::string KeepRun();
    // Removes the current recording (a session that ended outside a run has nothing to keep).
    void DropCurrent();
    // Kept and stopped replays, oldest first.
    std::vector<std::string> Kept() const;
    // Removes all but the newest kKeptReplays.
    void Prune();

private:
    std::string Fresh(const std::string& prefix) const;
    std::string folder_;
};
