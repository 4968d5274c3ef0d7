/*
 * Holds the text of a one-line input and carries it to the label that shows it. Typing and SetText
 * both pass through the filter in Append, then RefreshDisplay derives the shown text, the label
 * and the placeholder from the stored text, and listeners are told last. Focus is requested from
 * UiSystem, and OnFocusChanged records the outcome, which decides whether Update reads the
 * keyboard.
 */
#include "engine/ui/TextInput.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

ENGINE_ENUM_NAMES(engine::InputContentType, {"Standard", engine::InputContentType::Standard},
                  {"IntegerNumber", engine::InputContentType::IntegerNumber},
                  {"DecimalNumber", engine::InputContentType::DecimalNumber},
                  {"Alphanumeric", engine::InputContentType::Alphanumeric},
                  {"Password", engine::InputContentType::Password}, {"Pin", engine::InputContentType::Pin})

namespace engine {

ENGINE_REGISTER_COMPONENT(TextInput)

void TextInput::Describe(Fields& f) {
    Selectable::Describe(f);
    f("text", text_)("textComponent", textComponent)("placeholder", placeholder)("contentType", contentType)(
        "characterLimit", characterLimit)("caretColor", caretColor)("caretWidth", caretWidth)(
        "caretBlinkRate", caretBlinkRate);
}

void TextInput::Start() {
    // Text from scene data goes through the same filter as typing.
    std::string initial;
    // Emptying the text first lets Append judge it from the start, since the limit and the rules
    // for '-' and the decimal separator look at what is already stored. No change event is raised
    // for this.
    initial.swap(text_);
    Append(initial);
    RefreshDisplay();
}

bool TextInput::Append(std::string_view typed) {
    bool changed = false;
    // The limit counts code points, not bytes, so an accented letter of two bytes uses up one
    // place.
    size_t count = Utf8Length(text_);
    for (size_t i = 0; i < typed.size();) {
        const size_t start = i;
        const char32_t cp = DecodeUtf8(typed, i);
        // At the limit the rest of the input is dropped: a limit of 3 turns "12345" into "123".
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters never enter a one-line field
        const bool digit = cp >= '0' && cp <= '9';
        const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        bool accept = true;
        switch (contentType) {
            // A minus is accepted while nothing is stored yet, so "-1-2" becomes "-12".
            case InputContentType::IntegerNumber: accept = digit || (cp == '-' && text_.empty()); break;
            case InputContentType::DecimalNumber:
                // Point and comma share one allowance: "1.2,3" becomes "1.23".
                accept = digit || (cp == '-' && text_.empty()) ||
                         ((cp == '.' || cp == ',') && text_.find_first_of(".,") == std::string::npos);
                break;
            case InputContentType::Alphanumeric: accept = digit || letter; break;
            case InputContentType::Pin: accept = digit; break;
            case InputContentType::Standard:
            case InputContentType::Password: break;
        }
        if (!accept) continue;
        // Copies the original bytes of the character, so nothing has to be encoded again.
        text_.append(typed.substr(start, i - start));
        ++count;
        changed = true;
    }
    return changed;
}

void TextInput::RefreshDisplay() {
    if (contentType == InputContentType::Password || contentType == InputContentType::Pin) {
        shown_.assign(Utf8Length(text_), '*');
    } else {
        shown_ = text_;
    }
    if (TextLabel* label = textComponent.Get()) {
        label->SetText(shown_);
        // Typed text is shown as typed, never read as markup.
        label->richText = false;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void TextInput::SetTextWithoutNotify(std::string_view value) {
    text_.clear();
    Append(value);
    RefreshDisplay();
}

void TextInput::SetText(std::string_view value) {
    const std::string before = text_;
    SetTextWithoutNotify(value);
    // Compares the filtered result, not the argument: with IntegerNumber and a text of "12",
    // setting "1a2" raises nothing.
    if (text_ != before) onValueChanged.Raise(text_);
}

void TextInput::Focus() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    world().GetSystem<UiSystem>().SetFocus(this);
}

void TextInput::OnPointerClick(const PointerEventData&) { Focus(); }

void TextInput::OnFocusChanged(bool focused) {
    // A repeated notification is ignored, so it neither restarts the blink nor raises onEndEdit a
    // second time.
    if (focused == focused_) return;
    focused_ = focused;
    focusTime_ = world().time.unscaledTime;
    if (!focused) onEndEdit.Raise(text_);
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    // The check on UiSystem keeps this input from clearing a focus that has already moved to
    // another one.
    if (focused_ && world().GetSystem<UiSystem>().focusedInput() == this)
        world().GetSystem<UiSystem>().SetFocus(nullptr);
}

void TextInput::Update() {
    if (!focused_) return;
    Input& in = world().GetSystem<Input>();
    // Typed text goes in before Backspace is handled, so when both fall in one frame the newest
    // character is removed, and listeners hear of both changes once.
    bool changed = Append(in.inputString());
    if (in.keyDown(Key::Backspace) && !text_.empty()) {
        // Remove the last whole code point.
        size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        // For "é", stored as C3 A9, the cut starts at A9, sees a continuation byte and steps back
        // to C3, so both bytes go.
        text_.resize(cut);
        changed = true;
    }
    if (changed) {
        RefreshDisplay();
        onValueChanged.Raise(text_);
    }
    // Comes after the text is updated, so characters typed in the same frame are part of the
    // finished text.
    if (in.keyDown(Key::Return)) world().GetSystem<UiSystem>().SetFocus(nullptr);
}

void TextInput::PopulateCaret(UiDrawContext& ctx) {
    TextLabel* label = textComponent.Get();
    // A negative blink rate hides the caret, and zero keeps it steadily visible.
    if (!label || caretBlinkRate < 0) return;
    const double t = world().time.unscaledTime - focusTime_;
    // The caret shows in the first half of each cycle, counted from the moment of focus: at 0.85
    // it is visible until 0.85 s and hidden until 1.7 s.
    if (caretBlinkRate > 0 && std::fmod(t, 2.0 * caretBlinkRate) >= caretBlinkRate) return;
    const TextLayoutResult& layout = label->layout();
    const float h = layout.caretHeight > 0 ? layout.caretHeight * 0.8f : label->fontSize;
    // Starts a fifth of the caret's height below the layout's position. A layout height of 50
    // gives h = 40, running from -8 to +32 around it.
    const Vector2 base = layout.caret + Vector2(1, -h * 0.2f);
    Color c = caretColor;
    // Multiplying by the context's alpha makes the caret fade along with it.
    c.w *= ctx.color.w;
    const uint32_t packed = PackColor(c);
    const auto v = [&](float x, float y) {
        return UiVertex{Vector2(ctx.toScreen * Vector4(x, y, 0, 1)), Vector2(0.5f), packed};
    };
    ctx.mesh.SetTexture({UiTexture::Kind::White, 0});
    ctx.mesh.AddQuad(v(base.x, base.y), v(base.x, base.y + h), v(base.x + caretWidth, base.y + h),
                     v(base.x + caretWidth, base.y));
}

}  // namespace engine
