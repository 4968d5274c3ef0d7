// AnalyticsHelper, PlaytimeAnalytics and SocialSdkHelper, with the SDK stand-ins writing analytics.jsonl.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Korvane/Analytics/AnalyticsHelper.h"
#include "Korvane/Analytics/PlaytimeAnalytics.h"
#include "Korvane/Analytics/SocialSdkHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/platform/SocialSdk.h"
#include "engine/runtime/World.h"
#include "support/TempDir.h"

namespace {

class Analytics : public ::testing::Test {
protected:
    Analytics() {
        world.scenes.CreateScene("root");
        // The start state of a level report is per run of the application; end any left from another test.
        AnalyticsHelper::FailLevel();
        ClearRecords();
    }
    // The recorded calls, each as "sdk call field..." for easy comparison.
    std::vector<std::string> Records() const {
        std::vector<std::string> out;
        std::istringstream lines(dir.Read("analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            std::string r = j["sdk"].get<std::string>() + " " + j["call"].get<std::string>();
            for (const char* key : {"status", "label", "event", "result"}) {
                if (j.contains(key)) r += " " + j[key].get<std::string>();
            }
            out.push_back(r);
        }
        return out;
    }
    void ClearRecords() const { dir.Write("analytics.jsonl", ""); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    TempDir dir;
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path()}};
};

TEST_F(Analytics, LevelLabelRisesAfterAWinAndStaysAfterALoss) {
    AnalyticsHelper::StartLevel();
    AnalyticsHelper::CompleteLevel();
    AnalyticsHelper::CompleteLevel();  // a second win for the same start is not reported
    AnalyticsHelper::StartLevel();
    AnalyticsHelper::FailLevel();
    AnalyticsHelper::StartLevel();
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "analytics progression Start Level_1",
                             "analytics progression Complete Level_1",
                             "analytics progression Start Level_2",
                             "analytics progression Fail Level_2",
                             "analytics progression Start Level_2",
                         }));
    // The index is committed with the win, not with the next save of anything else (by the writer thread:
    // on disk once the store is flushed, as it is at exit).
    ASSERT_TRUE(world.prefs.Flush());
    engine::PrefsStore reread;
    reread.Open(dir.path());
    EXPECT_EQ(reread.GetInt("AH_GA_Level"), 2);
}

TEST_F(Analytics, EndsWithoutAStartAreNotReportedAndLinesAreLogged) {
    engine::LogCapture log;
    AnalyticsHelper::FailLevel();
    AnalyticsHelper::CompleteLevel();
    EXPECT_TRUE(Records().empty());
    world.prefs.SetInt("AH_GA_Level", 4);
    AnalyticsHelper::StartLevel();
    EXPECT_TRUE(log.Contains("Analytics - StartLevel:4", engine::LogLevel::Info));
}

TEST_F(Analytics, InitStartsBothSdksAndThePlaytimeCounter) {
    engine::SocialSdk::Reset();
    engine::LogCapture log;
    AnalyticsHelper::Init();
    EXPECT_TRUE(log.Contains("Analytics - Init", engine::LogLevel::Info));
    EXPECT_EQ(Records(), (std::vector<std::string>{"analytics initialize", "social initialize ok", "social activateApp"}));
    EXPECT_NE(world.scenes.GetSceneAt(0)->Find("PlaytimeAnalytics"), nullptr);
}

TEST_F(Analytics, SocialSdkThatFailsIsLoggedAndItsScreensPauseTheGame) {
    engine::SocialSdk::Reset();
    engine::SocialSdk::SetInitSucceeds(false);
    engine::LogCapture log;
    Korvane::Analytics::SocialSdkHelper::Initialize();
    engine::SocialSdk::SetInitSucceeds(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
    EXPECT_EQ(Records(), (std::vector<std::string>{"social initialize failed"}));
    engine::SocialSdk::NotifyVisibility(false);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine::SocialSdk::NotifyVisibility(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine::SocialSdk::Reset();
}

// The SDK's screens pause the game and give back the time scale it had: a game paused by its own screens (the
// level-up choice, the session end, the pause screen) must not start running when the SDK's screen closes.
TEST_F(Analytics, SocialSdkScreensGiveBackTheTimeScaleTheGameHad) {
    struct Case {
        const char* name;
        float before;
        int covers;  // visibility reports of "covered" before the one "shown"
    };
    const Case cases[] = {
        {"running game", 1, 1},
        {"game paused by its own screen", 0, 1},
        {"covered twice, shown once", 1, 2},
        {"paused game covered twice", 0, 2},
    };
    engine::SocialSdk::Reset();
    Korvane::Analytics::SocialSdkHelper::Initialize();
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.before);
        for (int i = 0; i < c.covers; ++i) engine::SocialSdk::NotifyVisibility(false);
        EXPECT_EQ(engine::Time::timeScale(), 0) << c.name;
        engine::SocialSdk::NotifyVisibility(true);
        EXPECT_EQ(engine::Time::timeScale(), c.before) << c.name;
        engine::SocialSdk::NotifyVisibility(true);  // a second "shown" changes nothing
        EXPECT_EQ(engine::Time::timeScale(), c.before) << c.name;
    }
    engine::Time::SetTimeScale(1);
    engine::SocialSdk::Reset();
}

TEST_F(Analytics, PlaytimeCountsRealSecondsToTheTenthMinuteAndStops) {
    world.prefs.SetInt("Playtime", 599);
    engine::Time::SetTimeScale(0);  // a pause is play time too
    Korvane::Analytics::PlaytimeAnalytics::Initialize();
    world.Step();  // the counter's first frame
    Frames(59);
    EXPECT_EQ(world.prefs.GetInt("Playtime"), 599);
    world.Step();  // one second of real time later
    EXPECT_EQ(world.prefs.GetInt("Playtime"), 600);
    EXPECT_EQ(Records(), (std::vector<std::string>{"analytics design Playtime:10"}));
    Frames(60);
    EXPECT_EQ(world.prefs.GetInt("Playtime"), 601);
    Frames(180);
    EXPECT_EQ(world.prefs.GetInt("Playtime"), 601);
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(Analytics, FinishedPlaytimeCreatesNoCounter) {
    world.prefs.SetInt("Playtime", 601);
    Korvane::Analytics::PlaytimeAnalytics::Initialize();
    EXPECT_EQ(world.scenes.GetSceneAt(0)->Find("PlaytimeAnalytics"), nullptr);
}

}  // namespace
