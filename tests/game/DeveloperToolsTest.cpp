// The developer tools: the five-second hold in the open settings, the access gate and its code setting, the
// tools shown and hidden with their panels' states kept, the developer keys the gate unlocks, the performance
// tester's switches and resolution rule, the QA console's level jump, coins, interface switch and
// information, and the debug console the tools open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Korvane/DeveloperUtilities/AccessCode.h"
#include "Korvane/DeveloperUtilities/AccessPanel.h"
#include "Korvane/DeveloperUtilities/DebugConsole.h"
#include "Korvane/DeveloperUtilities/DebugConsoleEnabler.h"
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "Korvane/DeveloperUtilities/DeveloperPanel.h"
#include "Korvane/DeveloperUtilities/DeveloperPanelEnabler.h"
#include "Korvane/DeveloperUtilities/PerfomanceTester.h"
#include "Korvane/DeveloperUtilities/QAConsole.h"
#include "Korvane/UI/BaseSettingsUI.h"
#include "Korvane/UI/MenuUI.h"
#include "app/SLS.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "support/GameRootFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace Korvane::DeveloperUtilities;

namespace {

// Settings whose open state the test sets.
class TestSettings : public Korvane::UI::BaseSettingsUI {
    ENGINE_COMPONENT(TestSettings)
public:
    // Makes the inherited setter callable from a test, so the settings can be put in either state
    // without a panel or a button.
    void SetOpen(bool open) { SetIsOpened(open); }

protected:
    void TogglePanel() override { SetIsOpened(!IsOpened()); }
    void Init() override {}
};

// A tool that only counts its set-up.
class TestTool : public BaseDeveloperTool {
    ENGINE_COMPONENT(TestTool)
public:
    // Shows that set-up runs once: the tools test expects exactly 1 after the start-up frames,
    // while the tool is still locked.
    int inits = 0;

protected:
    void InitInternal() override { ++inits; }
};

// A button with its image, as a scene would give it.
Button* MakeButton(SceneObject& parent, const char* name) {
    SceneObject* o = parent.CreateChild(name);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

TextInput* MakeInput(SceneObject& parent, const char* name) {
    SceneObject* o = parent.CreateChild(name);
    auto* input = o->AddComponent<TextInput>();
    // The label is a child object and has to be linked by hand, since no scene file does it here.
    input->textComponent = o->CreateChild("Text")->AddComponent<TextLabel>();
    return input;
}

// A tool with its canvas, toggle and panel.
template <class T>
T* MakeTool(SceneObject& parent, const char* name) {
    SceneObject* o = parent.CreateChild(name);
    auto* canvas = o->AddComponent<Canvas>();
    // A disabled canvas and an inactive content object stand for a locked tool with a closed
    // panel. The two are separate states, and the tests check that changing one leaves the other
    // alone.
    canvas->SetEnabled(false);
    SceneObject* content = o->CreateChild("Content");
    content->SetActive(false);
    auto* tool = o->AddComponent<T>();
    // The references are set while the tree is still outside the world. Callers attach the root
    // only once it is complete, so the tool does not start with half of its links.
    tool->canvas = canvas;
    tool->content = content;
    tool->toggleConsole = MakeButton(*o, "Toggle");
    return tool;
}

// The developer panel with its gate, two tools and the settings with the hidden spot.
class DeveloperPanelTest : public GameRootFixture {
protected:
    DeveloperPanelTest() {
        // The switch is static and shared by the whole process, so it is cleared here and again in
        // the destructor. Otherwise a test that unlocked the tools would leave the keys on for the
        // next one.
        DeveloperKeys::SetEnabled(false);
        auto settingsObject = std::make_unique<SceneObject>("Settings");
        settings = settingsObject->AddComponent<TestSettings>();
        SceneObject* spot = settingsObject->CreateChild("Spot");
        spot->AddComponent<Image>();
        enabler = spot->AddComponent<DeveloperPanelEnabler>();
        enabler->settingsUI = settings;
        world.Attach(std::move(settingsObject), nullptr);

        auto root = std::make_unique<SceneObject>("DeveloperTools");
        panel = root->AddComponent<DeveloperPanel>();
        SceneObject* gateObject = root->CreateChild("AccessGate");
        gate = gateObject->AddComponent<AccessPanel>();
        gateContent = gateObject->CreateChild("Content");
        // GateShown reads this object's active flag, so the gate has to start hidden for the hold
        // tests to mean anything.
        gateContent->SetActive(false);
        gate->content = gateContent;
        gate->loginButton = MakeButton(*gateContent, "Login");
        gate->closeButton = MakeButton(*gateContent, "Close");
        gate->passwordInputField = MakeInput(*gateContent, "Code");
        first = MakeTool<TestTool>(*root, "First");
        second = MakeTool<TestTool>(*root, "Second");
        panel->accessPanel = gate;
        // Both tools are listed so that the tests can see one login unlock them together while
        // their panels stay independent.
        panel->developerTools = {first, second};
        world.Attach(std::move(root), nullptr);
        // The components do their set-up in these frames, so each test body starts with the gate's
        // code read and the tools initialised.
        Frames(2);
    }
    ~DeveloperPanelTest() override {
        DeveloperKeys::SetEnabled(false);
        world.time.timeScale = 1;
    }

    // The pointer handlers are called directly with an empty event, so no screen position or hit
    // test takes part in the hold.
    void Press() { enabler->OnPointerDown({}); }
    void Release() { enabler->OnPointerUp({}); }
    // Counts sixty frames to a second. The added half rounds to the nearest frame, so a product
    // that lands just under a whole number loses nothing: 4.9 gives 294 frames and 0.1 gives 6.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    bool GateShown() const { return gateContent->activeSelf(); }
    void Login(const std::string& code) {
        gate->passwordInputField->SetText(code);
        gate->loginButton->Press();
    }
    // Unlocked looks at the canvas and PanelOpen at the content, so a locked tool can still report
    // an open panel. The show and hide test depends on that difference.
    static bool Unlocked(const TestTool* tool) { return tool->canvas->enabled(); }
    static bool PanelOpen(const TestTool* tool) { return tool->content->activeSelf(); }

    TestSettings* settings = nullptr;
    DeveloperPanelEnabler* enabler = nullptr;
    DeveloperPanel* panel = nullptr;
    AccessPanel* gate = nullptr;
    SceneObject* gateContent = nullptr;
    TestTool* first = nullptr;
    TestTool* second = nullptr;
};

}  // namespace

TEST_F(DeveloperPanelTest, HoldOfFourPointNineSecondsFailsAndAFullFiveOpensTheGate) {
    settings->SetOpen(true);
    Press();
    Seconds(4.9f);
    Release();
    // With these two seconds the time since the press comes to 6.9, past the limit of five. A wait
    // that went on after the release would therefore open the gate here.
    Seconds(2);
    EXPECT_FALSE(GateShown()) << "lifting before five seconds stops the wait";

    // The second hold has to start from zero. If the first 4.9 seconds were carried over, the gate
    // would already be open at the next check.
    Press();
    Seconds(4.9f);
    EXPECT_FALSE(GateShown());
    // Six more frames bring this hold to 300, which is five seconds. The extra frame after them
    // leaves room for the wait to finish and show the gate.
    Seconds(0.1f);
    Frames(1);
    EXPECT_TRUE(GateShown());
    Release();
    EXPECT_TRUE(GateShown()) << "lifting after the gate opened leaves it open";
}

// The settings opened during a run hold the game (time scale 0): the hold counts real seconds, so it opens the gate
// there too, after the same five seconds.
TEST_F(DeveloperPanelTest, HoldDoesNothingWhileTheSettingsAreClosedAndCountsRealTimeWhileTheyHoldTheGame) {
    Press();
    Seconds(6);
    Release();
    EXPECT_FALSE(GateShown()) << "settings closed";

    settings->SetOpen(true);
    world.time.timeScale = 0;
    Press();
    Seconds(4.9f);
    EXPECT_FALSE(GateShown());
    Seconds(0.1f);
    Frames(1);
    EXPECT_TRUE(GateShown()) << "five real seconds with the game stopped";
    world.time.timeScale = 1;
}

TEST_F(DeveloperPanelTest, OnlyTheExactCodeUnlocks) {
    struct Case {
        const char* typed;
        bool unlocks;
    };
    // The one accepted code comes last, so each rejected text is tried while the tools are still
    // locked. The rejected ones cover a space on either side, a digit too few, a digit too many
    // and no text.
    const Case cases[] = {
        {"5827 ", false}, {" 5827", false}, {"582", false}, {"58270", false}, {"", false}, {"5827", true},
    };
    for (const Case& c : cases) {
        panel->TogglePanel();
        Login(c.typed);
        EXPECT_EQ(Unlocked(first), c.unlocks) << "'" << c.typed << "'";
        EXPECT_EQ(GateShown(), !c.unlocks) << "a wrong code leaves the gate open: '" << c.typed << "'";
        if (!c.unlocks) {
            EXPECT_EQ(gate->passwordInputField->text(), c.typed) << "the typed text stays";
        }
    }
}

TEST_F(DeveloperPanelTest, LetterCaseCounts) {
    // Set after start-up, so it replaces the code the gate has read. The default is all digits and
    // could not show whether letter case matters.
    gate->PASSWORD = "Ab12";
    panel->TogglePanel();
    Login("AB12");
    EXPECT_FALSE(Unlocked(first));
    Login("ab12");
    EXPECT_FALSE(Unlocked(first));
    Login("Ab12");
    EXPECT_TRUE(Unlocked(first));
}

TEST_F(DeveloperPanelTest, ToolsShowAndHideKeepingTheirPanelsAndTheKeysStayOn) {
    EXPECT_EQ(first->inits, 1);
    EXPECT_FALSE(DeveloperKeys::Enabled());
    panel->TogglePanel();
    Login("5827");
    EXPECT_TRUE(Unlocked(first));
    EXPECT_TRUE(Unlocked(second));
    EXPECT_TRUE(DeveloperKeys::Enabled());

    first->toggleConsole->Press();
    EXPECT_TRUE(PanelOpen(first));
    first->toggleConsole->Press();
    EXPECT_FALSE(PanelOpen(first));
    // The third press leaves the first tool's panel open while the second tool's was never opened.
    // The two differ from here on, so the final checks can tell a kept state from a common reset.
    first->toggleConsole->Press();

    panel->TogglePanel();
    gate->closeButton->Press();
    EXPECT_FALSE(GateShown());
    EXPECT_FALSE(Unlocked(first));
    EXPECT_FALSE(Unlocked(second));
    EXPECT_TRUE(PanelOpen(first)) << "locking hides the canvas, not the panel";
    EXPECT_TRUE(DeveloperKeys::Enabled()) << "the keys stay on until the game quits";

    // Unlocking again must bring back each tool as it was left: the first with its panel open, the
    // second with its panel closed.
    panel->TogglePanel();
    Login("5827");
    EXPECT_TRUE(Unlocked(first));
    EXPECT_TRUE(PanelOpen(first));
    EXPECT_FALSE(PanelOpen(second));
}

// ---- the access code setting ----

namespace {

class AccessCodeTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process and outranks both the file and the default. A
    // value from the shell or an earlier test would decide the result, so it is removed before and
    // after each test.
    void SetUp() override { unsetenv(AccessCode::kEnvironmentVariable); }
    void TearDown() override { unsetenv(AccessCode::kEnvironmentVariable); }
    void WriteFile(const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement. The file is therefore
        // flushed and closed before the code under test reads it.
        std::ofstream(dir.path() + "/" + AccessCode::kFileName) << text;
    }
    TempDir dir;
};

}  // namespace

TEST_F(AccessCodeTest, EnvironmentThenFileThenDefault) {
    struct Case {
        const char* environment;  // nullptr: unset
        const char* file;         // nullptr: no file
        const char* expected;
        bool warns;
    };
    // A bad value falls through to the next source with a warning: 43x1 in the environment gives
    // way to 1234 from the file. The bad files hold five digits, a number instead of a string, a
    // missing member and JSON cut short, and all of them end at the default.
    const Case cases[] = {
        {nullptr, nullptr, "5827", false},
        {nullptr, R"({"accessCode": "1234"})", "1234", false},
        {"4321", R"({"accessCode": "1234"})", "4321", false},
        {"43x1", R"({"accessCode": "1234"})", "1234", true},
        {nullptr, R"({"accessCode": "12345"})", "5827", true},
        {nullptr, R"({"accessCode": 1234})", "5827", true},
        {nullptr, R"({"other": "1234"})", "5827", true},
        {nullptr, R"({"accessCode": "98)", "5827", true},
    };
    for (const Case& c : cases) {
        // Removing a file that does not exist is no error, so this also works for the first case.
        // Each case then starts without the file of the one before.
        std::filesystem::remove(dir.path() + "/" + AccessCode::kFileName);
        if (c.file) WriteFile(c.file);
        if (c.environment) {
            setenv(AccessCode::kEnvironmentVariable, c.environment, 1);
        } else {
            unsetenv(AccessCode::kEnvironmentVariable);
        }
        LogCapture log;
        EXPECT_EQ(AccessCode::Configured(dir.path()), c.expected) << (c.file ? c.file : "(no file)");
        // The count is exact: a bad source warns once, and a missing file or an unset variable is
        // normal and stays silent.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0) << (c.file ? c.file : "(no file)");
        // Lines of all levels are searched, and the list includes rejected codes. A parser message
        // that quoted the broken text would fail here through the 98 of the cut-off file.
        for (const LogLine& line : log.lines()) {
            for (const char* secret : {"1234", "12345", "98", "43x1"}) {
                EXPECT_EQ(line.text.find(secret), std::string::npos) << "the log shows a code: " << line.text;
            }
        }
    }
}

TEST_F(AccessCodeTest, TheGateReadsTheCodeOfItsSaveFolderAndNeverLogsIt) {
    // The leading zero shows that the code is handled as text, since a number would lose it.
    WriteFile(R"({"accessCode": "0417"})");
    LogCapture log;
    // This world takes the temporary folder as its save folder. The file is already written,
    // because the gate reads its code during the single step below.
    World world{{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path()}};
    world.scenes.CreateScene("root");
    auto* gate = world.CreateObject("Gate")->AddComponent<AccessPanel>();
    world.Step();
    EXPECT_EQ(gate->PASSWORD, "0417");
    for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find("0417"), std::string::npos) << line.text;
}

// ---- the performance tester ----

namespace {

class PerfomanceTesterTest : public GameRootFixture {
protected:
    PerfomanceTesterTest() {
        // The resolution rule measures tenths of the size found at start, so the size is fixed
        // before the tester exists. The expected widths and heights below all derive from 1080 by
        // 2400.
        Screen::SetResolution(1080, 2400, true);
        auto root = std::make_unique<SceneObject>("Tester");
        SceneObject* templateObject = root->CreateChild("ButtonTemplate");
        templateObject->AddComponent<Image>();
        templateObject->AddComponent<Button>();
        templateObject->CreateChild("Label")->AddComponent<TextLabel>();
        buttonTemplate = templateObject->AddComponent<PerfomanceTesterButton>();
        // The template itself is inactive, so the tester has to switch its copies on. Names and
        // ButtonNamed skip inactive children and would miss a copy left off.
        templateObject->SetActive(false);
        holder = root->CreateChild("Buttons");
        resolutionText = root->CreateChild("ResolutionText")->AddComponent<TextLabel>();
        slider = root->CreateChild("Slider")->AddComponent<Slider>();
        slider->minValue = 1;
        slider->maxValue = 10;
        // The tree is held back here, without its tester and outside the world, so that a test can
        // first add the lights, volumes or features it wants buttons for.
        testerRoot = std::move(root);
    }
    // Builds the tester with what the test has set up by then.
    void Start() {
        // Call this once per test: attaching moves testerRoot away and leaves it null, so a second
        // call would dereference a null pointer.
        tester = testerRoot->AddComponent<PerfomanceTester>();
        tester->buttonsHolder = holder;
        tester->resolutionText = resolutionText;
        tester->resolutionSlider = slider;
        tester->perfomanceTesterButtonTemplate = buttonTemplate;
        world.Attach(std::move(testerRoot), nullptr);
        Frames(2);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < holder->transform.childCount(); ++i) {
            SceneObject& child = holder->transform.GetChild(i)->gameObject();
            if (!child.activeSelf()) continue;
            names.push_back(child.GetComponent<PerfomanceTesterButton>()->text->text);
        }
        return names;
    }
    // Searches by label on every call, so a test does not hold a pointer across a rebuild of the
    // column. It returns null when no active button has that label, and callers that use the
    // result directly rely on the button being there.
    PerfomanceTesterButton* ButtonNamed(const std::string& name) const {
        for (int i = 0; i < holder->transform.childCount(); ++i) {
            SceneObject& child = holder->transform.GetChild(i)->gameObject();
            auto* b = child.GetComponent<PerfomanceTesterButton>();
            if (child.activeSelf() && b->text->text == name) return b;
        }
        return nullptr;
    }
    // Exact comparison works because 0 and 1 have exact float values; a tint or a partly
    // transparent colour counts as neither green nor red.
    static bool Green(const PerfomanceTesterButton* b) {
        const Color c = b->GetComponent<Image>()->color;
        return c.x == 0 && c.y == 1 && c.z == 0 && c.w == 1;
    }
    static bool Red(const PerfomanceTesterButton* b) {
        const Color c = b->GetComponent<Image>()->color;
        return c.x == 1 && c.y == 0 && c.z == 0 && c.w == 1;
    }

    std::unique_ptr<SceneObject> testerRoot;
    PerfomanceTesterButton* buttonTemplate = nullptr;
    SceneObject* holder = nullptr;
    TextLabel* resolutionText = nullptr;
    Slider* slider = nullptr;
    PerfomanceTester* tester = nullptr;
};

}  // namespace

TEST_F(PerfomanceTesterTest, ButtonsForWhatExists) {
    struct Case {
        const char* name;
        bool light, sky, volume, features;
        std::vector<std::string> expected;
    };
    // The lists are compared as ordered vectors, so the sequence of the buttons is checked as well
    // as their presence. In the last case the groups follow one another: light, sky, volume, then
    // features.
    const std::vector<Case> cases = {
        {"nothing", false, false, false, false, {}},
        {"light", true, false, false, false, {"Shadows"}},
        {"sky", false, true, false, false, {"Skybox"}},
        {"volume", false, false, true, false, {"Post Processing", "Bloom", "ColorAdjustments"}},
        {"features", false, false, false, true, {"Render Features", "Outline", "SSAO"}},
        {"all",
         true,
         true,
         true,
         true,
         {"Shadows", "Skybox", "Post Processing", "Bloom", "ColorAdjustments", "Render Features", "Outline",
          "SSAO"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, so a light or volume from one case cannot add buttons to
        // the next. The folder is declared first and is thus destroyed after the world that uses
        // it.
        TempDir caseDir;
        World caseWorld{{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = caseDir.path()}};
        caseWorld.scenes.CreateScene("root");
        if (c.light) caseWorld.CreateObject("Sun")->AddComponent<Light>();
        if (c.sky) {
            std::string error;
            caseWorld.render().settings.skybox =
                caseWorld.render().materials().GetInline(nlohmann::json{{"shader", "SkyGradient"}}, error);
        }
        if (c.volume) {
            auto* volume = caseWorld.CreateObject("Volume")->AddComponent<PostProcessVolume>();
            volume->vignette.active = false;  // inactive at start: no button
            // The expected label is plain Bloom, so the clone suffix must be taken off the
            // effect's name.
            volume->bloom.name = "Bloom(Clone)";
        }
        if (c.features) {
            auto* data = caseWorld.CreateObject("Renderer")->AddComponent<ForwardRendererData>();
            data->features = {{.name = "Outline"}, {.name = "SSAO"}};
        }
        auto root = std::make_unique<SceneObject>("Tester");
        SceneObject* templateObject = root->CreateChild("ButtonTemplate");
        templateObject->AddComponent<Image>();
        templateObject->AddComponent<Button>();
        templateObject->CreateChild("Label")->AddComponent<TextLabel>();
        auto* templateButton = templateObject->AddComponent<PerfomanceTesterButton>();
        templateObject->SetActive(false);
        SceneObject* buttons = root->CreateChild("Buttons");
        auto* caseTester = root->AddComponent<PerfomanceTester>();
        caseTester->buttonsHolder = buttons;
        caseTester->perfomanceTesterButtonTemplate = templateButton;
        caseWorld.Attach(std::move(root), nullptr);
        caseWorld.Step();
        caseWorld.Step();
        std::vector<std::string> names;
        // Unlike Names, this reads inactive children too, so any extra object left in the holder
        // would show up in the comparison.
        for (int i = 0; i < buttons->transform.childCount(); ++i) {
            names.push_back(buttons->transform.GetChild(i)
                                ->gameObject()
                                .GetComponent<PerfomanceTesterButton>()
                                ->text->text);
        }
        EXPECT_EQ(names, c.expected) << c.name;
    }
}

TEST_F(PerfomanceTesterTest, RenderFeaturesSwitchAllWhileEachButtonKeepsItsOwnColour) {
    auto* data = world.CreateObject("Renderer")->AddComponent<ForwardRendererData>();
    // One feature starts on and one off, so the group switch has to set both to the same value.
    // Flipping each would turn SSAO on when the group goes off.
    data->features = {{.name = "Outline", .active = true}, {.name = "SSAO", .active = false}};
    Start();
    PerfomanceTesterButton* all = ButtonNamed("Render Features");
    PerfomanceTesterButton* outline = ButtonNamed("Outline");
    PerfomanceTesterButton* ssao = ButtonNamed("SSAO");
    ASSERT_TRUE(all && outline && ssao);
    EXPECT_TRUE(Green(all));
    EXPECT_TRUE(Green(outline));
    EXPECT_TRUE(Red(ssao));

    all->button->Press();
    EXPECT_TRUE(Red(all));
    EXPECT_FALSE(data->features[0].active);
    EXPECT_FALSE(data->features[1].active);
    EXPECT_TRUE(Green(outline)) << "a button colours itself from its own choice, not a new reading";

    outline->button->Press();  // reads off, so switches on
    EXPECT_TRUE(data->features[0].active);
    EXPECT_TRUE(Green(outline));
}

TEST_F(PerfomanceTesterTest, SwitchesChangeWhatTheyName) {
    auto* light = world.CreateObject("Sun")->AddComponent<Light>();
    auto* volume = world.CreateObject("Volume")->AddComponent<PostProcessVolume>();
    std::string error;
    Material* sky = world.render().materials().GetInline(nlohmann::json{{"shader", "SkyGradient"}}, error);
    // Without a material there would be no Skybox button, and the lookups below would dereference
    // null, so the test stops here.
    ASSERT_NE(sky, nullptr) << error;
    world.render().settings.skybox = sky;
    Start();

    ButtonNamed("Shadows")->button->Press();
    EXPECT_EQ(light->shadows, LightShadows::None);
    ButtonNamed("Shadows")->button->Press();
    EXPECT_EQ(light->shadows, LightShadows::Soft);

    ButtonNamed("Skybox")->button->Press();
    EXPECT_FALSE(world.render().settings.skybox);
    ButtonNamed("Skybox")->button->Press();
    // The same material pointer must come back, which means the tester keeps it while the scene
    // has no skybox.
    EXPECT_EQ(world.render().settings.skybox.Get(), sky);

    ButtonNamed("Post Processing")->button->Press();
    EXPECT_FALSE(volume->enabled());
    // The vignette was active at start and so has a button here, unlike in the table of cases
    // above. Its switch works even though the whole volume has just been disabled.
    ButtonNamed("Vignette")->button->Press();
    EXPECT_FALSE(volume->vignette.active);
}

TEST_F(PerfomanceTesterTest, ALevelLoadedLaterGetsItsButtons) {
    Start();
    EXPECT_TRUE(Names().empty());
    world.CreateObject("Sun")->AddComponent<Light>();
    Frames(1);
    // The event is raised by hand, without loading a scene. The buttons are built again from what
    // the world holds at that moment, which now includes the light.
    game->OnLevelLoaded.Raise(1);
    Frames(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"Shadows"});
    // Nothing in the world has changed, so a rebuild that only appended would now list Shadows
    // twice.
    game->OnLevelLoaded.Raise(2);
    Frames(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"Shadows"}) << "the old column goes; nothing doubles";
}

TEST_F(PerfomanceTesterTest, ResolutionInTenthsOfTheStartResolution) {
    Start();
    struct Case {
        float value;
        int width, height;
        const char* text;
    };
    // The value is cut down to whole tenths: 7.6 becomes 7, giving 756 by 1680 and the text 0.7.
    // The cases also run in sequence without adding up, since 7.6 after 5 is still taken from 1080
    // and not from 540.
    const Case cases[] = {
        {5, 540, 1200, "Resolution: 0.5"},
        {7.6f, 756, 1680, "Resolution: 0.7"},
        {10, 1080, 2400, "Resolution: 1"},
        {1, 108, 240, "Resolution: 0.1"},
    };
    for (const Case& c : cases) {
        tester->OnResolutionValueChanged(c.value);
        EXPECT_EQ(Screen::width(), c.width) << c.value;
        EXPECT_EQ(Screen::height(), c.height) << c.value;
        EXPECT_EQ(resolutionText->text, c.text);
    }
    // This goes through the slider's own change notice instead of a direct call: three tenths of
    // 1080 is 324.
    slider->SetValue(3);
    EXPECT_EQ(Screen::width(), 324) << "the slider drives the rule";
}

// ---- the QA console ----

namespace {

class QAConsoleTest : public GameRootFixture {
protected:
    QAConsoleTest() {
        auto menuObject = std::make_unique<SceneObject>("Interface");
        menu = menuObject->AddComponent<Korvane::UI::MenuUI>();
        menu->uiHolder = menuObject->CreateChild("Holder");
        fps = menu->uiHolder->CreateChild("FpsCounter");
        // The counter starts hidden, so the first press of its button must show it and the second
        // hide it.
        fps->SetActive(false);
        world.Attach(std::move(menuObject), nullptr);

        auto root = std::make_unique<SceneObject>("Tools");
        console = MakeTool<QAConsole>(*root, "QAConsole");
        SceneObject& panel = *console->content;
        console->levelInputField = MakeInput(panel, "Level");
        console->loadLevelButton = MakeButton(panel, "Load");
        console->levelNameText = panel.CreateChild("Name")->AddComponent<TextLabel>();
        console->levelNumberText = panel.CreateChild("Number")->AddComponent<TextLabel>();
        console->buildVersionText = panel.CreateChild("Version")->AddComponent<TextLabel>();
        console->addCoinsButton = MakeButton(panel, "AddCoins");
        console->removeCoinsButton = MakeButton(panel, "ClearCoins");
        console->coinAmount = 100;
        console->showFPSButton = MakeButton(panel, "ShowFPS");
        console->FPSCounter = fps;
        console->winLevelButton = MakeButton(panel, "Win");
        console->loseLevelButton = MakeButton(panel, "Lose");
        console->toggleMenuUIButton = MakeButton(panel, "ToggleUI");
        console->toggleMenuUIText = panel.CreateChild("ToggleUIText")->AddComponent<TextLabel>();
        world.Attach(std::move(root), nullptr);
        Frames(3);
        // The listeners are added and the records cleared after the start-up frames, so fades or
        // level ends raised while the game starts are not counted.
        game->OnShowFadeUI.Add(&CountFade);
        game->OnLevelEnd.Add(&RecordEnd);
        fades = 0;
        ends.clear();
    }
    void Open() {
        // The button toggles, so pressing it on an open panel would close it. The check lets a
        // loop call this again after a rejected entry has left the panel open.
        if (!console->isOpened) console->toggleConsole->Press();
    }
    static void CountFade() { ++fades; }
    static void RecordEnd(bool win) { ends.push_back(win); }
    // The handlers are registered as plain function pointers, which carry no object, so their
    // results live in static members. These outlast a test, which is why the constructor resets
    // them.
    static inline int fades = 0;
    static inline std::vector<bool> ends;

    Korvane::UI::MenuUI* menu = nullptr;
    SceneObject* fps = nullptr;
    QAConsole* console = nullptr;
};

}  // namespace

TEST(QAConsoleParse, LevelText) {
    struct Case {
        const char* text;
        bool parses;
        int level;
    };
    // White space around the number and a single sign are accepted; inner spaces, two signs and
    // trailing letters are not. 2147483647 is the largest value that fits, and one more is refused
    // instead of wrapping. Negative numbers do parse, so their range is left to the load button.
    const Case cases[] = {
        {" 12", true, 12},        {"12 ", true, 12}, {"\t7\n", true, 7},
        {"+7", true, 7},          {"-3", true, -3},  {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"abc", false, 0}, {"", false, 0},
        {"  ", false, 0},         {"1 2", false, 0}, {"12a", false, 0},
        {"+-1", false, 0},        {"--1", false, 0}, {"+", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so a parse that reports success without writing the result is
        // caught.
        int level = -99;
        EXPECT_EQ(QAConsole::ParseLevel(c.text, level), c.parses) << "'" << c.text << "'";
        if (c.parses) {
            EXPECT_EQ(level, c.level) << "'" << c.text << "'";
        }
    }
}

TEST_F(QAConsoleTest, LoadLevelClosesThePanelStoresTheLevelAndStartsTheFader) {
    Open();
    console->levelInputField->SetText(" 12");
    console->loadLevelButton->Press();
    EXPECT_FALSE(console->isOpened);
    EXPECT_FALSE(console->content->activeSelf());
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 12);
    // The level is stored at once, but the change itself is requested through the fade event,
    // which must be raised exactly once per press.
    EXPECT_EQ(fades, 1);
}

TEST_F(QAConsoleTest, TextThatIsNoLevelDoesNothing) {
    // The first two texts are not numbers. A negative number does parse, as -3 does above, so -4
    // must be turned down by the button's own check on the level.
    for (const char* text : {"abc", "", "0", "-4"}) {
        Open();
        console->levelInputField->SetText(text);
        console->loadLevelButton->Press();
        EXPECT_TRUE(console->isOpened) << "'" << text << "'";
        EXPECT_EQ(SLS::Data()->Game.Level.Value(), 1) << "'" << text << "'";
        EXPECT_EQ(fades, 0) << "'" << text << "'";
    }
}

TEST_F(QAConsoleTest, CoinsByTheAmountAndCleared) {
    int changes = 0;
    // A lambda that captures cannot become a plain function pointer, so the listener reaches the
    // local count through this static pointer, which is set again on each run.
    static int* counter = nullptr;
    counter = &changes;
    SLS::Data()->Game.Coins.OnValueChanged.Add(+[](int) { ++*counter; });
    Open();
    for (int i = 0; i < 3; ++i) console->addCoinsButton->Press();
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 300);
    EXPECT_EQ(changes, 3) << "every press tells the coin counters";
    console->removeCoinsButton->Press();
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 0);

    // Adding 100 would make 2147483700, which is 53 more than an int can hold, so the balance must
    // stop at 2147483647.
    SLS::Data()->Game.Coins.SetValue(2147483600);
    console->addCoinsButton->Press();
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 2147483647) << "the balance saturates instead of wrapping";
}

TEST_F(QAConsoleTest, InterfaceCaptionNamesTheNextPress) {
    Open();
    console->toggleMenuUIButton->Press();
    EXPECT_FALSE(menu->uiHolder->activeSelf());
    // The caption is read after the press: with the interface now hidden, it offers to show it
    // again.
    EXPECT_EQ(console->toggleMenuUIText->text, "Show UI");
    console->toggleMenuUIButton->Press();
    EXPECT_TRUE(menu->uiHolder->activeSelf());
    EXPECT_EQ(console->toggleMenuUIText->text, "Hide UI");
}

TEST_F(QAConsoleTest, FrameRateLabelAndLevelEnds) {
    Open();
    console->showFPSButton->Press();
    EXPECT_TRUE(fps->activeSelf());
    console->showFPSButton->Press();
    EXPECT_FALSE(fps->activeSelf());
    console->winLevelButton->Press();
    console->loseLevelButton->Press();
    // Both buttons raise the same level end event and differ only in its argument, so the order of
    // the recorded values tells them apart.
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST_F(QAConsoleTest, InformationWithOnlyTheRootSceneAndWithALevel) {
    // Marker texts make an untouched label visible. With only the root scene loaded there is no
    // level to describe, so both stay as they are while the version is still filled in.
    console->levelNameText->text = "name before";
    console->levelNumberText->text = "number before";
    Open();
    EXPECT_EQ(console->levelNameText->text, "name before");
    EXPECT_EQ(console->levelNumberText->text, "number before");
    EXPECT_EQ(console->buildVersionText->text, std::string("BUILD VERSION: ") + engine::ApplicationVersion());

    console->toggleConsole->Press();  // close
    std::string error;
    // The build list has to be loaded first, because the scene is then picked by its number in it.
    // A failure here stops the test before the level is used.
    ASSERT_TRUE(world.scenes.LoadBuildList(HORDEDRIVE_ASSETS, error)) << error;
    const Scene* level = world.scenes.LoadScene(2, error);
    ASSERT_NE(level, nullptr) << error;
    Frames(1);
    console->toggleConsole->Press();  // open: refreshed
    EXPECT_EQ(console->levelNameText->text, "SCENE NAME: " + level->name);
    EXPECT_EQ(console->levelNumberText->text, "SCENE NUMBER IN BUILD: 2");
}

// ---- the debug console ----

namespace {

class DebugConsoleTest : public GameRootFixture {
protected:
    DebugConsoleTest() {
        auto root = std::make_unique<SceneObject>("DebugConsole");
        console = root->AddComponent<DebugConsole>();
        console->panel = root->CreateChild("Panel");
        console->panel->SetActive(false);
        console->logText = console->panel->CreateChild("Log")->AddComponent<TextLabel>();
        console->commandInput = MakeInput(*console->panel, "Command");
        console->runButton = MakeButton(*console->panel, "Run");
        console->closeButton = MakeButton(*console->panel, "Close");
        // With room for three lines, the four logged below push the oldest one out.
        console->visibleLines = 3;
        world.Attach(std::move(root), nullptr);
        auto tools = std::make_unique<SceneObject>("Tools");
        enabler = MakeTool<DebugConsoleEnabler>(*tools, "Log");
        // MakeTool gives every tool a panel of its own. This one opens the separate console
        // instead, so it must work without content.
        enabler->content = nullptr;
        world.Attach(std::move(tools), nullptr);
        Frames(2);
    }
    DebugConsole* console = nullptr;
    DebugConsoleEnabler* enabler = nullptr;
};

}  // namespace

TEST_F(DebugConsoleTest, EveryPressOfTheToolOpensTheConsoleWhichClosesItself) {
    enabler->toggleConsole->Press();
    EXPECT_TRUE(console->IsShown());
    // The second press comes while the console is already shown. A plain toggle, as the other
    // tools have, would hide it here.
    enabler->toggleConsole->Press();
    EXPECT_TRUE(console->IsShown()) << "a press never closes it";
    console->closeButton->Press();
    EXPECT_FALSE(console->IsShown());
}

TEST_F(DebugConsoleTest, ShowsTheNewestLinesAndRunsCommands) {
    LogCapture log;
    console->ShowDebugPanel(false);
    Log::Info("one");
    Log::Warning("two <b>");
    Log::Error("three");
    Log::Info("four");
    Frames(1);
    // This is a reference to the live label text, not a copy, so the checks on it come before any
    // later frame can replace the text.
    const std::string& shown = console->logText->text;
    EXPECT_EQ(shown.find("one"), std::string::npos) << "only the last three lines";
    // The opening bracket is swapped for a similar-looking character, so the label finds no tag to
    // interpret, while the rest of the line stays readable.
    EXPECT_NE(shown.find("two \u2039b>"), std::string::npos)
        << "markup in a line is not interpreted: " << shown;
    EXPECT_LT(shown.find("three"), shown.find("four")) << "newest last";

    console->commandInput->SetText("timescale 0.5");
    console->runButton->Press();
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.5f);
    // Running a command empties the field, ready for the next one.
    EXPECT_EQ(console->commandInput->text(), "");
    // A missing, a negative and a non-numeric argument must each leave the scale at the 0.5 set
    // before. Execute is called directly here, so the input field plays no part.
    for (const char* bad : {"timescale", "timescale -1", "timescale fast"}) {
        console->Execute(bad);
        EXPECT_FLOAT_EQ(world.time.timeScale, 0.5f) << bad;
    }
    EXPECT_TRUE(log.Contains("give a number", LogLevel::Warning));
    console->Execute("jump");
    EXPECT_TRUE(log.Contains("Unknown command 'jump'", LogLevel::Warning));
    console->Execute("clear");
    Frames(1);
    // The command empties the log's own recent history, not only the text on the panel.
    EXPECT_EQ(Log::RecentCount(), 0);
    world.time.timeScale = 1;
}
