#pragma once
// The --report file: a JSON summary of the process's runs, its frame times, memory, pools and start-up.

#include <string>

struct RunFigures;
namespace engine {
class World;
}

// Writes the report of `world`'s runs with the loop's `figures` and its `wallSeconds`; false when the file
// cannot be written.
bool WriteRunReport(const std::string& file, const engine::World& world, const RunFigures& figures,
                    double wallSeconds);
