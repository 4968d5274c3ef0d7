// Text inputs: focus by tap, typing through content types, masking, end of editing.

#include "UiFixture.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

// Types into an input field through the driver and checks the stored text, the label that shows it
// and the end-of-edit event. Typing counts only while the field has focus, which comes from a tap
// or from Focus(). Return or a press elsewhere takes focus away and fires onEndEdit once, and the
// counter keeps how often that came and with what text.
class EndCounter : public Component {
public:
    int count = 0;
    std::string last;
    void Ended(const std::string& text) {
        ++count;
        last = text;
    }
};

class TextInputTest : public UiFixture {
protected:
    TextInputTest() {
        SetScreen(1080, 1920);
        SceneObject* canvas = MakeCanvas();
        RectTransform* rt = AddRect(canvas, "Code", {0.5f, 0.5f}, {0, 0}, {400, 80});
        rt->gameObject().AddComponent<Image>();
        input = rt->gameObject().AddComponent<TextInput>();
        RectTransform* textRt = AddRect(&rt->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {380, 70});
        label = textRt->gameObject().AddComponent<TextLabel>();
        // The label lies over the field's image; taps are meant for the field, not for the text.
        label->raycastTarget = false;
        input->textComponent = label;
        ends = input->gameObject().AddComponent<EndCounter>();
        input->onEndEdit.Add(ends, &EndCounter::Ended);
        Frames(1);
    }
    // Runs a frame after typing, so text() and the label are up to date when it returns.
    void Type(std::string_view s) {
        driver.TypeText(s);
        Frames(1);
    }
    TextInput* input;
    TextLabel* label;
    EndCounter* ends;
};

TEST_F(TextInputTest, PasswordMasksWhatIsTyped) {
    input->contentType = InputContentType::Password;
    Type("lost");  // not focused yet: ignored
    EXPECT_EQ(input->text(), "");
    // The middle of the screen, where the field is centred.
    driver.Tap({540, 960});
    Frames(3);
    ASSERT_TRUE(input->isFocused());
    Type("5827");
    // Two bytes in UTF-8 but one character: it adds one star, and one Backspace removes it whole.
    Type("é");
    EXPECT_EQ(input->text(), "5827é");
    EXPECT_EQ(label->text, "*****") << "one star per character";
    driver.TapKey(Key::Backspace);
    Frames(2);
    EXPECT_EQ(input->text(), "5827");
    EXPECT_EQ(label->text, "****");
    driver.TapKey(Key::Return);
    Frames(2);
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ends->count, 1);
    EXPECT_EQ(ends->last, "5827") << "the real text, not the mask";
}

struct FilterCase {
    InputContentType type;
    const char* typed;
    const char* kept;
};

class TextInputFilterTest : public TextInputTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextInputFilterTest, ContentTypeFiltersTyping) {
    input->contentType = GetParam().type;
    input->Focus();
    Type(GetParam().typed);
    EXPECT_EQ(input->text(), GetParam().kept);
    EXPECT_EQ(label->text, GetParam().kept);
}

// A minus is kept only in front and a decimal point only once: "a-12-b3 " becomes "-123" and
// "1.5.2" becomes "1.52". Standard text keeps its tags as typed.
INSTANTIATE_TEST_SUITE_P(Types, TextInputFilterTest,
                         ::testing::Values(FilterCase{InputContentType::IntegerNumber, "a-12-b3 ", "-123"},
                                           FilterCase{InputContentType::DecimalNumber, "1.5.2", "1.52"},
                                           FilterCase{InputContentType::Alphanumeric, "ab c!9", "abc9"},
                                           FilterCase{InputContentType::Standard, "<b>x</b>", "<b>x</b>"}));

TEST_F(TextInputTest, PressElsewhereEndsEditingAndCaretDraws) {
    input->Focus();
    Type("12");
    // Counted while the field still has focus, so that the caret is in the mesh.
    const int withCaret = world.ui().BuildMesh().triangleCount();
    // Outside the field, which covers x 340 to 740 and y 920 to 1000.
    driver.Tap({100, 100});
    Frames(3);
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ends->count, 1);
    EXPECT_EQ(world.ui().BuildMesh().triangleCount(), withCaret - 2) << "the caret quad is gone";
    input->characterLimit = 3;
    // The limit holds for text set by code, not only for typing.
    input->SetText("98765");
    EXPECT_EQ(input->text(), "987");
}

}  // namespace
