// The level-up choice on the shipped screen: which kinds are offered, what an offer shows, the carried row, the
// pause and the resume, choices queued by several level-ups, and a choice made with keys or a gamepad.
//
// A small registry stands in on the hub: it answers the list request within the raise with its carried list and
// grants as the weapon registry does (a grade-up of a carried kind, a new weapon while there is room).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/GameRootFixture.h"
#include "weapons/LevelUpUI.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// Grades run from 1 to 5 for carried weapons, while description texts are indexed from 0 to 4. A
// weapon carried at grade g is therefore offered with text g, the text of grade g + 1, and a new
// kind with text 0.
constexpr int kMaxGrade = 5;

struct StandInRegistry {
    // Both pointers are set in SetUp before the handlers are registered, because Answer and Grant
    // use them without a check.
    EventsC* hub = nullptr;
    World* world = nullptr;
    std::vector<Weapon*> carried;
    std::vector<Weapon*> granted;  // the templates the hub was asked to grant, in order
    int answers = 0;

    void Answer() {
        ++answers;
        hub->ReqwestWeaponResult(carried);
    }
    // The request is recorded before the null check, so tests can count grants even when no
    // template came with them. A carried kind goes up one grade; otherwise a new weapon joins at
    // grade 1.
    void Grant(Weapon* templ) {
        granted.push_back(templ);
        if (!templ) return;
        for (Weapon* w : carried) {
            // Compared by kind and not by pointer: the template and the carried weapon are
            // separate objects.
            if (w->GetWeaponType() == templ->GetWeaponType()) {
                w->NextGraude();
                return;
            }
        }
        if (carried.size() < 6) carried.push_back(Make(templ->GetWeaponType(), 1));
    }
    // Writes the grade straight into the field, so a test can begin at any grade, the top
    // included, without stepping there through NextGraude. The object is created in the world, and
    // the registry holds a plain pointer to it.
    Weapon* Make(WeaponType kind, int grade) {
        Weapon* w = world->CreateObject("Carried")->AddComponent<Weapon>();
        w->weaponType = kind;
        w->maxGraude = kMaxGrade;
        w->graude = grade;
        return w;
    }
};

class LevelUpChoiceTest : public GameRootFixture {
protected:
    // The item texts, the weapon templates and the hub handlers are set up before the screen is
    // instantiated, so whatever it asks for while starting already has an answer.
    void SetUp() override {
        auto* data = game->gameObject().CreateChild("ItemsData")->AddComponent<ItemsUIDates>();
        for (int k = 0; k <= 6; ++k) {
            // Each text carries its kind number, and the descriptions the grade index too: kind 6
            // gets "Kind 6", "icon_6" and "k6 g0" to "k6 g4". Tests can then build the expected
            // string from the offered kind.
            ItemUIData record;
            record.weaponType = static_cast<WeaponType>(k);
            record.name = "Kind " + std::to_string(k);
            record.iconSprite = {"icon_" + std::to_string(k)};
            for (int g = 0; g < kMaxGrade; ++g) record.descriptionText.push_back("k" + std::to_string(k) + " g" + std::to_string(g));
            data->itemsUIDates.push_back(record);
        }
        game->ItemsDataUI = data;
        // One template per kind. These are the objects GetWeaponByType hands back, and the tests
        // compare grants with them by pointer.
        for (int k = 0; k <= 6; ++k) {
            Weapon* templ = world.CreateObject("Template")->AddComponent<Weapon>();
            templ->weaponType = static_cast<WeaponType>(k);
            templ->maxGraude = kMaxGrade;
            game->weapons.push_back(templ);
        }
        registry.hub = hub;
        registry.world = &world;
        hub->OnReqwestWeapon.Add(&registry, &StandInRegistry::Answer);
        hub->OnGetWeapon.Add(&registry, &StandInRegistry::Grant);

        canvas = world.CreateObject("Interface");
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceResolution = {1080, 1920};
        c->matchWidthOrHeight = 0.5f;
        LoadError error;
        SceneObject* templ = world.templates.Get("ui/level_up", error);
        // A fatal failure here leaves SetUp early, and GoogleTest then skips the test body, so no
        // test runs with a null screen.
        ASSERT_NE(templ, nullptr) << error.ToString();
        screen = world.Instantiate(*templ, &canvas->transform)->GetComponent<LevelUpUI>();
        ASSERT_NE(screen, nullptr);
        // Gives the new screen a few frames to start and lay itself out before a test reads it.
        Frames(3);
    }
    // The time scale is static state. A test that ends with a choice still open would otherwise
    // hand a scale of 0 to the next test.
    void TearDown() override { Time::SetTimeScale(1); }

    // Replaces the whole list and keeps the given order, which is the order the row is expected to
    // show. Weapons from an earlier call leave the list but are not destroyed here.
    void Carry(std::vector<std::pair<WeaponType, int>> weapons) {
        registry.carried.clear();
        for (auto [kind, grade] : weapons) registry.carried.push_back(registry.Make(kind, grade));
        hub->ReqwestWeapon();  // the carried row follows every answer
    }
    // Needs the button's parents to be active as well, so an offer under an inactive parent is not
    // counted. The result keeps the order of screen->buttons.
    std::vector<ItemButtonUI*> Visible() const {
        std::vector<ItemButtonUI*> out;
        for (const auto& b : screen->buttons) {
            if (b && b->gameObject().activeInHierarchy()) out.push_back(b.Get());
        }
        return out;
    }
    // Same order as Visible(), so index i in one matches index i in the other while the screen
    // does not change between the calls.
    std::vector<WeaponType> Offered() const {
        std::vector<WeaponType> out;
        for (ItemButtonUI* b : Visible()) out.push_back(b->offerType());
        return out;
    }
    // Looks at the slot's own flag, not at its parents, so the row can be checked without a
    // level-up having opened the screen.
    std::vector<CarrentGunUI*> ShownSlots() const {
        std::vector<CarrentGunUI*> out;
        for (const auto& s : screen->currentWeapons) {
            if (s && s->gameObject().activeSelf()) out.push_back(s.Get());
        }
        return out;
    }
    static int ActiveStars(const CarrentGunUI& slot) {
        return static_cast<int>(std::count_if(slot.Stars.begin(), slot.Stars.end(),
                                              [](const auto& s) { return s && s->gameObject().activeSelf(); }));
    }
    // Counts 60 frames to a second, rounded to the nearest frame: 0.5 s gives 30 frames. Frames
    // still pass while the time scale is 0.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Created on first use, so tests that press buttons directly run without an input driver.
    InputDriver& driver() {
        if (!driver_) driver_ = std::make_unique<InputDriver>(world);
        return *driver_;
    }
    bool ContentShown() const { return screen->content && screen->content->activeSelf(); }

    StandInRegistry registry;
    SceneObject* canvas = nullptr;
    LevelUpUI* screen = nullptr;
    std::unique_ptr<InputDriver> driver_;
};

// Each row gives a carried list, the kinds that may come up and the number of buttons shown. The
// draw is random, so every single draw is checked against the rules and the union of 40 draws
// against the full allowed set.
TEST_F(LevelUpChoiceTest, CandidateRules) {
    struct Case {
        const char* what;
        std::vector<std::pair<WeaponType, int>> carried;
        std::set<WeaponType> allowed;
        size_t offers;
    };
    using W = WeaponType;
    const std::set<W> all{W::ChainBall, W::Rocket, W::MolotovCocktail, W::CircularSaw, W::Drone, W::MachineGun,
                          W::PoisonGas};
    // In the second row two of six places are taken, so new kinds are allowed, and only the chain
    // ball at grade 5 drops out: six kinds for three buttons. In the third the six places are full
    // and just the rocket at 2 and the drone at 4 can still rise, so two buttons remain.
    const Case cases[] = {
        {"nothing carried: any three of the seven", {}, all, 3},
        {"room left: new kinds and carried ones, not those at the top",
         {{W::ChainBall, kMaxGrade}, {W::Rocket, 2}},
         {W::Rocket, W::MolotovCocktail, W::CircularSaw, W::Drone, W::MachineGun, W::PoisonGas},
         3},
        {"full: only carried kinds below the top, a button hidden",
         {{W::ChainBall, kMaxGrade}, {W::Rocket, 2}, {W::MolotovCocktail, kMaxGrade}, {W::CircularSaw, kMaxGrade},
          {W::Drone, 4}, {W::MachineGun, kMaxGrade}},
         {W::Rocket, W::Drone},
         2},
        {"full with one below the top: one offer",
         {{W::ChainBall, kMaxGrade}, {W::Rocket, kMaxGrade}, {W::MolotovCocktail, kMaxGrade},
          {W::CircularSaw, kMaxGrade}, {W::Drone, kMaxGrade}, {W::PoisonGas, 1}},
         {W::PoisonGas},
         1},
    };
    for (const Case& t : cases) {
        Carry(t.carried);
        std::set<W> seen;
        // With an even draw of three from seven, a given kind is missed with a chance of 4/7 each
        // time, so about 2 in ten billion over 40 draws. Far fewer draws would make the final
        // comparison fail now and then.
        for (int draw = 0; draw < 40; ++draw) {
            // The offers are read straight after the raise with no frame between, so the draw has
            // to be finished inside the event.
            hub->LevelUped(draw + 1);
            const std::vector<W> offered = Offered();
            ASSERT_EQ(offered.size(), t.offers) << t.what;
            // A set drops repeats, so equal sizes mean that no kind was offered twice.
            EXPECT_EQ(std::set<W>(offered.begin(), offered.end()).size(), offered.size())
                << t.what << ": a kind twice in one draw";
            for (W kind : offered) {
                EXPECT_TRUE(t.allowed.count(kind)) << t.what << ": offered " << static_cast<int>(kind);
                seen.insert(kind);
            }
            screen->levelToUp = 0;  // the next draw starts afresh; no tap is needed for this
        }
        EXPECT_EQ(seen, t.allowed) << t.what << ": every allowed kind comes up in 40 draws";
    }
}

TEST_F(LevelUpChoiceTest, WithoutRoomForNewKindsOnlyCarriedOnesAreOffered) {
    screen->maxWeaponCount = 0;
    Carry({{WeaponType::Drone, 1}});
    hub->LevelUped(1);
    EXPECT_EQ(Offered(), std::vector<WeaponType>{WeaponType::Drone});
}

// Six weapons at grade 5 close both sources of offers: no place for a new kind and no grade left
// to gain. The game must not stay paused in front of a screen without buttons.
TEST_F(LevelUpChoiceTest, NothingLeftToOfferClosesAtOnceAndPlayGoesOn) {
    Carry({{WeaponType::ChainBall, kMaxGrade}, {WeaponType::Rocket, kMaxGrade}, {WeaponType::MolotovCocktail, kMaxGrade},
           {WeaponType::CircularSaw, kMaxGrade}, {WeaponType::Drone, kMaxGrade}, {WeaponType::MachineGun, kMaxGrade}});
    hub->LevelUped(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The time scale is checked at once, but the content only after half a second, which leaves
    // time for a fade.
    Seconds(0.5f);
    EXPECT_FALSE(ContentShown());
    EXPECT_EQ(screen->levelToUp, 1) << "the spent level-up is not taken back";
    EXPECT_TRUE(registry.granted.empty());
}

// Data that leaves a draw with nothing to put on a button must not hold the pause for ever: the choice closes,
// play resumes and the designer is told once.
struct EmptyData {
    const char* what;
    void (*spoil)(GameC& game, LevelUpUI& screen);
    const char* warning;
};
class EmptyLevelUpDataTest : public LevelUpChoiceTest, public ::testing::WithParamInterface<EmptyData> {};

TEST_P(EmptyLevelUpDataTest, ClosesTheChoiceAndResumesWithOneWarning) {
    GetParam().spoil(*game, *screen);
    LogCapture log;
    for (int level = 1; level <= 3; ++level) {
        hub->LevelUped(level);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the pause is lifted";
        EXPECT_TRUE(Offered().empty());
    }
    Seconds(0.5f);
    EXPECT_FALSE(ContentShown());
    const std::string warning = GetParam().warning;
    const auto told = std::count_if(log.lines().begin(), log.lines().end(), [&](const LogLine& l) {
        return l.level == LogLevel::Warning && l.text.find(warning) != std::string::npos;
    });
    EXPECT_EQ(told, 1) << "told once, not at every level-up";
    EXPECT_TRUE(registry.granted.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Data, EmptyLevelUpDataTest,
    ::testing::Values(
        EmptyData{"no interface records", [](GameC& g, LevelUpUI&) { g.ItemsDataUI->itemsUIDates.clear(); },
                  "no interface data for the kinds drawn"},
        EmptyData{"no offer buttons", [](GameC&, LevelUpUI& s) { s.buttons.clear(); }, "no offer buttons"},
        EmptyData{"no ItemsDataUI", [](GameC& g, LevelUpUI&) { g.ItemsDataUI = nullptr; },
                  "the game root has no ItemsDataUI"},
        EmptyData{"an empty weapon table", [](GameC& g, LevelUpUI&) { g.weapons.clear(); },
                  "has no template of weapon kind 0"}),
    [](const auto& param) {
        std::string name = param.param.what;
        std::erase(name, ' ');
        return name;
    });

// A kind the weapon table lacks would grant Null when picked: it is never offered; the others are.
TEST_F(LevelUpChoiceTest, AKindWithoutATemplateIsNotOffered) {
    std::erase_if(game->weapons, [](const auto& w) { return w->weaponType == WeaponType::Drone; });
    for (int draw = 0; draw < 30; ++draw) {
        hub->LevelUped(draw + 1);
        const std::vector<WeaponType> offered = Offered();
        EXPECT_EQ(offered.size(), 3u);
        EXPECT_EQ(std::count(offered.begin(), offered.end(), WeaponType::Drone), 0);
        screen->levelToUp = 0;
    }
}

// Two kinds below the top give two offers for three buttons. They stand half a step either side of
// the row's centre: on a screen 1080 wide the step is 360, so they sit at 360 and 720.
TEST_F(LevelUpChoiceTest, VisibleOffersAreCentredAndSurplusOnesHidden) {
    Carry({{WeaponType::ChainBall, kMaxGrade}, {WeaponType::Rocket, 2}, {WeaponType::MolotovCocktail, kMaxGrade},
           {WeaponType::CircularSaw, kMaxGrade}, {WeaponType::Drone, 4}, {WeaponType::MachineGun, kMaxGrade}});
    hub->LevelUped(1);
    Seconds(0.5f);  // the fan-out runs on unscaled time, though the game is paused
    const std::vector<ItemButtonUI*> shown = Visible();
    ASSERT_EQ(shown.size(), 2u);
    // The surplus button is the last one of the list, so the shown offers keep the leading
    // indices.
    EXPECT_FALSE(screen->buttons[2]->gameObject().activeSelf());
    const Specer& row = *screen->specerButtons;
    const float step = static_cast<float>(world.screen.width) / 3.0f;
    EXPECT_FLOAT_EQ(row.spacingPosition.x, step);
    const Vector3 left = shown[0]->transform().position(), right = shown[1]->transform().position();
    EXPECT_NEAR(left.x, row.zeroPosition.x - step / 2, 0.5f);
    EXPECT_NEAR(right.x, row.zeroPosition.x + step / 2, 0.5f);
    EXPECT_NEAR((left.x + right.x) / 2, static_cast<float>(world.screen.width) / 2, 0.5f) << "centred on screen";
}

// Positions are expected as fractions of the current width, so a row still laid out for the old
// size lands far outside the 0.5 tolerance.
TEST_F(LevelUpChoiceTest, RowsFollowTheScreenWhenItChangesSize) {
    Carry({{WeaponType::Rocket, 1}, {WeaponType::Drone, 2}});
    // Resized while the screen is hidden (its rows were laid out for the old size), and again while it shows.
    world.screen.width = 720;
    world.screen.height = 1280;
    Frames(2);
    hub->LevelUped(1);
    // The first pass keeps the 720 set above and checks the resize made while hidden; the second
    // widens the screen with the choice open.
    for (int size : {720, 1080}) {
        world.screen.width = size;
        world.screen.height = size * 16 / 9;
        Seconds(0.6f);
        const float width = static_cast<float>(size);
        const std::vector<ItemButtonUI*> offers = Visible();
        ASSERT_EQ(offers.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // Three offers, a third of the width apart: 120, 360 and 600 at 720 wide, and 180, 540
            // and 900 at 1080.
            EXPECT_NEAR(offers[static_cast<size_t>(i)]->transform().position().x,
                        width / 2 + width / 3 * static_cast<float>(i - 1), 0.5f)
                << "offer " << i << " on a screen " << size << " wide";
        }
        const std::vector<CarrentGunUI*> slots = ShownSlots();
        ASSERT_EQ(slots.size(), 2u);
        // The slots stand a sixth of the width apart, so two of them lie a twelfth either side of
        // the middle: 300 and 420 at 720 wide, 450 and 630 at 1080.
        EXPECT_NEAR(slots[0]->transform().position().x, width / 2 - width / 12, 0.5f) << size;
        EXPECT_NEAR(slots[1]->transform().position().x, width / 2 + width / 12, 0.5f) << size;
    }
}

// A drone carried at grade 2 must be offered with the text ending in "g2" and three white stars,
// since the choice would make it grade 3. Grade 4 is the last that can still rise, and 0 covers a
// new kind.
TEST_F(LevelUpChoiceTest, AnOfferShowsTheGradeItWouldGive) {
    struct Case {
        int grade;  // carried grade, 0 for a new kind
    };
    for (Case t : {Case{0}, Case{2}, Case{4}}) {
        if (t.grade == 0) {
            Carry({});
        } else {
            Carry({{WeaponType::Drone, t.grade}});
        }
        screen->maxWeaponCount = t.grade == 0 ? 6 : 0;  // only the drone when it is carried
        // The previous pass left its choice untaken. Without the reset that level-up would still
        // be counted in this pass.
        screen->levelToUp = 0;
        hub->LevelUped(1);
        // at() throws when nothing is offered, where indexing an empty vector would be undefined.
        // With an empty carried list the kind is random, so it is read from the offer.
        ItemButtonUI* offer = Visible().at(0);
        const int kind = static_cast<int>(offer->offerType());
        EXPECT_EQ(offer->description->text, "k" + std::to_string(kind) + " g" + std::to_string(t.grade));
        EXPECT_EQ(offer->name->text, "Kind " + std::to_string(kind));
        EXPECT_EQ(offer->icon->sprite.name, "icon_" + std::to_string(kind));
        int white = 0;
        for (const auto& star : offer->stars) white += star->sprite == offer->starWhite ? 1 : 0;
        EXPECT_EQ(white, t.grade + 1) << "the stars count the grade the choice gives";
        EXPECT_EQ(offer->stars[static_cast<size_t>(t.grade)]->sprite, offer->starWhite);

        // The star the choice adds pulses while the game stands still; the others keep their size.
        Image& pulsing = *offer->stars[static_cast<size_t>(t.grade)];
        // Any star but the pulsing one will do: index 1 when the first star pulses, otherwise
        // index 0.
        Image& still = *offer->stars[t.grade == 0 ? 1 : 0];
        // At 0.9 of a duration the star is near its largest, and at 1.9 durations nearly back, so
        // growing and shrinking take about one duration each.
        Seconds(offer->pulseDuration * 0.9f);
        EXPECT_GT(pulsing.rectTransform().sizeDelta.x, offer->starDeltaSize.x * 1.05f) << "grade " << t.grade;
        EXPECT_FLOAT_EQ(still.rectTransform().sizeDelta.x, offer->starDeltaSize.x);
        Seconds(offer->pulseDuration);
        EXPECT_LT(pulsing.rectTransform().sizeDelta.x, offer->starDeltaSize.x * 1.05f) << "and comes back";
    }
}

TEST_F(LevelUpChoiceTest, StoredLineBreaksBecomeRealOnes) {
    // The literal holds a backslash followed by the letter n, two characters, and Init must turn
    // the pair into one line break.
    game->ItemsDataUI->itemsUIDates[5].descriptionText[0] = "Faster fire\\nMore damage";
    ItemButtonUI& offer = *screen->buttons[0];
    offer.Init(game->ItemsDataUI->itemsUIDates[5], 0);
    EXPECT_EQ(offer.description->text, "Faster fire\nMore damage");
    // A backslash at the very end has no character after it to form a pair, so it must stay as it
    // is and the lookup must not run past the string.
    game->ItemsDataUI->itemsUIDates[5].descriptionText[1] = "ends with a backslash\\";
    offer.Init(game->ItemsDataUI->itemsUIDates[5], 1);
    EXPECT_EQ(offer.description->text, "ends with a backslash\\");
    // Grade index 9 lies beyond the five stored texts, and the offer still holds the text of the
    // call before.
    offer.Init(game->ItemsDataUI->itemsUIDates[5], 9);
    EXPECT_EQ(offer.description->text, "") << "a grade without a text shows none, not the last offer's";
}

// The kinds are given out of enum order, so a row sorted by kind would fail. No level-up is
// raised, so the row has to follow the answers with the screen closed.
TEST_F(LevelUpChoiceTest, CarriedRowShowsEachWeaponWithItsGradeInGainingOrder) {
    Carry({{WeaponType::PoisonGas, 3}, {WeaponType::ChainBall, 1}, {WeaponType::Rocket, 5}});
    const std::vector<CarrentGunUI*> slots = ShownSlots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0], screen->currentWeapons[0].Get());
    EXPECT_EQ(slots[0]->Weapon->sprite.name, "icon_6");
    EXPECT_EQ(slots[1]->Weapon->sprite.name, "icon_0");
    EXPECT_EQ(slots[2]->Weapon->sprite.name, "icon_1");
    EXPECT_EQ(ActiveStars(*slots[0]), 3);
    EXPECT_EQ(ActiveStars(*slots[1]), 1);
    EXPECT_EQ(ActiveStars(*slots[2]), 5);
    // Going from three weapons to one checks two things: slots two and three are hidden again, and
    // the first slot is redrawn from 3 stars to 4.
    Carry({{WeaponType::PoisonGas, 4}});
    ASSERT_EQ(ShownSlots().size(), 1u) << "slots beyond the list are hidden again";
    EXPECT_EQ(ActiveStars(*ShownSlots()[0]), 4);
}

TEST_F(LevelUpChoiceTest, ATapGrantsTheKindAndResumesPlay) {
    Carry({{WeaponType::Rocket, 1}});
    hub->LevelUped(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    Seconds(0.5f);
    EXPECT_TRUE(ContentShown());
    // Remembered before the tap, because the offer may change once the choice is made. Index 1 is
    // the button tapped by name as "Offer1".
    const WeaponType chosen = Visible()[1]->offerType();
    ASSERT_TRUE(driver().TapButton("Offer1"));
    Frames(3);
    ASSERT_EQ(registry.granted.size(), 1u);
    EXPECT_EQ(registry.granted[0], game->GetWeaponByType(chosen)) << "the game root's template of the kind";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(screen->levelToUp, 0);
    Seconds(0.5f);
    EXPECT_FALSE(ContentShown()) << "faded out";
    // A rocket chosen again only gains a grade and the row keeps one slot; any other kind adds a
    // second.
    EXPECT_EQ(ShownSlots().size(), chosen == WeaponType::Rocket ? 1u : 2u) << "the row shows the grant";
    EXPECT_FLOAT_EQ(screen->buttons[1]->transform().localScale().x, 1) << "the punch ends where it began";
}

// The first press uses up the single level-up and takes levelToUp from 1 to 0. The second press
// finds nothing to spend and must not reach the hub.
TEST_F(LevelUpChoiceTest, ASecondTapWithoutALevelUpGrantsNothing) {
    hub->LevelUped(1);
    screen->buttons[0]->button->Press();
    screen->buttons[1]->button->Press();  // in the same frame, or while the screen fades out
    EXPECT_EQ(registry.granted.size(), 1u);
    EXPECT_EQ(screen->levelToUp, 0);
    hub->LevelUped(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the next level-up still opens a choice";
}

// The counter goes 2, 1, 0 with the two presses, and the time scale returns to 1 only at 0.
TEST_F(LevelUpChoiceTest, LevelUpsInOneFrameGiveChoicesInARowAndPlayWaitsForTheLast) {
    hub->LevelUped(1);
    hub->LevelUped(2);
    EXPECT_EQ(screen->levelToUp, 2);
    screen->buttons[0]->button->Press();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the second choice pauses again at once";
    EXPECT_EQ(screen->levelToUp, 1);
    // Half a second would be enough for the first choice to fade out, so content still shown
    // proves that the second one kept the screen open.
    Seconds(0.5f);
    EXPECT_TRUE(ContentShown());
    EXPECT_FALSE(Visible().empty());
    screen->buttons[0]->button->Press();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(registry.granted.size(), 2u);
    EXPECT_EQ(screen->levelToUp, 0);
}

TEST_F(LevelUpChoiceTest, KeysAndGamepadMoveAVisibleFocusAndTakeTheOffer) {
    struct Case {
        const char* what;
        std::vector<Key> moves;
        Vector2 stick;
        Key take;
        int expected;  // index among the visible offers
    };
    const Case cases[] = {
        {"Return takes the first offer", {}, {0, 0}, Key::Return, 0},
        {"right arrow, then Return", {Key::RightArrow}, {0, 0}, Key::Return, 1},
        {"past the end stays on the last", {Key::RightArrow, Key::DownArrow, Key::RightArrow}, {0, 0}, Key::Return, 2},
        {"and back", {Key::RightArrow, Key::RightArrow, Key::LeftArrow}, {0, 0}, Key::Return, 1},
        {"D-pad and the south button", {Key::GamepadDPadRight}, {0, 0}, Key::GamepadSouth, 1},
        {"a stick pushed right moves once however long it is held", {}, {0.9f, 0.1f}, Key::GamepadSouth, 1},
        {"a stick in its dead zone does not move", {}, {0.4f, 0}, Key::GamepadSouth, 0},
    };
    InputDriver& keys = driver();
    for (const Case& t : cases) {
        screen->levelToUp = 0;
        registry.granted.clear();
        Carry({});
        hub->LevelUped(1);
        Seconds(0.5f);
        const std::vector<WeaponType> offered = Offered();
        ASSERT_EQ(offered.size(), 3u);
        for (Key k : t.moves) {
            keys.TapKey(k);
            Frames(3);
        }
        world.input().QueueGamepadStick(t.stick);
        Frames(10);
        world.input().QueueGamepadStick({0, 0});
        Frames(2);
        ASSERT_EQ(screen->FocusedButton(), Visible()[static_cast<size_t>(t.expected)]) << t.what;
        RectTransform& frame = *screen->content->GetComponent<FocusScope>()->focusFrame;
        EXPECT_TRUE(frame.gameObject().activeInHierarchy()) << t.what;
        EXPECT_NEAR(frame.transform().position().x, Visible()[static_cast<size_t>(t.expected)]->transform().position().x,
                    0.5f)
            << t.what << ": the frame sits on the focused offer";
        keys.TapKey(t.take);
        Frames(3);
        ASSERT_EQ(registry.granted.size(), 1u) << t.what;
        EXPECT_EQ(registry.granted[0], game->GetWeaponByType(offered[static_cast<size_t>(t.expected)])) << t.what;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << t.what;
        EXPECT_FALSE(frame.gameObject().activeInHierarchy()) << t.what << ": no focus once the choice is made";
    }
}

}  // namespace

namespace {

// Level-ups owed belong to the run: whatever a level leaves open (a level-up with nothing to offer, a choice still
// on screen when a developer jump changes the level) the next level starts at none, and its first level-up gives
// exactly one choice.
TEST_F(LevelUpChoiceTest, TheNextLevelStartsWithNoLevelUpOwed) {
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a level-up with nothing to offer",
         [this] {
             Carry({{WeaponType::ChainBall, kMaxGrade}, {WeaponType::Rocket, kMaxGrade},
                    {WeaponType::MolotovCocktail, kMaxGrade}, {WeaponType::CircularSaw, kMaxGrade},
                    {WeaponType::Drone, kMaxGrade}, {WeaponType::MachineGun, kMaxGrade}});
             hub->LevelUped(1);
             hub->LevelUped(2);
             ASSERT_EQ(screen->levelToUp, 2) << "spent without a choice, not taken back (within the run)";
         }},
        {"a choice still open",
         [this] {
             Carry({});
             hub->LevelUped(1);
             hub->LevelUped(2);
             Seconds(0.5f);
             ASSERT_TRUE(ContentShown());
         }},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        screen->levelToUp = 0;
        registry.granted.clear();
        t.leave();
        game->OnLevelStartLoading.Raise(2);
        EXPECT_EQ(screen->levelToUp, 0);
        EXPECT_FALSE(ContentShown()) << "the old level's choice is gone";
        EXPECT_EQ(screen->FocusedButton(), nullptr);
        Time::SetTimeScale(1);  // the new level's start screen gives the time back

        Carry({{WeaponType::Rocket, 1}});
        hub->LevelUped(1);
        ASSERT_EQ(screen->levelToUp, 1);
        screen->buttons[0]->button->Press();
        EXPECT_EQ(registry.granted.size(), 1u);
        EXPECT_EQ(screen->levelToUp, 0);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "one level-up, one choice: play goes on after the tap";
    }
}

// After the car's destruction no choice opens: not for a level-up announced after it, nor for one still queued
// behind a choice shown before it. A level-up announced the frame before opens its choice as usual.
TEST_F(LevelUpChoiceTest, NoChoiceOpensOnceTheCarIsDestroyed) {
    Carry({});
    hub->LevelUped(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the frame before the destruction: the choice opens";
    hub->LevelUped(2);
    hub->PlayerDeath(Vector3(0));
    screen->buttons[0]->button->Press();
    EXPECT_EQ(registry.granted.size(), 1u) << "the choice shown is still the player's";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the queued one does not open";
    EXPECT_EQ(screen->levelToUp, 0);
    Seconds(0.5f);
    EXPECT_FALSE(ContentShown());

    hub->LevelUped(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the frame after: no choice";
    EXPECT_EQ(screen->levelToUp, 0);
    Frames(2);
    EXPECT_FALSE(ContentShown());

    hub->StartSession();  // the next run
    hub->LevelUped(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "a new run opens choices again";
}

}  // namespace

namespace {

// Two quick Rights between two frames (a slow machine at 15 fps) move the focus two offers, so the player takes
// the card the highlight was sent to.
TEST_F(LevelUpChoiceTest, TwoPressesInOneFrameMoveTheFocusTwice) {
    Carry({});
    hub->LevelUped(1);
    Seconds(0.5f);
    const std::vector<WeaponType> offered = Offered();
    ASSERT_EQ(offered.size(), 3u);
    Input& in = world.input();
    for (int i = 0; i < 2; ++i) {
        in.QueueKey(Key::RightArrow, true);
        in.QueueKey(Key::RightArrow, false);
    }
    Frames(3);
    EXPECT_EQ(screen->FocusedButton(), Visible()[2]);
    driver().TapKey(Key::Return);
    Frames(3);
    ASSERT_EQ(registry.granted.size(), 1u);
    EXPECT_EQ(registry.granted[0], game->GetWeaponByType(offered[2]));
}

}  // namespace

namespace {

// Choice charges: a reroll draws again for the same level-up, a skip spends the level-up on nothing, a banish
// takes the next tapped offer's kind out of the run's draws. Each spends a charge; without one nothing happens.
class ChoiceChargesTest : public LevelUpChoiceTest {
protected:
    bool Shown(const Ref<Button>& button) const { return button && button->gameObject().activeInHierarchy(); }
    // Taps a charge button by pointer and lets the click land.
    void Press(const Ref<Button>& button) {
        ASSERT_TRUE(driver().TapButton(*button));
        Frames(3);
    }
};

TEST_F(ChoiceChargesTest, WithoutChargesTheButtonsAreHiddenAndDoNothing) {
    Carry({});
    hub->LevelUped(1);
    Seconds(0.5f);
    EXPECT_FALSE(Shown(screen->rerollButton) || Shown(screen->skipButton) || Shown(screen->banishButton));
    const int answers = registry.answers;
    screen->Reroll();
    screen->Skip();
    screen->Banish();
    EXPECT_EQ(registry.answers, answers) << "no draw";
    EXPECT_EQ(screen->levelToUp, 1);
    EXPECT_FALSE(screen->Banishing());
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(ChoiceChargesTest, ARerollDrawsAgainForTheSameLevelUpAndSpendsItsCharge) {
    screen->SetCharges(1, 0, 0);
    Carry({});
    hub->LevelUped(1);
    Seconds(0.5f);
    ASSERT_TRUE(Shown(screen->rerollButton));
    EXPECT_EQ(screen->rerollText->text, "REROLL  1");
    const int answers = registry.answers;
    Press(screen->rerollButton);
    EXPECT_EQ(registry.answers, answers + 1) << "a new draw";
    EXPECT_EQ(screen->rerolls, 0);
    EXPECT_EQ(screen->levelToUp, 1) << "the same level-up";
    EXPECT_TRUE(registry.granted.empty());
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "still paused";
    EXPECT_EQ(Offered().size(), 3u);
    EXPECT_FALSE(Shown(screen->rerollButton)) << "none left";
    screen->Reroll();
    EXPECT_EQ(registry.answers, answers + 1) << "no charge, no draw";
}

TEST_F(ChoiceChargesTest, ASkipTakesNothingAndSpendsTheLevelUp) {
    struct Case {
        const char* what;
        int pending;
        bool stillOpen;
    };
    for (const Case& c : {Case{"the last level-up: play resumes", 1, false},
                          Case{"one more owed: its choice is drawn", 2, true}}) {
        screen->levelToUp = 0;
        registry.granted.clear();
        screen->SetCharges(0, 1, 0);
        Carry({});
        for (int i = 0; i < c.pending; ++i) hub->LevelUped(i + 1);
        Seconds(0.5f);
        Press(screen->skipButton);
        EXPECT_TRUE(registry.granted.empty()) << c.what;
        EXPECT_EQ(screen->levelToUp, c.pending - 1) << c.what;
        EXPECT_EQ(screen->skips, 0) << c.what;
        EXPECT_EQ(screen->IsOpen(), c.stillOpen) << c.what;
        EXPECT_FLOAT_EQ(Time::timeScale(), c.stillOpen ? 0 : 1) << c.what;
        if (c.stillOpen) {
            driver().TapKey(Key::Return);  // the next choice is taken as any other
            Frames(3);
            EXPECT_EQ(registry.granted.size(), 1u) << c.what;
        }
    }
}

TEST_F(ChoiceChargesTest, ABanishedKindIsNeverOfferedAgainThisRun) {
    screen->SetCharges(0, 0, 2);
    Carry({});
    hub->LevelUped(1);
    Seconds(0.5f);
    Press(screen->banishButton);
    ASSERT_TRUE(screen->Banishing());
    EXPECT_EQ(screen->banishText->text, screen->banishPickText);
    // A second press takes it back without spending it.
    Press(screen->banishButton);
    EXPECT_FALSE(screen->Banishing());
    EXPECT_EQ(screen->banishes, 2);
    Press(screen->banishButton);
    const WeaponType gone = Visible()[1]->offerType();
    ASSERT_TRUE(driver().TapButton(*Visible()[1]->button));
    Frames(3);
    EXPECT_TRUE(registry.granted.empty()) << "banished, not taken";
    EXPECT_EQ(screen->banishes, 1);
    EXPECT_EQ(screen->Banished(), std::vector<WeaponType>{gone});
    EXPECT_EQ(screen->levelToUp, 1) << "the level-up is drawn again";
    EXPECT_TRUE(screen->IsOpen());
    for (int draw = 0; draw < 40; ++draw) {
        hub->LevelUped(draw + 2);
        const std::vector<WeaponType> offered = Offered();
        EXPECT_EQ(std::count(offered.begin(), offered.end(), gone), 0) << "draw " << draw;
    }
    // A new level is a new run: the charges and the banished kinds go.
    screen->OnLevelStartLoading(1);
    EXPECT_TRUE(screen->Banished().empty());
    EXPECT_EQ(screen->banishes, 0);
}

TEST_F(ChoiceChargesTest, BanishingTheLastKindLeftClosesTheChoiceAndPlayGoesOn) {
    screen->SetCharges(0, 0, 1);
    Carry({{WeaponType::ChainBall, kMaxGrade}, {WeaponType::Rocket, kMaxGrade}, {WeaponType::MolotovCocktail, kMaxGrade},
           {WeaponType::CircularSaw, kMaxGrade}, {WeaponType::Drone, kMaxGrade}, {WeaponType::PoisonGas, 1}});
    hub->LevelUped(1);
    Seconds(0.5f);
    ASSERT_EQ(Offered(), std::vector<WeaponType>{WeaponType::PoisonGas});
    Press(screen->banishButton);
    ASSERT_TRUE(driver().TapButton(*Visible()[0]->button));
    Frames(3);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(registry.granted.empty());
    hub->LevelUped(2);
    EXPECT_FALSE(screen->IsOpen()) << "nothing is left to offer";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(ChoiceChargesTest, KeysAndThePadReachTheChargeButtons) {
    screen->SetCharges(1, 1, 0);
    Carry({});
    hub->LevelUped(1);
    Seconds(0.5f);
    const int answers = registry.answers;
    InputDriver& keys = driver();
    keys.TapKey(Key::DownArrow);  // from the first offer down to the charges' row, its left end
    Frames(3);
    keys.TapKey(Key::Return);
    Frames(3);
    EXPECT_EQ(screen->rerolls, 0) << "Return took the reroll";
    EXPECT_EQ(registry.answers, answers + 1);
    EXPECT_TRUE(screen->IsOpen());
    Seconds(0.5f);
    keys.TapKey(Key::GamepadDPadDown);
    Frames(3);
    keys.TapKey(Key::GamepadSouth);
    Frames(3);
    EXPECT_EQ(screen->skips, 0) << "the pad took the skip, the only charge button left";
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_TRUE(registry.granted.empty());
}

}  // namespace
