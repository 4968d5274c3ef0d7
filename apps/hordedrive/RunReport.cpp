#include "RunReport.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/runtime/World.h"
#include "report/GameReport.h"
#include "report/TimelineJson.h"
#include "toolkit/PoolManager.h"

namespace {

nlohmann::json RunsJson(const GameReport& game) {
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
    return runs;
}

// Pool sizes and the most instances each had out at once: the generator's list is sized from these.
nlohmann::json PoolsJson(const engine::World& world) {
    nlohmann::json pools = nlohmann::json::object();
    if (const PoolManager* manager = world.FindObjectOfType<PoolManager>(true)) {
        for (const PoolManager::PoolStats& p : manager->Stats()) {
            pools[p.name] = {{"size", p.size}, {"peak_in_use", p.peakInUse}};
        }
    }
    return pools;
}

}  // namespace

bool WriteRunReport(const std::string& file, const engine::World& world, const RunFigures& figures,
                    double wallSeconds) {
    const GameReport& game = GameReport::Instance();
    // The kernel's peak comes from counters that may lag the ones a sample reads by a few pages per processor, so
    // a run's end can read higher than the peak: the report's peak is never below a sample it lists.
    double peakRss = std::max(engine::PeakResidentMegabytes(), engine::ResidentMegabytes());
    for (double rss : figures.rssByRun) peakRss = std::max(peakRss, rss);
    const nlohmann::json report = {
        {"frames", world.time.frameCount},
        {"sim_seconds", world.time.time},
        {"wall_seconds", wallSeconds},
        // From the executable's start to the end of its first frame.
        {"startup_ms", figures.startupMs},
        {"max_rss_mb", peakRss},
        // Resident memory as each run ended: flat from run to run, the heap having room for later peaks.
        {"rss_mb_by_run", figures.rssByRun},
        // The heap's blocks in use as each run ended: a leak shows here even inside the room; what grows at a
        // busier level's new peaks (pairs of colliders, tweens at once) levels off.
        {"heap_mb_by_run", figures.heapByRun},
        {"frame_ms",
         {{"p50", figures.frameMs.Percentile(0.5)},
          {"p99", figures.frameMs.Percentile(0.99)},
          {"max", figures.frameMs.max()},
          {"max_outside_loads", figures.maxOutsideLoads}}},
        {"levels_loaded", std::max(0, world.scenes.loadCount() - 1)},
        {"sessions_started", game.sessionsStarted},
        {"profile", game.profile.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.profile)},
        {"pools", PoolsJson(world)},
        // The broadphase's room for pairs at once: physics.json's pairRoom, unless the busiest step went past it.
        {"physics", {{"pair_room", world.physics().pairRoom()}}},
        {"runs", RunsJson(game)}};
    std::ofstream out(file);
    if (!out) return false;
    out << report.dump(2) << "\n";
    return static_cast<bool>(out);
}
