// Pickups, enemies and projectiles read at a glance on every ground of every level, measured on rendered frames.
// Each level is loaded in the real game; a board far from its city carries a strip of every ground the level shows
// (found in the level itself: flat surfaces at the ground's height, from its meadow to the lake) with one of each
// object on every strip, under the level's own light, fog and post-processing, seen from the play camera. A frame
// with the objects and one without give each object's pixels and the ground behind them.
//
// The boards, the thresholds and what they mean are data (assets/readability.json). HORDEDRIVE_SHOT_DIR keeps the
// frames, the same frames as a protanope and a deuteranope would see them, and a table of the figures.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ColourVision.h"
#include "RenderWindowSupport.h"
#include "app/GameC.h"
#include "engine/core/FollowTarget.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "session/CameraC.h"
#include "session/CameraShake.h"
#include "session/LevelC.h"
#include "session/SeeThroughCamera.h"

using namespace engine;
using colour::Vision;

namespace {

struct BoardObject {
    std::string templateName;
    std::string kind;
    bool required = true;
};
struct Board {
    std::string name;
    bool required = true;
    bool colourCheck = false;
    float spacing = 2.5f;
    float strip = 3.2f;
    std::vector<BoardObject> objects;
};
struct Rules {
    float minimumContrast = 3;
    float contrastShare = 0.3f;
    float minimumColourDistance = 12;
    float minimumShapeDistance = 0.2f;
    std::vector<Board> boards;
};

Rules ReadRules() {
    Rules rules;
    nlohmann::json j;
    LoadError error;
    const std::string path = std::string(HORDEDRIVE_ASSETS) + "/readability.json";
    EXPECT_TRUE(ReadJsonFile(path, j, error)) << error.ToString();
    rules.minimumContrast = j.value("minimumContrast", rules.minimumContrast);
    rules.contrastShare = j.value("contrastShare", rules.contrastShare);
    rules.minimumColourDistance = j.value("minimumColourDistance", rules.minimumColourDistance);
    rules.minimumShapeDistance = j.value("minimumShapeDistance", rules.minimumShapeDistance);
    for (const auto& b : j.value("boards", nlohmann::json::array())) {
        Board board;
        board.name = b.value("name", "");
        board.required = b.value("required", true);
        board.colourCheck = b.value("colourCheck", false);
        board.spacing = b.value("spacing", board.spacing);
        board.strip = b.value("strip", board.strip);
        for (const auto& o : b.value("objects", nlohmann::json::array())) {
            const std::string t = o.value("template", "");
            board.objects.push_back({t, o.value("kind", t), o.value("required", true)});
        }
        rules.boards.push_back(board);
    }
    return rules;
}

// A ground the level shows: the first renderer of each look among its flat surfaces.
struct Ground {
    std::string name;
    Material* material = nullptr;
};

std::string LookKey(const Material& m) {
    std::ostringstream s;
    s << static_cast<int>(m.shader) << ' ' << static_cast<int>(m.renderMode) << ' ' << m.texture << ' ' << m.smoothness;
    for (int i = 0; i < 4; ++i) s << ' ' << m.color[i] << ' ' << m.emission[i];
    return s.str();
}

// One object's pixels in a pair of frames (with it, without it): linear colours, luminances.
struct Pixels {
    std::vector<glm::vec3> object;
    std::vector<float> objectLuminance;
    std::vector<float> groundLuminance;
};

// The contrast at least `share` of the pixels reach.
float ContrastOf(const Pixels& p, float share) {
    std::vector<float> c;
    c.reserve(p.objectLuminance.size());
    for (size_t i = 0; i < p.objectLuminance.size(); ++i) c.push_back(colour::Contrast(p.objectLuminance[i], p.groundLuminance[i]));
    if (c.empty()) return 1;
    std::sort(c.begin(), c.end(), std::greater<>());
    const size_t at = std::min(c.size() - 1, static_cast<size_t>(share * static_cast<float>(c.size())));
    return c[at];
}

// The mean colour of the more colourful half of an object's pixels: the colour a player names it by (the light
// and dark rims that every power-up shares, and the ground's tint at its edges, are left out).
glm::vec3 BodyColour(const Pixels& p) {
    auto chroma = [](glm::vec3 c) { return std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z}); };
    std::vector<size_t> order(p.object.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return chroma(p.object[a]) > chroma(p.object[b]); });
    glm::vec3 sum(0);
    const size_t half = (order.size() + 1) / 2;
    for (size_t i = 0; i < half; ++i) sum += p.object[order[i]];
    return half ? sum / static_cast<float>(half) : sum;
}

void WriteSimulated(const Picture& picture, Vision vision, const std::string& path) {
    std::vector<unsigned char> out(picture.rgba.size());
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const glm::vec3 c = colour::ToLinear(glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]) / 255.0f);
        const glm::vec3 s = colour::ToEncoded(colour::Simulate(c, vision));
        out[i] = static_cast<unsigned char>(s.x * 255 + 0.5f);
        out[i + 1] = static_cast<unsigned char>(s.y * 255 + 0.5f);
        out[i + 2] = static_cast<unsigned char>(s.z * 255 + 0.5f);
        out[i + 3] = 255;
    }
    stbi_write_png(path.c_str(), picture.width, picture.height, 4, out.data(), picture.width * 4);
}

class ReadabilityWindowTest : public RenderWindowTest {
protected:
    ReadabilityWindowTest() {
        windowOptions.width = 720;
        windowOptions.height = 720;
    }
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(OpenGameWorld());
        if (const char* keep = std::getenv("HORDEDRIVE_SHOT_DIR")) shotDir = keep;
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        RenderWindowTest::TearDown();
    }
    bool StepUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }

    // The level's grounds: flat surfaces at the ground's height that a pickup can lie on (both sides 2 units or
    // more: kerbs and road markings are narrower than a pickup), one per look.
    std::vector<Ground> GroundsOfLevel() const {
        std::vector<MeshRenderer*> renderers;
        world->FindObjectsOfType(renderers);
        std::vector<Ground> grounds;
        std::map<std::string, size_t> seen;
        for (MeshRenderer* r : renderers) {
            const Bounds b = r->worldBounds();
            if (b.max.y > 0.2f || b.max.x - b.min.x < 2 || b.max.z - b.min.z < 2) continue;
            Material* m = r->sharedMaterial();
            if (!m) continue;
            const std::string key = LookKey(*m);
            if (seen.count(key)) continue;
            seen[key] = grounds.size();
            grounds.push_back({r->gameObject().name, m});
        }
        return grounds;
    }

    // A copy of `name` that only shows itself: its behaviours stay off (no pool, no hub, no physics), its
    // renderers, animators and particles draw it, and it casts no shadow (the shadow is ground, not the object).
    SceneObject* Show(const std::string& name, Vector3 at) {
        LoadError error;
        SceneObject* t = world->templates.Get(name, error);
        EXPECT_NE(t, nullptr) << error.ToString();
        if (!t) return nullptr;
        std::unique_ptr<SceneObject> copy = world->Clone(*t);
        std::vector<Component*> components;
        copy->GetComponentsInChildren(components, true);
        for (Component* c : components) {
            const bool shows = dynamic_cast<Renderer*>(c) || dynamic_cast<Animator*>(c) || dynamic_cast<ParticleSystem*>(c);
            if (!shows) c->SetEnabled(false);
            if (auto* r = dynamic_cast<Renderer*>(c)) r->castShadows = false;
        }
        copy->transform.SetPosition(at);
        return world->Attach(std::move(copy), world->scenes.activeScene());
    }

    MeshRenderer* Patch(const std::string& name, Material* material, Vector3 at, Vector3 scale) {
        SceneObject* o = world->CreateObject(name);
        o->transform.SetPosition(at);
        o->transform.SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = PrimitiveMesh::Plane;
        r->SetSharedMaterial(material);
        r->castShadows = false;
        return r;
    }

    // The picture rectangle (pixels) an object covers, from its renderers' boxes.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    PixelRect RectOf(const SceneObject& o, const Camera& camera, const Picture& picture) const {
        std::vector<Renderer*> renderers;
        o.GetComponentsInChildren(renderers);
        float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
        for (Renderer* r : renderers) {
            const Bounds b = r->worldBounds();
            for (int i = 0; i < 8; ++i) {
                const Vector3 p((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
                const Vector3 v = camera.WorldToViewportPoint(p);
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
                y0 = std::min(y0, 1 - v.y), y1 = std::max(y1, 1 - v.y);
            }
        }
        const int margin = 3;
        return {std::clamp(static_cast<int>(x0 * picture.width) - margin, 0, picture.width),
                std::clamp(static_cast<int>(y0 * picture.height) - margin, 0, picture.height),
                std::clamp(static_cast<int>(x1 * picture.width) + margin, 0, picture.width),
                std::clamp(static_cast<int>(y1 * picture.height) + margin, 0, picture.height)};
    }
    static Pixels PixelsOf(const PixelRect& r, const Picture& with, const Picture& without) {
        Pixels p;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                const glm::vec3 a = with.At(x, y), b = without.At(x, y);
                const glm::vec3 d = glm::abs(a - b);
                if (std::max({d.x, d.y, d.z}) < 8.0f / 255) continue;
                const glm::vec3 la = colour::ToLinear(a);
                p.object.push_back(la);
                p.objectLuminance.push_back(colour::Luminance(la));
                p.groundLuminance.push_back(colour::Luminance(colour::ToLinear(b)));
            }
        }
        return p;
    }

    // Loads level `level` (1-based), hides the interface and holds the world still.
    void OpenLevel(int level) {
        GameC* game = GameC::Instance();
        ASSERT_NE(game, nullptr);
        while (loadedLevel < level) {
            if (loadedLevel > 0) game->NextLevel();
            const int want = loadedLevel + 1;
            ASSERT_TRUE(StepUntil([&] { return loaded.scene == want; })) << "level " << want << " loads";
            loadedLevel = want;
        }
        for (int i = 0; i < 90; ++i) Step();  // the fader uncovers it
        std::vector<Canvas*> canvases;
        world->FindObjectsOfType(canvases, true);
        for (Canvas* c : canvases) c->SetEnabled(false);
        // The play camera alone (the title screen's close view of the car stays off).
        std::vector<Camera*> cameras;
        world->FindObjectsOfType(cameras, true);
        Camera* camera = nullptr;
        for (Camera* c : cameras) {
            if (c->gameObject().name == "MainCamera") {
                camera = c;
            } else {
                c->SetEnabled(false);
            }
        }
        ASSERT_NE(camera, nullptr);
        camera->SetEnabled(true);
        playCamera = camera;
        for (Component* c : std::vector<Component*>{camera->GetComponent<FollowTarget>(), camera->GetComponent<CameraShake>(),
                                                    camera->GetComponent<SeeThroughCamera>(), world->FindObjectOfType<CameraC>()}) {
            if (c) c->SetEnabled(false);
        }
        Time::SetTimeScale(0);
        if (!shotDir.empty()) Shoot(2, shotDir + "/level" + std::to_string(level) + "-view.png");
    }

    struct Figure {
        std::string ground;
        std::string object;
        float contrast = 1;
        size_t pixels = 0;
    };

    // Lays `board` on a strip of every ground, far from the city, and measures it.
    void MeasureBoard(int level, const Board& board, const Rules& rules, std::ostream& table) {
        const std::vector<Ground> grounds = GroundsOfLevel();
        ASSERT_GE(grounds.size(), 3u) << "the level's ground, its roads and its lots at least";
        const Vector3 centre(0, 0, 4000.0f * static_cast<float>(level));
        Camera* camera = playCamera;
        camera->transform().SetPosition(centre + Vector3(0, 34, -19));
        camera->transform().SetEulerAngles({60, 0, 0});

        std::vector<SceneObject*> placed;
        // The level's own ground under everything (a see-through lake shows it, as in the level).
        placed.push_back(&Patch("BoardBase", grounds.front().material, centre, {16, 1, 16})->gameObject());
        const size_t strips = grounds.size();
        const float depth = board.strip;
        std::vector<std::vector<SceneObject*>> objects(strips);
        for (size_t s = 0; s < strips; ++s) {
            const float z = centre.z + (static_cast<float>(s) - static_cast<float>(strips - 1) / 2) * depth;
            placed.push_back(&Patch("Strip" + grounds[s].name, grounds[s].material, {centre.x, 0.03f, z},
                                    {board.spacing * static_cast<float>(board.objects.size() + 1) / 10, 1, depth / 10})
                                   ->gameObject());
            for (size_t i = 0; i < board.objects.size(); ++i) {
                const float x = centre.x + (static_cast<float>(i) - static_cast<float>(board.objects.size() - 1) / 2) * board.spacing;
                SceneObject* o = Show(board.objects[i].templateName, {x, 0.05f, z});
                ASSERT_NE(o, nullptr);
                objects[s].push_back(o);
            }
        }
        const std::string stem = shotDir + "/level" + std::to_string(level) + "-" + board.name;
        const Picture with = Shoot(4, shotDir.empty() ? "" : stem + ".png");
        std::vector<std::vector<PixelRect>> rects(strips);
        for (size_t s = 0; s < strips; ++s) {
            for (SceneObject* o : objects[s]) {
                rects[s].push_back(RectOf(*o, *camera, with));
                o->SetActive(false);
            }
        }
        const Picture without = Shoot(4, shotDir.empty() ? "" : stem + "-ground.png");
        if (!shotDir.empty()) {
            WriteSimulated(with, Vision::Protanopia, stem + "-protanopia.png");
            WriteSimulated(with, Vision::Deuteranopia, stem + "-deuteranopia.png");
        }

        table << "\nlevel " << level << ", " << board.name << " (contrast reached by " << rules.contrastShare * 100
              << " % of the object's pixels; pixels)\n";
        table << "ground";
        for (const BoardObject& o : board.objects) table << " | " << o.templateName;
        table << "\n";
        std::map<std::string, glm::vec3> kindColour;
        for (size_t s = 0; s < strips; ++s) {
            table << grounds[s].name;
            for (size_t i = 0; i < board.objects.size(); ++i) {
                const Pixels p = PixelsOf(rects[s][i], with, without);
                const float c = ContrastOf(p, rules.contrastShare);
                char cell[64];
                std::snprintf(cell, sizeof cell, " | %.2f (%zu)", static_cast<double>(c), p.object.size());
                table << cell;
                const std::string what = "level " + std::to_string(level) + ": " + board.objects[i].templateName + " on " + grounds[s].name;
                EXPECT_GE(p.object.size(), 8u) << what << " shows";
                if (board.required && board.objects[i].required) {
                    EXPECT_GE(c, rules.minimumContrast) << what;
                }
                if (s == 0 && !kindColour.count(board.objects[i].kind)) kindColour[board.objects[i].kind] = BodyColour(p);
            }
            table << "\n";
        }
        if (board.colourCheck) {
            for (Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia}) {
                const char* seenAs = vision == Vision::Normal ? "normal sight" : vision == Vision::Protanopia ? "protanopia" : "deuteranopia";
                float closest = 1e9f;
                std::string pair;
                for (auto a = kindColour.begin(); a != kindColour.end(); ++a) {
                    for (auto b = std::next(a); b != kindColour.end(); ++b) {
                        const float d = colour::DeltaE(colour::Simulate(a->second, vision), colour::Simulate(b->second, vision));
                        if (d < closest) {
                            closest = d;
                            pair = a->first + " / " + b->first;
                        }
                        EXPECT_GE(d, rules.minimumColourDistance)
                            << "level " << level << ", " << seenAs << ": " << a->first << " and " << b->first;
                    }
                }
                table << "closest kinds, " << seenAs << ": " << pair << ", ΔE " << closest << "\n";
            }
        }
        for (SceneObject* o : placed) world->Destroy(o);
        for (auto& row : objects) {
            for (SceneObject* o : row) world->Destroy(o);
        }
        Step();
    }

    struct Loaded {
        int scene = -1;
        void Level(int id) { scene = id; }
    };

    std::string shotDir;
    Camera* playCamera = nullptr;
    Loaded loaded;
    int loadedLevel = 0;
};

TEST(ColourVisionTest, TheMeasuresKeepTheirKnownValues) {
    EXPECT_NEAR(colour::Contrast(colour::Luminance(glm::vec3(1)), colour::Luminance(glm::vec3(0))), 21, 1e-3);
    EXPECT_NEAR(colour::ToEncoded(colour::ToLinear(0.5f)), 0.5f, 1e-5);
    // A grey is grey to every eye; red and green, far apart for normal sight, come close to a dichromat.
    const glm::vec3 grey(0.3f), red = colour::ToLinear(glm::vec3(0.85f, 0.2f, 0.15f)), green = colour::ToLinear(glm::vec3(0.35f, 0.6f, 0.15f));
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia}) {
        EXPECT_NEAR(glm::length(colour::Simulate(grey, v) - grey), 0, 0.01f);
        EXPECT_LT(colour::DeltaE(colour::Simulate(red, v), colour::Simulate(green, v)), colour::DeltaE(red, green) * 0.5f);
    }
    // Blue and yellow stay apart for both.
    const glm::vec3 blue = colour::ToLinear(glm::vec3(0.2f, 0.4f, 0.95f)), yellow = colour::ToLinear(glm::vec3(0.95f, 0.85f, 0.2f));
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia}) {
        EXPECT_GT(colour::DeltaE(colour::Simulate(blue, v), colour::Simulate(yellow, v)), 40);
    }
}

TEST_F(ReadabilityWindowTest, EveryBoardReadsOnEveryGroundOfEveryLevel) {
    const Rules rules = ReadRules();
    ASSERT_FALSE(rules.boards.empty());
    world->Step();
    GameC* game = GameC::Instance();
    ASSERT_NE(game, nullptr);
    game->OnLevelLoaded.Add(&loaded, &Loaded::Level);
    std::ostringstream table;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        OpenLevel(level);
        if (HasFatalFailure()) return;
        for (const Board& board : rules.boards) {
            MeasureBoard(level, board, rules, table);
            if (HasFatalFailure()) return;
        }
        Time::SetTimeScale(1);
    }
    game->OnLevelLoaded.Remove(&loaded, &Loaded::Level);
    std::printf("%s\n", table.str().c_str());
    if (!shotDir.empty()) std::ofstream(shotDir + "/readability.txt") << table.str();
}

}  // namespace
