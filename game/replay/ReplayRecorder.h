#pragma once
// Records a session as it plays: every frame's input as it reached the game, the screen whenever it changes, a
// state hash every second of steps and each run's end (from the run report). It appends a piece to its file at
// every autosave (kAutosaveFrames) and at each run's end, so a killed process loses at most the seconds since.

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/Input.h"
#include "replay/ReplayFile.h"
#include "replay/StateHash.h"

namespace engine {
class World;
}

// Steps between two autosaves of the recording: five seconds at the fixed step.
inline constexpr int kAutosaveFrames = 300;

class ReplayRecorder : public engine::InputTap {
public:
    explicit ReplayRecorder(engine::World& world);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Starts the file `file` (replacing one there) with `header` and taps the world's input. False with `error`
    // when the file cannot be written; nothing is tapped then.
    bool Start(const std::string& file, const ReplayHeader& header, std::string& error);
    void OnInputFrame(int frame, const std::vector<engine::InputEvent>& applied) override;
    // Appends what was recorded since the last write. False once a write failed (said once in the log).
    bool Flush();
    // Ends the session at the last frame recorded, writes it and stops tapping.
    bool Finish();
    // Stops tapping, leaving the file as the last write left it (a run that stopped: quit or resumed later).
    void Stop();

    const std::string& file() const { return file_; }
    int lastFrame() const { return lastFrame_; }
    int runsEnded() const { return runsEnded_; }
    // Called after a run's end was written (the file then holds the session up to it).
    std::function<void()> onRunEnd;

private:
    bool Append(const std::string& bytes);
    engine::World& world_;
    std::string file_;
    ReplayPieceWriter writer_;
    StateHasher hasher_;
    ReplayScreen screen_;
    bool screenWritten_ = false;
    bool tapping_ = false;
    bool failed_ = false;
    int lastFrame_ = 0;
    int lastFlush_ = 0;
    int runsEnded_ = 0;
};

// The report's end of run `index` as a replay keeps it.
ReplayRunEnd RunEndOf(int index);
