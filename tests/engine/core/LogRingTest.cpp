// The log's ring of recent lines: newest first, the oldest overwritten once full, kept whatever the sink.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using namespace engine;

TEST(LogRing, KeepsTheNewestLinesInOrderWhateverTheSink) {
    LogCapture capture;  // a sink: the ring fills all the same
    Log::ClearRecent();
    const uint64_t before = Log::WrittenCount();
    Log::Info("first");
    Log::Warning("second");
    Log::Error("third");
    ASSERT_EQ(Log::RecentCount(), 3);
    EXPECT_EQ(Log::Recent(0).text, "third");
    EXPECT_EQ(Log::Recent(0).level, LogLevel::Error);
    EXPECT_EQ(Log::Recent(1).text, "second");
    EXPECT_EQ(Log::Recent(2).text, "first");
    EXPECT_EQ(Log::Recent(3).text, "");  // past the end: an empty line, not a stale slot
    EXPECT_EQ(Log::WrittenCount(), before + 3);
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(LogRing, OverwritesTheOldestOnceFull) {
    LogCapture capture;
    Log::ClearRecent();
    const int total = Log::kRecentLines + 5;
    for (int i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
    ASSERT_EQ(Log::RecentCount(), Log::kRecentLines);
    EXPECT_EQ(Log::Recent(0).text, "line " + std::to_string(total - 1));
    EXPECT_EQ(Log::Recent(Log::kRecentLines - 1).text, "line 5");
}

TEST(LogRing, ClearEmptiesTheRingButKeepsCounting) {
    LogCapture capture;
    Log::Info("before");
    const uint64_t written = Log::WrittenCount();
    Log::ClearRecent();
    EXPECT_EQ(Log::RecentCount(), 0);
    EXPECT_EQ(Log::WrittenCount(), written);
    Log::Info("after");
    ASSERT_EQ(Log::RecentCount(), 1);
    EXPECT_EQ(Log::Recent(0).text, "after");
}

TEST(LogRing, DroppedLinesAreNotKept) {
    LogCapture capture;
    Log::ClearRecent();
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::SetMinimumLevel(LogLevel::Info);
    EXPECT_EQ(Log::RecentCount(), 0);
}
