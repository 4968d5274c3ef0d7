#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <fstream>

#include "engine/core/JsonFile.h"
#include "engine/physics/BroadphaseSettings.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

namespace {
constexpr double kMaxGravity = 1e6;  // any gravity a world could want; past a float the cast is undefined
}  // namespace

bool CheckPhysicsSettings(const std::string& assetsDir, const LayerTable& layers, std::string& error) {
    const std::string path = assetsDir + "/physics.json";
    if (!std::ifstream(path).good()) return true;  // absent: every layer meets every layer
    nlohmann::json j;
    LoadError e;
    if (!ReadJsonFile(path, j, e)) {
        error = e.ToString();
        return false;
    }
    if (!j.is_object()) {
        error = LoadError{path, "/", "expected an object with gravity and ignoreLayerCollisions"}.ToString();
        return false;
    }
    if (const auto g = j.find("gravity"); g != j.end()) {
        if (!g->is_array() || g->size() != 3 || !(*g)[0].is_number() || !(*g)[1].is_number() || !(*g)[2].is_number()) {
            error = LoadError{path, "/gravity", "expected a list of three numbers"}.ToString();
            return false;
        }
        for (size_t i = 0; i < 3; ++i) {
            if (!(std::fabs((*g)[i].get<double>()) <= kMaxGravity)) {
                error = LoadError{path, "/gravity/" + std::to_string(i), JsonExcerpt((*g)[i]) +
                                  " is out of range (-1000000 to 1000000)"}.ToString();
                return false;
            }
        }
    }
    if (const auto pairs = j.find("ignoreLayerCollisions"); pairs != j.end()) {
        LayerCollisionMatrix matrix;
        std::string reason;
        if (!matrix.IgnorePairs(*pairs, layers, reason)) {
            error = path + ": " + reason;
            return false;
        }
    }
    if (const auto room = j.find("pairRoom"); room != j.end()) {
        int pairs = 0;
        std::string reason;
        if (!ReadPairRoom(*room, pairs, reason)) {
            error = path + ": " + reason;
            return false;
        }
    }
    if (const auto grids = j.find("broadphaseGrids"); grids != j.end()) {
        std::array<float, 32> cells{};
        std::string reason;
        if (!ReadBroadphaseGrids(*grids, layers, cells, reason)) {
            error = path + ": " + reason;
            return false;
        }
    }
    return true;
}

}  // namespace engine
