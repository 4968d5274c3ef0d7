/*
 * Keeps one process-wide state behind static calls: Init settles the outcome, stores the
 * visibility callback and records the call, and NotifyVisibility later uses that callback.
 */
#include "engine/platform/SocialSdk.h"

#include "engine/platform/SdkRecorder.h"

namespace engine {

namespace {
struct SocialState {
    bool initialized = false;
    bool initSucceeds = true;
    SocialSdk::VisibilityCallback onVisibility;
};
SocialState& State() {
    static SocialState state;
    return state;
}
}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(InitCallback onInitComplete, VisibilityCallback onVisibility) {
    SocialState& s = State();
    s.initialized = s.initSucceeds;
    s.onVisibility = std::move(onVisibility);
    SdkRecorder::Record("social", "initialize", {{"result", s.initialized ? "ok" : "failed"}});
    // Runs last, so the callback already sees the new state; it is called after a failure too and
    // must ask IsInitialized for the outcome.
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { SdkRecorder::Record("social", "activateApp"); }

void SocialSdk::SetInitSucceeds(bool succeeds) { State().initSucceeds = succeeds; }

// The outcome chosen with SetInitSucceeds survives a reset.
void SocialSdk::Reset() {
    SocialState& s = State();
    s.initialized = false;
    s.onVisibility = nullptr;
}

void SocialSdk::NotifyVisibility(bool isGameShown) {
    if (State().onVisibility) State().onVisibility(isGameShown);
}

}  // namespace engine
