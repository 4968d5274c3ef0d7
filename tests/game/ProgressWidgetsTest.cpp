// The level label, the level row, the coin counter and its pulse, the fill bar and the stage markers.

#include <gtest/gtest.h>

#include "Korvane/UI/CoinsPulseUI.h"
#include "Korvane/UI/CoinsUI.h"
#include "Korvane/UI/LevelUI.h"
#include "Korvane/UI/LevelsProgressUI.h"
#include "Korvane/UI/ProgressBar.h"
#include "Korvane/UI/StageProgress.h"
#include "app/SLS.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/GameRootFixture.h"

using namespace engine;
using namespace Korvane::UI;

namespace {

// Builds the widgets in code. Each object is put together detached, its fields are set, and only
// then is it attached to the world, so the widget finds its references in place when it starts.
class ProgressWidgetsTest : public GameRootFixture {
protected:
    // The saved record that the widgets read, so a test changes their input by setting its values.
    GameData& record() { return SLS::Data()->Game; }
    // Numbers the template keys. Each Row adds two templates, so a second Row in the same test
    // gets test/Common3 and test/Last4 and does not clash with the first.
    int templates_ = 0;

    // An icon template in the template store: a rect `width` wide with its image on the same object.
    LevelInProgressBarUI* IconTemplate(const char* name, float width) {
        auto o = std::make_unique<SceneObject>(name);
        auto* rect = o->AddComponent<RectTransform>();
        rect->sizeDelta = {width, 100};
        auto* icon = o->AddComponent<LevelInProgressBarUI>();
        icon->icon = o->AddComponent<Image>();
        // The three states use different sprite names, and States reads an icon's state back from
        // them.
        icon->activeSprite = {"star"};
        icon->inactiveSprite = {"star_empty"};
        icon->completedSprite = {"circle"};
        icon->pulseDuration = 0.5f;
        icon->minPulseAlpha = 0.4f;
        icon->maxPulseAlpha = 1;
        return world.templates.Add(std::string("test/") + name + std::to_string(++templates_), std::move(o))->GetComponent<LevelInProgressBarUI>();
    }
    // Makes a row with separate templates for the common icons and the last one. The icons are not
    // there on return: a test steps a frame before it reads levels.
    LevelsProgressUI* Row(float width = 100, float lastWidth = 160, int count = 7) {
        auto o = std::make_unique<SceneObject>("Row");
        o->AddComponent<RectTransform>();
        auto* row = o->AddComponent<LevelsProgressUI>();
        row->commonLevelTemplate = IconTemplate("Common", width);
        row->lastLevelTemplate = IconTemplate("Last", lastWidth);
        row->levelsCount = count;
        world.Attach(std::move(o), nullptr);
        return row;
    }
    // Index of the active icon, and how many are completed.
    static std::pair<int, int> States(const LevelsProgressUI& row) {
        // -1 stays when no icon is active.
        int active = -1, completed = 0;
        for (size_t i = 0; i < row.levels.size(); ++i) {
            const std::string& s = row.levels[i]->icon->sprite.name;
            if (s == "star") active = static_cast<int>(i);
            if (s == "circle") ++completed;
        }
        return {active, completed};
    }
};

// The saved level is 12 while the loaded event carries 3, so a label that took its number from the
// event would show the wrong one. The restart button is locked from the start of loading until the
// loaded event.
TEST_F(ProgressWidgetsTest, LevelLabelCountsTheSavedLevelNotTheScene) {
    auto o = std::make_unique<SceneObject>("LevelUI");
    auto* label = o->AddComponent<LevelUI>();
    label->content = o.get();
    label->levelText = o->CreateChild("Text")->AddComponent<TextLabel>();
    label->restartButton = o->CreateChild("Restart")->AddComponent<Button>();
    world.Attach(std::move(o), nullptr);
    Frames(2);
    record().Level.SetValue(12);
    game->OnLevelStartLoading.Raise(12);
    EXPECT_FALSE(label->restartButton->interactable) << "no restart while a level loads";
    game->OnLevelLoaded.Raise(3);
    EXPECT_TRUE(label->restartButton->interactable);
    EXPECT_EQ(label->levelText->text, "Level 12");

    int fades = 0;
    // An event handler needs an object and a member function, so this small type carries the
    // count.
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&fades};
    game->OnShowFadeUI.Add(&counter, &Counter::Count);
    ASSERT_TRUE(label->restartButton->Press());
    EXPECT_EQ(fades, 1) << "restart goes through the fader";
    EXPECT_EQ(world.input().haptics().Count(HapticPreset::Selection), 1);
}

// With groups of seven, the active index is (level - 1) % 7, and as many icons before it are
// completed. Level 14 gives 13 % 7 = 6, the last icon; level 15 starts the next group at 0.
TEST_F(ProgressWidgetsTest, RowMarksTheRunningLevelOfItsGroup) {
    struct Case {
        int level, active, completed;
    };
    const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {7, 6, 6}, {8, 0, 0}, {14, 6, 6}, {15, 0, 0}};
    LevelsProgressUI* row = Row();
    Frames(1);
    ASSERT_EQ(row->levels.size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        record().Level.SetValue(c.level);
        // The argument stays 1 in every case, so the expected states can only come from the saved
        // level.
        row->Refresh(1);
        EXPECT_EQ(States(*row), std::make_pair(c.active, c.completed));
    }
}

// The row's total width is (count - 1) * width + lastWidth, split into equal slots around the
// centre. For 100, 160 and 7 that is 760 / 7 = 108.57 a slot, and the first centre lies at -380 +
// 54.29 = -325.71. The wider last icon does not get a wider slot.
TEST_F(ProgressWidgetsTest, RowSlotsAreEqualAndCentred) {
    struct Case {
        float width, lastWidth;
        int count;
        float first, last;
    };
    const Case cases[] = {
        {100, 160, 7, -325.714f, 325.714f},  // total 760, slot 108.57
        {100, 100, 7, -300, 300},
        {80, 200, 1, 0, 0},                  // a one-level group: only the last icon, centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        LevelsProgressUI* row = Row(c.width, c.lastWidth, c.count);
        Frames(1);
        ASSERT_EQ(row->levels.size(), static_cast<size_t>(c.count));
        auto x = [](LevelInProgressBarUI* i) { return i->GetComponent<RectTransform>()->anchoredPosition.x; };
        EXPECT_NEAR(x(row->levels.front().Get()), c.first, 0.01f);
        EXPECT_NEAR(x(row->levels.back().Get()), c.last, 0.01f);
        // The instance's name contains its template's name, which tells which of the two templates
        // was used.
        EXPECT_NE(row->levels.back()->gameObject().name.find("Last"), std::string::npos);
        world.Destroy(&row->gameObject());
    }
}

TEST_F(ProgressWidgetsTest, OnlyTheActiveIconPulsesAndAStoppedOneIsRestored) {
    LevelsProgressUI* row = Row();
    Frames(1);
    LevelInProgressBarUI* first = row->levels[0].Get();
    LevelInProgressBarUI* second = row->levels[1].Get();
    EXPECT_TRUE(first->pulseTween.IsActive());
    EXPECT_TRUE(first->scaleTween.IsActive());
    EXPECT_FALSE(second->pulseTween.IsActive());
    // Lets the pulse move alpha and scale away from 1; otherwise the restore checks below would
    // prove nothing.
    Frames(10);
    EXPECT_LT(first->GetIconAlpha(), 1.0f);
    EXPECT_NE(first->icon->transform().localScale().x, 1.0f);
    record().Level.SetValue(2);
    // Moves the active mark from the first icon to the second. The first must stop both tweens'
    // effects and return to full alpha and scale, or it would stay frozen in the middle of a
    // pulse.
    row->Refresh();
    EXPECT_FALSE(first->pulseTween.IsActive());
    EXPECT_FLOAT_EQ(first->GetIconAlpha(), 1);
    EXPECT_FLOAT_EQ(first->icon->transform().localScale().x, 1);
    EXPECT_TRUE(second->pulseTween.IsActive());
    EXPECT_FLOAT_EQ(second->icon->transform().localScale().x, 0.9f) << "the pulse starts at its smallest";
}

// The row hides by deactivating its own object, so its handler for the loaded event must still be
// reached while it is inactive.
TEST_F(ProgressWidgetsTest, RowShowsOnLevelLoadAndHidesWhenTheLevelStarts) {
    LevelsProgressUI* row = Row();
    Frames(1);
    game->LevelStart();
    EXPECT_FALSE(row->gameObject().activeSelf());
    game->OnLevelLoaded.Raise(1);
    EXPECT_TRUE(row->gameObject().activeSelf());
}

TEST_F(ProgressWidgetsTest, CoinCounterFollowsTheBalance) {
    // Set before the widget exists, so the first text has to come from reading the balance and not
    // from a change event.
    record().Coins.SetValue(40);
    auto o = std::make_unique<SceneObject>("Coins");
    auto* coins = o->AddComponent<CoinsUI>();
    coins->content = o.get();
    coins->coinsText = o->AddComponent<TextLabel>();
    world.Attach(std::move(o), nullptr);
    Frames(2);
    EXPECT_EQ(coins->coinsText->text, "40");
    record().Coins.SetValue(1250);
    // No frame is stepped after the change, so the text must already be updated when SetValue
    // returns.
    EXPECT_EQ(coins->coinsText->text, "1250") << "updated inside the setter";
}

// The widget compares each new balance with the previous one, which it also updates on a fall.
// That is why 0 to 5 pulses although 25 was reached earlier, while setting 5 again does not.
TEST_F(ProgressWidgetsTest, CoinIconsPulseOnlyOnARise) {
    record().Coins.SetValue(10);
    auto o = std::make_unique<SceneObject>("Pulse");
    auto* pulse = o->AddComponent<CoinsPulseUI>();
    SceneObject* iconA = o->CreateChild("A");
    SceneObject* iconB = o->CreateChild("B");
    pulse->pulseObjects = {iconA, iconB};
    world.Attach(std::move(o), nullptr);
    Frames(1);
    EXPECT_EQ(pulse->previousCoinsCount, 10);

    struct Step {
        int coins;
        bool pulses;
    };
    for (const Step s : {Step{25, true}, Step{0, false}, Step{5, true}, Step{5, false}}) {
        SCOPED_TRACE(s.coins);
        // Without this wait, a pulse from the step before would look like one started by this
        // step.
        Frames(60);  // let a running pulse end
        ASSERT_FALSE(pulse->sequence.IsActive());
        record().Coins.SetValue(s.coins);
        EXPECT_EQ(pulse->sequence.IsActive(), s.pulses);
        EXPECT_EQ(pulse->previousCoinsCount, s.coins);
    }
    Frames(60);
    // Coins arrive on the end screens, which pause the game: the pulse still plays.
    Time::SetTimeScale(0);
    // A rise from 5 to 9 with the time scale at zero, so the pulse has to run on unscaled time.
    record().Coins.SetValue(9);
    EXPECT_FLOAT_EQ(iconA->transform.localScale().x, 1) << "starts at pulseMinMax.x";
    Frames(5);
    EXPECT_GT(iconB->transform.localScale().x, 1.05f);
    Frames(40);
    EXPECT_NEAR(iconA->transform.localScale().x, 1.25f, 1e-4f);
    // The time scale is global and would otherwise stay at zero for the tests that follow.
    Time::SetTimeScale(1);
}

// Both forms of SetProgress write the text at once and move the fill over time, so the text is
// checked before the frames are stepped and the fill after.
TEST_F(ProgressWidgetsTest, ProgressBarFillsAndFormats) {
    auto o = std::make_unique<SceneObject>("Bar");
    auto* bar = o->AddComponent<ProgressBar>();
    bar->bar = o->CreateChild("Fill")->AddComponent<Image>();
    // Starts empty, so the fill in the first case can only come from the bar.
    bar->bar->fillAmount = 0;
    bar->text = o->CreateChild("Text")->AddComponent<TextLabel>();
    world.Attach(std::move(o), nullptr);

    struct Case {
        const char* format;
        float progress;  // < 0: the counted form with 3 of 10
        const char* text;
        float fill;
    };
    const Case cases[] = {
        {"{0} %", 0.5f, "50 %", 0.5f},
        {"{0} %", 1, "100 %", 1},
        {"{0} %", -1, "3 %", 0.3f},  // the default format has no {1}
        {"{0}/{1}", -1, "3/10", 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bar->format = c.format;
        // A negative progress only marks the rows that use the counted form; it is never passed to
        // the bar.
        if (c.progress < 0) {
            bar->SetProgress(3, 10);
        } else {
            bar->SetProgress(c.progress);
        }
        EXPECT_EQ(bar->text->text, c.text);
        Frames(16);
        EXPECT_FLOAT_EQ(bar->bar->fillAmount, c.fill) << "filled within fillDuration";
    }
    // A total of zero must give an empty bar and not a division by zero. The fill stood at 0.3
    // from the last case, so reading 0 shows that the call took effect.
    bar->SetProgress(5, 0);
    Frames(16);
    EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0) << "an empty group reads as empty";
    bar->format = "{0} %";
    bar->ResetProgress();
    EXPECT_EQ(bar->text->text, "0 %");
}

// Stage numbers start at 1. Ending stage n marks it done and puts the next one in progress.
TEST_F(ProgressWidgetsTest, StagesMoveFromInProgressToDone) {
    auto o = std::make_unique<SceneObject>("Stages");
    auto* stages = o->AddComponent<StageProgress>();
    for (int i = 0; i < 3; ++i) {
        StageProgress::Stage s;
        s.image = o->CreateChild("S" + std::to_string(i))->AddComponent<Image>();
        s.inactiveSprite = {"ring"};
        s.inProgressSprite = {"star"};
        s.doneSprite = {"circle"};
        stages->stages.push_back(s);
    }
    world.Attach(std::move(o), nullptr);
    // Sums up the row as the first letter of each sprite: r for an inactive ring, s for the star
    // in progress, c for a done circle.
    auto looks = [&] {
        std::string out;
        for (const auto& s : stages->stages) out += s.image->sprite.name[0];
        return out;
    };
    // A reset leaves the first stage in progress and the others inactive.
    stages->ResetStages();
    EXPECT_EQ(looks(), "srr");
    stages->EndStage(1);
    EXPECT_EQ(looks(), "csr");
    stages->EndStage(2);
    EXPECT_EQ(looks(), "ccs");
    // With three stages only 1 and 2 are accepted. Stage 3 has no successor to start, so it stays
    // in progress, and 0 lies below the range.
    stages->EndStage(3);
    stages->EndStage(0);
    EXPECT_EQ(looks(), "ccs") << "numbers outside 1 to count - 1 change nothing";
}

}  // namespace
