#pragma once
// The banner that announces a set-piece wave of the level's run director: its text fades in when the warning
// comes, holds, and fades out, all on game time (a pause holds it).

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class RunDirector;
namespace engine {
class CanvasGroup;
class TextLabel;
}  // namespace engine

class WaveBannerUI : public engine::Component {
    ENGINE_COMPONENT(WaveBannerUI)
public:
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::CanvasGroup> group;  // its alpha shows the banner
    float showSeconds = 2.2f;                // from the warning to the end of the fade-out
    float fadeSeconds = 0.25f;

    void Describe(engine::Fields& f) override;
    // Seconds the banner has been up; negative while it is down.
    float ShownFor() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<RunDirector> director_;
    size_t warned_ = 0;  // the director's warnings already shown
    float shown_ = -1;
};
