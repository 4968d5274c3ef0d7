#pragma once
// The command line of the hordedrive executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// --seconds runs at most a year (31536000 s).
inline constexpr double kMaxSeconds = 31536000.0;

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool developer = false;         // the developer keys work
    bool help = false;              // print every flag and exit
    std::optional<double> seconds;  // stop after this much unscaled time
    std::optional<int> runs;        // stop once this many runs have ended
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string report;             // JSON summary file
    std::string saveDir;            // empty: the default save folder
    std::string assetsDir;          // empty: the built-in assets folder
    std::optional<int> dumpScene;
    std::string screenshot;
    std::optional<int> level;       // play this level number instead of the saved one
    std::optional<int> simulate;    // run this many seeded autoplay runs (seeds 1..N) and summarise them
    std::optional<int> jobs;        // with --simulate: how many runs at once
    std::string garage;             // a garage state to play with: {"upgrade id": rank, ...}
    std::optional<int> runLimit;    // with --simulate: wall-clock seconds a run may take before it is stopped
    std::string profile;            // the autoplay driver's profile; empty: "classic"
    std::string mix;                // headless: mix the run's sounds offline and write the limiter's figures here
    std::string replay;             // play this replay file instead of the player's input
    bool verify = false;            // with --replay: check that it ends as recorded (exit 1 naming the frame)
    std::string record;             // also write this session's replay to this file
};

// Bounds of the numeric flags.
inline constexpr int kMaxLevelFlag = 1000000;
inline constexpr int kMaxSimulateRuns = 100000;
inline constexpr int kMaxJobs = 256;
inline constexpr int kDefaultRunLimit = 7200;  // a full run takes about a minute of wall time headless
inline constexpr int kMaxRunLimit = 86400;

// Parses argv; on a bad flag returns nullopt and sets `error` to the reason.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The usage line printed on a bad flag.
const char* UsageText();
// Every flag with a line of explanation, for --help.
const char* HelpText();
