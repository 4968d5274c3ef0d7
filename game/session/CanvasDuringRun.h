#pragma once
// Draws its object's canvas only once the run has started: the level's hints belong to the play, and the title
// screen over a freshly loaded level is a screen that nothing of the run shows through (its level row and panel
// are see-through enough to show a hint under them). The canvas is off from the level's first frame until the hub's
// OnStartSession; each level brings its own.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

class EventsC;

class CanvasDuringRun : public engine::Component {
    ENGINE_COMPONENT(CanvasDuringRun)
public:
    void Describe(engine::Fields& f) override { (void)f; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    void Show(bool shown);

    engine::Ref<EventsC> hub_;
};
