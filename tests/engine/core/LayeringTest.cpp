// The engine's modules keep their layers: a file includes only its own module and the modules below it, never
// another module's private headers (detail/, *Local.h), and the engine never includes the game. Read from the
// source tree, so a new include that breaks a layer fails here before it turns into a link cycle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each engine module and the modules it may include (and links, engine/CMakeLists.txt).
const std::map<std::string, std::set<std::string>>& ModuleTable() {
    // A row must name every module that may be included directly, because Violation reads that one
    // row and follows no chain: ui lists core although render, which it also lists, has core
    // already. Built on the first call and shared by all tests.
    static const std::map<std::string, std::set<std::string>> table = {
        {"core", {}},
        {"tween", {"core"}},
        {"physics", {"core"}},
        {"platform", {"core"}},
        {"render", {"core", "tween", "platform"}},
        {"ui", {"core", "tween", "platform", "render"}},
        {"runtime", {"core", "tween", "physics", "platform", "render", "ui"}},
    };
    return table;
}

// The engine module an include or a file path ("engine/<module>/...") names, if any.
std::optional<std::string> EngineModuleOf(const std::string& path) {
    // The 7 is the length of "engine/". For engine/core/Log.h the next slash is at 11, so the
    // result is the 4 characters from 7, "core".
    if (!path.starts_with("engine/")) return std::nullopt;
    const size_t end = path.find('/', 7);
    // A file lying directly in engine/ has no second slash and so belongs to no module.
    if (end == std::string::npos) return std::nullopt;
    return path.substr(7, end - 7);
}

// Judges the path text alone. Violation asks only once includes within the same module have been
// let through, since a module may use its own private headers.
bool IsPrivateHeader(const std::string& include) {
    return include.find("/detail/") != std::string::npos || include.ends_with("Local.h");
}

// Why `file` (relative to the repository root) may not include `include`; empty when it may.
std::string Violation(const std::string& file, const std::string& include) {
    const std::optional<std::string> target = EngineModuleOf(include);
    if (const std::optional<std::string> own = EngineModuleOf(file)) {
        // An engine file's quoted include must start with engine/ and a module, so
        // session/EventsC.h is refused here. System headers in angle brackets never arrive, as
        // ReadIncludes collects quoted ones only.
        if (!target) return "the engine includes only engine headers";
        // Comes before the table and the private header test, so core may include
        // engine/core/detail/SceneObjectAccess.h.
        if (*target == *own) return {};
        const auto& table = ModuleTable();
        const auto allowed = table.find(*own);
        // A module without a row is refused instead of ignored, on either side of the include, so
        // a new module cannot slip past the layers.
        if (allowed == table.end()) return "module '" + *own + "' is not in the layer table";
        if (!table.contains(*target)) return "module '" + *target + "' is not in the layer table";
        if (!allowed->second.contains(*target)) return "'" + *own + "' may not include '" + *target + "'";
        // Reached only when the layer is allowed: ui may include engine/render/GlUtil.h but not
        // engine/render/detail/GlUtil.h.
        if (IsPrivateHeader(include)) return "private header of '" + *target + "'";
        return {};
    }
    // Files outside the engine may use every module, so the table is not asked and only private
    // headers are closed to them.
    if (target && IsPrivateHeader(include)) return "private header of engine module '" + *target + "'";
    // One direction only: apps may include the game's headers.
    if (file.starts_with("game/") && include.starts_with("apps/")) return "the game includes the executable";
    return {};
}

// One quoted include: the file relative to the root with forward slashes, its line counted from 1,
// and the path as written between the quotes.
struct Include {
    std::string file;
    int line = 0;
    std::string path;
};

std::vector<Include> ReadIncludes(const fs::path& root, const std::vector<std::string>& folders) {
    // Anchored at the line start, so an include behind // does not match. Spaces around the # are
    // accepted, and group 1 is the path without its quotes.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const std::string& folder : folders) {
        // The iterator throws when the folder does not exist, so each name passed in must be
        // present under the root.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // generic_string gives forward slashes on every platform, which the prefix tests in
            // Violation depend on.
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            std::smatch match;
            for (int number = 1; std::getline(in, text); ++number) {
                if (std::regex_search(text, match, kInclude))
                    out.push_back({relative, number, match[1].str()});
            }
        }
    }
    return out;
}

// The repository root, taken as the folder above the assets. parent_path works on the text alone,
// so a trailing slash in the macro would yield the assets folder itself.
const fs::path kRoot = fs::path(HORDEDRIVE_ASSETS).parent_path();

TEST(LayeringTest, JudgesIncludeDirections) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    // These paths are only strings handed to Violation and none is opened, so a row can name a
    // file or module that does not exist, such as engine/audio.
    const Case cases[] = {
        {"engine/core/Scene.cpp", "engine/core/detail/SceneObjectAccess.h", true},
        {"engine/core/Component.cpp", "engine/runtime/World.h", false},
        {"engine/core/World.cpp", "engine/physics/PhysicsWorld.h", false},
        {"engine/tween/Tween.cpp", "engine/render/Material.h", false},
        {"engine/physics/Collider.cpp", "engine/tween/Tweens.h", false},
        {"engine/platform/Window.cpp", "engine/render/RenderSystem.h", false},
        {"engine/platform/Driver.cpp", "engine/ui/Button.h", false},
        {"engine/render/RenderSystem.cpp", "engine/platform/Platform.h", true},
        {"engine/render/MaterialTweens.h", "engine/tween/Tweens.h", true},
        {"engine/render/Renderer.cpp", "engine/ui/Canvas.h", false},
        {"engine/ui/UiRenderer.cpp", "engine/render/GlUtil.h", true},
        {"engine/ui/UiRenderer.cpp", "engine/render/detail/GlUtil.h", false},
        {"engine/ui/Joystick.cpp", "engine/platform/Input.h", true},
        {"engine/ui/Image.cpp", "engine/runtime/World.h", false},
        {"engine/runtime/World.cpp", "engine/physics/PhysicsWorld.h", true},
        {"engine/runtime/World.cpp", "engine/physics/PhysicsWorldLocal.h", false},
        {"engine/physics/PhysicsWorldStep.cpp", "engine/physics/PhysicsWorldLocal.h", true},
        {"engine/render/Camera.cpp", "session/EventsC.h", false},
        {"engine/audio/Mixer.cpp", "engine/core/Log.h", false},
        {"engine/core/Log.cpp", "engine/audio/Mixer.h", false},
        {"game/session/GameC.cpp", "engine/runtime/World.h", true},
        {"game/session/GameC.cpp", "engine/ui/detail/SpriteArt.h", false},
        {"game/session/GameC.cpp", "apps/hordedrive/Autoplay.h", false},
        {"apps/hordedrive/main.cpp", "engine/tween/detail/TweenNode.h", false},
        {"apps/hordedrive/main.cpp", "app/GameC.h", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Violation(c.file, c.include).empty(), c.allowed) << c.file << " includes " << c.include;
    }
}

TEST(LayeringTest, LayerTableHasNoCycle) {
    // Walking down from any module never comes back to it.
    const auto& table = ModuleTable();
    for (const auto& [module, below] : table) {
        // A walk with an explicit stack: open holds modules still to visit, seen those already
        // expanded.
        std::set<std::string> seen;
        std::vector<std::string> open(below.begin(), below.end());
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            ASSERT_NE(next, module) << "cycle through '" << module << "'";
            // Shared modules such as core are reached along several ways but expanded once. This
            // also ends the walk if a cycle further down does not pass through the starting
            // module.
            if (!seen.insert(next).second) continue;
            // Stops the test with the missing name before at() would throw on it.
            ASSERT_TRUE(table.contains(next)) << next;
            open.insert(open.end(), table.at(next).begin(), table.at(next).end());
        }
    }
}

TEST(LayeringTest, EveryEngineFolderIsAModuleOfTheTable) {
    // Looks at the folders themselves, so a module without a row is reported even when none of its
    // includes would reveal it.
    for (const auto& entry : fs::directory_iterator(kRoot / "engine")) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(ModuleTable().contains(entry.path().filename().string()))
            << "engine/" << entry.path().filename().string() << " needs a row in the layer table";
    }
}

TEST(LayeringTest, SourceTreeKeepsTheLayers) {
    const std::vector<Include> includes = ReadIncludes(kRoot, {"engine", "game", "apps", "bench"});
    // Without this guard an empty list would skip the loop below and the test would pass having
    // checked nothing.
    ASSERT_GT(includes.size(), 100u) << "the source tree was not found under " << kRoot;
    for (const Include& include : includes) {
        const std::string why = Violation(include.file, include.path);
        // EXPECT instead of ASSERT, so one run lists every include that breaks a layer.
        EXPECT_TRUE(why.empty()) << include.file << ":" << include.line << ": includes \"" << include.path
                                 << "\": " << why;
    }
}

}  // namespace
