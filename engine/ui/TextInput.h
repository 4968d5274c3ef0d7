#pragma once
// A one-line text input: a click focuses it, typed characters (Input's text of the frame) are added at the end,
// Backspace removes the last character, Return or a press elsewhere ends editing. While focused a blinking
// caret follows the text. The content type filters what can be typed; Password shows one '*' per character.
// The shown text lives in `textComponent` (the input's text is kept here); `placeholder` shows while it is empty.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TextLabel;
class Graphic;
struct UiDrawContext;

enum class InputContentType : uint8_t { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };

class TextInput : public Selectable, public PointerHandler {
    ENGINE_COMPONENT(TextInput)
public:
    Ref<TextLabel> textComponent;
    Ref<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;           // code points; 0: no limit
    Color caretColor = Colors::white;
    float caretWidth = 3;             // canvas units
    float caretBlinkRate = 0.85f;     // seconds per half cycle

    // Raised with the new text after every change (typing or SetText).
    Event<const std::string&> onValueChanged;
    // Raised with the text when editing ends (Return, a press elsewhere, or focus taken away).
    Event<const std::string&> onEndEdit;

    void Describe(Fields& f) override;

    const std::string& text() const { return text_; }
    // Replaces the text (filtered like typing) and raises onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    bool isFocused() const { return focused_; }
    // Focuses the input as a click would (when interactable).
    void Focus();
    // What the text component shows for the current text (masked for passwords).
    const std::string& displayedText() const { return shown_; }

    uint32_t pointerEventMask() const override { return kPointerClick; }
    void OnPointerClick(const PointerEventData& e) override;

    // UiSystem: focus notifications and the caret quad (drawn right after the text component).
    void OnFocusChanged(bool focused);
    void PopulateCaret(UiDrawContext& context);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Appends typed UTF-8 text through the content-type filter; true when something was added.
    bool Append(std::string_view typed);
    void RefreshDisplay();
    std::string text_;
    std::string shown_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace engine
