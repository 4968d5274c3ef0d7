#include "ReplayMode.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandLine.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "replay/BuildIdentity.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayShelf.h"

namespace {

std::string ReadWhole(const std::string& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

// The preferences as the world read them, in prefs.json's own form.
std::string PrefsText(const engine::PrefsStore& prefs) {
    nlohmann::json strings = nlohmann::json::object(), ints = nlohmann::json::object();
    const std::string none = "\x01";
    for (const std::string& key : prefs.Keys()) {
        const std::string s = prefs.GetString(key, none);
        if (s != none) {
            strings[key] = s;
        } else {
            ints[key] = prefs.GetInt(key);
        }
    }
    return nlohmann::json{{"strings", strings}, {"ints", ints}}.dump(-1, ' ', false,
                                                                     nlohmann::json::error_handler_t::replace);
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace

SessionRecording::SessionRecording() = default;
SessionRecording::~SessionRecording() = default;

void SessionRecording::Begin(engine::World& world, const CommandLine& cl, const std::string& saveDir) {
    recordCopy_ = cl.record;
    shelf_ = std::make_unique<ReplayShelf>(saveDir);
    std::string error;
    if (!shelf_->Prepare(error)) {
        engine::Log::Warning("Replay: " + error + "; this session is not recorded");
        shelf_.reset();
        return;
    }
    // A session that stopped during a run left its recording: it stays, beside the new one.
    const std::string aside = shelf_->SetAsideCurrent();
    if (!aside.empty()) engine::Log::Info("Replay: the run that stopped last time is kept as " + aside);
    ReplayHeader header;
    header.build = BuildIdentity(world.options().assetsDir);
    header.seed = world.options().seed;
    header.level = cl.level.value_or(0);
    if (!cl.garage.empty()) {
        bool ok = false;
        header.garage = ReadWhole(cl.garage, ok);
    }
    header.developer = cl.developer;
    header.profile = cl.autoplay ? (cl.profile.empty() ? "classic" : cl.profile) : "";
    header.prefs = PrefsText(world.prefs);
    header.recordedAt = UtcNow();
    recorder_ = std::make_unique<ReplayRecorder>(world);
    if (!recorder_->Start(shelf_->CurrentFile(), header, error)) {
        engine::Log::Warning("Replay: " + error + "; this session is not recorded");
        recorder_.reset();
        return;
    }
    recorder_->onRunEnd = [this] { shelf_->KeepRun(); };
}

void SessionRecording::End(bool runUnderWay) {
    if (!recorder_) return;
    if (runUnderWay) {
        recorder_->Stop();
    } else {
        recorder_->Finish();
    }
    if (!recordCopy_.empty()) {
        std::error_code ec;
        std::filesystem::copy_file(recorder_->file(), recordCopy_, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) std::fprintf(stderr, "hordedrive: --record %s: %s\n", recordCopy_.c_str(), ec.message().c_str());
    }
    if (!runUnderWay) shelf_->DropCurrent();
    recorder_.reset();
}

Playback::Playback() = default;
Playback::~Playback() = default;

bool PreparePlayback(CommandLine& cl, const std::string& assetsDir, Playback& p, std::string& error) {
    p.file = cl.replay;
    bool ok = false;
    const std::string bytes = ReadWhole(cl.replay, ok);
    if (!ok || !std::filesystem::is_regular_file(cl.replay)) {
        error = cl.replay + ": cannot be read";
        return false;
    }
    const ReplayReadResult read = ReadReplay(bytes, cl.replay, p.replay);
    if (!read.ok) {
        error = read.error;
        return false;
    }
    if (read.truncated) {
        error = cl.replay + ": byte " + std::to_string(read.truncatedAt) +
                ": the file is cut short there (a piece is missing its end)";
        return false;
    }
    const std::string here = BuildIdentity(assetsDir);
    if (p.replay.header.build != here) {
        error = cl.replay + ": recorded by " + p.replay.header.build + "; this is " + here +
                " (a replay plays only on the build and data that recorded it)";
        return false;
    }
    if (!p.save.Create("hordedrive-replay", error)) {
        error = "the replay's save record: " + error;
        return false;
    }
    const ReplayHeader& h = p.replay.header;
    std::ofstream prefs(p.save.path() + "/prefs.json", std::ios::binary);
    prefs << h.prefs;
    if (!h.garage.empty()) {
        p.garageFile = p.save.path() + "/garage.json";
        std::ofstream garage(p.garageFile, std::ios::binary);
        garage << h.garage;
        cl.garage = p.garageFile;
    }
    prefs.flush();
    if (!prefs) {
        error = "cannot write the replay's save record in " + p.save.path();
        return false;
    }
    cl.saveDir = p.save.path();
    cl.seed = h.seed;
    cl.seedGiven = true;
    if (h.level > 0) cl.level = h.level;
    cl.developer = h.developer;
    cl.autoplay = false;
    return true;
}

void StartPlayback(engine::World& world, Playback& p) {
    p.player = std::make_unique<ReplayPlayer>(world, p.replay);
    p.player->Start();
}

int FinishPlayback(Playback& p, bool verify) {
    ReplayPlayer& player = *p.player;
    player.Stop();
    const int frames = player.framesFed();
    if (frames < p.replay.lastFrame) {
        std::printf("replay %s: stopped at frame %d of %d\n", p.file.c_str(), frames, p.replay.lastFrame);
        return verify ? 1 : 0;
    }
    std::string why;
    const bool sameRuns = player.SameRunsAsRecorded(why);
    if (player.divergedAt() != 0 || !sameRuns) {
        const int at = player.divergedAt() != 0 ? player.divergedAt() : p.replay.lastFrame;
        std::printf("replay %s: differs from the recording at frame %d (%.2f s): %s\n", p.file.c_str(), at,
                    at / 60.0, player.divergedAt() != 0 ? player.divergence().c_str() : why.c_str());
        return verify ? 1 : 0;
    }
    std::printf("replay %s: %d frames played as recorded%s", p.file.c_str(), frames,
                p.replay.finished ? "" : " (the recording stopped there, during a run)");
    for (const ReplayRun& r : p.replay.runs) std::printf("; %s", DescribeRunEnd(r.end).c_str());
    std::printf("\n");
    return 0;
}
