#pragma once
// The revive: while the run has revives left (the garage's rank), the car's destruction is held and this screen
// offers a revive over the paused game with the template's countdown (ReviveTimerUI, ten seconds of real time).
// Accepting spends a revive, gives the car back half its health and clears the enemies near it; declining, or
// the countdown running out, lets the destruction go on and the run ends as without a revive.
//
// Nothing but its own rules stops the countdown: it runs while the game is paused (as it is under this screen),
// and ends only by its buttons (pointer, keys, pad) or by running out.

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "Korvane/UI/ReviveTimerUI.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class EventsC;
class GameC;
class PlayerCharacter;

class ReviveOfferUI : public Korvane::UI::BaseCanvasGroupUI {
    ENGINE_COMPONENT(ReviveOfferUI)
public:
    engine::Ref<Korvane::UI::ReviveTimerUI> timer;  // the countdown (its unscaledTime set in data)
    engine::Ref<engine::Button> reviveButton;       // accepts
    engine::Ref<engine::Button> declineButton;      // lets the run end
    engine::Ref<engine::TextLabel> leftText;        // the revives left after this one
    std::string leftFormat = "{0} left";            // {0} revives
    float healthShare = 0.5f;                       // of the car's maximum, given back
    float clearRadius = 12;                         // enemies this close to the car are cleared, world units
    float afterRunOut = 0.4f;                       // seconds of real time the run-out countdown stays at 0

    int revives = 0;      // revives left this run (the garage sets them at its start)
    int revivesUsed = 0;  // this run

    void Describe(engine::Fields& f) override;

    // Sets the run's revives (a new level starts with none).
    void SetRevives(int count);
    // The car's destruction: true when a revive is offered and the destruction held.
    bool Hold(PlayerCharacter& car);
    // Button handlers.
    void Accept();
    void Decline();
    // A revive is on offer.
    bool Offering() const { return offering_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static bool HoldDeath(PlayerCharacter& car);
    void OnLevelStartLoading(int level);
    engine::Routine WatchCountdown();
    void Close();

    engine::Ref<PlayerCharacter> car_;
    engine::Ref<GameC> game_;
    engine::RoutineHandle watch_;
    bool offering_ = false;
    static inline ReviveOfferUI* current_ = nullptr;  // the screen that answers the car's hook (cleared when destroyed)
};
