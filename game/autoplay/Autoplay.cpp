#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "pickups/Box.h"
#include "pickups/BoxC.h"
#include "pickups/ItemC.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "weapons/LevelUpUI.h"
#include "weapons/WeaponC.h"

namespace {
constexpr float kAwareRadius = 14;     // enemies farther than this do not steer the car
constexpr float kRamRadius = 9;        // a straggler this close is worth ramming
constexpr float kRamHealth = 1;        // a ram costs the enemy's contact damage: only a car at full health rams
constexpr float kCrowdRadius = 3.5f;   // others this close to an enemy make it part of a crowd
constexpr float kEase = 0.15f;         // share of the new direction taken each frame
constexpr float kHomeRadius = 60;      // beyond this distance from the origin the car leans back towards it
constexpr int kOfferSettleFrames = 36; // the choice fades in and fans out for about half a second
constexpr float kSafeRadius = 6;       // no enemy this close: the car may go collecting
constexpr float kPickupReach = 22;     // pickups farther than this are left for later
constexpr float kBoxReach = 32;        // closed loot boxes within this distance are worth the drive
constexpr float kDecisionSeconds = 0.2f;  // the view profiles decide this often
constexpr size_t kFocusKinds = 4;          // the view profiles carry this many kinds before they only grade up

struct ProfileName {
    const char* name;
    AutoplayProfile profile;
};
constexpr ProfileName kProfiles[] = {{"classic", AutoplayProfile::Classic},
                                     {"reference", AutoplayProfile::Reference},
                                     {"random", AutoplayProfile::Random},
                                     {"nopickups", AutoplayProfile::NoPickups}};
}  // namespace

bool ParseAutoplayProfile(std::string_view name, AutoplayProfile& out) {
    for (const ProfileName& p : kProfiles) {
        if (name == p.name) {
            out = p.profile;
            return true;
        }
    }
    return false;
}

const char* AutoplayProfileName(AutoplayProfile profile) {
    for (const ProfileName& p : kProfiles) {
        if (p.profile == profile) return p.name;
    }
    return "classic";
}

const char* AutoplayProfileNames() { return "classic, reference, random, nopickups"; }

bool Autoplay::Seen(engine::Vector3 p) const {
    if (!SeesOnlyTheView()) return true;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(p);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void Autoplay::BeforeFrame() {
    Steer();
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    waitFrames_ = 30;  // a tap needs a few frames to land; looking for buttons every half second is plenty
    TapButtons();
}

LevelC* Autoplay::Level() {
    if (LevelC* level = level_.Get()) return level;
    if (levelLookupWait_ > 0) {
        --levelLookupWait_;
        return nullptr;
    }
    levelLookupWait_ = 30;
    if (world_.scenes.sceneCount() > 1) {
        level_ = world_.FindObjectOfType<LevelC>();
        boxes_ = world_.FindObjectOfType<BoxC>();
    }
    return level_.Get();
}

bool Autoplay::PickOffer() {
    if (!levelUp_) levelUp_ = world_.FindObjectOfType<LevelUpUI>();
    LevelUpUI* screen = levelUp_.Get();
    if (!screen || !screen->IsOpen()) {
        offerSeenFrame_ = -1;
        return false;
    }
    const int frame = world_.time.frameCount;
    if (offerSeenFrame_ < 0) offerSeenFrame_ = frame;
    if (frame - offerSeenFrame_ < kOfferSettleFrames) return false;
    // The choice charges by a simple rule, so that simulations cover them: a draw of new kinds only, with two or
    // more carried, is rerolled; else with four or more carried a new kind on offer is banished; a draw of a single
    // offer is skipped. Each waits for the redrawn offers to settle.
    std::vector<ItemButtonUI*> shown;
    for (const auto& ref : screen->buttons) {
        ItemButtonUI* offer = ref.Get();
        if (offer && offer->gameObject().activeInHierarchy() && offer->button) shown.push_back(offer);
    }
    const auto stars = [](const ItemButtonUI& offer) {
        int n = 0;
        for (const auto& star : offer.stars) n += star && star->sprite == offer.starWhite ? 1 : 0;
        return n;
    };
    int carried = 0;
    for (const auto& slot : screen->currentWeapons) carried += slot && slot->gameObject().activeSelf() ? 1 : 0;
    ItemButtonUI* newKind = nullptr;
    bool allNew = !shown.empty();
    for (ItemButtonUI* offer : shown) {
        const bool isNew = stars(*offer) <= 1;
        if (isNew && !newKind) newKind = offer;
        allNew = allNew && isNew;
    }
    if (screen->Banishing() && newKind) return driver_.TapButton(*newKind->button);
    const auto spend = [&](const char* button) {
        if (!driver_.TapButton(button)) return false;
        offerSeenFrame_ = frame;  // the redrawn offers fan out again
        return true;
    };
    if (!screen->Banishing()) {
        if (screen->rerolls > 0 && carried >= 2 && allNew) return spend("RerollButton");
        if (screen->banishes > 0 && carried >= 4 && newKind) return spend("BanishButton");
        if (screen->skips > 0 && shown.size() == 1) return spend("SkipButton");
    }
    if (shown.empty()) return false;
    if (profile_ == AutoplayProfile::Random) {
        ItemButtonUI* pick = shown[static_cast<size_t>(picks_.Range(0, static_cast<int>(shown.size())))];
        return driver_.TapButton(pick->button->gameObject().name);
    }
    // The view profiles play as a person tends to: a few kinds, then the best-grown one raised further.
    const bool focus = SeesOnlyTheView();
    ItemButtonUI* best = nullptr;
    int bestStars = 0;
    for (ItemButtonUI* offer : shown) {
        const int n = stars(*offer);
        // One star is a new kind: taken while fewer than kFocusKinds are carried, never after.
        const int worth = !focus ? -n : n == 1 ? (static_cast<size_t>(carried) < kFocusKinds ? 100 : -1) : n;
        if (!best || worth > bestStars) {
            best = offer;
            bestStars = worth;
        }
    }
    if (!best) return false;
    return driver_.TapButton(best->button->gameObject().name);
}

bool Autoplay::TapButtons() {
    if (PickOffer()) return true;
    // A tap is only delivered once the cover has lifted and the button is interactable, so trying every few
    // frames is enough.
    // A revive on offer is always taken.
    if (driver_.FindButton("ReviveButton") && driver_.TapButton("ReviveButton")) return true;
    if (driver_.FindButton("StartButton") && driver_.TapButton("StartButton")) return true;
    // The session-end screen's button leads to the next run.
    if (driver_.FindButton("SessionEndButton") && driver_.TapButton("SessionEndButton")) return true;
    return false;
}

void Autoplay::Steer() {
    LevelC* level = Level();
    PlayerC* player = level ? level->playerC.Get() : nullptr;
    PlayerCharacter* car = player ? player->charecterC.Get() : nullptr;
    // Drive only during a run: the start screen covers the joystick before it, the end screen pauses after it.
    if (!car || car->isDeath || world_.time.timeScale == 0) {
        if (driver_.holdingJoystick()) driver_.ReleaseJoystick();
        return;
    }
    const engine::Vector3 p = car->Position();
    // The view profiles hold their last decision until the next one is due.
    if (SeesOnlyTheView()) {
        const float now = world_.time.time;
        if (nextDecision_ >= 0 && now < nextDecision_ && now >= nextDecision_ - kDecisionSeconds * 2) {
            Hold(decided_);
            return;
        }
        nextDecision_ = now + kDecisionSeconds;
    }

    nearby_.clear();
    rammable_.clear();
    if (EnemysC* horde = level->enemysC.Get()) {
        for (const auto& ref : horde->enemys) {
            const EnemyCharacter* enemy = ref.Get();
            if (!enemy) continue;
            const engine::Vector3 e = enemy->Position();
            if (glm::length(engine::Vector2(e.x - p.x, e.z - p.z)) < kAwareRadius && Seen(e)) {
                nearby_.push_back(e);
                rammable_.push_back(!enemy->isBoss);
            }
        }
    }

    engine::Vector2 away{0};
    const engine::Vector3* target = nullptr;
    float targetDistance = kRamRadius;
    const bool mayRam = car->helth >= car->maxHelth * kRamHealth;
    bool crowdBuilt = false;  // the crowd grid is needed only for a candidate to ram
    for (size_t i = 0; i < nearby_.size(); ++i) {
        const engine::Vector3& e = nearby_[i];
        const engine::Vector2 d{p.x - e.x, p.z - e.z};
        const float distance = std::max(glm::length(d), 0.5f);
        away += d / (distance * distance);
        if (!mayRam || !rammable_[i] || distance >= targetDistance) continue;
        if (!crowdBuilt) {
            crowd_.Build(nearby_, p, kAwareRadius, kCrowdRadius);
            crowdBuilt = true;
        }
        if (crowd_.Neighbours(i, 2) <= 1) {
            target = &e;
            targetDistance = distance;
        }
    }

    engine::Vector2 wanted;
    engine::Vector2 pickup;
    if (target && nearby_.size() < 12) {
        wanted = {target->x - p.x, target->z - p.z};
    } else if (profile_ != AutoplayProfile::NoPickups && PickupTarget(*level, p, pickup)) {
        wanted = pickup;
    } else if (glm::length(away) > 0.02f) {
        wanted = away;
    } else {
        // Nothing near: a slow drift of the heading keeps the car exploring instead of circling one spot.
        wander_ += 0.4f;
        wanted = {std::sin(glm::radians(wander_ * 0.25f)), std::cos(glm::radians(wander_ * 0.25f))};
    }
    if (glm::length(wanted) > 1e-4f) wanted = glm::normalize(wanted);
    // The city lies around the level's origin: far out in the open, lean back towards it.
    const engine::Vector2 home{-p.x, -p.z};
    const float out = glm::length(home);
    if (out > kHomeRadius) wanted += home / out * std::min(1.5f, (out - kHomeRadius) / kHomeRadius);
    if (glm::length(wanted) > 1e-4f) wanted = glm::normalize(wanted);
    decided_ = wanted;
    Hold(wanted);
}

void Autoplay::Hold(engine::Vector2 wanted) {
    heading_ = glm::length(heading_ + (wanted - heading_) * kEase) > 1e-4f
                   ? glm::normalize(heading_ + (wanted - heading_) * kEase)
                   : wanted;
    driver_.HoldJoystick(heading_);
}

bool Autoplay::PickupTarget(const LevelC& level, engine::Vector3 p, engine::Vector2& out) {
    for (const engine::Vector3& e : nearby_) {
        if (glm::length(engine::Vector2(e.x - p.x, e.z - p.z)) < kSafeRadius) return false;
    }
    float best = kPickupReach;
    bool found = false;
    auto consider = [&](engine::Vector3 at, float reach) {
        const engine::Vector2 d{at.x - p.x, at.z - p.z};
        const float distance = glm::length(d);
        if (distance >= reach || distance >= best || !Seen(at)) return;
        best = distance;
        out = d;
        found = true;
    };
    if (const ItemC* items = level.itemC.Get()) {
        for (const engine::Ref<Item>& ref : items->items) {
            if (const Item* item = ref.Get()) consider(item->transform().position(), kPickupReach);
        }
    }
    if (!found) best = kBoxReach;
    if (const BoxC* spawner = boxes_.Get(); spawner && !found) {
        const engine::Transform& t = spawner->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const Box* box = t.GetChild(i)->gameObject().GetComponent<Box>();
            if (box && box->isCupClosed) consider(box->Position(), kBoxReach);
        }
    }
    return found;
}
