#include "hud/WaveBannerUI.h"

#include <algorithm>

#include "director/RunDirector.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "session/LevelC.h"

ENGINE_REGISTER_COMPONENT(WaveBannerUI)

void WaveBannerUI::Describe(engine::Fields& f) {
    f("text", text)("group", group)("showSeconds", showSeconds).Range(0, 60)("fadeSeconds", fadeSeconds).Range(0, 10);
}

void WaveBannerUI::Start() {
    if (engine::CanvasGroup* g = group.Get()) g->alpha = 0;
    LevelC* level = LevelC::Instance();
    if (level) director_ = level->gameObject().GetComponentInChildren<RunDirector>();
    if (RunDirector* director = director_.Get()) director->OnWaveWarning.Add(this, &WaveBannerUI::OnWaveWarning);
}

void WaveBannerUI::OnDestroy() {
    if (RunDirector* director = director_.Get()) director->OnWaveWarning.Remove(this, &WaveBannerUI::OnWaveWarning);
}

void WaveBannerUI::OnWaveWarning(const DirectorWave& wave, engine::Vector3) {
    if (wave.banner.empty()) return;
    if (engine::TextLabel* label = text.Get()) label->SetText(wave.banner);
    shown_ = 0;
}

void WaveBannerUI::Update() {
    if (shown_ < 0) return;
    shown_ += engine::Time::deltaTime();
    float alpha = 1;
    if (fadeSeconds > 0) {
        alpha = std::min(shown_ / fadeSeconds, (showSeconds - shown_) / fadeSeconds);
    } else if (shown_ > showSeconds) {
        alpha = 0;
    }
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (engine::CanvasGroup* g = group.Get()) g->alpha = alpha;
    if (shown_ >= showSeconds) shown_ = -1;
}
