#include "replay/ReplayRecorder.h"

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "report/GameReport.h"

ReplayRunEnd RunEndOf(int index) {
    const RunRecord& r = GameReport::Instance().runs.at(static_cast<size_t>(index));
    return {r.win, static_cast<double>(r.timeSurvived), r.kills, static_cast<int>(r.picks.size()), r.damageTaken};
}

ReplayRecorder::ReplayRecorder(engine::World& world) : world_(world) {}

ReplayRecorder::~ReplayRecorder() { Stop(); }

bool ReplayRecorder::Start(const std::string& file, const ReplayHeader& header, std::string& error) {
    file_ = file;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << EncodeReplayStart(header);
    out.flush();
    if (!out) {
        error = "cannot write the replay " + file;
        return false;
    }
    runsEnded_ = static_cast<int>(GameReport::Instance().runs.size());
    world_.input().SetTap(this);
    tapping_ = true;
    return true;
}

void ReplayRecorder::OnInputFrame(int frame, const std::vector<engine::InputEvent>& applied) {
    lastFrame_ = frame;
    // Runs that ended in the frame before this one, written at that frame.
    bool ranEnded = false;
    while (runsEnded_ < static_cast<int>(GameReport::Instance().runs.size())) {
        writer_.RunEnd(frame - 1, RunEndOf(runsEnded_++));
        ranEnded = true;
    }
    const engine::ScreenState& s = world_.screen;
    const ReplayScreen screen{s.width, s.height, s.fullScreen, s.dpi};
    if (!screenWritten_ || !(screen == screen_)) {
        writer_.Screen(frame, screen);
        screen_ = screen;
        screenWritten_ = true;
    }
    if ((frame - 1) % kHashEveryFrames == 0) writer_.Hash(frame, hasher_.Hash(world_));
    for (const engine::InputEvent& e : applied) writer_.Input(frame, e);
    if (ranEnded) {
        if (Flush() && onRunEnd) onRunEnd();
    } else if (frame - lastFlush_ >= kAutosaveFrames) {
        Flush();
    }
}

bool ReplayRecorder::Append(const std::string& bytes) {
    if (failed_) return false;
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << bytes;
    out.flush();
    if (!out) {
        failed_ = true;
        engine::Log::Warning("Replay: cannot write " + file_ + "; this session's replay stops here");
        return false;
    }
    return true;
}

bool ReplayRecorder::Flush() {
    lastFlush_ = lastFrame_;
    writer_.Reached(lastFrame_);
    return Append(writer_.TakePiece());
}

bool ReplayRecorder::Finish() {
    if (!tapping_) return !failed_;
    // Runs that ended in the last frame: written, and kept, before the session's end.
    bool ranEnded = false;
    while (runsEnded_ < static_cast<int>(GameReport::Instance().runs.size())) {
        writer_.RunEnd(lastFrame_, RunEndOf(runsEnded_++));
        ranEnded = true;
    }
    if (ranEnded && Flush() && onRunEnd) onRunEnd();
    writer_.End(lastFrame_);
    const bool ok = Append(writer_.TakePiece());
    Stop();
    return ok;
}

void ReplayRecorder::Stop() {
    if (!tapping_) return;
    if (!writer_.empty()) Flush();
    world_.input().SetTap(nullptr);
    tapping_ = false;
}
