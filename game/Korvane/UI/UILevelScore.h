#pragma once
// The reward counter of the end screens: holds a reward, shows a number that counts up from zero to it after a
// delay, then flies coins from its icon to the coin counter and, when they arrive, adds the reward (whole coins,
// truncated toward zero) to the saved coin balance.
//
// Each count-up grants what it counted: the reward as read after its delay, or when a later count starts, if that
// comes first. Several may run at once (the triple reward starts a second one after an advertisement), and a
// later reward never changes what an earlier count grants. A count the player leaves before its coins land (the screen hides, the counter goes inactive) is
// granted at once: a reward once earned is never lost.
//
// Beside the defaults, for a screen that hands out coins while the game is paused: `unscaledTime` runs the wait,
// the count-up and the coin flight on unscaled time, and `saveOnGrant` writes the save record at once when the
// coins reach the balance (instead of the throttled write, whose cooldown stands still while paused).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::UI {

class UILevelScore : public engine::Component {
    ENGINE_COMPONENT(UILevelScore)
public:
    static constexpr const char* kFullName = "Korvane.UI.UILevelScore";
    engine::Ref<engine::TextLabel> scoreText;       // shows the displayed number
    engine::Ref<engine::RectTransform> scoreImage;  // the icon the coins fly from
    std::string scoreTextFormat = "F1";             // numeric format of the displayed number
    float scoreAnimationTime = 1;                   // seconds of the count-up
    float score = 0;                                // the reward
    float textScore = 0;                            // the number shown
    bool unscaledTime = false;                      // wait, count and fly on unscaled time (a paused screen)
    bool saveOnGrant = false;                       // force a write of the save record after each grant

    // Raised with the whole coins of a grant just before they are added to the balance.
    engine::Event<int> OnGrant;

    void Describe(engine::Fields& f) override;

    virtual void SetScore(float value);
    virtual void ResetScore();
    void AddScore(float value);
    // Starts the count-up routine on this counter.
    void AnimateScore(float delay);

    // Adds `coins` to the saved balance, never past the largest or below the smallest balance.
    static void AddCoins(int coins);
    // The reward as whole coins: truncated toward zero, limited to the balance's range.
    static int WholeCoins(float score);

protected:
    virtual void ResetScoreText();
    // The count-up routine: the display drops to 0 at once, then after `delay` seconds of game time it counts up
    // to the reward (read then), flies the coins, and adds the reward when they arrive.
    virtual engine::Routine AnimationCoroutine(float delay);
    // What a count grants, read after its delay: the reward.
    virtual float GrantAmount() const { return score; }
    float TextScore() const { return textScore; }
    void SetTextScore(float value);
    // Writes `value` in `format` into `label`, reusing the label's text storage.
    void ShowNumber(engine::TextLabel* label, float value, const std::string& format);

    void OnDisable() override;

private:
    // One count-up's reward, from its start until it reaches the balance.
    struct PendingGrant {
        bool counted = false;  // the reward has been read (after the delay)
        bool granted = false;
        float amount = 0;
    };
    using Grant = std::shared_ptr<PendingGrant>;
    Grant BeginGrant();
    // Reads the reward for a count that has not read it yet.
    void CountGrant(PendingGrant& grant);
    void FinishGrant(const Grant& grant);
    // Flies the coins of a finished count-up, then grants it.
    void FlyCoins(const Grant& grant);

    std::vector<Grant> pending_;
    std::string textBuffer_;
};

}  // namespace Korvane::UI
