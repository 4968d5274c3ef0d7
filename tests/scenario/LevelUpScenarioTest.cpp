// Levelling on the real scenes, headless: the shipped per-kind interface data covers every weapon kind, the
// experience bar follows the counter of the loaded level, and the report's runs carry the player's level and the
// kinds picked.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include <algorithm>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "report/GameReport.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "session/EventsC.h"
#include "session/ExpirienceC.h"
#include "session/ExpirienceUI.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "support/GameWorldFixture.h"
#include "support/StoredRecord.h"
#include "weapons/LevelUpUI.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

using namespace engine;

namespace {

class LevelUpScenarioTest : public GameWorldFixture {
protected:
    // The condition taps only once a level exists, and repeats each frame until the button takes
    // the tap. The three frames after it let the start take effect before a test touches the run.
    void StartRun() {
        ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
        Frames(3);
    }
    // Looked up afresh on each call, since a level change replaces the object. The result is null
    // until a level is loaded.
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    EventsC* Hub() const { return GameC::Instance()->events.Get(); }
};

TEST_F(LevelUpScenarioTest, EveryKindHasANameAnIconAndATextForEachGradeStep) {
    Frames(2);
    GameC* game = GameC::Instance();
    ASSERT_NE(game, nullptr);
    const ItemsUIDates* data = game->ItemsDataUI.Get();
    ASSERT_NE(data, nullptr);
    // The search includes inactive objects, because the screen's content stays hidden until a
    // level is gained.
    LevelUpUI* screen = world->FindObjectOfType<LevelUpUI>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->buttons.empty());
    // The first offer card sets the star count that the weapon data and the slots of the current
    // weapons are measured against.
    const size_t stars = screen->buttons[0]->stars.size();
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const ItemUIData* record = (*data)[static_cast<WeaponType>(k)];
        ASSERT_NE(record, nullptr) << "kind " << k;
        EXPECT_FALSE(record->name.empty()) << "kind " << k;
        EXPECT_GE(world->ui().sprites().Find(record->iconSprite.name), 0) << record->name << ": no such icon";
        // A text for every step below the highest grade, and a star for every grade.
        size_t steps = stars;
        // A kind with a weapon template needs as many texts as its maxGraude; a kind without one
        // falls back to the number of stars. With a maxGraude of 5, the record needs at least 5
        // texts and the card at least 5 stars.
        if (const Weapon* templ = game->GetWeaponByType(static_cast<WeaponType>(k))) {
            steps = static_cast<size_t>(templ->maxGraude);
        }
        EXPECT_GE(record->descriptionText.size(), steps) << record->name;
        EXPECT_GE(stars, steps) << record->name;
        for (const std::string& text : record->descriptionText) EXPECT_FALSE(text.empty()) << record->name;
    }
    for (const auto& slot : screen->currentWeapons) EXPECT_EQ(slot->Stars.size(), stars);
}

TEST_F(LevelUpScenarioTest, TheBarFollowsTheLevelsCounterAndTheReportKeepsLevelAndPicks) {
    StartRun();
    ExpirienceC* counter = Level()->expirienceC.Get();
    ASSERT_NE(counter, nullptr) << "the level composition finds its experience counter";
    ExpirienceUI* bar = world->FindObjectOfType<ExpirienceUI>(true);
    ASSERT_NE(bar, nullptr);
    // Three quarters of the first target, from the level's own constants.
    const int b = counter->OffSet + counter->level * counter->K;
    // At level 0 the term b is just OffSet, so the target is OffSetExp + OffSet * (C + OffSet) /
    // L. Deriving it from the counter keeps the test valid when the level's constants are tuned.
    const float target = static_cast<float>(counter->OffSetExp + b * (counter->C + b) / counter->L);
    // Rounded down to a whole amount that stays short of the target, so no level is gained. A
    // target of 10 gives 7 and an expected fill of 0.7; a target of 1 would give 0, which the next
    // line rejects.
    const float part = std::floor(target * 0.75f);
    ASSERT_GT(part, 0);
    Hub()->ExpirienceUp(part);
    Frames(60);
    EXPECT_EQ(counter->level, 0);
    EXPECT_NEAR(bar->expImage->fillAmount, part / target, 0.01f);
    // Six grants must give exactly six levels: one grant raises the level once, however far it
    // overshoots the target. Counter and label are read without stepping a frame, so both have to
    // change within the call.
    for (int i = 0; i < 6; ++i) Hub()->ExpirienceUp(10000);
    EXPECT_EQ(counter->level, 6);
    EXPECT_EQ(bar->levelText->text, "6");
    // Picks are counted as the hub hears them, whatever grants them.
    Hub()->GetWeapon(GameC::Instance()->GetWeaponByType(WeaponType::Drone));
    GameC::Instance()->LevelEnd(false);
    ASSERT_EQ(GameReport::Instance().runs.size(), 1u);
    const RunRecord& run = GameReport::Instance().runs[0];
    EXPECT_EQ(run.playerLevel, 6);
    // The exact list also shows that neither the starting weapons nor the six levels gained
    // without a choice count as picks.
    EXPECT_EQ(run.picks, std::vector<std::string>{"Drone"});
}

}  // namespace

namespace {

// Adds nothing to the base fixture; it only gives the tests of the full offer path their own suite
// name.
class RealRegistryLevelUpTest : public LevelUpScenarioTest {};

TEST_F(RealRegistryLevelUpTest, PTakesALevelTheOfferIsTappedAndTheRegistryGrantsIt) {
    StartRun();
    LevelUpUI* screen = world->FindObjectOfType<LevelUpUI>(true);
    ASSERT_NE(screen, nullptr);
    WeaponC* registry = Level()->weaponC.Get();
    ASSERT_NE(registry, nullptr);
    // A copy of the list, so its size still describes the starting weapons after the choice. The
    // weapons themselves are shared, which is why their grades are summed now and not after the
    // tap.
    const std::vector<Weapon*> before = registry->CurrentWeaponList();
    ASSERT_FALSE(before.empty()) << "the car starts armed";
    int grades = 0;
    for (const Weapon* w : before) grades += w->GetLevel();

    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    driver->TapKey(Key::P);
    Frames(3);
    // The switch is static and would stay on for later tests in the same process. It goes off once
    // the key press has been handled.
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
    EXPECT_EQ(Level()->expirienceC->level, 1);
    EXPECT_FLOAT_EQ(world->time.timeScale, 0) << "the choice pauses the game";
    ASSERT_NE(screen->FocusedButton(), nullptr);
    EXPECT_EQ(std::count_if(screen->currentWeapons.begin(), screen->currentWeapons.end(),
                            [](const auto& s) { return s->gameObject().activeSelf(); }),
              static_cast<long>(before.size()))
        << "the row shows the starting weapons";

    Frames(40);  // the cards fan out on unscaled time
    // The three cards stand one third of the width apart around the centre. On a screen 1080 wide
    // the step is 360 and the expected positions are 180, 540 and 900.
    const float step = static_cast<float>(world->screen.width) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(screen->buttons[static_cast<size_t>(i)]->transform().position().x,
                    static_cast<float>(world->screen.width) / 2 + step * static_cast<float>(i - 1), 0.5f)
            << "offer " << i << " spread across the screen on the first choice";
    }
    // Read before the tap, while the card still holds the offer being chosen.
    const WeaponType chosen = screen->buttons[0]->offerType();
    ASSERT_TRUE(driver->TapButton("Offer0"));
    Frames(3);
    EXPECT_FLOAT_EQ(world->time.timeScale, 1);
    const std::vector<Weapon*>& after = registry->CurrentWeaponList();
    int gradesAfter = 0;
    bool carried = false;
    for (const Weapon* w : after) {
        gradesAfter += w->GetLevel();
        carried = carried || w->GetWeaponType() == chosen;
    }
    EXPECT_TRUE(carried);
    EXPECT_EQ(gradesAfter, grades + 1) << "one grade more: a new weapon at 1, or a carried one a grade up";
    // Time runs again within three frames of the tap, but the content gets thirty more to
    // disappear.
    Frames(30);
    EXPECT_FALSE(screen->content->activeSelf());
}

// The whole choice stays on screen at every window from 480 x 480 up, portrait, square and landscape, and after
// changes of size both ways while it is open: the title, every card, the carried row and its title; the cards never
// overlap.
TEST_F(RealRegistryLevelUpTest, TheChoiceFitsEveryWindowFrom480UpInBothOrientations) {
    StartRun();
    LevelUpUI* screen = world->FindObjectOfType<LevelUpUI>(true);
    ASSERT_NE(screen, nullptr);
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    driver->TapKey(Key::P);
    Frames(3);
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
    ASSERT_TRUE(screen->content->activeSelf());
    Transform& content = screen->content->transform;
    std::vector<const RectTransform*> parts;
    for (const char* path : {"Panel/Title", "Panel/Subtitle", "Panel/CarriedTitle"}) {
        Transform* t = content.Find(path);
        ASSERT_NE(t, nullptr) << path;
        parts.push_back(t->gameObject().GetComponent<RectTransform>());
    }
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{540, 960},  {900, 600},  {1200, 700}, {800, 480},  {480, 480},  {480, 854},
                          {1920, 1080}, {600, 480}, {1080, 1920}, {1600, 1200}, {540, 960}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        world->screen.width = s.width;
        world->screen.height = s.height;
        Frames(30);
        const auto inside = [&](const RectTransform& rt, const std::string& what) {
            const Rect r = rt.screenRect();
            EXPECT_GE(r.x, -0.5f) << what;
            EXPECT_GE(r.y, -0.5f) << what;
            EXPECT_LE(r.x + r.width, s.width + 0.5f) << what;
            EXPECT_LE(r.y + r.height, s.height + 0.5f) << what;
        };
        for (const RectTransform* part : parts) inside(*part, part->gameObject().name);
        float lastRight = -1e9f;
        for (const auto& offer : screen->buttons) {
            if (!offer->gameObject().activeSelf()) continue;
            const RectTransform& rt = *offer->GetComponent<RectTransform>();
            inside(rt, offer->gameObject().name);
            EXPECT_GT(rt.screenRect().x, lastRight) << offer->gameObject().name << " overlaps the card before it";
            lastRight = rt.screenRect().x + rt.screenRect().width;
        }
        for (const auto& slot : screen->currentWeapons) {
            if (slot->gameObject().activeSelf()) inside(*slot->GetComponent<RectTransform>(), slot->gameObject().name);
        }
    }
}

// Every level has a level-up effect on the car: started by the level gained and held still under the paused choice,
// it bursts around the car as soon as the pick lets play resume, and is over a second and a half later.
class LevelUpEffectTest : public LevelUpScenarioTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StoreRecord(dir.path(), R"({"Game":{"Level":{"Value":)" + std::to_string(GetParam()) + "}}}");
        LevelUpScenarioTest::SetUp();
    }
};

TEST_P(LevelUpEffectTest, ALevelGainedBurstsAroundTheCarOnceThePickResumesPlay) {
    StartRun();
    ASSERT_EQ(world->scenes.GetSceneAt(1)->buildIndex, GetParam()) << "the saved level's scene";
    ExpirienceC* counter = Level()->expirienceC.Get();
    ASSERT_NE(counter, nullptr);
    ParticleSystem* effect = counter->levelUp.Get();
    ASSERT_NE(effect, nullptr) << "level " << GetParam() << " has a level-up effect";
    const SceneObject* car = &Level()->playerC->charecterC->gameObject();
    bool onCar = false;
    for (const SceneObject* o = &effect->gameObject(); o; o = o->parent()) onCar = onCar || o == car;
    EXPECT_TRUE(onCar) << "it follows the car";
    EXPECT_FALSE(effect->isPlaying());

    Hub()->ExpirienceUp(100000);
    Frames(30);
    ASSERT_EQ(world->time.timeScale, 0) << "the choice is open";
    EXPECT_TRUE(effect->isPlaying()) << "started by the level gained";
    EXPECT_EQ(effect->time(), 0) << "and held still under the paused choice";
    LevelUpUI* screen = world->FindObjectOfType<LevelUpUI>(true);
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton(screen->buttons[0]->gameObject().name); }, 60));
    ASSERT_TRUE(StepUntil([&] { return world->time.timeScale == 1; }, 30));
    Frames(3);
    // A headless world keeps only the effect's timing, not its particles.
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_GT(effect->time(), 0) << "it plays as play resumes";
    Frames(90);
    EXPECT_FALSE(effect->isPlaying()) << "and it is over";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelUpEffectTest, ::testing::Values(1, 2, 3),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });

}  // namespace
