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
    // The label's storage takes the longest banner now, so that putting one up in play allocates nothing.
    if (const RunDirector* director = director_.Get(); director && text) {
        size_t longest = 0;
        for (const DirectorWave& wave : director->Schedule().waves) longest = std::max(longest, wave.banner.size());
        text->text.reserve(longest);
    }
}

void WaveBannerUI::Update() {
    if (const RunDirector* director = director_.Get(); director && director->WarnedCount() != warned_) {
        // A new run starts the count again; a new warning puts its banner up.
        if (director->WarnedCount() > warned_) {
            const DirectorWave& wave = director->Schedule().waves[director->WarnedCount() - 1];
            if (!wave.banner.empty()) {
                if (engine::TextLabel* label = text.Get()) label->SetText(wave.banner);
                shown_ = 0;
            }
        }
        warned_ = director->WarnedCount();
    }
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
