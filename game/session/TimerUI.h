#pragma once
// The timer label: shows every count of the session clock as minutes and seconds.

#include <string>

#include "Korvane/UI/BaseUIBehaviour.h"
#include "engine/ui/TextLabel.h"

class EventsC;

class TimerUI : public Korvane::UI::BaseUIBehaviour {
    ENGINE_COMPONENT(TimerUI)
public:
    engine::Ref<engine::TextLabel> text;  // the label
    std::string format;                   // composite format: {0} minutes, {1} seconds

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTimerTick(int value);
    engine::Ref<EventsC> hub;
};
