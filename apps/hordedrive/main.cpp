// hordedrive: plays in a window, or runs headless for tests and benchmarks.

#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Modes.h"

int main(int argc, char** argv) {
    std::string error;
    const auto cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "hordedrive: %s\n%s\n", error.c_str(), UsageText());
        return 2;
    }
    switch (const Mode mode = ChooseMode(*cl)) {
        case Mode::Help: return HelpMode();
        case Mode::Simulate: return SimulateMode(*cl);
        case Mode::Dump: return DumpMode(*cl);
        case Mode::Headless:
        case Mode::Window: return PlayMode(*cl, mode);
    }
    return 1;
}
