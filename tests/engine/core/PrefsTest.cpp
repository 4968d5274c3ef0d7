// The preferences store: round trips, atomic writes, and unreadable files set aside.

#include <gtest/gtest.h>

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
    EXPECT_EQ(again.GetInt("Missing", 7), 7);
    EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left";
    EXPECT_NE(dir.Read("prefs.json").find("\"strings\""), std::string::npos);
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
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    PrefsStore again;
    again.Open(dir.path());
    EXPECT_EQ(again.GetInt("Level"), 1);
}

TEST(PrefsTest, UnreadableFilesAreKeptAsADatedBackup) {
    for (const char* text : {"{not json", "[1, 2, 3]", "{\"strings\": 5}"}) {
        TempDir dir;
        dir.Write("prefs.json", text);
        LogCapture log;
        PrefsStore store;
        store.Open(dir.path());
        EXPECT_FALSE(store.HasKey("Data"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text;
        const std::vector<std::string> files = Files(dir.path());
        ASSERT_EQ(files.size(), 1u) << text;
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
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(store.file().empty());
}

}  // namespace
