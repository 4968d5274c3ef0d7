#pragma once
// Runs a program as a user would from a shell and keeps what it printed: the scenario tests that start the
// executable itself use it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct Outcome {
    int code = -1;
    std::string output;  // standard output and standard error together
};

// Runs `executable args`, collecting everything it prints; code -1 when it could not run or did not exit.
inline Outcome RunProgram(const std::string& executable, const std::string& args) {
    Outcome r;
    const std::string command = executable + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

#ifdef HORDEDRIVE_BINARY
// Runs the game's executable with `args`.
inline Outcome Execute(const std::string& args) { return RunProgram(HORDEDRIVE_BINARY, args); }
#endif
