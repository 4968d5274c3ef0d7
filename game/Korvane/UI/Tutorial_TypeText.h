#pragma once
// The typed hint: the label's text appears character by character, either a fixed pause per character or the
// whole text over a fixed time. The text typed is the label's text when first played, kept for later plays.

#include <cstdint>
#include <string>

#include "Korvane/UI/TutorialItem.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::UI {

class Tutorial_TypeText : public TutorialItem {
    ENGINE_COMPONENT(Tutorial_TypeText)
public:
    static constexpr const char* kFullName = "Korvane.UI.Tutorial_TypeText";
    enum class TimeType : int32_t {
        TimeForEachChar = 0,  // `time` is the pause before each character
        FullTime = 1,         // `time` is the duration of the whole text
    };

    engine::Ref<engine::TextLabel> text;
    float time = 0;  // seconds, see timeType
    TimeType timeType = TimeType::TimeForEachChar;

    void Describe(engine::Fields& f) override;
    void Play() override;

    // The pause before each of `characters` characters.
    float PauseFor(int characters) const;
    // The number of characters (code points) of a UTF-8 text.
    static int CharacterCount(const std::string& utf8);

private:
    engine::Routine Type();
    bool captured = false;
    std::string fullText;
};

}  // namespace Korvane::UI

ENGINE_ENUM_NAMES(Korvane::UI::Tutorial_TypeText::TimeType,
                  {"TimeForEachChar", Korvane::UI::Tutorial_TypeText::TimeType::TimeForEachChar},
                  {"FullTime", Korvane::UI::Tutorial_TypeText::TimeType::FullTime})
