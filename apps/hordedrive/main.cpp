// hordedrive: plays in a window, or runs headless for tests and benchmarks.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>


#include "autoplay/Autoplay.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "GarageFile.h"
#include "garage/Garage.h"
#include "ScratchFolder.h"
#include "Simulate.h"
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "report/GameReport.h"
#include "report/TimelineJson.h"
#include "app/SLS.h"
#include "app/SaveLoadSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneDump.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/FrameTimes.h"
#include "engine/platform/HeapHeadroom.h"
#include "engine/platform/HugePages.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/WindowState.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "toolkit/PoolManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"
#include "weapons/WeaponTemplateCheck.h"
#include "DataWarnings.h"

#ifndef HORDEDRIVE_DEFAULT_ASSETS
#define HORDEDRIVE_DEFAULT_ASSETS "assets"
#endif

namespace {

// The executable's start, once the dynamic loader has done: start-up in the report counts from here.
const std::chrono::steady_clock::time_point gLaunched = std::chrono::steady_clock::now();

volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

// A weapon of the game root's template table or of a level's registry must drive its kind with every part it
// names. The fault is told against the template's file, or the scene's when the weapon is placed there.
bool CheckWeapon(engine::World& world, const std::string& sceneFile, const Weapon* weapon, std::string& error) {
    if (!weapon) return true;
    WeaponCheckError fault;
    if (CheckWeaponObject(weapon->gameObject(), fault)) return true;
    const engine::SceneObject& root = weapon->gameObject();
    const std::string templateName = world.templates.NameOf(&root);
    const std::string file = templateName.empty() ? sceneFile : "templates/" + templateName + ".json";
    const std::string place = templateName.empty() ? root.Path() + fault.place.substr(root.name.size()) : fault.place;
    error = engine::LoadError{file, place, fault.reason}.ToString();
    return false;
}

bool CheckWeapons(engine::World& world, const std::string& sceneFile,
                  const std::vector<std::unique_ptr<engine::SceneObject>>& roots, std::string& error) {
    for (const auto& root : roots) {
        std::vector<GameC*> games;
        root->GetComponentsInChildren<GameC>(games, true);
        for (const GameC* game : games) {
            for (const auto& w : game->weapons) {
                if (!CheckWeapon(world, sceneFile, w.Get(), error)) return false;
            }
            WeaponCheckError missing;
            if (!CheckWeaponKinds(*game, missing)) {
                error = engine::LoadError{sceneFile, missing.place, missing.reason}.ToString();
                return false;
            }
        }
        std::vector<WeaponC*> registries;
        root->GetComponentsInChildren<WeaponC>(registries, true);
        for (const WeaponC* registry : registries) {
            for (const auto& w : registry->currentWeapons) {
                if (!CheckWeapon(world, sceneFile, w.Get(), error)) return false;
            }
        }
    }
    return true;
}

// Builds every scene of the build list once without running it, so that a broken data file stops the program
// at start with its one-line error instead of in the middle of a run.
bool ValidateData(engine::World& world, std::string& error) {
    // The engine falls back to its defaults on a broken physics.json; the game refuses it.
    if (!engine::CheckPhysicsSettings(world.options().assetsDir, world.layers, error)) return false;
    if (world.scenes.sceneCountInBuildSettings() < 2) {
        error = world.options().assetsDir + "/build.json: /scenes: lists only the root scene; the game needs a level";
        return false;
    }
    std::vector<std::string> toldTemplates, warnings;
    for (int i = 0; i < world.scenes.sceneCountInBuildSettings(); ++i) {
        std::vector<std::unique_ptr<engine::SceneObject>> roots;
        engine::LoadError e;
        const std::string& file = world.scenes.buildList()[static_cast<size_t>(i)];
        if (!engine::SceneLoader::LoadFile(world, file, false, roots, e)) {
            error = e.ToString();
            return false;
        }
        if (!CheckWeapons(world, file, roots, error)) return false;
        FindDataWarnings(world, file, roots, toldTemplates, warnings);
    }
    for (const std::string& w : warnings) engine::Log::Warning(w);
    return true;
}

int DumpScene(engine::World& world, int index) {
    if (index >= world.scenes.sceneCountInBuildSettings()) {
        std::fprintf(stderr, "hordedrive: --dump-scene %d: the build list has %d scenes\n%s\n", index,
                     world.scenes.sceneCountInBuildSettings(), UsageText());
        return 2;
    }
    const std::string& path = world.scenes.buildList()[static_cast<size_t>(index)];
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    engine::LoadError e;
    if (!engine::SceneLoader::LoadFile(world, path, false, roots, e)) {
        std::fprintf(stderr, "hordedrive: %s\n", e.ToString().c_str());
        return 1;
    }
    std::cout << "scene " << index << " (" << path << ")\n";
    for (const auto& root : roots) engine::DumpObject(world, *root, std::cout, 1);
    return 0;
}

bool WriteReport(const std::string& file, const engine::World& world, const engine::FrameTimes& frameMs,
                 double maxOutsideLoads, const std::vector<double>& rssByRun, const std::vector<double>& heapByRun,
                 double wallSeconds, double startupMs) {
    const GameReport& game = GameReport::Instance();
    nlohmann::json runs = nlohmann::json::array();
    for (const RunRecord& r : game.runs) {
        nlohmann::json weapons = nlohmann::json::array();
        for (const WeaponReport& w : r.weapons) weapons.push_back({{"kind", w.kind}, {"grade", w.grade}, {"max_grade", w.maxGrade}});
        runs.push_back({{"level", r.level},
                        {"outcome", r.win ? "win" : "loss"},
                        {"time_survived", r.timeSurvived},
                        {"kills", r.kills},
                        {"spawned", r.spawned},
                        {"peak_live_enemies", r.peakLiveEnemies},
                        {"bosses_spawned", r.bossesSpawned},
                        {"boss_kills", r.bossKills},
                        {"damage_taken", r.damageTaken},
                        {"damage_taken_by_minute", r.damageTakenByMinute},
                        {"player_level", r.playerLevel},
                        {"weapons", weapons},
                        {"picks", r.picks},
                        {"pickups", r.pickups},
                        {"damage_by_weapon", r.damageByWeapon},
                        {"coins", r.coins},
                        {"revives", r.revives},
                        {"choices", {{"rerolls", r.rerolls}, {"skips", r.skips}, {"banishes", r.banishes}}},
                        {"timeline", TimelineJson(r.timeline)}});
    }
    // Pool sizes and the most instances each had out at once: the generator's list is sized from these.
    nlohmann::json pools = nlohmann::json::object();
    if (const PoolManager* manager = world.FindObjectOfType<PoolManager>(true)) {
        for (const PoolManager::PoolStats& p : manager->Stats()) {
            pools[p.name] = {{"size", p.size}, {"peak_in_use", p.peakInUse}};
        }
    }
    // The kernel's peak comes from counters that may lag the ones a sample reads by a few pages per processor, so
    // a run's end can read higher than the peak: the report's peak is never below a sample it lists.
    double peakRss = std::max(engine::PeakResidentMegabytes(), engine::ResidentMegabytes());
    for (double rss : rssByRun) peakRss = std::max(peakRss, rss);
    const nlohmann::json report = {
        {"frames", world.time.frameCount},
        {"sim_seconds", world.time.time},
        {"wall_seconds", wallSeconds},
        // From the executable's start to the end of its first frame.
        {"startup_ms", startupMs},
        {"max_rss_mb", peakRss},
        // Resident memory as each run ended: flat from run to run, the heap having room for later peaks.
        {"rss_mb_by_run", rssByRun},
        // The heap's blocks in use as each run ended: a leak shows here even inside the room; what grows at a
        // busier level's new peaks (pairs of colliders, tweens at once) levels off.
        {"heap_mb_by_run", heapByRun},
        {"frame_ms",
         {{"p50", frameMs.Percentile(0.5)},
          {"p99", frameMs.Percentile(0.99)},
          {"max", frameMs.max()},
          {"max_outside_loads", maxOutsideLoads}}},
        {"levels_loaded", std::max(0, world.scenes.loadCount() - 1)},
        {"sessions_started", game.sessionsStarted},
        {"profile", game.profile.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.profile)},
        {"pools", pools},
        {"runs", runs}};
    std::ofstream out(file);
    if (!out) return false;
    out << report.dump(2) << "\n";
    return static_cast<bool>(out);
}

// One line per slow frame: when, how long, the live components it made or ended, and its parts over 0.2 ms.
void LogSlowFrame(const engine::World& world, double ms, int liveBefore) {
    std::string parts;
    for (int i = 0; i < static_cast<int>(engine::World::FramePart::Count); ++i) {
        const auto part = static_cast<engine::World::FramePart>(i);
        const double partMs = world.FramePartMs(part);
        if (partMs < 0.2) continue;
        char item[64];
        std::snprintf(item, sizeof item, "%s%s %.2f", parts.empty() ? "" : ", ", engine::World::FramePartName(part),
                      partMs);
        parts += item;
    }
    std::fprintf(stderr, "[slow frame] %d at %.2f s: %.2f ms, live components %d -> %d (%s)\n",
                 world.time.frameCount, static_cast<double>(world.time.time), ms, liveBefore,
                 world.liveComponentCount(), parts.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "hordedrive: %s\n%s\n", error.c_str(), UsageText());
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.help) {
        std::printf("%s\n%s\n", UsageText(), HelpText());
        return 0;
    }
    if (cl.simulate) {
        if (!cl.garage.empty() && !CheckGarageFile(cl.garage, error)) {
            std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
            return 1;
        }
        return RunSimulation(cl, ExecutablePath());
    }
    const bool headless = cl.headless || cl.dumpScene.has_value();
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(cl.developer);

    engine::WorldOptions options;
    options.assetsDir = cl.assetsDir.empty() ? FindDataFolder(ExecutablePath(), HORDEDRIVE_DEFAULT_ASSETS) : cl.assetsDir;
    options.saveDir = cl.saveDir.empty() ? engine::DefaultSaveDir() : cl.saveDir;
    // An autoplay run is the robot's, not the player's: unless told where, it keeps its progress in a fresh folder
    // of its own, so that it neither starts from the player's level nor overwrites it, and a seed repeats exactly.
    ScratchFolder autoplaySave;
    if (cl.autoplay && cl.saveDir.empty()) {
        if (!autoplaySave.Create("hordedrive-autoplay", error)) {
            std::fprintf(stderr, "hordedrive: the autoplay run's save record: %s (give one with --save-dir)\n",
                         error.c_str());
            return 1;
        }
        options.saveDir = autoplaySave.path();
    }
    options.headless = headless;
    options.seed = cl.seed;
    // The world falls back to the default layer names on a broken layers.json; the game refuses it before.
    if (std::ifstream(options.assetsDir + "/layers.json").good()) {
        engine::LayerTable layers;
        if (!layers.Load(options.assetsDir + "/layers.json", error)) {
            std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
            return 1;
        }
    }
    // Declared before the world so that it closes after it: the world frees its GL objects in the live context.
    std::unique_ptr<engine::Platform> window;
    engine::World world(options);

    if (!world.scenes.LoadBuildList(options.assetsDir, error)) {
        std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
        return 1;
    }
    if (cl.dumpScene) return DumpScene(world, *cl.dumpScene);
    if (!ValidateData(world, error)) {
        std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
        return 1;
    }

    // The window opens as the player left it last time.
    const std::string windowFile = options.saveDir + "/window.json";
    if (!headless) {
        engine::WindowState windowState;
        std::string warning;
        if (!engine::LoadWindowState(windowFile, windowState, warning)) engine::Log::Warning("Window: " + warning);
        window = engine::CreateWindowPlatform(engine::WindowOptionsFrom(windowState), error);
        if (!window) {
            std::fprintf(stderr, "hordedrive: cannot open a window: %s (use --headless to run without one)\n",
                         error.c_str());
            return 1;
        }
        world.SetPlatform(window.get());
    }
    if (!world.scenes.LoadScene(0, error)) {
        std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
        return 1;
    }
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
            std::fprintf(stderr, "hordedrive: --garage %s: the root scene has no garage\n", cl.garage.c_str());
            return 1;
        }
        if (!ApplyGarageFile(cl.garage, *garage, *data, error)) {
            std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
            return 1;
        }
    }

    std::unique_ptr<Autoplay> autoplay;
    if (cl.autoplay) {
        AutoplayProfile profile = AutoplayProfile::Classic;
        if (!cl.profile.empty()) ParseAutoplayProfile(cl.profile, profile);
        autoplay = std::make_unique<Autoplay>(world, profile, cl.seed);
        GameReport::Instance().profile = AutoplayProfileName(profile);
    }

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    // In fixed memory, so that a long run's resident memory does not grow with its frame count.
    engine::FrameTimes frameMs;
    // The slowest frame outside level loads: start-up (until the first level has loaded), the frame that loads a
    // scene and the next one, in which every component of the new scene starts, do not count.
    double maxOutsideLoads = 0;
    int loadSeen = world.scenes.loadCount();
    int sinceLoad = 0;  // the start-up frame counts as a load too
    std::vector<double> rssByRun, heapByRun;
    // Later levels are busier than the first: over fourteen seeded runs (levels 1 to 9) the heap grew about 1 MB
    // past where the first run left it, all within this room.
    constexpr size_t kHeapHeadroomBytes = size_t(4) << 20;
    bool heapKept = false;
    // Read once before the first run ends: the first read brings the C library's parsing code into memory, which
    // would otherwise count as growth between the first run and the second.
    (void)engine::ResidentMegabytes();
    // Developer runs say which frames were slow and where the time went, to find the spikes.
    constexpr double kSlowFrameMs = 3;
    // Headless only: a window's frame also waits for the display, so every frame would be "slow".
    const bool logSlowFrames = cl.developer && headless;
    if (logSlowFrames) world.SetFrameTiming(true);
    int liveBefore = world.liveComponentCount();
    double startupMs = -1;  // until the first frame has run
    for (;;) {
        if (gInterrupted) break;
        if (cl.runs && static_cast<int>(GameReport::Instance().runs.size()) >= *cl.runs) break;
        if (cl.seconds && *cl.seconds - world.time.unscaledTime <= 1e-9) break;
        if (window && !window->PumpEvents(world)) break;
        if (autoplay) autoplay->BeforeFrame();
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(dt);
        const auto stepped = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(stepped - now).count();
        if (startupMs < 0) startupMs = std::chrono::duration<double, std::milli>(stepped - gLaunched).count();
        frameMs.Add(ms);
        if (GameReport::Instance().runs.size() > rssByRun.size()) {
            rssByRun.push_back(engine::ResidentMegabytes());
            heapByRun.push_back(engine::HeapInUseMegabytes());
        }
        if (world.scenes.loadCount() != loadSeen) {
            loadSeen = world.scenes.loadCount();
            sinceLoad = 0;
        } else if (++sinceLoad == 1 && loadSeen > 1 && !heapKept) {
            // The first level is up and its components have started: the heap holds what play needs. What it
            // holds goes onto huge pages now, behind the start screen, rather than in the first frame.
            engine::BackHeapWithHugePages();
            engine::KeepHeapHeadroom(kHeapHeadroomBytes);
            heapKept = true;
        } else if (sinceLoad >= 2 && loadSeen > 1) {
            maxOutsideLoads = std::max(maxOutsideLoads, ms);
            if (logSlowFrames && ms > kSlowFrameMs) LogSlowFrame(world, ms, liveBefore);
        }
        liveBefore = world.liveComponentCount();
        if (window) window->CapFrameRate(world.time.targetFrameRate);
        if (world.application.quitRequested) break;  // the game's quit button
    }
    if (!cl.screenshot.empty()) {
        // One more frame, with no time passing, draws the scene as the run left it and writes it out.
        if (world.render().RequestScreenshot(cl.screenshot)) {
            world.Step(0);
        } else {
            std::fprintf(stderr, "hordedrive: --screenshot needs a window; nothing was written\n");
        }
    }
    if (window) {
        std::error_code ec;
        std::filesystem::create_directories(options.saveDir, ec);
        if (!engine::SaveWindowState(windowFile, window->State(), error)) engine::Log::Warning("Window: " + error);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (!cl.report.empty() &&
        !WriteReport(cl.report, world, frameMs, maxOutsideLoads, rssByRun, heapByRun, wall, startupMs)) {
        std::fprintf(stderr, "hordedrive: cannot write the report %s\n", cl.report.c_str());
        return 1;
    }
    return 0;
}
