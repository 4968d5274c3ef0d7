// The key layout on the real scenes, headless, with the developer keys on: every key the game reads does exactly
// the one thing the README's layout gives it during a run, and nothing else (D once steered right and destroyed
// the car). A key added to the game, or a developer key moved onto a player's key, fails here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "Korvane/DeveloperUtilities/SampleShowcase.h"
#include "Korvane/UI/MenuUI.h"
#include "engine/platform/Key.h"
#include "engine/ui/Joystick.h"
#include "session/ExpirienceC.h"
#include "session/LevelC.h"
#include "session/PauseUI.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "support/GameWorldFixture.h"
#include "weapons/LevelUpUI.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

using namespace engine;
using Korvane::DeveloperUtilities::DeveloperKeys;

namespace {

enum class Does { Nothing, Steers, Pauses, DestroysCar, GivesLevel, GrantsKind, RaisesGrades, ShowsSamples, ShowsEndScreens };

const char* Name(Does d) {
    switch (d) {
        case Does::Nothing: return "nothing";
        case Does::Steers: return "steers";
        case Does::Pauses: return "pauses";
        case Does::DestroysCar: return "destroys the car";
        case Does::GivesLevel: return "gives a level";
        case Does::GrantsKind: return "grants a weapon kind";
        case Does::RaisesGrades: return "raises the grades";
        case Does::ShowsSamples: return "shows the sample screen";
        case Does::ShowsEndScreens: return "shows the end-screen menu";
    }
    return "?";
}

class KeyLayoutTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
        Frames(10);
        pause = world->FindObjectOfType<PauseUI>(true);
        levelUp = world->FindObjectOfType<LevelUpUI>(true);
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(levelUp, nullptr);
        world->FindObjectsOfType(showcases, true);
        ASSERT_EQ(showcases.size(), 2u) << "the sample screen and the end-screen menu";
        DeveloperKeys::SetEnabled(true);
    }
    void TearDown() override { DeveloperKeys::SetEnabled(false); }

    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    PlayerCharacter* Car() const { return Level()->playerC->charecterC.Get(); }
    int Grades() const {
        int sum = 0;
        for (const Weapon* w : Level()->weaponC->CurrentWeaponList()) sum += w->GetLevel();
        return sum;
    }
    bool Showing(const char* key) const {
        for (const auto* s : showcases) {
            if (s->key == key) return s->samples && s->samples->activeSelf();
        }
        return false;
    }

    // Holds `key` for a few frames and lists everything it did.
    std::vector<Does> Press(Key key) {
        const int level = Level()->expirienceC->level;
        const size_t kinds = Level()->weaponC->CurrentWeaponList().size();
        const int grades = Grades();
        driver->PressKey(key);
        Frames(3);
        bool steered = glm::length(Korvane::UI::MenuUI::Instance()->GetJoystick()->direction()) > 0;
        driver->ReleaseKey(key);
        Frames(3);
        std::vector<Does> did;
        if (steered) did.push_back(Does::Steers);
        if (pause->IsPaused()) did.push_back(Does::Pauses);
        if (Car()->isDeath) did.push_back(Does::DestroysCar);
        if (Level()->expirienceC->level != level) did.push_back(Does::GivesLevel);
        if (Level()->weaponC->CurrentWeaponList().size() != kinds) did.push_back(Does::GrantsKind);
        else if (Grades() != grades) did.push_back(Does::RaisesGrades);
        if (Showing("F2")) did.push_back(Does::ShowsSamples);
        if (Showing("F3")) did.push_back(Does::ShowsEndScreens);
        return did;
    }
    // Puts the run back as it was before the key: out of the pause, the choice taken, the samples away.
    void Undo(Key key) {
        if (pause->IsPaused()) pause->Resume();
        if (levelUp->FocusedButton()) {
            ASSERT_TRUE(StepUntil([&] { return driver->TapButton("Offer0"); }, 60));
            Frames(40);
        }
        if (Showing("F2") || Showing("F3")) {
            driver->TapKey(key);
            Frames(3);
        }
        Frames(5);
    }

    PauseUI* pause = nullptr;
    LevelUpUI* levelUp = nullptr;
    std::vector<Korvane::DeveloperUtilities::SampleShowcase*> showcases;
};

TEST_F(KeyLayoutTest, EveryKeyDoesOneThingDuringARun) {
    struct Binding {
        Key key;
        Does does;
    };
    // The layout of the README and --help. The destroying key comes last: the run ends with it.
    const Binding layout[] = {
        {Key::W, Does::Steers},
        {Key::A, Does::Steers},
        {Key::S, Does::Steers},
        {Key::D, Does::Steers},
        {Key::UpArrow, Does::Steers},
        {Key::DownArrow, Does::Steers},
        {Key::LeftArrow, Does::Steers},
        {Key::RightArrow, Does::Steers},
        {Key::Return, Does::Nothing},  // takes the level-up highlight; no choice is open here
        {Key::GamepadSouth, Does::Nothing},
        {Key::Escape, Does::Pauses},
        {Key::GamepadStart, Does::Pauses},
        {DeveloperKeys::kFillExperience, Does::GivesLevel},
        {DeveloperKeys::kGrantWeapon, Does::GrantsKind},
        {DeveloperKeys::kRaiseGrades, Does::RaisesGrades},
        {Key::F2, Does::ShowsSamples},
        {Key::F3, Does::ShowsEndScreens},
        {DeveloperKeys::kDestroyCar, Does::DestroysCar},
    };
    for (const Binding& b : layout) {
        SCOPED_TRACE(KeyName(b.key));
        const std::vector<Does> did = Press(b.key);
        std::string list;
        for (Does d : did) list += std::string(list.empty() ? "" : ", ") + Name(d);
        if (b.does == Does::Nothing) {
            EXPECT_TRUE(did.empty()) << "did: " << list;
        } else {
            ASSERT_EQ(did.size(), 1u) << "expected only '" << Name(b.does) << "', did: " << list;
            EXPECT_EQ(did[0], b.does) << Name(did[0]);
        }
        Undo(b.key);
    }
}

}  // namespace
