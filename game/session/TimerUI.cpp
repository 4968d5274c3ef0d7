/*
 * Subscribes to the hub's timer ticks at start, rewrites the label on each one and unsubscribes on
 * destruction; without a hub the label is never updated.
 */
#include "session/TimerUI.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(TimerUI)

void TimerUI::Describe(engine::Fields& f) {
    BaseUIBehaviour::Describe(f);
    f("text", text)("format", format);
}

void TimerUI::Start() {
    BaseUIBehaviour::Start();
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (hub) hub->OnTimerTick.Add(this, &TimerUI::OnTimerTick);
}

void TimerUI::OnDestroy() {
    if (hub) hub->OnTimerTick.Remove(this, &TimerUI::OnTimerTick);
}

// Whole minutes, then the remaining seconds: 754 gives 12 and 34.
void TimerUI::OnTimerTick(int value) { Format::SetText(text.Get(), format, {value / 60, value % 60}); }
