// A game killed at any moment of a write leaves a complete preferences file: the last one or the one before.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Writes forever; every write holds a counter twice (a string key and an int key) and a large filler, so that a
// torn file could not pass for a whole one.
[[noreturn]] void WriteForever(const std::string& dir) {
    PrefsStore store;
    store.Open(dir);
    int n = store.GetInt("N", 0);
    const std::string filler(20000, 'x');
    for (;;) {
        ++n;
        store.SetInt("N", n);
        store.SetString("Data", std::to_string(n) + filler);
        store.Save();
    }
}

TEST(PrefsKillTest, EveryRestartAfterAKillFindsACompleteStore) {
    TempDir dir;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 4000);  // microseconds
    int last = 0;
    LogCapture log;  // a torn file would be set aside with a warning
    for (int round = 0; round < 300; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(dir.path());
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        PrefsStore store;
        store.Open(dir.path());
        const int n = store.GetInt("N", 0);
        ASSERT_GE(n, last) << "round " << round << ": progress went back";
        if (n > 0) {
            ASSERT_EQ(store.GetString("Data").substr(0, store.GetString("Data").find('x')), std::to_string(n))
                << "round " << round << ": the two keys come from different writes";
        }
        last = n;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no store was torn";
    EXPECT_GT(last, 0) << "the writer wrote something";
}

}  // namespace
