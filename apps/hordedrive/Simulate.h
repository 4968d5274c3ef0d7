#pragma once
// --simulate N --jobs J: N seeded headless autoplay runs (seeds 1..N), each a full run to its end, played by J
// child processes of this executable at a time, and one JSON summary of them all.
//
// Each run is a process of its own (`hordedrive --headless --autoplay --seed S --runs 1 --report ...`) with its
// own save folder, so runs share nothing and a run that crashes costs only itself: the summary names it.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CommandLine;

// Summarises the reports of single runs (the executable's --report of a run each, in seed order). `seeds` names
// the seed of each report; a report with no ended run counts as a failed run.
nlohmann::json SummariseRuns(const std::vector<nlohmann::json>& reports, const std::vector<int>& seeds);

// Plays the simulation `cl` asks for with the executable at `executable`; writes the summary to cl.report (or
// standard output) and a progress line to standard error. Returns the process exit code: 0 when every run
// ended, 1 when one could not be run or its report not read, or the summary not written.
int RunSimulation(const CommandLine& cl, const std::string& executable);
