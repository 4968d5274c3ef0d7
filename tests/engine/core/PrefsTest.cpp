// The preferences store: round trips, atomic writes, unreadable files set aside, and the writer thread's
// durability (nothing lost at exit or on reopening, the newest value always the one on disk).

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

std::vector<std::string> Files(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrefsTest, ValuesSurviveASaveAndAReopen) {
    TempDir dir;
    PrefsStore store;
    store.Open(dir.path());
    store.SetString("Data", "{\"a\":1}");
    store.SetInt("Playtime", 42);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << "nothing is written before Save";
    ASSERT_TRUE(store.Save());
    PrefsStore again;
    again.Open(dir.path());
    EXPECT_EQ(again.GetString("Data"), "{\"a\":1}");
    EXPECT_EQ(again.GetInt("Playtime"), 42);
    // The second argument comes back only because the key is absent.
    EXPECT_EQ(again.GetInt("Missing", 7), 7);
    EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left";
    EXPECT_NE(dir.Read("prefs.json").find("\"strings\""), std::string::npos);
}

TEST(PrefsTest, AnyTextAndEveryNumberReadBackAsWritten) {
    struct Case {
        const char* name;
        std::string text;
        // Differs from `text` only in the broken UTF-8 case, where five bad bytes come back as
        // five U+FFFD.
        std::string readBack;
    };
    // The text with a zero byte needs an explicit length, since a plain C string would end there.
    // The literals are split before `b` because it is a hex digit and would otherwise be read as
    // part of the escape.
    const Case cases[] = {
        {"quotes and backslashes", R"({"a":"b\"c"} \ \\)", R"({"a":"b\"c"} \ \\)"},
        {"control characters", "tab\tnew\nline\r\b\f\x01\x1f", "tab\tnew\nline\r\b\f\x01\x1f"},
        {"a zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"UTF-8", "冰河时代 é 😀", "冰河时代 é 😀"},
        // A stray byte, a lead byte without its follower, a surrogate: each broken byte is one U+FFFD.
        {"broken UTF-8 becomes U+FFFD", "a\xff\xc3" "b\xed\xa0\x80",
         "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    for (const bool background : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (background ? ", in the background" : ""));
            TempDir dir;
            {
                // The inner block ends the writing store before the file is opened again.
                PrefsStore store;
                store.Open(dir.path());
                store.SetString("Data", c.text);
                store.SetString("key \"quoted\"", "v");
                store.SetInt("Min", INT_MIN);
                store.SetInt("Max", INT_MAX);
                if (background) {
                    store.SaveInBackground();
                    ASSERT_TRUE(store.Flush());
                } else {
                    ASSERT_TRUE(store.Save());
                }
            }
            // Created after the writes, so a warning counted here can only come from reopening the
            // file.
            LogCapture log;
            PrefsStore again;
            again.Open(dir.path());
            EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the file reads back";
            // The default "missing" tells a lost key from a stored empty string; without it the
            // "empty" case would pass even if nothing had been saved.
            EXPECT_EQ(again.GetString("Data", "missing"), c.readBack);
            EXPECT_EQ(again.GetString("key \"quoted\""), "v");
            EXPECT_EQ(again.GetInt("Min"), INT_MIN);
            EXPECT_EQ(again.GetInt("Max"), INT_MAX);
        }
    }
    // Nothing at all is a file with two empty groups.
    TempDir dir;
    PrefsStore store;
    store.Open(dir.path());
    ASSERT_TRUE(store.Save());
    // Compares the exact text: ints before strings, two-space indentation and a newline at the
    // end.
    EXPECT_EQ(dir.Read("prefs.json"), "{\n  \"ints\": {},\n  \"strings\": {}\n}\n");
}

TEST(PrefsTest, AFailedWriteKeepsThePreviousFile) {
    TempDir dir;
    PrefsStore store;
    store.Open(dir.path());
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Save());
    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directory(dir / "prefs.json.tmp");
    store.SetInt("Level", 2);
    LogCapture log;
    // Level 2 is now in memory only; the file still holds the 1 from the first save.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    PrefsStore again;
    again.Open(dir.path());
    EXPECT_EQ(again.GetInt("Level"), 1);
}

TEST(PrefsTest, UnreadableFilesAreKeptAsADatedBackup) {
    // Text that does not parse, valid JSON with a list at the top, and an object whose "strings"
    // is a number: parsing alone does not make a file acceptable.
    for (const char* text : {"{not json", "[1, 2, 3]", "{\"strings\": 5}"}) {
        TempDir dir;
        dir.Write("prefs.json", text);
        LogCapture log;
        PrefsStore store;
        store.Open(dir.path());
        EXPECT_FALSE(store.HasKey("Data"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text;
        const std::vector<std::string> files = Files(dir.path());
        // One file means the bad one was moved and not copied; prefs.json itself is gone until the
        // next save.
        ASSERT_EQ(files.size(), 1u) << text;
        // Searching backwards from position 0 can match only at the start of the name.
        EXPECT_EQ(files[0].rfind("prefs.json.corrupt-", 0), 0u) << files[0];
        EXPECT_EQ(dir.Read(files[0]), text) << "the old text is kept as it was";
        store.SetInt("Level", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Files(dir.path()).size(), 2u);
    }
}

TEST(PrefsTest, WithoutAFolderTheStoreLivesInMemory) {
    PrefsStore store;
    store.Open("");
    store.SetString("k", "v");
    // With no folder there is nothing to write, and that counts as success.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(store.file().empty());
}

TEST(PrefsTest, BackgroundSavesKeepTheNewestValueAndLoseNothing) {
    // How the store is left before the check: flushed explicitly, destroyed (exit), or reopened elsewhere.
    enum class End { Flush, Destroy, Reopen };
    for (End end : {End::Flush, End::Destroy, End::Reopen}) {
        TempDir dir, other;
        // Declared outside the block because the store is already gone when they are checked.
        int saves = 0, writes = 0;
        {
            PrefsStore store;
            store.Open(dir.path());
            // These 200 requests do not wait for each other; with the one after the loop,
            // saveCount must be 201, while the number of real writes may be far lower.
            for (int i = 1; i <= 200; ++i) {
                store.SetInt("Playtime", i);
                store.SaveInBackground();
            }
            // Only the final snapshot holds this key, so finding it on disk shows that the last
            // request was not dropped.
            store.SetString("Last", "yes");
            store.SaveInBackground();
            saves = store.saveCount();
            if (end == End::Flush) {
                EXPECT_TRUE(store.Flush());
                writes = store.writeCount();
            } else if (end == End::Reopen) {
                // Switching folders with a save possibly still pending must not lose it: the
                // checks below read the first folder.
                store.Open(other.path());
                EXPECT_EQ(store.writeCount(), 0) << "the count starts again with the new file";
            }
        }
        EXPECT_EQ(saves, 201);
        if (end == End::Flush) {
            EXPECT_GE(writes, 1);
            EXPECT_LE(writes, saves) << "snapshots collapse, they are never written twice";
        }
        PrefsStore again;
        again.Open(dir.path());
        EXPECT_EQ(again.GetInt("Playtime"), 200) << static_cast<int>(end);
        EXPECT_EQ(again.GetString("Last"), "yes") << static_cast<int>(end);
        EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left";
    }
}

TEST(PrefsTest, ABackgroundFailureIsReportedOnceOnTheCallersThread) {
    TempDir dir;
    PrefsStore store;
    store.Open(dir.path());
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Save());
    std::filesystem::create_directory(dir / "prefs.json.tmp");
    store.SetInt("Level", 2);
    LogCapture log;
    store.SaveInBackground();
    // The background save itself gives no result here; Flush returns it, and the error is counted
    // only after that.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(store.Flush()) << "the last write still failed";
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the failure is logged once";
    {
        PrefsStore again;
        again.Open(dir.path());
        EXPECT_EQ(again.GetInt("Level"), 1) << "the previous file is kept whole";
    }
    // Once the obstacle is gone the next save writes the newest values.
    std::filesystem::remove(dir / "prefs.json.tmp");
    // No value is set again: the 2 from the failed save is still in memory and goes out with this
    // one.
    store.SaveInBackground();
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log.Contains("is written again", LogLevel::Info));
    PrefsStore again;
    again.Open(dir.path());
    EXPECT_EQ(again.GetInt("Level"), 2);
}

}  // namespace
