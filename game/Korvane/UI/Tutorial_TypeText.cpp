#include "Korvane/UI/Tutorial_TypeText.h"

#include "engine/core/ComponentRegistry.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(Tutorial_TypeText)

void Tutorial_TypeText::Describe(engine::Fields& f) { f("text", text)("time", time)("timeType", timeType); }

namespace {
// A byte that continues a UTF-8 sequence rather than starting a character.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int Tutorial_TypeText::CharacterCount(const std::string& utf8) {
    int count = 0;
    for (char c : utf8) count += Continues(c) ? 0 : 1;
    return count;
}

float Tutorial_TypeText::PauseFor(int characters) const {
    if (timeType == TimeType::FullTime) return characters > 0 ? time / static_cast<float>(characters) : 0;
    return time;
}

void Tutorial_TypeText::Play() {
    TutorialItem::Play();
    StopAllRoutines();
    StartRoutine(Type());
}

engine::Routine Tutorial_TypeText::Type() {
    if (!text) co_return;
    // A stop part-way leaves part of the text on the label; later plays type the whole text again.
    if (!captured) {
        fullText = text->text;
        captured = true;
    }
    text->SetText("");
    const float pause = PauseFor(CharacterCount(fullText));
    std::string typed;
    typed.reserve(fullText.size());
    size_t i = 0;
    while (i < fullText.size()) {
        size_t end = i + 1;
        while (end < fullText.size() && Continues(fullText[end])) ++end;
        co_await engine::WaitSeconds(pause);
        if (!text) co_return;
        typed.append(fullText, i, end - i);
        text->SetText(typed);
        i = end;
    }
}

}  // namespace Korvane::UI
