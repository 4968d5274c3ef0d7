// Scene and template files: loading, copying templates, and refusing bad files whole.

#include <gtest/gtest.h>

#include "engine/core/SceneLoader.h"
#include "engine/runtime/World.h"
#include "support/Probe.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Turns JSON scene and template files into object trees and checks both the result and the refusal
// of bad files. The constructor writes a layer list and an enemy template into a temporary folder,
// a test may add more files, and MakeWorld then builds a world on that folder. Only after that can
// Load or the world's templates be used, since both go through `world`. A refused file is judged
// by its message and by what it leaves behind.
class SceneDataTest : public ::testing::Test {
protected:
    SceneDataTest() {
        // A layer's number is its position in this list, with the empty names counted, so Enemy is
        // 7, the number the copy is checked for below.
        dir.Write("layers.json", R"({"layers": ["Default", "", "", "", "", "UI", "Player", "Enemy"]})");
        // The root points to its child and the child points back, once as an object in `other` and
        // once as a component in `peer`, so a copy has both kinds of reference to remap.
        dir.Write("templates/enemy.json", R"(// an enemy with a part that refers back to its root
            {"name": "Enemy", "layer": "Enemy", "components": [{"type": "Probe", "label": "body", "other": {"ref": "Enemy/Eye"}}],
             "children": [{"name": "Eye", "components": [{"type": "Probe", "label": "eye", "other": {"ref": "Enemy"},
                                                          "peer": {"ref": "Enemy"}}]}]})");
    }
    World& MakeWorld() {
        world = std::make_unique<World>(WorldOptions{.assetsDir = dir.path()});
        world->scenes.CreateScene("s");
        return *world;
    }
    // Empties `roots` first, so whatever it holds afterwards came from this file.
    bool Load(const std::string& file, LoadError& e) {
        roots.clear();
        return SceneLoader::LoadFile(*world, file, false, roots, e);
    }
    // Members are destroyed in reverse order: the loaded objects first, then the world, and the
    // folder last.
    TempDir dir;
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

TEST_F(SceneDataTest, CopiesRemapInnerReferencesAndKeepOuterOnes) {
    World& w = MakeWorld();
    LoadError e;
    SceneObject* tpl = w.templates.Get("enemy", e);
    ASSERT_NE(tpl, nullptr) << e.ToString();
    SceneObject* outside = w.CreateObject("outside");
    // Changed in memory after loading, so a copy with {1, 2} must come from the live template and
    // not from its file.
    tpl->transform.Find("Eye")->gameObject().GetComponent<Probe>()->values = {1, 2};
    tpl->GetComponent<Probe>()->peer = nullptr;

    SceneObject* copy = w.Instantiate(*tpl);
    ASSERT_NE(copy, nullptr);
    auto* body = copy->GetComponent<Probe>();
    auto* eye = copy->transform.Find("Eye")->gameObject().GetComponent<Probe>();
    EXPECT_EQ(body->other.Get(), &eye->gameObject()) << "inner reference points into the copy";
    EXPECT_EQ(eye->other.Get(), copy);
    EXPECT_EQ(eye->peer.Get(), body) << "component references are remapped too";
    EXPECT_EQ(eye->values, (std::vector<float>{1, 2}));
    EXPECT_EQ(copy->layer, 7);

    // A reference to something outside the copied hierarchy stays as it was.
    tpl->GetComponent<Probe>()->other = outside;
    SceneObject* second = w.Instantiate(*tpl);
    EXPECT_EQ(second->GetComponent<Probe>()->other.Get(), outside);
    EXPECT_EQ(w.templates.NameOf(tpl), "enemy");
}

TEST_F(SceneDataTest, CopiesKeepActiveFlagsAndRunCreationHooksAtOnceWhenActive) {
    World& w = MakeWorld();
    LoadError e;
    SceneObject* tpl = w.templates.Get("enemy", e);
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->GetComponent<Probe>()->awoken()) << "templates get no lifecycle calls";
    SceneObject* copy = w.Instantiate(*tpl);
    EXPECT_TRUE(copy->GetComponent<Probe>()->awoken());
    // The flag is set on the template itself; the copy takes it over and, being inactive, gets no
    // Awake.
    tpl->SetActive(false);
    SceneObject* idle = w.Instantiate(*tpl);
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_FALSE(idle->GetComponent<Probe>()->awoken());
}

TEST_F(SceneDataTest, SceneFilesPlaceTemplatesAndOverrideTheirFields) {
    // The first object refers to the template itself, while the second places a copy of it and
    // overrides some fields.
    dir.Write("scenes/level.json", R"({"objects": [
        {"name": "Spawner", "components": [{"type": "Probe", "other": {"template": "enemy"}}]},
        {"template": "enemy", "name": "Boss", "position": [1, 2, 3], "scale": 2,
         "components": [{"type": "Probe", "label": "boss", "number": 9}]}]})");
    MakeWorld();
    LoadError e;
    ASSERT_TRUE(Load("scenes/level.json", e)) << e.ToString();
    ASSERT_EQ(roots.size(), 2u);
    // No test code asked for the enemy template here; loading the scene brought it in.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->other.Get(), world->templates.Find("enemy"));
    SceneObject& boss = *roots[1];
    EXPECT_EQ(boss.name, "Boss");
    EXPECT_EQ(boss.GetComponent<Probe>()->label, "boss");
    EXPECT_EQ(boss.GetComponent<Probe>()->number, 9);
    // The entry in the scene file was matched to the template's Probe by type and changed that one
    // in place.
    EXPECT_EQ(boss.components().size(), 1u) << "the override does not add a second Probe";
    // A single number in the file scales all three axes.
    EXPECT_EQ(boss.transform.localScale(), Vector3(2));
    // The template wrote this reference as "Enemy", yet it follows the placed root even though
    // that is now called Boss.
    EXPECT_EQ(boss.transform.Find("Eye")->gameObject().GetComponent<Probe>()->other.Get(), &boss);
}

struct BadFile {
    // Becomes part of the test's name through the generator at the end of the list, so it must be
    // unique and made of letters and digits.
    const char* name;
    const char* text;
    const char* place;   // expected in the message
    const char* reason;  // expected in the message
};

// SceneDataTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadFileTest : public SceneDataTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsRefusedWithFilePlaceAndReasonAndLeavesNothing) {
    const BadFile& c = GetParam();
    dir.Write("scenes/bad.json", c.text);
    MakeWorld();
    // Taken before the load, so that a template left behind by a refused scene would change the
    // count.
    const int templatesBefore = world->templates.count();
    LoadError e;
    EXPECT_FALSE(Load("scenes/bad.json", e));
    EXPECT_TRUE(roots.empty());
    const std::string message = e.ToString();
    // Position 0 means that the message begins with the file's name.
    EXPECT_EQ(message.find("scenes/bad.json"), 0u) << message;
    EXPECT_NE(message.find(c.place), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(world->templates.count(), templatesBefore);
}

// A place is a path of keys and zero-based indexes: /objects/0/components/0/type is the type of
// the first component of the first object. Text that does not parse has no such path, so that case
// expects a line and column instead. The generator takes each test's name from the case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFileTest,
    ::testing::Values(
        BadFile{"NotJson", "{\"objects\": [ {\"name\": \"a\",, } ]}", "line 1, column", "not valid JSON"},
        BadFile{"NotAScene", "[1, 2]", "/objects", "a scene file holds"},
        BadFile{"UnknownComponent", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "unknown component type 'Nope'"},
        BadFile{"UnknownField", R"({"objects": [{"components": [{"type": "Probe", "colour": 1}]}]})",
                "/objects/0/components/0/colour", "unknown field"},
        BadFile{"WrongValueType", R"({"objects": [{"components": [{"type": "Probe", "number": "five"}]}]})",
                "/objects/0/components/0/number", "expected a whole number"},
        BadFile{"WrongListElement", R"({"objects": [{"components": [{"type": "Probe", "values": [1, "x"]}]}]})",
                "/objects/0/components/0/values", "[1]: expected a number"},
        BadFile{"MissingObject", R"({"objects": [{"components": [{"type": "Probe", "other": {"ref": "Ghost"}}]}]})",
                "/objects/0/components/0/other", "no object 'Ghost'"},
        BadFile{"MissingTemplate",
                R"({"objects": [{"components": [{"type": "Probe", "other": {"template": "ghost"}}]}]})",
                "/objects/0/components/0/other", "templates/ghost.json"},
        BadFile{"UnsafeTemplateName", R"({"objects": [{"template": "../../etc/passwd"}]})", "/objects/0/template",
                "not a valid template name"},
        BadFile{"UnknownLayer", R"({"objects": [{"name": "a", "layer": "Lava"}]})", "/objects/0/layer",
                "unknown layer"},
        BadFile{"UnknownObjectKey", R"({"objects": [{"name": "a", "colour": 1}]})", "/objects/0/colour",
                "unknown key"},
        BadFile{"BadChild", R"({"objects": [{"name": "a", "children": [{"components": [{"type": "X"}]}]}]})",
                "/objects/0/children/0/components/0/type", "unknown component type"}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(SceneDataTest, ABrokenTemplateIsNotKept) {
    // `true` is a boolean where Probe expects a whole number. A template file holds one object at
    // its top, so the path in the message starts at /components and not at /objects.
    dir.Write("templates/broken.json", R"({"components": [{"type": "Probe", "number": true}]})");
    MakeWorld();
    LoadError e;
    EXPECT_EQ(world->templates.Get("broken", e), nullptr);
    EXPECT_NE(e.ToString().find("templates/broken.json: /components/0/number"), std::string::npos) << e.ToString();
    // Looks the name up again after the failed Get, to show that no half-built template stayed
    // under it.
    EXPECT_EQ(world->templates.Find("broken"), nullptr);
}

TEST_F(SceneDataTest, OperationsCanBeInvokedByName) {
    MakeWorld();
    Journal j;
    Probe::journal = &j;
    auto* p = world->CreateObject("a")->AddComponent<Probe>();
    EXPECT_TRUE(InvokeOperation(*p, "Ping"));
    // An unknown name is reported by the return value and leaves no line in the journal under
    // "probe:Ping".
    EXPECT_FALSE(InvokeOperation(*p, "Pong"));
    EXPECT_EQ(j.Matching("probe:Ping").size(), 1u);
    // The pointer is static and the journal is a local, so it has to be cleared before the test
    // returns.
    Probe::journal = nullptr;
}

}  // namespace
