#include "Simulate.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "CommandLine.h"
#include "weapons/WeaponType.h"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the children the
// parent's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A run that has not ended after this much unscaled time is stuck: its process stops and the run counts as
// failed. A full run is 900 s of game time plus its pauses.
constexpr const char* kRunTimeLimit = "3600";

// The registry's kinds in their order, with their chart labels: what the balance script tabulates and draws.
nlohmann::json WeaponKindsJson() {
    nlohmann::json kinds = nlohmann::json::array();
    for (const WeaponKindRow& row : kWeaponKinds) kinds.push_back({{"name", row.name}, {"label", row.chartLabel}});
    return kinds;
}

// Takes its own copy because it sorts. No values give null, not zeros, so that "no data" stays
// visible. For 1, 2, 3, 4 the first quartile has r = 0.25 * 3 = 0.75, which lies between ranks 0
// and 1 and gives 1.75; the median has r = 1.5 and gives 2.5.
nlohmann::json Spread(std::vector<double> v) {
    if (v.empty()) return nullptr;
    std::sort(v.begin(), v.end());
    // Quartiles by linear interpolation between the closest ranks.
    auto at = [&](double p) {
        const double r = p * static_cast<double>(v.size() - 1);
        const size_t lo = static_cast<size_t>(r);
        // Keeps the upper rank inside the list: with a single value lo is 0 and hi must be 0 too.
        const size_t hi = std::min(lo + 1, v.size() - 1);
        return v[lo] + (v[hi] - v[lo]) * (r - static_cast<double>(lo));
    };
    double sum = 0;
    for (double x : v) sum += x;
    return {{"min", v.front()},  {"q1", at(0.25)},  {"median", at(0.5)},
            {"q3", at(0.75)},    {"max", v.back()}, {"mean", sum / static_cast<double>(v.size())}};
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What the runs' timelines say minute by minute, and the figures of the balance targets.
class TimelineSummary {
public:
    void Add(const nlohmann::json& run, bool win) {
        const int survived = run.value("time_survived", 0);
        if (!win && survived >= 600) ++lateLosses_;
        losses_ += win ? 0 : 1;
        const nlohmann::json* picks = run.contains("picks") && run["picks"].is_array() ? &run["picks"] : nullptr;
        std::set<std::string> taken;
        if (picks) {
            for (const auto& k : *picks) {
                if (k.is_string()) taken.insert(k.get<std::string>());
            }
        }
        for (const std::string kind : kKinds) {
            if (taken.count(kind)) continue;
            neverRuns_[kind] += 1;
            neverWins_[kind] += win ? 1 : 0;
        }
        if (win) {
            choicesWon_.push_back(picks ? static_cast<double>(picks->size()) : 0.0);
            bool top = false;
            if (run.contains("weapons") && run["weapons"].is_array()) {
                for (const auto& w : run["weapons"]) {
                    if (w.is_object() && w.value("max_grade", 0) > 0 && w.value("grade", 0) >= w.value("max_grade", 0)) top = true;
                }
            }
            topWon_ += top ? 1 : 0;
            ++wins_;
        }
        if (!run.contains("timeline") || !run["timeline"].is_object()) return;
        const nlohmann::json& t = run["timeline"];
        const size_t minutes = static_cast<size_t>(std::max(0, survived) / 60);  // minutes played whole
        Grow(std::max<size_t>(minutes, static_cast<size_t>(std::max(0, survived + 59) / 60)));
        if (t.contains("level_ups") && t["level_ups"].is_array()) {
            std::vector<double> perMinute(minutes, 0.0);
            for (const auto& at : t["level_ups"]) {
                if (!at.is_number()) continue;
                const double m = at.get<double>() / 60;
                if (m >= 0 && static_cast<size_t>(m) < minutes) perMinute[static_cast<size_t>(m)] += 1;
            }
            for (size_t m = 0; m < minutes; ++m) levelUps_[m].push_back(perMinute[m]);
        }
        const nlohmann::json* healed = t.contains("healed") && t["healed"].is_array() ? &t["healed"] : nullptr;
        const nlohmann::json* alive = t.contains("alive") && t["alive"].is_object() ? &t["alive"] : nullptr;
        const size_t samples = t.contains("second") && t["second"].is_array() ? t["second"].size() : 0;
        for (size_t m = 0; m * 60 < samples; ++m) {
            const size_t mid = std::min(samples - 1, m * 60 + 29);
            if (alive) {
                double total = 0;
                for (const auto& [kind, series] : alive->items()) {
                    if (!series.is_array() || mid >= series.size() || !series[mid].is_number()) continue;
                    total += series[mid].get<double>();
                    aliveByKind_[kind].resize(std::max(aliveByKind_[kind].size(), m + 1), 0.0);
                    aliveByKind_[kind][m] += series[mid].get<double>();
                }
                alive_[m].push_back(total);
            }
            if (healed) {
                const size_t from = m * 60, to = std::min(samples - 1, m * 60 + 59);
                if (from > 0 && from - 1 < healed->size() && to < healed->size() && (*healed)[to].is_number() &&
                    (*healed)[from - 1].is_number()) {
                    healed_[m] += (*healed)[to].get<double>() - (*healed)[from - 1].get<double>();
                } else if (from == 0 && to < healed->size() && (*healed)[to].is_number()) {
                    healed_[m] += (*healed)[to].get<double>();
                }
                healedRuns_[m] += 1;
            }
        }
    }

    void Write(nlohmann::json& summary, int ended) const {
        nlohmann::json levelUps = nlohmann::json::array(), levelUpsMean = nlohmann::json::array(),
                       alive = nlohmann::json::array(), healed = nlohmann::json::array();
        for (size_t m = 0; m < levelUps_.size(); ++m) {
            levelUps.push_back(levelUps_[m].empty() ? nlohmann::json(nullptr) : nlohmann::json(Median(levelUps_[m])));
            double sum = 0;
            for (double v : levelUps_[m]) sum += v;
            levelUpsMean.push_back(levelUps_[m].empty() ? nlohmann::json(nullptr)
                                                         : nlohmann::json(sum / static_cast<double>(levelUps_[m].size())));
            alive.push_back(alive_[m].empty() ? nlohmann::json(nullptr) : nlohmann::json(Median(alive_[m])));
            healed.push_back(healedRuns_[m] > 0 ? nlohmann::json(healed_[m] / healedRuns_[m]) : nlohmann::json(nullptr));
        }
        nlohmann::json byKind = nlohmann::json::object();
        for (const auto& [kind, sums] : aliveByKind_) {
            nlohmann::json series = nlohmann::json::array();
            for (size_t m = 0; m < sums.size(); ++m) {
                series.push_back(m < alive_.size() && !alive_[m].empty() ? sums[m] / static_cast<double>(alive_[m].size()) : 0.0);
            }
            byKind[kind] = series;
        }
        nlohmann::json never = nlohmann::json::object();
        for (const std::string kind : kKinds) {
            const auto runs = neverRuns_.count(kind) ? neverRuns_.at(kind) : 0;
            never[kind] = {{"runs", runs},
                           {"win_rate", runs > 0 ? nlohmann::json(static_cast<double>(neverWins_.at(kind)) / runs)
                                                 : nlohmann::json(nullptr)}};
        }
        summary["level_ups_per_minute_median"] = levelUps;
        summary["level_ups_per_minute_mean"] = levelUpsMean;
        summary["alive_per_minute_median"] = alive;
        summary["alive_by_kind_per_minute_mean"] = byKind;
        summary["healed_per_minute"] = healed;
        summary["choices_in_won_runs"] = {{"median", choicesWon_.empty() ? nlohmann::json(nullptr) : nlohmann::json(Median(choicesWon_))}};
        summary["top_grade_in_won_runs"] = wins_ > 0 ? nlohmann::json(static_cast<double>(topWon_) / wins_) : nlohmann::json(nullptr);
        summary["losses_after_minute_10"] = losses_ > 0 ? nlohmann::json(static_cast<double>(lateLosses_) / losses_) : nlohmann::json(nullptr);
        summary["never_taken"] = never;
        (void)ended;
    }

private:
    // The kinds a level-up may offer (the chain ball is carried from the start).
    static constexpr const char* kKinds[] = {"Rocket", "MolotovCocktail", "CircularSaw", "Drone", "MachineGun", "PoisonGas"};
    void Grow(size_t minutes) {
        if (levelUps_.size() >= minutes) return;
        levelUps_.resize(minutes);
        alive_.resize(minutes);
        healed_.resize(minutes, 0.0);
        healedRuns_.resize(minutes, 0.0);
    }
    std::vector<std::vector<double>> levelUps_, alive_;
    std::vector<double> healed_, healedRuns_;
    std::map<std::string, std::vector<double>> aliveByKind_;
    std::map<std::string, int> neverRuns_, neverWins_;
    std::vector<double> choicesWon_;
    int wins_ = 0, topWon_ = 0, losses_ = 0, lateLosses_ = 0;
};

struct Child {
    pid_t pid = -1;
    int seed = 0;
    std::chrono::steady_clock::time_point started;
    bool timedOut = false;
};

// The line that says why a run failed: the first line its log gives as the program's own ("hordedrive: ..."),
// else its last line, cut to a screen line.
std::string FailureLine(const fs::path& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line)) {
        if (line.rfind("hordedrive: ", 0) == 0) {
            last = line;
            break;
        }
        if (!line.empty()) last = line;
    }
    if (last.size() > 200) last = last.substr(0, 200) + "...";
    return last.empty() ? "(its log is empty)" : last;
}

}  // namespace

nlohmann::json SummariseRuns(const std::vector<nlohmann::json>& reports, const std::vector<int>& seeds) {
    std::vector<double> times, kills, levels, bossesSpawned, bossKills, damageTaken, coins;
    double revives = 0, rerolls = 0, skips = 0, banishes = 0;
    std::vector<double> minuteDamage, minuteRuns;  // damage taken in each minute, and the runs that played it
    std::map<std::string, int> picked, carried;
    std::map<std::string, double> damage;
    std::map<std::string, long long> pickups;
    nlohmann::json perRun = nlohmann::json::array();
    std::vector<int> failed;
    int wins = 0;
    double totalDamage = 0;
    TimelineSummary timelines;
    for (size_t i = 0; i < reports.size(); ++i) {
        const nlohmann::json& report = reports[i];
        const int seed = i < seeds.size() ? seeds[i] : static_cast<int>(i) + 1;
        if (!report.is_object() || !report.contains("runs") || !report["runs"].is_array() || report["runs"].empty()) {
            failed.push_back(seed);
            continue;
        }
        const nlohmann::json& run = report["runs"][0];
        const bool win = run.value("outcome", "") == "win";
        wins += win ? 1 : 0;
        timelines.Add(run, win);
        times.push_back(run.value("time_survived", 0));
        kills.push_back(run.value("kills", 0));
        levels.push_back(run.value("player_level", 0));
        bossesSpawned.push_back(run.value("bosses_spawned", 0));
        bossKills.push_back(run.value("boss_kills", 0));
        damageTaken.push_back(run.value("damage_taken", 0.0));
        coins.push_back(run.value("coins", 0));
        revives += run.value("revives", 0);
        if (run.contains("choices") && run["choices"].is_object()) {
            rerolls += run["choices"].value("rerolls", 0);
            skips += run["choices"].value("skips", 0);
            banishes += run["choices"].value("banishes", 0);
        }
        const int survived = run.value("time_survived", 0);
        const size_t minutesPlayed = static_cast<size_t>(std::max(0, survived + 59) / 60);
        if (minuteRuns.size() < minutesPlayed) {
            minuteRuns.resize(minutesPlayed, 0.0);
            minuteDamage.resize(minutesPlayed, 0.0);
        }
        for (size_t m = 0; m < minutesPlayed; ++m) minuteRuns[m] += 1;
        if (run.contains("damage_taken_by_minute") && run["damage_taken_by_minute"].is_array()) {
            const nlohmann::json& byMinute = run["damage_taken_by_minute"];
            for (size_t m = 0; m < byMinute.size() && m < minutesPlayed; ++m) {
                if (byMinute[m].is_number()) minuteDamage[m] += byMinute[m].get<double>();
            }
        }
        std::set<std::string> pickedHere;
        if (run.contains("picks") && run["picks"].is_array()) {
            for (const auto& kind : run["picks"]) {
                if (kind.is_string()) pickedHere.insert(kind.get<std::string>());
            }
        }
        for (const std::string& kind : pickedHere) ++picked[kind];
        if (run.contains("weapons") && run["weapons"].is_array()) {
            for (const auto& w : run["weapons"]) {
                if (w.contains("kind") && w["kind"].is_string()) ++carried[w["kind"].get<std::string>()];
            }
        }
        if (run.contains("damage_by_weapon") && run["damage_by_weapon"].is_object()) {
            for (const auto& [kind, amount] : run["damage_by_weapon"].items()) {
                if (!amount.is_number()) continue;
                damage[kind] += amount.get<double>();
                totalDamage += amount.get<double>();
            }
        }
        if (run.contains("pickups") && run["pickups"].is_object()) {
            for (const auto& [kind, count] : run["pickups"].items()) {
                if (count.is_number_integer()) pickups[kind] += count.get<long long>();
            }
        }
        perRun.push_back({{"seed", seed},
                          {"outcome", win ? "win" : "loss"},
                          {"time_survived", run.value("time_survived", 0)},
                          {"kills", run.value("kills", 0)},
                          {"player_level", run.value("player_level", 0)},
                          {"boss_kills", run.value("boss_kills", 0)},
                          {"damage_taken", run.value("damage_taken", 0.0)},
                          {"coins", run.value("coins", 0)}});
    }
    const double ended = static_cast<double>(times.size());
    nlohmann::json weapons = nlohmann::json::object();
    std::set<std::string> kinds;
    for (const auto& [k, n] : picked) kinds.insert(k);
    for (const auto& [k, n] : carried) kinds.insert(k);
    for (const auto& [k, d] : damage) kinds.insert(k);
    for (const std::string& kind : kinds) {
        weapons[kind] = {{"pick_rate", ended > 0 ? picked[kind] / ended : 0.0},
                         {"carried_rate", ended > 0 ? carried[kind] / ended : 0.0},
                         {"damage", damage[kind]},
                         {"damage_share", totalDamage > 0 ? damage[kind] / totalDamage : 0.0}};
    }
    // The mean damage the car took in each minute, over the runs still going in that minute: the pressure.
    nlohmann::json perMinute = nlohmann::json::array();
    for (size_t m = 0; m < minuteRuns.size(); ++m) perMinute.push_back(minuteDamage[m] / minuteRuns[m]);
    nlohmann::json pickupsJson = nlohmann::json::object();
    for (const auto& [kind, total] : pickups) {
        pickupsJson[kind] = {{"total", total}, {"per_run", ended > 0 ? static_cast<double>(total) / ended : 0.0}};
    }
    nlohmann::json summary = {{"runs", reports.size()},
            {"ended", times.size()},
            {"failed_seeds", failed},
            {"win_rate", ended > 0 ? wins / ended : 0.0},
            {"time_survived", Spread(times)},
            {"kills", Spread(kills)},
            {"player_level", Spread(levels)},
            {"bosses_spawned", Spread(bossesSpawned)},
            {"boss_kills", Spread(bossKills)},
            {"damage_taken", Spread(damageTaken)},
            {"damage_taken_per_minute", perMinute},
            {"coins", Spread(coins)},
            {"per_run_spent", {{"revives", ended > 0 ? revives / ended : 0.0}, {"rerolls", ended > 0 ? rerolls / ended : 0.0},
                               {"skips", ended > 0 ? skips / ended : 0.0}, {"banishes", ended > 0 ? banishes / ended : 0.0}}},
            {"weapons", weapons},
            {"weapon_kinds", WeaponKindsJson()},
            {"pickups", pickupsJson},
            {"per_run", perRun}};
    timelines.Write(summary, static_cast<int>(times.size()));
    return summary;
}

int RunSimulation(const CommandLine& cl, const std::string& executable) {
    const int total = *cl.simulate;
    const int jobs = std::clamp(cl.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))),
                                1, total);
    std::error_code ec;
    const fs::path work = (cl.saveDir.empty() ? fs::temp_directory_path(ec) : fs::path(cl.saveDir)) /
                          ("hordedrive-simulate-" + std::to_string(getpid()));
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "hordedrive: --simulate: cannot make %s: %s\n", work.c_str(), ec.message().c_str());
        return 1;
    }

    auto start = [&](int seed) -> pid_t {
        const fs::path dir = work / std::to_string(seed);
        fs::create_directories(dir, ec);
        std::vector<std::string> args = {executable, "--headless", "--autoplay", "--seed", std::to_string(seed),
                                         "--runs", "1", "--seconds", kRunTimeLimit,
                                         "--report", (dir / "report.json").string(),
                                         "--save-dir", (dir / "save").string()};
        if (cl.level) args.insert(args.end(), {"--level", std::to_string(*cl.level)});
        if (!cl.profile.empty()) args.insert(args.end(), {"--profile", cl.profile});
        if (!cl.assetsDir.empty()) args.insert(args.end(), {"--assets", cl.assetsDir});
        if (!cl.garage.empty()) args.insert(args.end(), {"--garage", fs::absolute(cl.garage).string()});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = (dir / "log.txt").string();
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            // The run dies with this process, however it ends (SIGTERM, SIGKILL, a crash): no run is left behind
            // playing on its own. Only async-signal-safe calls until exec.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);  // the parent died before the line above
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, STDOUT_FILENO);
                dup2(fd, STDERR_FILENO);
                close(fd);
            }
            execve(executable.c_str(), argv.data(), environ);
            _exit(127);
        }
        return pid;
    };

    const bool terminal = isatty(STDERR_FILENO) != 0;
    std::vector<Child> running;
    std::vector<int> timedOut;  // seeds stopped at the wall-clock limit
    const int runLimit = cl.runLimit.value_or(kDefaultRunLimit);
    std::vector<int> exitCodes(static_cast<size_t>(total) + 1, -1);
    int next = 1, done = 0, wins = 0, shown = -1;
    // On a terminal one line that updates in place; in a log a line every tenth of the runs.
    auto progress = [&](bool last) {
        if (terminal) {
            std::fprintf(stderr, "\rsimulate: %d/%d runs ended, %d won, %zu playing   %s", done, total, wins,
                         running.size(), last ? "\n" : "");
        } else if (done != shown && (last || done % std::max(1, total / 10) == 0)) {
            std::fprintf(stderr, "simulate: %d/%d runs ended, %d won\n", done, total, wins);
            shown = done;
        }
        std::fflush(stderr);
    };
    while (done < total) {
        while (static_cast<int>(running.size()) < jobs && next <= total) {
            const pid_t pid = start(next);
            if (pid < 0) {
                std::fprintf(stderr, "hordedrive: --simulate: cannot start %s\n", executable.c_str());
                exitCodes[static_cast<size_t>(next)] = 127;
                ++done;
            } else {
                running.push_back({pid, next, std::chrono::steady_clock::now()});
            }
            ++next;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0) break;
        if (pid == 0) {
            // None ended: a run past its wall-clock limit is stuck (a loop, a wait that never ends) and is stopped;
            // it is reaped, and counted failed, on a later pass.
            const auto now = std::chrono::steady_clock::now();
            for (Child& c : running) {
                if (!c.timedOut && now - c.started > std::chrono::seconds(runLimit)) {
                    kill(c.pid, SIGKILL);
                    c.timedOut = true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        const auto it = std::find_if(running.begin(), running.end(), [&](const Child& c) { return c.pid == pid; });
        if (it == running.end()) continue;
        const int seed = it->seed;
        if (it->timedOut) timedOut.push_back(seed);
        running.erase(it);
        exitCodes[static_cast<size_t>(seed)] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ++done;
        std::ifstream in(work / std::to_string(seed) / "report.json");
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        if (report.is_object() && report.contains("runs") && report["runs"].is_array() && !report["runs"].empty() &&
            report["runs"][0].value("outcome", "") == "win") {
            ++wins;
        }
        progress(false);
    }
    progress(true);

    std::vector<nlohmann::json> reports;
    std::vector<int> seeds, failedSeeds;
    std::vector<std::string> failures;  // one line per failed seed, printed below
    for (int seed = 1; seed <= total; ++seed) {
        std::ifstream in(work / std::to_string(seed) / "report.json");
        nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        const int code = exitCodes[static_cast<size_t>(seed)];
        if (code != 0 || report.is_discarded()) {
            const fs::path log = work / std::to_string(seed) / "log.txt";
            const bool stopped = std::find(timedOut.begin(), timedOut.end(), seed) != timedOut.end();
            const std::string why = stopped ? "stopped after " + std::to_string(runLimit) + " s of wall time"
                                            : "exit " + std::to_string(code);
            failedSeeds.push_back(seed);
            failures.push_back("seed " + std::to_string(seed) + " failed (" + why + "); its log: " + log.string() +
                               (stopped ? "" : "\n  " + FailureLine(log)));
            report = nullptr;
        }
        reports.push_back(std::move(report));
        seeds.push_back(seed);
    }
    bool allEnded = failedSeeds.empty();
    if (!failedSeeds.empty() && static_cast<int>(failedSeeds.size()) == total && total > 1) {
        // Every run failed: the cause is almost always one (broken data, a missing file), said once.
        std::fprintf(stderr, "hordedrive: --simulate: all %d runs failed; the first: %s\n", total, failures[0].c_str());
    } else {
        for (const std::string& f : failures) std::fprintf(stderr, "hordedrive: --simulate: %s\n", f.c_str());
    }
    nlohmann::json summary = SummariseRuns(reports, seeds);
    summary["level"] = cl.level ? nlohmann::json(*cl.level) : nlohmann::json(nullptr);
    summary["profile"] = cl.profile.empty() ? "classic" : cl.profile;
    allEnded = allEnded && summary["failed_seeds"].empty();

    bool written = true;
    if (cl.report.empty()) {
        std::printf("%s\n", summary.dump(2).c_str());
    } else {
        std::ofstream out(cl.report);
        out << summary.dump(2) << "\n";
        written = static_cast<bool>(out);
        if (!written) std::fprintf(stderr, "hordedrive: cannot write the report %s\n", cl.report.c_str());
    }
    // The runs' folders are kept only when one failed, for its log.
    if (allEnded) fs::remove_all(work, ec);
    return allEnded && written ? 0 : 1;
}
