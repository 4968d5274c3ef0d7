// The choice of mode, and the two small modes that need no world: help and simulate.

#include "Modes.h"

#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "DataFolder.h"
#include "GarageFile.h"
#include "Simulate.h"

Mode ChooseMode(const CommandLine& cl) {
    if (cl.help) return Mode::Help;
    if (cl.simulate) return Mode::Simulate;
    if (cl.dumpScene) return Mode::Dump;
    return cl.headless ? Mode::Headless : Mode::Window;
}

int HelpMode() {
    std::printf("%s\n%s\n", UsageText(), HelpText());
    return 0;
}

int SimulateMode(const CommandLine& cl) {
    std::string error;
    // Checked once here rather than failing in every child run.
    if (!cl.garage.empty() && !CheckGarageFile(cl.garage, error)) {
        std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
        return 1;
    }
    return RunSimulation(cl, ExecutablePath());
}
