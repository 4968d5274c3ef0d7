// A game killed at any moment of a write leaves a complete preferences file: the last one or the one before.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Writes forever; every write holds a counter twice (a string key and an int key) and a large filler, so that a
// torn file could not pass for a whole one. After each finished write it tells the parent through `done`.
[[noreturn]] void WriteForever(const std::string& dir, int done) {
    PrefsStore store;
    store.Open(dir);
    int n = store.GetInt("N", 0);
    const std::string filler(20000, 'x');
    for (;;) {
        ++n;
        store.SetInt("N", n);
        store.SetString("Data", std::to_string(n) + filler);
        store.Save();
        const char byte = 1;
        (void)!write(done, &byte, 1);  // non-blocking: a full pipe only means the parent has not looked yet
    }
}

TEST(PrefsKillTest, EveryRestartAfterAKillFindsACompleteStore) {
    TempDir dir;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 4000);  // microseconds
    int last = 0;
    LogCapture log;  // a torn file would be set aside with a warning
    for (int round = 0; round < 300; ++round) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            fcntl(done[1], F_SETFL, O_NONBLOCK);
            WriteForever(dir.path(), done[1]);
        }
        close(done[1]);
        // The kill lands at a random moment after the child's first finished write, so that it falls among
        // writes however slow a loaded machine or a sanitizer makes them.
        pollfd first{done[0], POLLIN, 0};
        ASSERT_EQ(poll(&first, 1, 30000), 1) << "round " << round << ": the writer never finished a write";
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        close(done[0]);
        int status = 0;
        waitpid(child, &status, 0);
        PrefsStore store;
        store.Open(dir.path());
        const int n = store.GetInt("N", 0);
        ASSERT_GT(n, last) << "round " << round << ": a finished write was lost";
        if (n > 0) {
            ASSERT_EQ(store.GetString("Data").substr(0, store.GetString("Data").find('x')), std::to_string(n))
                << "round " << round << ": the two keys come from different writes";
        }
        last = n;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no store was torn";
}

}  // namespace
