// The game in a window or headless: the world opened and its data checked, the window as the player left it,
// the root scene with the flags' level and garage, the autoplay driver, the run loop, then what follows a run:
// the screenshot, the window's state and the report.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "DataCheck.h"
#include "GameProcess.h"
#include "GarageFile.h"
#include "Modes.h"
#include "RunLoop.h"
#include "ReplayMode.h"
#include "RunReport.h"
#include "app/SLS.h"
#include "app/SaveLoadSystem.h"
#include "autoplay/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/WindowState.h"
#include "engine/render/RenderSystem.h"
#include "garage/Garage.h"
#include "replay/ReplayPlayer.h"
#include "report/GameReport.h"

namespace {

std::string WindowFile(const engine::World& world) { return world.options().saveDir + "/window.json"; }

// The window opens as the player left it last time (a replay's at the size it recorded), on the fixed step.
bool OpenWindow(GameProcess& process, const Playback& playback, std::string& error) {
    engine::WindowState windowState;
    std::string warning;
    if (!engine::LoadWindowState(WindowFile(*process.world), windowState, warning)) {
        engine::Log::Warning("Window: " + warning);
    }
    engine::WindowOptions options = engine::WindowOptionsFrom(windowState);
    if (!playback.replay.screens.empty()) {
        options.width = playback.replay.screens.front().screen.width;
        options.height = playback.replay.screens.front().screen.height;
        options.fullScreen = false;
    }
    process.window = engine::CreateWindowPlatform(options, error);
    if (!process.window) {
        error = "cannot open a window: " + error + " (use --headless to run without one)";
        return false;
    }
    process.world->SetPlatform(process.window.get());
    process.world->time.fixedStep = true;
    return true;
}

// The root scene, with the level and the garage the flags ask for.
bool StartGame(const CommandLine& cl, engine::World& world, std::string& error) {
    if (!world.scenes.LoadScene(0, error)) return false;
    // The save record has loaded with the root scene; the first level is read from it a frame later. The level
    // chosen is played, and the levels after it, but the record keeps the player's own level.
    if (cl.level) {
        if (SaveLoadSystem* save = SaveLoadSystem::Instance()) save->KeepStoredLevel();
        if (SaveLoadData* data = SLS::Data()) data->Game.Level.SetValue(*cl.level);
    }
    if (!cl.garage.empty()) {
        const Garage* garage = world.FindObjectOfType<Garage>(true);
        SaveLoadData* data = SLS::Data();
        if (!garage || !data) {
            error = "--garage " + cl.garage + ": the root scene has no garage";
            return false;
        }
        if (!ApplyGarageFile(cl.garage, *garage, *data, error)) return false;
    }
    return true;
}

std::unique_ptr<Autoplay> MakeAutoplay(const CommandLine& cl, engine::World& world) {
    if (!cl.autoplay || !cl.replay.empty()) return nullptr;
    AutoplayProfile profile = AutoplayProfile::Classic;
    if (!cl.profile.empty()) ParseAutoplayProfile(cl.profile, profile);
    GameReport::Instance().profile = AutoplayProfileName(profile);
    return std::make_unique<Autoplay>(world, profile, cl.seed);
}

// --mix: the sounds are read before the root scene starts, so that its sound director finds them.
bool OpenOfflineMix(const CommandLine& cl, engine::World& world) {
    if (!cl.mix.empty()) world.GetSystem<engine::Input>().audio().OpenOffline(world.options().assetsDir + "/sounds");
    return true;
}

// The limiter's figures of the run's mix: audible seconds, those in which the limiter turned the mix down, and
// their share.
bool WriteMixFigures(const std::string& path, engine::World& world) {
    engine::MixMeter meter = world.GetSystem<engine::Input>().audio().meter();
    meter.Flush();
    const nlohmann::json figures = {{"seconds", meter.seconds()},
                                    {"audible_seconds", meter.audibleSeconds()},
                                    {"limited_seconds", meter.limitedSeconds()},
                                    {"limited_share", meter.LimitedShare()},
                                    {"peak", meter.peak()}};
    std::ofstream out(path);
    out << figures.dump(2) << "\n";
    return static_cast<bool>(out);
}

// What follows the loop: the screenshot, the window's state for next time and the report.
int FinishRun(const CommandLine& cl, GameProcess& process, const RunLoop& loop) {
    engine::World& world = *process.world;
    if (!cl.screenshot.empty()) {
        // One more frame, with no time passing, draws the scene as the run left it and writes it out.
        if (world.render().RequestScreenshot(cl.screenshot)) {
            world.Step(0);
        } else {
            std::fprintf(stderr, "hordedrive: --screenshot needs a window; nothing was written\n");
        }
    }
    if (process.window) {
        std::error_code ec;
        std::filesystem::create_directories(world.options().saveDir, ec);
        std::string error;
        if (!engine::SaveWindowState(WindowFile(world), process.window->State(), error)) {
            engine::Log::Warning("Window: " + error);
        }
    }
    if (!cl.mix.empty() && !WriteMixFigures(cl.mix, world)) {
        std::fprintf(stderr, "hordedrive: cannot write the mix figures %s\n", cl.mix.c_str());
        return 1;
    }
    if (!cl.report.empty() && !WriteRunReport(cl.report, world, loop.figures(), loop.WallSeconds())) {
        std::fprintf(stderr, "hordedrive: cannot write the report %s\n", cl.report.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int PlayMode(const CommandLine& given, Mode mode) {
    std::string error;
    // A replay sets the flags as the recorded session had them, with its save record in a folder of its own.
    CommandLine cl = given;
    Playback playback;
    if (!cl.replay.empty() && !PreparePlayback(cl, AssetsFolderOf(cl), playback, error)) {
        std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
        return 1;
    }
    GameProcess process;
    // Every session records its replay (from before the root scene reads the save record), but a playback.
    SessionRecording recording;
    const bool opened = OpenGameProcess(cl, mode == Mode::Headless, process, error) &&
                        ValidateData(*process.world, error) &&
                        (mode == Mode::Headless || OpenWindow(process, playback, error));
    if (opened && cl.replay.empty()) recording.Begin(*process.world, cl, process.world->options().saveDir);
    if (opened && !cl.replay.empty()) StartPlayback(*process.world, playback);
    if (!opened || !OpenOfflineMix(cl, *process.world) || !StartGame(cl, *process.world, error)) {
        recording.End(false);
        std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
        return 1;
    }
    const std::unique_ptr<Autoplay> autoplay = MakeAutoplay(cl, *process.world);
    RunLoop loop(*process.world, process.window.get(), autoplay.get(), cl);
    loop.SetPlayback(playback.player.get());
    loop.Run();
    // A window closed during a run keeps the run's recording open (it stopped there); a headless session ends.
    const GameReport& played = GameReport::Instance();
    recording.End(process.window && played.sessionsStarted > static_cast<int>(played.runs.size()));
    const int code = FinishRun(cl, process, loop);
    if (code != 0 || !playback.player) return code;
    return FinishPlayback(playback, cl.verify);
}
