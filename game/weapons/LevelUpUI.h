#pragma once
// The level-up choice. Every level gained pauses the game and offers weapon kinds at random on the offer buttons:
// a new kind while fewer than maxWeaponCount are carried, otherwise the next grade of a carried one; a kind at its
// highest grade is never offered, and one draw never offers a kind twice. A tap grants the kind through the
// weapon registry (OnGetWeapon) and resumes play, or draws the next choice at once when several level-ups are
// pending. The same screen shows the carried weapons with their grades, refreshed on every answer of the
// registry.
//
// The registry answers OnReqwestWeapon within the raise: a draw subscribes its one-shot handler just before
// asking, so it handles exactly that answer.
//
// The count of open level-ups belongs to the run: it starts at 0 with every level load, and a level change that
// begins while a choice is open (a jump from the developer tools) closes it. Once the car is destroyed no further
// choice opens: a tap on a choice already shown grants it and closes the screen.
//
// Without a pointer the screen's focus scope (data) lets keys and pads move between the offers and take one,
// exactly as a tap would (engine/ui/FocusNavigator.h).
//
// Choice charges, beside the draw (none unless something gives them: the garage does at a run's start): a reroll
// draws new offers for the same level-up; a skip takes nothing and spends the level-up; a banish makes the next
// tapped offer's kind leave every later draw of the run (the draw is made again without it). Each spends one
// charge; their buttons show while charges are left. With no charges the screen is the plain choice.

#include <string>
#include <vector>

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "weapons/CarrentGunUI.h"
#include "weapons/ItemButtonUI.h"
#include "weapons/RowSpacing.h"
#include "weapons/WeaponType.h"

class EventsC;
class GameC;
class Weapon;

class LevelUpUI : public Korvane::UI::BaseCanvasGroupUI {
    ENGINE_COMPONENT(LevelUpUI)
public:
    engine::Ref<Specer> specerButtons;                    // spreads the offer buttons
    std::vector<engine::Ref<ItemButtonUI>> buttons;       // the offer buttons; their number is the number of offers
    int maxWeaponCount = 0;                               // new kinds are offered while fewer are carried
    engine::Ref<Specer> specer;                           // spreads the carried-weapon slots
    std::vector<engine::Ref<CarrentGunUI>> currentWeapons;// the carried-weapon slots, in list order
    std::vector<WeaponType> weaponTypes;                  // every kind, 0 .. kWeaponTypeCount - 1 (built at start)
    int levelToUp = 0;                                    // level-ups whose choice is still open
    engine::Ref<engine::Button> rerollButton;             // spends a reroll (shown while rerolls are left)
    engine::Ref<engine::Button> skipButton;               // spends a skip
    engine::Ref<engine::Button> banishButton;             // spends a banish on the next tapped offer
    engine::Ref<engine::TextLabel> rerollText, skipText, banishText;  // the buttons' labels
    std::string rerollFormat = "REROLL {0}";              // {0} rerolls left
    std::string skipFormat = "SKIP {0}";                  // {0} skips left
    std::string banishFormat = "BANISH {0}";              // {0} banishes left
    std::string banishPickText = "TAP ONE TO BANISH";     // the banish button's label while it waits for a tap
    int rerolls = 0;                                      // charges left this run
    int skips = 0;
    int banishes = 0;
    int rerollsUsed = 0;                                  // charges spent this run (for the run's report)
    int skipsUsed = 0;
    int banishesUsed = 0;

    void Describe(engine::Fields& f) override;

    // The tap handler: grants `weaponType`, resumes play, punches the tapped control, then draws again or closes.
    void GiveWeapon(WeaponType weaponType, engine::RectTransform* rectTransform);

    // Hub handlers.
    void OnLevelUped(int level);
    void OnReqwestWeaponResult(const std::vector<Weapon*>& weapons);
    void OnReqwestWeaponResultSetWalue(const std::vector<Weapon*>& weapons);
    void OnPlayerDeath(engine::Vector3 value);
    void OnStartSession();
    // Game root handler: a new level starts with no level-up owed and no choice open.
    void OnLevelStartLoading(int level);

    // Gives the run its choice charges (a new level starts with none and nothing banished).
    void SetCharges(int rerollCount, int skipCount, int banishCount);
    // Button handlers; each does nothing without a charge or an open choice.
    void Reroll();
    void Skip();
    void Banish();
    // A banish waits for the offer to tap.
    bool Banishing() const { return banishing_; }
    // The kinds banished this run, in banishing order.
    const std::vector<WeaponType>& Banished() const { return banished_; }

    // The offer keys and pads would take now (nullptr when the choice is closed).
    ItemButtonUI* FocusedButton();
    // A draw is shown and waits for its answer.
    bool IsOpen() const { return open_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RequestDraw();
    // After a choice or a skip: resume, then draw the next pending choice or close.
    void AfterChoice();
    void ShowCharges();
    // Whether the game root has a template of `kind` (warned once per kind when it has none).
    bool HasTemplate(const GameC* game, WeaponType kind);

    engine::Ref<EventsC> hub;
    engine::Ref<GameC> game_;
    bool open_ = false;     // a draw is shown and waits for its tap
    bool carDestroyed_ = false;     // the car was destroyed this run: no further choice opens
    std::vector<WeaponType> candidates_;  // reused by every draw
    std::vector<WeaponType> banished_;    // kinds no draw of this run offers
    bool banishing_ = false;              // the next tapped offer is banished, not taken
    unsigned warnedKinds_ = 0;            // kinds already warned about as missing from the weapon table
    bool warnedEmpty_ = false;            // the choice already warned that it had nothing to offer
};
