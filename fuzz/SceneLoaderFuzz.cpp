// Scene and template files with their field reader. The input is written as a scene and as the template "t", so
// that it can use itself through "template"; a component with a field of every kind reads what it names.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneDump.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/WorldBase.h"

namespace {

enum class Kind { A, B };

struct Part {
    int n = 0;
    std::string label;
    void Describe(engine::Fields& f) { f("n", n).Range(-5, 5)("label", label); }
};

}  // namespace

ENGINE_ENUM_NAMES(Kind, {"A", Kind::A}, {"B", Kind::B})

namespace {

class FuzzProbe : public engine::Component {
    ENGINE_COMPONENT(FuzzProbe)
public:
    bool flag = false;
    int count = 0;
    float rate = 0;
    double big = 0;
    std::string text;
    engine::Vector2 v2;
    engine::Vector2Int size;
    engine::Vector3 v3;
    engine::Vector4 colour;
    engine::Quaternion rotation;
    engine::Curve curve;
    engine::LayerMask mask;
    Kind kind = Kind::A;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<FuzzProbe> peer;
    std::vector<float> values;
    std::vector<int> few;
    float share = 0;
    std::vector<Part> parts;
    engine::OperationCall call;
    void Describe(engine::Fields& f) override {
        f("flag", flag)("count", count).Range(0, 1000)("rate", rate)("big", big)("text", text)("v2", v2);
        f("size", size).Range(-100, 100)("v3", v3)("colour", colour)("rotation", rotation)("curve", curve);
        f("mask", mask)("kind", kind)("other", other)("peer", peer)("values", values)("parts", parts)("call", call);
        f("few", few).MaxItems(4)("share", share).Range(0, 1);
        f.Operation("Ping", &FuzzProbe::Ping);
    }
    void Ping() {}
};
ENGINE_REGISTER_COMPONENT(FuzzProbe)

std::string Folder() {
    const std::string made = fuzz::MakeFolder("scene");
    std::filesystem::create_directories(made + "/scenes");
    std::filesystem::create_directories(made + "/templates");
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return Folder();
    }();
    fuzz::WriteInput(dir + "/scenes/s.json", data, size);
    fuzz::WriteInput(dir + "/templates/t.json", data, size);
    fuzz::ReaderWorld world(engine::WorldOptions{.assetsDir = dir});
    for (const bool templateFile : {false, true}) {
        std::vector<std::unique_ptr<engine::SceneObject>> roots;
        engine::LoadError error;
        const bool ok = engine::SceneLoader::LoadFile(world, "scenes/s.json", templateFile, roots, error);
        if (ok == roots.empty()) __builtin_trap();                     // loaded whole or not at all
        if (!ok && error.ToString().size() > 4096) __builtin_trap();  // errors quote shortly
        if (!ok && error.ToString().find('\n') != std::string::npos) __builtin_trap();  // on one line
        std::ostringstream dump;
        for (const auto& root : roots) {
            // What loaded holds its bounds.
            std::vector<FuzzProbe*> probes;
            root->GetComponentsInChildren<FuzzProbe>(probes, true);
            for (const FuzzProbe* p : probes) {
                if (p->few.size() > 4 || !(p->share >= 0 && p->share <= 1) || p->count < 0 || p->count > 1000) {
                    __builtin_trap();
                }
            }
            engine::DumpObject(world, *root, dump, 1);
            std::unique_ptr<engine::SceneObject> copy = world.Clone(*root);
            (void)copy;
        }
    }
    engine::LoadError error;
    world.templates.Get("t", error);
    return 0;
}
