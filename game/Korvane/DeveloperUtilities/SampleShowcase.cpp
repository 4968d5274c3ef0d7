#include "Korvane/DeveloperUtilities/SampleShowcase.h"

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/core/JsonFile.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Key.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(SampleShowcase)

void SampleShowcase::Describe(engine::Fields& f) {
    f("samples", samples)("key", key);
    f.Operation("Toggle", &SampleShowcase::Toggle);
}

void SampleShowcase::Awake() {
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k) {
        if (key == engine::KeyName(static_cast<engine::Key>(k))) keyCode_ = k;
    }
    if (keyCode_ == 0) engine::Log::Warning("SampleShowcase: no key named '" + engine::ShortText(key) + "'", this);
}

void SampleShowcase::Update() {
    if (keyCode_ != 0 && DeveloperKeys::GetKeyDown(static_cast<engine::Key>(keyCode_))) Toggle();
}

void SampleShowcase::Toggle() {
    if (samples) samples->SetActive(!samples->activeSelf());
}

}  // namespace Korvane::DeveloperUtilities
