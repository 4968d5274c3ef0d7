// The source tree keeps its layers. The engine's modules include only their own module and the modules below it,
// never another module's private headers (detail/, *Local.h), and the engine never includes the game. The game's
// folders keep a table of their own: the template (the application frame, the toolkit, Korvane/) at the bottom,
// the game (session, weapons, pickups, sound, garage, stats) above it, the drivers (autoplay, report) and the
// executable on top; the few arrows that point up are rows of their own, each naming the file, the header and
// why. Read from the source tree, so a new include that breaks a layer fails here before it turns into a link
// cycle.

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
std::string GameViolation(const std::string& file, const std::string& include);

std::string Violation(const std::string& file, const std::string& include) {
    const std::optional<std::string> target = EngineModuleOf(include);
    if (const std::optional<std::string> own = EngineModuleOf(file)) {
        if (!target) return "the engine includes only engine headers";
        if (*target == *own) return {};
        const auto& table = ModuleTable();
        const auto allowed = table.find(*own);
        if (allowed == table.end()) return "module '" + *own + "' is not in the layer table";
        if (!table.contains(*target)) return "module '" + *target + "' is not in the layer table";
        if (!allowed->second.contains(*target)) return "'" + *own + "' may not include '" + *target + "'";
        if (IsPrivateHeader(include)) return "private header of '" + *target + "'";
        return {};
    }
    if (target && IsPrivateHeader(include)) return "private header of engine module '" + *target + "'";
    if (file.starts_with("game/") && include.starts_with("apps/")) return "the game includes the executable";
    if (file.starts_with("game/") || file.starts_with("apps/")) return GameViolation(file, include);
    return {};
}

// The game's folders (under game/, and the executable's) and the folders each may include besides its own and the
// engine. Bottom to top: the application frame (game root, component and singleton bases, save record, level
// loading) that every other folder listens to; the toolkit; the template's screens, fader and developer tools; the
// session with its hub; weapons and pickups on the hub; the sound director; the drivers; the executable.
const std::map<std::string, std::set<std::string>>& GameTable() {
    static const std::set<std::string> kTemplate = {"Korvane/Analytics", "app", "toolkit", "Korvane/UI",
                                                    "Korvane/SceneFaders", "Korvane/DeveloperUtilities"};
    static const auto plus = [](std::set<std::string> below, std::initializer_list<const char*> more) {
        below.insert(more.begin(), more.end());
        return below;
    };
    static const std::set<std::string> kGame =
        plus(kTemplate, {"session", "weapons", "pickups", "sound", "garage", "stats", "director", "hud"});
    static const std::map<std::string, std::set<std::string>> table = {
        {"Korvane/Analytics", {}},
        {"app", {"Korvane/Analytics"}},
        {"toolkit", {"app"}},
        {"Korvane/UI", {"app", "toolkit"}},
        {"Korvane/SceneFaders", {"app", "toolkit", "Korvane/UI"}},
        {"Korvane/DeveloperUtilities", {"app", "toolkit", "Korvane/UI"}},
        {"session", kTemplate},
        {"weapons", plus(kTemplate, {"session"})},
        {"pickups", plus(kTemplate, {"session"})},
        {"sound", plus(kTemplate, {"session", "weapons", "pickups"})},
        {"garage", plus(kTemplate, {"session", "weapons", "pickups"})},
        {"stats", plus(kTemplate, {"session"})},
        {"director", plus(kTemplate, {"session"})},
        {"hud", plus(kTemplate, {"session", "pickups", "director"})},
        {"autoplay", kGame},
        {"report", kGame},
        {"replay", plus(kGame, {"report"})},
        {"apps/hordedrive", plus(kGame, {"autoplay", "report", "replay"})},
    };
    return table;
}

// The arrows that point up the game's table, each needed by what the game is made of.
struct RequiredArrow {
    const char* file;
    const char* include;
    const char* reason;
};

const std::vector<RequiredArrow>& RequiredArrows() {
    static const std::vector<RequiredArrow> rows = {
        {"game/app/GameC.cpp", "session/EventsC.h", "the game root owns the gameplay hub it hands out as `events`"},
        {"game/app/GameC.cpp", "weapons/Weapon.h", "GetWeaponByType reads the kind of each template of the root's weapon table"},
        {"game/app/GameC.cpp", "weapons/ItemsUIDates.h", "the root holds the per-kind interface data, `ItemsDataUI`"},
        {"game/app/GameC.cpp", "toolkit/Taptic.h", "the root plays the level-loaded and level-end haptics through the haptics switch"},
        {"game/app/GameC.cpp", "toolkit/CoroutineTemplate.h", "start-up finishes one frame after the root's first frame"},
        {"game/toolkit/UnparentEmojiRenderCamera.h", "Korvane/UI/BaseUIBehaviour.h", "the render camera is placed by the screen above it"},
        {"game/session/LevelC.cpp", "weapons/WeaponC.h", "the level's composition root fills its controller fields, the weapon registry among them"},
        {"game/session/LevelC.cpp", "pickups/ItemC.h", "the level's composition root fills its controller fields, the item controller among them"},
        {"game/session/LevelC.cpp", "pickups/CollectrorC.h", "the level's composition root fills its controller fields, the collector among them"},
        {"game/session/EnemyCharacter.cpp", "pickups/Item.h", "a dead enemy drops the items of its drop list"},
        {"game/session/EnemyCharacter.cpp", "pickups/PoolParticle.h", "an enemy's hit and death effects are pooled particle effects"},
        {"game/session/PlayerCharacter.cpp", "pickups/PoolParticle.h", "the car's ram sparks and death blast are pooled particle effects"},
    };
    return rows;
}

// The folder of the game's table that a file ("game/...", "apps/...") or a game include ("session/EventsC.h")
// lies in; empty for the engine and for paths outside the game.
std::string GameFolderOf(const std::string& path) {
    std::string rest = path;
    if (rest.starts_with("apps/")) {
        const size_t end = rest.find('/', 5);
        return end == std::string::npos ? std::string{} : rest.substr(0, end);
    }
    if (rest.starts_with("game/")) rest = rest.substr(5);
    if (rest.starts_with("engine/")) return {};
    size_t end = rest.find('/');
    if (end == std::string::npos) return {};
    if (rest.starts_with("Korvane/")) end = rest.find('/', end + 1);
    return end == std::string::npos ? std::string{} : rest.substr(0, end);
}

// Why a game or executable file may not include a game header; empty when it may.
std::string GameViolation(const std::string& file, const std::string& include) {
    if (include.starts_with("engine/")) return {};
    const std::string own = GameFolderOf(file);
    // A header beside the file ("CommandLine.h").
    const std::string target = include.find('/') == std::string::npos ? own : GameFolderOf(include);
    const auto& table = GameTable();
    if (!table.contains(own)) return "folder '" + own + "' has no row in the game's layer table";
    if (target == own) return {};
    if (!table.contains(target)) return "folder '" + target + "' has no row in the game's layer table";
    if (table.at(own).contains(target)) return {};
    for (const RequiredArrow& row : RequiredArrows()) {
        if (file == row.file && include == row.include) return {};
    }
    return "'" + own + "' may not include '" + target + "' (a required arrow is a row of RequiredArrows)";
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
        {"apps/hordedrive/main.cpp", "CommandLine.h", true},
        {"apps/hordedrive/main.cpp", "report/GameReport.h", true},
        // The game's folders: down the table, the required rows (file by file), and nothing else up.
        {"game/toolkit/PoolGenerator.cpp", "app/GameC.h", true},
        {"game/app/GameC.h", "weapons/WeaponType.h", false},
        {"game/app/GameC.cpp", "session/EventsC.h", true},
        {"game/app/SaveLoadSystem.cpp", "session/EventsC.h", false},
        {"game/toolkit/SoundC.cpp", "session/EventsC.h", false},
        {"game/Korvane/UI/LevelUI.cpp", "app/SLS.h", true},
        {"game/Korvane/UI/MenuUI.cpp", "session/PlayerC.h", false},
        {"game/toolkit/Format.cpp", "Korvane/UI/BaseUIBehaviour.h", false},
        {"game/toolkit/UnparentEmojiRenderCamera.h", "Korvane/UI/BaseUIBehaviour.h", true},
        {"game/Korvane/DeveloperUtilities/QAConsole.cpp", "Korvane/UI/MenuUI.h", true},
        {"game/Korvane/UI/MenuUI.cpp", "Korvane/DeveloperUtilities/DeveloperKeys.h", false},
        {"game/session/EventsC.h", "weapons/WeaponType.h", false},
        {"game/session/LevelC.cpp", "weapons/WeaponC.h", true},
        {"game/session/EnemysC.cpp", "weapons/WeaponC.h", false},
        {"game/weapons/WeaponC.cpp", "session/EventsC.h", true},
        {"game/pickups/Item.cpp", "weapons/Weapon.h", false},
        {"game/weapons/Weapon.cpp", "pickups/Item.h", false},
        {"game/sound/SoundC.cpp", "session/EventsC.h", true},
        {"game/session/PlayerCharacter.cpp", "sound/SoundC.h", false},
        {"game/autoplay/Autoplay.cpp", "weapons/LevelUpUI.h", true},
        {"game/weapons/LevelUpUI.cpp", "autoplay/Autoplay.h", false},
        {"game/report/RunReporter.cpp", "autoplay/Autoplay.h", false},
        {"game/session/PlayerC.cpp", "report/RunReporter.h", false},
        {"game/replays/Replay.cpp", "session/EventsC.h", false},  // a folder without a row
        {"game/director/RunDirector.cpp", "session/EventsC.h", true},
        {"game/session/LevelC.cpp", "director/RunDirector.h", false},
        {"game/director/RunDirector.cpp", "hud/BossBarUI.h", false},
        {"game/hud/OffscreenMarkers.cpp", "director/RunDirector.h", true},
        {"apps/tool/main.cpp", "app/GameC.h", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Violation(c.file, c.include).empty(), c.allowed) << c.file << " includes " << c.include;
    }
}

// Walking down from any row never comes back to it, and every folder named below is a row.
void ExpectNoCycle(const std::map<std::string, std::set<std::string>>& table) {
    for (const auto& [row, below] : table) {
        std::set<std::string> seen;
        std::vector<std::string> open(below.begin(), below.end());
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            ASSERT_NE(next, row) << "cycle through '" << row << "'";
            if (!seen.insert(next).second) continue;
            ASSERT_TRUE(table.contains(next)) << next;
            open.insert(open.end(), table.at(next).begin(), table.at(next).end());
        }
    }
}

TEST(LayeringTest, LayerTablesHaveNoCycle) {
    ExpectNoCycle(ModuleTable());
    ExpectNoCycle(GameTable());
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

TEST(LayeringTest, EveryGameFolderHasARow) {
    // A folder of sources under game/ or apps/ is a row of the game's table (a new folder gets its place there).
    size_t folders = 0;
    for (const char* top : {"game", "apps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), kRoot).generic_string();
            const std::string folder = GameFolderOf(file);
            EXPECT_TRUE(GameTable().contains(folder)) << file << ": folder '" << folder
                                                      << "' needs a row in the game's layer table";
            ++folders;
        }
    }
    EXPECT_GT(folders, 0u) << "no game sources under " << kRoot;
}

TEST(LayeringTest, EveryRequiredArrowPointsUpAndIsUsed) {
    // A row that the table allows anyway, or that no include uses any more, is stale: the table says what is true.
    for (const RequiredArrow& row : RequiredArrows()) {
        const std::string own = GameFolderOf(row.file);
        const std::string target = GameFolderOf(row.include);
        ASSERT_TRUE(GameTable().contains(own)) << row.file;
        EXPECT_FALSE(GameTable().at(own).contains(target)) << row.file << " -> " << row.include
                                                           << ": the table allows it already";
        const std::vector<Include> includes = ReadIncludes(kRoot, {fs::path(row.file).parent_path().string()});
        bool used = false;
        for (const Include& include : includes) used = used || (include.file == row.file && include.path == row.include);
        EXPECT_TRUE(used) << row.file << " no longer includes " << row.include << ": drop its row";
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
