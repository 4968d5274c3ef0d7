#pragma once
// The button flow shared by the reward screens after a loss and after a win: while the offer stands the reward
// button shows and the plain way on (restart or continue) is hidden; the decline button appears after a delay of
// game time; a watched advertisement swaps the offer for the plain way on.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "toolkit/CoroutineItem.h"

namespace Korvane::UI {

class RewardOffer {
public:
    // The offer as the screen shows: reward on, decline and way on off, decline revealed after `delay` seconds
    // of game time (an earlier pending reveal is dropped).
    static void Show(engine::Component& host, engine::Button* reward, engine::Button* noThanks,
                     engine::Button* wayOn, float delay, std::shared_ptr<CoroutineItem>& reveal);
    // The advertisement was watched: way on shown, reward and decline gone, the pending reveal stopped.
    static void AdShown(engine::Button* reward, engine::Button* noThanks, engine::Button* wayOn,
                        const std::shared_ptr<CoroutineItem>& reveal);
};

}  // namespace Korvane::UI
