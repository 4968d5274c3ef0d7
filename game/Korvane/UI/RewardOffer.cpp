/*
 * Switches the three buttons between the standing offer and the plain way on. The class keeps no
 * state: the calling screen holds the pending reveal and must pass the same one to Show and
 * AdShown.
 */
#include "Korvane/UI/RewardOffer.h"

#include "toolkit/CoroutineTemplate.h"

namespace Korvane::UI {

namespace {
void SetActive(engine::Button* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}
}  // namespace

void RewardOffer::Show(engine::Component& host, engine::Button* reward, engine::Button* noThanks,
                       engine::Button* wayOn, float delay, std::shared_ptr<CoroutineItem>& reveal) {
    if (reward) {
        // Restored with each offer, so a button disabled during an earlier one can be pressed
        // again.
        reward->interactable = true;
        SetActive(reward, true);
    }
    SetActive(noThanks, false);
    SetActive(wayOn, false);
    // A second Show must not reveal the decline button at the first one's time.
    if (reveal) reveal->Stop();
    // The delayed call holds a reference and looks the button up when it runs, as the button may
    // be gone by then.
    engine::Ref<engine::Button> decline = noThanks;
    reveal = CoroutineTemplate::WaitAndDoCoroutine(&host, delay, [decline] {
        if (engine::Button* button = decline.Get()) button->gameObject().SetActive(true);
    });
}

void RewardOffer::AdShown(engine::Button* reward, engine::Button* noThanks, engine::Button* wayOn,
                          const std::shared_ptr<CoroutineItem>& reveal) {
    SetActive(wayOn, true);
    SetActive(reward, false);
    // Left running, the reveal would bring the decline button back after it is hidden below.
    if (reveal) reveal->Stop();
    SetActive(noThanks, false);
}

}  // namespace Korvane::UI
