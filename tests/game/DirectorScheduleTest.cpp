// The run director's data: a schedule is read whole or refused with the place and the reason; the rate runs
// straight between the minutes' points and holds after the last; the shares change at their minute.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "director/DirectorSchedule.h"

namespace {

nlohmann::json Base() {
    return nlohmann::json::parse(R"({
        "kinds": [{"name": "walker", "template": "enemies/walker"}, {"name": "titan", "template": "enemies/titan"}],
        "spawnRate": [2, 4, 10],
        "mix": [{"from": 0, "weights": {"walker": 1}}, {"from": 3, "weights": {"walker": 1, "titan": 1}}],
        "bossEvery": 90, "bosses": ["titan"], "warning": 1,
        "waves": [{"at": 60, "shape": "ring", "kind": "walker", "count": 10, "banner": "RING"},
                  {"at": 120, "shape": "boss", "kind": "titan", "escort": "walker", "count": 4}]
    })");
}

TEST(DirectorScheduleTest, TheShippedShapeIsRead) {
    DirectorSchedule s;
    engine::LoadError error;
    ASSERT_TRUE(ParseDirectorSchedule(Base(), "level.json", s, error)) << error.ToString();
    EXPECT_EQ(s.kinds.size(), 2u);
    ASSERT_EQ(s.waves.size(), 2u);
    EXPECT_EQ(s.waves[0].shape, WaveShape::Ring);
    EXPECT_EQ(s.waves[0].banner, "RING");
    EXPECT_EQ(s.waves[1].escort, 0);
    EXPECT_EQ(s.bosses, std::vector<int>{1});
}

TEST(DirectorScheduleTest, ABadScheduleIsRefusedWithItsPlaceAndLeavesTheOldOne) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* place;
    };
    const Case cases[] = {
        {"no kinds", [](nlohmann::json& j) { j.erase("kinds"); }, "/"},
        {"empty kinds", [](nlohmann::json& j) { j["kinds"] = nlohmann::json::array(); }, "/kinds"},
        {"a kind twice", [](nlohmann::json& j) { j["kinds"][1]["name"] = "walker"; }, "/kinds/1/name"},
        {"a negative rate", [](nlohmann::json& j) { j["spawnRate"][1] = -1; }, "/spawnRate/1"},
        {"a rate as text", [](nlohmann::json& j) { j["spawnRate"][0] = "2"; }, "/spawnRate/0"},
        {"shares from minute 1 first", [](nlohmann::json& j) { j["mix"][0]["from"] = 1; }, "/mix/0/from"},
        {"shares out of order", [](nlohmann::json& j) { j["mix"][1]["from"] = 0; }, "/mix/1/from"},
        {"a share of an unknown kind", [](nlohmann::json& j) { j["mix"][0]["weights"]["ghost"] = 1; }, "/mix/0/weights/ghost"},
        {"shares all zero", [](nlohmann::json& j) { j["mix"][0]["weights"]["walker"] = 0; }, "/mix/0/weights"},
        {"bosses of no kind", [](nlohmann::json& j) { j["bosses"] = nlohmann::json::array(); }, "/bossEvery"},
        {"waves out of order", [](nlohmann::json& j) { j["waves"][1]["at"] = 30; }, "/waves/1/at"},
        {"a wave of no shape", [](nlohmann::json& j) { j["waves"][0]["shape"] = "square"; }, "/waves/0/shape"},
        {"a boss wave's escort missing", [](nlohmann::json& j) { j["waves"][1].erase("escort"); }, "/waves/1"},
        {"a wave too large", [](nlohmann::json& j) { j["waves"][0]["count"] = kMaxWaveCount + 1; }, "/waves/0/count"},
        {"a wave without a time", [](nlohmann::json& j) { j["waves"][0].erase("at"); }, "/waves/0"},
        {"a warning of a minute and more", [](nlohmann::json& j) { j["warning"] = 61; }, "/warning"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = Base();
        c.spoil(j);
        DirectorSchedule s;
        s.warning = 7;  // what was there before stays when the new file is refused
        engine::LoadError error;
        EXPECT_FALSE(ParseDirectorSchedule(j, "level.json", s, error)) << c.what;
        EXPECT_EQ(error.file, "level.json") << c.what;
        EXPECT_EQ(error.place, c.place) << c.what << ": " << error.ToString();
        EXPECT_FALSE(error.reason.empty()) << c.what;
        EXPECT_EQ(s.warning, 7) << c.what;
    }
}

TEST(DirectorScheduleTest, TheRateRunsStraightBetweenMinutesAndHoldsAfterTheLast) {
    DirectorSchedule s;
    engine::LoadError error;
    ASSERT_TRUE(ParseDirectorSchedule(Base(), "level.json", s, error));
    const struct {
        float seconds, rate;
    } cases[] = {{0, 2}, {30, 3}, {59.9f, 3.997f}, {60, 4}, {60.1f, 4.01f}, {90, 7}, {120, 10}, {900, 10}, {-5, 2}};
    for (const auto& c : cases) EXPECT_NEAR(s.RateAt(c.seconds), c.rate, 1e-3) << c.seconds;
}

TEST(DirectorScheduleTest, TheSharesChangeAtTheirMinute) {
    DirectorSchedule s;
    engine::LoadError error;
    ASSERT_TRUE(ParseDirectorSchedule(Base(), "level.json", s, error));
    const struct {
        float seconds;
        float titanShare;
    } cases[] = {{0, 0}, {179.9f, 0}, {180, 1}, {800, 1}};
    for (const auto& c : cases) {
        const DirectorMix* mix = s.MixAt(c.seconds);
        ASSERT_NE(mix, nullptr) << c.seconds;
        EXPECT_EQ(mix->weights[1], c.titanShare) << c.seconds;
    }
}

}  // namespace
