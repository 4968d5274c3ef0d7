#include "Korvane/Analytics/SocialSdkHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/SocialSdk.h"

namespace Korvane::Analytics {

void SocialSdkHelper::Initialize() {
    if (engine::SocialSdk::IsInitialized()) {
        InitCallback();
    } else {
        engine::SocialSdk::Init(&SocialSdkHelper::InitCallback, &SocialSdkHelper::OnGameVisibilityChanged);
    }
}

void SocialSdkHelper::InitCallback() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Social SDK");
    }
}

namespace {
// The time scale the game had when the SDK covered it; negative while it is not covered.
float coveredTimeScale = -1;
}  // namespace

void SocialSdkHelper::OnGameVisibilityChanged(bool isGameShown) {
    if (!isGameShown) {
        if (coveredTimeScale < 0) coveredTimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        return;
    }
    if (coveredTimeScale < 0) return;  // shown without having been covered: nothing of ours to give back
    engine::Time::SetTimeScale(coveredTimeScale);
    coveredTimeScale = -1;
}

}  // namespace Korvane::Analytics
