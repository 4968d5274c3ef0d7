#pragma once
// What one run of the executable does, chosen from its flags, and the function that does each.

struct CommandLine;

enum class Mode {
    Help,      // --help: every flag, then exit
    Simulate,  // --simulate N: seeded autoplay runs in child processes, one summary
    Dump,      // --dump-scene N: a scene of the build list as a tree, without running it
    Headless,  // --headless: the game's frames with no window (autoplay, tests, benchmarks)
    Window,    // the player's game
};

Mode ChooseMode(const CommandLine& cl);

// Each returns the process's exit code: 0 done, 1 a file or the data was refused, 2 a bad flag.
int HelpMode();
int SimulateMode(const CommandLine& cl);
int DumpMode(const CommandLine& cl);
// Window and Headless: the game's loop, then the screenshot, the window's state and the report.
int PlayMode(const CommandLine& cl, Mode mode);
