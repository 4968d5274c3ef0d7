// Extensions and VectorHelper: the helpers whose results other parts rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Extensions.h"
#include "toolkit/VectorHelper.h"

namespace {

// Calls the helpers with fixed inputs and compares the results with worked-out answers; the random
// ones are checked against the range or content they must keep. Each test gets its own Helpers
// object, and with it a new world holding one scene, so nothing made by one test reaches the next.
// Only the hierarchy and rectangle tests at the end put objects into that world.
class Helpers : public ::testing::Test {
protected:
    Helpers() { world.scenes.CreateScene("test"); }
    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
};

TEST_F(Helpers, FormatedDateTimeLeavesOutLeadingZeroParts) {
    struct Case {
        double seconds;
        const char* spliter;
        const char* expected;
    };
    // Zero parts in front are dropped and the first part shown is not padded, so 65 gives "1:05".
    // With a day in front the hours stay unpadded too, while minutes and seconds get two digits:
    // "1 2 01 09". Fractions are cut, not rounded, so 3600.9 is still "1:00:00".
    for (const Case& c : {Case{3600 + 5 * 60 + 3, ":", "1:05:03"}, Case{65, ":", "1:05"}, Case{7, ":", "7"},
                          Case{0, ":", "0"}, Case{86400 + 7200 + 60 + 9, " ", "1 2 01 09"},
                          Case{3600 + 0.9, ":", "1:00:00"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Extensions::FormatedDateTime(Extensions::TimeSpan(c.seconds), c.spliter), c.expected);
    }
}

TEST_F(Helpers, DeclOfNumPicksTheWordFormByTheLastDigits) {
    struct Case {
        int number;
        const char* word;
    };
    // The last two digits decide before the last one: 11, 12 and 111 take "many", while 21 and 22
    // follow 1 and 2. The sign stays in the text but does not change the word.
    for (const Case& c : {Case{1, "one"}, Case{2, "few"}, Case{4, "few"}, Case{5, "many"}, Case{11, "many"},
                          Case{12, "many"}, Case{19, "many"}, Case{21, "one"}, Case{22, "few"}, Case{25, "many"},
                          Case{100, "many"}, Case{111, "many"}, Case{-21, "one"}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Extensions::DeclOfNum(c.number, "one", "few", "many"), std::to_string(c.number) + " " + c.word);
    }
    // In the pattern {0} is the number and {1} the chosen word, so a text can put the word first.
    EXPECT_EQ(Extensions::DeclOfNum(3, "coin", "coins", "coins", "{1}: {0}"), "coins: 3");
}

TEST_F(Helpers, TextHelpers) {
    // Only the first occurrence goes.
    EXPECT_EQ(Extensions::Remove("Level_Level_3", "Level_"), "Level_3");
    EXPECT_EQ(Extensions::Remove("abc", "x"), "abc");
    EXPECT_EQ(Extensions::UppercaseWords("fire trail x2"), "Fire Trail X2");
    // The minus sign goes together with the digits; spaces and brackets stay.
    EXPECT_EQ(Extensions::RemoveNumbers("Zombie-12 (3)"), "Zombie ()");
}

TEST_F(Helpers, RemapClampsAndSurvivesAnEmptyRange) {
    EXPECT_FLOAT_EQ(Extensions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(Extensions::Remap(20.0f, 0.0f, 10.0f, 100.0f, 200.0f), 200.0f);
    // A source range of zero width would divide by zero, so the lower end of the target is
    // expected.
    EXPECT_FLOAT_EQ(Extensions::Remap(3.0f, 3.0f, 3.0f, 100.0f, 200.0f), 100.0f);
    EXPECT_EQ(Extensions::Remap(1, 0, 3, 0, 10), 3);  // 3.33 truncated
}

TEST_F(Helpers, DatesAndTimestamps) {
    // The date type starts counting long before timestamp 0, so its seconds and timestamps must
    // not be mixed without converting.
    EXPECT_EQ(Extensions::InSeconds(Extensions::ConvertFromTimestamp(0)), 62135596800LL);
    EXPECT_EQ(Extensions::ConvertToTimestamp(Extensions::ConvertFromTimestamp(1700000000)), 1700000000);
    EXPECT_EQ(Extensions::ConvertToTimestamp(Extensions::ConvertFromTimestamp(2.5)), 2);  // halves to even
    EXPECT_EQ(Extensions::ConvertToTimestamp(Extensions::ConvertFromTimestamp(3.5)), 4);
}

TEST_F(Helpers, RandomPicksStayInTheirRanges) {
    for (int i = 0; i < 500; ++i) {
        // The upper bound is exclusive and 2 is the value left out.
        const int r = Extensions::RandomRangeWithout(0, 4, 2);
        EXPECT_TRUE(r == 0 || r == 1 || r == 3) << r;
        const float length = glm::length(VectorHelper::RandomPositionInCircle2D(5, 2));
        EXPECT_GE(length, 2 - 1e-4f);
        EXPECT_LE(length, 5 + 1e-4f);
        // The last argument is added to the height of the centre: 2 + 7 = 9.
        EXPECT_EQ(VectorHelper::RandomPositionInCircle({1, 2, 3}, 1, 1, 7).y, 9);
    }
    EXPECT_EQ(Extensions::RandomRangeWithout(3, 4, 3), 3);  // nothing else to pick
    EXPECT_FALSE(Extensions::RandomBool(0));
    EXPECT_TRUE(Extensions::RandomBool(2));
    EXPECT_EQ(Extensions::RandomSign(1), -1);

    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> shuffled = list;
    Extensions::Shuffle(shuffled);
    // Twenty distinct values make an unchanged order practically impossible; sorting afterwards
    // shows that nothing was lost or doubled.
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST_F(Helpers, DistancesAndMasks) {
    // The distance is exactly 5, so the limit itself is outside the range.
    EXPECT_FALSE(VectorHelper::InRange(engine::Vector3(0), engine::Vector3(3, 4, 0), 5));
    EXPECT_TRUE(VectorHelper::InRange(engine::Vector2(0), engine::Vector2(3, 3.9f), 5));
    // Bit 31 is the sign bit, so a negative mask has to work.
    EXPECT_TRUE(Extensions::Includes(1 << 31, 31));
    EXPECT_TRUE(Extensions::Excludes(1 << 3, 4));
    // Every bit of -1 is set, but an int has no bit 32, and shifting by 32 would be undefined.
    EXPECT_FALSE(Extensions::Includes(-1, 32));
    EXPECT_EQ(Extensions::RoundToInt(engine::Vector2(2.5f, 3.5f)), engine::Vector2Int(2, 4));
}

TEST_F(Helpers, HierarchyHelpers) {
    engine::SceneObject* parent = world.CreateObject("parent");
    parent->transform.SetPosition({5, 0, 0});
    engine::SceneObject* child = world.CreateObject("child");
    child->transform.SetPosition({1, 1, 1});
    // The child lands on its parent, and its earlier position does not survive as an offset.
    Extensions::SetToParent(child->transform, &parent->transform);
    EXPECT_EQ(child->transform.position(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(Extensions::GetParentsCount(child->transform), 1);
    parent->CreateChild("second");
    Extensions::DestroyAllChild(parent->transform);
    world.Step();
    EXPECT_EQ(parent->transform.childCount(), 0);
}

TEST_F(Helpers, InsetsOfAStretchedRectangle) {
    auto* rect = world.CreateObject("panel")->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // Each setter returns the rectangle, so the innermost call runs first: left, right, bottom,
    // top.
    Extensions::SetTop(Extensions::SetBottom(Extensions::SetRight(Extensions::SetLeft(rect, 10), 20), 30), 40);
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(10, 30));
    // The upper corner is measured from its own anchor, so insets from right and top come out
    // negative.
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(-20, -40));
}

}  // namespace
