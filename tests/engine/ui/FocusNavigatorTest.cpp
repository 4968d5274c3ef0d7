// The keys' and pads' focus rule: which scope owns the keys, where each direction leads, the stick's two
// thresholds, take and back, sliders, typing, the consumed presses and the drawn outline.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

// Records, in the update slot, whether a key's press was still there for the game to read.
class KeyWatcher : public Component {
public:
    Key key = Key::Return;
    int seen = 0;
    void Update() override { seen += Input::GetKeyDown(key) ? 1 : 0; }
};

class FocusNavigatorTest : public UiFixture {
protected:
    FocusNavigatorTest() { SetScreen(1080, 1920); }

    // A 2 x 2 grid of buttons on a panel carrying a scope.
    FocusScope* Grid(const char* canvasName = "Menu", int order = 0) {
        SceneObject* canvas = MakeCanvas(canvasName, order);
        panel = AddRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
        FocusScope* scope = panel->gameObject().AddComponent<FocusScope>();
        topLeft = AddButton(&panel->gameObject(), "TopLeft", {-250, 250}, {200, 200});
        topRight = AddButton(&panel->gameObject(), "TopRight", {250, 250}, {200, 200});
        bottomLeft = AddButton(&panel->gameObject(), "BottomLeft", {-250, -250}, {200, 200});
        bottomRight = AddButton(&panel->gameObject(), "BottomRight", {250, -250}, {200, 200});
        return scope;
    }
    FocusNavigator& Nav() { return world.ui().navigator(); }
    std::string Focused() { return Nav().focused() ? Nav().focused()->gameObject().name : "(none)"; }
    void Tap(Key k) {
        driver.TapKey(k);
        Frames(2);
    }
    void Stick(Vector2 v) {
        world.input().QueueGamepadStick(v);
        Frames(2);
    }

    RectTransform* panel = nullptr;
    Button* topLeft = nullptr;
    Button* topRight = nullptr;
    Button* bottomLeft = nullptr;
    Button* bottomRight = nullptr;
};

TEST_F(FocusNavigatorTest, DirectionsLeadToTheNearestControlThatWayAndStopAtTheEdge) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        const char* expected;
    };
    const Case cases[] = {
        {"the first control has the focus at once", {}, "TopLeft"},
        {"right", {Key::RightArrow}, "TopRight"},
        {"down with S", {Key::S}, "BottomLeft"},
        {"right then down on the D-pad", {Key::GamepadDPadRight, Key::GamepadDPadDown}, "BottomRight"},
        {"left at the edge stays", {Key::A}, "TopLeft"},
        {"up at the edge stays", {Key::UpArrow, Key::W}, "TopLeft"},
        {"there and back", {Key::D, Key::S, Key::A, Key::W}, "TopLeft"},
    };
    FocusScope* scope = Grid();
    for (const Case& c : cases) {
        scope->open = false;  // closing and opening again starts from the first control
        Frames(1);
        scope->open = true;
        Frames(1);
        for (Key k : c.keys) Tap(k);
        EXPECT_EQ(Focused(), c.expected) << c.what;
    }
    scope->firstSelected = bottomRight;
    scope->open = false;
    Frames(1);
    scope->open = true;
    Frames(1);
    EXPECT_EQ(Focused(), "BottomRight") << "the scope's first control when it names one";
}

TEST_F(FocusNavigatorTest, DownGoesToTheNextRowEvenWhenAControlFurtherOnLinesUpExactly) {
    // A settings column: a switch at the right, a wide slider under it, another switch at the right below.
    SceneObject* canvas = MakeCanvas();
    RectTransform* column = AddRect(canvas, "Column", {0.5f, 0.5f}, {0, 0}, {800, 800});
    column->gameObject().AddComponent<FocusScope>();
    AddButton(&column->gameObject(), "Sound", {300, 300}, {100, 100});
    AddButton(&column->gameObject(), "Music", {100, 180}, {500, 40});
    AddButton(&column->gameObject(), "Label", {-300, 60}, {100, 100});  // off to the side, nearer than Vibration
    AddButton(&column->gameObject(), "Vibration", {300, -60}, {100, 100});
    Frames(1);
    ASSERT_EQ(Focused(), "Sound");
    Tap(Key::DownArrow);
    EXPECT_EQ(Focused(), "Music") << "the slider spans the switch's column: straight ahead";
    Tap(Key::DownArrow);
    EXPECT_EQ(Focused(), "Vibration") << "the slider also spans the next switch";
    Tap(Key::UpArrow);
    Tap(Key::UpArrow);
    EXPECT_EQ(Focused(), "Sound");
}

TEST_F(FocusNavigatorTest, TheStickMovesOncePastItsPushAndAgainOnlyAfterComingBack) {
    Grid();
    Frames(1);
    Stick({0.59f, 0});
    EXPECT_EQ(Focused(), "TopLeft") << "just inside the push: no move";
    Stick({0.61f, 0});
    EXPECT_EQ(Focused(), "TopRight") << "just past it: one move";
    Stick({0.9f, 0});
    Frames(20);
    Stick({0, -0.9f});
    EXPECT_EQ(Focused(), "TopRight") << "held past the release: no second move, even turned";
    Stick({0, -0.31f});
    Stick({0, -0.9f});
    EXPECT_EQ(Focused(), "TopRight") << "back only to 0.31 does not count as centred";
    Stick({0, -0.29f});
    Stick({0, -0.9f});
    EXPECT_EQ(Focused(), "BottomRight") << "back inside 0.3, then pushed again: the next move";
}

TEST_F(FocusNavigatorTest, TakeAndBackPressTheirButtonsAndTheirPressesAreUsedUp) {
    FocusScope* scope = Grid();
    UiCounter* taken = Counter();
    UiCounter* back = Counter();
    topRight->onClick.Add(taken, &UiCounter::Hit);
    Button* close = AddButton(&panel->gameObject(), "Close", {0, 450}, {80, 80});
    close->onClick.Add(back, &UiCounter::Hit);
    scope->backButton = close;
    auto* returnWatch = world.CreateObject("watch")->AddComponent<KeyWatcher>();
    auto* escapeWatch = world.CreateObject("watch2")->AddComponent<KeyWatcher>();
    escapeWatch->key = Key::Escape;
    Frames(1);
    Tap(Key::RightArrow);
    ASSERT_EQ(Focused(), "TopRight");
    for (Key k : {Key::Return, Key::Space, Key::GamepadSouth}) Tap(k);
    EXPECT_EQ(taken->count, 3) << "Return, Space and the south button each take the focused button";
    for (Key k : {Key::Escape, Key::GamepadEast}) Tap(k);
    EXPECT_EQ(back->count, 2) << "Escape and the east button press the back button";
    EXPECT_EQ(returnWatch->seen, 0) << "nothing later in the frame sees a press the screen used";
    EXPECT_EQ(escapeWatch->seen, 0);

    // With no screen shown the keys are the game's.
    panel->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Nav().scope(), nullptr);
    Tap(Key::Return);
    Tap(Key::Escape);
    EXPECT_EQ(returnWatch->seen, 1);
    EXPECT_EQ(escapeWatch->seen, 1);
    EXPECT_EQ(taken->count, 3);
}

TEST_F(FocusNavigatorTest, TheTopScopeShownOwnsTheKeys) {
    FocusScope* lower = Grid("Lower", 0);
    Button* lowerFirst = topLeft;
    FocusScope* upper = Grid("Upper", 5);
    auto* group = upper->gameObject().AddComponent<CanvasGroup>();
    Frames(1);
    EXPECT_EQ(Nav().scope(), upper) << "the canvas drawn on top";
    group->alpha = 0;
    Frames(1);
    EXPECT_EQ(Nav().scope(), lower) << "a transparent screen (one not shown yet) holds no keys";
    EXPECT_EQ(Nav().focused(), lowerFirst);
    group->alpha = 1;
    group->interactable = false;
    Frames(1);
    EXPECT_EQ(Nav().scope(), lower) << "nor one that takes no input";
    group->interactable = true;
    upper->open = false;
    Frames(1);
    EXPECT_EQ(Nav().scope(), lower) << "nor one on its way out";
    upper->open = true;
    Frames(1);
    EXPECT_EQ(Nav().scope(), upper);
}

TEST_F(FocusNavigatorTest, ControlsOutsideTheScopeJoinItAndInnerScopesKeepTheirOwn) {
    FocusScope* scope = Grid();
    SceneObject* canvas = panel->gameObject().parent();
    Button* gear = AddButton(canvas, "Gear", {0, 800}, {100, 100});
    scope->alsoFocus.push_back(gear);
    RectTransform* inner = AddRect(&panel->gameObject(), "Inner", {0.5f, 0.5f}, {0, -450}, {300, 80});
    inner->gameObject().AddComponent<FocusScope>()->open = false;
    AddButton(&inner->gameObject(), "InnerButton", {0, 0}, {80, 80});
    Frames(1);
    Tap(Key::UpArrow);
    EXPECT_EQ(Focused(), "Gear") << "the gear above, outside the scope's object, belongs to it";
    Tap(Key::DownArrow);
    Tap(Key::DownArrow);
    Tap(Key::DownArrow);
    EXPECT_NE(Focused(), "InnerButton") << "the inner scope's control is not the outer one's";
}

TEST_F(FocusNavigatorTest, LeftAndRightChangeAFocusedSliderUpAndDownLeaveIt) {
    FocusScope* scope = Grid();
    RectTransform* track = AddRect(&panel->gameObject(), "Volume", {0.5f, 0.5f}, {0, 450}, {600, 60});
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->SetValue(0.5f);
    scope->firstSelected = slider;
    Frames(1);
    ASSERT_EQ(Focused(), "Volume");
    Tap(Key::RightArrow);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    Tap(Key::A);
    Tap(Key::A);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-4f);
    for (int i = 0; i < 8; ++i) Tap(Key::GamepadDPadRight);
    EXPECT_FLOAT_EQ(slider->value(), 1) << "held at its end";
    Tap(Key::DownArrow);
    EXPECT_NE(Focused(), "Volume");
}

TEST_F(FocusNavigatorTest, TypingKeepsTheKeysUntilReturnOrEscape) {
    FocusScope* scope = Grid();
    RectTransform* field = AddRect(&panel->gameObject(), "Code", {0.5f, 0.5f}, {0, 450}, {600, 100});
    field->gameObject().AddComponent<Image>();
    auto* input = field->gameObject().AddComponent<TextInput>();
    auto* label = field->gameObject().CreateChild("Text")->AddComponent<TextLabel>();
    label->gameObject().AddComponent<RectTransform>();
    input->textComponent = label;
    scope->firstSelected = input;
    Frames(1);
    Tap(Key::Return);
    ASSERT_EQ(world.ui().focusedInput(), input) << "take starts typing";
    driver.TypeText("wasd");
    Tap(Key::S);
    Tap(Key::Space);
    EXPECT_EQ(Focused(), "Code") << "letters typed do not move the focus";
    EXPECT_EQ(input->text(), "wasd");
    Tap(Key::Escape);
    EXPECT_EQ(world.ui().focusedInput(), nullptr) << "Escape ends the typing";
    EXPECT_TRUE(scope->isActiveAndEnabled());
    Tap(Key::DownArrow);
    EXPECT_NE(Focused(), "Code") << "and the keys move the focus again";
}

TEST_F(FocusNavigatorTest, TheFocusIsDrawnAroundTheControlOrByTheScreensOwnFrame) {
    FocusScope* scope = Grid();
    Frames(1);
    const float withOutline = world.ui().BuildMesh().Area();
    scope->open = false;
    Frames(1);
    const float without = world.ui().BuildMesh().Area();
    EXPECT_GT(withOutline, without) << "an outline is drawn around the focused control";

    RectTransform* frame = AddRect(&panel->gameObject(), "Frame", {0.5f, 0.5f}, {0, 0}, {10, 10});
    frame->gameObject().SetActive(false);
    scope->focusFrame = frame;
    scope->focusPadding = {20, 30};
    scope->open = true;
    Frames(1);
    Tap(Key::D);
    EXPECT_TRUE(frame->gameObject().activeSelf());
    EXPECT_NEAR(frame->size().x, 220, 0.01f);
    EXPECT_NEAR(frame->size().y, 230, 0.01f);
    EXPECT_NEAR(frame->transform().position().x, topRight->transform().position().x, 0.01f) << "on the focus";
    scope->open = false;
    Frames(1);
    EXPECT_FALSE(frame->gameObject().activeSelf()) << "put away with its screen";
}

}  // namespace
