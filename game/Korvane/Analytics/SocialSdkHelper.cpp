#include "Korvane/Analytics/SocialSdkHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/SocialSdk.h"

namespace Korvane::Analytics {

void SocialSdkHelper::Initialize() {
    if (engine::SocialSdk::IsInitialized()) {
        InitCallback();
    } else {
        engine::SocialSdk::Init(&SocialSdkHelper::InitCallback, &SocialSdkHelper::OnHideUnity);
    }
}

void SocialSdkHelper::InitCallback() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Social SDK");
    }
}

void SocialSdkHelper::OnHideUnity(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace Korvane::Analytics
