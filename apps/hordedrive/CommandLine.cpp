#include "CommandLine.h"

#include "autoplay/Autoplay.h"

#include <charconv>

#include "engine/core/JsonFile.h"

namespace {
// Accepts text only when the whole of it is one number that fits T. The end test refuses "12x",
// where from_chars stops at the x; an empty text, a leading space or a plus sign fails in
// from_chars itself. A figure too large for T gives an error code instead of wrapping round, and
// "-1" fails for an unsigned T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

const char* UsageText() {
    return "usage: hordedrive [--headless] [--autoplay] [--developer] [--seconds S] [--runs N] [--seed N] [--report FILE]\n"
           "                  [--save-dir DIR] [--assets DIR] [--dump-scene N] [--screenshot FILE] [--level L]\n"
           "                  [--simulate N [--jobs J] [--run-limit S]] [--garage FILE] [--profile NAME] [--mix FILE]\n"
           "                  [--replay FILE [--verify]] [--record FILE] [--help]";
}

const char* HelpText() {
    return "hordedrive: steer an armed car across an endless city while hordes close in.\n"
           "Without flags it opens a window and plays.\n"
           "\n"
           "  --headless         run without a window (a window and a headless run both step by 1/60 s)\n"
           "  --autoplay         a driver plays through the game's own interface\n"
           "  --developer        turn on the developer keys (K destroys the car, P fills the experience bar, G gives\n"
           "                     the next weapon kind, space raises every weapon seven grades, F2 the sample screen,\n"
           "                     F3 the end screens; none is a player's key) and (headless) log every frame over\n"
           "                     3 ms outside level loads, with where its time went\n"
           "  --seconds S        stop after S seconds of unscaled time\n"
           "  --runs N           stop once N runs have ended\n"
           "  --seed N           fix the random seed, so that a headless run repeats exactly\n"
           "  --report FILE      write a JSON summary of the session to FILE\n"
           "  --save-dir DIR     keep the saved progress (prefs.json) in DIR instead of $XDG_DATA_HOME/hordedrive\n"
           "                     (an --autoplay run without it starts from a fresh record that it throws away)\n"
           "  --assets DIR       load the data files from DIR instead of the installed ones\n"
           "  --dump-scene N     print scene N of the build list with every field, and exit\n"
           "  --screenshot FILE  with a window, save the last frame as a PNG\n"
           "  --level L          play level L instead of the saved level (1 to 1000000)\n"
           "  --simulate N       play N seeded autoplay runs (seeds 1..N) headless, each to its end, and write\n"
           "                     their summary (to --report FILE, or the terminal); with --level L, on level L\n"
           "  --jobs J           with --simulate: J runs at once (default: one per processor, 1 to 256)\n"
           "  --garage FILE      play with the garage's ranks of FILE, a JSON object {\"health\": 2, ...} (upgrade\n"
           "                     ids of the root scene's Garage); with --simulate every run gets them\n"
           "  --run-limit S      with --simulate: stop a run that has taken S seconds of wall time and count it\n"
           "                     failed (default 7200, 1 to 86400)\n"
           "  --profile NAME     with --autoplay or --simulate: how the driver plays: classic (the default; it knows\n"
           "                     everything near the car and acts every frame), reference (sees only the view and\n"
           "                     decides every 200 ms), random (the reference, picking level-up offers at random),\n"
           "                     nopickups (the reference, never steering toward pickups or loot boxes)\n"
           "  --mix FILE         with --headless: mix the run's sounds as a device would play them and write to FILE\n"
           "                     how many of its audible seconds reached the limiter (JSON)\n"
           "  --replay FILE      play the replay FILE (in a window, or with --headless without one): the recorded\n"
           "                     input from the recorded start; a replay of another build is refused\n"
           "  --verify           with --replay: check that the replay ends with the recorded report (outcome,\n"
           "                     time, kills, picks, damage) and state; exit 1 naming the first frame that differs\n"
           "  --record FILE      also write this session's replay to FILE (every session keeps its last ten\n"
           "                     runs in the save folder's replays/)\n"
           "  --help             print this and exit\n"
           "\n"
           "Keys: W A S D or the arrows steer; on a screen they move the highlight, Return or Space take it and\n"
           "Escape goes back; during a run Escape pauses; F11 switches full screen.\n"
           "\n"
           "Exit status: 0 on a normal end, 1 when a data file cannot be loaded, 2 on a wrong flag.";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // A whole number in [lo, hi] after the flag.
        auto bounded = [&](int lo, int hi, std::optional<int>& out) {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < lo || n > hi) {
                if (error.empty()) {
                    error = a + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            ", not '" + engine::ShortText(v) + "'";
                }
                return false;
            }
            out = n;
            return true;
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--developer") {
            cl.developer = true;
        } else if (a == "--seconds") {
            double s;
            // A run is at most a year long: nan, inf and figures past it would never end.
            if (!value(v) || !ParseNumber(v, s) || !(s >= 0 && s <= kMaxSeconds)) {
                if (error.empty()) error = "--seconds takes a number of seconds from 0 to 31536000, not '" + engine::ShortText(v) + "'";
                return std::nullopt;
            }
            cl.seconds = s;
        } else if (a == "--runs") {
            int n;
            if (!value(v) || !ParseNumber(v, n) || n < 1) {
                if (error.empty()) error = "--runs takes a whole number above 0, not '" + engine::ShortText(v) + "'";
                return std::nullopt;
            }
            cl.runs = n;
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(v) || !ParseNumber(v, n)) {
                if (error.empty()) error = "--seed takes a whole number, not '" + engine::ShortText(v) + "'";
                return std::nullopt;
            }
            cl.seed = n;
            cl.seedGiven = true;
        } else if (a == "--dump-scene") {
            int n;
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                if (error.empty()) error = "--dump-scene takes a build index, not '" + engine::ShortText(v) + "'";
                return std::nullopt;
            }
            cl.dumpScene = n;
        } else if (a == "--report") {
            if (!value(cl.report)) return std::nullopt;
            if (cl.report.empty()) {
                error = "--report takes a file name, not ''";
                return std::nullopt;
            }
        } else if (a == "--save-dir") {
            if (!value(cl.saveDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(cl.assetsDir)) return std::nullopt;
            if (cl.assetsDir.empty()) {
                error = "--assets takes a folder, not ''";
                return std::nullopt;
            }
        } else if (a == "--mix") {
            if (!value(cl.mix)) return std::nullopt;
            if (cl.mix.empty()) {
                error = "--mix takes a file name, not ''";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--level") {
            if (!bounded(1, kMaxLevelFlag, cl.level)) return std::nullopt;
        } else if (a == "--simulate") {
            if (!bounded(1, kMaxSimulateRuns, cl.simulate)) return std::nullopt;
        } else if (a == "--garage") {
            if (!value(cl.garage)) return std::nullopt;
            if (cl.garage.empty()) {
                error = "--garage takes a file name, not ''";
                return std::nullopt;
            }
        } else if (a == "--jobs") {
            if (!bounded(1, kMaxJobs, cl.jobs)) return std::nullopt;
        } else if (a == "--run-limit") {
            if (!bounded(1, kMaxRunLimit, cl.runLimit)) return std::nullopt;
        } else if (a == "--profile") {
            if (!value(cl.profile)) return std::nullopt;
            AutoplayProfile profile;
            if (!ParseAutoplayProfile(cl.profile, profile)) {
                error = "--profile takes one of " + std::string(AutoplayProfileNames()) + ", not '" + cl.profile.substr(0, 48) + "'";
                return std::nullopt;
            }
        } else if (a == "--replay") {
            if (!value(cl.replay)) return std::nullopt;
            if (cl.replay.empty()) {
                error = "--replay takes a file name, not ''";
                return std::nullopt;
            }
        } else if (a == "--verify") {
            cl.verify = true;
        } else if (a == "--record") {
            if (!value(cl.record)) return std::nullopt;
            if (cl.record.empty()) {
                error = "--record takes a file name, not ''";
                return std::nullopt;
            }
        } else {
            error = "unknown flag '" + engine::ShortText(a) + "'";
            return std::nullopt;
        }
    }
    // A simulation chooses its own seeds, runs and windows.
    if (cl.jobs && !cl.simulate) {
        error = "--jobs goes with --simulate";
        return std::nullopt;
    }
    if (!cl.mix.empty() && !cl.headless) {
        error = "--mix goes with --headless (a window's run is heard, not measured)";
        return std::nullopt;
    }
    if (cl.runLimit && !cl.simulate) {
        error = "--run-limit goes with --simulate";
        return std::nullopt;
    }
    if (!cl.profile.empty() && !cl.autoplay && !cl.simulate) {
        error = "--profile goes with --autoplay or --simulate";
        return std::nullopt;
    }
    if (cl.verify && cl.replay.empty()) {
        error = "--verify goes with --replay";
        return std::nullopt;
    }
    if (!cl.replay.empty()) {
        // A replay brings its own seed, level, garage, driver and save record.
        const char* clash = cl.simulate ? "--simulate" : cl.autoplay ? "--autoplay" : cl.seedGiven ? "--seed"
                          : cl.level ? "--level" : !cl.garage.empty() ? "--garage" : !cl.saveDir.empty() ? "--save-dir"
                          : !cl.record.empty() ? "--record" : cl.dumpScene ? "--dump-scene" : nullptr;
        if (clash) {
            error = std::string("--replay plays what was recorded; leave out ") + clash;
            return std::nullopt;
        }
    }
    if (cl.simulate) {
        const char* clash = cl.seedGiven ? "--seed" : cl.runs ? "--runs" : cl.seconds ? "--seconds"
                          : !cl.screenshot.empty() ? "--screenshot" : cl.dumpScene ? "--dump-scene" : nullptr;
        if (clash) {
            error = std::string("--simulate picks its own seeds and runs; leave out ") + clash;
            return std::nullopt;
        }
    }
    return cl;
}
