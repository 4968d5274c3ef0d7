// The experience counter and the experience bar: the level targets, one level per pickup however large, the
// developer key, and the bar's fill, label and slides (the fill keeps moving while the game is paused).

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "session/ExpirienceC.h"
#include "session/ExpirienceUI.h"
#include "support/GameRootFixture.h"

using namespace engine;
using Korvane::DeveloperUtilities::DeveloperKeys;

namespace {

// Records what the experience counter reports through the hub, for tests that feed it pickups and
// compare the recorded lists. The first fixture runs the counter alone: pickups go in as
// ExpirienceUp, and progress and level events come back in the order they were raised. The second
// fixture runs the bar alone, raising those events by hand and reading the fill, the label and the
// panel's position. The two halves meet only through the hub's events.
struct HubLog {
    std::vector<float> progress;
    std::vector<int> levels;
    std::vector<float> gained;
    void Progress(float v) { progress.push_back(v); }
    void Leveled(int v) { levels.push_back(v); }
    void Gained(float v) { gained.push_back(v); }
};

class ExperienceTest : public GameRootFixture {
protected:
    void SetUp() override {
        // The log subscribes before the counter exists, so it misses nothing that the counter
        // raises from its first frame on.
        hub->OnExpirienceProgress.Add(&log, &HubLog::Progress);
        hub->OnLevelUped.Add(&log, &HubLog::Leveled);
        hub->OnExpirienceUp.Add(&log, &HubLog::Gained);
        counter = world.CreateObject("Experience")->AddComponent<ExpirienceC>();
        Frames(1);
    }
    HubLog log;
    ExpirienceC* counter = nullptr;
};

TEST_F(ExperienceTest, TargetsFollowTheFormulaInIntegerArithmetic) {
    struct Case {
        int offSet, offSetExp, c, k, l, level;
        float target;
    };
    const Case cases[] = {
        {9, 9, 9, 9, 9, 0, 27},  {9, 9, 9, 9, 9, 1, 63},  {9, 9, 9, 9, 9, 2, 117}, {9, 9, 9, 9, 9, 3, 189},
        {9, 9, 9, 9, 9, 4, 279}, {9, 9, 9, 9, 9, 5, 387}, {9, 9, 9, 9, 9, 6, 513}, {9, 9, 9, 9, 9, 7, 657},
        {1, 0, 0, 0, 2, 5, 0},     // 1 * 1 / 2 truncates to 0
        {2, 5, 1, 1, 4, 1, 8},     // b = 3: 5 + 12 / 4
        {-9, 0, 0, 0, 4, 0, 20},   // b = -9: 81 / 4 = 20 (towards zero)
        {3, 1, 0, 2, 0, 1, 26},    // a zero divisor reads as 1: b = 5, 1 + 25
        // Constants at the int limits (from data) give the formula's value, not a wrapped one.
        {INT_MAX, 0, 0, 0, 1, 0, 4.6116860e18f},                         // b * b = (2^31 - 1)^2
        {0, INT_MAX, 0, 0, 1, 0, 2147483647.0f},
        {0, 0, 0, INT_MAX, INT_MAX, INT_MAX, 9.9035203e27f},             // b = (2^31 - 1)^2, b * b / (2^31 - 1)
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, -1, INT_MAX, -2.1267648e37f},
    };
    for (const Case& t : cases) {
        counter->OffSet = t.offSet;
        counter->OffSetExp = t.offSetExp;
        counter->C = t.c;
        counter->K = t.k;
        counter->L = t.l;
        counter->level = t.level;
        EXPECT_FLOAT_EQ(counter->GetTargetExpirience(), t.target) << "level " << t.level << " L " << t.l;
        EXPECT_FLOAT_EQ(counter->TargetExpirience, t.target);
    }
}

TEST_F(ExperienceTest, APickupGivesAtMostOneLevelAndTheRestIsLost) {
    struct Case {
        std::vector<float> pickups;
        int level;
        float current;
        std::vector<float> progress;
    };
    // Level 0 needs 27 and level 1 needs 63. A pickup of 100 first reports 100 / 27, which is
    // above 1 and not capped, then 0 for the new level; the 73 left over are dropped. A pickup of
    // 26 falls short, so it gives one report and stays in the counter.
    const Case cases[] = {
        {{27}, 1, 0, {1, 0}},
        {{100}, 1, 0, {100.0f / 27, 0}},
        {{26}, 0, 26, {26.0f / 27}},
        {{20, 7}, 1, 0, {20.0f / 27, 1, 0}},
        {{27, 63}, 2, 0, {1, 0, 1, 0}},
        {{27, 62}, 1, 62, {1, 0, 62.0f / 63}},
    };
    for (const Case& t : cases) {
        counter->level = 0;
        counter->currentExpirience = 0;
        // Empties the lists in place. The hub holds the log's address, so the object itself has to
        // stay where it is.
        log = {};
        for (float v : t.pickups) hub->ExpirienceUp(v);
        EXPECT_EQ(counter->level, t.level);
        EXPECT_FLOAT_EQ(counter->currentExpirience, t.current);
        ASSERT_EQ(log.progress.size(), t.progress.size());
        for (size_t i = 0; i < t.progress.size(); ++i) EXPECT_FLOAT_EQ(log.progress[i], t.progress[i]) << i;
        EXPECT_EQ(static_cast<int>(log.levels.size()), t.level) << "one OnLevelUped per level gained";
    }
}

TEST_F(ExperienceTest, LevelsGainedInOneFrameAreAnnouncedInOrder) {
    hub->ExpirienceUp(30);
    hub->ExpirienceUp(70);
    hub->ExpirienceUp(500);
    // Each pickup passes one target: 30 passes 27, 70 passes 63 and 500 passes 117. No frame runs
    // in between, so the events come straight from the pickups. Level 3 then needs 189.
    EXPECT_EQ(log.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(counter->TargetExpirience, 189);
}

TEST_F(ExperienceTest, DeveloperKeyFillsTheBarOnlyWhenDeveloperKeysAreOn) {
    counter->level = 3;
    counter->currentExpirience = 50;
    world.input().QueueKey(Key::P, true);
    Frames(1);
    EXPECT_TRUE(log.gained.empty()) << "a player's P does nothing";
    // The key goes up and a frame passes, so that the next press counts as a new one.
    world.input().QueueKey(Key::P, false);
    Frames(1);

    DeveloperKeys::SetEnabled(true);
    world.input().QueueKey(Key::P, true);
    Frames(1);
    // Turned off before the assertions, because a failed ASSERT leaves the test at once and would
    // leave the global switch on for later tests.
    DeveloperKeys::SetEnabled(false);
    ASSERT_EQ(log.gained.size(), 1u);
    EXPECT_FLOAT_EQ(log.gained[0], 139) << "189 minus the 50 gathered";
    EXPECT_EQ(counter->level, 4);
    EXPECT_EQ(log.levels, std::vector<int>{4});
}

TEST_F(ExperienceTest, DestroyedCounterNoLongerCounts) {
    world.Destroy(&counter->gameObject());
    Frames(1);
    // Enough for a level if the counter were still listening, so an empty list means that it no
    // longer is.
    hub->ExpirienceUp(1000);
    EXPECT_TRUE(log.levels.empty());
}

class ExperienceBarTest : public GameRootFixture {
protected:
    void SetUp() override {
        auto panel = std::make_unique<SceneObject>("Bar");
        rect = panel->AddComponent<RectTransform>();
        rect->anchoredPosition = {0, -20};
        auto* fillObject = panel->CreateChild("Fill");
        fillObject->AddComponent<RectTransform>();
        fill = fillObject->AddComponent<Image>();
        fill->type = ImageType::Filled;
        auto* labelObject = panel->CreateChild("Level");
        labelObject->AddComponent<RectTransform>();
        label = labelObject->AddComponent<TextLabel>();
        bar = panel->AddComponent<ExpirienceUI>();
        // The panel is still detached here. The pointer stays good after the move below, since
        // only ownership changes.
        bar->content = panel.get();
        bar->expImage = fill;
        bar->levelText = label;
        bar->ExpBur = rect;
        bar->duration = 0.5f;
        // Given here as an offset. After start-up positionDown is expected to be the panel's own
        // place, (0, -20), and positionUp to be that place less the offset: -20 + 100 = 80.
        bar->positionDown = {0, -100, 0};
        bar->fillSpeed = 1;
        world.Attach(std::move(panel), nullptr);
        Frames(2);
    }
    // The added half rounds to the nearest frame instead of cutting off: 0.12 s is 7.2 frames and
    // gives 7.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    ExpirienceUI* bar = nullptr;
    RectTransform* rect = nullptr;
    Image* fill = nullptr;
    TextLabel* label = nullptr;
};

TEST_F(ExperienceBarTest, FillRunsOnUnscaledTimeAtFillSpeed) {
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0) << "an empty bar on the first frame";
    Time::SetTimeScale(0);
    hub->ExpirienceProgress(0.5f);
    // At a fill speed of 1 the way to 0.5 takes 0.5 s, so half that time gives 0.25.
    Seconds(0.25f);
    EXPECT_NEAR(fill->fillAmount, 0.25f, 0.02f) << "half-way after half of 0.5 s, though the game is paused";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    Time::SetTimeScale(1);
}

TEST_F(ExperienceBarTest, EmptyingAlwaysTakesAFifthOfASecond) {
    // At the fill speed 0.9 would take nine times as long to empty as 0.1. Both must be half empty
    // after 0.1 s and quite empty by 0.22 s, so the time is fixed and the speed is not used.
    for (float from : {0.9f, 0.1f}) {
        hub->ExpirienceProgress(from);
        // Filling does follow the speed: 0.9 needs 0.9 s, so 1.2 s is enough for both cases.
        Seconds(1.2f);
        ASSERT_FLOAT_EQ(fill->fillAmount, from);
        hub->ExpirienceProgress(0);
        Seconds(0.1f);
        EXPECT_NEAR(fill->fillAmount, from / 2, 0.03f) << "from " << from;
        Seconds(0.12f);
        EXPECT_FLOAT_EQ(fill->fillAmount, 0) << "from " << from;
    }
}

TEST_F(ExperienceBarTest, LabelShowsTheLevelAndTheBarSlidesWithTheRun) {
    const Vector2 shown{0, -20}, hidden{0, 80};
    EXPECT_EQ(bar->positionDown, Vector3(shown, 0));
    EXPECT_EQ(bar->positionUp, Vector3(hidden, 0));
    hub->LevelUped(7);
    EXPECT_EQ(label->text, "7");

    // Loading a level slides the bar out of view and replaces the 7 set just before.
    game->OnLevelLoaded.Raise(1);
    Seconds(0.6f);
    EXPECT_EQ(rect->anchoredPosition, hidden);
    EXPECT_EQ(label->text, "0") << "a loaded level starts at level 0";

    hub->StartSession();
    // Half of the 0.5 s slide, so the bar must be strictly between its two places; a jump to
    // either end fails.
    Seconds(0.25f);
    EXPECT_GT(rect->anchoredPosition.y, shown.y);
    EXPECT_LT(rect->anchoredPosition.y, hidden.y);
    Seconds(0.3f);
    EXPECT_EQ(rect->anchoredPosition, shown);

    // The player's death ends the run, and the bar goes back to its hidden place.
    hub->PlayerDeath({0, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(rect->anchoredPosition, hidden);
}

}  // namespace

namespace {

// The car's destruction ends what experience can do: a gem collected the frame before it counts and can give a
// level; one collected the frame after (still flying in when the car blew up) gives nothing, nor does P.
TEST_F(ExperienceTest, NothingIsGainedOnceTheCarIsDestroyed) {
    hub->ExpirienceUp(27);
    Frames(1);
    EXPECT_EQ(log.levels, std::vector<int>{1}) << "the frame before the destruction";
    hub->PlayerDeath(Vector3(0));
    Frames(1);
    const size_t progressBefore = log.progress.size();
    hub->ExpirienceUp(63);
    hub->LevelUp();
    EXPECT_EQ(counter->level, 1) << "the frame after";
    EXPECT_FLOAT_EQ(counter->currentExpirience, 0);
    EXPECT_EQ(log.levels, std::vector<int>{1});
    EXPECT_EQ(log.progress.size(), progressBefore) << "the bar does not move either";

    DeveloperKeys::SetEnabled(true);
    world.input().QueueKey(Key::P, true);
    Frames(1);
    DeveloperKeys::SetEnabled(false);
    EXPECT_EQ(counter->level, 1) << "the developer key gives no level to a destroyed car";
}

}  // namespace
