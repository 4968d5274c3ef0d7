#include "weapons/LevelUpUI.h"

#include <algorithm>
#include <climits>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/tween/Tweens.h"
#include "session/EventsC.h"
#include "toolkit/Format.h"
#include "weapons/Weapon.h"

ENGINE_REGISTER_COMPONENT(LevelUpUI)

namespace {
// Returns the first match and skips null entries; nullptr means the kind is not carried, which
// callers treat as level 0 and not yet at its maximum.
const Weapon* CarriedOfKind(const std::vector<Weapon*>& weapons, WeaponType kind) {
    for (const Weapon* w : weapons) {
        if (w && w->GetWeaponType() == kind) return w;
    }
    return nullptr;
}
}  // namespace

bool LevelUpUI::HasTemplate(const GameC* game, WeaponType kind) {
    if (game && game->GetWeaponByType(kind)) return true;
    // A kind the game root's weapon table lacks would grant nothing (a Null weapon) when picked.
    const unsigned bit = 1u << (static_cast<unsigned>(kind) & 31u);
    if (!(warnedKinds_ & bit)) {
        engine::Log::Warning("LevelUpUI: the game root's weapon table has no template of weapon kind " +
                             std::to_string(static_cast<int>(kind)) + "; it is not offered");
        warnedKinds_ |= bit;
    }
    return false;
}

void LevelUpUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("specerButtons", specerButtons)("buttons", buttons)("maxWeaponCount", maxWeaponCount)("specer", specer);
    f("currentWeapons", currentWeapons)("levelToUp", levelToUp);
    f("rerollButton", rerollButton)("skipButton", skipButton)("banishButton", banishButton);
    f("rerollText", rerollText)("skipText", skipText)("banishText", banishText)("rerollFormat", rerollFormat);
    f("skipFormat", skipFormat)("banishFormat", banishFormat)("banishPickText", banishPickText);
    f("rerolls", rerolls).Range(0, 1000)("skips", skips).Range(0, 1000)("banishes", banishes).Range(0, 1000);
    f.Operation("Reroll", &LevelUpUI::Reroll).Operation("Skip", &LevelUpUI::Skip).Operation("Banish", &LevelUpUI::Banish);
}

void LevelUpUI::Start() {
    BaseCanvasGroupUI::Start();
    game_ = GameC::Instance();
    if (GameC* game = game_.Get()) {
        hub = game->events;
        game->OnLevelStartLoading.Add(this, &LevelUpUI::OnLevelStartLoading);
    }
    if (EventsC* events = hub.Get()) {
        events->OnLevelUped.Add(this, &LevelUpUI::OnLevelUped);
        events->OnReqwestWeaponResult.Add(this, &LevelUpUI::OnReqwestWeaponResultSetWalue);
        events->OnPlayerDeath.Add(this, &LevelUpUI::OnPlayerDeath);
        events->OnStartSession.Add(this, &LevelUpUI::OnStartSession);
    }
    weaponTypes.clear();
    for (int kind = 0; kind < kWeaponTypeCount; ++kind) weaponTypes.push_back(static_cast<WeaponType>(kind));
    if (engine::Button* b = rerollButton.Get()) b->onClick.Add(this, &LevelUpUI::Reroll);
    if (engine::Button* b = skipButton.Get()) b->onClick.Add(this, &LevelUpUI::Skip);
    if (engine::Button* b = banishButton.Get()) b->onClick.Add(this, &LevelUpUI::Banish);
    ShowCharges();
}

void LevelUpUI::OnDestroy() {
    if (GameC* game = game_.Get()) game->OnLevelStartLoading.Remove(this, &LevelUpUI::OnLevelStartLoading);
    if (EventsC* events = hub.Get()) {
        events->OnPlayerDeath.Remove(this, &LevelUpUI::OnPlayerDeath);
        events->OnStartSession.Remove(this, &LevelUpUI::OnStartSession);
        events->OnLevelUped.Remove(this, &LevelUpUI::OnLevelUped);
        events->OnReqwestWeaponResult.Remove(this, &LevelUpUI::OnReqwestWeaponResultSetWalue);
        events->OnReqwestWeaponResult.Remove(this, &LevelUpUI::OnReqwestWeaponResult);
    }
}

void LevelUpUI::RequestDraw() {
    EventsC* events = hub.Get();
    if (!events) return;
    events->OnReqwestWeaponResult.Add(this, &LevelUpUI::OnReqwestWeaponResult);
    events->ReqwestWeapon();
}

void LevelUpUI::OnPlayerDeath(engine::Vector3 value) {
    (void)value;
    carDestroyed_ = true;
}

void LevelUpUI::OnStartSession() { carDestroyed_ = false; }

void LevelUpUI::OnLevelStartLoading(int level) {
    (void)level;
    levelToUp = 0;
    carDestroyed_ = false;
    SetCharges(0, 0, 0);
    if (EventsC* events = hub.Get()) events->OnReqwestWeaponResult.Remove(this, &LevelUpUI::OnReqwestWeaponResult);
    if (!open_) return;
    // The new level's start screen gives the time back; the old level's choice is gone with it.
    open_ = false;
    HideInstant();
}

void LevelUpUI::OnLevelUped(int level) {
    (void)level;
    if (carDestroyed_) return;
    if (levelToUp < INT_MAX) ++levelToUp;
    if (levelToUp >= 1) RequestDraw();
}

void LevelUpUI::OnReqwestWeaponResult(const std::vector<Weapon*>& weapons) {
    engine::Time::SetTimeScale(0);
    if (EventsC* events = hub.Get()) events->OnReqwestWeaponResult.Remove(this, &LevelUpUI::OnReqwestWeaponResult);
    for (const auto& ref : buttons) {
        ItemButtonUI* offer = ref.Get();
        if (engine::Button* control = offer ? offer->button.Get() : nullptr) {
            control->onClick.Remove(offer, &ItemButtonUI::OnTap);
        }
    }

    const GameC* game = GameC::Instance();
    candidates_.clear();
    if (static_cast<int>(weapons.size()) < maxWeaponCount) {
        for (WeaponType kind : weaponTypes) {
            const Weapon* carried = CarriedOfKind(weapons, kind);
            if ((!carried || !carried->IsLevelMax()) && HasTemplate(game, kind)) candidates_.push_back(kind);
        }
    } else {
        for (const Weapon* w : weapons) {
            if (w && !w->IsLevelMax() && HasTemplate(game, w->GetWeaponType())) candidates_.push_back(w->GetWeaponType());
        }
    }
    for (WeaponType kind : banished_) std::erase(candidates_, kind);
    banishing_ = false;

    if (candidates_.empty()) {
        open_ = false;
        Hide();
        engine::Time::SetTimeScale(1);
        return;
    }

    const ItemsUIDates* data = game ? game->ItemsDataUI.Get() : nullptr;
    int shown = 0;
    for (const auto& ref : buttons) {
        ItemButtonUI* offer = ref.Get();
        if (!offer) continue;
        const ItemUIData* record = nullptr;
        WeaponType kind = WeaponType::Null;
        while (!record && !candidates_.empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(candidates_.size()));
            kind = candidates_[static_cast<size_t>(index)];
            // Every occurrence goes, so a kind is never on two buttons of one draw.
            std::erase(candidates_, kind);
            record = data ? (*data)[kind] : nullptr;
            if (!record) engine::Log::Warning("LevelUpUI: no interface data for weapon kind " +
                                              std::to_string(static_cast<int>(kind)) + "; it is not offered");
        }
        if (!record) {
            offer->gameObject().SetActive(false);
            continue;
        }
        offer->gameObject().SetActive(true);
        ++shown;
        const Weapon* carried = CarriedOfKind(weapons, kind);
        offer->Init(*record, carried ? carried->GetLevel() : 0);
        offer->SetOffer(this, kind);
        if (engine::Button* control = offer->button.Get()) control->onClick.Add(offer, &ItemButtonUI::OnTap);
    }

    if (shown == 0) {
        // Nothing could be put on a button (no offer buttons, no interface data, no ItemsDataUI): a choice
        // without offers would hold the pause for ever, so it closes and play goes on.
        if (!warnedEmpty_) {
            engine::Log::Warning("LevelUpUI: nothing to offer at a level-up (" +
                                 std::string(buttons.empty() ? "no offer buttons"
                                             : !data         ? "the game root has no ItemsDataUI"
                                                             : "no interface data for the kinds drawn") +
                                 "); the choice closes and play resumes");
            warnedEmpty_ = true;
        }
        open_ = false;
        Hide();
        engine::Time::SetTimeScale(1);
        return;
    }

    open_ = true;
    ShowCharges();
    Show();
    if (Specer* row = specerButtons.Get()) {
        row->SpaisingToZero();
        row->Spaising();
    }
}

void LevelUpUI::GiveWeapon(WeaponType weaponType, engine::RectTransform* rectTransform) {
    // A second tap while the screen fades out (or two taps in one frame) must not grant a weapon without a
    // level-up to pay for it.
    if (!open_ || levelToUp < 1) return;
    if (banishing_) {
        // The kind leaves this run's draws, and the same level-up is drawn again without it (a draw with nothing
        // left closes the screen as any empty draw does).
        banishing_ = false;
        --banishes;
        ++banishesUsed;
        banished_.push_back(weaponType);
        RequestDraw();
        return;
    }
    engine::Time::SetTimeScale(1);
    EventsC* events = hub.Get();
    if (GameC* game = GameC::Instance(); game && events) events->GetWeapon(game->GetWeaponByType(weaponType));
    if (rectTransform) {
        engine::PunchScale(rectTransform->transform(), {0.15f, 0.15f, 0}, 0.35f, 1, 1).SetUpdate(true);
    }
    AfterChoice();
}

void LevelUpUI::AfterChoice() {
    engine::Time::SetTimeScale(1);
    EventsC* events = hub.Get();
    --levelToUp;
    if (carDestroyed_) levelToUp = 0;
    if (levelToUp >= 1) {
        RequestDraw();
    } else {
        open_ = false;
        if (events) events->ReqwestWeapon();
        Hide();
    }
}

void LevelUpUI::SetCharges(int rerollCount, int skipCount, int banishCount) {
    rerolls = std::max(0, rerollCount);
    skips = std::max(0, skipCount);
    banishes = std::max(0, banishCount);
    rerollsUsed = skipsUsed = banishesUsed = 0;
    banished_.clear();
    banishing_ = false;
    ShowCharges();
}

void LevelUpUI::Reroll() {
    if (!open_ || rerolls < 1 || levelToUp < 1) return;
    --rerolls;
    ++rerollsUsed;
    RequestDraw();
}

void LevelUpUI::Skip() {
    if (!open_ || skips < 1 || levelToUp < 1) return;
    --skips;
    ++skipsUsed;
    banishing_ = false;
    AfterChoice();
}

void LevelUpUI::Banish() {
    if (!open_ || levelToUp < 1) return;
    // A second press takes the banish back without spending it.
    if (banishing_) {
        banishing_ = false;
    } else if (banishes >= 1) {
        banishing_ = true;
    }
    ShowCharges();
}

void LevelUpUI::ShowCharges() {
    auto show = [](const engine::Ref<engine::Button>& button, bool shown) {
        if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
    };
    show(rerollButton, rerolls > 0);
    show(skipButton, skips > 0);
    show(banishButton, banishes > 0);
    Format::SetText(rerollText.Get(), rerollFormat, {rerolls});
    Format::SetText(skipText.Get(), skipFormat, {skips});
    if (banishing_) {
        if (engine::TextLabel* label = banishText.Get()) label->SetText(banishPickText);
    } else {
        Format::SetText(banishText.Get(), banishFormat, {banishes});
    }
}

// Slot i shows weapon i. With four slots and two weapons, slots 0 and 1 are filled and 2 and 3
// hidden; weapons beyond the last slot are not shown.
void LevelUpUI::OnReqwestWeaponResultSetWalue(const std::vector<Weapon*>& weapons) {
    for (size_t i = 0; i < currentWeapons.size(); ++i) {
        CarrentGunUI* slot = currentWeapons[i].Get();
        if (!slot) continue;
        if (i < weapons.size() && weapons[i]) {
            slot->gameObject().SetActive(true);
            slot->Init(*weapons[i]);
        } else {
            slot->gameObject().SetActive(false);
        }
    }
    if (Specer* row = specer.Get()) row->Spaising();
}

ItemButtonUI* LevelUpUI::FocusedButton() {
    if (!open_) return nullptr;
    const engine::Selectable* focus = engine::WorldOf(*this).GetSystem<engine::UiSystem>().navigator().focused();
    for (const auto& ref : buttons) {
        ItemButtonUI* offer = ref.Get();
        if (offer && offer->gameObject().activeInHierarchy() && focus && offer->button.Get() == focus) return offer;
    }
    return nullptr;
}
