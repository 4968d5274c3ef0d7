#include "Autoplay.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

void Autoplay::BeforeFrame() {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // The start screen's button: a tap is only delivered once the cover has lifted and the button is interactable,
    // so trying every few frames is enough.
    if (driver_.FindButton("StartButton") && driver_.TapButton("StartButton")) {
        waitFrames_ = 30;
        return;
    }
    // The session-end screen's button leads to the next run.
    if (driver_.FindButton("SessionEndButton") && driver_.TapButton("SessionEndButton")) {
        waitFrames_ = 30;
        return;
    }
    waitFrames_ = 6;
}
