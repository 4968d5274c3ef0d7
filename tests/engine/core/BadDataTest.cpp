// Data files that used to crash, hang or overflow: each is refused whole with one line (file, place, reason).

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonFile.h"
#include "engine/core/SceneLoader.h"
#include "engine/runtime/World.h"
#include "support/Probe.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Fields of every bounded kind.
class Bounded : public Component {
    ENGINE_COMPONENT(Bounded)
public:
    int count = 0;
    float rate = 0;
    Vector2Int size{0, 0};
    LayerMask mask;
    void Describe(Fields& f) override {
        // Each Range belongs to the field just before it and includes both ends: count takes 0 and
        // 100 but not 101. For size it bounds both numbers. rate and mask have no Range and are
        // held only to what their types can store.
        f("count", count).Range(0, 100)("rate", rate)("size", size).Range(-10, 10)("mask", mask);
    }
};
ENGINE_REGISTER_COMPONENT(Bounded)

std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    // Repeats open and close around inner: "[", "1", "]" at depth 3 gives [[[1]]]. With an empty
    // open and close "1, " it builds a flat list instead.
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// The fields are pasted in as raw JSON, so a case can hold numbers no C++ field could. The
// component is the first of the first object, hence the paths beginning /objects/0/components/0 in
// the expected errors.
std::string WithBounded(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Bounded", )" + fields + "}]}]}";
}

struct BadFile {
    const char* what;
    // Order matters: the scene has to come first, with the templates it uses after it.
    std::vector<std::pair<std::string, std::string>> files;  // written into the data folder; the first is loaded
    std::string expected;                                    // the whole one-line error starts with this
};

// The columns in the expected errors follow from the text. For the nested children, the opening
// takes 13 characters and 2 levels, and each child 14 characters and 2 levels: 63 children reach
// level 128 at column 895, so the brace at column 896 is one too deep.
std::vector<BadFile> BadFiles() {
    // In the nested list case the text before the first bracket is 71 characters long and has 5
    // levels open. The 124th bracket makes level 129, at column 71 + 124 = 195.
    return {
        {"a template that uses itself",
         {{"scenes/s.json", R"({"objects": [{"template": "a"}]})"},
          {"templates/a.json", R"({"name": "A", "template": "a"})"}},
         "scenes/s.json: /objects/0/template: template 'a' cannot be used: templates/a.json: /template: template 'a' "
         "cannot be used: templates/a.json: uses itself through \"template\" (a -> a)"},
        {"two templates that use each other",
         {{"scenes/s.json", R"({"objects": [{"template": "a"}]})"},
          {"templates/a.json", R"({"name": "A", "template": "b"})"},
          {"templates/b.json", R"({"name": "B", "template": "a"})"}},
         "scenes/s.json: /objects/0/template: template 'a' cannot be used: templates/a.json: /template: template 'b' "
         "cannot be used: templates/b.json: /template: template 'a' cannot be used: templates/a.json: uses itself "
         "through \"template\" (a -> b -> a)"},
        {"a template used again by a grandchild",
         {{"scenes/s.json", R"({"objects": [{"template": "c"}]})"},
          {"templates/c.json", R"({"name": "C", "children": [{"children": [{"template": "c"}]}]})"}},
         "scenes/s.json: /objects/0/template: template 'c' cannot be used: templates/c.json: "
         "/children/0/children/0/template: template 'c' cannot be used: templates/c.json: uses itself through "
         "\"template\" (c -> c)"},
        {"children nested thousands deep",
         {{"scenes/s.json", R"({"objects": [)" + Nested(R"({"children": [)", "{}", "]}", 3000) + "]}"}},
         "scenes/s.json: line 1, column 896: nested deeper than 128 levels"},
        {"a huge nested list where a number belongs",
         {{"scenes/s.json", WithBounded(R"("count": )" + Nested("[", "1", "]", 100000))}},
         "scenes/s.json: line 1, column 195: nested deeper than 128 levels"},
        {"a long list where a layer name belongs",
         {{"scenes/s.json", R"({"objects": [{"layer": [)" + Nested("", "", "1, ", 5000) + "1]}]}"}},
         "scenes/s.json: /objects/0/layer: unknown layer a list of 5001 (see layers.json)"},
        {"1e300 in a whole-number field",
         {{"scenes/s.json", WithBounded(R"("count": 1e300)")}},
         "scenes/s.json: /objects/0/components/0/count: expected a whole number, found 1e+300"},
        {"2^32 in a whole-number field",
         {{"scenes/s.json", WithBounded(R"("count": 4294967296)")}},
         "scenes/s.json: /objects/0/components/0/count: 4294967296 is too large for a whole-number field"},
        {"2^64-1 in a whole-number field",
         {{"scenes/s.json", WithBounded(R"("count": 18446744073709551615)")}},
         "scenes/s.json: /objects/0/components/0/count: expected a whole number, found 18446744073709551615"},
        {"a count past its range",
         {{"scenes/s.json", WithBounded(R"("count": 101)")}},
         "scenes/s.json: /objects/0/components/0/count: 101 is out of range (0 to 100)"},
        {"a count below its range",
         {{"scenes/s.json", WithBounded(R"("count": -1)")}},
         "scenes/s.json: /objects/0/components/0/count: -1 is out of range (0 to 100)"},
        {"1e300 in a float field",
         {{"scenes/s.json", WithBounded(R"("rate": 1e300)")}},
         "scenes/s.json: /objects/0/components/0/rate: 1e+300 is too large"},
        {"1e10 in a two-int field",
         {{"scenes/s.json", WithBounded(R"("size": [1e10, 0])")}},
         "scenes/s.json: /objects/0/components/0/size: 10000000000 is too large for a whole-number field"},
        {"a two-int field past its range",
         {{"scenes/s.json", WithBounded(R"("size": [0, 11])")}},
         "scenes/s.json: /objects/0/components/0/size: 11 is out of range (-10 to 10)"},
        {"a layer mask wider than 32 bits",
         {{"scenes/s.json", WithBounded(R"("mask": 10000000000)")}},
         "scenes/s.json: /objects/0/components/0/mask: 10000000000 is not a mask of 32 layers"},
        {"1e39 in a position",
         {{"scenes/s.json", R"({"objects": [{"position": [0, 1e39, 0]}]})"}},
         "scenes/s.json: /objects/0/position: the number at [1] is too large"},
        {"1e39 as a scale",
         {{"scenes/s.json", R"({"objects": [{"scale": 1e39}]})"}},
         "scenes/s.json: /objects/0/scale: 1e+39 is too large"},
    };
}

TEST(BadDataTest, EachBadFileIsRefusedWithOneLine) {
    for (const BadFile& c : BadFiles()) {
        // A new folder and world for each case, so no template of an earlier case can be found by
        // a later one.
        TempDir dir;
        for (const auto& [name, text] : c.files) dir.Write(name, text);
        // Created after the files are written, so whatever it reads from the folder is already
        // there.
        World world(WorldOptions{.assetsDir = dir.path()});
        std::vector<std::unique_ptr<SceneObject>> roots;
        LoadError e;
        // EXPECT, not ASSERT, so one failing case does not hide the ones after it; c.what tells
        // them apart.
        EXPECT_FALSE(SceneLoader::LoadFile(world, c.files.front().first, false, roots, e)) << c.what;
        // A refused file must leave no half-built objects behind.
        EXPECT_TRUE(roots.empty()) << c.what;
        const std::string line = e.ToString();
        // The whole text must match, so any change to the wording or the path of an error has to
        // be made in the table as well.
        EXPECT_EQ(line, c.expected) << c.what;
        // Some cases hold very large values, such as 100000 nested brackets, and the error must
        // not carry them along.
        EXPECT_LT(line.size(), 600u) << c.what << ": the error quotes too much";
    }
}

TEST(BadDataTest, ValuesInsideTheirRangesAndTemplatesThatReferToThemselvesStillLoad) {
    TempDir dir;
    // A template may name itself in a field (a pool of itself); only its objects may not use it.
    dir.Write("templates/self.json", R"({"name": "Self", "components": [{"type": "Probe", "other": {"template": "self"}}]})");
    // Values at the edges: count at its top, size at both ends, rate just under the largest float
    // (about 3.4e38), mask at 2^32 - 1. The 60 nested children make 2 + 120 + 1 = 123 levels,
    // under the limit of 128.
    dir.Write("scenes/s.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Bounded", "count": 100, "size": [-10, 10], "rate": 3e38, "mask": 4294967295}]},
        {"template": "self"},
        )" + Nested(R"({"children": [)", "{}", "]}", 60) + "]}");
    World world(WorldOptions{.assetsDir = dir.path()});
    std::vector<std::unique_ptr<SceneObject>> roots;
    LoadError e;
    // ASSERT here, because the lines below index roots and would read past its end after a failed
    // load.
    ASSERT_TRUE(SceneLoader::LoadFile(world, "scenes/s.json", false, roots, e)) << e.ToString();
    auto* b = roots[0]->GetComponent<Bounded>();
    EXPECT_EQ(b->count, 100);
    EXPECT_EQ(b->size, Vector2Int(-10, 10));
    EXPECT_EQ(b->mask.value, 0xFFFFFFFFu);
    SceneObject* self = world.templates.Find("self");
    ASSERT_NE(self, nullptr);
    // Inside the template, the field leads to the template's own object.
    EXPECT_EQ(self->GetComponent<Probe>()->other.Get(), self);
    // Object 1 of the scene is the copy. Its field has to lead to the copy, not back to the
    // template it was made from.
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->other.Get(), roots[1].get()) << "the copy refers to itself";
}

TEST(BadDataTest, DepthIsCountedOutsideStringsAndComments) {
    // 200 is well past the limit of 128, so if these brackets were counted the result would be a
    // position, not an empty string.
    const std::string brackets(200, '[');
    EXPECT_EQ(TooDeepAt("{\"a\": \"" + brackets + "\"}"), "");
    EXPECT_EQ(TooDeepAt("// " + brackets + "\n{}"), "");
    EXPECT_EQ(TooDeepAt("/* " + brackets + " */ {}"), "");
    // The JSON text holds a backslash and a quote before the brackets. Taking that quote as the
    // string's end would put the brackets outside it.
    EXPECT_EQ(TooDeepAt("{\"a\": \"\\\"" + brackets + "\"}"), "") << "an escaped quote does not end the string";
    EXPECT_EQ(TooDeepAt(Nested("[", "", "]", 128)), "");
    // One level more than the line above, which shows that 128 itself is allowed; the place given
    // is that of the first bracket too many.
    EXPECT_EQ(TooDeepAt(Nested("[", "", "]", 129)), "line 1, column 129");
    EXPECT_EQ(TooDeepAt("\n\n" + Nested("{\"a\":", "1", "}", 129)), "line 3, column 641");
}

TEST(BadDataTest, ExcerptsQuoteShortly) {
    // Lists and objects are described by their size alone, however large their contents; plain
    // values are quoted.
    EXPECT_EQ(JsonExcerpt(nlohmann::json::parse("[1, 2, 3]")), "a list of 3");
    EXPECT_EQ(JsonExcerpt(nlohmann::json::parse(R"({"a": 1})")), "an object of 1 keys");
    EXPECT_EQ(JsonExcerpt(nlohmann::json(12)), "12");
    const std::string excerpt = JsonExcerpt(nlohmann::json(std::string(1000, 'x')));
    // The opening quote counts towards the limit, which leaves room for kMaxQuotedValue - 1
    // letters. The dots come on top, and a cut string gets no closing quote.
    EXPECT_EQ(excerpt, "\"" + std::string(kMaxQuotedValue - 1, 'x') + "...");
}

}  // namespace
